#include "key_navigator.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickWindow>
#include <algorithm>

#include "core/focus_direction.h"

namespace sdkui {

namespace {

// What a key asks of the navigator.
enum class KeyIntent { None, Next, Previous, Move, Press, Cancel };

// A key as the navigator takes it: what it asks, and for a move, which way.
struct KeyNavigation {
    KeyIntent intent = KeyIntent::None;
    FocusDirection direction = FocusDirection::Down;
};

KeyNavigation navigationOf(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    switch (event.key()) {
        case Qt::Key_Tab:
            return {event.modifiers() & Qt::ShiftModifier ? KeyIntent::Previous : KeyIntent::Next};
        case Qt::Key_Backtab:
            return {KeyIntent::Previous};
        case Qt::Key_Left:
            return {KeyIntent::Move, FocusDirection::Left};
        case Qt::Key_Right:
            return {KeyIntent::Move, FocusDirection::Right};
        case Qt::Key_Up:
            return {KeyIntent::Move, FocusDirection::Up};
        case Qt::Key_Down:
            return {KeyIntent::Move, FocusDirection::Down};
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select:
            return {KeyIntent::Press};
        case Qt::Key_Escape:
        case Qt::Key_Back:
            return {KeyIntent::Cancel};
        default:
            return {};
    }
}

FocusBox boxOf(const QQuickItem& item) {
    const QRectF box = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    return {box.x(), box.y(), box.width(), box.height()};
}

// Presses a control as a screen reader does, when it has something to press.
void press(QQuickItem& control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    QAccessibleActionInterface* actions =
        accessible != nullptr ? accessible->actionInterface() : nullptr;
    if (actions == nullptr) {
        return;
    }
    const QStringList names = actions->actionNames();
    for (const QString& action :
         {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
        if (names.contains(action)) {
            actions->doAction(action);
            return;
        }
    }
}

bool isTextField(const QQuickItem& control) {
    return control.inherits("QQuickTextInput") || control.inherits("QQuickTextEdit");
}

bool cancels(const QQuickItem& control) {
    const auto* attached = qobject_cast<KeyNavigatorAttached*>(
        qmlAttachedPropertiesObject<KeyNavigator>(&control, false));
    return attached != nullptr && attached->cancels;
}

// Scrolls every flickable around the item so that the item shows whole (or its start does).
void reveal(QQuickItem& item) {
    for (QQuickItem* view = item.parentItem(); view != nullptr; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable")) {
            continue;
        }
        const auto* content = view->property("contentItem").value<QQuickItem*>();
        if (content == nullptr) {
            continue;
        }
        const QRectF box = item.mapRectToItem(content, QRectF(0, 0, item.width(), item.height()));
        const auto follow = [&](const char* offsetName, double start, double size, double room,
                                double contentSize) {
            const double offset = view->property(offsetName).toDouble();
            double wanted = offset;
            if (start + size > offset + room) {
                wanted = start + size - room;
            }
            if (start < wanted) {
                wanted = start;
            }
            wanted = std::clamp(wanted, 0.0, std::max(0.0, contentSize - room));
            if (wanted != offset) {
                view->setProperty(offsetName, wanted);
            }
        };
        follow("contentY", box.y(), box.height(), view->height(),
               view->property("contentHeight").toDouble());
        follow("contentX", box.x(), box.width(), view->width(),
               view->property("contentWidth").toDouble());
    }
}

}  // namespace

KeyNavigator::KeyNavigator(QQuickItem* parent) : QQuickItem(parent) {
    // Focus that a removed or hidden control held comes back here, so keys keep arriving.
    setFlag(ItemIsFocusScope);
}

KeyNavigatorAttached* KeyNavigator::qmlAttachedProperties(QObject* object) {
    return new KeyNavigatorAttached(object);
}

std::vector<QQuickItem*> KeyNavigator::controls() {
    std::vector<QQuickItem*> found;
    for (QQuickItem* item = nextItemInFocusChain(true); item != nullptr && item != this;
         item = item->nextItemInFocusChain(true)) {
        if (std::find(found.begin(), found.end(), item) != found.end()) {
            break;
        }
        if (isAncestorOf(item)) {
            found.push_back(item);
        }
    }
    return found;
}

void KeyNavigator::keyPressEvent(QKeyEvent* event) {
    const KeyNavigation navigation = navigationOf(*event);
    const std::vector<QQuickItem*> shown = controls();
    if (navigation.intent == KeyIntent::None || shown.empty()) {
        event->ignore();
        return;
    }
    QQuickItem* focusedItem = window() != nullptr ? window()->activeFocusItem() : nullptr;
    const auto focused = std::find(shown.begin(), shown.end(), focusedItem);
    const auto focus = [](QQuickItem* control, Qt::FocusReason reason) {
        control->forceActiveFocus(reason);
    };
    if (navigation.intent == KeyIntent::Cancel) {
        const auto closer =
            std::find_if(shown.begin(), shown.end(), [](QQuickItem* c) { return cancels(*c); });
        if (closer == shown.end()) {
            event->ignore();
            return;
        }
        press(**closer);
    } else if (focused == shown.end()) {
        // The first key only shows where the focus is.
        focus(navigation.intent == KeyIntent::Previous ? shown.back() : shown.front(),
              Qt::TabFocusReason);
    } else if (navigation.intent == KeyIntent::Next || navigation.intent == KeyIntent::Previous) {
        const auto index = static_cast<std::size_t>(focused - shown.begin());
        const std::size_t count = shown.size();
        const std::size_t next = navigation.intent == KeyIntent::Next ? (index + 1) % count
                                                                      : (index + count - 1) % count;
        focus(shown[next],
              navigation.intent == KeyIntent::Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    } else if (navigation.intent == KeyIntent::Move) {
        std::vector<FocusBox> boxes;
        boxes.reserve(shown.size());
        for (const QQuickItem* control : shown) {
            boxes.push_back(boxOf(*control));
        }
        const int target = nearestInDirection(
            boxes[static_cast<std::size_t>(focused - shown.begin())], boxes, navigation.direction);
        if (target >= 0) {
            focus(shown[static_cast<std::size_t>(target)], Qt::OtherFocusReason);
        }
    } else if (isTextField(**focused) && event->key() == Qt::Key_Space) {
        // A game's Space carries no text (the text it reports apart types the space): in a field
        // it is typing, never a press that moves on.
    } else if (isTextField(**focused)) {
        // Return hands on to the next text field, or after the last one to the control that
        // follows it.
        const auto after = std::next(focused);
        const auto field =
            std::find_if(after, shown.end(), [](QQuickItem* c) { return isTextField(*c); });
        focus(field != shown.end()   ? *field
              : after != shown.end() ? *after
                                     : shown.front(),
              Qt::TabFocusReason);
    } else {
        // A busy view has nothing to press, and keeps the focus.
        press(**focused);
    }
    event->accept();
}

void KeyNavigator::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        disconnect(focusWatch_);
        if (value.window != nullptr) {
            focusWatch_ = connect(value.window, &QQuickWindow::activeFocusItemChanged, this,
                                  &KeyNavigator::followFocus);
        }
    }
}

void KeyNavigator::followFocus() {
    disconnect(focusedVisibility_);
    QQuickItem* focused = window() != nullptr ? window()->activeFocusItem() : nullptr;
    if (focused == nullptr || focused == this || !isAncestorOf(focused)) {
        return;
    }
    reveal(*focused);
    // A control that the host hides (or that goes with its page) gives the focus back, so that
    // keys and typing never reach what is not shown.
    focusedVisibility_ = connect(focused, &QQuickItem::visibleChanged, this, [this, focused] {
        if (!focused->isVisible()) {
            focused->setFocus(false);
        }
    });
}

}  // namespace sdkui
