#include "game_frame.h"

#include <QGuiApplication>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QtMath>
#include <algorithm>
#include <cstring>

#include "core/console.h"
#include "game_clock.h"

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

bool GameFrame::makeWindow() {
    if (window_) {
        return true;
    }
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software")) {
        if (quickWindowExists()) {
            printToConsole(
                "renderPixels: a frame in pixels needs Qt Quick's software renderer, and this "
                "process draws its Qt Quick windows with another one");
            return false;
        }
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    renderControl_ = std::make_unique<QQuickRenderControl>();
    window_ = std::make_unique<QQuickWindow>(renderControl_.get());
    window_->setColor(Qt::transparent);
    // The software renderer needs no graphics device, so the render control is not initialised.
    connect(renderControl_.get(), &QQuickRenderControl::renderRequested, this,
            &GameFrame::wantFrame);
    connect(renderControl_.get(), &QQuickRenderControl::sceneChanged, this, &GameFrame::wantFrame);
    windowMade_(*window_);
    // The game's frame has the keyboard whenever the game forwards keys to the module.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(window_.get(), &focusIn);
    return true;
}

bool GameFrame::renderPixels(std::uint8_t* rgba, int width, int height, int stride) {
    if (rgba == nullptr) {
        printToConsole("renderPixels: no buffer; nothing drawn");
        return false;
    }
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        stride < width * 4) {
        printToConsole("renderPixels: " + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels with a stride of " + std::to_string(stride) +
                       " bytes is not a frame; nothing drawn");
        return false;
    }
    if (!makeWindow()) {
        return false;
    }
    const QSize size(width, height);
    if (canvas_.size() != size) {
        canvas_ = QImage(size, QImage::Format_RGBA8888_Premultiplied);
        canvas_.fill(Qt::transparent);
    }
    canvas_.setDevicePixelRatio(ratio_);
    QQuickRenderTarget target = QQuickRenderTarget::fromPaintDevice(&canvas_);
    target.setDevicePixelRatio(ratio_);
    window_->setRenderTarget(target);
    const QSize logicalSize(qCeil(width / ratio_), qCeil(height / ratio_));
    if (window_->size() != logicalSize) {
        window_->resize(logicalSize);
    }

    // What the animations change as they move on is drawn in this frame; that they changed
    // anything says they still run and want the next one.
    animationsChanged_ = false;
    ticking_ = true;
    clock_->tick();
    ticking_ = false;
    rendering_ = true;
    renderControl_->polishItems();
    renderControl_->beginFrame();
    renderControl_->sync();
    renderControl_->render();
    renderControl_->endFrame();
    rendering_ = false;
    frameWanted_ = false;

    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        std::memcpy(rgba + static_cast<std::ptrdiff_t>(row) * stride, canvas_.constScanLine(row),
                    rowBytes);
    }
    if (animationsChanged_) {
        wantFrame();
    }
    return true;
}

void GameFrame::setFrameCallback(std::function<void()> onFrameWanted) {
    onFrameWanted_ = std::move(onFrameWanted);
    if (frameWanted_) {
        notifyFrameWanted();
    }
}

void GameFrame::wantFrame() {
    if (ticking_) {
        animationsChanged_ = true;
        return;
    }
    if (rendering_ || frameWanted_) {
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
