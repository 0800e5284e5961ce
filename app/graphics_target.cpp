/*
 * Maps each kind of frame target to the Qt Quick renderer, the console wording and the
 * GraphicsTarget object that belong to it, and holds the checks and glyph setting that targets
 * share. platformDraws() builds on graphicsApi() and describe() to tell whether this process can
 * draw a kind. The two checks print one console line on refusal and leave the reaction to the
 * caller.
 */
#include "graphics_target.h"

#include <QGuiApplication>
#include <QOpenGLContext>

#include "core/console.h"
#include "gl_texture_target.h"
#include "pixel_target.h"
#include "vulkan_image_target.h"

namespace sdkui {

namespace {

// Largest width or height in pixels, inclusive: 16384 passes, 16385 is refused.
constexpr int kLargestSide = 16384;

}  // namespace

QSGRendererInterface::GraphicsApi graphicsApi(FrameTarget kind) {
    switch (kind) {
        case FrameTarget::Pixels:
            return QSGRendererInterface::Software;
        case FrameTarget::GlTexture:
            return QSGRendererInterface::OpenGL;
        case FrameTarget::VulkanImage:
            return QSGRendererInterface::Vulkan;
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return QSGRendererInterface::Unknown;
}

bool platformDraws(FrameTarget kind, std::string_view call) {
    const QString platform = QGuiApplication::platformName();
    bool draws = true;
    switch (graphicsApi(kind)) {
        case QSGRendererInterface::OpenGL: {
            // Qt's offscreen platform says it has OpenGL and makes no context without a display.
            QOpenGLContext probe;
            // Only creating a context shows whether OpenGL works here; the probe is destroyed at
            // the end of this block.
            draws = probe.create();
            break;
        }
        case QSGRendererInterface::Vulkan:
            // The platforms whose Qt makes Vulkan surfaces, which Qt's Vulkan renderer needs.
            draws = platform == QLatin1String("xcb") || platform == QLatin1String("android") ||
                    platform.startsWith(QLatin1String("wayland"));
            break;
        // Software rendering needs no graphics support from the platform, so draws stays true.
        default:
            break;
    }
    if (!draws) {
        printToConsole(std::string(call) + ": Qt's platform \"" + platform.toStdString() +
                       "\" cannot draw into " + describe(kind) +
                       " in this process (no display?); draw into pixels (SDKUI_FRAME_PIXELS), "
                       "which every platform draws");
    }
    return draws;
}

std::string describe(FrameTarget kind) {
    switch (kind) {
        case FrameTarget::Pixels:
            return "pixels";
        case FrameTarget::GlTexture:
            return "OpenGL textures";
        case FrameTarget::VulkanImage:
            return "Vulkan images";
    }
    return "frames of another kind";
}

std::unique_ptr<GraphicsTarget> makeGraphicsTarget(FrameTarget kind) {
    switch (kind) {
        case FrameTarget::Pixels:
            return std::make_unique<PixelTarget>();
        case FrameTarget::GlTexture:
            return std::make_unique<GlTextureTarget>();
        case FrameTarget::VulkanImage:
            return std::make_unique<VulkanImageTarget>();
    }
    // A kind outside the enumerators gives null, not a fallback target.
    return nullptr;
}

void drawGreyscaleGlyphs() {
    // A variable set to an empty string counts as set too and is left alone.
    if (!qEnvironmentVariableIsSet("QSG_DISTANCEFIELD_ANTIALIASING")) {
        qputenv("QSG_DISTANCEFIELD_ANTIALIASING", "gray");
    }
}

bool validFrameSize(std::string_view call, int width, int height) {
    if (width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide) {
        return true;
    }
    printToConsole(std::string(call) + ": " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels is not a frame; nothing drawn");
    return false;
}

}  // namespace sdkui
