#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include "sdkui/value.h"

class QQuickItem;
class QQuickWindow;

namespace sdkui {

// Drives a module window as a person would, for the preview's automation and the UI tests:
// finds items by object name, taps with real pointer events, types, grabs and inspects.
class WindowDriver {
public:
    explicit WindowDriver(QQuickWindow& window) : window_(window) {}

    // The visible item with this object name that is drawn on top, or nullptr.
    [[nodiscard]] QQuickItem* find(const QString& objectName) const;
    // The centre of a found item in window coordinates.
    [[nodiscard]] QPointF centreOf(const QQuickItem& item) const;

    // Press and release at a point of the window (logical pixels).
    void tapAt(QPointF point) const;
    void press(QPointF point) const;
    void moveTo(QPointF point) const;
    void release(QPointF point) const;
    // Taps the centre of the named item; false when there is no such visible item.
    bool tap(const QString& objectName) const;
    // Presses and releases a named key (see keyNames) as a keyboard, a remote or a gamepad's
    // mapped button does; false for a name that is not one of them.
    bool pressKey(const QString& name) const;
    // The names pressKey knows: "tab", "backtab", "left", "right", "up", "down", "return",
    // "enter", "space", "select", "escape", "back".
    [[nodiscard]] static QStringList keyNames();
    // Commits text into the item that has the keyboard focus; false when none has.
    bool type(const QString& text) const;

    [[nodiscard]] QImage grab() const;
    // Draws the window's next frame, so that its items stand where the player would see them: a
    // window that is never shown (offscreen) lays nothing out until it draws.
    void drawFrame() const;
    // Every visible item, in drawing order: objectName, kind, x, y, width, height (window
    // coordinates), opacity (as drawn, parents included), the text an item draws, as drawn (a
    // linked paragraph's without its links' brackets, and each of its reading pieces'), and
    // where a screen reader finds the item, what it finds: role, name and states (checked for a
    // check box, selected for a page dot, disabled, focused when it has the keyboard's focus); a
    // button's come from its control part.
    [[nodiscard]] Value inspect() const;

private:
    QQuickWindow& window_;
};

}  // namespace sdkui
