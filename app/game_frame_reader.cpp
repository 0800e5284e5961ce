#include "game_frame_reader.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

namespace sdkui {

namespace {

// Who heard the events before: another handler, or (none) the platform's bridge.
QAccessible::UpdateHandler platformUpdates = nullptr;

const QWindow* windowOf(QAccessibleEvent& event) {
    QObject* object = event.object();
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        return item->window();
    }
    if (auto* window = qobject_cast<QWindow*>(object)) {
        return window;
    }
    QAccessibleInterface* node = event.accessibleInterface();
    return node != nullptr ? node->window() : nullptr;
}

void passOnUnlessKeptOff(QAccessibleEvent* event) {
    const QWindow* window = windowOf(*event);
    if (window != nullptr && isKeptOffPlatformReader(*window)) {
        return;
    }
    if (platformUpdates != nullptr) {
        platformUpdates(event);
    } else if (QPlatformAccessibility* bridge =
                   QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        bridge->notifyAccessibilityUpdate(event);
    }
}

// The mark of a window kept off: a property, for any other mark Qt reads (a popup's or the
// desktop's window type, which its bridge skips) costs seconds a module on xcb.
constexpr char kKeptOff[] = "sdkuiKeptOffPlatformReader";

}  // namespace

void keepOffPlatformReader(QQuickWindow& window) {
    window.setProperty(kKeptOff, true);
    // Installed again whenever another handler took the place (a test's listener among them).
    const QAccessible::UpdateHandler current =
        QAccessible::installUpdateHandler(passOnUnlessKeptOff);
    if (current != passOnUnlessKeptOff) {
        platformUpdates = current;
    }
}

bool isKeptOffPlatformReader(const QWindow& window) {
    return window.property(kKeptOff).toBool();
}

}  // namespace sdkui
