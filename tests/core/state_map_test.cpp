/*
 * Checks how a state map is merged into existing fields through a chain of calls on StateMapMerge,
 * each pairing a key with the field it fills. Null and absent keys leave the field alone. A value
 * of the wrong type throws at its place in the chain, so fields named earlier are already changed
 * and later ones are not. The first four tests share the chain in Fields::merge; the other two
 * cover comma lists and the shortening of long texts.
 */
#include "core/state_map.h"

#include <gtest/gtest.h>

namespace sdkui {
namespace {

// A screen with the shape of the notice screen's first keys: four texts, then a flag.
struct Fields {
    std::string background = "bg";
    std::string logo;
    std::string heading = "h";
    std::string subheading;
    bool dismissable = true;
    std::string button1;

    void merge(const Value& stateMap) {
        // The order of this chain, not the order of entries in the map, decides which fields are
        // already written when a call throws. Moving a call changes what a bad map leaves behind,
        // and the expected values below with it.
        StateMapMerge(stateMap)
            .text("background", background)
            .text("logo", logo)
            .text("heading", heading)
            .text("subheading", subheading)
            .flag("dismissable", dismissable)
            .text("button1", button1);
    }
};

TEST(StateMapMerge, MergesKeysInOrderAndStopsAtTheFirstWrongType) {
    struct Case {
        const char* name;
        Value stateMap;
        bool fails;
        Fields expected;
    };
    // An expected value of {} means the defaults of Fields: "bg", "", "h", "", true, "". The
    // longer lists fill the members by position, so they depend on the declaration order. In the
    // case with "yes" for the flag, button1 comes first in the map yet stays empty, because the
    // chain throws at dismissable before reaching it.
    const Case cases[] = {
        {"empty map changes nothing", Value::Map{}, false, {}},
        {"null and absent keep the field",
         Value::Map{{"heading", nullptr}, {"logo", "l"}},
         false,
         {"bg", "l", "h", "", true, ""}},
        {"unknown keys are ignored",
         Value::Map{{"other", 5}, {"subheading", "s"}},
         false,
         {"bg", "", "h", "s", true, ""}},
        {"empty text is a value", Value::Map{{"heading", ""}}, false, {"bg", "", "", "", true, ""}},
        {"a text for a flag stops after the texts before it",
         Value::Map{{"button1", "b"},
                    {"dismissable", "yes"},
                    {"background", "B"},
                    {"logo", "L"},
                    {"heading", "H"},
                    {"subheading", "S"}},
         true,
         {"B", "L", "H", "S", true, ""}},
        {"a number for a text stops there",
         Value::Map{{"background", "B"}, {"logo", 1}, {"heading", "H"}},
         true,
         {"B", "", "h", "", true, ""}},
        {"a flag for a text stops there", Value::Map{{"background", true}}, true, {}},
        {"false is merged",
         Value::Map{{"dismissable", false}},
         false,
         {"bg", "", "h", "", false, ""}},
        {"a map keyed by numbers has none of the keys", Value::Map{{1, "x"}}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fields fields;
        if (c.fails) {
            EXPECT_THROW(fields.merge(c.stateMap), StateKeyTypeMismatch);
        } else {
            EXPECT_NO_THROW(fields.merge(c.stateMap));
        }
        // The fields are compared after a throw as well, since a failed merge must keep what it
        // wrote before the bad key.
        EXPECT_EQ(fields.background, c.expected.background);
        EXPECT_EQ(fields.logo, c.expected.logo);
        EXPECT_EQ(fields.heading, c.expected.heading);
        EXPECT_EQ(fields.subheading, c.expected.subheading);
        EXPECT_EQ(fields.dismissable, c.expected.dismissable);
        EXPECT_EQ(fields.button1, c.expected.button1);
    }
}

TEST(StateMapMerge, AStateMapThatIsNotAMapChangesNothing) {
    // An empty Value is refused here, unlike Value::Map{}, which merges as a map without keys.
    for (const Value& notAMap : {Value(), Value("status"), Value(Value::List{"a"}), Value(3)}) {
        Fields fields;
        EXPECT_THROW(fields.merge(notAMap), StateMapNotAMap) << describe(notAMap);
        EXPECT_EQ(fields.background, "bg");
    }
}

TEST(StateMapMerge, ExplainsTheFailureWithTheKey) {
    Fields fields;
    try {
        fields.merge(Value::Map{{"logo", 12}});
        FAIL() << "no failure";
    } catch (const StateKeyTypeMismatch& failure) {
        EXPECT_STREQ(failure.what(), "state key \"logo\" needs text, got 12");
    }
}

TEST(StateMapMerge, ALaterDuplicateKeyWins) {
    Fields fields;
    fields.merge(Value::Map{{"logo", "first"}, {"heading", "H"}, {"logo", "last"}});
    EXPECT_EQ(fields.logo, "last");
    // The last entry is chosen before its type is checked: 3 throws, and the earlier "ok" is not
    // used as a fallback, so logo keeps "last" from the first merge.
    EXPECT_THROW(fields.merge(Value::Map{{"logo", "ok"}, {"logo", 3}}), StateKeyTypeMismatch);
    EXPECT_EQ(fields.logo, "last");
}

TEST(StateMapMerge, CommaListsKeepEveryPieceAsWritten) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"tavrin,skyrunner,gemquest", {"tavrin", "skyrunner", "gemquest"}},
        {"a, b", {"a", " b"}},
        {"a,,a", {"a", "", "a"}},
        {",a,", {"", "a", ""}},
        {"", {""}},
        {"one", {"one"}},
    };
    for (const auto& c : cases) {
        // There is one more piece than there are commas, so "a,,a" gives three pieces and an empty
        // text gives one empty piece. Spaces are not trimmed.
        EXPECT_EQ(splitAtCommas(c.text), c.pieces) << c.text;
        EXPECT_EQ(StateMapMerge(Value::Map{{"games", c.text}}).commaList("games"), c.pieces);
    }
    // Null gives no list at all, which callers can tell apart from the single empty piece of an
    // empty text.
    EXPECT_EQ(StateMapMerge(Value::Map{{"games", nullptr}}).commaList("games"), std::nullopt);
    EXPECT_THROW((void)StateMapMerge(Value::Map{{"games", Value::List{"a"}}}).commaList("games"),
                 StateKeyTypeMismatch);
}

TEST(StateMapMerge, VeryLongTextsAreShortenedAtACharacter) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string atLimit(kMaxHostTextLength, 'a');
    EXPECT_EQ(shortenedHostText(atLimit), std::nullopt);
    // The ellipsis comes on top of the limit, so a shortened text is one character longer than the
    // longest text left alone. No value means that the text already fits.
    EXPECT_EQ(shortenedHostText(atLimit + "b"), atLimit + ellipsis);
    // Two-byte characters: the limit counts characters, and never cuts one in half.
    std::string accents;
    for (std::size_t i = 0; i < kMaxHostTextLength + 5; ++i) {
        accents += "\xC3\xA9";
    }
    const auto shortened = shortenedHostText(accents);
    ASSERT_TRUE(shortened.has_value());
    // Each accented character takes two bytes and the ellipsis three, so the size shows that
    // exactly kMaxHostTextLength whole characters were kept.
    EXPECT_EQ(shortened->size(), 2 * kMaxHostTextLength + ellipsis.size());
    EXPECT_EQ(shortenedHostText(accents.substr(0, 2 * kMaxHostTextLength)), std::nullopt);
}

}  // namespace
}  // namespace sdkui
