#include "window_driver.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <map>
#include <optional>

#include "widgets/linked_text_view.h"

namespace sdkui {

namespace {

// Opacity as drawn: the item's own times that of every ancestor.
double drawnOpacity(const QQuickItem& item) {
    double opacity = 1.0;
    for (const QQuickItem* it = &item; it != nullptr; it = it->parentItem()) {
        opacity *= it->opacity();
    }
    return opacity;
}

QQuickItem* findTopmost(QQuickItem* item, const QString& name) {
    if (!item->isVisible()) {
        return nullptr;
    }
    const auto children = item->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* found = findTopmost(*it, name)) {
            return found;
        }
    }
    return item->objectName() == name ? item : nullptr;
}

// The nodes a screen reader finds, walking the window's tree as it does, by the item each
// describes.
using ReaderNodes = std::map<const QQuickItem*, QAccessibleInterface*>;

void findReaderNodes(QAccessibleInterface& node, ReaderNodes& found) {
    for (int i = 0; i < node.childCount(); ++i) {
        QAccessibleInterface* child = node.child(i);
        if (child == nullptr || child->state().invisible) {
            continue;
        }
        if (const auto* item = qobject_cast<const QQuickItem*>(child->object())) {
            found.emplace(item, child);
        }
        findReaderNodes(*child, found);
    }
}

// What a screen reader finds of an item: its own node, or for a button that of its control part
// (the part a reader and the keyboard take as the button); nullptr where it finds nothing.
QAccessibleInterface* readerNodeOf(const QQuickItem& item, const ReaderNodes& nodes) {
    if (const auto own = nodes.find(&item); own != nodes.end()) {
        return own->second;
    }
    for (const QQuickItem* child : item.childItems()) {
        if (child->objectName() == QLatin1String("buttonControl")) {
            const auto control = nodes.find(child);
            return control != nodes.end() ? control->second : nullptr;
        }
    }
    return nullptr;
}

// The text an item draws, as the player sees it: a text item's; a linked paragraph's without the
// brackets of its links, and each of its reading pieces; nothing for a view that only passes a
// text on to those.
std::optional<QString> drawnText(const QQuickItem& item, QAccessibleInterface* node) {
    if (const auto* linked = qobject_cast<const LinkedTextView*>(&item)) {
        return linked->linked().plain;
    }
    if (qobject_cast<const LinkedTextView*>(item.parentItem()) != nullptr && node != nullptr) {
        return node->text(QAccessible::Name);
    }
    if (item.inherits("QQuickText") || item.inherits("QQuickTextInput") ||
        item.inherits("QQuickTextEdit")) {
        return item.property("text").toString();
    }
    return std::nullopt;
}

// An item's kind that stays the same from run to run: its component's own name, without the
// numbered suffix the QML engine gives the classes it makes ("CheckBox_QMLTYPE_12").
std::string kindOf(const QQuickItem& item) {
    static const QRegularExpression engineSuffix(QStringLiteral("_QML(TYPE)?_[0-9]+$"));
    return QString::fromLatin1(item.metaObject()->className()).remove(engineSuffix).toStdString();
}

void collect(const QQuickItem& item, const ReaderNodes& nodes, Value::List& out) {
    if (!item.isVisible() || drawnOpacity(item) <= 0.0) {
        return;
    }
    const QRectF box = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    Value::Map entry{
        {"objectName", item.objectName().toStdString()},
        {"kind", kindOf(item)},
        {"x", box.x()},
        {"y", box.y()},
        {"width", box.width()},
        {"height", box.height()},
        {"opacity", drawnOpacity(item)},
    };
    QAccessibleInterface* node = readerNodeOf(item, nodes);
    if (const std::optional<QString> text = drawnText(item, node)) {
        entry.emplace_back("text", text->toStdString());
    }
    if (node != nullptr) {
        if (const char* roleName =
                QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role())) {
            entry.emplace_back("role", std::string(roleName));
        }
        entry.emplace_back("name", node->text(QAccessible::Name).toStdString());
        const QAccessible::State state = node->state();
        if (state.checkable) {
            entry.emplace_back("checked", bool(state.checked));
        }
        if (state.selectable) {
            entry.emplace_back("selected", bool(state.selected));
        }
        if (state.disabled) {
            entry.emplace_back("disabled", true);
        }
        if (state.focused) {
            entry.emplace_back("focused", true);
        }
    }
    out.emplace_back(std::move(entry));
    for (const QQuickItem* child : item.childItems()) {
        collect(*child, nodes, out);
    }
}

}  // namespace

QQuickItem* WindowDriver::find(const QString& objectName) const {
    return findTopmost(window_.contentItem(), objectName);
}

QPointF WindowDriver::centreOf(const QQuickItem& item) const {
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
}

namespace {

void sendMouse(QQuickWindow& window, QEvent::Type type, QPointF point, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    QMouseEvent event(type, point, point, window.mapToGlobal(point), button, buttons,
                      Qt::NoModifier);
    // Real timestamps, so that press and release are never taken for a double tap.
    event.setTimestamp(static_cast<quint64>(clock.elapsed()) + 1000);
    QCoreApplication::sendEvent(&window, &event);
}

}  // namespace

void WindowDriver::press(QPointF point) const {
    sendMouse(window_, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
}

void WindowDriver::moveTo(QPointF point) const {
    sendMouse(window_, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
}

void WindowDriver::release(QPointF point) const {
    sendMouse(window_, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

void WindowDriver::tapAt(QPointF point) const {
    press(point);
    release(point);
}

bool WindowDriver::tap(const QString& objectName) const {
    const QQuickItem* item = find(objectName);
    if (item == nullptr) {
        return false;
    }
    tapAt(centreOf(*item));
    return true;
}

bool WindowDriver::type(const QString& text) const {
    QQuickItem* focused = window_.activeFocusItem();
    if (focused == nullptr || focused == window_.contentItem()) {
        return false;
    }
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(focused, &event);
    return true;
}

namespace {

struct NamedKey {
    const char* name;
    Qt::Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {"tab", Qt::Key_Tab},       {"backtab", Qt::Key_Backtab}, {"left", Qt::Key_Left},
    {"right", Qt::Key_Right},   {"up", Qt::Key_Up},           {"down", Qt::Key_Down},
    {"return", Qt::Key_Return}, {"enter", Qt::Key_Enter},     {"space", Qt::Key_Space},
    {"select", Qt::Key_Select}, {"escape", Qt::Key_Escape},   {"back", Qt::Key_Back},
};

}  // namespace

QStringList WindowDriver::keyNames() {
    QStringList names;
    for (const NamedKey& key : kNamedKeys) {
        names.append(QLatin1String(key.name));
    }
    return names;
}

bool WindowDriver::pressKey(const QString& name) const {
    for (const NamedKey& key : kNamedKeys) {
        if (name == QLatin1String(key.name)) {
            // Keys go to a window that has the keyboard, as a game's shown window has; an
            // offscreen window that was never shown is given it.
            if (window_.activeFocusItem() == nullptr) {
                QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
                QCoreApplication::sendEvent(&window_, &focusIn);
            }
            const QString text = key.key == Qt::Key_Space ? QStringLiteral(" ") : QString();
            QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(&window_, &press);
            QKeyEvent release(QEvent::KeyRelease, key.key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(&window_, &release);
            return true;
        }
    }
    return false;
}

QImage WindowDriver::grab() const {
    return window_.grabWindow();
}

void WindowDriver::drawFrame() const {
    (void)window_.grabWindow();
}

Value WindowDriver::inspect() const {
    ReaderNodes nodes;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window_)) {
        findReaderNodes(*root, nodes);
    }
    Value::List items;
    collect(*window_.contentItem(), nodes, items);
    return items;
}

}  // namespace sdkui
