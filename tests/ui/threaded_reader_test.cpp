// The module's own window as players run it on a desktop: shown on X11 (a virtual server of the
// test's own), drawn by Qt's threaded render loop (its frames end on a thread of their own),
// with a reader listening. What the host changes
// is announced there too, and nothing of the reader's work runs off the GUI thread (Qt's warning
// of a timer started from another thread fails the test).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <memory>

#include "app/game_accessibility.h"
#include "host_harness.h"
#include "reader_listening.h"
#include "reader_tree.h"
#include "tools/driver/virtual_display.h"
#include "ui_test_case.h"

namespace sdkui {

class ThreadedReaderTest : public UiTestCase {
    Q_OBJECT

private:
    // What was said within a few of the reader's update intervals of the window's frames.
    static QStringList heard(ReaderListening& reader) {
        QElapsedTimer clock;
        clock.start();
        QStringList said;
        while (clock.elapsed() < 4 * GameAccessibility::kFrameUpdateInterval) {
            HostHarness::settle(20);
            said += reader.takeSaid();
        }
        return said;
    }

private slots:
    void aShownWindowAnnouncesWhatTheHostChanges() {
        HostHarness loading({375, 812});
        loading.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&loading.window()));
        showScenario(loading, QStringLiteral("loading"));
        auto reader = std::make_unique<ReaderListening>();
        (void)heard(*reader);
        (void)loading.call("LoadingScreen.setState", Value::Map{{"status", "Almost there"}});
        QCOMPARE(heard(*reader), QStringList{"Almost there"});
        (void)loading.call("LoadingScreen.setState", Value::Map{{"status", "Ready"}});
        QCOMPARE(heard(*reader), QStringList{"Ready"});
    }
};

}  // namespace sdkui

// Exits 77 (skipped) where there is no Xvfb.
int main(int argc, char** argv) {
    sdkui::VirtualDisplay display;
    if (!display.start()) {
        std::puts("skipped: no Xvfb to show the window on");
        return 77;
    }
    // A desktop's platform and renderer (Mesa's OpenGL on the CPU here), on Qt's threaded loop.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    qputenv("QSG_RENDER_LOOP", "threaded");
    QGuiApplication app(argc, argv);
    sdkui::ThreadedReaderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "threaded_reader_test.moc"
