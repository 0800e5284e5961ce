#pragma once

#include <span>
#include <vector>

namespace sdkui {

// Pages fade in and out linearly over this time.
inline constexpr int kPageFadeMilliseconds = 300;

// Opacity of each page of a stack, bottom first, from each page's entry progress (0 to 1): its
// own progress while the page directly above it is part-way in, none once that page is wholly
// in. A page fading in (or out) is drawn over the page below at full opacity, so two opaque
// pages cross-fade (the one below shows 1 - p of the picture) and their frame stays opaque:
// a game composing the frame over its scene never sees its scene through a fade.
[[nodiscard]] std::vector<double> pageOpacities(std::span<const double> entryProgress);

}  // namespace sdkui
