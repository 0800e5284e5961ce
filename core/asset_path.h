#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdkui {

// An asset name from the host, made relative and clean ("a/./b" -> "a/b"), or nothing when it
// would leave the asset folders: an absolute path, a drive or scheme, a backslash, a NUL, or a
// ".." that climbs above the root. Empty names name nothing.
[[nodiscard]] std::optional<std::string> confineAssetPath(std::string_view name);

}  // namespace sdkui
