/*
 * Pins the binary message format from both sides: fixed byte strings are compared with what the
 * encoder writes, then decoded back to the value they came from. hex() turns the expected text
 * into bytes, and everyType() supplies one nested value for the round-trip and truncation tests.
 * Refusals are checked by error kind where the reason matters and by plain failure elsewhere. The
 * memory test decodes in child processes, since an abort there would otherwise end the whole test
 * run.
 */
#include "sdkui/codec.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace sdkui {
namespace {

// Reads two digits at a time and skips spaces between pairs: "07 fe" gives {7, 254}. Digits must
// be lowercase and come in whole pairs, because digit() counts letters from 'a' and each step
// takes two characters.
Bytes hex(std::string_view text) {
    Bytes out;
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(digit(text[i]) * 16 + digit(text[i + 1])));
        i += 2;
    }
    return out;
}

TEST(Codec, EncodesTheDocumentedExamplesByteForByte) {
    struct Case {
        const char* name;
        MethodCall call;
        const char* bytes;
    };
    // In the last row the type byte 06 sits at offset 3, so four zero bytes carry the payload to
    // offset 8. Alignment counts from the start of the message, not of the value.
    const Case cases[] = {
        {"requestinitialstate",
         {"requestinitialstate", "LoadingScreen"},
         "07 13 72657175657374696e697469616c7374617465 07 0d 4c6f6164696e6753637265656e"},
        {"setState with a map",
         {"LoadingScreen.setState", Value::Map{{"status", "hi"}}},
         "07 16 4c6f6164696e6753637265656e2e7365745374617465 0d 01 07 06 737461747573 07 02 6869"},
        {"float aligned to 8", {"x", 1.5}, "07 01 78 06 00 00 00 00 000000000000f83f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encodeMethodCall(c.call), hex(c.bytes));
        // The hex() bytes are a temporary, gone before the comparison below, so the decoded call
        // has to own its text.
        auto decoded = decodeMethodCall(hex(c.bytes));
        ASSERT_TRUE(decoded.ok()) << decoded.error().message();
        EXPECT_EQ(decoded.value(), c.call);
    }
    EXPECT_EQ(encodeSuccessReply(nullptr), hex("00 00"));
}

TEST(Codec, WritesEachTypeAsTheTableSays) {
    struct Case {
        const char* name;
        Value value;
        const char* bytes;
    };
    // Numbers are little-endian: -2 becomes feffffff. Integers take four bytes while they fit in
    // int32 and eight beyond that, and a lone int64 is not padded, unlike a float or a numeric
    // list. The int32 list's header ends at offset 2, so two zeros bring its first item to offset
    // 4.
    const Case cases[] = {
        {"null", nullptr, "00"},
        {"true", true, "01"},
        {"false", false, "02"},
        {"int32", -2, "03 feffffff"},
        {"int32 max", std::int64_t{2147483647}, "03 ffffff7f"},
        {"int64 past int32", std::int64_t{2147483648}, "04 0000008000000000"},
        {"int64 min", std::numeric_limits<std::int64_t>::min(), "04 0000000000000080"},
        {"float at 0 pads 7", 1.0, "06 00000000000000 000000000000f03f"},
        {"empty text", "", "07 00"},
        {"utf-8 text", "\xc3\xa9", "07 02 c3a9"},
        {"bytes", Value::Bytes{1, 2}, "08 02 0102"},
        {"int32 list pads to 4", Value::Int32List{1}, "09 01 0000 01000000"},
        {"int64 list pads to 8", Value::Int64List{1}, "0a 01 000000000000 0100000000000000"},
        {"float64 list", Value::Float64List{0.5}, "0b 01 000000000000 000000000000e03f"},
        {"float32 list", Value::Float32List{1.0f}, "0e 01 0000 0000803f"},
        {"list", Value::List{1, "a"}, "0c 02 03 01000000 07 01 61"},
        {"map keyed by an int", Value::Map{{1, nullptr}}, "0d 01 03 01000000 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encodeValue(c.value), hex(c.bytes));
        auto decoded = decodeValue(hex(c.bytes));
        ASSERT_TRUE(decoded.ok()) << decoded.error().message();
        EXPECT_EQ(decoded.value(), c.value);
    }
}

TEST(Codec, WritesSizesInOneThreeOrFiveBytes) {
    struct Case {
        std::size_t size;
        Bytes header;
    };
    // The header is the type byte 7 plus the size. Sizes up to 253 take one byte; 254 introduces
    // two bytes and 255 four, low byte first, so 0x10000 is written as 255, 0, 0, 1, 0. The rows
    // sit on both sides of each switch.
    const Case cases[] = {
        {253, {7, 253}},
        {254, {7, 254, 254, 0}},
        {0xFFFF, {7, 254, 0xFF, 0xFF}},
        {0x10000, {7, 255, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto bytes = encodeValue(std::string(c.size, 'a'));
        ASSERT_EQ(bytes.size(), c.header.size() + c.size);
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), bytes.begin()));
        auto decoded = decodeValue(bytes);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value().as<std::string>()->size(), c.size);
    }
}

Value everyType() {
    return Value::Map{
        {"null", nullptr},
        {"flags", Value::List{true, false}},
        {"ints", Value::List{0, -1, std::int64_t{1} << 40}},
        {"float", 3.25},
        {"text", "h\xc3\xa9llo"},
        {"bytes", Value::Bytes{0, 255}},
        {"i32", Value::Int32List{-1, 2, 3}},
        {"i64", Value::Int64List{std::int64_t{1} << 50}},
        {"f64", Value::Float64List{1.5, -2.0}},
        {"f32", Value::Float32List{0.25f, 8.0f}},
        {Value::List{1}, Value::Map{{2.5, "nested"}}},
    };
}

TEST(Codec, RoundTripsEveryTypeAtEveryAlignment) {
    // Method names of different lengths move the aligned payloads to every offset.
    for (std::size_t length = 0; length < 9; ++length) {
        const MethodCall call{std::string(length, 'm'), everyType()};
        auto decoded = decodeMethodCall(encodeMethodCall(call));
        ASSERT_TRUE(decoded.ok()) << length << ": " << decoded.error().message();
        EXPECT_EQ(decoded.value(), call);
    }
}

TEST(Codec, RefusesEveryTruncatedPrefix) {
    const auto call = encodeMethodCall({"Notice.setState", everyType()});
    for (std::size_t n = 0; n < call.size(); ++n) {
        auto decoded = decodeMethodCall(ByteView(call.data(), n));
        EXPECT_FALSE(decoded.ok()) << "prefix of " << n << " bytes";
    }
    const auto reply = encodeErrorReply({"code", "message", everyType(), "trace"});
    for (std::size_t n = 0; n < reply.size(); ++n) {
        // A reply may stop before its optional stack trace; no other prefix is whole.
        const bool wholeWithoutTrace = n == reply.size() - 7;
        EXPECT_EQ(decodeReply(ByteView(reply.data(), n)).ok(), wholeWithoutTrace) << n;
    }
}

TEST(Codec, RefusesMalformedMessagesWithTheirReason) {
    struct Case {
        const char* name;
        const char* bytes;
        DecodeErrorKind kind;
    };
    // SizeTooLarge means a size was read but promises more than the rest can hold: two map entries
    // need at least four bytes and three are left. Truncated means a fixed-width number or the
    // size itself breaks off. Among the UTF-8 rows, c0af is a two-byte spelling of "/", eda080 is
    // U+D800 and f4908080 is U+110000.
    const Case cases[] = {
        {"unknown type byte", "0f", DecodeErrorKind::UnknownType},
        {"big integer", "05 01 31", DecodeErrorKind::BigInteger},
        {"trailing byte", "00 00", DecodeErrorKind::TrailingBytes},
        {"text size beyond the end", "07 05 6162", DecodeErrorKind::SizeTooLarge},
        {"4-byte size beyond the end", "07 ff ffffffff 61", DecodeErrorKind::SizeTooLarge},
        {"list count beyond the end", "0c ff ffffff7f 00", DecodeErrorKind::SizeTooLarge},
        {"map count needs two bytes an entry", "0d 02 00 00 00", DecodeErrorKind::SizeTooLarge},
        {"int64 list beyond the end", "0a fe ffff 0000000000", DecodeErrorKind::SizeTooLarge},
        {"truncated int32", "03 0102", DecodeErrorKind::Truncated},
        {"truncated size", "07 fe 01", DecodeErrorKind::Truncated},
        {"lone continuation byte", "07 01 80", DecodeErrorKind::InvalidUtf8},
        {"overlong slash", "07 02 c0af", DecodeErrorKind::InvalidUtf8},
        {"surrogate", "07 03 eda080", DecodeErrorKind::InvalidUtf8},
        {"beyond U+10FFFF", "07 04 f4908080", DecodeErrorKind::InvalidUtf8},
        {"cut sequence", "07 02 e282", DecodeErrorKind::InvalidUtf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = decodeValue(hex(c.bytes));
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().kind, c.kind) << decoded.error().message();
    }
}

TEST(Codec, RefusesNestingBeyondTheLimit) {
    Bytes message;
    // The <= makes kMaxNesting + 1 lists, each written as type 12 and count 1. The null pushed
    // after them completes the message, so depth is the one thing wrong with it.
    for (int i = 0; i <= kMaxNesting; ++i) {
        message.insert(message.end(), {12, 1});
    }
    message.push_back(0);
    auto decoded = decodeValue(message);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().kind, DecodeErrorKind::TooDeep);

    Value nested = nullptr;
    // Exactly kMaxNesting lists around a null must pass, which makes the limit inclusive and
    // leaves the innermost null uncounted.
    for (int i = 0; i < kMaxNesting; ++i) {
        nested = Value::List{nested};
    }
    EXPECT_TRUE(decodeValue(encodeValue(nested)).ok());
}

TEST(Codec, MethodCallNeedsATextName) {
    // An int32 followed by a null: both values are well formed, so the refusal comes from the type
    // of the name alone.
    auto decoded = decodeMethodCall(hex("03 01000000 00"));
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().kind, DecodeErrorKind::NotAMethodCall);
}

TEST(Codec, DecodesRepliesOfBothKinds) {
    auto success = decodeReply(hex("00 07 02 6f6b"));
    ASSERT_TRUE(success.ok());
    EXPECT_EQ(std::get<Value>(success.value()), Value("ok"));

    const ErrorReply error{"E", std::nullopt, Value::List{1}, std::nullopt};
    auto decoded = decodeReply(encodeErrorReply(error));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(std::get<ErrorReply>(decoded.value()), error);

    // In turn: a first byte that is neither 0 nor 1, a number where the code belongs, and a number
    // where the message belongs.
    for (const char* bad : {"02 00", "01 03 01000000 00 00", "01 07 01 45 03 01000000 00"}) {
        EXPECT_FALSE(decodeReply(hex(bad)).ok()) << bad;
    }
}

TEST(Codec, KeepsFloatSpecialValues) {
    for (double d : {0.0, -0.0, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::denorm_min()}) {
        auto decoded = decodeValue(encodeValue(d));
        ASSERT_TRUE(decoded.ok());
        // -0.0 == 0.0 holds, so the sign bit is compared separately. NaN equals nothing, itself
        // included, and needs isnan below.
        EXPECT_EQ(std::signbit(*decoded.value().as<double>()), std::signbit(d));
        EXPECT_EQ(*decoded.value().as<double>(), d);
    }
    auto nan = decodeValue(encodeValue(std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(nan.ok());
    EXPECT_TRUE(std::isnan(*nan.value().as<double>()));
}

// A list whose count (4-byte size form) promises n items.
void listHeader(Bytes& out, std::uint32_t n) {
    out.push_back(12);
    out.push_back(255);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(std::uint8_t(n >> shift));
    }
}

// Decodes under a 1 GiB address-space limit, in a child process: whatever the message, the
// decoder answers (a value or an error) instead of aborting on a failed allocation.
void decodeUnderOneGiB(const Bytes& message, bool expectOk) {
    // Runs in the child that EXPECT_EXIT creates. The limit has to be set there: in the parent it
    // would stay in force for the remaining tests, as an unprivileged process cannot raise a hard
    // limit again.
    const auto decodeLimited = [&message, expectOk] {
        const rlimit limit{1ULL << 30, 1ULL << 30};
        setrlimit(RLIMIT_AS, &limit);
        const auto decoded = decodeValue(message);
        // An abort ends the child by a signal instead of an exit code, so it fails the
        // ExitedWithCode(0) check just as a wrong answer does with code 1.
        std::exit(decoded.ok() == expectOk ? 0 : 1);
    };
    EXPECT_EXIT(decodeLimited(), ::testing::ExitedWithCode(0), "");
}

TEST(CodecDeathTest, SmallMessagesCannotTakeHugeMemory) {
#ifdef SDKUI_SANITIZED
    GTEST_SKIP() << "sanitizers reserve more address space than the limit this test sets";
#endif
    // Nested lists that each promise as many items as bytes are left: reserving for every level
    // would take gigabytes; the decoder reserves no more than the message can fill.
    constexpr std::uint32_t kTwoMiB = 2U << 20;
    Bytes nested;
    for (int level = 0; level < 60; ++level) {
        listHeader(nested, kTwoMiB);
    }
    nested.resize(kTwoMiB, 0);
    decodeUnderOneGiB(nested, false);  // the counts are not met: truncated

    // 64 MiB of nulls in one list decodes to more values than 1 GiB holds: an error, no abort.
    Bytes nulls;
    listHeader(nulls, 64U << 20);
    // One zero byte per promised item, so the count agrees with the bytes that follow and the
    // refusal has to come from memory.
    nulls.resize(nulls.size() + (64U << 20), 0);
    decodeUnderOneGiB(nulls, false);

    // The same shape at a size that fits decodes.
    Bytes fits;
    listHeader(fits, 1U << 20);
    fits.resize(fits.size() + (1U << 20), 0);
    decodeUnderOneGiB(fits, true);
}

}  // namespace
}  // namespace sdkui
