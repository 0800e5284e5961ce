#pragma once

namespace sdkui {

// Views whose shortest side is below this many logical pixels get the compact layout.
inline constexpr double kSmallScreenLimit = 375.0;

[[nodiscard]] constexpr bool isSmallScreen(double width, double height) {
    return (width < height ? width : height) < kSmallScreenLimit;
}

// The largest view size, inset or keyboard height the module takes, in logical pixels: larger
// than any screen, small enough that a window of that size can still be drawn.
inline constexpr double kMaxViewMetric = 16384.0;

// Whether a metric from the platform or a host is usable: a finite number from 0 to the
// largest. NaN fails every comparison, so it is refused too.
[[nodiscard]] constexpr bool isUsableMetric(double value) {
    return value >= 0 && value <= kMaxViewMetric;
}

struct Insets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    friend bool operator==(const Insets&, const Insets&) = default;

    [[nodiscard]] constexpr bool usable() const {
        return isUsableMetric(left) && isUsableMetric(top) && isUsableMetric(right) &&
               isUsableMetric(bottom);
    }
};

}  // namespace sdkui
