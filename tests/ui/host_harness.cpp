/*
 * Plays the host around one Module. The constructor installs the console and uncaught-error sinks,
 * then gives the module a sink that decodes an outgoing call, records it and queues its answer on
 * the event loop. Those answers arrive when events are processed, which is what settle() is for.
 * Calls the other way pass through send(), which demands a reply before handleMessage() returns.
 * Items are looked up through driver_, which a game-frame harness gets with its first
 * drawGameFrame().
 */
#include "host_harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <iterator>

#include "app/page_stack.h"
#include "core/console.h"
#include "host/host_bridge.h"

namespace sdkui {

HostHarness::HostHarness(QSize size, ViewInsets insets, Presentation presentation) : size_(size) {
    // Installed before the module is made, so that lines printed during its construction are
    // recorded too.
    setConsoleSink([this](std::string_view line) {
        qInfo("console: %.*s", int(line.size()), line.data());
        console_.emplace_back(line);
    });
    setUncaughtErrorReporter([this](std::string_view line) { uncaught_.emplace_back(line); });

    module_ = std::make_unique<Module>(
        [this](std::string_view channel, Bytes message, ReplyCallback onReply) {
            auto decoded = decodeMethodCall(message);
            // On failure the check macros return from this lambda, so a malformed call is neither
            // recorded nor answered.
            QVERIFY2(decoded.ok(), "the module sent a malformed call");
            QCOMPARE(channel, kInteropChannelName);
            const MethodCall call = decoded.value();
            calls_.push_back(call);

            const auto reply = replies_.find(call.method);
            // The answer is copied now: a replyTo() made after this point affects later calls and
            // not this one.
            Bytes answer = reply != replies_.end() ? reply->second : encodeSuccessReply(nullptr);
            // A zero timer makes the answer arrive from the event loop, after the sink has
            // returned. With alive_ as its context it is dropped if the harness is gone by then.
            QTimer::singleShot(0, &alive_,
                               [onReply = std::move(onReply), answer] { onReply(answer); });

            if (call.method == "requestinitialstate") {
                const auto* type = call.argument.as<std::string>();
                // An argument that is not a string leaves type null, and such a request gets its
                // reply but no state.
                const auto state = type ? initialStates_.find(*type) : initialStates_.end();
                if (state != initialStates_.end()) {
                    QTimer::singleShot(0, &alive_,
                                       [this, method = *type + ".setState", map = state->second] {
                                           // The module may have been destroyed after this was
                                           // queued, and send() ends the run when there is none.
                                           if (module_) {
                                               (void)this->call(method, map);
                                           }
                                       });
                }
            }
            // Comes last because the reaction may throw or destroy the module; by then the call is
            // recorded and nothing after it needs to run.
            if (reaction_) {
                reaction_(call);
            }
        },
        presentation);
    module_->setViewSize(size.width(), size.height());
    module_->setSafeAreaInsets(insets);
    // A game frame shows no window, so driver_ stays null here and item() must not be used yet.
    if (presentation == Presentation::GameFrame) {
        return;
    }
    driver_ = std::make_unique<WindowDriver>(window());
    window().show();
    // The window has the keyboard, as a shown game window does.
    window().requestActivate();
}

HostHarness::~HostHarness() {
    // The view was made by the module's engine and sits under its shell, so it has to go before
    // the module does.
    shown_.reset();
    module_.reset();
    // Cleared after the module, so that its last lines are still recorded, and before the members
    // go, because the sinks hold a pointer to this harness.
    setConsoleSink({});
    setUncaughtErrorReporter({});
}

void HostHarness::reactInsideSink(std::function<void(const MethodCall&)> reaction) {
    reaction_ = std::move(reaction);
}

void HostHarness::destroyModule() {
    // The driver was built on the module's window, so it is dropped first.
    driver_.reset();
    module_.reset();
}

void HostHarness::answerInitialState(const std::string& screenType, Value stateMap) {
    initialStates_[screenType] = std::move(stateMap);
}

void HostHarness::replyTo(const std::string& method, Bytes reply) {
    replies_[method] = std::move(reply);
}

void HostHarness::start(const std::string& route) {
    module_->start(route);
    settle();
}

// The reply is discarded and, unlike start(), no settle() follows: a test that looks at queued
// effects must run the event loop itself.
void HostHarness::pushRoute(const std::string& route) {
    (void)send(kNavigationChannelName, encodeMethodCall({std::string(kPushRouteMethod), route}));
}

void HostHarness::popRoute() {
    (void)send(kNavigationChannelName, encodeMethodCall({std::string(kPopRouteMethod), nullptr}));
}

Bytes HostHarness::send(std::string_view channel, const Bytes& message) {
    if (!module_) {
        qFatal("a call after the module was destroyed");
    }
    Bytes reply;
    // Kept apart from the reply because empty bytes are a valid answer.
    bool answered = false;
    // The callback writes to locals, which works because the answer has to come before
    // handleMessage() returns; the check below ends the run if it did not.
    module_->handleMessage(channel, message, [&](Bytes bytes) {
        reply = std::move(bytes);
        answered = true;
    });
    if (!answered) {
        qFatal("the module did not answer a call");
    }
    return reply;
}

Reply HostHarness::call(const std::string& method, const Value& argument) {
    const Bytes reply = send(kInteropChannelName, encodeMethodCall({method, argument}));
    auto decoded = decodeReply(reply);
    if (!decoded.ok()) {
        qFatal("the module answered %s with a malformed reply", method.c_str());
    }
    return std::move(decoded).value();
}

void HostHarness::settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // Events are processed at least once even for 0 milliseconds; settle(400) repeats the pass
    // until 400 ms have gone by.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents() called outside a running loop leaves deleteLater() objects alive, so
        // their deletion is forced here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (clock.elapsed() < milliseconds);
    // One more pass for whatever those deletions posted.
    QCoreApplication::processEvents();
}

void HostHarness::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&window(), key, modifiers);
    settle();
}

void HostHarness::renderFrame() {
    // Layouts are polished as part of a frame: wait for one to be drawn.
    bool drawn = false;
    const auto connection = QObject::connect(&window(), &QQuickWindow::frameSwapped, &alive_,
                                             [&drawn] { drawn = true; });
    window().update();
    QElapsedTimer clock;
    clock.start();
    // Gives up after a second, so that a window which never swaps a frame doesn't hang the test.
    while (!drawn && clock.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The connection refers to the local flag, so it must be cut before this method returns.
    QObject::disconnect(connection);
    settle();
}

QImage HostHarness::drawGameFrame(double ratio, BufferOrder order) {
    constexpr int kPaddingBytes = 24;
    const int width = qRound(size_.width() * ratio);
    const int height = qRound(size_.height() * ratio);
    // For a 375x812 view at ratio 2 the width is 750 and the stride 750 * 4 + 24 = 3024 bytes. The
    // image below is 750 + 6 = 756 pixels wide, which is the same 3024 bytes, so image rows and
    // stride agree.
    const int stride = width * 4 + kPaddingBytes;
    const QSize bufferSize(width + kPaddingBytes / 4, height);
    // Qt's ARGB32 pixels are native 32-bit words, which lie in memory as B, G, R, A on a
    // little-endian machine.
    const QImage::Format format = order == BufferOrder::Bgra
                                      ? QImage::Format_ARGB32_Premultiplied
                                      : QImage::Format_RGBA8888_Premultiplied;
    if (gameBuffer_.size() != bufferSize || gameBuffer_.format() != format) {
        gameBuffer_ = QImage(bufferSize, format);
        // Sets all bytes to 0xAB, so a write past a row's pixels shows up in the padding.
        gameBuffer_.fill(0xABABABABU);
    }
    if (!module_->setDevicePixelRatio(ratio)) {
        qFatal("the module took no pixel ratio of %g", ratio);
    }
    const bool drawn = order == BufferOrder::Bgra
                           ? module_->renderBgraPixels(gameBuffer_.bits(), width, height, stride)
                           : module_->renderPixels(gameBuffer_.bits(), width, height, stride);
    if (!drawn) {
        qFatal("the module drew no game frame");
    }
    if (!driver_) {
        driver_ = std::make_unique<WindowDriver>(window());
    }
    settle();
    // A plain QImage copy would share the pixels, and the next bits() would then move gameBuffer_
    // to new memory. A deep copy keeps the game's buffer in place and the returned picture
    // unchanged.
    return gameBuffer_.copy();
}

QQuickWindow& HostHarness::window() const {
    return *module_->window();
}

PageStack& HostHarness::pages() const {
    auto* pages = qobject_cast<PageStack*>(item(QStringLiteral("pageStack")));
    if (pages == nullptr) {
        qFatal("the shell has no page stack");
    }
    return *pages;
}

QQuickItem* HostHarness::item(const QString& objectName) const {
    return driver_->find(objectName);
}

QRectF HostHarness::rect(const char* objectName) const {
    const QQuickItem* found = item(QLatin1String(objectName));
    return found ? found->mapRectToScene(QRectF(0, 0, found->width(), found->height())) : QRectF();
}

// Works on a filtered copy: the record keeps its calls, so asking twice gives the earlier actions
// again, unlike takeCalls().
std::vector<MethodCall> HostHarness::actions() {
    settle();
    std::vector<MethodCall> sent;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(sent),
                 [](const MethodCall& call) { return call.method != "requestinitialstate"; });
    return sent;
}

std::vector<std::string> HostHarness::actionNames() {
    std::vector<std::string> names;
    for (const auto& call : actions()) {
        names.push_back(call.method);
    }
    return names;
}

std::vector<MethodCall> HostHarness::takeCalls() {
    return std::exchange(calls_, {});
}

QQuickItem* HostHarness::showQml(const QByteArray& qml) {
    QQmlEngine* engine = qmlEngine(item(QStringLiteral("shell")));
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/tests/inline.qml")));
    // Replaces and destroys an earlier view. If the source fails to load, or its root is not an
    // item, the pointer is null and the run ends below.
    shown_.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!shown_) {
        qFatal("test view failed to load: %s", qPrintable(component.errorString()));
    }
    // Over the pages, always as large as the shell (that is, the view).
    QQuickItem* shell = item(QStringLiteral("shell"));
    // This sets the visual parent; ownership stays with shown_.
    shown_->setParentItem(shell);
    shown_->setZ(1);
    const auto follow = [view = shown_.get(), shell] { view->setSize(shell->size()); };
    follow();
    // With the view as context, the connection ends when the view does, so the raw pointer in
    // follow is not used after that.
    QObject::connect(shell, &QQuickItem::widthChanged, shown_.get(), follow);
    QObject::connect(shell, &QQuickItem::heightChanged, shown_.get(), follow);
    renderFrame();
    return shown_.get();
}

QImage HostHarness::grab(const QString& name) const {
    QImage image = driver_->grab();
    if (!name.isEmpty()) {
        const QString folder = QStringLiteral(SDKUI_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    return image;
}

}  // namespace sdkui

namespace sdkui {

// The bridge is found through the QML engine of the shell item, so this needs a living module and
// a driver.
const ScreenRegistry::Registry& HostHarness::registry() const {
    return HostBridge::of(qmlEngine(item(QStringLiteral("shell"))))->screens().callHandlers();
}

std::int64_t HostHarness::stateCounter() const {
    return HostBridge::of(qmlEngine(item(QStringLiteral("shell"))))->screens().stateCounter();
}

}  // namespace sdkui
