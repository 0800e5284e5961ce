#include "sdkui/module.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QtMath>
#include <chrono>
#include <future>

#include "core/console.h"
#include "core/screen_registry.h"
#include "game_accessibility.h"
#include "game_fonts.h"
#include "game_frame.h"
#include "game_input.h"
#include "gl_texture_target.h"
#include "gui_thread.h"
#include "host/host_bridge.h"
#include "host/viewport.h"
#include "module_face.h"
#include "own_window.h"
#include "page_stack.h"
#include "pixel_target.h"
#include "prewarm.h"
#include "reader_announcer.h"
#include "shell.h"
#include "vulkan_image_target.h"
#include "widgets/accessible_view.h"
#include "widgets/assets.h"

namespace sdkui {

namespace {

// Qt's slot by which a window hears that the fonts changed (and lays its texts out again at its
// next frame); invalid where a Qt has none by that name.
QMetaMethod fontNoticeSlot(const QQuickWindow& window) {
    const QMetaObject* meta = window.metaObject();
    return meta->method(meta->indexOfSlot("handleFontDatabaseChanged()"));
}

}  // namespace

// Nested in an exported class, so hidden by hand: only Module itself is the interface.
struct [[gnu::visibility("hidden")]] Module::Private {
    Private(OutgoingMessageSink sink, Presentation presentation)
        : presentation(presentation),
          interop(std::string(kInteropChannelName), towardsGame(sink)),
          navigation(std::string(kNavigationChannelName), towardsGame(std::move(sink))) {
        navigation.setMethodCallHandler([this](const MethodCall& call) { return navigate(call); });
    }
    ~Private();
    Private(const Private&) = delete;
    Private& operator=(const Private&) = delete;

    // The one way in for every public call: refused off the GUI thread (one console line, and
    // the call returns false), and counted while in progress, so that a module the game destroys
    // inside it (from a callback it runs) is freed when the outermost call returns.
    class CallFromGame {
    public:
        CallFromGame(Private* d, std::string_view call) : d_(onGuiThread(call) ? d : nullptr) {
            if (d_ != nullptr) {
                ++d_->callsFromGame;
            }
        }
        ~CallFromGame() {
            if (d_ != nullptr && --d_->callsFromGame == 0 && d_->callsIntoGame == 0 &&
                d_->retired) {
                delete d_;
            }
        }
        // Whether the call may go on.
        explicit operator bool() const { return d_ != nullptr; }
        CallFromGame(const CallFromGame&) = delete;
        CallFromGame& operator=(const CallFromGame&) = delete;

    private:
        Private* d_;
    };

    // A channel's way to the game's sink, through callIntoGame.
    OutgoingMessageSink towardsGame(OutgoingMessageSink sink) {
        return [this, sink = std::move(sink)](std::string_view channel, Bytes message,
                                              ReplyCallback onReply) {
            callIntoGame([&] { sink(channel, std::move(message), std::move(onReply)); });
        };
    }
    // Draws a frame into a game frame's target, on the GUI thread only.
    template <typename Target>
    bool render(std::string_view call, const typename Target::Frame& frame);
    // Hands the game's input on, on the GUI thread only.
    template <typename Work>
    bool handInput(std::string_view call, Work work);
    // Calls into the game's code, which may destroy the module meanwhile.
    template <typename GameCode>
    void callIntoGame(GameCode gameCode);
    // Puts the pages into the window they are drawn in.
    void adopt(QQuickWindow & window);
    [[nodiscard]] QQuickWindow* window() const {
        return presenter->window();
    }
    // The game destroyed the module from inside one of its calls: send nothing more, show
    // nothing, and free everything once no call of the module's is on the stack any more.
    void retire();
    // The host's navigation: "pushRoute" with a route name, "popRoute"; nothing for another
    // method.
    std::optional<Value> navigate(const MethodCall& call);
    // Adds a page once the fonts are in; over another page it fades in, unless shown at once.
    void push(std::string_view route, bool atOnce);
    // Waits for the module's own faces; then the window hears of font changes again (see adopt).
    void waitForFaces();
    void followWindowSize();
    // Tells the views the pixel ratio of the frames drawn, and how it compares with the window's,
    // which is all that Qt knows of in a game frame.
    void followPixelRatio();

    Presentation presentation;
    QQmlEngine engine;
    Viewport viewport{nullptr};
    Assets assets{nullptr};
    MethodChannel interop;
    MethodChannel navigation;
    ScreenRegistry screens{interop};
    HostBridge hostBridge{screens, interop};
    std::unique_ptr<Presenter> presenter;
    GameInput input;
    GameAccessibility accessibility{[this] { return presenter->drawnPixelRatio().value_or(1.0); }};
    // The own window's announcements to a platform reader, read from the same tree.
    std::unique_ptr<ReaderAnnouncer> announcer;
    std::unique_ptr<QQuickItem> shell;
    PageStack* pages = nullptr;
    std::shared_future<void> fonts;
    // The window while it does not hear of the module's own faces being added.
    QPointer<QQuickWindow> windowAwaitingFaces;
    std::unique_ptr<Prewarm> prewarm;
    bool resizingWindow = false;
    int callsFromGame = 0;
    int callsIntoGame = 0;
    bool retired = false;
};

Module::Module(OutgoingMessageSink sink, Presentation presentation)
    : d_(std::make_unique<Private>(std::move(sink), presentation)) {
    d_->fonts = registerEmbeddedFaces();

    d_->engine.addImportPath(QStringLiteral("qrc:/"));
    d_->viewport.attachTo(d_->engine);
    d_->assets.attachTo(d_->engine);
    d_->hostBridge.attachTo(d_->engine);
    d_->screens.init();
    AccessibleView::install();
    PageStack::nameWindowsForReaders();
    d_->shell = loadShell(d_->engine);
    if (d_->shell) {
        d_->pages = d_->shell->findChild<PageStack*>();
    }
    if (d_->pages != nullptr) {
        d_->prewarm = std::make_unique<Prewarm>(*d_->pages, d_->engine, *d_->shell, d_->fonts);
    }
    if (presentation == Presentation::GameFrame) {
        auto frame =
            std::make_unique<GameFrame>([d = d_.get()](QQuickWindow& window) { d->adopt(window); });
        QObject::connect(frame.get(), &GameFrame::windowPixelRatioChanged, &d_->viewport,
                         [d = d_.get()] { d->followPixelRatio(); });
        d_->presenter = std::move(frame);
    } else {
        d_->presenter = std::make_unique<OwnWindow>();
        // A game frame's window takes the size of the frames drawn into it instead.
        d_->viewport.setSize(d_->window()->width(), d_->window()->height());
        d_->adopt(*d_->window());
        d_->announcer = std::make_unique<ReaderAnnouncer>(d_->accessibility, *d_->window());
    }
    d_->followPixelRatio();
}

void Module::Private::adopt(QQuickWindow& window) {
    window.setColor(Qt::transparent);
    // The module's faces are added on a thread of their own while the window is made, and no
    // page lays a text out before they are in; but Qt's notice of each face would make the
    // window lay every text out again in its first frame (a thirtieth of a cold start). The
    // window hears of later changes, a game's own fonts among them, once the faces are in.
    if (fonts.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
        fontNoticeSlot(window).isValid()) {
        QObject::disconnect(qGuiApp, &QGuiApplication::fontDatabaseChanged, &window, nullptr);
        windowAwaitingFaces = &window;
    }
    QObject::connect(&window, &QWindow::widthChanged, &viewport, [this] { followWindowSize(); });
    QObject::connect(&window, &QWindow::heightChanged, &viewport, [this] { followWindowSize(); });
    if (shell) {
        shell->setParentItem(window.contentItem());
    }
    input.attach(window);
    accessibility.attach(window);
    QObject::connect(&window, &QWindow::screenChanged, &viewport, [this] { followPixelRatio(); });
    followPixelRatio();
}

Module::~Module() {
    if (d_->callsFromGame > 0 || d_->callsIntoGame > 0) {
        d_.release()->retire();
    }
}

Module::Private::~Private() {
    // The application (and its font database) may end right after the module.
    fonts.wait();
    prewarm.reset();
    // The game hears nothing from a module it is destroying.
    input.setTextInputCallback({});
    announcer.reset();
    accessibility.setUpdateCallback({});
    // Pages go first: their screen states deregister while the host bridge still exists.
    shell.reset();
}

template <typename Work>
bool Module::Private::handInput(std::string_view call, Work work) {
    const CallFromGame entered(this, call);
    if (!entered) {
        return false;
    }
    work(input);
    return true;
}

template <typename GameCode>
void Module::Private::callIntoGame(GameCode gameCode) {
    if (retired) {
        return;
    }
    ++callsIntoGame;
    struct Leave {
        Private* d;
        ~Leave() {
            // Inside a sink called from the event loop, a view's handler may still be on the
            // stack below: the teardown waits for the loop.
            if (--d->callsIntoGame == 0 && d->callsFromGame == 0 && d->retired) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [d = d] { delete d; }, Qt::QueuedConnection);
            }
        }
    } leave{this};
    gameCode();
}

void Module::Private::retire() {
    retired = true;
    presenter->retire();
}

void Module::Private::followWindowSize() {
    // A size set through the API may be fractional; the window only rounds it up.
    QQuickWindow* shown = window();
    if (resizingWindow || shown == nullptr) {
        return;
    }
    if (qCeil(viewport.width()) != shown->width() || qCeil(viewport.height()) != shown->height()) {
        viewport.setSize(shown->width(), shown->height());
    }
}

void Module::Private::followPixelRatio() {
    const QQuickWindow* shown = window();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double windowRatio = shown != nullptr    ? shown->effectiveDevicePixelRatio()
                               : screen != nullptr ? screen->devicePixelRatio()
                                                   : 1.0;
    viewport.setPixelRatios(presenter->drawnPixelRatio().value_or(windowRatio), windowRatio);
}

void Module::Private::waitForFaces() {
    fonts.wait();
    if (windowAwaitingFaces) {
        QObject::connect(qGuiApp, QMetaMethod::fromSignal(&QGuiApplication::fontDatabaseChanged),
                         windowAwaitingFaces, fontNoticeSlot(*windowAwaitingFaces));
        windowAwaitingFaces = nullptr;
    }
}

void Module::Private::push(std::string_view route, bool atOnce) {
    presenter->prepareForPages();
    if (pages != nullptr) {
        waitForFaces();
        pages->push(route, !atOnce && pages->depth() > 0);
        prewarm->releaseBackgrounds();
    }
}

bool Module::start(std::string_view route) {
    const Private::CallFromGame call(d_.get(), "start");
    if (!call) {
        return false;
    }
    d_->push(route, true);
    return true;
}

bool Module::pushRoute(std::string_view route) {
    const Private::CallFromGame call(d_.get(), "pushRoute");
    if (!call) {
        return false;
    }
    d_->push(route, false);
    return true;
}

bool Module::popRoute() {
    const Private::CallFromGame call(d_.get(), "popRoute");
    if (!call) {
        return false;
    }
    if (d_->pages != nullptr) {
        d_->pages->pop();
    }
    return true;
}

std::optional<Value> Module::Private::navigate(const MethodCall& call) {
    if (call.method == kPushRouteMethod) {
        const auto* route = call.argument.as<std::string>();
        push(route ? *route : std::string(), false);
        return Value();
    }
    if (call.method == kPopRouteMethod) {
        if (pages != nullptr) {
            pages->pop();
        }
        return Value();
    }
    return std::nullopt;
}

bool Module::handleMessage(std::string_view channel, const Bytes& message,
                           const ReplyCallback& onReply) {
    const Private::CallFromGame call(d_.get(), "handleMessage");
    if (!call) {
        return false;
    }
    Bytes reply;
    if (channel == kInteropChannelName) {
        reply = d_->interop.handleMessage(message);
        d_->accessibility.hostChangedState();
    } else if (channel == kNavigationChannelName) {
        reply = d_->navigation.handleMessage(message);
    }
    if (onReply) {
        onReply(std::move(reply));
    }
    return true;
}

bool Module::setViewSize(double width, double height) {
    const Private::CallFromGame call(d_.get(), "setViewSize");
    if (!call || !d_->viewport.setSize(width, height)) {
        return false;
    }
    if (QQuickWindow* shown = d_->window()) {
        d_->resizingWindow = true;
        shown->resize(qCeil(width), qCeil(height));
        d_->resizingWindow = false;
    }
    return true;
}

bool Module::setSafeAreaInsets(const ViewInsets& insets) {
    const Private::CallFromGame call(d_.get(), "setSafeAreaInsets");
    return call && d_->viewport.setInsets({insets.left, insets.top, insets.right, insets.bottom});
}

bool Module::setKeyboardHeight(double height) {
    const Private::CallFromGame call(d_.get(), "setKeyboardHeight");
    return call && d_->viewport.setKeyboardHeight(height);
}

bool Module::addAssetFolder(std::string_view folder) {
    const Private::CallFromGame call(d_.get(), "addAssetFolder");
    if (!call) {
        return false;
    }
    d_->assets.addFolder(QString::fromUtf8(folder.data(), qsizetype(folder.size())));
    return true;
}

bool Module::addFontFile(std::string_view path) {
    const Private::CallFromGame call(d_.get(), "addFontFile");
    if (!call) {
        return false;
    }
    // The module's own faces first, so that a game's face never takes their place.
    d_->waitForFaces();
    return addGameFonts(QString::fromUtf8(path.data(), qsizetype(path.size())));
}

bool Module::addFontData(std::span<const std::uint8_t> font) {
    const Private::CallFromGame call(d_.get(), "addFontData");
    if (!call) {
        return false;
    }
    d_->waitForFaces();
    return addGameFontData(
        QByteArray(reinterpret_cast<const char*>(font.data()), qsizetype(font.size())));
}

bool Module::setAssetReader(std::function<std::optional<Bytes>(std::string_view name)> reader) {
    const Private::CallFromGame call(d_.get(), "setAssetReader");
    if (!call) {
        return false;
    }
    if (!reader) {
        d_->assets.setReader({});
        return true;
    }
    d_->assets.setReader([d = d_.get(), reader = std::move(reader)](
                             const QString& name) -> std::optional<QByteArray> {
        const QByteArray utf8 = name.toUtf8();
        std::optional<Bytes> bytes;
        d->callIntoGame(
            [&] { bytes = reader(std::string_view(utf8.constData(), std::size_t(utf8.size()))); });
        if (!bytes) {
            return std::nullopt;
        }
        return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
    });
    return true;
}

QQuickWindow* Module::window() const {
    return d_->window();
}

bool Module::show() {
    const Private::CallFromGame call(d_.get(), "show");
    return call && d_->presenter->show();
}

bool Module::hide() {
    const Private::CallFromGame call(d_.get(), "hide");
    return call && d_->presenter->hide();
}

bool Module::setFrameTarget(FrameTarget target) {
    const Private::CallFromGame call(d_.get(), "setFrameTarget");
    if (!call) {
        return false;
    }
    GameFrame* frame = d_->presenter->gameFrame("setFrameTarget");
    return frame != nullptr && frame->setTarget(target, "setFrameTarget");
}

bool Module::setDevicePixelRatio(double ratio) {
    const Private::CallFromGame call(d_.get(), "setDevicePixelRatio");
    if (!call) {
        return false;
    }
    GameFrame* frame = d_->presenter->gameFrame("setDevicePixelRatio");
    if (frame == nullptr || !frame->setDevicePixelRatio(ratio)) {
        return false;
    }
    // Once the frame has a window, its next frame's target carries the ratio to Qt's items and
    // the module follows then, decoding each picture once, at the ratio it is drawn at.
    if (frame->window() == nullptr) {
        d_->followPixelRatio();
    }
    return true;
}

template <typename Target>
bool Module::Private::render(std::string_view call, const typename Target::Frame& frame) {
    const CallFromGame entered(this, call);
    if (!entered) {
        return false;
    }
    GameFrame* gameFrame = presenter->gameFrame(call);
    if (gameFrame == nullptr) {
        return false;
    }
    waitForFaces();
    return gameFrame->render<Target>(call, frame);
}

bool Module::renderPixels(std::uint8_t* rgba, int width, int height, int stride) {
    return d_->render<PixelTarget>("renderPixels",
                                   {rgba, width, height, stride, PixelTarget::Order::Rgba});
}

bool Module::renderBgraPixels(std::uint8_t* bgra, int width, int height, int stride) {
    return d_->render<PixelTarget>("renderBgraPixels",
                                   {bgra, width, height, stride, PixelTarget::Order::Bgra});
}

bool Module::renderGlTexture(unsigned int texture, int width, int height) {
    return d_->render<GlTextureTarget>("renderGlTexture", {texture, width, height});
}

bool Module::renderVulkanImage(const VulkanImage& image) {
    return d_->render<VulkanImageTarget>("renderVulkanImage", image);
}

bool Module::changedRect(FrameRect& changed) const {
    const Private::CallFromGame call(d_.get(), "changedRect");
    if (!call) {
        return false;
    }
    const GameFrame* frame = d_->presenter->gameFrame("changedRect");
    if (frame == nullptr) {
        return false;
    }
    const QRect rect = frame->changedRect();
    changed =
        rect.isEmpty() ? FrameRect{} : FrameRect{rect.x(), rect.y(), rect.width(), rect.height()};
    return true;
}

bool Module::redrawWhole() {
    const Private::CallFromGame call(d_.get(), "redrawWhole");
    if (!call) {
        return false;
    }
    GameFrame* frame = d_->presenter->gameFrame("redrawWhole");
    if (frame == nullptr) {
        return false;
    }
    frame->redrawWhole();
    return true;
}

bool Module::prewarm(std::function<void()> onReady) {
    const Private::CallFromGame call(d_.get(), "prewarm");
    if (!call) {
        return false;
    }
    if (d_->pages == nullptr) {
        return false;
    }
    d_->presenter->prepareForPages();
    d_->prewarm->start([d = d_.get(), onReady = std::move(onReady)] {
        if (onReady) {
            d->callIntoGame(onReady);
        }
    });
    return true;
}

bool Module::setFrameCallback(std::function<void()> onFrameWanted) {
    const Private::CallFromGame call(d_.get(), "setFrameCallback");
    if (!call) {
        return false;
    }
    GameFrame* frame = d_->presenter->gameFrame("setFrameCallback");
    if (frame == nullptr) {
        return false;
    }
    if (!onFrameWanted) {
        frame->setFrameCallback({});
        return true;
    }
    frame->setFrameCallback([d = d_.get(), onFrameWanted = std::move(onFrameWanted)] {
        d->callIntoGame(onFrameWanted);
    });
    return true;
}

bool Module::pointer(PointerPhase phase, int id, double x, double y) {
    return d_->handInput("pointer", [&](GameInput& input) { input.pointer(phase, id, {x, y}); });
}

bool Module::scroll(double x, double y, double notchesX, double notchesY) {
    return d_->handInput("scroll", [&](GameInput& input) {
        input.scroll({x, y}, {notchesX, notchesY});
    });
}

bool Module::key(KeyCode key, bool pressed) {
    return d_->handInput("key", [&](GameInput& input) { input.key(key, pressed); });
}

bool Module::commitText(std::string_view utf8) {
    return d_->handInput("commitText", [&](GameInput& input) {
        input.commitText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    });
}

bool Module::composeText(std::string_view utf8) {
    return d_->handInput("composeText", [&](GameInput& input) {
        input.composeText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    });
}

bool Module::setTextInputCallback(std::function<void(const TextInputRequest&)> onTextInput) {
    const Private::CallFromGame call(d_.get(), "setTextInputCallback");
    if (!call) {
        return false;
    }
    if (!onTextInput) {
        d_->input.setTextInputCallback({});
        return true;
    }
    d_->input.setTextInputCallback(
        [d = d_.get(), onTextInput = std::move(onTextInput)](const TextInputRequest& request) {
            d->callIntoGame([&] { onTextInput(request); });
        });
    return true;
}

bool Module::setAccessibilityCallback(std::function<void(const Bytes& update)> onUpdate) {
    const Private::CallFromGame call(d_.get(), "setAccessibilityCallback");
    if (!call || d_->presenter->gameFrame("setAccessibilityCallback") == nullptr) {
        return false;
    }
    if (!onUpdate) {
        d_->accessibility.setUpdateCallback({});
        return true;
    }
    d_->accessibility.setUpdateCallback(
        [d = d_.get(), onUpdate = std::move(onUpdate)](const Value& update) {
            const Bytes bytes = encodeValue(update);
            d->callIntoGame([&] { onUpdate(bytes); });
        });
    return true;
}

bool Module::accessibilityAction(std::int64_t node, std::string_view action,
                                 std::string_view text) {
    const Private::CallFromGame call(d_.get(), "accessibilityAction");
    if (!call || d_->presenter->gameFrame("accessibilityAction") == nullptr) {
        return false;
    }
    if (!d_->accessibility.act(node, action, Value(text))) {
        printToConsole("accessibilityAction: node " + std::to_string(node) +
                       " is not shown or takes no \"" + std::string(action) + "\"");
        return false;
    }
    return true;
}

}  // namespace sdkui
