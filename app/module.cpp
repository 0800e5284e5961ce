#include "sdkui/module.h"

#include <QFontDatabase>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtMath>
#include <future>

#include "core/console.h"
#include "core/host.h"
#include "host/host_bridge.h"
#include "host/viewport.h"
#include "my_widgets_app.h"
#include "page_stack.h"
#include "widgets/assets.h"

namespace sdkui {

struct Module::Private {
    explicit Private(OutgoingMessageSink sink)
        : interop(std::string(kInteropChannelName), std::move(sink)), app(engine, host) {}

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
    // The application (and its font database) may end right after the module.
    d_->fonts.wait();
    // Pages go first: their screen states deregister while the host bridge still exists.
    d_->shell.reset();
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

void Module::start(std::string_view route) {
    d_->push(route, true);
}

void Module::pushRoute(std::string_view route) {
    d_->push(route, false);
}

void Module::popRoute() {
    if (d_->pages != nullptr) {
        d_->pages->pop();
    }
}

Bytes Module::Private::handleNavigation(ByteView message) {
    auto call = decodeMethodCall(message);
    if (!call.ok()) {
        printToConsole("navigation: " + call.error().message());
        return encodeSuccessReply(nullptr);
    }
    const auto& [method, argument] = call.value();
    if (method == "pushRoute") {
        const auto* route = argument.as<std::string>();
        push(route ? *route : std::string(), false);
        return encodeSuccessReply(nullptr);
    }
    if (method == "popRoute") {
        if (pages != nullptr) {
            pages->pop();
        }
        return encodeSuccessReply(nullptr);
    }
    return {};
}

void Module::handleMessage(std::string_view channel, const MessageBytes& message,
                           const ReplyCallback& onReply) {
    Bytes reply;
    if (channel == kInteropChannelName) {
        reply = d_->interop.handleMessage(message);
    } else if (channel == kNavigationChannelName) {
        reply = d_->handleNavigation(message);
    }
    if (onReply) {
        onReply(std::move(reply));
    }
}

void Module::setViewSize(double width, double height) {
    if (!d_->viewport.setSize(width, height)) {
        return;
    }
    d_->resizingWindow = true;
    d_->window.resize(qCeil(width), qCeil(height));
    d_->resizingWindow = false;
}

void Module::setSafeAreaInsets(const ViewInsets& insets) {
    d_->viewport.setInsets({insets.left, insets.top, insets.right, insets.bottom});
}

void Module::setKeyboardHeight(double height) {
    d_->viewport.setKeyboardHeight(height);
}

void Module::addAssetFolder(std::string_view folder) {
    d_->assets.addFolder(QString::fromUtf8(folder.data(), qsizetype(folder.size())));
}

QQuickWindow* Module::window() const {
    return &d_->window;
}

}  // namespace sdkui
