#pragma once

#include <cstdint>

#include "palette.h"

namespace sdkui {

// The border of a form's text field, decided on every redraw: red while its line shows an error,
// grey while it is empty, amber once the player has typed (colours 0xAARRGGBB).
[[nodiscard]] std::uint32_t fieldBorderColour(bool hasError, bool isEmpty);

// The amber of a form line's bar.
inline constexpr std::uint32_t kFormAccentColour = palette::kAmber;

// The look of a form's text fields.
inline constexpr std::uint32_t kFieldFill = 0x80000000;
inline constexpr double kFieldCornerRadius = 5;
inline constexpr double kFieldBorderWidth = 1;
inline constexpr double kFieldPadding = 20;
// The details field grows with its text up to this many lines, then scrolls within itself.
inline constexpr int kDetailsVisibleLines = 8;
// The receipt picture fits inside this square (never enlarged).
inline constexpr int kReceiptPictureSide = 200;

}  // namespace sdkui
