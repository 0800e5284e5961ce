/*
 * Sets up the screens and the accessibility hooks, then builds the QML shell and hands it to the
 * caller as an owned item.
 */
#include "my_widgets_app.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "core/console.h"
#include "core/screen_registry.h"
#include "page_stack.h"
#include "widgets/accessible_view.h"
#include "widgets/accessible_window.h"

namespace sdkui {

MyWidgetsApp::MyWidgetsApp(QQmlEngine& engine, ScreenRegistry& screens)
    : engine_(engine), screens_(screens) {}

std::unique_ptr<QQuickItem> MyWidgetsApp::content() {
    screens_.init();
    AccessibleView::install();
    AccessibleWindow::nameWindowsBy([](QQuickWindow& window) {
        const PageStack* pages = PageStack::in(window);
        return pages != nullptr ? pages->topPageName() : QString();
    });
    QQmlComponent shell(&engine_, QUrl(QStringLiteral("qrc:/Sdkui/app/Shell.qml")));
    std::unique_ptr<QObject> object(shell.create());
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (item == nullptr) {
        printToConsole("the application shell failed to load: " +
                       shell.errorString().toStdString());
        return nullptr;
    }
    // Both pointers name the same object, so the first owner must let go before the second takes
    // it, or it would be deleted twice. On the failure path above, the first still owns a root
    // that is not an item and deletes it.
    object.release();
    return std::unique_ptr<QQuickItem>(item);
}

}  // namespace sdkui
