#pragma once

#include <QQuickItem>
#include <memory>

class QQmlEngine;

namespace sdkui {

// Builds the application shell (Shell.qml: the page stack under the keyboard's navigator) in
// engine; the caller parents it into a window. Null after a load failure, which has been printed.
[[nodiscard]] std::unique_ptr<QQuickItem> loadShell(QQmlEngine& engine);

}  // namespace sdkui
