#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sdkui {

// Whether the bytes are well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
[[nodiscard]] bool isValidUtf8(std::span<const std::uint8_t> bytes);
[[nodiscard]] bool isValidUtf8(std::string_view text);

}  // namespace sdkui
