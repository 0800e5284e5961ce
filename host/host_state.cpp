#include "host_state.h"

#include <QPointer>

#include "core/console.h"
#include "core/host.h"
#include "variant_value.h"

namespace sdkui {

namespace {

std::int64_t& counter() {
    static std::int64_t count = 0;
    return count;
}

}  // namespace

HostState::HostState(std::string screenType, QObject* parent)
    : QObject(parent), screenType_(std::move(screenType)) {}

HostState::~HostState() {
    if (instanceId_ != 0) {
        Host::removeCallHandlers(screenType_, ownerId());
    }
}

std::int64_t HostState::stateCounter() {
    return counter();
}

void HostState::componentComplete() {
    instanceId_ = ++counter();
    if (auto* channel = Host::channel()) {
        channel->invokeMethod("requestinitialstate", screenType_, [](CallResult result) {
            if (result.failure) {
                reportUncaughtError("requestinitialstate: " + *result.failure);
            }
        });
    } else {
        reportUncaughtError("requestinitialstate: no channel to the host");
    }
    Host::setCallHandler(screenType_, ownerId(), [this](const MethodCall& call) {
        hostStateChange(call.argument);
        emit changed();
        return Value();
    });
}

void HostState::invoke(std::string method, Value argument,
                       std::function<void(const Value&)> onResult) {
    auto* channel = Host::channel();
    if (channel == nullptr) {
        printToConsole(std::string(kInvokeErrorPrefix) + "no channel to the host for " + method);
        if (onResult) {
            onResult(Value());
        }
        return;
    }
    channel->invokeMethod(
        std::move(method), std::move(argument),
        [self = QPointer<HostState>(this), onResult = std::move(onResult)](CallResult result) {
            if (result.failure) {
                printToConsole(std::string(kInvokeErrorPrefix) + *result.failure);
            }
            if (onResult && self) {
                onResult(result.value);
            }
        });
}

void HostState::invoke(const QString& method, const QVariant& argument) {
    auto value = toValue(argument);
    if (!value) {
        printToConsole(std::string(kInvokeErrorPrefix) + "the channel cannot carry a " +
                       argument.metaType().name() + " argument for " + method.toStdString());
        return;
    }
    invoke(method.toStdString(), std::move(*value));
}

}  // namespace sdkui
