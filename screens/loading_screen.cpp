/*
 * Takes the "status" text out of a state map into status_ and converts it to a QString for
 * reading.
 */
#include "loading_screen.h"

#include "core/state_map.h"
#include "host/variant_value.h"

namespace sdkui {

LoadingScreenState::LoadingScreenState(QObject* parent) : HostState("LoadingScreen", parent) {}

QString LoadingScreenState::status() const {
    return toQString(status_);
}

void LoadingScreenState::hostStateChange(const Value& stateMap) {
    StateMapMerge(stateMap).text("status", status_);
}

}  // namespace sdkui
