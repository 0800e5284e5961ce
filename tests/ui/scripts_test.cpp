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
};

int main(int argc, char** argv) {
    return runUiTest<ScriptsTest>(argc, argv);
}

#include "scripts_test.moc"
