#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "method_channel.h"

namespace sdkui {

// The registration of the one screen state that answers host calls for a screen type.
struct CallHandlers {
    // Runs one incoming call and returns the reply value; throws to report a failure.
    using Handler = std::function<Value(const MethodCall&)>;

    std::string ownerId;
    std::map<std::string, Handler, std::less<>> handlers;
};

// The screens of one module as the host reaches them: the registry of its screen states, the
// dispatcher of incoming calls and the numbering of states. Each module owns one, so two modules
// never meet. Everything here runs on the UI thread.
class ScreenRegistry {
public:
    using Registry = std::map<std::string, CallHandlers, std::less<>>;

    // Incoming calls arrive through channel, which must outlive the registry.
    explicit ScreenRegistry(MethodChannel& channel) : channel_(channel) {}
    ScreenRegistry(const ScreenRegistry&) = delete;
    ScreenRegistry& operator=(const ScreenRegistry&) = delete;

    // Makes the dispatcher the receiver of the channel's incoming calls. Calling it again
    // installs the same dispatcher again.
    void init();

    [[nodiscard]] const Registry& callHandlers() const { return registry_; }

    // Makes ownerId the owner of screenType's entry and handler its "setState" receiver.
    void setCallHandler(std::string_view screenType, std::string ownerId,
                        CallHandlers::Handler handler);
    // Removes screenType's entry, but only while ownerId (compared as text) still owns it.
    void removeCallHandlers(std::string_view screenType, std::string_view ownerId);

    // The instance number of the next screen state to come up: 1, 2, 3...
    [[nodiscard]] std::int64_t nextInstanceId() { return ++stateCounter_; }
    [[nodiscard]] std::int64_t stateCounter() const { return stateCounter_; }

    // Routes one incoming call through the registry. Unmatched calls get null silently; a
    // failing handler gets null and one console line. Never throws.
    [[nodiscard]] Value dispatch(const MethodCall& call) const noexcept;

private:
    MethodChannel& channel_;
    Registry registry_;
    std::int64_t stateCounter_ = 0;
};

}  // namespace sdkui
