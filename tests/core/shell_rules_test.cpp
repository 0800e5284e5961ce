/*
 * Covers rules shared across screens that can be checked without a window: the small-screen test,
 * page opacities during a transition, arrow-key focus movement and what a screen reader says after
 * a change. The functions work on plain values, with pages, boxes and nodes given as lists. Focus
 * results are indexes into the list of boxes, and nodes are matched between two trees by id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/announcements.h"
#include "core/focus_direction.h"
#include "core/page_fade.h"
#include "core/view_metrics.h"

namespace sdkui {
namespace {

TEST(ViewMetrics, SmallScreenWhenTheShortestSideIsBelow375) {
    // Orientation does not matter: 375x812 and 812x375 are both just large enough, because 375
    // itself is not small.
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

TEST(PageFade, APageFadesOverTheOneBelowWhichStaysWholeUntilCovered) {
    // Progress runs from the bottom page to the top one. A page's opacity is its own progress
    // until a page above it reaches 1, and then 0: {1, 0.4} stays as it is, {1, 1} becomes {0, 1}.
    // Hiding the lower page earlier would let the background show through the half-faded one.
    const struct {
        const char* name;
        std::vector<double> progress;
        std::vector<double> opacity;
    } cases[] = {
        {"start page alone", {1}, {1}},
        {"mid push", {1, 0.4}, {1, 0.4}},
        {"push done covers", {1, 1}, {0, 1}},
        {"three with the middle leaving", {1, 0.5, 0}, {1, 0.5, 0}},
        {"a push over a page still fading in", {1, 0.5, 0.2}, {1, 0.5, 0.2}},
        {"three, the top one wholly in", {1, 1, 1}, {0, 0, 1}},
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

// A wide options screen: a text block on the left, four stacked buttons on the right, the close
// button in the top right corner and two addresses in the footer.
TEST(FocusDirection, ArrowsMoveToTheNearestControlThatWay) {
    const FocusBox heading{0, 200, 300, 100};
    const FocusBox button1{350, 150, 300, 50};
    const FocusBox button2{350, 210, 300, 50};
    const FocusBox button3{350, 270, 300, 50};
    const FocusBox close{700, 0, 44, 44};
    const FocusBox address1{200, 500, 80, 20};
    const FocusBox address2{300, 500, 80, 20};
    // The order here gives the indexes used in the table: 0 is the heading, 1 to 3 the buttons, 4
    // the close button, 5 and 6 the addresses.
    const std::vector<FocusBox> boxes{heading, button1,  button2, button3,
                                      close,   address1, address2};
    // The middle of the heading is at y 250, so button2 at 235 is closer than button3 at 295. Down
    // from button3 picks address2, whose 300 to 380 overlaps the button's 350 to 650, while
    // address1 ends at 280. The focused box is itself in the list and must not be picked, hence -1
    // at the edges.
    const struct {
        const char* name;
        int from;
        FocusDirection direction;
        int to;
    } cases[] = {
        {"down a column", 1, FocusDirection::Down, 2},
        {"up a column", 3, FocusDirection::Up, 2},
        {"up from the top button reaches the corner", 1, FocusDirection::Up, 4},
        {"right from the text lands on the button level with it", 0, FocusDirection::Right, 2},
        {"left from a button lands on the text", 2, FocusDirection::Left, 0},
        {"down from the last button goes to the footer", 3, FocusDirection::Down, 6},
        {"along the footer", 5, FocusDirection::Right, 6},
        {"back along the footer", 6, FocusDirection::Left, 5},
        {"nothing right of the corner", 4, FocusDirection::Right, -1},
        {"nothing below the footer", 5, FocusDirection::Down, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nearestInDirection(boxes[static_cast<std::size_t>(c.from)], boxes, c.direction),
                  c.to);
    }
}

TEST(FocusDirection, ABoxInTheBeamBeatsANearerOneBesideIt) {
    const FocusBox focused{100, 0, 100, 40};
    // Far below but straight under, and near but off to the side.
    const std::vector<FocusBox> boxes{{100, 400, 100, 40}, {260, 60, 100, 40}};
    // Box 0 shares the x range 100 to 200 and wins with a gap of 360; box 1 is just 20 below but
    // starts at x 260.
    EXPECT_EQ(nearestInDirection(focused, boxes, FocusDirection::Down), 0);
    EXPECT_EQ(nearestInDirection(focused, {}, FocusDirection::Down), -1);
}

TEST(Announcements, WhatAReaderSaysUnasked) {
    const ReadNode window{1, "window", "Servers under maintenance", ""};
    const ReadNode heading{2, "heading", "Servers under maintenance", ""};
    const ReadNode body{3, "text", "Back soon.", ""};
    const ReadNode button{4, "button", "Check again", ""};
    const std::vector<ReadNode> notice{window, heading, body, button};
    // Builds the changed tree from a fresh copy of notice, so the rows do not affect each other. A
    // node with a known id is replaced in place, and a new id goes at the end.
    const auto with = [&notice](std::vector<ReadNode> changes) {
        std::vector<ReadNode> tree = notice;
        for (const ReadNode& change : changes) {
            const auto same = std::find_if(tree.begin(), tree.end(),
                                           [&](const ReadNode& n) { return n.id == change.id; });
            if (same != tree.end()) {
                *same = change;
            } else {
                tree.push_back(change);
            }
        }
        return tree;
    };
    // Speech comes from a changed window name, a known heading or text reworded, a progressbar
    // appearing or a button turning into one. The first tree, new plain text and reworded buttons
    // stay silent. The flag is true in the one row where a new text has its fourth field filled;
    // when the window name changes as well, such a text is not said and the name alone is.
    const struct {
        const char* what;
        std::vector<ReadNode> before;
        std::vector<ReadNode> after;
        std::vector<Announcement> said;
    } cases[] = {
        {"the first tree", {}, notice, {}},
        {"nothing changed", notice, notice, {}},
        {"a new page says its name alone",
         notice,
         {{1, "window", "Before you play", ""},
          {5, "heading", "Before you play", ""},
          {6, "text", "Please read.", "Terms"}},
         {{"Before you play", false}}},
        {"a heading reworded",
         notice,
         with({{2, "heading", "Back at 15:00", ""}}),
         {{"Back at 15:00", false}}},
        {"a text reworded", notice, with({{3, "text", "Soon.", ""}}), {{"Soon.", false}}},
        {"a new text is read when reached", notice, with({{7, "text", "More.", ""}}), {}},
        {"an error appears",
         notice,
         with({{8, "text", "Enter your e-mail.", "E-mail"}}),
         {{"Enter your e-mail.", true}}},
        {"a busy view appears",
         notice,
         with({{9, "progressbar", "Signing in", ""}}),
         {{"Signing in", false}}},
        {"a button turns busy",
         notice,
         with({{4, "progressbar", "Check again", ""}}),
         {{"Check again", false}}},
        {"a button reworded is read when reached",
         notice,
         with({{4, "button", "Try again", ""}}),
         {}},
        {"an empty status says nothing", notice, with({{9, "progressbar", "", ""}}), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(announcementsFor(c.before, c.after), c.said) << c.what;
    }
}

}  // namespace
}  // namespace sdkui
