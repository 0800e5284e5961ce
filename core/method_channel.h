#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "sdkui/codec.h"

namespace sdkui {

// The outcome of a call to the host: its result, or why there is none.
struct CallResult {
    Value value;
    std::optional<std::string> failure;
};

// One named two-way method channel over the binary method encoding.
class MethodChannel {
public:
    // Runs one decoded incoming call and gives the result to reply with, or nothing for a
    // method it does not have. Must not throw.
    using CallHandler = std::function<std::optional<Value>(const MethodCall&)>;

    MethodChannel(std::string name, OutgoingMessageSink sender);

    [[nodiscard]] const std::string& name() const { return name_; }

    // Sends a call; onResult runs once with the host's answer, whenever it comes. Answers after
    // the first, and answers given on another thread than the channel's, are refused with one
    // console line each.
    void invokeMethod(std::string method, Value argument,
                      std::function<void(CallResult)> onResult) const;

    // Replaces the receiver of incoming calls.
    void setMethodCallHandler(CallHandler handler) { handler_ = std::move(handler); }

    // Decodes one incoming call and returns the encoded reply. A message that does not decode is
    // answered with null after one console line, as a failed call is; without a receiver, or for
    // a method it does not have, the answer is the empty "not implemented" reply.
    [[nodiscard]] Bytes handleMessage(ByteView message) const;

private:
    std::string name_;
    OutgoingMessageSink sender_;
    CallHandler handler_;
    std::thread::id thread_;
};

// Turns the reply bytes of an outgoing call into a CallResult.
[[nodiscard]] CallResult interpretReply(std::string_view method, ByteView reply);

}  // namespace sdkui
