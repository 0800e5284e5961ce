/*
 * Builds the shell's root item from its QML resource, or prints the component's errors and yields
 * null.
 */
#include "shell.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "core/console.h"

namespace sdkui {

std::unique_ptr<QQuickItem> loadShell(QQmlEngine& engine) {
    QQmlComponent shell(&engine, QUrl(QStringLiteral("qrc:/Sdkui/app/Shell.qml")));
    std::unique_ptr<QObject> object(shell.create());
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (item == nullptr) {
        printToConsole("the application shell failed to load: " +
                       shell.errorString().toStdString());
        return nullptr;
    }
    // Let go only once the cast has succeeded; on a failure object still deletes whatever was
    // created.
    object.release();
    return std::unique_ptr<QQuickItem>(item);
}

}  // namespace sdkui
