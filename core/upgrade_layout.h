#pragma once

namespace sdkui {

// The numbers of the upgrade request form's layout for a view width. Narrow up to 800 wide: one
// column of 400 (the available width where less) with the logo at its top. Wide beyond: 100 down,
// the logo beside a column of 450, a gap of 20 between them.
struct UpgradeLayout {
    bool wide;
    double logoWidth;
    double logoGap;      // wide: between the logo and the column
    double columnWidth;  // narrow: the most the column takes
    double top;          // wide: above the logo and the column

    [[nodiscard]] constexpr double contentWidth() const {
        return wide ? logoWidth + logoGap + columnWidth : columnWidth;
    }

    friend bool operator==(const UpgradeLayout&, const UpgradeLayout&) = default;
};

[[nodiscard]] constexpr UpgradeLayout upgradeLayout(double viewWidth) {
    return viewWidth > 800 ? UpgradeLayout{true, 137, 20, 450, 100}
                           : UpgradeLayout{false, 137, 20, 400, 0};
}

}  // namespace sdkui
