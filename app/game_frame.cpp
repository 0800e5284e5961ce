#include "game_frame.h"

#include <QGuiApplication>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QtMath>
#include <algorithm>
#include <utility>

#include "core/console.h"
#include "game_clock.h"
#include "game_frame_reader.h"

namespace sdkui {

namespace {

constexpr double kSmallestRatio = 0.5;
constexpr double kLargestRatio = 8;

// The kind of frame the game frames of this process draw into, once one is fixed.
std::optional<FrameTarget>& processTarget() {
    static std::optional<FrameTarget> target;
    return target;
}

const QQuickWindow* anyQuickWindow() {
    const auto windows = QGuiApplication::allWindows();
    const auto found = std::find_if(windows.begin(), windows.end(), [](QWindow* window) {
        return qobject_cast<QQuickWindow*>(window) != nullptr;
    });
    return found == windows.end() ? nullptr : qobject_cast<QQuickWindow*>(*found);
}

// Asks Qt Quick to draw with api. When a picture it made without a window has fixed how it draws
// already, Qt ignores the request with a warning of its own; the window made at the first frame
// then says how it draws, and a frame it cannot serve is refused with a line of the module's.
void requestGraphicsApi(QSGRendererInterface::GraphicsApi api) {
    static QtMessageHandler outer = nullptr;
    outer = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (outer != nullptr &&
                !message.startsWith(QLatin1String("Scenegraph already initialized"))) {
                outer(type, context, message);
            }
        });
    QQuickWindow::setGraphicsApi(api);
    qInstallMessageHandler(outer);
}

// Qt Quick draws one way in a process, fixed by the first window or picture it makes: sets it up
// for the target when nothing is fixed yet, or says that it is fixed otherwise.
bool sceneGraphServes(FrameTarget target, std::string_view call) {
    std::optional<FrameTarget>& fixed = processTarget();
    if (fixed) {
        if (*fixed == target) {
            return true;
        }
        printToConsole(std::string(call) + ": the game frames of this process draw into " +
                       describe(*fixed) + "; Qt Quick draws one way in a process");
        return false;
    }
    if (const QQuickWindow* shown = anyQuickWindow()) {
        if (shown->rendererInterface()->graphicsApi() != graphicsApi(target)) {
            printToConsole(std::string(call) +
                           ": this process shows Qt Quick windows drawn another way than " +
                           describe(target) + " need; Qt Quick draws one way in a process");
            return false;
        }
    } else {
        requestGraphicsApi(graphicsApi(target));
    }
    fixed = target;
    return true;
}

// Without a word from the game: the kind this process draws already, or pixels, which every
// platform draws.
FrameTarget defaultTarget() {
    if (processTarget()) {
        return *processTarget();
    }
    const QQuickWindow* shown = anyQuickWindow();
    return shown != nullptr &&
                   shown->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL
               ? FrameTarget::GlTexture
               : FrameTarget::Pixels;
}

}  // namespace

GameFrame::GameFrame(std::function<void(QQuickWindow&)> windowMade)
    : windowMade_(std::move(windowMade)), clock_(GameClock::shared()) {
    connect(clock_.get(), &QAnimationDriver::started, this, &GameFrame::wantFrame);
}

GameFrame::~GameFrame() {
    if (window_) {
        target_->whileCurrent([this] {
            target_->release(*renderControl_);
            window_.reset();
            renderControl_.reset();
        });
    }
}

bool GameFrame::show() {
    printToConsole(
        "show: this module is drawn into the game's frame and has no window; the game shows it by "
        "drawing its frames");
    return false;
}

bool GameFrame::hide() {
    printToConsole(
        "hide: this module is drawn into the game's frame and has no window; the game hides it "
        "by not drawing its frames");
    return false;
}

bool GameFrame::setDevicePixelRatio(double ratio) {
    if (!(ratio >= kSmallestRatio && ratio <= kLargestRatio)) {
        printToConsole("setDevicePixelRatio: " + QString::number(ratio).toStdString() +
                       " is not a ratio from 0.5 to 8; ignored");
        return false;
    }
    if (ratio != ratio_) {
        ratio_ = ratio;
        wantFrame();
    }
    return true;
}

bool GameFrame::setTarget(FrameTarget kind, std::string_view call) {
    if (target_) {
        if (target_->kind() == kind) {
            return true;
        }
        printToConsole(std::string(call) + ": this module draws into " + describe(target_->kind()) +
                       "; a module keeps the kind of frame it began with (a game drawing into "
                       "textures sets theirs with sdkui_set_frame_target, setFrameTarget, before "
                       "its first route)");
        return false;
    }
    // A kind the platform cannot draw fixes nothing: the module, and the process, may still
    // draw into pixels.
    if (!platformDraws(kind, call) || !sceneGraphServes(kind, call)) {
        return false;
    }
    target_ = makeGraphicsTarget(kind);
    return true;
}

void GameFrame::prepareForPages() {
    if (!target_) {
        (void)setTarget(defaultTarget(), "start");
    }
}

bool GameFrame::makeWindow(FrameTarget kind, std::string_view call) {
    if (!setTarget(kind, call)) {
        return false;
    }
    if (window_) {
        return true;
    }
    renderControl_ = std::make_unique<QQuickRenderControl>();
    window_ = std::make_unique<QQuickWindow>(renderControl_.get());
    keepOffPlatformReader(*window_);
    window_->setColor(Qt::transparent);
    if (window_->rendererInterface()->graphicsApi() != graphicsApi(kind)) {
        printToConsole(std::string(call) + ": Qt Quick in this process draws another way than " +
                       describe(kind) + " need; nothing drawn");
    } else if (target_->ready(*window_, *renderControl_)) {
        connect(renderControl_.get(), &QQuickRenderControl::renderRequested, this,
                &GameFrame::wantFrame);
        connect(renderControl_.get(), &QQuickRenderControl::sceneChanged, this,
                &GameFrame::wantFrame);
        windowMade_(*window_);
        // The game's frame has the keyboard whenever the game forwards keys to the module.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(window_.get(), &focusIn);
        return true;
    }
    window_.reset();
    renderControl_.reset();
    return false;
}

void GameFrame::setRenderTarget(QQuickRenderTarget target) {
    target.setDevicePixelRatio(ratio_);
    const double before = window_->effectiveDevicePixelRatio();
    window_->setRenderTarget(target);
    if (window_->effectiveDevicePixelRatio() != before) {
        emit windowPixelRatioChanged();
        // Qt tells its items of a new ratio when their window moves to another screen, not when
        // its render target's ratio changes: the same notice here, so that what an item made for
        // the old ratio (a picture decoded at a size, among others) is made again, once.
        QMetaObject::invokeMethod(window_.get(), "physicalDpiChanged");
    }
}

void GameFrame::draw(QSize size) {
    const QSize logicalSize(qCeil(size.width() / ratio_), qCeil(size.height() / ratio_));
    if (window_->size() != logicalSize) {
        window_->resize(logicalSize);
    }
    // What changes while the frame is drawn (a layout settling, a picture arriving) may not be in
    // it: a change from here on wants the next frame.
    frameWanted_ = false;
    clock_->tick();
    renderControl_->polishItems();
    renderControl_->beginFrame();
    renderControl_->sync();
    renderControl_->render();
    renderControl_->endFrame();
    // Running animations want the next frame, as in Qt's own render loops. One that ended in
    // this frame stops the clock from the event loop, so the clock is asked there.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (clock_->isRunning()) {
                wantFrame();
            }
        },
        Qt::QueuedConnection);
}

void GameFrame::redrawWhole() {
    if (target_) {
        target_->forgetDrawn();
    }
}

void GameFrame::setFrameCallback(std::function<void()> onFrameWanted) {
    onFrameWanted_ = std::move(onFrameWanted);
    if (frameWanted_) {
        notifyFrameWanted();
    }
}

void GameFrame::wantFrame() {
    if (frameWanted_) {
        return;
    }
    frameWanted_ = true;
    notifyFrameWanted();
}

void GameFrame::notifyFrameWanted() {
    if (notifyQueued_ || !onFrameWanted_) {
        return;
    }
    notifyQueued_ = true;
    // From the event loop, never from inside one of the game's own calls.
    QMetaObject::invokeMethod(
        this,
        [this] {
            notifyQueued_ = false;
            if (!frameWanted_ || !onFrameWanted_) {
                return;
            }
            // A game that draws and pumps its events inside the callback is told again once
            // the callback has returned, never from inside it.
            if (tellingGame_) {
                tellAgain_ = true;
                return;
            }
            const auto onFrameWanted = onFrameWanted_;
            tellingGame_ = true;
            onFrameWanted();
            tellingGame_ = false;
            if (std::exchange(tellAgain_, false)) {
                notifyFrameWanted();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace sdkui
