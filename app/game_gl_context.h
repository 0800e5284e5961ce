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

    // Kept from construction to destruction, around one frame of Qt's drawing: the surfaces the
    // context is current on, the bound framebuffers, renderbuffer, program, vertex array and
    // buffers, the active texture unit and the 2D texture of every unit Qt uses, the viewport and
    // scissor box, blending, depth, stencil, culling and scissor switches, blend functions and
    // equations, write masks, clear colour, front face, pixel pack and unpack alignment, and which
    // of the first eight vertex attribute arrays are enabled.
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
    GameGlContext(std::unique_ptr<Native> native, std::unique_ptr<QOpenGLContext> context);

    std::unique_ptr<Native> native_;
    std::unique_ptr<QOpenGLContext> context_;
    // Where the game's context is made current for Qt to read and put back its state.
    mutable QOffscreenSurface surface_;
};

}  // namespace sdkui
