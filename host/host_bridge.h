#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQmlEngine;
class QJSEngine;

namespace sdkui {

class ScreenRegistry;

// A module's screen registry as its views and screen states see it: the close actions call
// HostBridge.dismiss(), and each screen state registers with the registry of its own module.
class HostBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Not default-constructible, so that QML takes the module's instance from create().
    explicit HostBridge(ScreenRegistry& screens, QObject* parent = nullptr)
        : QObject(parent), screens_(screens) {}

    static HostBridge* create(QQmlEngine* engine, QJSEngine*);
    // The bridge of the module that built the engine, or nullptr outside a module.
    [[nodiscard]] static HostBridge* of(const QQmlEngine* engine);
    void attachTo(QQmlEngine& engine);

    [[nodiscard]] ScreenRegistry& screens() const { return screens_; }

    Q_INVOKABLE void dismiss() const;

private:
    ScreenRegistry& screens_;
};

}  // namespace sdkui
