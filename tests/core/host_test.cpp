/*
 * Drives the process-wide Host from both ends: tests call dispatch() directly, feed encoded
 * messages through a MethodChannel, or capture what the host sends and answer it by hand. Handlers
 * are registered per screen type together with an owner id. A failure inside a handler becomes a
 * console line, while a failed reply to an outgoing call goes to the uncaught-error reporter.
 */
#include "core/host.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/console.h"

namespace sdkui {
namespace {

// Captures console lines and uncaught errors, and leaves the process-wide registry empty.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        setConsoleSink([this](std::string_view line) { console.emplace_back(line); });
        setUncaughtErrorReporter([this](std::string_view line) { uncaught.emplace_back(line); });
        Host::callHandlers().clear();
    }
    void TearDown() override {
        // Handlers registered by a test hold references to its local counters, which are already
        // gone here. Clearing keeps a later dispatch from reaching them.
        Host::callHandlers().clear();
        setConsoleSink({});
        setUncaughtErrorReporter({});
    }

    // Registers a receiver that counts its calls.
    void registerCounting(const std::string& type, const std::string& owner, int& calls) {
        Host::setCallHandler(type, owner, [&calls](const MethodCall&) {
            ++calls;
            return Value();
        });
    }

    std::vector<std::string> console;
    std::vector<std::string> uncaught;
};

TEST_F(HostTest, DispatchesOnlyExactTwoPartNamesOfRegisteredTypes) {
    int calls = 0;
    registerCounting("NoticeScreen", "1", calls);
    // A name must split into exactly a registered type and setState, case included. The reply is
    // null either way, so the counter is what tells a delivered call from an ignored one.
    const struct {
        const char* method;
        int reached;
    } cases[] = {
        {"NoticeScreen.setState", 1},
        {"NoticeScreen", 0},
        {"NoticeScreen.setState.x", 0},
        {".NoticeScreen.setState", 0},
        {".setState", 0},
        {"noticescreen.setState", 0},
        {"NoticeScreen.", 0},
        {"NoticeScreen.requestinitialstate", 0},
        {"NoticeScreen.SetState", 0},
        {"LoadingScreen.setState", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        calls = 0;
        EXPECT_EQ(Host::dispatch({c.method, Value::Map{}}), Value()) << c.method;
        EXPECT_EQ(calls, c.reached) << c.method;
    }
    EXPECT_TRUE(console.empty());
}

TEST_F(HostTest, AFailingHandlerPrintsOneLineAndRepliesNull) {
    Host::setCallHandler("LoadingScreen", "3", [](const MethodCall&) -> Value {
        throw std::runtime_error("bad status");
    });
    EXPECT_EQ(Host::dispatch({"LoadingScreen.setState", nullptr}), Value());
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], std::string(kCallErrorPrefix) + "bad status");
}

TEST_F(HostTest, TheNewestStateOwnsItsTypeUntilItIsTornDown) {
    int first = 0;
    int second = 0;
    registerCounting("NoticeScreen", "1", first);
    // The second registration replaces the first. An old state may be torn down after its
    // successor has registered, so removal compares owner ids as exact text and leaves the newer
    // handler alone.
    registerCounting("NoticeScreen", "2", second);
    (void)Host::dispatch({"NoticeScreen.setState", Value::Map{}});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // The superseded state's teardown, and owner texts that only look alike, change nothing.
    for (const char* owner : {"1", "02", " 2", "2 ", ""}) {
        Host::removeCallHandlers("NoticeScreen", owner);
        EXPECT_EQ(Host::callHandlers().count("NoticeScreen"), 1u) << owner;
    }
    EXPECT_EQ(Host::callHandlers().at("NoticeScreen").ownerId, "2");

    Host::removeCallHandlers("NoticeScreen", "2");
    EXPECT_EQ(Host::callHandlers().count("NoticeScreen"), 0u);
    EXPECT_EQ(Host::dispatch({"NoticeScreen.setState", Value::Map{}}), Value());
    EXPECT_EQ(second, 1);
}

TEST_F(HostTest, ReadsTheRegistryAtDispatchTime) {
    int calls = 0;
    // The handler drops its own registration while running, so dispatch() must keep the callable
    // alive until it has returned. The second dispatch finds no entry and gives null.
    Host::setCallHandler("OptionsScreen", "7", [&calls](const MethodCall& call) {
        ++calls;
        // The handler replaces itself; this call still completes with what it returns.
        Host::removeCallHandlers("OptionsScreen", "7");
        return Value(call.method);
    });
    EXPECT_EQ(Host::dispatch({"OptionsScreen.setState", nullptr}), Value("OptionsScreen.setState"));
    EXPECT_EQ(Host::dispatch({"OptionsScreen.setState", nullptr}), Value());
    EXPECT_EQ(calls, 1);
}

TEST_F(HostTest, DismissSendsDismissAndReportsAFailedReplyAsUncaught) {
    std::vector<MethodCall> sent;
    ReplySink pendingReply;
    // Nothing is answered inside the send: the reply sink is parked in pendingReply, which lets
    // the test choose the outcome after dismiss() has returned.
    MethodChannel channel("sdkui/interop", [&](std::string_view, Bytes message, ReplySink reply) {
        sent.push_back(decodeMethodCall(message).value());
        pendingReply = std::move(reply);
    });
    Host::init(channel);

    Host::dismiss();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (MethodCall{"dismiss", nullptr}));
    pendingReply(encodeSuccessReply(nullptr));
    EXPECT_TRUE(uncaught.empty());

    Host::dismiss();
    pendingReply(encodeErrorReply({"closed", "already closed", nullptr, std::nullopt}));
    Host::dismiss();
    // An empty reply means that nothing handled the call. It differs from a success carrying null,
    // which is two zero bytes.
    pendingReply({});
    ASSERT_EQ(uncaught.size(), 2u);
    EXPECT_NE(uncaught[0].find("already closed"), std::string::npos);
    EXPECT_NE(uncaught[1].find("no implementation"), std::string::npos);
    EXPECT_TRUE(console.empty());
    // The host holds a pointer to this local channel, so it must let go before the channel is
    // destroyed.
    Host::release(channel);
    EXPECT_EQ(Host::channel(), nullptr);
}

TEST_F(HostTest, TheChannelAnswersEveryIncomingMessageWithSuccess) {
    MethodChannel channel("sdkui/interop", [](std::string_view, Bytes, ReplySink) {});
    EXPECT_TRUE(channel.handleMessage(encodeMethodCall({"X.setState", nullptr})).empty())
        << "no receiver yet: the empty 'not implemented' reply";
    Host::init(channel);

    int calls = 0;
    registerCounting("X", "1", calls);
    EXPECT_EQ(channel.handleMessage(encodeMethodCall({"X.setState", Value::Map{}})),
              encodeSuccessReply(nullptr));
    EXPECT_EQ(calls, 1);

    // Type 7 is text, with a promised size of 9 but one byte present, so decoding fails before
    // there is a method name. The sender still gets a null success and the reason goes to the
    // console.
    const Bytes malformed{7, 9, 'X'};
    EXPECT_EQ(channel.handleMessage(malformed), encodeSuccessReply(nullptr));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].rfind(kCallErrorPrefix, 0), 0u);
    Host::release(channel);
}

}  // namespace
}  // namespace sdkui
