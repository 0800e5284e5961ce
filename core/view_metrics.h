#pragma once

namespace sdkui {

// Views whose shortest side is below this many logical pixels get the compact layout.
inline constexpr double kSmallScreenLimit = 375.0;

[[nodiscard]] constexpr bool isSmallScreen(double width, double height) {
    return (width < height ? width : height) < kSmallScreenLimit;
}

struct Insets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    friend bool operator==(const Insets&, const Insets&) = default;
};

}  // namespace sdkui
