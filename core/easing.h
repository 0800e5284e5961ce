#pragma once

#include <array>
#include <optional>

namespace sdkui {

// A cubic Bezier timing function as CSS defines it: the curve from (0, 0) to (1, 1) with control
// points (x1, y1) and (x2, y2), read as progress y at time x. Maps 0 to 0 and 1 to 1.
class CubicBezier {
public:
    constexpr CubicBezier(double x1, double y1, double x2, double y2)
        : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

    [[nodiscard]] double operator()(double time) const;
    // x1, y1, x2, y2, as animation frameworks take them.
    [[nodiscard]] constexpr std::array<double, 4> controlPoints() const {
        return {x1_, y1_, x2_, y2_};
    }

private:
    double x1_, y1_, x2_, y2_;
};

inline constexpr CubicBezier kEaseOut{0, 0, 0.58, 1};
inline constexpr CubicBezier kEaseInOut{0.42, 0, 0.58, 1};
// The standard ease, for animated moves such as a tapped page dot's.
inline constexpr CubicBezier kStandardEase{0.25, 0.1, 0.25, 1};

// How long a tapped page dot takes to bring its page.
inline constexpr int kPageAnimationMilliseconds = 300;

// The fractional page of a paged view: its scroll offset over its page width, never below 0;
// nothing before the view has a width (it has not been laid out).
[[nodiscard]] std::optional<double> pagePosition(double scrollOffset, double pageWidth);

// The alpha (0 to 255) of page dot i at a page: closeness max(0.15, 1 - |page - i|) through
// ease-out, times 255, rounded half away from zero.
[[nodiscard]] int pageDotAlpha(double page, int index);

// The opacity of caption group i at a page: max(0, 1 - |page - i|) through ease-in-out.
[[nodiscard]] double captionOpacity(double page, int index);

}  // namespace sdkui
