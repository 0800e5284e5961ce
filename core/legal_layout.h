#pragma once

namespace sdkui {

// The numbers of the legal screen's layout for a view size; worked out on every redraw.
struct LegalLayout {
    bool wide;            // the view is wider than 550
    double basis;         // b: the view width, at most 800
    double blockWidth;    // wide: the text block and the link block, b x k
    double blockGap;      // wide: g, between the two blocks
    double contentWidth;  // wide: W = 2 x b x k + g
    double buttonWidth;   // wide: the button's box at the right end
    double logoHeight;    // 100 in a view taller than 500, else 40
    double gapAfterLogo;  // 30 in a view taller than 500, else 20
    double gapAfterHeading;

    friend bool operator==(const LegalLayout&, const LegalLayout&) = default;
};

[[nodiscard]] LegalLayout legalLayout(double viewWidth, double viewHeight, bool smallScreen);

}  // namespace sdkui
