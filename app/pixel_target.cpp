#include "pixel_target.h"

#include <QtQuick/private/qquickwindow_p.h>
#include <QtQuick/private/qsgcontext_p.h>
#include <QtQuick/private/qsgsoftwarerenderer_p.h>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QSGTexture>
#include <cstring>
#include <string>

#include "core/console.h"
#include "game_frame.h"

namespace sdkui {

namespace {

// Qt names formats by 32-bit words: ARGB32 is BGRA in memory on a little-endian machine. Its
// painter draws fastest in that order, so every frame is drawn in it and an RGBA game's copy
// reorders the bytes (about a quarter less work for a state map at 3x than drawing in RGBA).
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "frames are drawn as Qt's ARGB32");

// One row of the canvas into a game's RGBA row: each pixel's first and third byte swapped.
void copySwappingRedAndBlue(std::uint8_t* to, const std::uint8_t* from, int pixels) {
    for (int i = 0; i < pixels; ++i) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, from + static_cast<std::ptrdiff_t>(i) * 4, 4);
        pixel = (pixel & 0xff00ff00U) | ((pixel >> 16) & 0xffU) | ((pixel & 0xffU) << 16);
        std::memcpy(to + static_cast<std::ptrdiff_t>(i) * 4, &pixel, 4);
    }
}

// Qt's render context keeps a texture of each shared picture it drew (the close button's, a
// background) until that picture leaves Qt's picture cache, which outlives the module; its GPU
// contexts free the rest when invalidated, the software one never does. So a module made per
// visit left two or three pictures behind each time: they are freed with the window here.
class RenderContextTextures : public QSGRenderContext {
public:
    static void release(QSGRenderContext& context) {
        QHash<QObject*, QSGTexture*> textures;
        QSet<QSGTexture*> unused;
        {
            const QMutexLocker lock(&(context.*(&RenderContextTextures::m_mutex)));
            textures.swap(context.*(&RenderContextTextures::m_textures));
            unused.swap(context.*(&RenderContextTextures::m_texturesToDelete));
        }
        for (auto texture = textures.cbegin(); texture != textures.cend(); ++texture) {
            QObject::disconnect(texture.key(), nullptr, &context, nullptr);
            delete texture.value();
        }
        qDeleteAll(unused);
    }
};

QSGSoftwareRenderer* softwareRenderer(const GameFrame& gameFrame) {
    return dynamic_cast<QSGSoftwareRenderer*>(
        QQuickWindowPrivate::get(gameFrame.window())->renderer);
}

}  // namespace

bool PixelTarget::accepts(std::string_view call, const Frame& frame) {
    if (frame.pixels == nullptr) {
        printToConsole(std::string(call) + ": no buffer; nothing drawn");
        return false;
    }
    if (!validFrameSize(call, frame.width, frame.height)) {
        return false;
    }
    if (frame.stride < frame.width * 4) {
        printToConsole(std::string(call) + ": a stride of " + std::to_string(frame.stride) +
                       " bytes is shorter than a row; nothing drawn");
        return false;
    }
    return true;
}

// The software renderer needs no graphics device: its render control is not initialised.
bool PixelTarget::ready(QQuickWindow& /*window*/, QQuickRenderControl& /*control*/) {
    return true;
}

void PixelTarget::release(QQuickRenderControl& control) {
    // A software render control is never initialised, so Qt does not clean its scene graph up
    // with the window: one more sync frees the nodes of the pages that are gone, and the
    // pictures and glyphs they hold.
    control.sync();
    if (QQuickWindow* window = control.window()) {
        RenderContextTextures::release(*QQuickWindowPrivate::get(window)->context);
    }
}

QRect PixelTarget::repainted(const GameFrame& gameFrame) const {
    // Qt's own widget host of Qt Quick reads the same region to flush only what changed.
    const QSGSoftwareRenderer* renderer = softwareRenderer(gameFrame);
    if (renderer == nullptr) {
        return canvas_.rect();
    }
    const QRectF logical = renderer->flushRegion().boundingRect();
    const double ratio = canvas_.devicePixelRatio();
    const QRectF physical(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                          logical.height() * ratio);
    return physical.toAlignedRect() & canvas_.rect();
}

std::optional<QRect> PixelTarget::render(std::string_view call, GameFrame& gameFrame,
                                         const Frame& frame) {
    const QSize size(frame.width, frame.height);
    const Copied copied{frame.pixels, size, frame.stride, frame.order,
                        gameFrame.devicePixelRatio()};
    const bool sameBuffer = copied_ == copied;
    if (sameBuffer && !gameFrame.wantsFrame()) {
        return QRect();
    }
    const bool newCanvas = canvas_.size() != size;
    const bool newTarget = newCanvas || canvas_.devicePixelRatio() != copied.ratio;
    if (newCanvas) {
        canvas_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (canvas_.isNull()) {
            printToConsole(std::string(call) + ": no memory for a frame of " +
                           std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                           " pixels; nothing drawn");
            copied_.reset();
            return std::nullopt;
        }
        canvas_.fill(Qt::transparent);
        // The renderer repaints only what changed since its last frame, which this canvas lacks.
        if (QSGSoftwareRenderer* renderer = softwareRenderer(gameFrame)) {
            renderer->markDirty();
        }
    }
    if (newTarget) {
        canvas_.setDevicePixelRatio(copied.ratio);
        gameFrame.setRenderTarget(QQuickRenderTarget::fromPaintDevice(&canvas_));
    }
    QRect changed;
    if (newTarget || gameFrame.wantsFrame()) {
        gameFrame.draw(size);
        changed = repainted(gameFrame);
    }
    // Another buffer (or stride, size or ratio) holds nothing of the frames before.
    if (!sameBuffer) {
        changed = canvas_.rect();
    }
    for (int row = changed.top(); row <= changed.bottom(); ++row) {
        std::uint8_t* to = frame.pixels + static_cast<std::ptrdiff_t>(row) * frame.stride +
                           static_cast<std::ptrdiff_t>(changed.left()) * 4;
        const std::uint8_t* from =
            canvas_.constScanLine(row) + static_cast<std::ptrdiff_t>(changed.left()) * 4;
        if (frame.order == Order::Bgra) {
            std::memcpy(to, from, static_cast<std::size_t>(changed.width()) * 4);
        } else {
            copySwappingRedAndBlue(to, from, changed.width());
        }
    }
    copied_ = copied;
    return changed;
}

}  // namespace sdkui
