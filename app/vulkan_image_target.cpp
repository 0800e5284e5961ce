/*
 * Draws Qt Quick frames into the game's image on the game's own Vulkan device and queue.
 * takeDevice keeps the first frame's device, ready builds the command pool, buffer and fence on
 * it, and render puts the drawing between two layout moves. ready must have succeeded before
 * render, whose moves use what it made. One command buffer and one fence serve all moves, which
 * works because each move waits for the queue before it returns. A refused ready and the
 * destructor both undo the setup through releaseDevice.
 */
#include "vulkan_image_target.h"

#include <QQuickGraphicsDevice>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QVulkanDeviceFunctions>
#include <QVulkanFunctions>
#include <string>
#include <vector>

#include "core/console.h"
#include "game_frame.h"

namespace sdkui {

namespace {

VkImage imageOf(const VulkanImage& frame) {
    return reinterpret_cast<VkImage>(frame.image);  // NOLINT: a handle of 64 bits either way
}

// The layouts a colour image may be in: what the game may hand it over in (UNDEFINED when its
// contents may go, PREINITIALIZED when it was never used) and, all but those two, leave it in.
bool isColourImageLayout(std::int32_t layout, bool final) {
    switch (layout) {
        case VK_IMAGE_LAYOUT_UNDEFINED:
        case VK_IMAGE_LAYOUT_PREINITIALIZED:
            // Vulkan takes these two as the old layout of a barrier but not as the new one:
            // UNDEFINED to GENERAL passes here, GENERAL to UNDEFINED does not.
            return !final;
        case VK_IMAGE_LAYOUT_GENERAL:
        case VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL:
        case VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL:
        case VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL:
        case VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL:
        case VK_IMAGE_LAYOUT_PRESENT_SRC_KHR:
        case VK_IMAGE_LAYOUT_SHARED_PRESENT_KHR:
            return true;
        default:
            return false;
    }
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
    if (!isColourImageLayout(frame.layout, false) ||
        !isColourImageLayout(frame.finalLayout, true)) {
        printToConsole(std::string(call) + ": layouts " + std::to_string(frame.layout) + " to " +
                       std::to_string(frame.finalLayout) +
                       " are no move of a colour image's layout (the final one may be neither "
                       "UNDEFINED nor PREINITIALIZED); nothing drawn");
        return false;
    }
    // The usage may be absent, and then nothing is checked; only a stated usage that lacks the bit
    // is refused.
    if (frame.usage && (*frame.usage & VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT) == 0) {
        printToConsole(std::string(call) +
                       ": the image was made without VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, which "
                       "drawing into it needs; nothing drawn");
        return false;
    }
    return validFrameSize(call, frame.width, frame.height);
}

VulkanImageTarget::VulkanImageTarget() {
    drawGreyscaleGlyphs();
}

VulkanImageTarget::~VulkanImageTarget() {
    releaseDevice();
}

bool VulkanImageTarget::takeDevice(const Frame& frame) {
    if (!device_) {
        // The whole frame is copied, but later code reads only its instance, device and queue
        // fields from here. The image and its layouts come from the frame passed to each render.
        device_ = frame;
        return true;
    }
    // A VkDevice belongs to one instance and one physical device, so comparing the device and the
    // queue is enough.
    if (device_->device == frame.device && device_->queue == frame.queue) {
        return true;
    }
    printToConsole(
        "renderVulkanImage: the image is of another device or queue than the first frame's; "
        "nothing drawn");
    return false;
}

bool VulkanImageTarget::ready(QQuickWindow& window, QQuickRenderControl& control) {
    // A refused first frame leaves nothing behind: the next one may bring another device.
    if (!readyWithDevice(window, control)) {
        releaseDevice();
        return false;
    }
    return true;
}

void VulkanImageTarget::releaseDevice() {
    // functions_ is set only once Qt Quick has initialized on the device, so it tells whether a
    // pool or fence may exist, and that device_ holds a value. If the pool could not be made, the
    // fence was not tried and done_ is still null, which vkDestroyFence accepts.
    if (functions_ != nullptr) {
        auto* device = static_cast<VkDevice>(device_->device);
        functions_->vkDestroyFence(device, done_, nullptr);
        // Destroying the pool frees commands_ with it, so the buffer needs no call of its own.
        functions_->vkDestroyCommandPool(device, pool_, nullptr);
    }
    functions_ = nullptr;
    pool_ = VK_NULL_HANDLE;
    commands_ = VK_NULL_HANDLE;
    done_ = VK_NULL_HANDLE;
    if (instance_.isValid()) {
        // Qt does not own an instance it adopted, so the game's VkInstance lives on. The device
        // functions belong to instance_, which is why the pool and fence go first.
        instance_.destroy();
    }
    device_.reset();
}

bool VulkanImageTarget::queueIsTheDevices() {
    QVulkanFunctions* functions = instance_.functions();
    auto* physical = static_cast<VkPhysicalDevice>(device_->physicalDevice);
    std::uint32_t count = 0;
    // The first call only asks for the count; the second fills the vector made to that size.
    functions->vkGetPhysicalDeviceQueueFamilyProperties(physical, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    functions->vkGetPhysicalDeviceQueueFamilyProperties(physical, &count, families.data());
    const std::uint32_t family = device_->queueFamilyIndex;
    // The family is tested first, so that families is not read past its end. With two families of
    // 16 and 2 queues, family 2 fails on the count, and index 2 of family 1 fails because its
    // queues are 0 and 1.
    if (family >= count || device_->queueIndex >= families[family].queueCount) {
        printToConsole("renderVulkanImage: the physical device has no queue " +
                       std::to_string(device_->queueIndex) + " in a family " +
                       std::to_string(family) + "; nothing drawn");
        return false;
    }
    if ((families[family].queueFlags & VK_QUEUE_GRAPHICS_BIT) == 0) {
        printToConsole("renderVulkanImage: queue family " + std::to_string(family) +
                       " cannot draw (no VK_QUEUE_GRAPHICS_BIT); nothing drawn");
        return false;
    }
    // A queue the device was not made with is null here (Vulkan leaves that to the game).
    VkQueue queue = VK_NULL_HANDLE;
    instance_.deviceFunctions(static_cast<VkDevice>(device_->device))
        ->vkGetDeviceQueue(static_cast<VkDevice>(device_->device), family, device_->queueIndex,
                           &queue);
    if (queue != static_cast<VkQueue>(device_->queue)) {
        printToConsole("renderVulkanImage: the queue is not the device's queue " +
                       std::to_string(device_->queueIndex) + " of family " +
                       std::to_string(family) + "; nothing drawn");
        return false;
    }
    return true;
}

bool VulkanImageTarget::readyWithDevice(QQuickWindow& window, QQuickRenderControl& control) {
    // The handle must be set before create(), which would otherwise make a new instance instead of
    // adopting the game's.
    instance_.setVkInstance(static_cast<VkInstance>(device_->instance));
    if (!instance_.create()) {
        printToConsole("renderVulkanImage: Qt cannot use the game's Vulkan instance");
        return false;
    }
    // Needs the functions of the created instance, and has to pass before the indices and the
    // device are given to Qt below.
    if (!queueIsTheDevices()) {
        return false;
    }
    auto* device = static_cast<VkDevice>(device_->device);
    // The window must have the instance and the device before control.initialize() runs, since the
    // renderer is built from them there; without them Qt would look for a device of its own.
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
    // Lets moveLayout reset its one buffer alone, without resetting the pool.
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = device_->queueFamilyIndex;
    // With no flags the fence starts unsignalled, as vkQueueSubmit requires of the fence it is
    // given.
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

// Records a single barrier, submits it and blocks until the fence signals. After the second move
// of a frame the game therefore gets back an image whose drawing has finished, and commands_ is
// free for the next call. It blocks the calling thread for as long as the work already on the
// queue takes.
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
    // from and to may be equal, as when the game hands the image over in COLOR_ATTACHMENT_OPTIMAL;
    // the barrier then changes no layout but still orders the work around it.
    barrier.oldLayout = static_cast<VkImageLayout>(from);
    barrier.newLayout = static_cast<VkImageLayout>(to);
    // Both ignored means no transfer between queue families: the image stays with the family it
    // belongs to.
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = imageOf(frame);
    // The colour aspect of the first mip level and the first array layer.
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
    // A refused submit will not signal done_, so waiting on it would not end. Returning at once
    // also leaves the fence unsignalled for the next try.
    if (functions_->vkQueueSubmit(queue, 1, &submit, done_) != VK_SUCCESS) {
        printToConsole("renderVulkanImage: the game's queue took no work; nothing drawn");
        return false;
    }
    functions_->vkWaitForFences(device, 1, &done_, VK_TRUE, UINT64_MAX);
    // The wait leaves the fence signalled, and the next submit needs it unsignalled.
    functions_->vkResetFences(device, 1, &done_);
    return true;
}

// Its messages name its one call.
std::optional<QRect> VulkanImageTarget::render(std::string_view /*call*/, GameFrame& gameFrame,
                                               const Frame& frame) {
    const QSize size(frame.width, frame.height);
    // What decides whether the image already holds the frame: the same image at the same size but
    // with the ratio gone from 1 to 2 is drawn again.
    const Drawn drawn{frame.image, size, gameFrame.devicePixelRatio()};
    if (drawn_ == drawn && !gameFrame.wantsFrame()) {
        // Nothing new to draw; the image still goes to the layout asked for.
        if (frame.layout != frame.finalLayout &&
            !moveLayout(frame, frame.layout, frame.finalLayout)) {
            return std::nullopt;
        }
        // An empty rectangle reports success with nothing drawn, while nullopt reports a failure.
        // When both layouts are equal, this path submits no work at all.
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
    // Recorded last, so a new image, size or ratio counts as drawn only when both moves worked.
    // After a failure the next call sets the render target and draws again.
    drawn_ = drawn;
    return QRect(QPoint(0, 0), size);
}

}  // namespace sdkui
