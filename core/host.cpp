/*
 * Keeps one process-wide channel and a registry of handlers keyed by screen type, then routes
 * calls named "screen.method" to them. init must run before dismiss can reach the host, while
 * handlers may be registered earlier because the registry does not depend on the channel. Incoming
 * failures end in the console, outgoing ones in the uncaught error report.
 */
#include "host.h"

#include <exception>

#include "console.h"

namespace sdkui {

namespace {

MethodChannel*& installedChannel() {
    static MethodChannel* channel = nullptr;
    return channel;
}

}  // namespace

void Host::init(MethodChannel& channel) {
    channel.setMethodCallHandler(&Host::dispatch);
    installedChannel() = &channel;
}

void Host::release(const MethodChannel& channel) {
    // Compared by address, so releasing an older channel leaves a newer one installed.
    if (installedChannel() == &channel) {
        installedChannel() = nullptr;
    }
}

MethodChannel* Host::channel() {
    return installedChannel();
}

Host::Registry& Host::callHandlers() {
    static Registry registry;
    return registry;
}

void Host::setCallHandler(std::string_view screenType, std::string ownerId,
                          CallHandlers::Handler handler) {
    auto& registry = callHandlers();
    auto entry = registry.find(screenType);
    if (entry == registry.end()) {
        entry = registry.emplace(std::string(screenType), CallHandlers{}).first;
    }
    // Taking over the entry changes its owner, so a later removeCallHandlers from the previous
    // owner finds another id and leaves the new handler in place.
    entry->second.ownerId = std::move(ownerId);
    entry->second.handlers.insert_or_assign("setState", std::move(handler));
}

void Host::removeCallHandlers(std::string_view screenType, std::string_view ownerId) {
    auto& registry = callHandlers();
    const auto entry = registry.find(screenType);
    if (entry != registry.end() && entry->second.ownerId == ownerId) {
        registry.erase(entry);
    }
}

void Host::dismiss() {
    auto* channel = Host::channel();
    if (channel == nullptr) {
        reportUncaughtError("dismiss: no channel to the host");
        return;
    }
    channel->invokeMethod("dismiss", nullptr, [](CallResult result) {
        // Failure covers an empty reply, an undecodable one and an error reply. If the sink throws
        // before answering, this callback does not run and the channel prints the line instead.
        if (result.failure) {
            reportUncaughtError("dismiss: " + *result.failure);
        }
    });
}

Value Host::dispatch(const MethodCall& call) noexcept {
    const std::string_view name = call.method;
    const auto dot = name.find('.');
    // Exactly one dot is accepted: "a.b" looks up screen "a" and method "b", while "ab" and
    // "a.b.c" get null.
    if (dot == std::string_view::npos || name.find('.', dot + 1) != std::string_view::npos) {
        return nullptr;
    }
    try {
        const auto& registry = callHandlers();
        const auto entry = registry.find(name.substr(0, dot));
        if (entry == registry.end()) {
            return nullptr;
        }
        const auto handler = entry->second.handlers.find(name.substr(dot + 1));
        if (handler == entry->second.handlers.end()) {
            return nullptr;
        }
        // A copy, so that a handler that changes the registry does not pull itself away.
        const auto run = handler->second;
        return run(call);
    } catch (const std::exception& failure) {
        printToConsole(std::string(kCallErrorPrefix) + failure.what());
    } catch (...) {
        printToConsole(std::string(kCallErrorPrefix) + "unknown failure");
    }
    return nullptr;
}

}  // namespace sdkui
