// libFuzzer target for link finding: any host text splits into pieces that give the text back
// (less the brackets around links), whatever its length or bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/linked_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string joined;
    for (const auto& piece : sdkui::footerPieces(text)) {
        joined += piece.text;
    }
    if (joined != text) {
        std::abort();
    }
    std::size_t letters = 0;
    for (const auto& piece : sdkui::policyLinePieces(text)) {
        letters += piece.text.size() + (piece.kind == sdkui::TextPiece::Kind::Link ? 2 : 0);
    }
    if (letters != size) {
        std::abort();
    }
    return 0;
}
