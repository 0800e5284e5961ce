/*
 * Carries calls from QML views and screen states to the host over a method channel, and finds the
 * bridge that belongs to a given engine. attachTo must have stored the bridge on the engine before
 * create or of can return it. A failed initial state request or dismiss goes to the uncaught error
 * report, while a failed action prints a console line and still answers its caller.
 */
#include "host_bridge.h"

#include "core/console.h"
#include "core/method_channel.h"
#include "core/screen_actions.h"
#include "engine_instance.h"

namespace sdkui {

namespace {

// A reply handler for a call whose failure nobody waits for: it goes to the uncaught report.
std::function<void(CallResult)> reportingFailureOf(std::string_view method) {
    // The handler owns a copy of the name, since a string_view could dangle by the time the reply
    // arrives.
    return [method = std::string(method)](CallResult result) {
        if (result.failure) {
            reportUncaughtError(method + ": " + *result.failure);
        }
    };
}

}  // namespace

HostBridge* HostBridge::create(QQmlEngine* engine, QJSEngine*) {
    return of(engine);
}

HostBridge* HostBridge::of(const QQmlEngine* engine) {
    return engineInstance<HostBridge>(engine);
}

void HostBridge::attachTo(QQmlEngine& engine) {
    attachToEngine(engine, *this);
}

void HostBridge::requestInitialState(const std::string& screenType) const {
    channel_.invokeMethod(std::string(kRequestInitialState), screenType,
                          reportingFailureOf(kRequestInitialState));
}

void HostBridge::sendAction(std::string method, Value argument,
                            std::function<void(const Value&)> onResult) const {
    channel_.invokeMethod(std::move(method), std::move(argument),
                          [onResult = std::move(onResult)](CallResult result) {
                              if (result.failure) {
                                  printToConsole(std::string(kInvokeErrorPrefix) + *result.failure);
                              }
                              // Runs after a failure too, so a caller waiting for its answer is
                              // released either way.
                              if (onResult) {
                                  onResult(result.value);
                              }
                          });
}

void HostBridge::dismiss() const {
    channel_.invokeMethod(std::string(kDismiss.method), nullptr,
                          reportingFailureOf(kDismiss.method));
}

}  // namespace sdkui
