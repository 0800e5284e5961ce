#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <memory>
#include <optional>

namespace sdkui {

// The game's own OpenGL context, as Qt draws with it. Qt makes the context current on a surface
// of its own while it draws; Frame puts back everything of the game's that drawing touches: the
// surface the context was current on, and the context's state (below).
class GameGlContext {
public:
    // The context current on this thread, wrapped for Qt; nothing when none is current or the
    // platform cannot share it (a console line says which).
    [[nodiscard]] static std::unique_ptr<GameGlContext> wrapCurrent();
    ~GameGlContext();
    GameGlContext(const GameGlContext&) = delete;
    GameGlContext& operator=(const GameGlContext&) = delete;

    [[nodiscard]] QOpenGLContext* context() const { return context_.get(); }
    // Whether the context the game has current now is the one wrapped.
    [[nodiscard]] bool isCurrent() const;

    // Around one frame of Qt's drawing, from construction to destruction: the game's context
    // current on a surface of the module's, its state put to what Qt's drawing expects (OpenGL's
    // defaults for pixel transfer, streaming buffers, rasterizer discard, sRGB writes, write
    // masks, polygon mode and offset, and every drawing switch), and at the end the context's
    // state as the game left it (bindings, switches, blending, depth, stencil, masks, pixel
    // transfer, viewport and scissor, clear values, polygon mode and offset, the 2D texture of
    // the first eight units and which of the first eight vertex arrays are on) and whatever
    // context was current on this thread, on the surfaces it was current on.
    class Frame {
    public:
        explicit Frame(const GameGlContext& game);
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

    private:
        struct Binding;
        struct State;
        const GameGlContext& game_;
        std::unique_ptr<Binding> binding_;
        std::unique_ptr<State> state_;
    };

private:
    struct Native;
    struct WindowSystem;
    GameGlContext(std::unique_ptr<WindowSystem> calls, std::unique_ptr<Native> native,
                  std::unique_ptr<QOpenGLContext> context);

    std::unique_ptr<WindowSystem> calls_;
    std::unique_ptr<Native> native_;
    std::unique_ptr<QOpenGLContext> context_;
    // glPolygonMode of a desktop context; null in OpenGL ES, which has no polygon modes.
    void (*polygonMode_)() = nullptr;
    // Where the game's context is made current for Qt to read and put back its state.
    mutable QOffscreenSurface surface_;
};

}  // namespace sdkui
