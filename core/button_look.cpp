/*
 * Picks a button's colours from its flags; the first flag that matches wins, so the order of the
 * tests is the precedence.
 */
#include "button_look.h"

#include "palette.h"

namespace sdkui {

namespace {

// Derives the pressed fill from the fill: 0xDC494949 has alpha 220, which becomes 190, giving
// 0xBE494949.
constexpr ButtonLook look(std::uint32_t text, std::uint32_t border, std::uint32_t fill) {
    return {text, border, fill, pressedFill(fill)};
}

}  // namespace

ButtonLook buttonLook(ButtonFlags flags) {
    if (flags.disabled) {
        return look(0xFF7F7F7F, 0xFF171717, 0xFF171717);
    }
    if (flags.issue) {
        return look(0xFFE0D9D9, 0xFF616161, 0xDC494949);
    }
    if (flags.error) {
        return look(palette::kWhite, 0xFFE40E0E, 0xFFCB2323);
    }
    if (flags.primary) {
        return look(palette::kBlack, palette::kGold, palette::kGold);
    }
    return look(palette::kWhite, palette::kWhite, 0x66000000);
}

}  // namespace sdkui
