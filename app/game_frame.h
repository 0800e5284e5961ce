#pragma once

#include <QImage>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "sdkui/module.h"

class QQuickRenderControl;
class QQuickWindow;

namespace sdkui {

class GameClock;
class GameGlContext;

// Draws the module into a frame the game owns, on the game's request, instead of into a window
// of its own: the pages live in a window that is never shown, whose scene graph renders through
// Qt's render control into the game's pixel buffer or OpenGL texture.
//
// The kind of target decides how Qt Quick draws (pixels need its software renderer, a texture
// its OpenGL one with the game's context), which is fixed for the process by the first window or
// picture Qt Quick makes: the kind is fixed before the module's first page, and a module draws
// into one kind of target for its life. The window is made at the first frame; until then the
// pages exist, take state and lay out nothing.
class GameFrame : public QObject {
    Q_OBJECT

public:
    // windowMade is called once, when the window exists, to put the pages into it.
    explicit GameFrame(std::function<void(QQuickWindow&)> windowMade);
    ~GameFrame() override;
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;

    // Null until the first frame.
    [[nodiscard]] QQuickWindow* window() const { return window_.get(); }

    // Fixes the kind of frame this module draws into and sets Qt Quick up for it, unless the
    // module or the process draws another kind already (one console line).
    bool setTarget(FrameTarget target, std::string_view call);
    // Before anything is decoded, which fixes how Qt Quick draws: the kind the game set, or the
    // kind the process draws, or pixels.
    void fixTarget();

    // Physical pixels per logical pixel of the frames that follow; from 0.5 to 8.
    bool setDevicePixelRatio(double ratio);
    [[nodiscard]] double devicePixelRatio() const { return ratio_; }

    // Draws a frame into rgba: width x height physical pixels, RGBA8 with premultiplied alpha,
    // stride bytes per row. The view is width / ratio logical pixels wide. Animations move on by
    // the time since the last frame first.
    bool renderPixels(std::uint8_t* rgba, int width, int height, int stride);
    // Draws a frame into an OpenGL texture of the game's context, which must be current: width x
    // height physical pixels, RGBA, its first row the bottom of the view (as OpenGL draws).
    bool renderGlTexture(unsigned int texture, int width, int height);

    // Called, from the event loop, when the module has something new to draw: a change of state,
    // a tap's effect, a running animation. Not called again until the next frame is drawn.
    void setFrameCallback(std::function<void()> onFrameWanted);

private:
    [[nodiscard]] bool validSize(const char* call, int width, int height) const;
    bool makeWindow(FrameTarget target);
    // The target of the last frame drawn (the texture, 0 for pixels), its size and ratio.
    struct DrawnFrame {
        unsigned int texture = 0;
        QSize size;
        double ratio = 0;
        bool operator==(const DrawnFrame&) const = default;
    };
    // Whether that frame was the last one drawn and nothing changed since.
    [[nodiscard]] bool drawnAlready(DrawnFrame frame) const;
    // Draws the frame into the window's render target, the animations moved on first.
    void draw(QSize size);
    void wantFrame();
    void notifyFrameWanted();

    std::function<void(QQuickWindow&)> windowMade_;
    std::shared_ptr<GameClock> clock_;
    std::unique_ptr<GameGlContext> glContext_;
    std::optional<FrameTarget> target_;
    // The window is destroyed before the render control it draws through.
    std::unique_ptr<QQuickRenderControl> renderControl_;
    std::unique_ptr<QQuickWindow> window_;
    // The scene graph repaints only what changed, so the frame persists here between frames and
    // is copied out to whatever buffer the game gives.
    QImage canvas_;
    std::optional<DrawnFrame> lastFrame_;
    double ratio_ = 1;
    std::function<void()> onFrameWanted_;
    bool frameWanted_ = true;
    bool notifyQueued_ = false;
    bool tellingGame_ = false;
    bool tellAgain_ = false;
};

}  // namespace sdkui
