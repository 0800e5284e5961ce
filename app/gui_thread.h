#pragma once

#include <string_view>

namespace sdkui {

// Whether the caller runs on the Qt GUI thread, where every public call of the module belongs.
// Off it, prints one console line naming the refused call and returns false.
[[nodiscard]] bool onGuiThread(std::string_view call);

}  // namespace sdkui
