#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "core/host.h"
#include "host_harness.h"
#include "tools/preview/scenario.h"
#include "tools/preview/scenario_host.h"
#include "ui_test_case.h"

using namespace sdkui;

// The host simulator: scenario files are checked with messages that name the place, and a
// scenario drives the module through its reactions and script.
class PreviewTest : public UiTestCase {
    Q_OBJECT

private slots:
    void badScenariosNameTheFileAndThePlace_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("not json") << QByteArray("{\n  \"route\": \"/x\",\n  oops\n}")
                                  << "s.json:3:";
        QTest::newRow("not an object") << QByteArray("[1]") << "s.json: the scenario must be";
        QTest::newRow("unknown key")
            << QByteArray(R"({"rout": "/x"})") << "s.json: rout: unknown key";
        QTest::newRow("unknown step") << QByteArray(R"({"script": [{"wait": 1}, {"jump": 2}]})")
                                      << "s.json: script[1]: unknown step \"jump\"";
        QTest::newRow("unknown step in a reaction")
            << QByteArray(R"({"reactions": {"button1": [{"fly": 1}]}})")
            << "s.json: reactions.button1[0]: unknown step \"fly\"";
        QTest::newRow("step with two keys")
            << QByteArray(R"({"script": [{"wait": 1, "tap": "x"}]})")
            << "s.json: script[0]: a step is an object with one key";
        QTest::newRow("bad tap") << QByteArray(R"({"script": [{"tap": [1]}]})")
                                 << "s.json: script[0]: tap needs a list of x and y";
        QTest::newRow("negative wait")
            << QByteArray(R"({"script": [{"wait": -5}]})") << "s.json: script[0]: wait needs";
        QTest::newRow("state not a map") << QByteArray(R"({"states": {"LoadingScreen": "hi"}})")
                                         << "s.json: states.LoadingScreen: needs a state map";
        QTest::newRow("size") << QByteArray(R"({"size": [0, 10]})")
                              << "s.json: size: needs a positive";
    }
    void badScenariosNameTheFileAndThePlace() {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        try {
            (void)parseScenario(json, QStringLiteral("s.json"));
            QFAIL("accepted");
        } catch (const ScenarioError& error) {
            QVERIFY2(QString::fromStdString(error.what()).startsWith(message), error.what());
        }
    }

    void theBuiltInTourIsAValidScenario() {
        const Scenario tour = loadScenario(QStringLiteral(":/preview/tour.json"));
        QVERIFY(tour.script.has_value());
        QCOMPARE(tour.route, std::optional<std::string>("/loading"));
    }

    void everyShippedScenarioIsValid() {
        const QDir folder(QStringLiteral(SDKUI_SCENARIO_DIR));
        const auto files = folder.entryList({QStringLiteral("*.json")});
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            try {
                (void)loadScenario(folder.filePath(file));
            } catch (const ScenarioError& error) {
                QFAIL(error.what());
            }
        }
    }

    void aScenarioAnswersRequestsReactsToActionsAndRunsItsScript() {
        QTemporaryDir out;
        const Scenario scenario = parseScenario(R"({
            "route": "/notice",
            "size": [320, 568],
            "states": {"NoticeScreen": {"heading": "Hi"}},
            "reactions": {"dismiss": [{"pushRoute": "/loading"}, {"wait": 10}, {"close": null}]},
            "script": [{"wait": 20}, {"screenshot": "a/shot.png"}, {"wait": 5000}]
        })",
                                                QStringLiteral("inline"));
        Transcript transcript;
        ScenarioHost host(scenario, transcript, QDir(out.path()), true);
        bool finished = false;
        connect(&host, &ScenarioHost::finished, this, [&] { finished = true; });
        host.start();
        QCOMPARE(host.module().window()->width(), 320);
        QTRY_VERIFY(QFile::exists(out.filePath(QStringLiteral("a/shot.png"))));
        QVERIFY(!finished);

        // The host's reaction to "dismiss" pushes a page and then closes the module.
        Host::dismiss();
        QTRY_VERIFY(finished);
        QCOMPARE(Host::callHandlers().count("LoadingScreen"), 1u);
    }
};

int main(int argc, char** argv) {
    return runUiTest<PreviewTest>(argc, argv);
}

#include "preview_test.moc"
