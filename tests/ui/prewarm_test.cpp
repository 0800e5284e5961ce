#include <QQuickItem>
#include <QTest>

#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

const Value::Map kNotice{{"heading", "Maintenance"}, {"subheading", "Back soon"}};

// What the prewarm holds decoded for the first page, or nullptr.
QQuickItem* builtInBackgrounds(HostHarness& host) {
    for (QQuickItem* item : host.window().contentItem()->childItems().value(0)->childItems()) {
        if (item->objectName() == QLatin1String("builtInBackgrounds")) {
            return item;
        }
    }
    return nullptr;
}

QString heading(const HostHarness& host) {
    return host.item(QStringLiteral("noticeHeading"))->property("text").toString();
}

}  // namespace

// A game prewarms the module during its own loading, then shows a screen, or shows one (or
// destroys the module) before the prewarm is done.
class PrewarmTest : public UiTestCase {
    Q_OBJECT

private slots:
    // The prewarm makes no screen: the host hears nothing until a route is shown, and then the
    // screen comes up as it does without a prewarm.
    void readiesWithoutTalkingToTheHost() {
        HostHarness host({375, 812});
        host.answerInitialState("NoticeScreen", kNotice);
        int ready = 0;
        QVERIFY(host.module().prewarm([&ready] { ++ready; }));
        QCOMPARE(ready, 0);  // never inside the call
        QTRY_COMPARE(ready, 1);
        host.settle(50);
        QCOMPARE(ready, 1);
        QVERIFY(host.calls().empty());
        QCOMPARE(host.pages().depth(), 0);

        host.start("/notice");
        host.settle();
        QCOMPARE(host.calls(), (std::vector<MethodCall>{{"requestinitialstate", "NoticeScreen"}}));
        QCOMPARE(heading(host), QStringLiteral("Maintenance"));
    }

    // The built-in backgrounds are decoded off the GUI thread before the prewarm says it is
    // ready, at the size that covers the view, and held only until the first page is made (which
    // takes its own); a prewarm after a page is shown decodes none.
    void decodesTheBuiltInBackgroundsForTheFirstPage() {
        HostHarness host({375, 812});
        int ready = 0;
        QVERIFY(host.module().prewarm([&ready, &host] {
            ++ready;
            QVERIFY(builtInBackgrounds(host) != nullptr);
            for (const char* name : {"plainBackground", "orientedBackground"}) {
                const auto* picture =
                    builtInBackgrounds(host)->findChild<QQuickItem*>(QLatin1String(name));
                QCOMPARE(picture->property("status").toInt(), 1);  // Image.Ready
                QCOMPARE(picture->implicitHeight(), 812.0);
            }
        }));
        QTRY_COMPARE(ready, 1);
        host.start("/legacyupgraderequest");
        QCOMPARE(builtInBackgrounds(host), nullptr);
        QCOMPARE(host.item(QStringLiteral("backgroundPicture"))->property("status").toInt(), 1);

        QVERIFY(host.module().prewarm([&ready] { ++ready; }));
        QTRY_COMPARE(ready, 2);
        QCOMPARE(builtInBackgrounds(host), nullptr);
    }

    // Routes shown while the views still load in the background finish their own view at once,
    // whichever point the loading has reached; the prewarm still ends and says so once.
    void routesShownMeanwhileComeUpWhole_data() {
        QTest::addColumn<int>("turnsFirst");
        for (int turns : {0, 1, 3, 6}) {
            QTest::addRow("after %d turns", turns) << turns;
        }
    }
    void routesShownMeanwhileComeUpWhole() {
        QFETCH(int, turnsFirst);
        HostHarness host({375, 812});
        host.answerInitialState("NoticeScreen", kNotice);
        int ready = 0;
        QVERIFY(host.module().prewarm([&ready] { ++ready; }));
        for (int turn = 0; turn < turnsFirst; ++turn) {
            QCoreApplication::processEvents();
        }
        host.start("/loading");
        host.pushRoute("/notice");
        host.settle(400);  // the notice's fade
        QVERIFY(host.item(QStringLiteral("noticeHeading")) != nullptr);
        QCOMPARE(heading(host), QStringLiteral("Maintenance"));
        QCOMPARE(host.pages().depth(), 2);
        QVERIFY(host.pages().page(0)->findChild<QQuickItem*>(QStringLiteral("status")) != nullptr);
        QTRY_COMPARE(ready, 1);
        host.settle(50);
        QCOMPARE(ready, 1);
        QVERIFY(host.console().empty());
    }

    // A module destroyed during its prewarm, or from inside the ready call, ends cleanly; a
    // destroyed module calls nothing.
    void endsWithItsModule() {
        {
            HostHarness host({375, 812});
            int ready = 0;
            QVERIFY(host.module().prewarm([&ready] { ++ready; }));
            QCoreApplication::processEvents();
            host.destroyModule();
            host.settle(200);
            QCOMPARE(ready, 0);
        }
        {
            HostHarness host({375, 812});
            bool ready = false;
            QVERIFY(host.module().prewarm([&] {
                ready = true;
                host.destroyModule();
            }));
            QTRY_VERIFY(ready);
            host.settle(50);
            QVERIFY(!host.hasModule());
        }
    }
};

int main(int argc, char** argv) {
    return runUiTest<PrewarmTest>(argc, argv);
}

#include "prewarm_test.moc"
