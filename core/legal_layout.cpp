/*
 * Works out the legal screen's sizes from the view alone. A 1000 wide view that is not a small
 * screen gives a basis of 800, blocks of 320, a content width of 670 and a button of 240.
 */
#include "legal_layout.h"

#include <algorithm>

#include "spacing.h"

namespace sdkui {

LegalLayout legalLayout(double viewWidth, double viewHeight, bool smallScreen) {
    const double b = std::min(viewWidth, 800.0);
    const double k = smallScreen ? 0.48 : 0.4;
    const double g = smallScreen ? 10.0 : 30.0;
    const bool tall = viewHeight > 500;
    return {
        .wide = viewWidth > 550,
        .basis = b,
        .blockWidth = b * k,
        .blockGap = g,
        .contentWidth = 2 * b * k + g,
        .buttonWidth = b * (smallScreen ? 0.38 : 0.3),
        .logoHeight = tall ? 100.0 : 40.0,
        .gapAfterLogo = tall ? 30.0 : 20.0,
        .gapAfterHeading = smallScreen ? spacing::kTight : spacing::kSmall,
    };
}

}  // namespace sdkui
