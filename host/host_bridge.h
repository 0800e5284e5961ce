#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <functional>
#include <string>

#include "sdkui/value.h"

class QQmlEngine;
class QJSEngine;

namespace sdkui {

class MethodChannel;
class ScreenRegistry;

// A module's host as its views and screen states see it, and the one way out to it: a screen
// state registers with the registry of its own module and asks for its first state through here,
// every action a player takes leaves through here, and the close actions call
// HostBridge.dismiss().
class HostBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Not default-constructible, so that QML takes the module's instance from create(). Calls
    // to the host leave through channel.
    HostBridge(ScreenRegistry& screens, MethodChannel& channel, QObject* parent = nullptr)
        : QObject(parent), screens_(screens), channel_(channel) {}

    static HostBridge* create(QQmlEngine* engine, QJSEngine*);
    // The bridge of the module that built the engine, or nullptr outside a module.
    [[nodiscard]] static HostBridge* of(const QQmlEngine* engine);
    void attachTo(QQmlEngine& engine);

    [[nodiscard]] ScreenRegistry& screens() const { return screens_; }

    // Asks the host for a screen's first state. A failed reply is not caught: it goes to the
    // uncaught error report.
    void requestInitialState(const std::string& screenType) const;
    // Sends a player's action. The result goes to onResult (null after a failure, which prints
    // one console line); onResult may be empty.
    void sendAction(std::string method, Value argument,
                    std::function<void(const Value&)> onResult) const;
    // Sends "dismiss". A failed reply is not caught: it goes to the uncaught error report.
    Q_INVOKABLE void dismiss() const;

private:
    ScreenRegistry& screens_;
    MethodChannel& channel_;
};

}  // namespace sdkui
