/*
 * Computes the frame around a screen's content from plain numbers: the background's path, the
 * shade's alpha and the margins. The functions keep no state and do not call each other.
 */
#include "screen_frame.h"

#include <algorithm>

namespace sdkui {

std::string orientImage(double viewWidth, double viewHeight, std::string_view pathTemplate) {
    constexpr std::string_view placeholder = "[orientation]";
    const std::string_view orientation = viewWidth > viewHeight ? "horizontal" : "vertical";
    std::string path;
    std::size_t from = 0;
    for (auto at = pathTemplate.find(placeholder); at != std::string_view::npos;
         at = pathTemplate.find(placeholder, from)) {
        path.append(pathTemplate.substr(from, at - from)).append(orientation);
        // The search resumes after the placeholder, so each round moves on and the inserted word
        // is not scanned.
        from = at + placeholder.size();
    }
    path.append(pathTemplate.substr(from));
    return path;
}

int shadeAlpha(double scrollOffset) {
    // The cast drops the fraction: offset 2 gives 1.28, so 1.
    return static_cast<int>(std::clamp(scrollOffset / 200.0, 0.0, 1.0) * 128.0);
}

Insets safeMargins(const Insets& platformInsets, bool smallScreen, bool nested) {
    // Left and right get 24, top and bottom 15 on a larger screen; a platform inset of 30 on the
    // left wins over that, one of 10 at the top does not.
    const Insets minimum = smallScreen ? Insets{5, 5, 5, 5} : Insets{24, 15, 24, 15};
    if (nested) {
        return minimum;
    }
    return {std::max(platformInsets.left, minimum.left), std::max(platformInsets.top, minimum.top),
            std::max(platformInsets.right, minimum.right),
            std::max(platformInsets.bottom, minimum.bottom)};
}

}  // namespace sdkui
