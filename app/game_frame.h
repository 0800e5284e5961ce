#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "graphics_target.h"
#include "presenter.h"
#include "sdkui/module.h"

class QQuickRenderControl;
class QQuickRenderTarget;
class QQuickWindow;

namespace sdkui {

class GameClock;

// Draws the module into a frame the game owns, on the game's request, instead of into a window
// of its own: the pages live in a window that is never shown, whose scene graph renders through
// Qt's render control into the game's target (graphics_target.h).
//
// The kind of target decides how Qt Quick draws (pixels need its software renderer, a texture
// its OpenGL one with the game's context), which is fixed for the process by the first window or
// picture Qt Quick makes: the kind is fixed before the module's first page, and a module draws
// into one kind of target for its life. The window is made at the first frame; until then the
// pages exist, take state and lay out nothing.
class GameFrame final : public QObject, public Presenter {
    Q_OBJECT

public:
    // windowMade is called once, when the window exists, to put the pages into it.
    explicit GameFrame(std::function<void(QQuickWindow&)> windowMade);
    ~GameFrame() override;

    // Null until the first frame.
    [[nodiscard]] QQuickWindow* window() const override { return window_.get(); }
    [[nodiscard]] std::optional<double> drawnPixelRatio() const override { return ratio_; }
    bool show() override;
    bool hide() override;
    [[nodiscard]] GameFrame* gameFrame(std::string_view /*call*/) override { return this; }
    // Fixes the kind of target: the kind the game set, or the kind the process draws, or pixels.
    void prepareForPages() override;
    void retire() override {}

    // Fixes the kind of frame this module draws into and sets Qt Quick up for it, unless the
    // module or the process draws another kind already (one console line).
    bool setTarget(FrameTarget kind, std::string_view call);

    // Physical pixels per logical pixel of the frames that follow; from 0.5 to 8.
    bool setDevicePixelRatio(double ratio);
    [[nodiscard]] double devicePixelRatio() const { return ratio_; }

    // Draws a frame into what the game gives (Target::Frame), unless nothing changed since the
    // last frame drawn there. What the game gives is checked first; the window is made at the
    // first frame.
    template <typename Target>
    bool render(std::string_view call, const typename Target::Frame& frame) {
        changed_ = QRect();
        if (!Target::accepts(call, frame) || !setTarget(Target::kKind, call)) {
            return false;
        }
        auto& target = static_cast<Target&>(*target_);
        // A target drawn with the game's device learns it from the first frame.
        if constexpr (requires { target.takeDevice(frame); }) {
            if (!target.takeDevice(frame)) {
                return false;
            }
        }
        if (!makeWindow(Target::kKind, call)) {
            return false;
        }
        const std::optional<QRect> changed = target.render(call, *this, frame);
        changed_ = changed.value_or(QRect());
        return changed.has_value();
    }
    // The part of the target that the last render call changed, in the target's pixels: empty
    // when nothing changed (or nothing was drawn), whole after a change of size, ratio or target.
    [[nodiscard]] QRect changedRect() const { return changed_; }
    // The next frame is drawn and copied whole: the game's target is new, whatever it is called.
    void redrawWhole();

    // Called, from the event loop, when the module has something new to draw: a change of state,
    // a tap's effect, a running animation. Not called again until the next frame is drawn.
    void setFrameCallback(std::function<void()> onFrameWanted);

    // For the targets: whether something changed since the last frame drawn, and the drawing of
    // one frame of the given physical size into the window's render target, animations moved on
    // by the time since the last frame first.
    [[nodiscard]] bool wantsFrame() const { return frameWanted_; }
    void draw(QSize size);
    // Draws the frames that follow into target, at the frame's pixel ratio.
    void setRenderTarget(QQuickRenderTarget target);

signals:
    // The ratio Qt's items take from the window changed with its render target: the pictures
    // that Qt decodes at their size times that ratio are decoded with it from then on.
    void windowPixelRatioChanged();

private:
    bool makeWindow(FrameTarget kind, std::string_view call);
    void wantFrame();
    void notifyFrameWanted();

    std::function<void(QQuickWindow&)> windowMade_;
    std::shared_ptr<GameClock> clock_;
    std::unique_ptr<GraphicsTarget> target_;
    // The window is destroyed before the render control it draws through.
    std::unique_ptr<QQuickRenderControl> renderControl_;
    std::unique_ptr<QQuickWindow> window_;
    QRect changed_;
    double ratio_ = 1;
    std::function<void()> onFrameWanted_;
    bool frameWanted_ = true;
    bool notifyQueued_ = false;
    bool tellingGame_ = false;
    bool tellAgain_ = false;
};

}  // namespace sdkui
