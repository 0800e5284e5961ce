/*
 * Checks the byte layout of stream frames and how FrameReader takes them apart again. Bytes go in
 * through append() in pieces of any size, and next() is called until it has nothing more to give,
 * each result being a frame or an error. A malformed frame costs only itself, while an impossible
 * length leaves the reader reporting errors.
 */
#include "core/stream_frame.h"

#include <gtest/gtest.h>

namespace sdkui {
namespace {

TEST(StreamFrame, WritesLengthKindIdChannelAndBody) {
    const Frame call{FrameKind::Call, 0x01020304, "sdkui/preview", {0xAA}};
    // The length counts what follows its own four bytes: 1 for the kind, 4 for the id, 2 before
    // the channel text, 13 for the text and 1 for the body make 21. Numbers are written lowest
    // byte first.
    const Bytes expected = {21,  0,   0,   0,   1,   4,   3,   2,   1,   7,   13,  's', 'd',
                            'k', 'u', 'i', '/', 'p', 'r', 'e', 'v', 'i', 'e', 'w', 0xAA};
    EXPECT_EQ(encodeFrame(call), expected);

    const Frame reply{FrameKind::Reply, 9, "", {0, 0}};
    // A reply carries no channel bytes, so its length is 1 + 4 + 2 = 7.
    EXPECT_EQ(encodeFrame(reply), (Bytes{7, 0, 0, 0, 2, 9, 0, 0, 0, 0, 0}));
}

TEST(StreamFrame, ReadsFramesAcrossArbitraryChunks) {
    const Frame frames[] = {
        {FrameKind::Call, 1, "sdkui/interop", encodeMethodCall({"x", 1.5})},
        {FrameKind::Reply, 1, "", encodeSuccessReply(nullptr)},
        {FrameKind::Call, 2, "sdkui/navigation", encodeMethodCall({"popRoute", nullptr})},
    };
    Bytes stream;
    for (const auto& frame : frames) {
        const auto bytes = encodeFrame(frame);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    // Chunks of 1 and 3 bytes split even the four-byte length, so the reader must keep partial
    // input between appends.
    for (std::size_t chunk : {1u, 3u, 7u, 1000u}) {
        FrameReader reader;
        std::vector<Frame> read;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            reader.append(ByteView(stream).subspan(at, std::min(chunk, stream.size() - at)));
            while (auto next = reader.next()) {
                ASSERT_TRUE(next->ok()) << next->error().message();
                read.push_back(next->value());
            }
        }
        ASSERT_EQ(read.size(), 3u) << chunk;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(read[i], frames[i]) << chunk << ":" << i;
        }
    }
}

TEST(StreamFrame, SkipsBadFramesAndStopsAtAnImpossibleLength) {
    FrameReader reader;
    const Bytes bad = {
        2, 0, 0, 0, 1, 0,                 // too short for kind and id
        5, 0, 0, 0, 3, 0, 0, 0, 0,        // unknown kind
        7, 0, 0, 0, 1, 0, 0, 0, 0, 3, 1,  // a call whose channel is not text (cut short)
    };
    reader.append(bad);
    const Frame good{FrameKind::Reply, 4, "", {0, 0}};
    reader.append(encodeFrame(good));
    int errors = 0;
    std::vector<Frame> read;
    while (auto next = reader.next()) {
        if (next->ok()) {
            read.push_back(next->value());
        } else {
            ++errors;
        }
    }
    // The first two bad frames are the errors. The third still has a readable kind and id, so it
    // arrives as a call with an empty channel and body.
    EXPECT_EQ(errors, 2);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], (Frame{FrameKind::Call, 0, "", {}}));  // still answered by its id
    EXPECT_EQ(read[1], good);

    reader.append(Bytes{0xFF, 0xFF, 0xFF, 0xFF});
    // A counted loop is needed, because next() keeps returning an error here and a while loop
    // would not end.
    for (int i = 0; i < 2; ++i) {
        auto next = reader.next();
        ASSERT_TRUE(next);
        EXPECT_FALSE(next->ok());
    }
}

}  // namespace
}  // namespace sdkui
