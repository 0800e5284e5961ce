#pragma once

#include <QMetaObject>
#include <QMetaType>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "sdkui/value.h"

namespace sdkui {

// A screen's key table is a Q_GADGET whose properties are the keys of its state maps, declared
// in merge order, with their defaults as member initialisers:
//
//     class NoticeScreenFields {
//         Q_GADGET
//         Q_PROPERTY(QString background MEMBER background)
//         Q_CLASSINFO("background", "picture")
//         Q_PROPERTY(bool dismissable MEMBER dismissable)
//     public:
//         QString background = QStringLiteral("assets/images/bg.[orientation].png");
//         bool dismissable = false;
//     };
//
// The kind of a key follows from its property's type: QString is text, bool is a flag, and
// QStringList is a text whose comma-separated pieces are the field. A text that is more than
// words to show names what it takes in a class info of the key's name: "picture", "action",
// "noticestyle", "optionsstyle", "policyline", "footer", "url", "gamenames" or "devicefile"
// (tools/docgen says what each means in docs/screens.md). The table of screens
// (screens/screen_table.h) holds each screen type's key table, for tools and references.
class KeyTable {
public:
    // One key of a table as a reference shows it.
    struct KeyInfo {
        std::string key;
        std::string kind;          // "text", "true/false" or "comma list"
        std::string defaultValue;  // as the host would send it
        std::string takes;         // the class info of the key's name, if any
    };

    // The keys of a key table's type in merge order, with their kinds and defaults.
    [[nodiscard]] static std::vector<KeyInfo> describe(QMetaType table);

    template <typename Fields>
    static KeyTable of(Fields& fields) {
        return KeyTable(Fields::staticMetaObject, &fields);
    }

    // Merges a state map by the common rule: each key in table order; an absent or null key keeps
    // its field; a value of another kind throws StateKeyTypeMismatch and leaves every key after
    // it unread. A state map that is not a map throws StateMapNotAMap.
    // A text longer than kMaxHostTextLength is kept shortened; its key is added to shortened.
    void merge(const Value& stateMap, std::vector<std::string>* shortened = nullptr) const;

    [[nodiscard]] const QMetaObject& metaObject() const { return *meta_; }
    // The keys in merge order.
    [[nodiscard]] std::vector<std::string> keys() const;
    // The text field of a key as merged now; empty for a key that is not a text.
    [[nodiscard]] QString text(std::string_view key) const;

private:
    KeyTable(const QMetaObject& meta, void* fields) : meta_(&meta), fields_(fields) {}

    const QMetaObject* meta_;
    void* fields_;
};

}  // namespace sdkui
