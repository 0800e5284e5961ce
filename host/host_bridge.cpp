#include "host_bridge.h"

#include "core/screen_registry.h"
#include "engine_instance.h"

namespace sdkui {

HostBridge* HostBridge::create(QQmlEngine* engine, QJSEngine*) {
    return of(engine);
}

HostBridge* HostBridge::of(const QQmlEngine* engine) {
    return engineInstance<HostBridge>(engine);
}

void HostBridge::attachTo(QQmlEngine& engine) {
    attachToEngine(engine, *this);
}

void HostBridge::dismiss() const {
    screens_.dismiss();
}

}  // namespace sdkui
