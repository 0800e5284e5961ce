#pragma once

#include <optional>
#include <string_view>

class QQuickWindow;

namespace sdkui {

class GameFrame;

// How the module shows its pages: in a window of its own, or drawn into the game's frame. Each
// presenter refuses the calls that do not apply to it with one console line of its own, so that
// no call reaches a window that is not there.
class Presenter {
public:
    Presenter() = default;
    virtual ~Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // The window the pages are in; null until it exists.
    [[nodiscard]] virtual QQuickWindow* window() const = 0;
    // Physical pixels per logical pixel of the frames drawn, where the presenter decides it
    // rather than the screen its window is on.
    [[nodiscard]] virtual std::optional<double> drawnPixelRatio() const = 0;

    virtual bool show() = 0;
    virtual bool hide() = 0;
    // The game frame the drawing calls draw into; null, with one line naming call, where there
    // is none.
    [[nodiscard]] virtual GameFrame* gameFrame(std::string_view call) = 0;

    // Before the first page is made or anything is decoded, which fixes how Qt Quick draws.
    virtual void prepareForPages() = 0;
    // The game destroyed the module inside one of its calls: nothing is shown any more.
    virtual void retire() = 0;
};

}  // namespace sdkui
