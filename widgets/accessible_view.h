#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QPointer>
#include <QQuickItem>

namespace sdkui {

// The Accessible attached object of an item (what its view set), or nullptr.
[[nodiscard]] QObject* attachedAccessibleOf(const QQuickItem& item);

// Whether the player sees the item: in a window, visible, and not faded out as a whole (buttons
// under a busy layer). A game frame's window is never shown, so this asks nothing of it.
[[nodiscard]] bool isShownToPlayer(const QQuickItem& item);

// Whether none of the item's box is in view: outside the window, or scrolled out of a clipping
// view above it.
[[nodiscard]] bool isOffscreen(const QQuickItem& item);

// What a screen reader is told about a view that sets Accessible properties (text fields aside,
// which AccessibleField describes): role, name, description and the
// states the view sets, plus what Qt Quick's description leaves out: that a control is disabled
// (and then does nothing when pressed) and that a busy view (a progress bar) is busy. Its
// children are the nearest described views under it.
class AccessibleView : public QAccessibleObject, public QAccessibleActionInterface {
public:
    AccessibleView(QQuickItem& item, QObject& accessible);

    // Makes the module's views described by this class (its fields by AccessibleField, its
    // windows by AccessibleWindow); once per process, before any view is made (a view is
    // described the moment it gets its Accessible properties).
    static void install();

    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QString text(QAccessible::Text kind) const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    [[nodiscard]] QQuickItem* item() const;
    [[nodiscard]] QList<QQuickItem*> describedChildren() const;

    QPointer<QObject> accessible_;  // the item's Accessible attached object
};

}  // namespace sdkui
