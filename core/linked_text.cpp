#include "linked_text.h"

#include <re2/re2.h>

namespace sdkui {

namespace {

// RE2 runs in time linear in the text and never recurses on it, so no host text can stall or
// overflow the UI thread. Both patterns keep ECMAScript's meaning: "." stops at "\n" and "\r",
// "\w" is ASCII, and the leftmost match with greedy repetition wins.

// One link runs from the first "[" of a line to its last "]".
const RE2& policyLinkPattern() {
    static const RE2 pattern(R"(\[[^\n\r]*\])");
    return pattern;
}

const RE2& addressPattern() {
    static const RE2 pattern(R"((?:(?:https?|ftp)://)?[\w/\-?=%.]+\.[\w/\-?=%.]+)");
    return pattern;
}

using Kind = TextPiece::Kind;

// Calls onMatch(position, length) for every match, left to right, without overlaps.
template <typename OnMatch>
void forEachMatch(const RE2& pattern, std::string_view text, OnMatch onMatch) {
    const re2::StringPiece whole(text.data(), text.size());
    re2::StringPiece match;
    std::size_t from = 0;
    while (from < text.size() &&
           pattern.Match(whole, from, text.size(), RE2::UNANCHORED, &match, 1)) {
        const auto at = static_cast<std::size_t>(match.data() - text.data());
        onMatch(at, match.size());
        from = at + match.size();
    }
}

}  // namespace

std::vector<TextPiece> policyLinePieces(std::string_view text) {
    std::vector<TextPiece> pieces;
    std::string carried;  // a period moved out of the link before
    std::size_t cursor = 0;
    forEachMatch(policyLinkPattern(), text, [&](std::size_t at, std::size_t length) {
        if (cursor < at) {
            pieces.push_back(
                {Kind::Toggle, carried + std::string(text.substr(cursor, at - cursor))});
            carried.clear();
        }
        std::string link(text.substr(at + 1, length - 2));
        if (link.ends_with('.')) {
            link.pop_back();
            carried = ".";
        }
        pieces.push_back({Kind::Link, std::move(link)});
        cursor = at + length;
    });
    if (pieces.empty()) {
        return {{Kind::Plain, std::string(text)}};
    }
    pieces.push_back({Kind::Plain, carried + std::string(text.substr(cursor))});
    return pieces;
}

std::vector<TextPiece> footerPieces(std::string_view text) {
    std::vector<TextPiece> pieces;
    std::size_t cursor = 0;
    forEachMatch(addressPattern(), text, [&](std::size_t at, std::size_t length) {
        if (cursor < at) {
            pieces.push_back({Kind::Plain, std::string(text.substr(cursor, at - cursor))});
        }
        std::string address(text.substr(at, length));
        cursor = at + length;
        if (address.ends_with('.')) {
            address.pop_back();
            --cursor;
        }
        pieces.push_back({Kind::Address, std::move(address)});
    });
    if (pieces.empty()) {
        return {{Kind::Plain, std::string(text)}};
    }
    pieces.push_back({Kind::Plain, std::string(text.substr(cursor))});
    return pieces;
}

}  // namespace sdkui
