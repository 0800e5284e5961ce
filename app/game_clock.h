#pragma once

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <memory>

namespace sdkui {

// The animation clock of a module drawn into a game's frame. Fades, the spinner and paging move
// only when the game draws a frame, by the time since the last frame, so they keep the game's
// pace and stop while the game is paused instead of jumping ahead when it resumes.
//
// One clock drives every animation of the GUI thread (Qt has one driver per thread); it is
// installed while any module drawn into a game frame holds it.
class GameClock : public QAnimationDriver {
public:
    [[nodiscard]] static std::shared_ptr<GameClock> shared();

    // Moves every running animation on by the time since the last tick, at most kLongestStepMs.
    void tick();

    [[nodiscard]] qint64 elapsed() const override { return elapsedMs_; }

    // A frame after a longer pause continues the animations where they stood.
    static constexpr qint64 kLongestStepMs = 100;

protected:
    // Qt's animation timer adds the driver's elapsed time to the animation time it had when it
    // started the driver: it counts from each start.
    void start() override;

private:
    GameClock() = default;

    QElapsedTimer sinceLastTick_;
    qint64 elapsedMs_ = 0;
};

}  // namespace sdkui
