// libFuzzer target for everything that reads bytes from the host: values, method calls, replies
// and stream frames. Whatever decodes must encode back to bytes that decode to the same thing.

#include <cstdint>
#include <cstdlib>

#include "core/stream_frame.h"
#include "sdkui/codec.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// NaN is never equal to itself; compare what survives a second round instead.
template <typename T, typename Encode, typename Decode>
void roundTrip(const T& decoded, Encode encode, Decode decode) {
    const auto once = encode(decoded);
    auto again = decode(once);
    require(again.ok());
    require(encode(again.value()) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sdkui::ByteView bytes(data, size);

    if (auto value = sdkui::decodeValue(bytes); value.ok()) {
        roundTrip(value.value(), sdkui::encodeValue, sdkui::decodeValue);
    }
    if (auto call = sdkui::decodeMethodCall(bytes); call.ok()) {
        roundTrip(call.value(), sdkui::encodeMethodCall, sdkui::decodeMethodCall);
    }
    (void)sdkui::decodeReply(bytes);

    sdkui::FrameReader frames;
    frames.append(bytes);
    for (int i = 0; i < 64; ++i) {
        auto next = frames.next();
        if (!next) {
            break;
        }
        if (next->ok()) {
            (void)sdkui::decodeMethodCall(next->value().body);
        }
    }
    return 0;
}
