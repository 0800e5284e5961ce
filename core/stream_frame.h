#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdkui/codec.h"

namespace sdkui {

// Frames of the byte stream between the preview and a host in another process: a 4-byte
// little-endian length, then kind, id, channel (calls only) and body.
enum class FrameKind : std::uint8_t { Call = 1, Reply = 2 };

struct Frame {
    FrameKind kind = FrameKind::Call;
    std::uint32_t id = 0;
    std::string channel;  // calls only
    Bytes body;

    friend bool operator==(const Frame&, const Frame&) = default;
};

// Frames larger than this are refused; the stream cannot be trusted after one.
inline constexpr std::uint32_t kMaxFrameBytes = 64u << 20;

[[nodiscard]] Bytes encodeFrame(const Frame& frame);

// Cuts a byte stream into frames as the bytes arrive.
class FrameReader {
public:
    void append(ByteView bytes);

    // The next whole frame, an error for a frame that could not be read (it is skipped), or
    // nothing while the next frame is incomplete. A call whose channel cannot be read (not text,
    // cut short, not UTF-8, nested) comes with no channel and no body, so that its id still gets
    // a reply. A length over kMaxFrameBytes leaves the stream
    // out of step: that error then comes back for ever.
    [[nodiscard]] std::optional<Decoded<Frame>> next();
    // True once a length over kMaxFrameBytes was read.
    [[nodiscard]] bool outOfStep() const { return broken_; }

private:
    Bytes buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

}  // namespace sdkui
