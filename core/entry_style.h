#pragma once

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

// The notice screen's styles, compared exactly: "primary", "error" and "issue" are buttons of
// that look with their second line; "loading" is a spinner without a gap; anything else is a
// plain button without a second line.
[[nodiscard]] EntryLook noticeEntryLook(std::string_view style);

// The options screen's styles, compared exactly: "awesome" and "primary" are the amber look,
// "error" and "issue" theirs, all with their second line; "restorelink" is the text link with a
// gap of 20; anything else is a plain button without a second line.
[[nodiscard]] EntryLook optionsEntryLook(std::string_view style);

}  // namespace sdkui
