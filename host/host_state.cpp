/*
 * Connects one screen's key table to the host, from the moment QML completes the object until it
 * is destroyed. componentComplete finds the engine's bridge, registers a handler and then requests
 * the first state. Each state map is merged, then afterMerge runs, then changed() is emitted; a
 * merge that throws stops before both. Actions leave through invoke, which ends in the bridge's
 * sendAction, or in a console line when there is no bridge.
 */
#include "host_state.h"

#include <QQmlEngine>
#include <stdexcept>

#include "core/console.h"
#include "core/screen_registry.h"
#include "core/state_map.h"

namespace sdkui {

HostState::HostState(std::string screenType, KeyTable keys, QObject* parent)
    : QObject(parent), keys_(keys), screenType_(std::move(screenType)) {}

HostState::~HostState() {
    // bridge_ reads null if the bridge was destroyed first, and instance number 0 means
    // componentComplete never got as far as registering.
    if (bridge_ && instanceId_ != 0) {
        bridge_->screens().removeCallHandlers(screenType_, ownerId());
    }
}

void HostState::componentComplete() {
    bridge_ = HostBridge::of(qmlEngine(this));
    if (!bridge_) {
        printToConsole("screen state " + screenType_ + " is shown outside a module: no host");
        return;
    }
    ScreenRegistry& screens = bridge_->screens();
    instanceId_ = screens.nextInstanceId();
    // Registered before the request goes out: a host that answers at once, from inside its
    // message sink, already finds the receiver.
    screens.setCallHandler(screenType_, ownerId(), [this](const MethodCall& call) {
        hostStateChange(call.argument);
        afterMerge();
        emit changed();
        return Value();
    });
    bridge_->requestInitialState(screenType_);
}

void HostState::hostStateChange(const Value& stateMap) {
    std::vector<std::string> shortened;
    try {
        keys_.merge(stateMap, &shortened);
    } catch (const std::exception& failure) {
        // Adds the screen type, which the key table does not know. Keys merged before the failing
        // one keep their new values.
        throw std::runtime_error(screenType_ + ".setState: " + failure.what());
    }
    for (const auto& key : shortened) {
        printToConsole(screenType_ + ".setState: the text of \"" + key + "\" is longer than " +
                       std::to_string(kMaxHostTextLength) + " characters; it is shown shortened");
    }
}

void HostState::invoke(const ScreenAction& action, Value argument) {
    invoke(action.nameKey.empty() ? std::string(action.method)
                                  : keys_.text(action.nameKey).toStdString(),
           std::move(argument));
}

void HostState::invokeNumbered(std::span<const ScreenAction> actions, int number) {
    // With three actions, 3 sends actions[2], while 0 and 4 send nothing.
    if (number >= 1 && number <= int(actions.size())) {
        invoke(actions[std::size_t(number - 1)]);
    }
}

void HostState::invoke(std::string method, Value argument,
                       std::function<void(const Value&)> onResult) {
    if (!bridge_) {
        printToConsole(std::string(kInvokeErrorPrefix) + "no host for " + method);
        if (onResult) {
            onResult(Value());
        }
        return;
    }
    // The reply may arrive after the page is gone. The QPointer then reads null and onResult,
    // which may refer to the destroyed state, is not run.
    bridge_->sendAction(
        std::move(method), std::move(argument),
        [self = QPointer<HostState>(this), onResult = std::move(onResult)](const Value& result) {
            if (onResult && self) {
                onResult(result);
            }
        });
}

}  // namespace sdkui
