#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sdkui {

// One run of a linked paragraph and what a tap on it does.
struct TextPiece {
    enum class Kind {
        Plain,    // shown in the paragraph's style; does not react
        Toggle,   // shown plain; a tap toggles the check box
        Link,     // shown in the link style; a tap reports the link
        Address,  // shown in the address style; a tap reports the address (its text)
    };
    Kind kind;
    std::string text;

    friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

// The sentence of a policy line: text between the first "[" and the last "]" of a line is a
// link, plain text before a link toggles, the rest is plain. A period that ends a link's text is
// shown after it instead.
[[nodiscard]] std::vector<TextPiece> policyLinePieces(std::string_view text);

// A footer paragraph: every address-like word (a dotted name, optionally with a scheme and a
// path) is an address; a period that ends one is plain text after it.
[[nodiscard]] std::vector<TextPiece> footerPieces(std::string_view text);

}  // namespace sdkui
