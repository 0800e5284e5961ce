#pragma once

#include <cstdint>

namespace sdkui {

// Colours are 0xAARRGGBB.
struct ButtonLook {
    std::uint32_t text;
    std::uint32_t border;
    std::uint32_t fill;
    std::uint32_t pressedFill;  // the fill while a finger rests on the button
};

struct ButtonFlags {
    bool primary = false;
    bool error = false;
    bool issue = false;
    bool disabled = false;

    friend bool operator==(const ButtonFlags&, const ButtonFlags&) = default;
};

// The first look whose flag is set, in the order disabled, issue, error, primary; plain
// otherwise. Busy buttons keep the look of their flags.
[[nodiscard]] ButtonLook buttonLook(ButtonFlags flags);

// A pressed fill keeps its colour with its alpha lowered by 30.
[[nodiscard]] constexpr std::uint32_t pressedFill(std::uint32_t fill) {
    const std::uint32_t alpha = fill >> 24;
    return ((alpha >= 30 ? alpha - 30 : 0) << 24) | (fill & 0x00FFFFFFu);
}

// Height and inner margin of every button.
struct ButtonBox {
    double height;
    double margin;
};

[[nodiscard]] constexpr ButtonBox buttonBox(bool smallScreen) {
    return smallScreen ? ButtonBox{50, 5} : ButtonBox{60, 10};
}

// The opacity of anything tappable while a finger rests on it.
inline constexpr double kPressedOpacity = 0.8;

// The check box of a policy line: a bordered square, the gap before its sentence, and the check
// mark drawn inside while ticked.
struct CheckBoxLook {
    double size;
    double borderWidth;
    double gap;
    double markSize;
};
inline constexpr CheckBoxLook kCheckBox{22, 2, 10, 16};

inline constexpr double kButtonCornerRadius = 5;
inline constexpr double kButtonBorderWidth = 1;
inline constexpr double kButtonSpinnerRadius = 10;

}  // namespace sdkui
