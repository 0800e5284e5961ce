#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace sdkui {

// What a screen reader is told about a text field: Qt Quick's own description, which reads and
// selects its text, plus what it leaves out: editing (set, insert, delete and paste, typed as the
// player would) and where each character is drawn.
class AccessibleField : public QAccessibleQuickItem, public QAccessibleEditableTextInterface {
public:
    explicit AccessibleField(QQuickItem& field);

    // Qt Quick's states, and disabled (and so neither focusable nor editable) where the field
    // takes no typing: on a page the host has left, or under a busy view.
    [[nodiscard]] QAccessible::State state() const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;
};

}  // namespace sdkui
