/*
 * Checks the rules behind the widgets as plain functions from input to result: button colours and
 * sizes, orientation images, scroll shade, margins, links in texts, touch areas and asset paths.
 * Most tests walk a table of cases and name the failing one in the message. The link splitters
 * also run on texts of about a megabyte, on a thread that runOnSmallStack gives a small stack, to
 * show that their stack use does not grow with the text.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <functional>

#include "core/asset_path.h"
#include "core/button_look.h"
#include "core/linked_text.h"
#include "core/screen_frame.h"
#include "core/touch_shape.h"

namespace sdkui {
namespace {

// Runs work to its end on a new thread whose stack holds stackBytes.
void runOnSmallStack(std::size_t stackBytes, std::function<void()> work) {
    // A failed ASSERT leaves only this function, so the caller goes on with whatever its variables
    // held before.
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
    pthread_t thread;
    // The thread gets a pointer to the local work, not a copy, so this function must not return
    // before the thread ends.
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* argument) -> void* {
                      (*static_cast<std::function<void()>*>(argument))();
                      return nullptr;
                  },
                  &work),
              0);
    // Joining keeps work alive long enough and also makes the results that the thread wrote
    // visible to the caller.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(ButtonLook, TheFirstSetFlagInPrecedenceChoosesTheLook) {
    struct Case {
        const char* name;
        ButtonFlags flags;
        ButtonLook look;
    };
    // Disabled wins over issue, issue over error, and error over primary. The last two colours of
    // each row belong together: the pressed fill is the fill with its alpha, the top byte, lowered
    // by 0x1E, as in 0x66 to 0x48 or 0xFF to 0xE1.
    const Case cases[] = {
        {"plain", {}, {0xFFFFFFFF, 0xFFFFFFFF, 0x66000000, 0x48000000}},
        {"primary", {.primary = true}, {0xFF000000, 0xFFFCAF17, 0xFFFCAF17, 0xE1FCAF17}},
        {"error", {.error = true}, {0xFFFFFFFF, 0xFFE40E0E, 0xFFCB2323, 0xE1CB2323}},
        {"issue", {.issue = true}, {0xFFE0D9D9, 0xFF616161, 0xDC494949, 0xBE494949}},
        {"disabled", {.disabled = true}, {0xFF7F7F7F, 0xFF171717, 0xFF171717, 0xE1171717}},
        {"disabled over primary",
         {.primary = true, .disabled = true},
         {0xFF7F7F7F, 0xFF171717, 0xFF171717, 0xE1171717}},
        {"issue over error",
         {.error = true, .issue = true},
         {0xFFE0D9D9, 0xFF616161, 0xDC494949, 0xBE494949}},
        {"error over primary",
         {.primary = true, .error = true},
         {0xFFFFFFFF, 0xFFE40E0E, 0xFFCB2323, 0xE1CB2323}},
        {"disabled over all",
         {true, true, true, true},
         {0xFF7F7F7F, 0xFF171717, 0xFF171717, 0xE1171717}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ButtonLook look = buttonLook(c.flags);
        EXPECT_EQ(look.text, c.look.text);
        EXPECT_EQ(look.border, c.look.border);
        EXPECT_EQ(look.fill, c.look.fill);
        EXPECT_EQ(look.pressedFill, c.look.pressedFill);
    }
    // An alpha of 0x1D is one less than the step of 0x1E, so a plain subtraction would wrap around
    // instead of giving 0.
    EXPECT_EQ(pressedFill(0x1DABCDEF), 0x00ABCDEFu) << "alpha never goes below zero";
}

TEST(ButtonLook, BoxFollowsSmallScreen) {
    EXPECT_EQ(buttonBox(true).height, 50);
    EXPECT_EQ(buttonBox(true).margin, 5);
    EXPECT_EQ(buttonBox(false).height, 60);
    EXPECT_EQ(buttonBox(false).margin, 10);
}

TEST(ScreenFrame, OrientImageReplacesEveryPlaceholderByOrientation) {
    // Horizontal needs a width greater than the height, so a square counts as vertical. The
    // placeholder must match exactly, with its case and closing bracket; otherwise the path comes
    // back unchanged.
    const struct {
        double width, height;
        const char* pathTemplate;
        const char* path;
    } cases[] = {
        {375, 812, "assets/images/bg.[orientation].png", "assets/images/bg.vertical.png"},
        {812, 375, "assets/images/bg.[orientation].png", "assets/images/bg.horizontal.png"},
        {500, 500, "assets/images/bg.[orientation].png", "assets/images/bg.vertical.png"},
        {812, 375, "[orientation]/bg.[orientation].png", "horizontal/bg.horizontal.png"},
        {812, 375, "assets/images/tavrinbg.png", "assets/images/tavrinbg.png"},
        {812, 375, "[Orientation] [orientation", "[Orientation] [orientation"},
        {812, 375, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orientImage(c.width, c.height, c.pathTemplate), c.path) << c.pathTemplate;
    }
}

TEST(ScreenFrame, ShadeGrowsWithTheScrollOffsetUpTo128) {
    // The alphas fit offset * 128 / 200, rounded down and held between 0 and 128: 1.6 gives 1.024
    // and so 1, and 199.9 gives 127.9 and so 127.
    const struct {
        double offset;
        int alpha;
    } cases[] = {{-40, 0},  {0, 0},       {1, 0},     {1.6, 1},   {50, 32},
                 {100, 64}, {199.9, 127}, {200, 128}, {1000, 128}};
    for (const auto& c : cases) {
        EXPECT_EQ(shadeAlpha(c.offset), c.alpha) << c.offset;
    }
}

TEST(ScreenFrame, SafeMarginsTakeTheLargerOfInsetAndMinimum) {
    // Insets are listed as left, top, right, bottom. The minimum is 5 on each side for small
    // screens, and 24 at the sides with 15 above and below for large ones. Each side is decided
    // alone, so a top inset of 47 stays 47 while a left inset of 0 becomes 24. Nested ignores the
    // insets, so the same 47 gives 15.
    const struct {
        const char* name;
        Insets insets;
        bool small, nested;
        Insets margins;
    } cases[] = {
        {"no insets, small", {}, true, false, {5, 5, 5, 5}},
        {"no insets, large", {}, false, false, {24, 15, 24, 15}},
        {"notch and home bar", {0, 47, 0, 34}, false, false, {24, 47, 24, 34}},
        {"landscape notch", {44, 0, 44, 21}, true, false, {44, 5, 44, 21}},
        {"small insets lose to the minimum", {3, 10, 3, 10}, false, false, {24, 15, 24, 15}},
        {"nested adds only the minimum", {0, 47, 0, 34}, false, true, {24, 15, 24, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(safeMargins(c.insets, c.small, c.nested), c.margins);
    }
}

using Kind = TextPiece::Kind;

TEST(LinkedText, PolicyLineFindsBracketedLinks) {
    // Text before a link becomes a Toggle piece, left out when empty, and the rest after the last
    // link is a Plain piece that is present even when empty. A text without links is one Plain
    // piece. A link runs from the first opening bracket to the last closing one on its line, and
    // the brackets themselves are dropped. A period just before the closing bracket moves to the
    // start of the following piece.
    const struct {
        const char* name;
        const char* text;
        std::vector<TextPiece> pieces;
    } cases[] = {
        {"no brackets", "I accept", {{Kind::Plain, "I accept"}}},
        {"link in the middle",
         "I accept the [terms] today",
         {{Kind::Toggle, "I accept the "}, {Kind::Link, "terms"}, {Kind::Plain, " today"}}},
        {"greedy to the last bracket of the line",
         "Read [one] and [two]",
         {{Kind::Toggle, "Read "}, {Kind::Link, "one] and [two"}, {Kind::Plain, ""}}},
        {"carriage return ends a line too", "[a\rb]", {{Kind::Plain, "[a\rb]"}}},
        {"one link per line",
         "[a] x\nand [b]",
         {{Kind::Link, "a"}, {Kind::Toggle, " x\nand "}, {Kind::Link, "b"}, {Kind::Plain, ""}}},
        {"period moves out of the link",
         "I agree to the [Privacy Policy.]",
         {{Kind::Toggle, "I agree to the "}, {Kind::Link, "Privacy Policy"}, {Kind::Plain, "."}}},
        {"moved period heads the next toggle",
         "[a.] b\n[c]",
         {{Kind::Link, "a"}, {Kind::Toggle, ". b\n"}, {Kind::Link, "c"}, {Kind::Plain, ""}}},
        {"only one period moves", "[x..]", {{Kind::Link, "x."}, {Kind::Plain, "."}}},
        {"empty link", "a []", {{Kind::Toggle, "a "}, {Kind::Link, ""}, {Kind::Plain, ""}}},
        {"unclosed bracket", "a [b", {{Kind::Plain, "a [b"}}},
        {"empty text", "", {{Kind::Plain, ""}}},
        {"markup stays text",
         "<b>[&amp;]</b>",
         {{Kind::Toggle, "<b>"}, {Kind::Link, "&amp;"}, {Kind::Plain, "</b>"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(policyLinePieces(c.text), c.pieces);
    }
}

TEST(LinkedText, FooterFindsAddresses) {
    // An address needs a dot with word characters on both sides, so a closing full stop stays
    // outside it. Only ASCII counts as a word character, which is why the accented name before
    // ".fr" yields no address. As with policy lines, the list ends in a Plain piece, even an empty
    // one, but no empty piece is put before an address.
    const struct {
        const char* name;
        const char* text;
        std::vector<TextPiece> pieces;
    } cases[] = {
        {"no dotted word", "All rights reserved", {{Kind::Plain, "All rights reserved"}}},
        {"address then a full stop",
         "Visit www.tavrin.com.",
         {{Kind::Plain, "Visit "}, {Kind::Address, "www.tavrin.com"}, {Kind::Plain, "."}}},
        {"scheme and path",
         "See https://tavrin.com/legal/terms?x=1 now",
         {{Kind::Plain, "See "},
          {Kind::Address, "https://tavrin.com/legal/terms?x=1"},
          {Kind::Plain, " now"}}},
        {"query ends before & and #",
         "a.com/p?x=1&y=2 b.org#top",
         {{Kind::Address, "a.com/p?x=1"},
          {Kind::Plain, "&y=2 "},
          {Kind::Address, "b.org"},
          {Kind::Plain, "#top"}}},
        {"abbreviation is taken for an address",
         "e.g. this",
         {{Kind::Address, "e.g"}, {Kind::Plain, ". this"}}},
        {"version numbers too", "v1.2", {{Kind::Address, "v1.2"}, {Kind::Plain, ""}}},
        {"unknown scheme is not part of it",
         "mailto:help.desk@x.io",
         {{Kind::Plain, "mailto:"},
          {Kind::Address, "help.desk"},
          {Kind::Plain, "@"},
          {Kind::Address, "x.io"},
          {Kind::Plain, ""}}},
        {"non-ASCII ends an address",
         "caf\xc3\xa9.fr x.fr",
         {{Kind::Plain, "caf\xc3\xa9.fr "}, {Kind::Address, "x.fr"}, {Kind::Plain, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(footerPieces(c.text), c.pieces);
    }
}

// Host texts of any length are split on a thread with a small stack (a phone's UI thread has
// about 1 MiB), with and without matches, and the pieces still add up to the text.
TEST(LinkedText, HugeTextsNeitherOverflowTheStackNorLoseText) {
    constexpr std::size_t kSize = 1 << 20;
    const struct {
        const char* name;
        std::string text;
        std::size_t policyLinks;
        std::size_t footerAddresses;
    } cases[] = {
        {"one unbroken word", std::string(kSize, 'a'), 0, 0},
        {"one dotted word", std::string(kSize / 2, 'a') + "." + std::string(kSize / 2, 'b'), 0, 1},
        {"one bracket pair around it all", "[" + std::string(kSize, 'x') + ".]", 1, 0},
        {"many short links",
         [] {
             std::string text;
             // Each round adds 30 bytes. Since 1048576 / 30 is 34952.5, the loop stops after 34953
             // rounds, which is the kSize / 30 + 1 expected below for links and addresses alike.
             while (text.size() < kSize) {
                 text += "see [terms] at www.tavrin.com\n";
             }
             return text;
         }(),
         kSize / 30 + 1, kSize / 30 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TextPiece> policy;
        std::vector<TextPiece> footer;
        // The stack of 256 KiB is a quarter of the text's size, so a splitter that recursed once
        // per character would overflow it.
        runOnSmallStack(256 * 1024, [&] {
            policy = policyLinePieces(c.text);
            footer = footerPieces(c.text);
        });
        const auto count = [](const std::vector<TextPiece>& pieces, Kind kind) {
            return std::size_t(std::count_if(pieces.begin(), pieces.end(),
                                             [kind](const auto& p) { return p.kind == kind; }));
        };
        EXPECT_EQ(count(policy, Kind::Link), c.policyLinks);
        EXPECT_EQ(count(footer, Kind::Address), c.footerAddresses);
        std::string joined;
        // Only the footer pieces can be joined back into the text, because policy pieces lose the
        // brackets around their links.
        for (const auto& piece : footer) {
            joined += piece.text;
        }
        EXPECT_EQ(joined, c.text);
    }
}

TEST(TouchShape, RoundedBoxesTakeTouchesOnlyOnTheirShape) {
    // In a box of 10 by 10, radius 5 makes a circle around (5, 5). The point (0.5, 0.5) lies 6.36
    // from the centre and is outside, (1.6, 1.6) lies 4.81 away and is inside, and a distance of
    // exactly 5 still counts as inside. Radius 50 refuses (0.5, 0.5) just as radius 5 does.
    const struct {
        const char* name;
        double radius;
        double x, y;
        bool inside;
    } cases[] = {
        {"dot centre", 5, 5, 5, true},
        {"dot edge", 5, 10, 5, true},
        {"dot corner of its square", 5, 0.5, 0.5, false},
        {"dot just inside the diagonal", 5, 1.6, 1.6, true},
        {"outside", 5, 11, 5, false},
        {"square corner", 0, 0, 0, true},
        {"radius larger than half", 50, 0.5, 0.5, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(insideRoundedBox(10, 10, c.radius, c.x, c.y), c.inside) << c.name;
    }
}

TEST(AssetPath, HostNamesStayInsideTheAssetFolders) {
    // Accepted names come back tidied: "." and doubled slashes vanish, and ".." is folded away as
    // long as it stays below the starting folder. Names that climb above it, start at the root, or
    // contain a colon or backslash as shown are refused, and so are those with nothing left after
    // folding, such as "a/..".
    const struct {
        const char* name;
        const char* path;  // nullptr: refused
    } cases[] = {
        {"assets/images/logo.png", "assets/images/logo.png"},
        {"assets/./images//logo.png", "assets/images/logo.png"},
        {"assets/images/../images/logo.png", "assets/images/logo.png"},
        {"a/../../etc/passwd", nullptr},
        {"../secret.png", nullptr},
        {"/etc/passwd", nullptr},
        {"C:/x.png", nullptr},
        {"file:///x.png", nullptr},
        {"qrc:/x.png", nullptr},
        {"a\\..\\..\\x.png", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"a/..", nullptr},
    };
    for (const auto& c : cases) {
        const auto path = confineAssetPath(c.name);
        // A null path cannot be compared as text, so a refusal is checked by the result being
        // empty.
        if (c.path == nullptr) {
            EXPECT_FALSE(path) << c.name;
        } else {
            EXPECT_EQ(path, c.path) << c.name;
        }
    }
}

}  // namespace
}  // namespace sdkui
