#include "game_clock.h"

#include <algorithm>

namespace sdkui {

std::shared_ptr<GameClock> GameClock::shared() {
    static std::weak_ptr<GameClock> current;
    if (auto clock = current.lock()) {
        return clock;
    }
    std::shared_ptr<GameClock> clock(new GameClock, [](GameClock* retired) {
        retired->uninstall();
        delete retired;
    });
    clock->install();
    current = clock;
    return clock;
}

void GameClock::start() {
    elapsedMs_ = 0;
    // The first frame after a start moves the animations by the time since the start.
    sinceLastTick_.start();
    QAnimationDriver::start();
}

void GameClock::tick() {
    if (sinceLastTick_.isValid()) {
        elapsedMs_ += std::min(sinceLastTick_.restart(), kLongestStepMs);
    } else {
        sinceLastTick_.start();
    }
    // Advancing a stopped driver would start Qt's animation timer again with nothing to animate.
    if (isRunning()) {
        advance();
    }
}

}  // namespace sdkui
