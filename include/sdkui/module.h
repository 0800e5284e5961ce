#pragma once

// The embedding API of sdkui: a game creates one Module, starts it with a route and talks to it
// over method channels in the standard binary method encoding.
//
// Threading: every function here must be called on the Qt GUI thread, after the application
// object (QGuiApplication) exists. A call from another thread is refused: it does nothing, prints
// one console line and returns false (a reply callback called there is refused the same way and
// can be called again on the GUI thread). Bytes that arrive on another thread must be posted to
// the GUI thread first, for example with QMetaObject::invokeMethod(qApp, ...,
// Qt::QueuedConnection).

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QQuickWindow;

namespace sdkui {

using MessageBytes = std::vector<std::uint8_t>;
// Receives the reply bytes of one call. Empty bytes mean "no handler for this method".
using ReplyCallback = std::function<void(MessageBytes reply)>;
// Where the module's outgoing calls go: channel name, encoded method call, reply callback. Every
// call must be answered exactly once, on the GUI thread, at once or at any later time; a second
// answer is ignored with one console line, and an answer after the module is gone goes nowhere.
// Inside the sink the game may do anything the API offers: answer, call handleMessage() (a
// screen registers before it asks for its first state, so a "setState" sent from inside the sink
// is heard), navigate (a push or pop made while a page is being made follows once it is complete)
// and even destroy the module (it then sends nothing more, hides its window and is freed once
// the call has returned). Whatever the sink throws is caught: one console line, and that call
// stays unanswered.
using OutgoingMessageSink =
    std::function<void(std::string_view channel, MessageBytes message, ReplyCallback onReply)>;

// Safe-area insets of the view, in logical pixels.
struct ViewInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Channels the module listens on.
inline constexpr std::string_view kInteropChannelName = "sdkui/interop";
inline constexpr std::string_view kNavigationChannelName = "sdkui/navigation";
// The methods of the navigation channel: "pushRoute" with the route text, "popRoute" with null.
inline constexpr std::string_view kPushRouteMethod = "pushRoute";
inline constexpr std::string_view kPopRouteMethod = "popRoute";

class Module {
public:
    explicit Module(OutgoingMessageSink sink);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Every call below returns false when it is refused (off the GUI thread) or, for the view
    // metrics, ignored; true otherwise.

    // Shows the start page at once, without a fade. An empty route shows the "unknown route" page.
    bool start(std::string_view route);
    // Adds a page over the shown one with a fade (the first page of an empty stack shows at once).
    bool pushRoute(std::string_view route);
    // Fades out and then destroys the top page (at once when it has not begun to show).
    bool popRoute();

    // Hands in one message from the host. Calls on "sdkui/interop" go to the screens; calls on
    // "sdkui/navigation" are "pushRoute" (route text) and "popRoute" (null). onReply runs once,
    // before this returns (not at all when the call is refused).
    bool handleMessage(std::string_view channel, const MessageBytes& message,
                       const ReplyCallback& onReply);

    // View metrics. On a desktop they follow the window unless set here. A value that is not a
    // finite number from 0 to 16384 is ignored with one console line.
    bool setViewSize(double width, double height);
    bool setSafeAreaInsets(const ViewInsets& insets);
    bool setKeyboardHeight(double height);

    // A folder of the game's own pictures, searched before the built-in ones for the asset
    // names that state maps give ("assets/images/logo.png"). Names never reach outside it.
    bool addAssetFolder(std::string_view folder);

    // The window the module draws into: show it, or render it offscreen with grabWindow().
    [[nodiscard]] QQuickWindow* window() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace sdkui
