#pragma once

#include <span>
#include <vector>

namespace sdkui {

// Pages fade in and out linearly over this time.
inline constexpr int kPageFadeMilliseconds = 300;

// Opacity of each page of a stack, bottom first, from each page's entry progress (0 to 1): its
// own progress times one minus the progress of the page directly above it.
[[nodiscard]] std::vector<double> pageOpacities(std::span<const double> entryProgress);

}  // namespace sdkui
