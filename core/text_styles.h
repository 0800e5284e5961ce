#pragma once

#include <cstdint>
#include <optional>

#include "palette.h"

namespace sdkui {

// A text style: pixel size, weight (400 regular to 800), line height as a multiple of the size,
// colour (0xAARRGGBB; none means the module's default text colour) and underline.
struct TextStyle {
    double size;
    int weight;
    double lineHeight;
    std::optional<std::uint32_t> colour;
    bool underline = false;
};

// Text stands over the black of the screen frame, so text without a colour of its own is white.
inline constexpr std::uint32_t kDefaultTextColour = palette::kWhite;

namespace text_styles {

inline constexpr TextStyle body{14, 400, 1.3, palette::kBodyGrey};
inline constexpr TextStyle heading{24, 700, 1.0, std::nullopt};
inline constexpr TextStyle miniHeading{14, 400, 1.5, std::nullopt};
inline constexpr TextStyle error{14, 600, 1.5, palette::kErrorRed};
inline constexpr TextStyle link{14, 400, 1.432, palette::kAmber};
inline constexpr TextStyle footer{10, 400, 1.1, palette::kFooterGrey};
// Text that sets no style of its own (a check box line), in the default text colour.
inline constexpr TextStyle plain{14, 400, 1.3, std::nullopt};
// The legal screen's document links and the heading above them.
inline constexpr TextStyle documentLink{16, 400, 1.3, palette::kGold, true};
inline constexpr TextStyle documentLinkHeading{16, 700, 1.3, palette::kWhite};
// The caption of the options screen's text link: body text in the footer's grey.
inline constexpr TextStyle restoreLink{14, 400, 1.3, palette::kFooterGrey};
// The link at the end of the form's receipt description (its colour and underline; the
// description's paragraph sets the rest).
inline constexpr TextStyle receiptLink{14, 400, 1.3, palette::kWhite, true};
inline constexpr TextStyle footerAddress{10, 400, 1.1, palette::kFooterAddressGrey, true};
// The button's one-line label and its wrapping second line; they take the look's text colour.
inline constexpr TextStyle buttonLabel{12, 800, 1.432, std::nullopt};
inline constexpr TextStyle buttonSubtitle{14, 400, 1.0, std::nullopt};

}  // namespace text_styles

}  // namespace sdkui
