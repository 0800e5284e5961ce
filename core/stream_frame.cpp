/*
 * Turns frames into bytes and an arriving byte stream back into frames. encodeFrame builds the
 * payload first because its length goes in front. FrameReader collects bytes with append, and next
 * cuts one frame per call from start_ on. One append can complete several frames, so next has to
 * be called until it returns nothing or the stream is out of step.
 */
#include "stream_frame.h"

#include <cstring>

namespace sdkui {

namespace {

void putU32(Bytes& out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, whatever the machine's own order: 0x0102 is written as 02 01 00 00.
        out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    }
}

std::uint32_t getU32(const std::uint8_t* p) {
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i) {
        n = (n << 8) | p[i];
    }
    return n;
}

}  // namespace

Bytes encodeFrame(const Frame& frame) {
    Bytes payload;
    payload.push_back(static_cast<std::uint8_t>(frame.kind));
    putU32(payload, frame.id);
    if (frame.kind == FrameKind::Call) {
        // Encoded as a value, the channel marks its own end, so the reader can tell where the body
        // begins.
        const auto channel = encodeValue(frame.channel);
        payload.insert(payload.end(), channel.begin(), channel.end());
    }
    payload.insert(payload.end(), frame.body.begin(), frame.body.end());

    Bytes out;
    out.reserve(4 + payload.size());
    // The length leaves out its own 4 bytes: a reply with a 3-byte body has 1 + 4 + 3 = 8 here and
    // takes 12 in all.
    putU32(out, static_cast<std::uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

void FrameReader::append(ByteView bytes) {
    // Frames already cut are dropped here; next only moves start_.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<Decoded<Frame>> FrameReader::next() {
    if (broken_) {
        return Decoded<Frame>(DecodeError{DecodeErrorKind::SizeTooLarge, 0});
    }
    const std::size_t available = buffer_.size() - start_;
    if (available < 4) {
        return std::nullopt;
    }
    const std::uint32_t length = getU32(buffer_.data() + start_);
    if (length > kMaxFrameBytes) {
        broken_ = true;
        return Decoded<Frame>(DecodeError{DecodeErrorKind::SizeTooLarge, start_});
    }
    if (available - 4 < length) {
        return std::nullopt;
    }
    const ByteView payload(buffer_.data() + start_ + 4, length);
    // Moves past the frame before its content is checked, so a bad frame is skipped and the
    // following call goes on behind it.
    start_ += 4 + length;

    // One byte of kind and four of id are the least a payload can hold.
    if (payload.size() < 5) {
        return Decoded<Frame>(DecodeError{DecodeErrorKind::Truncated, 0});
    }
    Frame frame;
    const std::uint8_t kind = payload[0];
    if (kind != 1 && kind != 2) {
        return Decoded<Frame>(DecodeError{DecodeErrorKind::UnknownType, 0});
    }
    frame.kind = static_cast<FrameKind>(kind);
    frame.id = getU32(payload.data() + 1);
    auto rest = payload.subspan(5);
    if (frame.kind == FrameKind::Call) {
        std::size_t consumed = 0;
        auto channel = decodeValuePrefix(rest, consumed);
        const auto* name = channel.ok() ? channel.value().as<std::string>() : nullptr;
        if (name == nullptr) {
            // The id is known, so the call is still answered: on no channel, "not implemented".
            return Decoded<Frame>(Frame{FrameKind::Call, frame.id, {}, {}});
        }
        frame.channel = *name;
        rest = rest.subspan(consumed);
    }
    frame.body.assign(rest.begin(), rest.end());
    return Decoded<Frame>(std::move(frame));
}

}  // namespace sdkui
