/*
 * Tests the preview tool from the text of a scenario to a running module. Parsing and tour
 * building are checked on their own, with failures arriving as ScenarioError, and shipped
 * scenarios are loaded from the source folder as well as through the built-in resource path. The
 * running tests hand a Scenario to a ScenarioHost, connect to its finished signal before start,
 * and wait on a flag while the event loop turns. One test instead feeds encoded frames straight
 * into a StreamHost and counts the replies it writes back.
 */
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "core/screen_registry.h"
#include "host/host_bridge.h"
#include "host_harness.h"
#include "screens/screen_table.h"
#include "tools/preview/scenario.h"
#include "tools/preview/scenario_host.h"
#include "tools/preview/stream_host.h"
#include "tools/preview/tour.h"
#include "ui_test_case.h"

using namespace sdkui;

// The host simulator: scenario files are checked with messages that name the place, and a
// scenario drives the module through its reactions and script.
class PreviewTest : public UiTestCase {
    Q_OBJECT

private slots:
    // Each message is the beginning of the expected text, so a row may stop before wording that is
    // free to change. Broken JSON is located by line, here the third, where "oops" stands; faults
    // in valid JSON are located by key path with indexes from zero, so the second step is
    // script[1].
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
        QTest::newRow("unknown key name")
            << QByteArray(R"({"script": [{"key": "f1"}]})")
            << "s.json: script[0]: key needs a key name: tab, backtab";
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
            // Reached only if parsing did not throw, which makes silently accepting a bad scenario
            // a failure.
            QFAIL("accepted");
        } catch (const ScenarioError& error) {
            QVERIFY2(QString::fromStdString(error.what()).startsWith(message), error.what());
        }
    }

    // The tour is made of the shipped scenarios: every screen of the table in its order with its
    // own scenario's state, the other scenarios of a route over that screen, then an unknown
    // route; each photographed.
    void theTourShowsEveryScreenWithItsScenariosState() {
        const Scenario tour = tourOfEveryRoute(QStringLiteral(":/preview/scenarios"));
        // Both fields are optional and are dereferenced below, so the test has to stop here if
        // either is empty.
        QVERIFY(tour.route.has_value() && tour.script.has_value());
        // The first page comes from the scenario's own route and the later ones from pushRoute
        // steps, so both sources are joined to get the full order.
        std::vector<std::string> routes{*tour.route};
        std::vector<std::string> pictures;
        for (const ScenarioStep& step : *tour.script) {
            if (step.kind == "pushRoute") {
                routes.push_back(*step.argument.as<std::string>());
            } else if (step.kind == "screenshot") {
                pictures.push_back(*step.argument.as<std::string>());
            }
        }
        std::vector<std::string> expectedRoutes;
        for (const Screen& screen : kScreens) {
            expectedRoutes.emplace_back(screen.route);
            const std::string type(screen.type);
            // The file name is the route without its slash, so "/loading" is read from
            // loading.json. The tour above was built from the resource path, so this also compares
            // the built-in states with those in the folder.
            const Scenario own =
                loadScenario(QStringLiteral(SDKUI_SCENARIO_DIR "/") +
                             QString::fromLatin1(screen.route.substr(1)) + QStringLiteral(".json"));
            // States are keyed by screen type, not by route. The count is checked first because at
            // would throw on a missing key.
            QVERIFY2(tour.states.count(type) == 1, type.c_str());
            QVERIFY2(tour.states.at(type) == own.states.at(type), type.c_str());
        }
        // A route outside the screen table ends the tour, to show what the module does with one it
        // does not know.
        expectedRoutes.emplace_back("/nowhere");
        QCOMPARE(routes, expectedRoutes);
        // The list also holds righttoleft.png, a second scenario shown over a screen that is
        // already up: it adds a picture but no entry to the routes compared above.
        QCOMPARE(pictures, (std::vector<std::string>{"loading.png", "notice.png", "righttoleft.png",
                                                     "options.png", "legal.png", "othergames.png",
                                                     "halvernintro.png", "legacyupgraderequest.png",
                                                     "unknown-route.png"}));
    }

    void aScreenWithoutAScenarioIsNamed() {
        QTemporaryDir folder;
        // Only the loading scenario is copied, so the tour finds its first screen's file and has
        // to fail by naming the missing notice.json.
        QVERIFY(QFile::copy(QStringLiteral(SDKUI_SCENARIO_DIR "/loading.json"),
                            folder.filePath(QStringLiteral("loading.json"))));
        try {
            (void)tourOfEveryRoute(folder.path());
            QFAIL("a tour without the notice");
        } catch (const ScenarioError& error) {
            QVERIFY2(QString::fromStdString(error.what()).contains(QStringLiteral("notice.json")),
                     error.what());
        }
    }

    // What `sdkui-preview` does when run without a scenario: the whole tour, to its end.
    void theTourRunsToItsEnd() {
        QTemporaryDir out;
        Transcript transcript;
        ScenarioHost host(tourOfEveryRoute(QStringLiteral(":/preview/scenarios")), transcript,
                          QDir(out.path()), true);
        bool finished = false;
        // Connected before start so that the signal cannot be missed.
        connect(&host, &ScenarioHost::finished, this, [&] { finished = true; });
        host.start();
        QTRY_VERIFY_WITH_TIMEOUT(finished, 30000);
        for (const char* picture :
             {"loading.png", "righttoleft.png", "legacyupgraderequest.png", "unknown-route.png"}) {
            const QImage image(out.filePath(QLatin1String(picture)));
            // A file that is missing or unreadable loads as a null image of size 0 by 0, so this
            // one comparison checks both that the picture was written and that it has the view's
            // size.
            QCOMPARE(image.size(), QSize(375, 812));
        }
    }

    void everyShippedScenarioIsValid() {
        const QDir folder(QStringLiteral(SDKUI_SCENARIO_DIR));
        const auto files = folder.entryList({QStringLiteral("*.json")});
        // Without this, a wrong folder would give an empty list and the loop below would pass
        // without checking anything.
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            try {
                (void)loadScenario(folder.filePath(file));
            } catch (const ScenarioError& error) {
                QFAIL(error.what());
            }
        }
    }

    void noStreamInputBringsTheModuleDown() {
        // Random frames, random calls and random state maps for a shown screen, from a fixed
        // seed; afterwards the module still answers and draws.
        QTemporaryDir out;
        Transcript transcript;
        // The replies and the reader are declared before the host because its write callback
        // refers to them; locals are destroyed in reverse order, so they outlive it.
        std::vector<Frame> replies;
        FrameReader written;
        StreamHost host(
            [&](const Bytes& bytes) {
                // Bytes are appended and then drained in a loop, so the count does not depend on
                // how the host divides its output into writes. Frames other than replies, such as
                // the module's own calls, are not counted.
                written.append(bytes);
                while (auto frame = written.next()) {
                    if (frame->ok() && frame->value().kind == FrameKind::Reply) {
                        replies.push_back(frame->value());
                    }
                }
            },
            transcript, QDir(out.path()), std::pair(375.0, 812.0));
        // A screen is shown first, so that the random "LoadingScreen.setState" calls have a
        // target.
        host.module().start("/loading");
        QRandomGenerator random(20261215);
        // The lambda receives itself as self because a lambda cannot refer to itself by name.
        // Depths 0 to 2 choose among eight kinds, including lists and maps; from depth 3 only the
        // six plain kinds remain, so the recursion ends after at most three nested containers.
        const auto randomValue = [&random](auto& self, int depth) -> Value {
            switch (random.bounded(depth > 2 ? 6 : 8)) {
                case 0:
                    return nullptr;
                case 1:
                    return random.bounded(2) == 1;
                case 2:
                    return std::int64_t(random.generate64());
                case 3:
                    return random.generateDouble();
                case 4:
                    return "status";
                case 5:
                    // The parentheses select the constructor taking a count and a character,
                    // giving up to 39 copies of one letter, or an empty string.
                    return std::string(random.bounded(40), char('a' + random.bounded(26)));
                case 6: {
                    Value::List list;
                    for (int i = random.bounded(4); i > 0; --i)
                        list.push_back(self(self, depth + 1));
                    return list;
                }
                default: {
                    // A map is filled as a sequence of pairs with no check for repeats. About half
                    // of the keys are "status" and the others are random values, so the module
                    // also meets duplicate keys and keys that are not strings.
                    Value::Map map;
                    for (int i = random.bounded(4); i > 0; --i)
                        map.emplace_back(
                            random.bounded(2) ? Value("status") : self(self, depth + 1),
                            self(self, depth + 1));
                    return map;
                }
            }
        };
        const char* channels[] = {"sdkui/interop", "sdkui/navigation", "sdkui/preview", "x"};
        // Real method names are mixed with incomplete ones: "LoadingScreen" has no method part and
        // ".setState" has no screen part.
        const char* methods[] = {
            "LoadingScreen.setState", "pushRoute", "popRoute", "inspect", "resize",
            "LoadingScreen",          ".setState", "tap"};
        for (std::uint32_t id = 1; id <= 1500; ++id) {
            Frame frame{FrameKind::Call, id, channels[random.bounded(4)], {}};
            frame.body =
                encodeMethodCall({methods[random.bounded(8)], randomValue(randomValue, 0)});
            if (random.bounded(5) == 0) {
                // The bound is the size plus one, so the cut can leave anything from an empty body
                // to the whole of it. About one frame in five goes through this.
                frame.body.resize(random.bounded(int(frame.body.size()) + 1));
            }
            if (!frame.body.empty() && random.bounded(7) == 0) {
                // Changes one byte in about one of seven bodies that are not empty; when the
                // random byte is zero, the body stays as it was.
                frame.body[random.bounded(int(frame.body.size()))] ^= quint8(random.generate());
            }
            // The damage is done before framing, so the frame around a broken body is still well
            // formed and the stream stays in step. What is tested is the handling of bad calls,
            // not of broken framing.
            Bytes bytes = encodeFrame(frame);
            host.receive(bytes);
        }
        HostHarness::settle(400);
        // Of the 1500 calls, up to 100 may go without a counted reply. A module that stopped
        // answering early in the loop would fall below this.
        QVERIFY(replies.size() >= 1400);

        // Old replies are dropped after the settling time, and the probe uses id 9999, outside the
        // loop's 1 to 1500, so the one reply expected must belong to this call. It is checked
        // without another turn of the event loop, so it has to be written during receive.
        replies.clear();
        host.receive(encodeFrame(
            {FrameKind::Call, 9999, "sdkui/preview", encodeMethodCall({"inspect", nullptr})}));
        QCOMPARE(replies.size(), 1u);
        QCOMPARE(replies[0].id, 9999u);
        auto reply = decodeReply(replies[0].body);
        QVERIFY(reply.ok());
        QVERIFY(std::get<Value>(reply.value()).is<Value::List>());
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
        // The scenario's own "size" sets the window, 320 wide here.
        QCOMPARE(host.module().window()->width(), 320);
        // The picture is saved in a subfolder "a" that the test does not create, so the host has
        // to make it.
        QTRY_VERIFY(QFile::exists(out.filePath(QStringLiteral("a/shot.png"))));
        // The script is still in its last wait of 5000 ms. That wait keeps the run open so that
        // the reaction can be tried.
        QVERIFY(!finished);

        // The host's reaction to "dismiss" pushes a page and then closes the module.
        const QQuickItem* shell = host.module().window()->contentItem()->childItems().value(0);
        const HostBridge* bridge = HostBridge::of(qmlEngine(shell));
        // Sends the action through the bridge directly, since this state gives the notice no
        // button to press.
        bridge->dismiss();
        QTRY_VERIFY(finished);
        // The pushed loading page registered its call handler, which shows that the reaction's
        // first step ran before the close.
        QCOMPARE(bridge->screens().callHandlers().count("LoadingScreen"), 1u);
    }

    // A script drives the screen by keys as a keyboard player does.
    void aScenarioPressesKeys() {
        // The two keys start a chain: tab and return press the button, which sends "retry"; its
        // reaction presses escape, which leads to "dismiss", and that reaction closes the module.
        // A break at any link leaves the run open.
        const Scenario scenario = parseScenario(R"({
            "route": "/notice",
            "states": {"NoticeScreen": {"heading": "Hi", "dismissable": true,
                                        "button1": "Retry", "button1action": "retry"}},
            "reactions": {"retry": [{"key": "escape"}], "dismiss": [{"close": null}]},
            "script": [{"wait": 20}, {"key": "tab"}, {"key": "return"}, {"wait": 5000}]
        })",
                                                QStringLiteral("inline"));
        Transcript transcript;
        ScenarioHost host(scenario, transcript, QDir(), true);
        bool finished = false;
        connect(&host, &ScenarioHost::finished, this, [&] { finished = true; });
        host.start();
        // The limit of 2000 ms is shorter than the script's final wait of 5000 ms, so finishing in
        // time has to come from the close and not from the script running out.
        QTRY_VERIFY_WITH_TIMEOUT(finished, 2000);
    }
};

int main(int argc, char** argv) {
    return runUiTest<PreviewTest>(argc, argv);
}

#include "preview_test.moc"
