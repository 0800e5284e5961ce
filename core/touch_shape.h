#pragma once

namespace sdkui {

// Whether a point (in the box's own coordinates) lies on a box with rounded corners: inside its
// bounds and, near a corner, inside that corner's circle. A box whose radius is half its side is
// a circle, so touches on its slot's corners do not count.
[[nodiscard]] bool insideRoundedBox(double width, double height, double radius, double x, double y);

}  // namespace sdkui
