/*
 * Sends encoded calls to the module and checks what comes back on three paths: the reply bytes,
 * the console lines and the uncaught errors. The tests built on HostHarness set canned replies
 * before the module sends the matching call, then settle so that the queued answers arrive.
 * ProbeState lets one test call invoke() directly. Another builds a bare Module, because the
 * harness answers from the event loop and can't answer inside the sink. The last tests check that
 * two modules share no state and how unknown navigation calls are answered.
 */
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include "core/console.h"
#include "core/screen_registry.h"
#include "host/host_state.h"
#include "host_harness.h"
#include "sdkui/module.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// The fields object that HostState's constructor asks for. It has no properties, since the probe
// sends calls and shows nothing.
class ProbeFields {
    Q_GADGET
};

// A screen state made in C++ only, to reach invoke() without a screen's actions.
class ProbeState : public HostState {
public:
    // The shell item must already be findable, so the harness passed in needs its window driver,
    // which one made for a game frame lacks before its first frame.
    explicit ProbeState(HostHarness& host) : HostState("ProbeScreen", fields_, nullptr) {
        // An object made in C++ has no QML context, and without one qmlEngine() finds no engine
        // for it. Borrowing the shell's context ties the probe to this harness's module.
        QQmlEngine::setContextForObject(this, qmlContext(host.item(QStringLiteral("shell"))));
    }
    // The QML engine calls this at the end of creating an object from QML. Nobody does that for
    // the probe, so the test does it by hand, and the first state request for "ProbeScreen"
    // follows.
    void show() { componentComplete(); }

private:
    ProbeFields fields_;
};

}  // namespace

// The channel as the host sees it: replies, console lines and uncaught errors.
class HostBridgeTest : public UiTestCase {
    Q_OBJECT

private slots:
    // The second column is the number of console lines the message must leave. Calls for a type
    // that isn't shown, for another method or without a dot are dropped silently; a non-map
    // argument or bytes that don't decode leave one line.
    void everyHostCallIsAnsweredWithNull_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("consoleLines");
        const auto bytes = [](const MethodCall& call) {
            const auto encoded = encodeMethodCall(call);
            // QByteArray copies the bytes here, so the row stays valid after the encoded vector is
            // gone.
            return QByteArray(reinterpret_cast<const char*>(encoded.data()),
                              qsizetype(encoded.size()));
        };
        QTest::newRow("merged") << bytes({"NoticeScreen.setState", Value::Map{{"x", 1}}}) << 0;
        QTest::newRow("not a map") << bytes({"NoticeScreen.setState", "status"}) << 1;
        QTest::newRow("type not shown") << bytes({"OptionsScreen.setState", Value::Map{}}) << 0;
        QTest::newRow("other method") << bytes({"NoticeScreen.requestinitialstate", nullptr}) << 0;
        QTest::newRow("no dot") << bytes({"NoticeScreen", Value::Map{}}) << 0;
        QTest::newRow("truncated") << QByteArray::fromHex("07160a") << 1;
        // fromHex() skips characters that are not hex digits, so the space changes nothing and six
        // bytes come out.
        QTest::newRow("name not text") << QByteArray::fromHex("0300000000 00") << 1;
        QTest::newRow("empty") << QByteArray() << 1;
    }
    void everyHostCallIsAnsweredWithNull() {
        QFETCH(QByteArray, message);
        QFETCH(int, consoleLines);
        HostHarness host({375, 812});
        host.start("/notice");
        const Bytes reply = host.send(kInteropChannelName, Bytes(message.begin(), message.end()));
        // Compared as raw bytes: neither an error reply nor the empty "not implemented" reply
        // would pass, even for the rows whose message is broken.
        QCOMPARE(reply, encodeSuccessReply(nullptr));
        QCOMPARE(int(host.console().size()), consoleLines);
        for (const auto& line : host.console()) {
            QVERIFY(line.starts_with(kCallErrorPrefix));
        }
    }

    void aFailedFirstStateRequestIsReportedAsUncaught() {
        HostHarness host({375, 812});
        // Set before start(), because the screen sends its request while the route comes up and
        // the harness picks the answer at that moment.
        host.replyTo("requestinitialstate", encodeErrorReply({"nope", "no state", nullptr, {}}));
        host.start("/loading");
        host.settle();
        QCOMPARE(host.uncaught().size(), 1u);
        QVERIFY(host.uncaught()[0].find("no state") != std::string::npos);
        QVERIFY(host.console().empty());
        // The failed request doesn't undo the registration, so a later setState can still reach
        // the screen.
        QCOMPARE(host.registry().count("LoadingScreen"), 1u);
    }

    // The close button sends "dismiss"; a failed reply, which no one waits for, is reported as
    // uncaught, and nothing goes to the console.
    void dismissIsSentAndAFailedReplyIsUncaught() {
        HostHarness host({375, 812});
        host.answerInitialState("NoticeScreen",
                                Value::Map{{"heading", "Notice"}, {"dismissable", true}});
        host.start("/notice");
        host.settle(400);
        (void)host.takeCalls();
        // The harness looks the reply up when the call is made, so changing it between taps gives
        // the three calls success, an error and empty bytes in turn.
        host.replyTo("dismiss", encodeSuccessReply(nullptr));
        QVERIFY(host.driver().tap(QStringLiteral("closeButton")));
        host.replyTo("dismiss", encodeErrorReply({"closed", "already closed", nullptr, {}}));
        QVERIFY(host.driver().tap(QStringLiteral("closeButton")));
        host.replyTo("dismiss", {});
        QVERIFY(host.driver().tap(QStringLiteral("closeButton")));
        host.settle();
        QCOMPARE(host.takeCalls(), std::vector<MethodCall>(3, {"dismiss", nullptr}));
        // Three calls but two reports: the success leaves nothing, and the two failures are
        // reported in the order of the taps.
        QCOMPARE(host.uncaught().size(), 2u);
        QVERIFY(host.uncaught()[0].find("already closed") != std::string::npos);
        QVERIFY(host.uncaught()[1].find("no implementation") != std::string::npos);
        QVERIFY(host.console().empty());
    }

    void invokeReportsFailuresOnTheConsoleAndGivesNull() {
        HostHarness host({375, 812});
        host.replyTo("unhandled", {});
        host.replyTo("refused", encodeErrorReply({"E1", "refused", nullptr, {}}));
        host.replyTo("answered", encodeSuccessReply("fine"));
        // Declared after the harness so that it is destroyed first, while the engine whose context
        // it borrowed still exists.
        ProbeState state(host);
        state.show();
        // takeCalls() also empties the record, so the comparison of calls further down sees just
        // the three invoke() calls.
        QCOMPARE(host.takeCalls(),
                 (std::vector<MethodCall>{{"requestinitialstate", "ProbeScreen"}}));

        std::vector<Value> results;
        for (const char* method : {"unhandled", "refused", "answered"}) {
            // The callback runs later, from the queued answers, so results has to outlive the
            // settle() below.
            state.invoke(method, Value::List{"a"}, [&](const Value& v) { results.push_back(v); });
        }
        host.settle();

        // The callback runs on failure too: "unhandled" and "refused" give null and one console
        // line apiece, while "answered" gives its value and no line.
        QCOMPARE(results, (std::vector<Value>{Value(), Value(), Value("fine")}));
        const std::vector<MethodCall> sent{{"unhandled", Value::List{"a"}},
                                           {"refused", Value::List{"a"}},
                                           {"answered", Value::List{"a"}}};
        QCOMPARE(host.calls(), sent);
        QCOMPARE(host.console().size(), 2u);
        for (const auto& line : host.console()) {
            QVERIFY(line.starts_with(kInvokeErrorPrefix));
        }
        QVERIFY(host.console()[0].find("no implementation") != std::string::npos);
        QVERIFY(host.console()[1].find("refused") != std::string::npos);
    }

    // A game may answer "requestinitialstate" from inside its sink, before the call returns:
    // the screen is already registered and shows that first state.
    void aHostAnsweringInsideItsSinkIsHeard() {
        // Declared ahead of the sink, which captures it by reference. The sink dereferences it for
        // "requestinitialstate", which goes out during start(), when the assignment is done.
        std::unique_ptr<Module> module;
        std::vector<std::string> console;
        setConsoleSink([&console](std::string_view line) { console.emplace_back(line); });
        module = std::make_unique<Module>(
            [&module](std::string_view, Bytes message, ReplyCallback onReply) {
                const MethodCall call = decodeMethodCall(message).value();
                if (call.method == "requestinitialstate") {
                    // This re-enters the module while its own call is still waiting for onReply,
                    // which comes after it.
                    module->handleMessage(
                        kInteropChannelName,
                        encodeMethodCall({"LoadingScreen.setState", Value::Map{{"status", "now"}}}),
                        [](Bytes) {});
                }
                onReply(encodeSuccessReply(nullptr));
            });
        module->setViewSize(375, 812);
        module->start("/loading");
        // No event loop runs between start() and this lookup, so the text can only come from the
        // nested call.
        const QQuickItem* status = WindowDriver(*module->window()).find(QStringLiteral("status"));
        QVERIFY(status != nullptr);
        QCOMPARE(status->property("text").toString(), QStringLiteral("now"));
        QVERIFY(console.empty());
        // The module goes first, so that whatever it prints while closing still has a sink. The
        // sink is then removed because it refers to the local console vector.
        module.reset();
        setConsoleSink({});
    }

    // Each module has its own registry: a call to one never reaches the screens of another.
    void twoModulesInOneProcessAreIndependent() {
        HostHarness first({375, 812});
        HostHarness second({375, 812});
        first.start("/loading");
        second.start("/loading");
        (void)first.call("LoadingScreen.setState", Value::Map{{"status", "first"}});
        const auto status = [](HostHarness& host) {
            return host.item(QStringLiteral("status"))->property("text").toString();
        };
        QCOMPARE(status(first), QStringLiteral("first"));
        QCOMPARE(status(second), QStringLiteral("loading..."));
        // Both modules give their first screen the id "1", so ids are counted per module and not
        // across the process.
        QCOMPARE(first.registry().at("LoadingScreen").ownerId, "1");
        QCOMPARE(second.registry().at("LoadingScreen").ownerId, "1");
    }

    void navigationAnswersKnownMethodsAndRefusesOthers() {
        HostHarness host({375, 812});
        QCOMPARE(host.send(kNavigationChannelName, encodeMethodCall({"pushRoute", "/legal"})),
                 encodeSuccessReply(nullptr));
        // The harness was never started, so the pushed page is the one page there; the refused
        // calls below must leave the depth at 1.
        QCOMPARE(host.pages().depth(), 1);
        // Empty bytes mean "not implemented". The interop channel differs: there an unknown method
        // is answered with null.
        QCOMPARE(host.send(kNavigationChannelName, encodeMethodCall({"replaceRoute", "/x"})),
                 Bytes());
        // One byte holds no method call, yet it gets success with null, unlike the well-formed
        // call to an unknown method above.
        QCOMPARE(host.send(kNavigationChannelName, Bytes{0x07}), encodeSuccessReply(nullptr));
        QCOMPARE(host.send("sdkui/other", encodeMethodCall({"x", nullptr})), Bytes());
        QCOMPARE(host.pages().depth(), 1);
    }
};

int main(int argc, char** argv) {
    return runUiTest<HostBridgeTest>(argc, argv);
}

#include "host_bridge_test.moc"
