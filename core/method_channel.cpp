#include "method_channel.h"

#include "console.h"

namespace sdkui {

MethodChannel::MethodChannel(std::string name, MessageSender sender)
    : name_(std::move(name)), sender_(std::move(sender)) {}

void MethodChannel::invokeMethod(std::string method, Value argument,
                                 std::function<void(CallResult)> onResult) const {
    auto message = encodeMethodCall({method, std::move(argument)});
    sender_(name_, std::move(message),
            [method = std::move(method), onResult = std::move(onResult)](Bytes reply) {
                if (onResult) {
                    onResult(interpretReply(method, reply));
                }
            });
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
    return encodeSuccessReply(handler_(call.value()));
}

CallResult interpretReply(std::string_view method, ByteView reply) {
    if (reply.empty()) {
        return {nullptr, "no implementation found for method " + std::string(method)};
    }
    auto decoded = decodeReply(reply);
    if (!decoded.ok()) {
        return {nullptr, decoded.error().message()};
    }
    if (const auto* error = std::get_if<ErrorReply>(&decoded.value())) {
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
