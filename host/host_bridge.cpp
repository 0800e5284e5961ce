#include "host_bridge.h"

#include "core/host.h"

namespace sdkui {

void HostBridge::dismiss() {
    Host::dismiss();
}

}  // namespace sdkui
