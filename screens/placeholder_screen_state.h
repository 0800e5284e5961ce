#pragma once

#include "host/host_state.h"

namespace sdkui {

// A screen whose view is not built yet has no keys.
class PlaceholderScreenFields {
    Q_GADGET
};

// The state of a screen whose own view is not built yet: it runs the whole host life of its
// screen type (numbering, registration, first-state request, teardown) and merges nothing.
class PlaceholderScreenState : public sdkui::HostState {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PlaceholderScreenState(QObject* parent = nullptr) : HostState(fields_, parent) {}

private:
    PlaceholderScreenFields fields_;
};

}  // namespace sdkui
