#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "export.h"
#include "value.h"

namespace sdkui {

using ByteView = std::span<const std::uint8_t>;

// Receives the reply bytes of one call. Empty bytes mean "no handler for this method".
using ReplyCallback = std::function<void(Bytes reply)>;
// Where encoded calls go: channel name, encoded method call, and where its reply goes.
using OutgoingMessageSink =
    std::function<void(std::string_view channel, Bytes message, ReplyCallback onReply)>;

// Why a message could not be decoded. Decoding never throws, never reads outside the buffer and
// never reserves more than the message could fill: its peak memory is at most about 64 bytes per
// message byte (a value takes 32 bytes and a list or map of them may hold twice what it uses),
// and a failed allocation is a decode error (OutOfMemory), never an exception.
enum class DecodeErrorKind {
    Truncated,       // the message ends inside a value
    SizeTooLarge,    // a size or count promises more than the bytes that are left
    UnknownType,     // a type byte outside the table
    BigInteger,      // type 5, which this module does not accept
    InvalidUtf8,     // a text value that is not well-formed UTF-8
    TrailingBytes,   // bytes left over after the message
    TooDeep,         // lists and maps nested deeper than kMaxNesting
    NotAMethodCall,  // the method name of a call is not a text value
    NotAReply,    // a reply starts with something other than 0 or 1, or its parts have wrong types
    OutOfMemory,  // the values would not fit in the memory the process may take
};

inline constexpr int kMaxNesting = 64;

struct SDKUI_EXPORT DecodeError {
    DecodeErrorKind kind;
    std::size_t offset;  // where in the message the fault was found

    [[nodiscard]] std::string message() const;
};

template <typename T>
class Decoded {
public:
    Decoded(T value) : state_(std::move(value)) {}
    Decoded(DecodeError error) : state_(error) {}

    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
    [[nodiscard]] const DecodeError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, DecodeError> state_;
};

struct MethodCall {
    std::string method;
    Value argument;

    friend bool operator==(const MethodCall&, const MethodCall&) = default;
};

// An error reply as the host or the module sends it.
struct ErrorReply {
    std::string code;
    std::optional<std::string> message;
    Value details;
    std::optional<std::string> stackTrace;

    friend bool operator==(const ErrorReply&, const ErrorReply&) = default;
};

// Either the result of a call or the error the other side answered with.
using Reply = std::variant<Value, ErrorReply>;

[[nodiscard]] SDKUI_EXPORT Bytes encodeValue(const Value& value);
[[nodiscard]] SDKUI_EXPORT Bytes encodeMethodCall(const MethodCall& call);
[[nodiscard]] SDKUI_EXPORT Bytes encodeSuccessReply(const Value& result);
[[nodiscard]] SDKUI_EXPORT Bytes encodeErrorReply(const ErrorReply& error);

[[nodiscard]] SDKUI_EXPORT Decoded<Value> decodeValue(ByteView message);
// Decodes the one value at the start of bytes and says how many bytes it took; the rest is left.
[[nodiscard]] SDKUI_EXPORT Decoded<Value> decodeValuePrefix(ByteView bytes, std::size_t& consumed);
[[nodiscard]] SDKUI_EXPORT Decoded<MethodCall> decodeMethodCall(ByteView message);
[[nodiscard]] SDKUI_EXPORT Decoded<Reply> decodeReply(ByteView message);

}  // namespace sdkui
