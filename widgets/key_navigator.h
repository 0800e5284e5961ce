#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <vector>

namespace sdkui {

// What a control tells the navigator: KeyNavigator.cancels: true marks the control that Escape
// and Back press (the close button).
class KeyNavigatorAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool cancels MEMBER cancels NOTIFY cancelsChanged FINAL)

public:
    using QObject::QObject;

    bool cancels = false;

signals:
    void cancelsChanged();
};

// Keyboard, remote and gamepad focus for the controls under it, for the keys no control took:
// Tab and Backtab walk the controls in visual order, the arrows (a D-pad) move to the nearest
// control that way, Return, Enter, Space and Select press the focused control (in a text field
// Return hands on to the next field, after the last field to the next control), Escape and Back
// press the shown control that cancels. A press
// is the control's accessible action, so a key, a screen reader and a tap all do the same.
// Nothing has the focus until the first key, so a touch player never sees a focus ring; a
// control that takes the focus is scrolled into view.
class KeyNavigator : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(sdkui::KeyNavigatorAttached)

public:
    explicit KeyNavigator(QQuickItem* parent = nullptr);

    static KeyNavigatorAttached* qmlAttachedProperties(QObject* object);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // The controls that can take the focus now, in focus-chain (visual) order.
    [[nodiscard]] std::vector<QQuickItem*> controls();
    // Scrolls a newly focused control into view and watches it while it has the focus.
    void followFocus();

    QMetaObject::Connection focusWatch_;
    QMetaObject::Connection focusedVisibility_;
};

}  // namespace sdkui
