#pragma once

namespace sdkui::spacing {

// The gaps between the parts of a screen: a handful of named steps, each written once, that the
// layout rules and the views share.
inline constexpr double kTight = 5;        // a heading to its text on a small screen
inline constexpr double kSmall = 10;       // a heading to its text; between links
inline constexpr double kMedium = 20;      // a logo to its heading; a caption to its buttons
inline constexpr double kLarge = 30;       // texts to buttons; a spinner to its text
inline constexpr double kExtraLarge = 40;  // a check line to the button it unlocks

}  // namespace sdkui::spacing
