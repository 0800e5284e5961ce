#pragma once

#include <array>
#include <string_view>

#include "button_look.h"

namespace sdkui {

// What one entry of a screen's button area is, as the host's style name for it makes it.
struct EntryLook {
    enum class Kind {
        Button,   // a Button with the look flags
        Spinner,  // a white spinner in the button's place; nothing to tap
        Link,     // a centred text link with the mini arrow
    };
    Kind kind = Kind::Button;
    ButtonFlags flags;
    bool showsSubtitle = false;
    double gapAbove = 10;

    friend bool operator==(const EntryLook&, const EntryLook&) = default;
};

// The white spinner that stands for a busy entry or a busy screen.
inline constexpr double kBusySpinnerRadius = 20;
// The mini arrow after a text link's caption: its height and how far it sits below the line.
inline constexpr double kLinkArrowHeight = 13;
inline constexpr double kLinkArrowDrop = 2;

// A style name the host may give an entry, and the look it makes.
struct NamedEntryLook {
    std::string_view style;
    EntryLook look;
};

// A button of the look flags, with its second line.
constexpr EntryLook styledButton(ButtonFlags flags) {
    return {EntryLook::Kind::Button, flags, true, 10};
}

// The notice screen's styles, compared exactly; anything else is a plain button without a second
// line.
inline constexpr std::array kNoticeStyles{
    NamedEntryLook{"primary", styledButton({.primary = true})},
    NamedEntryLook{"error", styledButton({.error = true})},
    NamedEntryLook{"issue", styledButton({.issue = true})},
    NamedEntryLook{"loading", {EntryLook::Kind::Spinner, {}, false, 0}},
};

// The options screen's styles, compared exactly; anything else is a plain button without a
// second line.
inline constexpr std::array kOptionsStyles{
    NamedEntryLook{"awesome", styledButton({.primary = true})},
    NamedEntryLook{"primary", styledButton({.primary = true})},
    NamedEntryLook{"error", styledButton({.error = true})},
    NamedEntryLook{"issue", styledButton({.issue = true})},
    NamedEntryLook{"restorelink", {EntryLook::Kind::Link, {}, false, 20}},
};

// The look a style name makes on each screen.
[[nodiscard]] EntryLook noticeEntryLook(std::string_view style);
[[nodiscard]] EntryLook optionsEntryLook(std::string_view style);

}  // namespace sdkui
