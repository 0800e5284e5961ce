/*
 * Exercises a registry that is an ordinary object bound to one channel, holding its own handlers,
 * owners and instance numbers. Tests call dispatch() on a registry directly, or go through init()
 * and handleMessage() with encoded bytes. Results are read from local counters and captured
 * console lines as well as the returned value, because dispatch() answers null both for an ignored
 * name and for a handler that threw. The two sinks are shared by the process, unlike the
 * registries.
 */
#include "core/screen_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/console.h"

namespace sdkui {
namespace {

// A host on a channel whose outgoing calls go nowhere; captures console lines and uncaught errors.
class ScreenRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        setConsoleSink([this](std::string_view line) { console.emplace_back(line); });
        setUncaughtErrorReporter([this](std::string_view line) { uncaught.emplace_back(line); });
    }
    void TearDown() override {
        // Both sinks point into this fixture and would outlive it if they were not replaced here.
        setConsoleSink({});
        setUncaughtErrorReporter({});
    }

    // Registers a receiver that counts its calls.
    void registerCounting(const std::string& type, const std::string& owner, int& calls) {
        host.setCallHandler(type, owner, [&calls](const MethodCall&) {
            ++calls;
            return Value();
        });
    }

    // Declared before host because members are built in this order: the registry is given a
    // channel that already exists, and is destroyed before that channel.
    MethodChannel silent{"sdkui/interop", [](std::string_view, Bytes, ReplyCallback) {}};
    ScreenRegistry host{silent};
    std::vector<std::string> console;
    std::vector<std::string> uncaught;
};

TEST_F(ScreenRegistryTest, DispatchesOnlyExactTwoPartNamesOfRegisteredTypes) {
    int calls = 0;
    registerCounting("NoticeScreen", "1", calls);
    // The near misses are a third part, a leading dot that makes the first part empty, a different
    // case, another method and an unregistered type. They must neither reach the handler nor print
    // anything.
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
        EXPECT_EQ(host.dispatch({c.method, Value::Map{}}), Value()) << c.method;
        EXPECT_EQ(calls, c.reached) << c.method;
    }
    EXPECT_TRUE(console.empty());
}

TEST_F(ScreenRegistryTest, AFailingHandlerPrintsOneLineAndRepliesNull) {
    // The exception must not leave dispatch(): its what() text becomes the console line after the
    // prefix, and the caller sees null.
    host.setCallHandler("LoadingScreen", "3",
                        [](const MethodCall&) -> Value { throw std::runtime_error("bad status"); });
    EXPECT_EQ(host.dispatch({"LoadingScreen.setState", nullptr}), Value());
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], std::string(kCallErrorPrefix) + "bad status");
}

TEST_F(ScreenRegistryTest, TheNewestStateOwnsItsTypeUntilItIsTornDown) {
    int first = 0;
    int second = 0;
    registerCounting("NoticeScreen", "1", first);
    // Registering the same type again takes it over from owner "1", so a removal by that owner
    // must find nothing of its own. The "02" and " 2" below show that ids are compared as text,
    // not as numbers.
    registerCounting("NoticeScreen", "2", second);
    (void)host.dispatch({"NoticeScreen.setState", Value::Map{}});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // The superseded state's teardown, and owner texts that only look alike, change nothing.
    for (const char* owner : {"1", "02", " 2", "2 ", ""}) {
        host.removeCallHandlers("NoticeScreen", owner);
        EXPECT_EQ(host.callHandlers().count("NoticeScreen"), 1u) << owner;
    }
    EXPECT_EQ(host.callHandlers().at("NoticeScreen").ownerId, "2");

    host.removeCallHandlers("NoticeScreen", "2");
    EXPECT_EQ(host.callHandlers().count("NoticeScreen"), 0u);
    EXPECT_EQ(host.dispatch({"NoticeScreen.setState", Value::Map{}}), Value());
    EXPECT_EQ(second, 1);
}

TEST_F(ScreenRegistryTest, ReadsTheRegistryAtDispatchTime) {
    int calls = 0;
    // Captures this to reach the registry the handler is itself stored in. Its entry disappears in
    // the middle of the call, so dispatch() cannot depend on that entry while the handler runs.
    host.setCallHandler("OptionsScreen", "7", [this, &calls](const MethodCall& call) {
        ++calls;
        // The handler replaces itself; this call still completes with what it returns.
        host.removeCallHandlers("OptionsScreen", "7");
        return Value(call.method);
    });
    EXPECT_EQ(host.dispatch({"OptionsScreen.setState", nullptr}), Value("OptionsScreen.setState"));
    EXPECT_EQ(host.dispatch({"OptionsScreen.setState", nullptr}), Value());
    EXPECT_EQ(calls, 1);
}

TEST_F(ScreenRegistryTest, TheChannelAnswersEveryIncomingMessageWithSuccess) {
    MethodChannel channel("sdkui/interop", [](std::string_view, Bytes, ReplyCallback) {});
    EXPECT_TRUE(channel.handleMessage(encodeMethodCall({"X.setState", nullptr})).empty())
        << "no receiver yet: the empty 'not implemented' reply";
    // Declared after the channel, so it is destroyed first. init() has to come before the messages
    // below, which are expected to reach this registry's handlers.
    ScreenRegistry module(channel);
    module.init();

    int calls = 0;
    module.setCallHandler("X", "1", [&calls](const MethodCall&) {
        ++calls;
        return Value();
    });
    EXPECT_EQ(channel.handleMessage(encodeMethodCall({"X.setState", Value::Map{}})),
              encodeSuccessReply(nullptr));
    EXPECT_EQ(calls, 1);

    // The size byte promises nine characters and one follows.
    const Bytes malformed{7, 9, 'X'};
    EXPECT_EQ(channel.handleMessage(malformed), encodeSuccessReply(nullptr));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0].rfind(kCallErrorPrefix, 0), 0u);
}

// Two modules in one process: registrations, owners and numbering never cross.
TEST_F(ScreenRegistryTest, TwoRegistriesAreIndependent) {
    MethodChannel otherChannel("sdkui/interop", [](std::string_view, Bytes, ReplyCallback) {});
    ScreenRegistry other(otherChannel);
    int here = 0;
    int there = 0;
    // Both registries use the same type and the same owner id, the combination that would collide
    // if any storage were shared.
    registerCounting("NoticeScreen", "1", here);
    other.setCallHandler("NoticeScreen", "1", [&there](const MethodCall&) {
        ++there;
        return Value();
    });
    (void)other.dispatch({"NoticeScreen.setState", Value::Map{}});
    EXPECT_EQ(here, 0);
    EXPECT_EQ(there, 1);
    other.removeCallHandlers("NoticeScreen", "1");
    EXPECT_EQ(host.callHandlers().count("NoticeScreen"), 1u);

    // Numbering starts at 1 in each registry: the two ids taken from host leave the first one of
    // other unchanged.
    EXPECT_EQ(host.nextInstanceId(), 1);
    EXPECT_EQ(host.nextInstanceId(), 2);
    EXPECT_EQ(other.nextInstanceId(), 1);
}

}  // namespace
}  // namespace sdkui
