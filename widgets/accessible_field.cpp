#include "accessible_field.h"

#include <QtQuick/private/qquicktextedit_p.h>
#include <QtQuick/private/qquicktextinput_p.h>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QQuickWindow>
#include <algorithm>
#include <optional>
#include <type_traits>

namespace sdkui {

namespace {

// Runs work on the field as the one-line or the many-line text item it is; nothing for another
// item.
template <typename Work>
auto onField(QQuickItem* item, Work work)
    -> std::optional<decltype(work(std::declval<QQuickTextInput&>()))> {
    if (auto* input = qobject_cast<QQuickTextInput*>(item)) {
        return work(*input);
    }
    if (auto* edit = qobject_cast<QQuickTextEdit*>(item)) {
        return work(*edit);
    }
    return std::nullopt;
}

int characterCountOf(QQuickItem& field) {
    return onField(&field, [](auto& text) { return static_cast<int>(text.text().size()); })
        .value_or(0);
}

// Changes the field's text from start to end (character offsets, clamped) into text as the
// player would type it: the field focused, the range selected and erased, the new text typed in,
// so that the field's bound, its edit reports and Qt's text events apply alike.
void typeIntoField(QQuickItem& field, int start, int end, const QString& text) {
    const int length = characterCountOf(field);
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (end < start) {
        std::swap(start, end);
    }
    field.forceActiveFocus(Qt::OtherFocusReason);
    onField(&field, [&](auto& typed) {
        typed.select(start, end);
        return true;
    });
    if (start != end) {
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &erase);
    }
    if (!text.isEmpty()) {
        QInputMethodEvent type;
        type.setCommitString(text);
        QCoreApplication::sendEvent(&field, &type);
    }
}

// Tells a reader what changed in the field's text, as one insertion, removal or replacement
// between the parts the texts before and after have in common (Qt Quick's fields move the caret
// only).
void tellWhatChanged(QQuickItem& field, const QString& before, const QString& after) {
    const auto shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before[start] == after[start]) {
        ++start;
    }
    qsizetype common = 0;
    while (common < shorter - start &&
           before[before.size() - 1 - common] == after[after.size() - 1 - common]) {
        ++common;
    }
    const QString removed = before.mid(start, before.size() - start - common);
    const QString inserted = after.mid(start, after.size() - start - common);
    const int at = static_cast<int>(start);
    if (removed.isEmpty() && !inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(&field, at, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty() && !removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(&field, at, removed);
        QAccessible::updateAccessibility(&event);
    } else if (!inserted.isEmpty()) {
        QAccessibleTextUpdateEvent event(&field, at, removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

AccessibleField::AccessibleField(QQuickItem& field) : QAccessibleQuickItem(&field) {
    // Made when a reader first asks for the field, so a reader hears every change after that.
    onField(&field, [](auto& typed) {
        using Field = std::remove_reference_t<decltype(typed)>;
        QObject::connect(&typed, &Field::textChanged, &typed,
                         [&typed, last = typed.text()]() mutable {
                             const QString now = typed.text();
                             if (QAccessible::isActive()) {
                                 tellWhatChanged(typed, last, now);
                             }
                             last = now;
                         });
        return true;
    });
}

QAccessible::State AccessibleField::state() const {
    QAccessible::State state = QAccessibleQuickItem::state();
    // As for every view (AccessibleView::state): scrolled out is not hidden.
    state.offscreen = false;
    state.multiLine = item() != nullptr && item()->inherits("QQuickTextEdit");
    if (item() != nullptr && !item()->isEnabled()) {
        state.disabled = true;
        state.focusable = false;
        state.editable = false;
    }
    return state;
}

void AccessibleField::setText(QAccessible::Text kind, const QString& text) {
    // Qt Quick would set the text property, which the field's edit reports never hear of.
    if (kind == QAccessible::Value && item() != nullptr) {
        replaceText(0, characterCountOf(*item()), text);
        return;
    }
    QAccessibleQuickItem::setText(kind, text);
}

void* AccessibleField::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleQuickItem::interface_cast(type);
}

QRect AccessibleField::characterRect(int offset) const {
    QQuickItem* field = item();
    if (field == nullptr || field->window() == nullptr || offset < 0 ||
        offset >= characterCountOf(*field)) {
        return {};
    }
    // From the caret before the character to the caret after it, when both are on one line.
    const auto box = onField(field, [&](auto& text) {
        const QRectF before = text.positionToRectangle(offset);
        const QRectF after = text.positionToRectangle(offset + 1);
        if (!qFuzzyCompare(before.y(), after.y())) {
            return before;
        }
        return QRectF(QPointF(std::min(before.x(), after.x()), before.y()),
                      QPointF(std::max(before.x(), after.x()), before.bottom()));
    });
    const QRectF scene = field->mapRectToScene(box.value_or(QRectF()));
    return {field->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()};
}

int AccessibleField::offsetAtPoint(const QPoint& point) const {
    QQuickItem* field = item();
    if (field == nullptr || field->window() == nullptr) {
        return -1;
    }
    const QPointF local = field->mapFromScene(field->window()->mapFromGlobal(point));
    if (!field->contains(local)) {
        return -1;
    }
    return onField(field,
                   [&](auto& text) {
                       return text.inputMethodQuery(Qt::ImCursorPosition, QVariant(local)).toInt();
                   })
        .value_or(-1);
}

void AccessibleField::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void AccessibleField::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleField::replaceText(int startOffset, int endOffset, const QString& text) {
    if (item() != nullptr && item()->isEnabled() && !item()->property("readOnly").toBool()) {
        typeIntoField(*item(), startOffset, endOffset, text);
    }
}

}  // namespace sdkui
