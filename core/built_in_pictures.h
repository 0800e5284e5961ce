#pragma once

#include <string_view>

namespace sdkui::pictures {

// The names of the built-in pictures that screens fall back on, each written once (the asset
// generator draws them under these names).
inline constexpr std::string_view kPlainBackground = "assets/images/tavrinbg.png";
// "[orientation]" becomes "horizontal" or "vertical" with the view.
inline constexpr std::string_view kOrientedBackground = "assets/images/bg.[orientation].png";
inline constexpr std::string_view kClose = "assets/images/close.png";

}  // namespace sdkui::pictures
