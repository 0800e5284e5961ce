#include <QtQuick/private/qquickwindow_p.h>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "host_harness.h"
#include "script_samples.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// This test runs where the platform has no Thai font (without_thai_fonts.conf hides them), as
// on a device without one; the game brings its own.
const QString kThaiFont = QStringLiteral("/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf");
const QString kThai = QStringLiteral("ยินดีต้อนรับสู่เกม");

int boxesInHeading(HostHarness& host) {
    const QQuickItem* heading = host.item(QStringLiteral("noticeHeading"));
    return boxesIn(heading->property("text").toString(), heading->property("font").value<QFont>());
}

}  // namespace

// A game's own font files take part in the fallback; what is not a font is refused.
class FontFilesTest : public UiTestCase {
    Q_OBJECT

private slots:
    // The module's window does not hear of its own faces being added (its texts wait for them),
    // but it does of every font change after: Qt then lays its texts out again. First here: the
    // first module of a process adds the faces.
    void theWindowHearsOfFontChangesOnceTheFacesAreIn() {
        HostHarness host({375, 812});
        host.answerInitialState("NoticeScreen", Value::Map{{"heading", "Welcome"}});
        host.start("/notice");
        host.renderFrame();
        const QQuickWindowPrivate* window = QQuickWindowPrivate::get(&host.window());
        QVERIFY(!window->pendingFontUpdate);
        emit qGuiApp->fontDatabaseChanged();
        QVERIFY(window->pendingFontUpdate);
    }

    // A game whose fonts live in its archive hands their bytes: before any file is added (Qt
    // keeps a process's fonts), so that only the bytes can draw the script.
    void aGameBringsTheFontOfAScriptAsBytes() {
        QFile font(kThaiFont);
        if (!font.open(QIODevice::ReadOnly)) {
            QSKIP("Noto Sans Thai is not installed (scripts/bootstrap.sh installs it)");
        }
        QVERIFY(boxesIn(kThai, QFont(QStringLiteral("DejaVu Serif"))) > 0);
        HostHarness host({375, 812});
        const std::string garbage = "not a font";
        QVERIFY(!host.module().addFontData(
            {reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size()}));
        QCOMPARE(host.console().size(), 1U);
        const QByteArray bytes = font.readAll();
        QVERIFY(host.module().addFontData(
            {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())}));
        host.answerInitialState("NoticeScreen", Value::Map{{"heading", kThai.toStdString()}});
        host.start("/notice");
        host.renderFrame();
        QCOMPARE(boxesInHeading(host), 0);
        QCOMPARE(host.console().size(), 1U);
    }

    void aGameBringsTheFontOfAScript() {
        if (!QFile::exists(kThaiFont)) {
            QSKIP("Noto Sans Thai is not installed (scripts/bootstrap.sh installs it)");
        }
        // No font here has Thai. (Measured in a face the screens do not use: Qt keeps a face's
        // fallbacks once it has shaped a script, which is why a game adds its fonts first.)
        QVERIFY(boxesIn(kThai, QFont(QStringLiteral("DejaVu Serif"))) > 0);

        HostHarness host({375, 812});
        QTemporaryDir folder;
        QVERIFY(QFile::copy(kThaiFont, folder.filePath(QStringLiteral("GameThai.ttf"))));
        QVERIFY(host.module().addFontFile(folder.path().toStdString()));
        host.answerInitialState("NoticeScreen", Value::Map{{"heading", kThai.toStdString()}});
        host.start("/notice");
        host.renderFrame();
        QCOMPARE(boxesInHeading(host), 0);
        QVERIFY(host.console().empty());
    }

    void whatIsNoFontIsRefusedWithOneLine() {
        HostHarness host({375, 812});
        QTemporaryDir folder;
        QFile text(folder.filePath(QStringLiteral("notes.ttf")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a font");
        text.close();
        QDir(folder.path()).mkdir(QStringLiteral("empty"));
        // A pipe would hold the game's thread in open() for good, also behind a link in a folder.
        const QString pipe = folder.filePath(QStringLiteral("pipe.ttf"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QDir(folder.path()).mkdir(QStringLiteral("linked"));
        QVERIFY(QFile::link(pipe, folder.filePath(QStringLiteral("linked/face.ttf"))));
        // A 640 KiB collection whose 20,000 entries all point at one face.
        QFile many(folder.filePath(QStringLiteral("many.ttc")));
        QVERIFY(many.open(QIODevice::WriteOnly));
        QByteArray collection("ttcf\x00\x01\x00\x00", 8);
        const quint32 faces = 20000;
        collection.append(char(faces >> 24)).append(char(faces >> 16 & 0xff));
        collection.append(char(faces >> 8 & 0xff)).append(char(faces & 0xff));
        collection.append(QByteArray(qsizetype(faces) * 32, '\0'));
        many.write(collection);
        many.close();
        for (const QString& path : {folder.filePath(QStringLiteral("missing.ttf")),
                                    folder.filePath(QStringLiteral("notes.ttf")),
                                    folder.filePath(QStringLiteral("empty")), QString(), pipe,
                                    folder.filePath(QStringLiteral("linked")), many.fileName()}) {
            QVERIFY(!host.module().addFontFile(path.toStdString()));
        }
        QCOMPARE(host.console().size(), 7U);
    }

    // One call prints a few lines a person can read: a folder of many broken files names the
    // first three and counts the rest, and a path of 100,000 bytes is cut.
    void oneCallPrintsAFewShortLines() {
        HostHarness host({375, 812});
        QTemporaryDir folder;
        constexpr int kBroken = 500;
        for (int i = 0; i < kBroken; ++i) {
            QFile broken(folder.filePath(QStringLiteral("broken%1.ttf").arg(i)));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a font");
        }
        QVERIFY(!host.module().addFontFile(folder.path().toStdString()));
        QCOMPARE(host.console().size(), 4U);
        QVERIFY2(host.console().back().find(std::to_string(kBroken - 3) + " more files") !=
                     std::string::npos,
                 host.console().back().c_str());

        QVERIFY(!host.module().addFontFile(std::string(100000, 'x')));
        QCOMPARE(host.console().size(), 5U);
        QVERIFY2(host.console().back().size() < 1100,
                 qPrintable(QString::number(host.console().back().size())));
        QVERIFY(host.console().back().find("bytes more)") != std::string::npos);
    }
};

int main(int argc, char** argv) {
    qputenv("FONTCONFIG_FILE", SDKUI_FONTCONFIG_WITHOUT_THAI);
    return runUiTest<FontFilesTest>(argc, argv);
}

#include "font_files_test.moc"
