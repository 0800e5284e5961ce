/*
 * Evaluates cubic Bezier timing curves and uses them to fade page dots and captions as a paged
 * view scrolls. A scroll offset becomes a fractional page, and an item's distance from that page
 * becomes a closeness that goes through a curve.
 */
#include "easing.h"

#include <algorithm>
#include <cmath>

namespace sdkui {

namespace {

// One coordinate of the curve at parameter t, with end points 0 and 1.
double bezier(double p1, double p2, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double slope(double p1, double p2, double t) {
    const double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

}  // namespace

double CubicBezier::operator()(double time) const {
    // The curve gives both x and y in terms of t, so t has to be solved from x before y can be
    // read. Clamping makes times outside 0 to 1 return the end values.
    const double x = std::clamp(time, 0.0, 1.0);
    // Newton's method from x itself, then bisection where the slope is too flat to trust.
    double t = x;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(x1_, x2_, t) - x;
        if (std::abs(error) < 1e-12) {
            return bezier(y1_, y2_, t);
        }
        const double d = slope(x1_, x2_, t);
        if (std::abs(d) < 1e-9) {
            break;
        }
        t = std::clamp(t - error / d, 0.0, 1.0);
    }
    // The bracket starts again at the full range, whatever Newton reached. Halving it works
    // because x rises with t when x1 and x2 lie in 0 to 1.
    double low = 0;
    double high = 1;
    t = x;
    for (int i = 0; i < 64; ++i) {
        const double value = bezier(x1_, x2_, t);
        if (std::abs(value - x) < 1e-12) {
            break;
        }
        (value < x ? low : high) = t;
        t = (low + high) / 2;
    }
    return bezier(y1_, y2_, t);
}

std::optional<double> pagePosition(double scrollOffset, double pageWidth) {
    // Written as a negation so that a NaN width also gives nothing.
    if (!(pageWidth > 0)) {
        return std::nullopt;
    }
    return std::max(0.0, scrollOffset / pageWidth);
}

int pageDotAlpha(double page, int index) {
    const double closeness = std::max(0.15, 1 - std::abs(page - index));
    return static_cast<int>(std::lround(255 * kEaseOut(closeness)));
}

double captionOpacity(double page, int index) {
    // At page 1.5, captions 1 and 2 both have closeness 0.5 and opacity 0.5.
    return kEaseInOut(std::max(0.0, 1 - std::abs(page - index)));
}

}  // namespace sdkui
