#pragma once

#include <QtQuick/private/qaccessiblequickview_p.h>
#include <functional>

namespace sdkui {

// What a screen reader is told about a window of the module: Qt Quick's own description, named
// as the player sees it (the window has no title of its own). A reader says the name when the
// window shows and when a new page comes up.
class AccessibleWindow : public QAccessibleQuickWindow {
public:
    explicit AccessibleWindow(QQuickWindow& window);

    // How a window is named: set once, by the layer that knows its pages; until then, Qt's name.
    static void nameWindowsBy(std::function<QString(QQuickWindow& window)> namer);

    [[nodiscard]] QString text(QAccessible::Text kind) const override;
};

}  // namespace sdkui
