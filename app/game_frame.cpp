#include "game_frame.h"

#include <QGuiApplication>
#include <QQuickGraphicsDevice>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QtMath>
#include <algorithm>
#include <cstring>

#include "core/console.h"
#include "game_clock.h"
#include "game_gl_context.h"

namespace sdkui {

namespace {

constexpr int kLargestSide = 16384;
constexpr double kSmallestRatio = 0.5;
constexpr double kLargestRatio = 8;

bool quickWindowExists() {
    const auto windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(), [](QWindow* window) {
        return qobject_cast<QQuickWindow*>(window) != nullptr;
    });
}

}  // namespace

GameFrame::GameFrame(std::function<void(QQuickWindow&)> windowMade)
    : windowMade_(std::move(windowMade)), clock_(GameClock::shared()) {
    connect(clock_.get(), &QAnimationDriver::started, this, &GameFrame::wantFrame);
}

GameFrame::~GameFrame() {
    // Qt frees the scene graph's OpenGL resources with the game's context, wherever it is
    // current now.
    std::optional<GameGlContext::Frame> keep;
    if (glContext_ && glContext_->isCurrent()) {
        keep.emplace(*glContext_);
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

bool GameFrame::makeWindow(Target target) {
    const char* call = target == Target::Pixels ? "renderPixels" : "renderGlTexture";
    if (target_) {
        if (*target_ == target) {
            return true;
        }
        printToConsole(std::string(call) +
                       ": this module draws into the other kind of frame; a module keeps the "
                       "kind of its first frame");
        return false;
    }
    const QLatin1String backend(target == Target::Pixels ? "software" : "");
    if (QQuickWindow::sceneGraphBackend() != backend) {
        if (quickWindowExists()) {
            printToConsole(std::string(call) + ": this process draws its Qt Quick windows with " +
                           "another scene graph than this kind of frame needs");
            return false;
        }
        if (target == Target::Pixels) {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        } else {
            QQuickWindow::setSceneGraphBackend(QString());
        }
    }
    if (target == Target::GlTexture) {
        glContext_ = GameGlContext::wrapCurrent();
        if (!glContext_) {
            return false;
        }
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    }
    renderControl_ = std::make_unique<QQuickRenderControl>();
    window_ = std::make_unique<QQuickWindow>(renderControl_.get());
    window_->setColor(Qt::transparent);
    if (glContext_) {
        window_->setGraphicsDevice(QQuickGraphicsDevice::fromOpenGLContext(glContext_->context()));
        const GameGlContext::Frame keep(*glContext_);
        if (!renderControl_->initialize()) {
            printToConsole("renderGlTexture: Qt Quick cannot draw with the game's OpenGL context");
            window_.reset();
            renderControl_.reset();
            glContext_.reset();
            return false;
        }
    }
    // The software renderer needs no graphics device: its render control is not initialised.
    target_ = target;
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
    if (!makeWindow(Target::Pixels)) {
        return false;
    }
    const QSize size(width, height);
    // Qt's software renderer paints the whole frame whenever it draws into a frame of its own, so
    // a frame in which nothing changed is copied, not drawn again.
    const DrawnFrame frame{0, size, ratio_};
    if (!drawnAlready(frame)) {
        if (canvas_.size() != size) {
            canvas_ = QImage(size, QImage::Format_RGBA8888_Premultiplied);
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
    if (!validSize("renderGlTexture", width, height) || !makeWindow(Target::GlTexture)) {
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
            if (frameWanted_ && onFrameWanted_) {
                const auto onFrameWanted = onFrameWanted_;
                onFrameWanted();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace sdkui
