#include "state_map.h"

namespace sdkui {

StateMapNotAMap::StateMapNotAMap(const Value& stateMap)
    : std::runtime_error("state map is not a map: " + describe(stateMap)) {}

StateKeyTypeMismatch::StateKeyTypeMismatch(std::string_view key, std::string_view expected,
                                           const Value& found)
    : std::runtime_error("state key \"" + std::string(key) + "\" needs " + std::string(expected) +
                         ", got " + describe(found)) {}

StateMapMerge::StateMapMerge(const Value& stateMap) : stateMap_(stateMap) {
    if (!stateMap.is<Value::Map>()) {
        throw StateMapNotAMap(stateMap);
    }
}

namespace {

template <typename Field>
void mergeKey(const Value& stateMap, std::string_view key, std::string_view expected,
              Field& field) {
    const Value* value = stateMap.find(key);
    if (value == nullptr || value->isNull()) {
        return;
    }
    const auto* typed = value->as<Field>();
    if (typed == nullptr) {
        throw StateKeyTypeMismatch(key, expected, *value);
    }
    field = *typed;
}

}  // namespace

StateMapMerge& StateMapMerge::text(std::string_view key, std::string& field) {
    mergeKey(stateMap_, key, "text", field);
    return *this;
}

StateMapMerge& StateMapMerge::flag(std::string_view key, bool& field) {
    mergeKey(stateMap_, key, "true or false", field);
    return *this;
}

}  // namespace sdkui
