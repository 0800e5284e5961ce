#pragma once

#include <memory>
#include <optional>

#include "game_gl_context.h"
#include "graphics_target.h"

namespace sdkui {

class GameFrame;

// An OpenGL texture of the game's context, drawn by Qt Quick's OpenGL renderer with that context;
// whatever of its state the drawing changes is put back (game_gl_context.h).
class GlTextureTarget final : public GraphicsTarget {
public:
    static constexpr FrameTarget kKind = FrameTarget::GlTexture;
    // GL_TEXTURE_2D, RGBA, width x height physical pixels.
    struct Frame {
        unsigned int texture;
        int width;
        int height;
    };
    [[nodiscard]] static bool accepts(std::string_view call, const Frame& frame);

    GlTextureTarget();
    [[nodiscard]] FrameTarget kind() const override { return kKind; }
    void forgetDrawn() override { drawn_.reset(); }
    bool ready(QQuickWindow& window, QQuickRenderControl& control) override;
    void whileCurrent(const std::function<void()>& work) override;
    // The whole texture when drawn, nothing when it holds the frame already; no value when the
    // game's context of the first frame is not current.
    std::optional<QRect> render(std::string_view call, GameFrame& gameFrame, const Frame& frame);

private:
    struct Drawn {
        unsigned int texture = 0;
        QSize size;
        double ratio = 0;
        bool operator==(const Drawn&) const = default;
    };

    std::unique_ptr<GameGlContext> context_;
    std::optional<Drawn> drawn_;
};

}  // namespace sdkui
