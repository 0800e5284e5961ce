#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/page_stack.h"
#include "core/screen_registry.h"
#include "sdkui/codec.h"
#include "sdkui/module.h"
#include "tools/driver/window_driver.h"

class QQuickItem;

namespace sdkui {

// Plays the host for UI tests: runs a module offscreen at a given size and insets, talks to it
// only through encoded bytes, answers its calls (asynchronously, as a real host does), records
// what it sends and what it prints, and drives its window with real pointer events.
class HostHarness {
public:
    // A harness for a game frame draws nothing until drawGameFrame(); its items are found once
    // the first frame is drawn.
    explicit HostHarness(QSize size, ViewInsets insets = {},
                         Presentation presentation = Presentation::OwnWindow);
    ~HostHarness();

    // The state map sent as "<type>.setState" right after "requestinitialstate" for that type.
    void answerInitialState(const std::string& screenType, Value stateMap);
    // The reply bytes for an outgoing method (success with null when not set; empty bytes for
    // "not implemented").
    void replyTo(const std::string& method, Bytes reply);

    // Runs inside the module's sink after each call is recorded and its answer queued, as a game
    // that navigates, throws or destroys the module from there.
    void reactInsideSink(std::function<void(const MethodCall&)> reaction);
    // Destroys the module, as a game may at any time; the harness then only records and settles.
    void destroyModule();
    [[nodiscard]] bool hasModule() const { return module_ != nullptr; }

    void start(const std::string& route);
    void pushRoute(const std::string& route);
    void popRoute();

    // Sends a host call on "sdkui/interop" and returns the decoded reply.
    Reply call(const std::string& method, const Value& argument);
    // Sends raw bytes on a channel and returns the raw reply.
    Bytes send(std::string_view channel, const Bytes& message);

    // Lets the event loop run: queued replies and host answers arrive, animations advance.
    static void settle(int milliseconds = 0);
    // Lets the window draw one frame, so that layouts are polished.
    void renderFrame();

    [[nodiscard]] Module& module() { return *module_; }
    [[nodiscard]] QQuickWindow& window() const;
    [[nodiscard]] PageStack& pages() const;
    [[nodiscard]] const WindowDriver& driver() const { return *driver_; }
    [[nodiscard]] QQuickItem* item(const QString& objectName) const;
    // The shown item's box in window coordinates; an empty box when it is not shown.
    [[nodiscard]] QRectF rect(const char* objectName) const;
    // The module's registry of screen states and how many states have come up.
    [[nodiscard]] const ScreenRegistry::Registry& registry() const;
    [[nodiscard]] std::int64_t stateCounter() const;

    // Calls the module made, in order; cleared by takeCalls().
    [[nodiscard]] const std::vector<MethodCall>& calls() const { return calls_; }
    std::vector<MethodCall> takeCalls();
    // The user actions sent so far (every call but the first-state requests), once queued events
    // have run; and just their names.
    std::vector<MethodCall> actions();
    std::vector<std::string> actionNames();
    [[nodiscard]] const std::vector<std::string>& console() const { return console_; }
    [[nodiscard]] const std::vector<std::string>& uncaught() const { return uncaught_; }

    // Builds a view from QML source (importing the module) over the whole window, for testing
    // components that no screen shows on its own. The harness owns it.
    QQuickItem* showQml(const QByteArray& qml);

    // Presses and releases a key on the window, as a keyboard, a remote or a gamepad's mapped
    // button does; queued work then runs.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The byte order of the game's buffer: RGBA, or BGRA (an image of Qt's ARGB32 format).
    enum class BufferOrder { Rgba, Bgra };
    // Draws the game frame at the view's size times ratio into the game's buffer, whose rows are
    // padded with 0xAB bytes, as a game's texture upload buffer may be; returns a copy, padding
    // included. Like a game's, the buffer is kept from frame to frame while its size and order
    // stay.
    QImage drawGameFrame(double ratio = 1, BufferOrder order = BufferOrder::Rgba);
    // Renders the window and saves it as <name>.png in the build folder's screenshots.
    QImage grab(const QString& name = {}) const;

private:
    QObject alive_;  // ends the harness's queued answers with it
    std::vector<MethodCall> calls_;
    std::vector<std::string> console_;
    std::vector<std::string> uncaught_;
    std::map<std::string, Value> initialStates_;
    std::map<std::string, Bytes> replies_;
    std::function<void(const MethodCall&)> reaction_;
    std::unique_ptr<Module> module_;
    std::unique_ptr<WindowDriver> driver_;
    QImage gameBuffer_;
    std::unique_ptr<QQuickItem> shown_;
    QSize size_;
};

}  // namespace sdkui
