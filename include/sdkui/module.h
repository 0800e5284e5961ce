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
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codec.h"
#include "export.h"

class QQuickWindow;

namespace sdkui {

// The former name of Bytes.
using MessageBytes [[deprecated("use sdkui::Bytes")]] = Bytes;

// Safe-area insets of the view, in logical pixels.
struct ViewInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// How the module shows itself: in a top-level window of its own (window()), or drawn into the
// game's own frame when the game asks for one (renderPixels), with the game's input handed in.
enum class Presentation { OwnWindow, GameFrame };

// What a game frame is drawn into: pixels the game owns (renderPixels), an OpenGL texture of the
// game's context (renderGlTexture), or a Vulkan image of the game's device (renderVulkanImage).
enum class FrameTarget { Pixels, GlTexture, VulkanImage };

// A Vulkan image of the game's and what it was made with, as Vulkan's handles (a VkInstance as
// void*, a non-dispatchable VkImage as its 64 bits) so that this header needs no Vulkan header.
struct VulkanImage {
    void* instance = nullptr;        // VkInstance, with VK_KHR_surface and the platform's surface
    void* physicalDevice = nullptr;  // VkPhysicalDevice
    void* device = nullptr;          // VkDevice
    std::uint32_t queueFamilyIndex = 0;
    std::uint32_t queueIndex = 0;  // of the queue in its family
    void* queue = nullptr;         // VkQueue: that queue, which the module submits to
    std::uint64_t image = 0;       // VkImage: 2D, one level and layer, colour attachment usage
    std::int32_t format = 0;       // VkFormat: VK_FORMAT_R8G8B8A8_UNORM or _SRGB
    int width = 0;
    int height = 0;
    std::int32_t layout = 0;       // VkImageLayout the image is in when the call is made
    std::int32_t finalLayout = 0;  // VkImageLayout to leave it in: neither UNDEFINED nor
                                   // PREINITIALIZED
    // VkImageUsageFlags the image was made with, when the game says: an image without colour
    // attachment usage is refused (without the word, the module cannot tell).
    std::optional<std::uint32_t> usage;
};

// A rectangle of a game frame, in its physical pixels; empty when width or height is 0.
struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a pointer does. Pointer 0 is a mouse; any other id is one finger of a touch screen.
enum class PointerPhase { Down, Move, Up, Cancel };

// The keys a game forwards: arrows, Tab and Backtab (Shift+Tab) move between controls, Return
// and Space press the focused one, Escape and Back close the screen, the rest edit text.
enum class KeyCode {
    Left,
    Right,
    Up,
    Down,
    Tab,
    Backtab,
    Return,
    Escape,
    Back,
    Backspace,
    Delete,
    Home,
    End,
    Space
};

// A text field took the keyboard (wanted, at this rectangle of the view in logical pixels), or
// no field wants it any more: the game shows or hides its on-screen keyboard, then tells the
// module its height with setKeyboardHeight().
struct TextInputRequest {
    bool wanted = false;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Channels the module listens on.
inline constexpr std::string_view kInteropChannelName = "sdkui/interop";
inline constexpr std::string_view kNavigationChannelName = "sdkui/navigation";
// The methods of the navigation channel: "pushRoute" with the route text, "popRoute" with null.
inline constexpr std::string_view kPushRouteMethod = "pushRoute";
inline constexpr std::string_view kPopRouteMethod = "popRoute";

class SDKUI_EXPORT Module {
public:
    // The module's outgoing calls go to sink (codec.h): channel name, encoded method call, reply
    // callback. Every call must be answered exactly once, on the GUI thread, at once or at any
    // later time; a second answer is ignored with one console line, and an answer after the
    // module is gone goes nowhere. Inside the sink the game may do anything the API offers:
    // answer, call handleMessage() (a screen registers before it asks for its first state, so a
    // "setState" sent from inside the sink is heard), navigate (a push or pop made while a page
    // is being made follows once it is complete) and even destroy the module (it then sends
    // nothing more, hides its window and is freed once the call has returned). Whatever the sink
    // throws is caught: one console line, and that call stays unanswered.
    explicit Module(OutgoingMessageSink sink, Presentation presentation = Presentation::OwnWindow);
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

    // Pays ahead, while the game loads, for what showing the first screen would cost: the
    // module's fonts, every screen's view, compiled on Qt's loader thread, and the built-in
    // backgrounds, decoded there at the view's size (set it first). Returns at once; the
    // work goes on in short turns of the event loop the game runs (sdkui_process_events(0) once
    // a frame), none of which holds the game's thread for long. onReady, if given, is called from
    // the event loop once all is ready. Routes may be shown meanwhile; they only wait less.
    bool prewarm(std::function<void()> onReady = {});

    // Hands in one message from the host. Calls on "sdkui/interop" go to the screens; calls on
    // "sdkui/navigation" are "pushRoute" (route text) and "popRoute" (null). onReply runs once,
    // before this returns (not at all when the call is refused).
    bool handleMessage(std::string_view channel, const Bytes& message,
                       const ReplyCallback& onReply);

    // View metrics. On a desktop they follow the window unless set here. A value that is not a
    // finite number from 0 to 16384 is ignored with one console line.
    bool setViewSize(double width, double height);
    bool setSafeAreaInsets(const ViewInsets& insets);
    bool setKeyboardHeight(double height);

    // A folder of the game's own pictures, searched before the built-in ones for the asset
    // names that state maps give ("assets/images/logo.png"). Names never reach outside it.
    bool addAssetFolder(std::string_view folder);

    // A font file of the game's, or a folder of them (.ttf, .otf, .ttc): its faces take part in
    // the fallback for characters the module's own face lacks, so a game that ships a script the
    // platform has no font for brings its own. False, with one console line, when no font could
    // be read. Add fonts before the texts that need them are shown.
    bool addFontFile(std::string_view path);
    // The same for a font file's bytes (a .ttf, .otf or .ttc the game holds in its archive),
    // copied; up to 128 MiB and 64 faces. False, with one console line, when Qt cannot read them.
    bool addFontData(std::span<const std::uint8_t> font);
    // The game's reader of its own storage (an APK's assets, a .pak, a .love archive): given an
    // asset name under "assets/" ("assets/images/bg.vertical.png"), the file's bytes, or nothing.
    // It is asked before the asset folders and the built-in pictures, once a name, on the GUI
    // thread; the bytes are kept while the module lives and decoded as picture files are (at
    // most 64 MiB a file). A name that leaves assets/ never reaches it. An empty function stops
    // the asking. Set it before the first route.
    bool setAssetReader(std::function<std::optional<Bytes>(std::string_view name)> reader);

    // The window the module draws into. In its own window: show it, or render it offscreen with
    // grabWindow(). In a game frame: never shown, and null until the first frame is drawn.
    [[nodiscard]] QQuickWindow* window() const;
    // Shows and hides the module's own window (its pages and their state stay). A module drawn
    // into a game frame has none to show: it is shown by drawing its frames and hidden by not
    // drawing them, and these are refused with one console line.
    bool show();
    bool hide();

    // Drawing into the game's frame (Presentation::GameFrame; refused with one console line in
    // the module's own window): pixels need Qt Quick's software renderer, a texture its OpenGL
    // one, and a process draws one way (setFrameTarget).

    // The kind of frame the game draws the module into. Qt Quick draws one way in a process,
    // fixed by the first window or picture it makes, so a module keeps the kind it begins with:
    // the one set here, or else the first of its first frame, its first route or prewarm (which
    // take the kind the process draws already, or pixels, which every platform draws). Set it
    // before the first route when the game gives textures. False, with one console line, when the
    // module or the process draws into another kind already.
    bool setFrameTarget(FrameTarget target);
    // Physical pixels per logical pixel (phones use 2 to 3): texts and pictures are drawn sharp at
    // that scale. From 0.5 to 8; 1 until set.
    bool setDevicePixelRatio(double ratio);
    // Draws the current frame into a buffer the game owns: width x height physical pixels, RGBA8
    // with premultiplied alpha, the top row first, stride bytes from one row to the next. The
    // view is width / ratio logical pixels wide and height / ratio high: the buffer decides the
    // layout (the view size matters before the first frame only). Animations move on by the time
    // since the last frame (at most 0.1 s), so they keep the game's pace and wait while it is
    // paused.
    bool renderPixels(std::uint8_t* rgba, int width, int height, int stride);
    // The same into BGRA8 (blue in the first byte), the order Qt draws in: a screen of new texts
    // costs a fifth less than in RGBA. For games whose textures take BGRA (Metal's and many
    // Vulkan swapchains' default, D3D's B8G8R8A8, OpenGL's GL_BGRA uploads).
    bool renderBgraPixels(std::uint8_t* bgra, int width, int height, int stride);
    // Draws the current frame into an OpenGL texture (GL_TEXTURE_2D, RGBA) of the game's context,
    // which must be current on this thread: width x height physical pixels, premultiplied
    // alpha, its first row the bottom of the view as OpenGL draws. Whatever state the game left
    // set, the module sets what its drawing needs and puts back every value it changed, and the
    // context current on the game's surfaces (docs/embedding.md lists both). On X11 Qt shares the
    // game's context on its xcb platform, the default with a display. The module must be
    // destroyed while that context still exists.
    bool renderGlTexture(unsigned int texture, int width, int height);
    // Draws the current frame into a Vulkan image of the game's device, on the game's queue:
    // premultiplied alpha, its first row the top of the view. The work waits for what the game
    // submitted to that queue before and is complete when the call returns, the image in
    // finalLayout (docs/embedding.md). Every frame comes from the same device. Qt must run on a
    // platform that makes Vulkan surfaces (xcb, wayland, android).
    bool renderVulkanImage(const VulkanImage& image);
    // The part of the target that the last render call changed, in its physical pixels: empty
    // when nothing changed, the whole target after a change of size, ratio or target (another
    // buffer, texture or image). The pixel path copies only this part into the game's buffer,
    // whose other pixels are what the module drew there before; a game that uploads the buffer
    // to the GPU uploads only this part.
    bool changedRect(FrameRect& changed) const;
    // The next frame is drawn and copied whole, whatever changed: the module knows the game's
    // buffer, texture or image by its address, name or handle, so one that is new but has a
    // former one's (a buffer allocated where a freed one was) needs this word.
    bool redrawWhole();
    // Called from the event loop (processEvents), once, when the module has something new to
    // draw; called again only after the next frame. Inside it the game may draw at once (and
    // even run the event loop: it is never called inside itself), or draw with its next frame.
    // An empty function stops the calls.
    bool setFrameCallback(std::function<void()> onFrameWanted);

    // The game's input, in logical pixels of the view. In the module's own window these work too.
    bool pointer(PointerPhase phase, int id, double x, double y);
    // Wheel notches at a point: positive y is a wheel turned away from the player (towards the
    // top of the page), positive x towards the left edge. Fractions are finer wheels.
    bool scroll(double x, double y, double notchesX, double notchesY);
    bool key(KeyCode key, bool pressed);
    // Text the player typed or the input method committed, and the input method's composing
    // text (shown in the field, underlined, until it is committed or replaced; empty clears it).
    // Both go to the focused text field, and nowhere when none has focus.
    bool commitText(std::string_view utf8);
    bool composeText(std::string_view utf8);
    // Called when a text field takes the keyboard (its rectangle in logical pixels of the view)
    // and when none wants it any more (after a tap anywhere but the field, too). The callback
    // may be set again from inside it.
    bool setTextInputCallback(std::function<void(const TextInputRequest&)> onTextInput);

    // A screen reader through the game (a game frame reaches none by itself). Once set, onUpdate
    // is called from the event loop with the whole accessible tree, and after that with what
    // changed whenever a frame or a host's state map (at most every 100 ms) or the focus changes
    // it, never from inside itself: one value of the
    // channel's encoding (a map of "root", "nodes", "removed", "focus" and "announcements";
    // docs/embedding.md gives the schema and how it maps onto the platforms' readers). Bounds are
    // physical pixels of the game's frame. An empty function stops the updates.
    bool setAccessibilityCallback(std::function<void(const Bytes& update)> onUpdate);
    // What a reader asks of a node of the last update: "press", "toggle", "focus", or
    // "setvalue" with text (a text field's whole new text, bounded as typing is). False, with
    // one console line, for a node not shown now or an action it does not take: a hidden
    // control never acts.
    bool accessibilityAction(std::int64_t node, std::string_view action,
                             std::string_view text = {});

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

}  // namespace sdkui
