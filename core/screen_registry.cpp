/*
 * Connects the host's calls to the screen state that answers them. init puts dispatch behind the
 * channel; a state registers its handler under its screen type, and dispatch splits a method name
 * into type and handler name to find it. The stored owner id decides whose removal counts.
 */
#include "screen_registry.h"

#include <exception>

#include "console.h"
#include "screen_actions.h"

namespace sdkui {

void ScreenRegistry::init() {
    channel_.setMethodCallHandler([this](const MethodCall& call) { return dispatch(call); });
}

void ScreenRegistry::setCallHandler(std::string_view screenType, std::string ownerId,
                                    CallHandlers::Handler handler) {
    auto entry = registry_.find(screenType);
    if (entry == registry_.end()) {
        entry = registry_.emplace(std::string(screenType), CallHandlers{}).first;
    }
    // The latest registration takes the entry over, owner and handler together.
    entry->second.ownerId = std::move(ownerId);
    entry->second.handlers.insert_or_assign("setState", std::move(handler));
}

void ScreenRegistry::removeCallHandlers(std::string_view screenType, std::string_view ownerId) {
    const auto entry = registry_.find(screenType);
    // When a newer state has taken the entry over, the older one's late removal must leave it in
    // place.
    if (entry != registry_.end() && entry->second.ownerId == ownerId) {
        registry_.erase(entry);
    }
}

Value ScreenRegistry::dispatch(const MethodCall& call) const noexcept {
    const std::string_view name = call.method;
    const auto dot = name.find('.');
    // Exactly one dot is required: "OptionsScreen.setState" is looked up, "setState" and "a.b.c"
    // are not.
    if (dot == std::string_view::npos || name.find('.', dot + 1) != std::string_view::npos) {
        return nullptr;
    }
    try {
        const auto entry = registry_.find(name.substr(0, dot));
        if (entry == registry_.end()) {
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
        // Reached by thrown values that are not a std::exception; one leaving this noexcept
        // function would end the program.
        printToConsole(std::string(kCallErrorPrefix) + "unknown failure");
    }
    return nullptr;
}

}  // namespace sdkui
