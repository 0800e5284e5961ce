/*
 * Turns values, method calls and replies into bytes and back. A Writer puts down a type byte, then
 * a size where the length varies, then the content, and a Reader walks the same layout, so a
 * change to one needs the same change in the other. Both count padding from the start of the
 * message, so an encoded value cannot simply be pasted at another offset. Inside the decoder a
 * problem travels as a thrown Failure with its byte offset, which the public functions return as a
 * DecodeError.
 */
#include "sdkui/codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "utf8.h"

namespace sdkui {

// Numbers are copied to and from the message just as they lie in memory, with no byte swapping.
static_assert(std::endian::native == std::endian::little, "the wire is little-endian");

namespace {

// These numbers are the wire format itself and must not be reordered. kBigInteger is known only so
// that the reader can refuse it with an error of its own.
enum Type : std::uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kBigInteger = 5,
    kFloat64 = 6,
    kText = 7,
    kBytes = 8,
    kInt32List = 9,
    kInt64List = 10,
    kFloat64List = 11,
    kList = 12,
    kMap = 13,
    kFloat32List = 14,
};

// Appends to a buffer that the caller owns. The buffer must hold the message from its first byte,
// since align counts from there.
class Writer {
public:
    explicit Writer(Bytes& out) : out_(out) {}

    void byte(std::uint8_t b) { out_.push_back(b); }

    template <typename T>
    void scalar(T number) {
        const auto at = out_.size();
        out_.resize(at + sizeof(T));
        std::memcpy(out_.data() + at, &number, sizeof(T));
    }

    // Sizes under 254 take one byte; 254 and 255 are markers for a 16-bit or 32-bit size that
    // follows. So 253 is the byte FD, 300 is FE 2C 01, and 70000 is FF 70 11 01 00.
    void size(std::size_t n) {
        if (n < 254) {
            byte(static_cast<std::uint8_t>(n));
        } else if (n <= 0xFFFF) {
            byte(254);
            scalar(static_cast<std::uint16_t>(n));
        } else {
            byte(255);
            scalar(static_cast<std::uint32_t>(n));
        }
    }

    // Fills with zeros up to the next multiple: with 9 bytes written and an alignment of 8, seven
    // zeros follow.
    void align(std::size_t alignment) {
        while (out_.size() % alignment != 0) {
            byte(0);
        }
    }

    template <typename T>
    void numbers(Type type, const std::vector<T>& list) {
        byte(type);
        size(list.size());
        // The padding comes after the size and is written for an empty list too, because the
        // reader skips it before it looks at the items.
        align(sizeof(T));
        const auto at = out_.size();
        out_.resize(at + list.size() * sizeof(T));
        // The data pointer of an empty vector may be null, which memcpy does not allow even for
        // zero bytes.
        if (!list.empty()) {
            std::memcpy(out_.data() + at, list.data(), list.size() * sizeof(T));
        }
    }

    void text(std::string_view s) {
        size(s.size());
        out_.insert(out_.end(), s.begin(), s.end());
    }

    void value(const Value& v) {
        // The type held in the variant selects the write overload; lists and maps come back here
        // for their items.
        std::visit([this](const auto& x) { write(x); }, v.storage());
    }

private:
    void write(std::nullptr_t) { byte(kNull); }
    void write(bool flag) { byte(flag ? kTrue : kFalse); }
    void write(std::int64_t n) {
        // Takes the shorter form when the number fits: 2147483647 goes out as 32 bits and
        // 2147483648 as 64. The reader widens both to std::int64_t, so the choice does not show
        // after decoding.
        if (n >= std::numeric_limits<std::int32_t>::min() &&
            n <= std::numeric_limits<std::int32_t>::max()) {
            byte(kInt32);
            scalar(static_cast<std::int32_t>(n));
        } else {
            byte(kInt64);
            scalar(n);
        }
    }
    void write(double d) {
        byte(kFloat64);
        // The padding follows the type byte, so a double at the start of a message takes 1 + 7 + 8
        // = 16 bytes. A 64-bit integer has no such padding.
        align(8);
        scalar(d);
    }
    void write(const std::string& s) {
        byte(kText);
        text(s);
    }
    void write(const Value::Bytes& b) {
        byte(kBytes);
        size(b.size());
        out_.insert(out_.end(), b.begin(), b.end());
    }
    void write(const Value::Int32List& l) { numbers(kInt32List, l); }
    void write(const Value::Int64List& l) { numbers(kInt64List, l); }
    void write(const Value::Float32List& l) { numbers(kFloat32List, l); }
    void write(const Value::Float64List& l) { numbers(kFloat64List, l); }
    void write(const Value::List& l) {
        byte(kList);
        size(l.size());
        for (const auto& item : l) {
            value(item);
        }
    }
    void write(const Value::Map& m) {
        byte(kMap);
        size(m.size());
        for (const auto& [key, item] : m) {
            value(key);
            value(item);
        }
    }

    Bytes& out_;
};

// Thrown inside the decoder only; every public entry point turns it into a Decoded error.
struct Failure {
    DecodeError error;
};

// Walks the message from front to back. Lengths are checked against what is left before the bytes
// are touched, and a failed check throws a Failure, so the callers need no error paths.
class Reader {
public:
    explicit Reader(ByteView message) : message_(message), unreserved_(message.size()) {}

    [[nodiscard]] bool atEnd() const { return pos_ == message_.size(); }
    [[nodiscard]] std::size_t position() const { return pos_; }

    void expectEnd() const {
        if (!atEnd()) {
            fail(DecodeErrorKind::TrailingBytes);
        }
    }

    [[noreturn]] void fail(DecodeErrorKind kind) const { throw Failure{{kind, pos_}}; }

    std::uint8_t byte() {
        if (atEnd()) {
            fail(DecodeErrorKind::Truncated);
        }
        return message_[pos_++];
    }

    template <typename T>
    T scalar() {
        need(sizeof(T));
        T number;
        // Copied rather than read through a cast pointer, because pos_ need not be aligned for T.
        std::memcpy(&number, message_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return number;
    }

    std::size_t size() {
        const std::uint8_t first = byte();
        if (first < 254) {
            return first;
        }
        if (first == 254) {
            return scalar<std::uint16_t>();
        }
        return scalar<std::uint32_t>();
    }

    // A count of items that each take at least minItemBytes; checked against what is left so a
    // forged count cannot make us reserve memory the message could never fill.
    std::size_t count(std::size_t minItemBytes) {
        const std::size_t n = size();
        // Divides instead of multiplying n, so that a huge count cannot overflow and pass the
        // check.
        if (n > remaining() / minItemBytes) {
            fail(DecodeErrorKind::SizeTooLarge);
        }
        return n;
    }

    void align(std::size_t alignment) {
        // The outer remainder turns a full step into none: with an alignment of 8, position 9
        // skips 7 bytes and position 16 skips 0. The skipped bytes are not looked at.
        const std::size_t padding = (alignment - pos_ % alignment) % alignment;
        need(padding);
        pos_ += padding;
    }

    // Does not check n itself; the caller must have got it from count(1).
    ByteView take(std::size_t n) {
        const auto view = message_.subspan(pos_, n);
        pos_ += n;
        return view;
    }

    std::string text() {
        const std::size_t n = count(1);
        const auto raw = take(n);
        if (!isValidUtf8(raw)) {
            // pos_ is already past the text, so n is taken off to report the text's first byte.
            throw Failure{{DecodeErrorKind::InvalidUtf8, pos_ - n}};
        }
        return {raw.begin(), raw.end()};
    }

    template <typename T>
    std::vector<T> numbers() {
        const std::size_t n = count(sizeof(T));
        align(sizeof(T));
        // Checked again because the padding has used up bytes since count: one double with 8 bytes
        // left passes there, but after 3 bytes of padding only 5 remain.
        if (n > remaining() / sizeof(T)) {
            fail(DecodeErrorKind::SizeTooLarge);
        }
        std::vector<T> list(n);
        if (n != 0) {
            std::memcpy(list.data(), message_.data() + pos_, n * sizeof(T));
        }
        pos_ += n * sizeof(T);
        return list;
    }

    Value value(int depth = 0) {
        // Errors about the type itself point at the type byte, which byte() has already stepped
        // over.
        const std::size_t start = pos_;
        switch (byte()) {
            case kNull:
                return nullptr;
            case kTrue:
                return true;
            case kFalse:
                return false;
            case kInt32:
                return std::int64_t{scalar<std::int32_t>()};
            case kInt64:
                return scalar<std::int64_t>();
            case kBigInteger:
                throw Failure{{DecodeErrorKind::BigInteger, start}};
            case kFloat64:
                align(8);
                return scalar<double>();
            case kText:
                return text();
            case kBytes: {
                const auto raw = take(count(1));
                return Value::Bytes(raw.begin(), raw.end());
            }
            case kInt32List:
                return numbers<std::int32_t>();
            case kInt64List:
                return numbers<std::int64_t>();
            case kFloat64List:
                return numbers<double>();
            case kFloat32List:
                return numbers<float>();
            case kList: {
                // The depth is tested before anything is read or reserved, which bounds the
                // recursion. Only lists and maps count: a plain value is still accepted at depth
                // kMaxNesting.
                nest(depth);
                const std::size_t n = count(1);
                Value::List list;
                list.reserve(reservable(n));
                for (std::size_t i = 0; i < n; ++i) {
                    list.push_back(value(depth + 1));
                }
                return list;
            }
            case kMap: {
                nest(depth);
                // An entry takes at least two bytes, one type byte each for key and value.
                const std::size_t n = count(2);
                Value::Map map;
                map.reserve(reservable(n));
                for (std::size_t i = 0; i < n; ++i) {
                    // The key is read in a statement of its own because the order in which a
                    // call's arguments are evaluated is not fixed; with both reads inside
                    // emplace_back the value could be read first.
                    auto key = value(depth + 1);
                    map.emplace_back(std::move(key), value(depth + 1));
                }
                return map;
            }
            default:
                throw Failure{{DecodeErrorKind::UnknownType, start}};
        }
    }

private:
    [[nodiscard]] std::size_t remaining() const { return message_.size() - pos_; }

    void need(std::size_t n) const {
        if (n > remaining()) {
            fail(DecodeErrorKind::Truncated);
        }
    }

    // How many of n promised items to reserve room for. Each item takes at least one byte, so
    // the whole message can fill at most its size in items: what nested counts promise beyond
    // that is not reserved ahead (the containers grow as items really arrive).
    std::size_t reservable(std::size_t n) {
        // In a 100-byte message, an outer list that promises 90 items gets room for 90, and a list
        // inside it that promises 50 gets room for the remaining 10.
        const std::size_t granted = std::min(n, unreserved_);
        unreserved_ -= granted;
        return granted;
    }

    void nest(int depth) const {
        if (depth >= kMaxNesting) {
            fail(DecodeErrorKind::TooDeep);
        }
    }

    ByteView message_;
    std::size_t pos_ = 0;
    std::size_t unreserved_;
};

// Runs parse over the whole message and turns what it throws into an error. Leftover bytes count
// as a failure too, so parse must read everything.
template <typename Parse>
auto decodeWith(ByteView message, Parse parse)
    -> Decoded<decltype(parse(std::declval<Reader&>()))> {
    // Declared outside the try block so that the handler for exhausted memory can still ask how
    // far it got.
    Reader reader(message);
    try {
        auto result = parse(reader);
        reader.expectEnd();
        return result;
    } catch (const Failure& failure) {
        return failure.error;
    } catch (const std::bad_alloc&) {
        return DecodeError{DecodeErrorKind::OutOfMemory, reader.position()};
    }
}

// Reads a text or null, where null means absent. The position is kept from before the read, so
// that the error points at the start of the wrong value and not past it.
std::optional<std::string> optionalText(Reader& reader) {
    const std::size_t start = reader.position();
    auto part = reader.value(1);
    if (part.isNull()) {
        return std::nullopt;
    }
    if (const auto* text = part.as<std::string>()) {
        return *text;
    }
    throw Failure{{DecodeErrorKind::NotAReply, start}};
}

}  // namespace

// Words the error for a log, for example "malformed message: unknown type byte at byte 12".
std::string DecodeError::message() const {
    const char* what = "";
    switch (kind) {
        case DecodeErrorKind::Truncated:
            what = "message ends inside a value";
            break;
        case DecodeErrorKind::SizeTooLarge:
            what = "size beyond the end of the message";
            break;
        case DecodeErrorKind::UnknownType:
            what = "unknown type byte";
            break;
        case DecodeErrorKind::BigInteger:
            what = "big integers are not accepted";
            break;
        case DecodeErrorKind::InvalidUtf8:
            what = "text is not valid UTF-8";
            break;
        case DecodeErrorKind::TrailingBytes:
            what = "bytes left over after the message";
            break;
        case DecodeErrorKind::TooDeep:
            what = "values nested too deeply";
            break;
        case DecodeErrorKind::NotAMethodCall:
            what = "method name is not text";
            break;
        case DecodeErrorKind::NotAReply:
            what = "not a reply envelope";
            break;
        case DecodeErrorKind::OutOfMemory:
            what = "too large for the memory available";
            break;
    }
    return std::string("malformed message: ") + what + " at byte " + std::to_string(offset);
}

Bytes encodeValue(const Value& value) {
    Bytes out;
    Writer(out).value(value);
    return out;
}

Bytes encodeMethodCall(const MethodCall& call) {
    Bytes out;
    Writer writer(out);
    // Writes the name just as a text value would be written, without building a Value for it;
    // decodeMethodCall reads it back as an ordinary value.
    writer.byte(kText);
    writer.text(call.method);
    writer.value(call.argument);
    return out;
}

// The leading 0 marks a success and 1 an error. That byte counts towards the alignment of the
// value after it.
Bytes encodeSuccessReply(const Value& result) {
    Bytes out;
    Writer writer(out);
    writer.byte(0);
    writer.value(result);
    return out;
}

Bytes encodeErrorReply(const ErrorReply& error) {
    Bytes out;
    Writer writer(out);
    writer.byte(1);
    writer.value(error.code);
    // A missing message is written as null, not left out, because the parts are told apart only by
    // their order.
    writer.value(error.message ? Value(*error.message) : Value());
    writer.value(error.details);
    // The stack trace comes last and can therefore be left out altogether; decodeReply sees that
    // from the end of the message.
    if (error.stackTrace) {
        writer.value(*error.stackTrace);
    }
    return out;
}

Decoded<Value> decodeValue(ByteView message) {
    return decodeWith(message, [](Reader& reader) { return reader.value(); });
}

// Unlike decodeValue, allows more bytes after the value, so a caller can go on from consumed. On
// an error consumed is left as it was. Alignment counts from the start of the given bytes.
Decoded<Value> decodeValuePrefix(ByteView bytes, std::size_t& consumed) {
    Reader reader(bytes);
    try {
        auto value = reader.value();
        consumed = reader.position();
        return value;
    } catch (const Failure& failure) {
        return failure.error;
    } catch (const std::bad_alloc&) {
        return DecodeError{DecodeErrorKind::OutOfMemory, reader.position()};
    }
}

Decoded<MethodCall> decodeMethodCall(ByteView message) {
    return decodeWith(message, [](Reader& reader) {
        auto name = reader.value();
        auto* method = name.as<std::string>();
        // Any valid value can stand in the name's place, so its type is checked only after
        // decoding. Offset 0 is where the name begins.
        if (method == nullptr) {
            throw Failure{{DecodeErrorKind::NotAMethodCall, 0}};
        }
        // The argument is always read, so a call without one must carry an explicit null; a
        // message that ends after the name is reported as truncated.
        return MethodCall{*method, reader.value()};
    });
}

Decoded<Reply> decodeReply(ByteView message) {
    return decodeWith(message, [](Reader& reader) -> Reply {
        const std::uint8_t envelope = reader.byte();
        if (envelope == 0) {
            return reader.value();
        }
        if (envelope != 1) {
            throw Failure{{DecodeErrorKind::NotAReply, 0}};
        }
        ErrorReply error;
        // Kept before reading, so that a code that is not a text is reported where it starts.
        const std::size_t codeAt = reader.position();
        auto code = reader.value(1);
        if (const auto* text = code.as<std::string>()) {
            error.code = *text;
        } else {
            throw Failure{{DecodeErrorKind::NotAReply, codeAt}};
        }
        error.message = optionalText(reader);
        error.details = reader.value();
        // Both a message that ends here and an explicit null leave the stack trace empty.
        if (!reader.atEnd()) {
            error.stackTrace = optionalText(reader);
        }
        return error;
    });
}

}  // namespace sdkui
