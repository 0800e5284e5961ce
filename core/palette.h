#pragma once

#include <cstdint>

namespace sdkui::palette {

// The module's colours (0xAARRGGBB), each named once; styles and looks take them from here.
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kBlack = 0xFF000000;
// Form accents (a line's bar, a typed field's border) and the receipt and policy links.
inline constexpr std::uint32_t kAmber = 0xFFFFAB00;
// Primary buttons and the legal screen's document links.
inline constexpr std::uint32_t kGold = 0xFFFCAF17;
// Error texts and the border of a field in error.
inline constexpr std::uint32_t kErrorRed = 0xFFFC5555;
// Body text, and the quieter grey of footers and the restore link.
inline constexpr std::uint32_t kBodyGrey = 0xFFA8A8A8;
inline constexpr std::uint32_t kFooterGrey = 0xFF888888;
inline constexpr std::uint32_t kFooterAddressGrey = 0xFF939393;
// The placeholder of a receipt picture that cannot be shown: its fill, and its border and cross.
inline constexpr std::uint32_t kPlaceholderGrey = 0xFFE6E6E6;
inline constexpr std::uint32_t kPlaceholderLineGrey = 0xFFB0B0B0;
// The border of an empty form field.
inline constexpr std::uint32_t kEmptyFieldGrey = 0xFF505050;

}  // namespace sdkui::palette
