/*
 * Finds an entry's look by exact name in the screen's own table, so "loading" is a spinner on the
 * notice screen but a plain button on the options screen.
 */
#include "entry_style.h"

#include <algorithm>
#include <span>

namespace sdkui {

namespace {

EntryLook lookOf(std::span<const NamedEntryLook> styles, std::string_view style) {
    const auto found =
        std::find_if(styles.begin(), styles.end(),
                     [style](const NamedEntryLook& named) { return named.style == style; });
    return found != styles.end() ? found->look : EntryLook{};
}

}  // namespace

EntryLook noticeEntryLook(std::string_view style) {
    return lookOf(kNoticeStyles, style);
}

EntryLook optionsEntryLook(std::string_view style) {
    return lookOf(kOptionsStyles, style);
}

}  // namespace sdkui
