#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sdkui/value.h"

namespace sdkui {

// Raised when the argument of a "setState" call is not a map; nothing has been merged.
class StateMapNotAMap : public std::runtime_error {
public:
    explicit StateMapNotAMap(const Value& stateMap);
};

// Raised when a key holds a value of another type than its field; the keys read before it have
// been merged, the keys after it have not been read.
class StateKeyTypeMismatch : public std::runtime_error {
public:
    StateKeyTypeMismatch(std::string_view key, std::string_view expected, const Value& found);
};

// Host texts longer than this many characters are shown shortened: laying out a longer text
// without break points would stall the screen for seconds.
inline constexpr std::size_t kMaxHostTextLength = 10000;

// The text cut after kMaxHostTextLength characters (code points) with an ellipsis, or nothing
// when it is not longer.
[[nodiscard]] std::optional<std::string> shortenedHostText(std::string_view text);

// The pieces of a text between its commas, in order and unaltered: "a, b,,a" gives "a", " b",
// "" and "a"; an empty text gives one empty piece.
[[nodiscard]] std::vector<std::string> splitAtCommas(std::string_view text);

// Merges a host state map into a screen's fields, one key at a time in the order the screen
// reads them: an absent or null key keeps the field; a value of the field's kind replaces it;
// any other value stops the merge by throwing StateKeyTypeMismatch.
//
//     StateMapMerge(stateMap).text("heading", heading).flag("dismissable", dismissable);
class StateMapMerge {
public:
    explicit StateMapMerge(const Value& stateMap);

    // The new value of one key, or nothing to keep the field.
    [[nodiscard]] const std::string* text(std::string_view key) const;
    [[nodiscard]] std::optional<bool> flag(std::string_view key) const;
    // A text key whose field holds the comma-separated pieces of the text.
    [[nodiscard]] std::optional<std::vector<std::string>> commaList(std::string_view key) const;

    StateMapMerge& text(std::string_view key, std::string& field);
    StateMapMerge& flag(std::string_view key, bool& field);

private:
    const Value& stateMap_;
};

}  // namespace sdkui
