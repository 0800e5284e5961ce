#include "sdkui/module.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtMath>
#include <future>

#include "core/console.h"
#include "core/host.h"
#include "gui_thread.h"
#include "host/host_bridge.h"
#include "host/viewport.h"
#include "my_widgets_app.h"
#include "page_stack.h"
#include "widgets/assets.h"

namespace sdkui {

struct Module::Private {
    explicit Private(OutgoingMessageSink sink)
        : interop(std::string(kInteropChannelName),
                  [this, sink = std::move(sink)](std::string_view channel, Bytes message,
                                                 ReplySink onReply) {
                      send(sink, channel, std::move(message), std::move(onReply));
                  }),
          app(engine, host) {}
    ~Private();
    Private(const Private&) = delete;
    Private& operator=(const Private&) = delete;

    // Counts a public call of the game in progress; a module the game destroyed inside it is
    // freed when the outermost one returns.
    class GameCall {
    public:
        explicit GameCall(Private* d) : d_(d) { ++d_->gameCalls; }
        ~GameCall() {
            if (--d_->gameCalls == 0 && d_->sinkCalls == 0 && d_->retired) {
                delete d_;
            }
        }
        GameCall(const GameCall&) = delete;
        GameCall& operator=(const GameCall&) = delete;

    private:
        Private* d_;
    };

    void send(const OutgoingMessageSink& sink, std::string_view channel, Bytes message,
              ReplySink onReply);
    // The game destroyed the module from inside one of its calls: send nothing more, show
    // nothing, and free everything once no call of the module's is on the stack any more.
    void retire();
    Bytes handleNavigation(ByteView message);
    // Adds a page once the fonts are in; over another page it fades in, unless shown at once.
    void push(std::string_view route, bool atOnce);
    void followWindowSize();

    QQmlEngine engine;
    Viewport viewport{nullptr};
    Assets assets{nullptr};
    MethodChannel interop;
    Host host{interop};
    HostBridge hostBridge{host};
    MyWidgetsApp app;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> shell;
    PageStack* pages = nullptr;
    std::shared_future<void> fonts;
    bool resizingWindow = false;
    int gameCalls = 0;
    int sinkCalls = 0;
    bool retired = false;
};

namespace {

// The module's face, embedded at build time; registered once per process, on a thread of its
// own while the engine and the shell are set up (the font database may be used from any thread).
// Every page waits for it before it lays out any text.
std::shared_future<void> registerEmbeddedFonts() {
    static const std::shared_future<void> registered =
        std::async(std::launch::async, [] {
            for (const char* face : {"Regular", "SemiBold", "Bold", "ExtraBold"}) {
                const QString path = QStringLiteral(":/Sdkui/fonts/Inter-%1.otf").arg(face);
                if (QFontDatabase::addApplicationFont(path) < 0) {
                    printToConsole("cannot load the embedded font " + path.toStdString());
                }
            }
        }).share();
    return registered;
}

}  // namespace

Module::Module(OutgoingMessageSink sink) : d_(std::make_unique<Private>(std::move(sink))) {
    d_->fonts = registerEmbeddedFonts();

    d_->engine.addImportPath(QStringLiteral("qrc:/"));
    d_->viewport.attachTo(d_->engine);
    d_->assets.attachTo(d_->engine);
    d_->hostBridge.attachTo(d_->engine);
    d_->window.setColor(Qt::transparent);
    d_->viewport.setSize(d_->window.width(), d_->window.height());
    QObject::connect(&d_->window, &QWindow::widthChanged, &d_->viewport,
                     [d = d_.get()] { d->followWindowSize(); });
    QObject::connect(&d_->window, &QWindow::heightChanged, &d_->viewport,
                     [d = d_.get()] { d->followWindowSize(); });

    d_->shell = d_->app.content();
    if (d_->shell) {
        d_->shell->setParentItem(d_->window.contentItem());
        d_->pages = d_->shell->findChild<PageStack*>();
    }
}

Module::~Module() {
    if (d_->gameCalls > 0 || d_->sinkCalls > 0) {
        d_.release()->retire();
    }
}

Module::Private::~Private() {
    // The application (and its font database) may end right after the module.
    fonts.wait();
    // Pages go first: their screen states deregister while the host bridge still exists.
    shell.reset();
}

void Module::Private::send(const OutgoingMessageSink& sink, std::string_view channel, Bytes message,
                           ReplySink onReply) {
    if (retired) {
        return;
    }
    ++sinkCalls;
    struct Leave {
        Private* d;
        ~Leave() {
            // Inside a sink called from the event loop, a view's handler may still be on the
            // stack below: the teardown waits for the loop.
            if (--d->sinkCalls == 0 && d->gameCalls == 0 && d->retired) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [d = d] { delete d; }, Qt::QueuedConnection);
            }
        }
    } leave{this};
    sink(channel, std::move(message), std::move(onReply));
}

void Module::Private::retire() {
    retired = true;
    window.hide();
}

void Module::Private::followWindowSize() {
    // A size set through the API may be fractional; the window only rounds it up.
    if (resizingWindow) {
        return;
    }
    if (qCeil(viewport.width()) != window.width() || qCeil(viewport.height()) != window.height()) {
        viewport.setSize(window.width(), window.height());
    }
}

void Module::Private::push(std::string_view route, bool atOnce) {
    if (pages != nullptr) {
        fonts.wait();
        pages->push(route, !atOnce && pages->depth() > 0);
    }
}

bool Module::start(std::string_view route) {
    if (!onGuiThread("start")) {
        return false;
    }
    const Private::GameCall call(d_.get());
    d_->push(route, true);
    return true;
}

bool Module::pushRoute(std::string_view route) {
    if (!onGuiThread("pushRoute")) {
        return false;
    }
    const Private::GameCall call(d_.get());
    d_->push(route, false);
    return true;
}

bool Module::popRoute() {
    if (!onGuiThread("popRoute")) {
        return false;
    }
    const Private::GameCall call(d_.get());
    if (d_->pages != nullptr) {
        d_->pages->pop();
    }
    return true;
}

Bytes Module::Private::handleNavigation(ByteView message) {
    auto call = decodeMethodCall(message);
    if (!call.ok()) {
        printToConsole("navigation: " + call.error().message());
        return encodeSuccessReply(nullptr);
    }
    const auto& [method, argument] = call.value();
    if (method == kPushRouteMethod) {
        const auto* route = argument.as<std::string>();
        push(route ? *route : std::string(), false);
        return encodeSuccessReply(nullptr);
    }
    if (method == kPopRouteMethod) {
        if (pages != nullptr) {
            pages->pop();
        }
        return encodeSuccessReply(nullptr);
    }
    return {};
}

bool Module::handleMessage(std::string_view channel, const MessageBytes& message,
                           const ReplyCallback& onReply) {
    if (!onGuiThread("handleMessage")) {
        return false;
    }
    const Private::GameCall call(d_.get());
    Bytes reply;
    if (channel == kInteropChannelName) {
        reply = d_->interop.handleMessage(message);
    } else if (channel == kNavigationChannelName) {
        reply = d_->handleNavigation(message);
    }
    if (onReply) {
        onReply(std::move(reply));
    }
    return true;
}

bool Module::setViewSize(double width, double height) {
    if (!onGuiThread("setViewSize") || !d_->viewport.setSize(width, height)) {
        return false;
    }
    d_->resizingWindow = true;
    d_->window.resize(qCeil(width), qCeil(height));
    d_->resizingWindow = false;
    return true;
}

bool Module::setSafeAreaInsets(const ViewInsets& insets) {
    return onGuiThread("setSafeAreaInsets") &&
           d_->viewport.setInsets({insets.left, insets.top, insets.right, insets.bottom});
}

bool Module::setKeyboardHeight(double height) {
    return onGuiThread("setKeyboardHeight") && d_->viewport.setKeyboardHeight(height);
}

bool Module::addAssetFolder(std::string_view folder) {
    if (!onGuiThread("addAssetFolder")) {
        return false;
    }
    d_->assets.addFolder(QString::fromUtf8(folder.data(), qsizetype(folder.size())));
    return true;
}

QQuickWindow* Module::window() const {
    return &d_->window;
}

}  // namespace sdkui
