/*
 * Checks an asset name and rebuilds it from its parts. Names with a forbidden character or a
 * leading slash are refused at once; the rest is split at slashes onto a stack, where ".." takes
 * back the part before it.
 */
#include "asset_path.h"

#include <vector>

namespace sdkui {

std::optional<std::string> confineAssetPath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (from <= name.size()) {
        const auto slash = name.find('/', from);
        const auto part = name.substr(
            from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
        if (part == "..") {
            // The stack must never go below the root: "a/../b" gives "b", but "a/../../b" is
            // refused here.
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        from = slash + 1;
    }
    // A name such as "a/.." or "." passes the loop but names no file.
    if (parts.empty()) {
        return std::nullopt;
    }
    std::string path;
    for (const auto part : parts) {
        if (!path.empty()) {
            path += '/';
        }
        path += part;
    }
    return path;
}

}  // namespace sdkui
