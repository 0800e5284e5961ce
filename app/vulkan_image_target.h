#pragma once

#include <QVulkanInstance>
#include <optional>

#include "graphics_target.h"

class QVulkanDeviceFunctions;

namespace sdkui {

class GameFrame;

// A Vulkan image of the game's device, drawn by Qt Quick's Vulkan renderer on the game's queue.
// Qt draws into an image in COLOR_ATTACHMENT_OPTIMAL and leaves it so; the module moves the
// image there from the layout the game gives, and afterwards to the layout the game asks for,
// each with a barrier on the same queue that waits for all work submitted before it.
class VulkanImageTarget final : public GraphicsTarget {
public:
    static constexpr FrameTarget kKind = FrameTarget::VulkanImage;
    using Frame = VulkanImage;
    [[nodiscard]] static bool accepts(std::string_view call, const Frame& frame);

    VulkanImageTarget();
    ~VulkanImageTarget() override;
    VulkanImageTarget(const VulkanImageTarget&) = delete;
    VulkanImageTarget& operator=(const VulkanImageTarget&) = delete;

    [[nodiscard]] FrameTarget kind() const override { return kKind; }
    void forgetDrawn() override { drawn_.reset(); }
    // Takes the game's device from the first frame; later frames must come from the same one.
    bool takeDevice(const Frame& frame);
    bool ready(QQuickWindow& window, QQuickRenderControl& control) override;
    // The whole image when drawn, nothing when it holds the frame already.
    std::optional<QRect> render(std::string_view call, GameFrame& gameFrame, const Frame& frame);

private:
    bool readyWithDevice(QQuickWindow& window, QQuickRenderControl& control);
    // Whether the frame's queue family and index are the physical device's and its queue is the
    // device's queue there; one console line if not. Vulkan checks none of it, and a wrong
    // queue takes the driver down.
    [[nodiscard]] bool queueIsTheDevices();
    // Frees what the module made on the game's device and forgets the device.
    void releaseDevice();
    // Moves the image from one layout to another on the game's queue and waits for it.
    bool moveLayout(const Frame& frame, int from, int to);

    std::optional<Frame> device_;
    QVulkanInstance instance_;
    QVulkanDeviceFunctions* functions_ = nullptr;
    VkCommandPool pool_ = VK_NULL_HANDLE;
    VkCommandBuffer commands_ = VK_NULL_HANDLE;
    VkFence done_ = VK_NULL_HANDLE;
    struct Drawn {
        std::uint64_t image = 0;
        QSize size;
        double ratio = 0;
        bool operator==(const Drawn&) const = default;
    };
    std::optional<Drawn> drawn_;
};

}  // namespace sdkui
