#pragma once

#include <QRect>
#include <QSGRendererInterface>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sdkui/module.h"

class QQuickRenderControl;
class QQuickWindow;

namespace sdkui {

// One kind of target a game frame is drawn into (pixels, an OpenGL texture, a Vulkan image): what
// Qt Quick draws with for it, how a window is readied for it, and what the game's frame becomes.
// Each kind lives in a file of its own with a render call of its own, made for a game frame by
// makeGraphicsTarget once its kind is fixed.
class GraphicsTarget {
public:
    GraphicsTarget() = default;
    virtual ~GraphicsTarget() = default;
    GraphicsTarget(const GraphicsTarget&) = delete;
    GraphicsTarget& operator=(const GraphicsTarget&) = delete;

    [[nodiscard]] virtual FrameTarget kind() const = 0;
    // Readies the window made for this target, whose renderer Qt Quick has chosen already; false,
    // with one console line, when it cannot draw this way.
    virtual bool ready(QQuickWindow& window, QQuickRenderControl& control) = 0;
    // Runs work (the window's teardown) with whatever the target draws with made current.
    virtual void whileCurrent(const std::function<void()>& work) { work(); }
    // Frees the scene graph's resources of the pages that are gone, before the window goes.
    virtual void release(QQuickRenderControl& /*control*/) {}
    // Takes the next frame's target for one it never drew into.
    virtual void forgetDrawn() = 0;
};

// What Qt Quick draws with for a kind of target; fixed for a process by its first window.
[[nodiscard]] QSGRendererInterface::GraphicsApi graphicsApi(FrameTarget kind);
// Whether Qt's platform in this process can draw a kind at all (OpenGL needs a display, Vulkan a
// platform that makes Vulkan surfaces); one console line naming call and the way out if not.
[[nodiscard]] bool platformDraws(FrameTarget kind, std::string_view call);
// "pixels", "OpenGL textures", ...: for console lines.
[[nodiscard]] std::string describe(FrameTarget kind);
[[nodiscard]] std::unique_ptr<GraphicsTarget> makeGraphicsTarget(FrameTarget kind);

// Qt's GPU renderers draw texts with coloured edges on desktops, which blend right only over
// opaque pixels: over a game's scene they show as fringes. Qt reads its setting when it first
// draws; a game that sets it itself keeps its own.
void drawGreyscaleGlyphs();

// Whether width x height is a frame a target can take; one console line naming call if not.
[[nodiscard]] bool validFrameSize(std::string_view call, int width, int height);

}  // namespace sdkui
