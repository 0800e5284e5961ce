#pragma once

#include <span>

namespace sdkui {

// A control's box in view coordinates.
struct FocusBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

enum class FocusDirection { Left, Right, Up, Down };

// The control an arrow key (or a D-pad) moves to from the focused box: among the boxes that lie
// in that direction (centre beyond the focused centre, far edge beyond the focused far edge),
// those in the focused box's beam (overlapping it across the direction) come first; within a
// group the nearest wins, distance along the direction weighing more than distance across it.
// Returns the candidate's index, or -1 when nothing lies that way.
[[nodiscard]] int nearestInDirection(const FocusBox& focused, std::span<const FocusBox> candidates,
                                     FocusDirection direction);

}  // namespace sdkui
