#include "vulkan_image_target.h"

#include <QQuickGraphicsDevice>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QVulkanDeviceFunctions>
#include <string>

#include "core/console.h"
#include "game_frame.h"

namespace sdkui {

namespace {

VkImage imageOf(const VulkanImage& frame) {
    return reinterpret_cast<VkImage>(frame.image);  // NOLINT: a handle of 64 bits either way
}

}  // namespace

bool VulkanImageTarget::accepts(std::string_view call, const Frame& frame) {
    if (frame.instance == nullptr || frame.physicalDevice == nullptr || frame.device == nullptr ||
        frame.queue == nullptr || frame.image == 0) {
        printToConsole(std::string(call) +
                       ": a Vulkan image needs its instance, physical device, device, queue and "
                       "image; nothing drawn");
        return false;
    }
    if (frame.format != VK_FORMAT_R8G8B8A8_UNORM && frame.format != VK_FORMAT_R8G8B8A8_SRGB) {
        printToConsole(std::string(call) + ": format " + std::to_string(frame.format) +
                       " is not an RGBA8 format; nothing drawn");
        return false;
    }
    return validFrameSize(call, frame.width, frame.height);
}

VulkanImageTarget::VulkanImageTarget() {
    drawGreyscaleGlyphs();
}

VulkanImageTarget::~VulkanImageTarget() {
    if (functions_ != nullptr) {
        auto* device = static_cast<VkDevice>(device_->device);
        functions_->vkDestroyFence(device, done_, nullptr);
        functions_->vkDestroyCommandPool(device, pool_, nullptr);
    }
}

bool VulkanImageTarget::takeDevice(const Frame& frame) {
    if (!device_) {
        device_ = frame;
        return true;
    }
    if (device_->device == frame.device && device_->queue == frame.queue) {
        return true;
    }
    printToConsole(
        "renderVulkanImage: the image is of another device or queue than the first frame's; "
        "nothing drawn");
    return false;
}

bool VulkanImageTarget::ready(QQuickWindow& window, QQuickRenderControl& control) {
    instance_.setVkInstance(static_cast<VkInstance>(device_->instance));
    if (!instance_.create()) {
        printToConsole("renderVulkanImage: Qt cannot use the game's Vulkan instance");
        return false;
    }
    auto* device = static_cast<VkDevice>(device_->device);
    window.setVulkanInstance(&instance_);
    window.setGraphicsDevice(QQuickGraphicsDevice::fromDeviceObjects(
        static_cast<VkPhysicalDevice>(device_->physicalDevice), device,
        int(device_->queueFamilyIndex), int(device_->queueIndex)));
    if (!control.initialize()) {
        printToConsole(
            "renderVulkanImage: Qt Quick cannot draw with the game's Vulkan device (its instance "
            "needs VK_KHR_surface and the platform's surface extension)");
        return false;
    }
    functions_ = instance_.deviceFunctions(device);
    VkCommandPoolCreateInfo pool{};
    pool.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = device_->queueFamilyIndex;
    VkFenceCreateInfo fence{};
    fence.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    if (functions_->vkCreateCommandPool(device, &pool, nullptr, &pool_) != VK_SUCCESS ||
        functions_->vkCreateFence(device, &fence, nullptr, &done_) != VK_SUCCESS) {
        printToConsole("renderVulkanImage: no memory for the module's command pool");
        return false;
    }
    VkCommandBufferAllocateInfo buffer{};
    buffer.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    buffer.commandPool = pool_;
    buffer.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    buffer.commandBufferCount = 1;
    return functions_->vkAllocateCommandBuffers(device, &buffer, &commands_) == VK_SUCCESS;
}

bool VulkanImageTarget::moveLayout(const Frame& frame, int from, int to) {
    auto* device = static_cast<VkDevice>(device_->device);
    functions_->vkResetCommandBuffer(commands_, 0);
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    functions_->vkBeginCommandBuffer(commands_, &begin);
    VkImageMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    // Every write of the work before (the game's, or Qt's frame) is done and seen by all after.
    barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.oldLayout = static_cast<VkImageLayout>(from);
    barrier.newLayout = static_cast<VkImageLayout>(to);
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = imageOf(frame);
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    functions_->vkCmdPipelineBarrier(commands_, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                                     VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0, nullptr, 0, nullptr,
                                     1, &barrier);
    functions_->vkEndCommandBuffer(commands_);
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commands_;
    auto* queue = static_cast<VkQueue>(device_->queue);
    if (functions_->vkQueueSubmit(queue, 1, &submit, done_) != VK_SUCCESS) {
        printToConsole("renderVulkanImage: the game's queue took no work; nothing drawn");
        return false;
    }
    functions_->vkWaitForFences(device, 1, &done_, VK_TRUE, UINT64_MAX);
    functions_->vkResetFences(device, 1, &done_);
    return true;
}

// Its messages name its one call.
std::optional<QRect> VulkanImageTarget::render(std::string_view /*call*/, GameFrame& gameFrame,
                                               const Frame& frame) {
    const QSize size(frame.width, frame.height);
    const Drawn drawn{frame.image, size, gameFrame.devicePixelRatio()};
    if (drawn_ == drawn && !gameFrame.wantsFrame()) {
        // Nothing new to draw; the image still goes to the layout asked for.
        if (frame.layout != frame.finalLayout &&
            !moveLayout(frame, frame.layout, frame.finalLayout)) {
            return std::nullopt;
        }
        return QRect();
    }
    if (drawn_ != drawn) {
        // Qt always finds the image in COLOR_ATTACHMENT_OPTIMAL, where the module puts it first.
        gameFrame.setRenderTarget(QQuickRenderTarget::fromVulkanImage(
            imageOf(frame), VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
            static_cast<VkFormat>(frame.format), size));
    }
    if (!moveLayout(frame, frame.layout, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL)) {
        return std::nullopt;
    }
    gameFrame.draw(size);
    if (!moveLayout(frame, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, frame.finalLayout)) {
        return std::nullopt;
    }
    drawn_ = drawn;
    return QRect(QPoint(0, 0), size);
}

}  // namespace sdkui
