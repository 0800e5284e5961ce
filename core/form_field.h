#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// A field the player types in, and the most it keeps, in UTF-16 code units as Qt's text fields
// count (a character outside the Basic Multilingual Plane, as most emoji, counts two). Typing past
// the bound is refused; a pasted or committed text that does not fit keeps the start that does.
struct TypedField {
    std::string_view name;
    std::size_t maxLength;
};

// The longest address mail systems deliver to.
inline constexpr TypedField kEmailField{"the e-mail address", 254};
// Store order and transaction identifiers run to a few dozen characters.
inline constexpr TypedField kTransactionIdField{"the transaction ID", 128};
// Room for a long message; Qt lays a paragraph out again on every key, so the bound also keeps
// each key cheap.
inline constexpr TypedField kDetailsField{"the details", 4000};
inline constexpr std::array kUpgradeTypedFields{kEmailField, kTransactionIdField, kDetailsField};

// The most an input method's composing text (the underlined part it has not committed) keeps.
inline constexpr std::size_t kComposingMaxLength = 256;

// How much of text fits into room UTF-16 code units: all of it, or the longest start that does
// not split a surrogate pair.
[[nodiscard]] std::size_t fittingLength(std::u16string_view text, std::size_t room);

}  // namespace sdkui
