#include "graphics_target.h"

#include "core/console.h"
#include "gl_texture_target.h"
#include "pixel_target.h"
#include "vulkan_image_target.h"

namespace sdkui {

namespace {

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
    return QSGRendererInterface::Unknown;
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
    return nullptr;
}

void drawGreyscaleGlyphs() {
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
