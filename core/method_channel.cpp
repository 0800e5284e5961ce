/*
 * Carries method calls both ways as encoded bytes. An outgoing call is encoded and handed to the
 * sink with a reply callback, which turns the answer into a CallResult; an incoming message is
 * decoded, given to the handler and its result encoded. In both directions empty bytes mean that
 * the method is not implemented, which differs from an encoded null.
 */
#include "method_channel.h"

#include <exception>
#include <memory>
#include <thread>

#include "console.h"

namespace sdkui {

// The constructing thread becomes the channel's own, so build the channel on the thread where
// replies will arrive.
MethodChannel::MethodChannel(std::string name, OutgoingMessageSink sender)
    : name_(std::move(name)), sender_(std::move(sender)), thread_(std::this_thread::get_id()) {}

void MethodChannel::invokeMethod(std::string method, Value argument,
                                 std::function<void(CallResult)> onResult) const {
    auto message = encodeMethodCall({method, std::move(argument)});
    // The host's sender is the game's code: whatever it throws stays here, or it would unwind
    // through the toolkit's event delivery. The call then simply gets no answer.
    const std::string sent = method;
    // A reply is taken once, on the channel's own thread; the game may hold copies of it.
    auto answered = std::make_shared<bool>(false);
    // The method name is moved into the reply callback before the sink runs, so the catch blocks
    // name the call from the copy.
    try {
        sender_(name_, std::move(message),
                [method = std::move(method), onResult = std::move(onResult), answered,
                 thread = thread_](Bytes reply) {
                    // Tested before the answered flag, so the flag is touched on one thread only
                    // and a refused reply does not use up the call: a later one on the right
                    // thread still counts.
                    if (std::this_thread::get_id() != thread) {
                        printToConsole("the reply to " + describe(Value(method)) +
                                       " came off the GUI thread; it is refused");
                        return;
                    }
                    if (*answered) {
                        printToConsole("the reply to " + describe(Value(method)) +
                                       " came twice; the second is ignored");
                        return;
                    }
                    *answered = true;
                    // The flag is already set here, so a second reply arriving while onResult runs
                    // is ignored.
                    if (onResult) {
                        onResult(interpretReply(method, reply));
                    }
                });
    } catch (const std::exception& failure) {
        printToConsole("the host's sink threw on " + describe(Value(sent)) + ": " + failure.what());
    } catch (...) {
        printToConsole("the host's sink threw on " + describe(Value(sent)));
    }
}

Bytes MethodChannel::handleMessage(ByteView message) const {
    if (!handler_) {
        return {};
    }
    auto call = decodeMethodCall(message);
    if (!call.ok()) {
        printToConsole(std::string(kCallErrorPrefix) + call.error().message());
        return encodeSuccessReply(nullptr);
    }
    // No result becomes the empty reply, while a null Value is encoded as a success.
    std::optional<Value> result = handler_(call.value());
    return result ? encodeSuccessReply(*result) : Bytes();
}

CallResult interpretReply(std::string_view method, ByteView reply) {
    // Emptiness is tested before decoding, because an empty reply is an answer of its own and not
    // a malformed one.
    if (reply.empty()) {
        return {nullptr, "no implementation found for method " + std::string(method)};
    }
    auto decoded = decodeReply(reply);
    if (!decoded.ok()) {
        return {nullptr, decoded.error().message()};
    }
    if (const auto* error = std::get_if<ErrorReply>(&decoded.value())) {
        // Code "E1" with message "bad" reads "error reply (E1, bad, ...)", ending with the
        // described details; without a message that part is left out.
        std::string text = "error reply (" + error->code;
        if (error->message) {
            text += ", " + *error->message;
        }
        text += ", " + describe(error->details) + ")";
        return {nullptr, std::move(text)};
    }
    return {std::get<Value>(std::move(decoded).value()), std::nullopt};
}

}  // namespace sdkui
