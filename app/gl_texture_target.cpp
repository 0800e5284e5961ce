/*
 * Draws Qt Quick frames into an OpenGL texture of the game, using the game's own context. ready()
 * wraps the context current at that moment and starts the renderer on it; render() then needs that
 * same context current, and skips drawing when the texture already holds the frame. Starting the
 * renderer, drawing and teardown work each run inside a GameGlContext::Frame, which puts the
 * game's state back when its scope ends.
 */
#include "gl_texture_target.h"

#include <QQuickGraphicsDevice>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <string>

#include "core/console.h"
#include "game_frame.h"

namespace sdkui {

bool GlTextureTarget::accepts(std::string_view call, const Frame& frame) {
    if (frame.texture == 0) {
        printToConsole(std::string(call) + ": texture 0 is no texture; nothing drawn");
        return false;
    }
    return validFrameSize(call, frame.width, frame.height);
}

GlTextureTarget::GlTextureTarget() {
    drawGreyscaleGlyphs();
}

bool GlTextureTarget::ready(QQuickWindow& window, QQuickRenderControl& control) {
    context_ = GameGlContext::wrapCurrent();
    if (!context_) {
        return false;
    }
    // The device has to be set before initialize(), which would otherwise make a context of Qt's
    // own.
    window.setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(context_->context()));
    bool initialized = false;
    {
        const GameGlContext::Frame keep(*context_);
        initialized = control.initialize();
    }
    if (!initialized) {
        printToConsole("renderGlTexture: Qt Quick cannot draw with the game's OpenGL context");
        context_.reset();
    }
    return initialized;
}

void GlTextureTarget::whileCurrent(const std::function<void()>& work) {
    // Qt frees the scene graph's OpenGL resources with the game's context; whichever context
    // the game has current now (another one of its own, or none) is current again afterwards.
    const GameGlContext::Frame keep(*context_);
    work();
}

std::optional<QRect> GlTextureTarget::render(std::string_view call, GameFrame& gameFrame,
                                             const Frame& frame) {
    if (!context_->isCurrent()) {
        printToConsole(std::string(call) +
                       ": the game's OpenGL context of the first frame is not current; nothing "
                       "drawn");
        return std::nullopt;
    }
    const QSize size(frame.width, frame.height);
    const Drawn drawn{frame.texture, size, gameFrame.devicePixelRatio()};
    // The texture still holds the last frame when nothing changed since.
    if (drawn_ == drawn && !gameFrame.wantsFrame()) {
        // An empty rectangle means success with nothing new drawn, unlike the nullopt above.
        return QRect();
    }
    // After forgetDrawn() drawn_ is empty and equals no value, so the target is set again even for
    // the same texture and size.
    if (drawn_ != drawn) {
        gameFrame.setRenderTarget(QQuickRenderTarget::fromOpenGLTexture(frame.texture, size));
    }
    {
        const GameGlContext::Frame keep(*context_);
        gameFrame.draw(size);
    }
    drawn_ = drawn;
    return QRect(QPoint(0, 0), size);
}

}  // namespace sdkui
