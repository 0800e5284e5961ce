/*
 * Works out the options screen's sizes from the view width and two flags. A 1200 wide view that is
 * not a small screen gives a basis of 1000, columns of 400 and a footer of 830, which spans both
 * columns and their gap.
 */
#include "options_layout.h"

#include <algorithm>

#include "spacing.h"

namespace sdkui {

OptionsLayout optionsLayout(double viewWidth, bool smallScreen, bool dismissable) {
    const bool wide = viewWidth > 550;
    const double c = std::min(viewWidth, 1000.0);
    return {
        .wide = wide,
        .contentBasis = c,
        .columnWidth = c * (smallScreen ? 0.48 : 0.4),
        .columnGap = smallScreen ? 10.0 : 30.0,
        .footerWidth = smallScreen ? c * 0.96 + 5 : c * 0.8 + 30,
        .logoHeight = smallScreen ? 50.0 : 85.0,
        .gapAfterLogo = smallScreen ? spacing::kSmall : spacing::kMedium,
        .gapAfterHeading = smallScreen ? spacing::kTight : spacing::kSmall,
        .gapAfterSubheading = smallScreen ? 10.0 : 20.0,
        .gapAboveButtons = wide && dismissable ? 10.0 : 0.0,
    };
}

}  // namespace sdkui
