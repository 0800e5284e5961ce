#include "linked_text.h"

#include <regex>

namespace sdkui {

namespace {

// ECMAScript syntax; "." does not match line breaks and the repetition is greedy, so one link
// runs from the first "[" of a line to its last "]".
const std::regex& policyLinkPattern() {
    static const std::regex pattern(R"((?:\[.*\]))", std::regex::ECMAScript);
    return pattern;
}

const std::regex& addressPattern() {
    static const std::regex pattern(R"((?:(?:https?|ftp):\/\/)?[\w/\-?=%.]+\.[\w/\-?=%.]+)",
                                    std::regex::ECMAScript);
    return pattern;
}

using Kind = TextPiece::Kind;

}  // namespace

std::vector<TextPiece> policyLinePieces(std::string_view text) {
    std::vector<TextPiece> pieces;
    const std::string sentence(text);
    std::string carried;  // a period moved out of the link before
    std::size_t cursor = 0;
    for (auto match = std::sregex_iterator(sentence.begin(), sentence.end(), policyLinkPattern());
         match != std::sregex_iterator(); ++match) {
        const auto at = static_cast<std::size_t>(match->position());
        if (cursor < at) {
            pieces.push_back({Kind::Toggle, carried + sentence.substr(cursor, at - cursor)});
            carried.clear();
        }
        std::string link = match->str().substr(1, match->length() - 2);
        if (link.ends_with('.')) {
            link.pop_back();
            carried = ".";
        }
        pieces.push_back({Kind::Link, std::move(link)});
        cursor = at + static_cast<std::size_t>(match->length());
    }
    if (pieces.empty()) {
        return {{Kind::Plain, sentence}};
    }
    pieces.push_back({Kind::Plain, carried + sentence.substr(cursor)});
    return pieces;
}

std::vector<TextPiece> footerPieces(std::string_view text) {
    std::vector<TextPiece> pieces;
    const std::string paragraph(text);
    std::size_t cursor = 0;
    for (auto match = std::sregex_iterator(paragraph.begin(), paragraph.end(), addressPattern());
         match != std::sregex_iterator(); ++match) {
        const auto at = static_cast<std::size_t>(match->position());
        if (cursor < at) {
            pieces.push_back({Kind::Plain, paragraph.substr(cursor, at - cursor)});
        }
        std::string address = match->str();
        cursor = at + address.size();
        if (address.ends_with('.')) {
            address.pop_back();
            --cursor;
        }
        pieces.push_back({Kind::Address, std::move(address)});
    }
    if (pieces.empty()) {
        return {{Kind::Plain, paragraph}};
    }
    pieces.push_back({Kind::Plain, paragraph.substr(cursor)});
    return pieces;
}

}  // namespace sdkui
