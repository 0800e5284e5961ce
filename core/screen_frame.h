#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "palette.h"
#include "view_metrics.h"

namespace sdkui {

// The background path for the view's orientation: every "[orientation]" becomes "horizontal"
// in a view wider than tall and "vertical" otherwise (a square view is vertical).
[[nodiscard]] std::string orientImage(double viewWidth, double viewHeight,
                                      std::string_view pathTemplate);

// The alpha (0 to 128) of the top-right end of the frame's shade at a scroll offset: transparent
// at rest, 64 at 100 pixels, 128 from 200 on; negative offsets (bouncing past the top) give 0.
[[nodiscard]] int shadeAlpha(double scrollOffset);

// The margins of a Safe: per side the larger of the platform inset and the minimum margin. In a
// Safe nested in another the insets are used up, so only the minimum margins remain.
[[nodiscard]] Insets safeMargins(const Insets& platformInsets, bool smallScreen, bool nested);

// The empty margin around the close button's picture, which does not react to touch.
inline constexpr double kCloseButtonMargin = 10;

// What every screen stands on where no picture covers it (0xAARRGGBB).
inline constexpr std::uint32_t kScreenColour = 0xFF000000;

// The ring around the control that has the keyboard's focus, drawn this far outside the control:
// white, which stands out on the dark screens and on the amber buttons alike.
inline constexpr std::uint32_t kFocusRingColour = palette::kWhite;
inline constexpr double kFocusRingWidth = 2;
inline constexpr double kFocusRingGap = 3;

}  // namespace sdkui
