#include "entry_style.h"

namespace sdkui {

namespace {

constexpr EntryLook kPlain{};

constexpr EntryLook button(ButtonFlags flags) {
    return {EntryLook::Kind::Button, flags, true, 10};
}

// The looks both screens share.
constexpr EntryLook sharedLook(std::string_view style) {
    if (style == "primary") {
        return button({.primary = true});
    }
    if (style == "error") {
        return button({.error = true});
    }
    if (style == "issue") {
        return button({.issue = true});
    }
    return kPlain;
}

}  // namespace

EntryLook noticeEntryLook(std::string_view style) {
    if (style == "loading") {
        return {EntryLook::Kind::Spinner, {}, false, 0};
    }
    return sharedLook(style);
}

EntryLook optionsEntryLook(std::string_view style) {
    if (style == "awesome") {
        return sharedLook("primary");
    }
    if (style == "restorelink") {
        return {EntryLook::Kind::Link, {}, false, 20};
    }
    return sharedLook(style);
}

}  // namespace sdkui
