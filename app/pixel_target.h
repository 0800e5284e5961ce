#pragma once

#include <QImage>
#include <cstdint>
#include <optional>

#include "graphics_target.h"

namespace sdkui {

class GameFrame;

// Pixels the game owns, drawn by Qt Quick's software renderer. The frame persists in a canvas of
// the module's between frames: the renderer repaints only what changed, and only that part is
// copied into the game's buffer, which holds the rest from the frames before.
class PixelTarget final : public GraphicsTarget {
public:
    static constexpr FrameTarget kKind = FrameTarget::Pixels;
    // The order of a pixel's bytes in the game's buffer. Qt's painter draws fastest in BGRA, its
    // own order on every little-endian machine: the frame is drawn in it, and for RGBA the bytes
    // are reordered as they are copied.
    enum class Order { Rgba, Bgra };
    // width x height physical pixels, 8 bits a channel with premultiplied alpha, stride bytes per
    // row.
    struct Frame {
        std::uint8_t* pixels;
        int width;
        int height;
        int stride;
        Order order;
    };
    [[nodiscard]] static bool accepts(std::string_view call, const Frame& frame);

    [[nodiscard]] FrameTarget kind() const override { return kKind; }
    bool ready(QQuickWindow& window, QQuickRenderControl& control) override;
    void release(QQuickRenderControl& control) override;
    void forgetDrawn() override { copied_.reset(); }
    // The part of the buffer changed, or nothing when no memory was left for the canvas.
    std::optional<QRect> render(std::string_view call, GameFrame& gameFrame, const Frame& frame);

private:
    // The buffer and the ratio of the last frame copied out.
    struct Copied {
        const std::uint8_t* pixels = nullptr;
        QSize size;
        int stride = 0;
        Order order = Order::Rgba;
        double ratio = 0;
        bool operator==(const Copied&) const = default;
    };

    // What the renderer repainted in the last frame, in physical pixels of the canvas.
    [[nodiscard]] QRect repainted(const GameFrame& gameFrame) const;

    QImage canvas_;
    std::optional<Copied> copied_;
};

}  // namespace sdkui
