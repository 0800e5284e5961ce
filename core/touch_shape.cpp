#include "touch_shape.h"

#include <algorithm>

namespace sdkui {

bool insideRoundedBox(double width, double height, double radius, double x, double y) {
    if (x < 0 || y < 0 || x > width || y > height) {
        return false;
    }
    const double r = std::clamp(radius, 0.0, std::min(width, height) / 2);
    // The distance past the straight edges into a corner's square, on each axis.
    const double dx = std::max({r - x, x - (width - r), 0.0});
    const double dy = std::max({r - y, y - (height - r), 0.0});
    return dx * dx + dy * dy <= r * r;
}

}  // namespace sdkui
