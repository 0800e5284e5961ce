#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQmlEngine;
class QJSEngine;

namespace sdkui {

class Host;

// A module's host bridge as its views and screen states see it: the close actions call
// Host.dismiss(), and each screen state registers with the host of its own module.
class HostBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Host)
    QML_SINGLETON

public:
    // Not default-constructible, so that QML takes the module's instance from create().
    explicit HostBridge(Host& host, QObject* parent = nullptr) : QObject(parent), host_(host) {}

    static HostBridge* create(QQmlEngine* engine, QJSEngine*);
    // The bridge of the module that built the engine, or nullptr outside a module.
    [[nodiscard]] static HostBridge* of(const QQmlEngine* engine);
    void attachTo(QQmlEngine& engine);

    [[nodiscard]] Host& host() const { return host_; }

    Q_INVOKABLE void dismiss() const;

private:
    Host& host_;
};

}  // namespace sdkui
