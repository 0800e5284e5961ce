#include "focus_direction.h"

#include <algorithm>
#include <limits>

namespace sdkui {

namespace {

// A box seen along a direction: "along" grows the way the key points, "across" is the other axis.
struct Span {
    double near;  // the edge facing back
    double far;   // the edge facing the way the key points
    double centre;
    double acrossStart;
    double acrossEnd;
    double acrossCentre;
};

Span spanOf(const FocusBox& box, FocusDirection direction) {
    switch (direction) {
        case FocusDirection::Right:
            return {box.x, box.x + box.width,  box.x + box.width / 2,
                    box.y, box.y + box.height, box.y + box.height / 2};
        case FocusDirection::Left:
            return {-(box.x + box.width),     -box.x,
                    -(box.x + box.width / 2), box.y,
                    box.y + box.height,       box.y + box.height / 2};
        case FocusDirection::Down:
            return {box.y, box.y + box.height, box.y + box.height / 2,
                    box.x, box.x + box.width,  box.x + box.width / 2};
        case FocusDirection::Up:
            break;
    }
    return {-(box.y + box.height), -box.y, -(box.y + box.height / 2), box.x, box.x + box.width,
            box.x + box.width / 2};
}

}  // namespace

int nearestInDirection(const FocusBox& focused, std::span<const FocusBox> candidates,
                       FocusDirection direction) {
    // Moving along counts this much more than drifting across, so that a D-pad's down goes to
    // the control below rather than to a nearer one beside it.
    constexpr double kAlongWeight = 13;
    const Span from = spanOf(focused, direction);
    int best = -1;
    bool bestInBeam = false;
    double bestScore = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Span to = spanOf(candidates[i], direction);
        if (to.centre <= from.centre || to.far <= from.far) {
            continue;
        }
        const bool inBeam = to.acrossStart < from.acrossEnd && to.acrossEnd > from.acrossStart;
        const double along = std::max(0.0, to.near - from.far);
        const double across = to.acrossCentre - from.acrossCentre;
        const double score = kAlongWeight * along * along + across * across;
        if ((inBeam && !bestInBeam) || (inBeam == bestInBeam && score < bestScore)) {
            best = static_cast<int>(i);
            bestInBeam = inBeam;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace sdkui
