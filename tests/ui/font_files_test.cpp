#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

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
        for (const QString& path : {folder.filePath(QStringLiteral("missing.ttf")),
                                    folder.filePath(QStringLiteral("notes.ttf")),
                                    folder.filePath(QStringLiteral("empty")), QString()}) {
            QVERIFY(!host.module().addFontFile(path.toStdString()));
        }
        QCOMPARE(host.console().size(), 4U);
    }
};

int main(int argc, char** argv) {
    qputenv("FONTCONFIG_FILE", SDKUI_FONTCONFIG_WITHOUT_THAI);
    return runUiTest<FontFilesTest>(argc, argv);
}

#include "font_files_test.moc"
