/*
 * Packs the buttons that show to the front of the list, then pads it with empty entries to one per
 * source button.
 */
#include "button_entry.h"

namespace sdkui {

QVariantList buttonEntries(std::initializer_list<ButtonSource> buttons,
                           EntryLook (*lookOf)(std::string_view style)) {
    QVariantList entries;
    int number = 0;
    for (const ButtonSource& button : buttons) {
        // Counted before the skip, so a number names the button and not its place: with the second
        // of three hidden, the entries are numbered 1 and 3, followed by an unshown one.
        ++number;
        if (button.label.isEmpty() || !button.visible) {
            continue;
        }
        // Must outlive the call below, which gets a view into these bytes.
        const QByteArray style = button.style.toUtf8();
        const EntryLook look = lookOf(std::string_view(style.data(), std::size_t(style.size())));
        ButtonEntryValue entry;
        entry.shown = true;
        entry.number = number;
        entry.label = button.label;
        entry.subtitle = look.showsSubtitle ? button.subtitle : QString();
        entry.spinner = look.kind == EntryLook::Kind::Spinner;
        entry.link = look.kind == EntryLook::Kind::Link;
        entry.primary = look.flags.primary;
        entry.error = look.flags.error;
        entry.issue = look.flags.issue;
        entry.gapAbove = look.gapAbove;
        entries.append(QVariant::fromValue(entry));
    }
    while (entries.size() < qsizetype(buttons.size())) {
        entries.append(QVariant::fromValue(ButtonEntryValue{}));
    }
    return entries;
}

}  // namespace sdkui
