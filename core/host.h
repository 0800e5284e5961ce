#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "method_channel.h"

namespace sdkui {

inline constexpr std::string_view kInteropChannel = "sdkui/interop";

// The registration of the one screen state that answers host calls for a screen type.
struct CallHandlers {
    // Runs one incoming call and returns the reply value; throws to report a failure.
    using Handler = std::function<Value(const MethodCall&)>;

    std::string ownerId;
    std::map<std::string, Handler, std::less<>> handlers;
};

// Process-wide host bridge: the registry of screen states and the dispatcher of incoming calls.
// Everything here runs on the UI thread.
class Host {
public:
    Host() = delete;

    using Registry = std::map<std::string, CallHandlers, std::less<>>;

    // Makes the dispatcher the receiver of the channel's incoming calls and the channel the one
    // outgoing calls use. Calling it again installs the same dispatcher again.
    static void init(MethodChannel& channel);
    // Forgets the channel if it is the installed one (the module that owns it is going away).
    static void release(const MethodChannel& channel);
    [[nodiscard]] static MethodChannel* channel();

    [[nodiscard]] static Registry& callHandlers();

    // Makes ownerId the owner of screenType's entry and handler its "setState" receiver.
    static void setCallHandler(std::string_view screenType, std::string ownerId,
                               CallHandlers::Handler handler);
    // Removes screenType's entry, but only while ownerId (compared as text) still owns it.
    static void removeCallHandlers(std::string_view screenType, std::string_view ownerId);

    // Sends "dismiss". A failed reply is not caught: it goes to the uncaught error report.
    static void dismiss();

    // Routes one incoming call through the registry. Unmatched calls get null silently; a
    // failing handler gets null and one console line. Never throws.
    [[nodiscard]] static Value dispatch(const MethodCall& call) noexcept;
};

}  // namespace sdkui
