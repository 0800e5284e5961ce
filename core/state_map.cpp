/*
 * Reads values out of a host's state map into a screen's fields, and shortens or splits host
 * texts. The reading methods of StateMapMerge go through typedValue, which separates three cases:
 * nothing to take, a value of the right type, or an exception. The merging overloads call the
 * reading ones and write at once, so fields merged before a throw keep their new values.
 */
#include "state_map.h"

namespace sdkui {

StateMapNotAMap::StateMapNotAMap(const Value& stateMap)
    : std::runtime_error("state map is not a map: " + describe(stateMap)) {}

StateKeyTypeMismatch::StateKeyTypeMismatch(std::string_view key, std::string_view expected,
                                           const Value& found)
    : std::runtime_error("state key \"" + std::string(key) + "\" needs " + std::string(expected) +
                         ", got " + describe(found)) {}

std::optional<std::string> shortenedHostText(std::string_view text) {
    if (text.size() <= kMaxHostTextLength) {
        return std::nullopt;  // never more characters than bytes
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every byte that does not continue a UTF-8 sequence starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 &&
            ++characters > kMaxHostTextLength) {
            // Byte i starts the first character too many, so cutting before it leaves the last
            // kept sequence whole.
            return std::string(text.substr(0, i)) + "\xE2\x80\xA6";  // an ellipsis
        }
    }
    return std::nullopt;
}

std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (auto comma = text.find(','); comma != std::string_view::npos;
         comma = text.find(',', start)) {
        pieces.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // The rest after the last comma is added even when empty, so n commas give n + 1 pieces.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// Only a reference is kept, so the map has to outlive this object. A wrong argument throws here,
// before a field can be touched.
StateMapMerge::StateMapMerge(const Value& stateMap) : stateMap_(stateMap) {
    if (!stateMap.is<Value::Map>()) {
        throw StateMapNotAMap(stateMap);
    }
}

namespace {

// The key's value as a T, nullptr to keep the field, or a StateKeyTypeMismatch.
template <typename T>
const T* typedValue(const Value& stateMap, std::string_view key, std::string_view expected) {
    const Value* value = stateMap.find(key);
    if (value == nullptr || value->isNull()) {
        return nullptr;
    }
    const auto* typed = value->as<T>();
    if (typed == nullptr) {
        throw StateKeyTypeMismatch(key, expected, *value);
    }
    return typed;
}

constexpr std::string_view kText = "text";
constexpr std::string_view kFlag = "true or false";

}  // namespace

const std::string* StateMapMerge::text(std::string_view key) const {
    return typedValue<std::string>(stateMap_, key, kText);
}

std::optional<bool> StateMapMerge::flag(std::string_view key) const {
    const auto* flag = typedValue<bool>(stateMap_, key, kFlag);
    // Tests the pointer, not the flag: a false in the map is a value to take, and only an absent
    // or null key gives nothing.
    return flag ? std::optional(*flag) : std::nullopt;
}

std::optional<std::vector<std::string>> StateMapMerge::commaList(std::string_view key) const {
    const auto* names = typedValue<std::string>(stateMap_, key, kText);
    return names ? std::optional(splitAtCommas(*names)) : std::nullopt;
}

StateMapMerge& StateMapMerge::text(std::string_view key, std::string& field) {
    if (const auto* value = text(key)) {
        field = *value;
    }
    return *this;
}

StateMapMerge& StateMapMerge::flag(std::string_view key, bool& field) {
    // Without a new value the field is assigned its own.
    field = flag(key).value_or(field);
    return *this;
}

}  // namespace sdkui
