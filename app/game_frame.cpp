#include "game_frame.h"

#include <QGuiApplication>
#include <QQuickGraphicsDevice>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QtMath>
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/console.h"
#include "game_clock.h"
#include "game_gl_context.h"

namespace sdkui {

namespace {

constexpr int kLargestSide = 16384;
constexpr double kSmallestRatio = 0.5;
constexpr double kLargestRatio = 8;

QSGRendererInterface::GraphicsApi graphicsApi(FrameTarget target) {
    return target == FrameTarget::Pixels ? QSGRendererInterface::Software
                                         : QSGRendererInterface::OpenGL;
}

std::string describe(FrameTarget target) {
    return target == FrameTarget::Pixels ? "pixels" : "OpenGL textures";
}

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

// Qt's OpenGL renderer draws its texts with coloured edges on desktops, which blend right only
// over opaque pixels: over a game's scene they show as fringes. Qt reads its setting when it
// first draws; a game that sets it itself keeps its own.
void drawGreyscaleGlyphs() {
    if (!qEnvironmentVariableIsSet("QSG_DISTANCEFIELD_ANTIALIASING")) {
        qputenv("QSG_DISTANCEFIELD_ANTIALIASING", "gray");
    }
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
    // Qt frees the scene graph's OpenGL resources with the game's context; whichever context
    // the game has current now (another one of its own, or none) is current again afterwards.
    std::optional<GameGlContext::Frame> keep;
    if (glContext_) {
        keep.emplace(*glContext_);
    } else if (window_) {
        // A software render control is never initialised, so Qt does not clean its scene graph
        // up with the window: one more sync frees the nodes of the pages that are gone, and the
        // pictures and glyphs they hold.
        renderControl_->sync();
    }
    window_.reset();
    renderControl_.reset();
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

bool GameFrame::validSize(const char* call, int width, int height) const {
    if (width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide) {
        return true;
    }
    printToConsole(std::string(call) + ": " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels is not a frame; nothing drawn");
    return false;
}

bool GameFrame::setTarget(FrameTarget target, std::string_view call) {
    if (target_) {
        if (*target_ == target) {
            return true;
        }
        printToConsole(std::string(call) + ": this module draws into " + describe(*target_) +
                       "; a module keeps the kind of frame it began with");
        return false;
    }
    if (!sceneGraphServes(target, call)) {
        return false;
    }
    if (target == FrameTarget::GlTexture) {
        drawGreyscaleGlyphs();
    }
    target_ = target;
    return true;
}

void GameFrame::fixTarget() {
    if (!target_) {
        (void)setTarget(defaultTarget(), "start");
    }
}

bool GameFrame::makeWindow(FrameTarget target) {
    const char* call = target == FrameTarget::Pixels ? "renderPixels" : "renderGlTexture";
    if (!setTarget(target, call)) {
        return false;
    }
    if (window_) {
        return true;
    }
    if (target == FrameTarget::GlTexture) {
        glContext_ = GameGlContext::wrapCurrent();
        if (!glContext_) {
            return false;
        }
    }
    renderControl_ = std::make_unique<QQuickRenderControl>();
    window_ = std::make_unique<QQuickWindow>(renderControl_.get());
    window_->setColor(Qt::transparent);
    // The software renderer needs no graphics device: its render control is not initialised.
    bool ready = window_->rendererInterface()->graphicsApi() == graphicsApi(target);
    if (!ready) {
        printToConsole(std::string(call) + ": Qt Quick in this process draws another way than " +
                       describe(target) + " need; nothing drawn");
    } else if (glContext_) {
        window_->setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(glContext_->context()));
        const GameGlContext::Frame keep(*glContext_);
        ready = renderControl_->initialize();
        if (!ready) {
            printToConsole("renderGlTexture: Qt Quick cannot draw with the game's OpenGL context");
        }
    }
    if (!ready) {
        window_.reset();
        renderControl_.reset();
        glContext_.reset();
        return false;
    }
    connect(renderControl_.get(), &QQuickRenderControl::renderRequested, this,
            &GameFrame::wantFrame);
    connect(renderControl_.get(), &QQuickRenderControl::sceneChanged, this, &GameFrame::wantFrame);
    windowMade_(*window_);
    // The game's frame has the keyboard whenever the game forwards keys to the module.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(window_.get(), &focusIn);
    return true;
}

bool GameFrame::drawnAlready(DrawnFrame frame) const {
    return !frameWanted_ && lastFrame_ == frame;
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

bool GameFrame::renderPixels(std::uint8_t* rgba, int width, int height, int stride) {
    if (rgba == nullptr) {
        printToConsole("renderPixels: no buffer; nothing drawn");
        return false;
    }
    if (!validSize("renderPixels", width, height)) {
        return false;
    }
    if (stride < width * 4) {
        printToConsole("renderPixels: a stride of " + std::to_string(stride) +
                       " bytes is shorter than a row; nothing drawn");
        return false;
    }
    if (!makeWindow(FrameTarget::Pixels)) {
        return false;
    }
    const QSize size(width, height);
    // Qt's software renderer paints the whole frame whenever it draws into a frame of its own, so
    // a frame in which nothing changed is copied, not drawn again.
    const DrawnFrame frame{0, size, ratio_};
    if (!drawnAlready(frame)) {
        if (canvas_.size() != size) {
            canvas_ = QImage(size, QImage::Format_RGBA8888_Premultiplied);
            if (canvas_.isNull()) {
                printToConsole("renderPixels: no memory for a frame of " + std::to_string(width) +
                               "x" + std::to_string(height) + " pixels; nothing drawn");
                lastFrame_.reset();
                return false;
            }
            canvas_.fill(Qt::transparent);
        }
        canvas_.setDevicePixelRatio(ratio_);
        QQuickRenderTarget target = QQuickRenderTarget::fromPaintDevice(&canvas_);
        target.setDevicePixelRatio(ratio_);
        window_->setRenderTarget(target);
        draw(size);
        lastFrame_ = frame;
    }

    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        std::memcpy(rgba + static_cast<std::ptrdiff_t>(row) * stride, canvas_.constScanLine(row),
                    rowBytes);
    }
    return true;
}

bool GameFrame::renderGlTexture(unsigned int texture, int width, int height) {
    if (texture == 0) {
        printToConsole("renderGlTexture: texture 0 is no texture; nothing drawn");
        return false;
    }
    if (!validSize("renderGlTexture", width, height) || !makeWindow(FrameTarget::GlTexture)) {
        return false;
    }
    if (!glContext_->isCurrent()) {
        printToConsole(
            "renderGlTexture: the game's OpenGL context of the first frame is not current; "
            "nothing drawn");
        return false;
    }
    const QSize size(width, height);
    // The texture still holds the last frame when nothing changed since.
    const DrawnFrame frame{texture, size, ratio_};
    if (drawnAlready(frame)) {
        return true;
    }
    QQuickRenderTarget target = QQuickRenderTarget::fromOpenGLTexture(texture, size);
    target.setDevicePixelRatio(ratio_);
    window_->setRenderTarget(target);
    {
        const GameGlContext::Frame keep(*glContext_);
        draw(size);
    }
    lastFrame_ = frame;
    return true;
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
