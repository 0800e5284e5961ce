#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include "core/console.h"
#include "core/host.h"
#include "host/host_state.h"
#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// A screen state made in C++ only, to reach invoke() before any screen reports actions.
class ProbeState : public HostState {
public:
    ProbeState() : HostState("ProbeScreen") {}
    void show() { componentComplete(); }
    int merges = 0;

protected:
    void hostStateChange(const Value&) override { ++merges; }
};

}  // namespace

// The channel as the host sees it: replies, console lines and uncaught errors.
class HostBridgeTest : public UiTestCase {
    Q_OBJECT

private slots:
    void everyHostCallIsAnsweredWithNull_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("consoleLines");
        const auto bytes = [](const MethodCall& call) {
            const auto encoded = encodeMethodCall(call);
            return QByteArray(reinterpret_cast<const char*>(encoded.data()),
                              qsizetype(encoded.size()));
        };
        QTest::newRow("merged") << bytes({"NoticeScreen.setState", Value::Map{{"x", 1}}}) << 0;
        QTest::newRow("not a map") << bytes({"NoticeScreen.setState", "status"}) << 1;
        QTest::newRow("type not shown") << bytes({"OptionsScreen.setState", Value::Map{}}) << 0;
        QTest::newRow("other method") << bytes({"NoticeScreen.requestinitialstate", nullptr}) << 0;
        QTest::newRow("no dot") << bytes({"NoticeScreen", Value::Map{}}) << 0;
        QTest::newRow("truncated") << QByteArray::fromHex("07160a") << 1;
        QTest::newRow("name not text") << QByteArray::fromHex("0300000000 00") << 1;
        QTest::newRow("empty") << QByteArray() << 1;
    }
    void everyHostCallIsAnsweredWithNull() {
        QFETCH(QByteArray, message);
        QFETCH(int, consoleLines);
        HostHarness host({375, 812});
        host.start("/notice");
        const Bytes reply = host.send(kInteropChannelName, Bytes(message.begin(), message.end()));
        QCOMPARE(reply, encodeSuccessReply(nullptr));
        QCOMPARE(int(host.console().size()), consoleLines);
        for (const auto& line : host.console()) {
            QVERIFY(line.starts_with(kCallErrorPrefix));
        }
    }

    void aFailedFirstStateRequestIsReportedAsUncaught() {
        HostHarness host({375, 812});
        host.replyTo("requestinitialstate", encodeErrorReply({"nope", "no state", nullptr, {}}));
        host.start("/loading");
        host.settle();
        QCOMPARE(host.uncaught().size(), 1u);
        QVERIFY(host.uncaught()[0].find("no state") != std::string::npos);
        QVERIFY(host.console().empty());
        QCOMPARE(Host::callHandlers().count("LoadingScreen"), 1u);
    }

    void invokeReportsFailuresOnTheConsoleAndGivesNull() {
        HostHarness host({375, 812});
        host.replyTo("unhandled", {});
        host.replyTo("refused", encodeErrorReply({"E1", "refused", nullptr, {}}));
        host.replyTo("answered", encodeSuccessReply("fine"));
        ProbeState state;
        state.show();
        QCOMPARE(host.takeCalls(),
                 (std::vector<MethodCall>{{"requestinitialstate", "ProbeScreen"}}));

        std::vector<Value> results;
        for (const char* method : {"unhandled", "refused", "answered"}) {
            state.invoke(method, Value::List{"a"}, [&](const Value& v) { results.push_back(v); });
        }
        state.invoke(QStringLiteral("fromView"), QVariant::fromValue(QPointF(1, 2)));
        state.invoke(QStringLiteral("gametapped"), QVariantList{QStringLiteral("ruins")});
        host.settle();

        QCOMPARE(results, (std::vector<Value>{Value(), Value(), Value("fine")}));
        const std::vector<MethodCall> sent{{"unhandled", Value::List{"a"}},
                                           {"refused", Value::List{"a"}},
                                           {"answered", Value::List{"a"}},
                                           {"gametapped", Value::List{"ruins"}}};
        QCOMPARE(host.calls(), sent);
        QCOMPARE(host.console().size(), 3u);
        for (const auto& line : host.console()) {
            QVERIFY(line.starts_with(kInvokeErrorPrefix));
        }
        // The argument the wire cannot carry fails at once; the others when their replies come.
        QVERIFY(host.console()[0].find("QPointF") != std::string::npos);
        QVERIFY(host.console()[1].find("no implementation") != std::string::npos);
        QVERIFY(host.console()[2].find("refused") != std::string::npos);
    }

    void theHostAnsweringAtOnceFindsTheReceiverRegistered() {
        HostHarness host({375, 812});
        ProbeState state;
        host.answerInitialState("ProbeScreen", Value::Map{});
        state.show();
        host.settle();
        QCOMPARE(state.merges, 1);
    }

    void navigationAnswersKnownMethodsAndRefusesOthers() {
        HostHarness host({375, 812});
        QCOMPARE(host.send(kNavigationChannelName, encodeMethodCall({"pushRoute", "/legal"})),
                 encodeSuccessReply(nullptr));
        QCOMPARE(host.pages().depth(), 1);
        QCOMPARE(host.send(kNavigationChannelName, encodeMethodCall({"replaceRoute", "/x"})),
                 Bytes());
        QCOMPARE(host.send(kNavigationChannelName, Bytes{0x07}), encodeSuccessReply(nullptr));
        QCOMPARE(host.send("sdkui/other", encodeMethodCall({"x", nullptr})), Bytes());
        QCOMPARE(host.pages().depth(), 1);
    }
};

int main(int argc, char** argv) {
    return runUiTest<HostBridgeTest>(argc, argv);
}

#include "host_bridge_test.moc"
