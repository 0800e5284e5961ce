/*
 * Checks the pure rules behind the screens: style names to entry looks, view sizes to layout
 * figures, picture sizes, field border colours and text bounds. The functions take plain values
 * and return a result, so nothing is set up and each table row stands alone. Several rows sit on
 * both sides of a threshold, such as 550 and 551, to fix which side the limit itself belongs to.
 */
#include <gtest/gtest.h>

#include "core/entry_style.h"
#include "core/form_field.h"
#include "core/game_strip.h"
#include "core/legal_layout.h"
#include "core/options_layout.h"
#include "core/upgrade_layout.h"

namespace sdkui {
namespace {

using Kind = EntryLook::Kind;

constexpr EntryLook kPlain{Kind::Button, {}, false, 10};
constexpr EntryLook kPrimary{Kind::Button, {.primary = true}, true, 10};
constexpr EntryLook kError{Kind::Button, {.error = true}, true, 10};
constexpr EntryLook kIssue{Kind::Button, {.issue = true}, true, 10};

TEST(EntryStyle, EachScreenKnowsItsOwnStyleNames) {
    // Names match exactly, so "Primary" and "primary " fall back to kPlain. Three names depend on
    // the screen: awesome is primary for options alone, loading is a spinner for notices alone,
    // and restorelink is a link for options alone.
    const struct {
        const char* style;
        EntryLook notice;
        EntryLook options;
    } cases[] = {
        {"primary", kPrimary, kPrimary},
        {"error", kError, kError},
        {"issue", kIssue, kIssue},
        {"awesome", kPlain, kPrimary},
        {"loading", {Kind::Spinner, {}, false, 0}, kPlain},
        {"restorelink", kPlain, {Kind::Link, {}, false, 20}},
        {"Primary", kPlain, kPlain},
        {"primary ", kPlain, kPlain},
        {"", kPlain, kPlain},
        {"disabled", kPlain, kPlain},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noticeEntryLook(c.style), c.notice) << c.style;
        EXPECT_EQ(optionsEntryLook(c.style), c.options) << c.style;
    }
}

TEST(OptionsLayout, WidthsAndGapsFollowTheViewAndSmallScreen) {
    // The basis is the width capped at 1000, and a column takes 40% of it, or 48% on a small
    // screen. At 551 that is 220.4, and the footer spans two columns plus the gap of 30, 470.8. A
    // small footer adds 5 instead of its column gap of 10: 2 * 153.6 + 5 = 312.2. The gap above
    // the buttons is 10 when the layout is both wide and dismissable, otherwise 0.
    const struct {
        const char* name;
        double width;
        bool small;
        bool dismissable;
        OptionsLayout layout;
    } cases[] = {
        {"phone", 375, false, true, {false, 375, 150, 30, 330, 85, 20, 10, 20, 0}},
        {"small phone", 320, true, false, {false, 320, 153.6, 10, 312.2, 50, 10, 5, 10, 0}},
        {"550 is narrow", 550, false, true, {false, 550, 220, 30, 470, 85, 20, 10, 20, 0}},
        {"551 is wide", 551, false, true, {true, 551, 220.4, 30, 470.8, 85, 20, 10, 20, 10}},
        {"wide, no close", 1024, false, false, {true, 1000, 400, 30, 830, 85, 20, 10, 20, 0}},
        {"c stops at 1000", 1400, false, true, {true, 1000, 400, 30, 830, 85, 20, 10, 20, 10}},
        {"small landscape", 568, true, true, {true, 568, 272.64, 10, 550.28, 50, 10, 5, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OptionsLayout got = optionsLayout(c.width, c.small, c.dismissable);
        EXPECT_EQ(got.wide, c.layout.wide);
        EXPECT_DOUBLE_EQ(got.contentBasis, c.layout.contentBasis);
        EXPECT_DOUBLE_EQ(got.columnWidth, c.layout.columnWidth);
        EXPECT_DOUBLE_EQ(got.columnGap, c.layout.columnGap);
        EXPECT_DOUBLE_EQ(got.footerWidth, c.layout.footerWidth);
        EXPECT_EQ(got.logoHeight, c.layout.logoHeight);
        EXPECT_EQ(got.gapAfterLogo, c.layout.gapAfterLogo);
        EXPECT_EQ(got.gapAfterHeading, c.layout.gapAfterHeading);
        EXPECT_EQ(got.gapAfterSubheading, c.layout.gapAfterSubheading);
        EXPECT_EQ(got.gapAboveButtons, c.layout.gapAboveButtons);
    }
}

TEST(LegalLayout, BlocksButtonAndLogoFollowTheView) {
    // Blocks take 40% or 48% of a basis capped at 800, the button 30% or 38%: 568 * 0.38 = 215.84.
    // The small content width includes the whole gap here, 2 * 272.64 + 10 = 555.28. The logo goes
    // by height instead: 500 gives 40, 501 gives 100.
    const struct {
        const char* name;
        double width;
        double height;
        bool small;
        LegalLayout layout;
    } cases[] = {
        {"phone", 375, 812, false, {false, 375, 150, 30, 330, 112.5, 100, 30, 10}},
        {"550 is narrow", 550, 800, false, {false, 550, 220, 30, 470, 165, 100, 30, 10}},
        {"551 is wide", 551, 800, false, {true, 551, 220.4, 30, 470.8, 165.3, 100, 30, 10}},
        {"b stops at 800", 1000, 800, false, {true, 800, 320, 30, 670, 240, 100, 30, 10}},
        {"500 high is short", 800, 500, false, {true, 800, 320, 30, 670, 240, 40, 20, 10}},
        {"501 high is tall", 800, 501, false, {true, 800, 320, 30, 670, 240, 100, 30, 10}},
        {"small landscape", 568, 320, true, {true, 568, 272.64, 10, 555.28, 215.84, 40, 20, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LegalLayout got = legalLayout(c.width, c.height, c.small);
        EXPECT_EQ(got.wide, c.layout.wide);
        EXPECT_DOUBLE_EQ(got.basis, c.layout.basis);
        EXPECT_DOUBLE_EQ(got.blockWidth, c.layout.blockWidth);
        EXPECT_EQ(got.blockGap, c.layout.blockGap);
        EXPECT_DOUBLE_EQ(got.contentWidth, c.layout.contentWidth);
        EXPECT_DOUBLE_EQ(got.buttonWidth, c.layout.buttonWidth);
        EXPECT_EQ(got.logoHeight, c.layout.logoHeight);
        EXPECT_EQ(got.gapAfterLogo, c.layout.gapAfterLogo);
        EXPECT_EQ(got.gapAfterHeading, c.layout.gapAfterHeading);
    }
}

TEST(UpgradeLayout, WideBeyond800WithTheLogoBesideTheColumn) {
    // A width of 800 is still narrow. There contentWidth() is the 400 column alone, even in a 375
    // view; when wide it adds the logo and the gap, 137 + 20 + 450 = 607.
    EXPECT_EQ(upgradeLayout(800), (UpgradeLayout{false, 137, 20, 400, 0}));
    EXPECT_EQ(upgradeLayout(375).contentWidth(), 400);
    const UpgradeLayout wide = upgradeLayout(800.5);
    EXPECT_EQ(wide, (UpgradeLayout{true, 137, 20, 450, 100}));
    EXPECT_EQ(wide.contentWidth(), 137 + 20 + 450);
}

TEST(GameStrip, PicturesAreThreeByTwoAndAtMost200High) {
    // The height is the view less 100, held between 0 and 200, and the width is 1.5 times that: a
    // view of 250 gives 225 by 150.
    const struct {
        double viewHeight;
        PictureSize size;
    } cases[] = {{900, {300, 200}}, {300, {300, 200}}, {250, {225, 150}},
                 {101, {1.5, 1}},   {100, {0, 0}},     {40, {0, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(gamePictureSize(c.viewHeight), c.size) << c.viewHeight;
    }
    // The leading space stays in the path: the name is inserted as given, not trimmed.
    EXPECT_EQ(gamePicturePath(" skyrunner"), "assets/images/ skyrunner.png");
}

TEST(FormField, TheBorderSaysErrorEmptyOrTyped) {
    // An error decides the colour whatever the second flag says; that flag counts when there is no
    // error.
    EXPECT_EQ(fieldBorderColour(true, false), 0xFFFC5555u);
    EXPECT_EQ(fieldBorderColour(true, true), 0xFFFC5555u);
    EXPECT_EQ(fieldBorderColour(false, true), 0xFF505050u);
    EXPECT_EQ(fieldBorderColour(false, false), 0xFFFFAB00u);
}

TEST(FormField, ABoundKeepsTheStartThatFitsWithoutSplittingAPair) {
    // U+1F600 is the pair D83D DE00.
    const struct {
        // Both counts are in UTF-16 units. With "a", the pair and "b", room for 2 would cut
        // between D83D and DE00, so 1 fits; room for 3 takes the whole pair.
        std::u16string_view text;
        std::size_t room;
        std::size_t fits;
    } cases[] = {{u"", 0, 0},
                 {u"abc", 3, 3},
                 {u"abc", 10, 3},
                 {u"abc", 2, 2},
                 {u"abc", 0, 0},
                 {u"a\U0001F600b", 2, 1},
                 {u"a\U0001F600b", 3, 3},
                 {u"\U0001F600", 1, 0},
                 {u"\u0645\u0631\u062d", 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(fittingLength(c.text, c.room), c.fits)
            << c.text.size() << " units into " << c.room;
    }
}

}  // namespace
}  // namespace sdkui
