/*
 * Checks the easing curves and the pager arithmetic built on them. A curve maps time to progress
 * and is compared with independently computed figures. pagePosition() turns an offset into a
 * fractional page, from which the dot and caption functions derive how strongly an index shows.
 */
#include "core/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sdkui {
namespace {

// Values of the curves solved by plain bisection on x(t), to 1e-6.
TEST(Easing, CurvesMatchTheirKnownValues) {
    // The ease-in-out rows mirror each other: 0.129162 + 0.870838 = 1.
    const struct {
        const char* name;
        CubicBezier curve;
        double time;
        double progress;
    } cases[] = {
        {"ease-out start", kEaseOut, 0, 0},
        {"ease-out end", kEaseOut, 1, 1},
        {"ease-out 0.5", kEaseOut, 0.5, 0.684643},
        {"ease-out 0.15", kEaseOut, 0.15, 0.235869},
        {"ease-in-out 0.5", kEaseInOut, 0.5, 0.5},
        {"ease-in-out 0.25", kEaseInOut, 0.25, 0.129162},
        {"ease-in-out 0.75", kEaseInOut, 0.75, 0.870838},
        {"standard 0.25", kStandardEase, 0.25, 0.408511},
        {"standard 0.5", kStandardEase, 0.5, 0.802403},
        {"standard 0.75", kStandardEase, 0.75, 0.960459},
        {"below 0 clamps", kStandardEase, -1, 0},
        {"above 1 clamps", kStandardEase, 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve(c.time), c.progress, 1e-6) << c.name;
    }
}

TEST(Easing, CurvesRiseMonotonically) {
    for (const CubicBezier& curve : {kEaseOut, kEaseInOut, kStandardEase}) {
        double last = 0;
        for (int i = 1; i <= 1000; ++i) {
            const double value = curve(i / 1000.0);
            // The 1e-12 slack absorbs rounding between neighbouring steps.
            EXPECT_GE(value, last - 1e-12);
            last = value;
        }
        EXPECT_DOUBLE_EQ(last, 1.0);
    }
}

TEST(Easing, PagePositionIsOffsetOverWidthNeverBelowZero) {
    // A width of zero or less gives no position at all, while a negative offset counts as page 0.
    EXPECT_EQ(pagePosition(0, 0), std::nullopt);
    EXPECT_EQ(pagePosition(100, -1), std::nullopt);
    EXPECT_EQ(pagePosition(195, 390), 0.5);
    EXPECT_EQ(pagePosition(-30, 390), 0.0);
    EXPECT_EQ(pagePosition(1170, 390), 3.0);
}

TEST(Easing, DotsAndCaptionsFollowThePage) {
    // Strength depends on the distance from page to index: at 0.5 the ease-out curve gives
    // 0.684643, and 255 times that is 174.58, rounded to 175. From a distance of 1 on, the dot
    // stays at 60 and the caption at 0.
    const struct {
        double page;
        int index;
        int alpha;
        double opacity;
    } cases[] = {
        {0, 0, 255, 1},  {0, 1, 60, 0},  {0.5, 0, 175, 0.5}, {0.5, 1, 175, 0.5},
        {0.5, 2, 60, 0}, {1, 1, 255, 1}, {2, 0, 60, 0},      {1.15, 0, 60, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pageDotAlpha(c.page, c.index), c.alpha) << c.page << " " << c.index;
        EXPECT_NEAR(captionOpacity(c.page, c.index), c.opacity, 1e-9) << c.page << " " << c.index;
    }
    EXPECT_EQ(pageDotAlpha(1.25, 1), int(std::lround(255 * kEaseOut(0.75))));
    EXPECT_NEAR(captionOpacity(1.25, 1), kEaseInOut(0.75), 1e-12);
}

}  // namespace
}  // namespace sdkui
