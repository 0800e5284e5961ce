#include <gtest/gtest.h>

#include "core/page_fade.h"
#include "core/view_metrics.h"

namespace sdkui {
namespace {

TEST(ViewMetrics, SmallScreenWhenTheShortestSideIsBelow375) {
    const struct {
        double width, height;
        bool small;
    } cases[] = {
        {375, 812, false},  {374.5, 800, true}, {320, 568, true},
        {768, 1024, false}, {812, 375, false},  {568, 320, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSmallScreen(c.width, c.height), c.small) << c.width << "x" << c.height;
    }
}

TEST(PageFade, EachPageShowsItsProgressTimesWhatTheOneAboveLeaves) {
    const struct {
        const char* name;
        std::vector<double> progress;
        std::vector<double> opacity;
    } cases[] = {
        {"start page alone", {1}, {1}},
        {"mid push", {1, 0.4}, {0.6, 0.4}},
        {"push done covers", {1, 1}, {0, 1}},
        {"three with the middle leaving", {1, 0.5, 0}, {0.5, 0.5, 0}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opacity = pageOpacities(c.progress);
        ASSERT_EQ(opacity.size(), c.opacity.size());
        for (std::size_t i = 0; i < opacity.size(); ++i) {
            EXPECT_DOUBLE_EQ(opacity[i], c.opacity[i]) << i;
        }
    }
}

}  // namespace
}  // namespace sdkui
