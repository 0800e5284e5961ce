#include <QQuickItem>
#include <QTest>

#include "host_harness.h"
#include "script_samples.h"
#include "ui_test_case.h"

using namespace sdkui;

// Host texts in every script family a game ships are drawn with glyphs, through the module's own
// face and the platform's fallback fonts.
class ScriptsTest : public UiTestCase {
    Q_OBJECT

private slots:
    void everyScriptIsDrawnWithGlyphs_data() {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("body");
        for (const ScriptSample& sample : kScriptSamples) {
            QTest::newRow(sample.family)
                << QString::fromUtf8(sample.heading) << QString::fromUtf8(sample.body);
        }
    }
    void everyScriptIsDrawnWithGlyphs() {
        QFETCH(QString, heading);
        QFETCH(QString, body);
        HostHarness host({375, 812});
        host.answerInitialState("NoticeScreen", Value::Map{{"heading", heading.toStdString()},
                                                           {"subheading", body.toStdString()},
                                                           {"button1", body.toStdString()}});
        host.start("/notice");
        host.renderFrame();
        for (const char* name : {"noticeHeading", "noticeBody"}) {
            const QQuickItem* text = host.item(QLatin1String(name));
            QVERIFY(text != nullptr);
            const QString shown = text->property("text").toString();
            QVERIFY(shown == heading || shown == body);
            QCOMPARE(boxesIn(shown, text->property("font").value<QFont>()), 0);
            QVERIFY(text->height() > 0);
        }
    }

    // The module's face is embedded in parts of the same design (the letters of Latin, Greek and
    // Cyrillic, the combining marks, every other character): each text is drawn from its part,
    // none from another face of the machine.
    void theModulesOwnScriptsAreDrawnInItsOwnDesign_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("families");
        QTest::newRow("latin, greek, cyrillic") << QStringLiteral("Ça va, Việt — Καλώς, Добро")
                                                << QStringList{QStringLiteral("Sdkui Inter")};
        QTest::newRow("a decomposed letter")
            << QStringLiteral("Cafe\u0301")
            << QStringList{QStringLiteral("Sdkui Inter"), QStringLiteral("Sdkui Inter Marks")};
        QTest::newRow("a fraction")
            << QStringLiteral("\u2153") << QStringList{QStringLiteral("Sdkui Inter Other")};
    }
    void theModulesOwnScriptsAreDrawnInItsOwnDesign() {
        QFETCH(QString, text);
        QFETCH(QStringList, families);
        HostHarness host({375, 812});
        host.answerInitialState("NoticeScreen", Value::Map{{"heading", text.toStdString()}});
        host.start("/notice");
        host.renderFrame();
        QTextLayout layout(
            text, host.item(QStringLiteral("noticeHeading"))->property("font").value<QFont>());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList drawnIn;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            drawnIn.append(run.rawFont().familyName());
        }
        drawnIn.sort();
        QCOMPARE(drawnIn, families);
    }

    // Emoji are drawn by the colour emoji face, in colour, and an emoji with a skin tone is one
    // glyph: a one-colour symbol face that happens to have some of them is not asked first.
    void emojiAreDrawnInColourAsOneGlyphEach() {
        const QString heading = QStringLiteral("Level up 🎮🏆");
        HostHarness host({375, 812});
        host.answerInitialState("NoticeScreen",
                                Value::Map{{"heading", heading.toStdString()},
                                           {"subheading", "play now 👍🏽✨🐉🔥"}});
        host.start("/notice");
        host.renderFrame();
        const QFont font =
            host.item(QStringLiteral("noticeHeading"))->property("font").value<QFont>();

        QTextLayout layout(QStringLiteral("🎮🏆👍🏽✨🐉🔥"), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            QCOMPARE(run.rawFont().familyName(), QStringLiteral("Noto Color Emoji"));
            glyphs += int(run.glyphIndexes().size());
        }
        QCOMPARE(glyphs, 6);

        // The heading is white on a dark background: any strongly coloured pixel in its box is
        // an emoji drawn in colour.
        const QImage frame = host.grab();
        const QRect box = host.rect("noticeHeading").toAlignedRect();
        int coloured = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor pixel = frame.pixelColor(x, y);
                coloured += pixel.hsvSaturation() > 128 && pixel.value() > 128;
            }
        }
        QVERIFY2(coloured > 50, qPrintable(QString::number(coloured)));
    }
};

int main(int argc, char** argv) {
    return runUiTest<ScriptsTest>(argc, argv);
}

#include "scripts_test.moc"
