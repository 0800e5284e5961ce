/*
 * Accepts a state map but asks for no key.
 */
#include "placeholder_screen_state.h"

#include "core/state_map.h"

namespace sdkui {

void PlaceholderScreenState::hostStateChange(const Value& stateMap) {
    StateMapMerge{stateMap};
}

}  // namespace sdkui
