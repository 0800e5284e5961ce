#pragma once

namespace sdkui {

// The numbers of the options screen's layout for a view width; worked out on every redraw.
struct OptionsLayout {
    bool wide;            // the view is wider than 550
    double contentBasis;  // c: the view width, at most 1000
    double columnWidth;   // wide: the text column and the button column
    double columnGap;     // wide: between the two columns
    double footerWidth;   // wide: the centred footer box
    double logoHeight;    // the logo's box, kept even without a picture
    double gapAfterLogo;
    double gapAfterHeading;
    double gapAfterSubheading;  // narrow: between the texts and the buttons
    double gapAboveButtons;     // wide and dismissable: room under the close button

    friend bool operator==(const OptionsLayout&, const OptionsLayout&) = default;
};

[[nodiscard]] OptionsLayout optionsLayout(double viewWidth, bool smallScreen, bool dismissable);

}  // namespace sdkui
