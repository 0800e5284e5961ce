/*
 * Turns reported scroll offsets into a page position and signals its changes.
 */
#include "pager.h"

#include "core/easing.h"

namespace sdkui {

QList<double> Pager::standardEase() {
    const auto [x1, y1, x2, y2] = kStandardEase.controlPoints();
    return {x1, y1, x2, y2, 1, 1};
}

int Pager::animationDuration() {
    return kPageAnimationMilliseconds;
}

void Pager::follow(double scrollOffset, double pageWidth) {
    const auto page = pagePosition(scrollOffset, pageWidth);
    if (!page) {
        return;
    }
    // The first valid page is signalled even when it is 0, the value held from the start.
    if (*page != page_ || !laidOut_) {
        page_ = *page;
        laidOut_ = true;
        emit pageChanged();
    }
}

}  // namespace sdkui
