/*
 * Answers a request for a window's name from one process-wide function, and passes other kinds of
 * text to Qt Quick.
 */
#include "accessible_window.h"

#include <QQuickWindow>

namespace sdkui {

namespace {

// Built on first use, so it exists whichever of nameWindowsBy() and text() runs first.
std::function<QString(QQuickWindow&)>& windowNamer() {
    static std::function<QString(QQuickWindow&)> namer;
    return namer;
}

}  // namespace

AccessibleWindow::AccessibleWindow(QQuickWindow& window) : QAccessibleQuickWindow(&window) {}

void AccessibleWindow::nameWindowsBy(std::function<QString(QQuickWindow& window)> namer) {
    windowNamer() = std::move(namer);
}

QString AccessibleWindow::text(QAccessible::Text kind) const {
    auto* window = qobject_cast<QQuickWindow*>(object());
    if (kind == QAccessible::Name && window != nullptr && windowNamer()) {
        return windowNamer()(*window);
    }
    return QAccessibleQuickWindow::text(kind);
}

}  // namespace sdkui
