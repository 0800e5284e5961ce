#pragma once

#include <QQuickItem>
#include <memory>

class QQmlEngine;

namespace sdkui {

class ScreenRegistry;

// The root of the module's view tree. Each time it produces its content it first installs the
// host call dispatcher on the interop channel, then builds the application shell with its page
// stack.
class MyWidgetsApp {
public:
    MyWidgetsApp(QQmlEngine& engine, ScreenRegistry& screens);

    // The shell item; the caller parents it into a window. Null after a load failure, which has
    // been printed.
    [[nodiscard]] std::unique_ptr<QQuickItem> content();

private:
    QQmlEngine& engine_;
    ScreenRegistry& screens_;
};

}  // namespace sdkui
