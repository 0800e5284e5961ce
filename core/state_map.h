#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "value.h"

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

// Merges a host state map into a screen's fields, one key at a time in the order the screen
// reads them: an absent or null key keeps the field; a value of the field's type replaces it;
// any other value stops the merge by throwing StateKeyTypeMismatch.
//
//     StateMapMerge(stateMap).text("heading", heading).flag("dismissable", dismissable);
class StateMapMerge {
public:
    explicit StateMapMerge(const Value& stateMap);

    StateMapMerge& text(std::string_view key, std::string& field);
    StateMapMerge& flag(std::string_view key, bool& field);

private:
    const Value& stateMap_;
};

}  // namespace sdkui
