/*
 * Creates and owns a small Vulkan setup for drawing offscreen and reading the result back. The
 * constructor only stores the size; make() creates the objects in the order they depend on each
 * other, and has to return true before the rest is used. target() then describes the image to the
 * module, which draws into it, and read() copies it through the buffer into ordinary memory.
 * Handles start out null and the destructor goes by that, so it also cleans up after a make() that
 * stopped partway.
 */
#pragma once

// A game's own Vulkan, as an engine makes it, for the tests and benches of the module's Vulkan
// target: an instance with the X11 surface extensions Qt's renderer needs, the first device with
// a graphics queue, an RGBA8 image of the given size the module draws into, and a buffer to read
// it back through. Made validated, the instance runs Khronos's validation layer, where the machine
// has it, and counts (and prints) every warning and error it reports.

#include <vulkan/vulkan.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sdkui/module.h"

namespace sdkui {

// Call make() once per object: a second call would overwrite the handles of the first without
// freeing them.
struct GameVulkan {
    GameVulkan(std::uint32_t width, std::uint32_t height) : width(width), height(height) {}
    // Copying is ruled out because two owners would destroy the same handles, and because the
    // debug messenger keeps this object's address.
    GameVulkan(const GameVulkan&) = delete;
    GameVulkan& operator=(const GameVulkan&) = delete;

    // The image, the buffer and the pixel count in read() are all sized from these two, so they
    // must not change after make().
    std::uint32_t width;
    std::uint32_t height;
    VkInstance instance = VK_NULL_HANDLE;
    VkPhysicalDevice physical = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    // The index of the queue family. make() searches upward from this 0, and the queue, the
    // command pool and target() use what it finds.
    std::uint32_t family = 0;
    VkQueue queue = VK_NULL_HANDLE;
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory imageMemory = VK_NULL_HANDLE;
    VkBuffer readBack = VK_NULL_HANDLE;
    VkDeviceMemory readBackMemory = VK_NULL_HANDLE;
    VkCommandPool pool = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    // The validation layer's warnings and errors so far; validated says whether it runs.
    int validationMessages = 0;
    bool validated = false;

    // A named constant rather than a literal at the place of use, because make() passes its
    // address as a list of one layer name.
    static constexpr const char* kValidationLayer = "VK_LAYER_KHRONOS_validation";

    static bool hasValidationLayer() {
        std::uint32_t count = 0;
        // The first call, without an array, only fetches the count; the second fills the list.
        vkEnumerateInstanceLayerProperties(&count, nullptr);
        std::vector<VkLayerProperties> layers(count);
        vkEnumerateInstanceLayerProperties(&count, layers.data());
        for (const VkLayerProperties& layer : layers) {
            if (std::strcmp(layer.layerName, kValidationLayer) == 0) {
                return true;
            }
        }
        return false;
    }

    // Static, because Vulkan calls back through a plain function pointer; the object comes in
    // through self, which make() set as the messenger's user data.
    static VKAPI_ATTR VkBool32 VKAPI_CALL
    countMessage(VkDebugUtilsMessageSeverityFlagBitsEXT /*severity*/,
                 VkDebugUtilsMessageTypeFlagsEXT /*types*/,
                 const VkDebugUtilsMessengerCallbackDataEXT* data, void* self) {
        ++static_cast<GameVulkan*>(self)->validationMessages;
        std::fprintf(stderr, "validation: %s\n", data->pMessage);
        // VK_FALSE lets the call that caused the message go on; VK_TRUE would make it fail.
        return VK_FALSE;
    }

    // False where the machine has no Vulkan device. With validate, the validation layer checks
    // every call made on the instance, the module's and Qt's among them.
    bool make(bool validate = false) {
        // Stays false when the layer is not installed, even if it was asked for. A test should
        // look at this before it takes a count of zero as a pass.
        validated = validate && hasValidationLayer();
        std::vector<const char*> extensions{"VK_KHR_surface", "VK_KHR_xcb_surface"};
        if (validated) {
            extensions.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
        }
        // Filled in either case but used only when validated. The messenger is created from it
        // after the instance exists, so the count does not cover vkCreateInstance itself.
        VkDebugUtilsMessengerCreateInfoEXT messages{};
        messages.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
        messages.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT |
                                   VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
        messages.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT |
                               VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT;
        messages.pfnUserCallback = countMessage;
        messages.pUserData = this;
        VkApplicationInfo application{};
        application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
        application.apiVersion = VK_API_VERSION_1_1;
        VkInstanceCreateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
        info.pApplicationInfo = &application;
        info.enabledExtensionCount = std::uint32_t(extensions.size());
        // Taken after the last push_back, which may move the list's storage.
        info.ppEnabledExtensionNames = extensions.data();
        if (validated) {
            info.enabledLayerCount = 1;
            info.ppEnabledLayerNames = &kValidationLayer;
        }
        // This also fails where the driver lacks the X11 surface extensions, so false does not
        // always mean that there is no device.
        if (vkCreateInstance(&info, nullptr, &instance) != VK_SUCCESS) {
            return false;
        }
        if (validated) {
            // A function of an extension has to be looked up through the instance; the Vulkan
            // loader need not export it for linking.
            const auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
                vkGetInstanceProcAddr(instance, "vkCreateDebugUtilsMessengerEXT"));
            if (create == nullptr ||
                create(instance, &messages, nullptr, &messenger) != VK_SUCCESS) {
                // With the layer running but no messenger, errors would go uncounted and a test
                // would pass wrongly, so this counts as a failure.
                return false;
            }
        }
        std::uint32_t count = 1;
        // Room is given for one device only. With two present the call returns VK_INCOMPLETE,
        // which is positive and still fills in the first, so only negative results are errors. A
        // count of 0 means there is no device.
        if (vkEnumeratePhysicalDevices(instance, &count, &physical) < 0 || count == 0) {
            return false;
        }
        std::uint32_t families = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(physical, &families, nullptr);
        std::vector<VkQueueFamilyProperties> properties(families);
        vkGetPhysicalDeviceQueueFamilyProperties(physical, &families, properties.data());
        // The bound is tested before the index is used. If family 0 only transfers and family 1
        // draws, this stops at 1; if none draws, it ends equal to families.
        while (family < families && (properties[family].queueFlags & VK_QUEUE_GRAPHICS_BIT) == 0) {
            ++family;
        }
        if (family == families) {
            return false;
        }
        const float priority = 1;
        VkDeviceQueueCreateInfo queueInfo{};
        queueInfo.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queueInfo.queueFamilyIndex = family;
        queueInfo.queueCount = 1;
        queueInfo.pQueuePriorities = &priority;
        VkDeviceCreateInfo deviceInfo{};
        deviceInfo.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
        deviceInfo.queueCreateInfoCount = 1;
        deviceInfo.pQueueCreateInfos = &queueInfo;
        if (vkCreateDevice(physical, &deviceInfo, nullptr, &device) != VK_SUCCESS) {
            return false;
        }
        vkGetDeviceQueue(device, family, 0, &queue);

        VkImageCreateInfo imageInfo{};
        imageInfo.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
        imageInfo.imageType = VK_IMAGE_TYPE_2D;
        // Four bytes a pixel: the buffer's size, the 32-bit pixels of read() and the format given
        // in target() all rest on this.
        imageInfo.format = VK_FORMAT_R8G8B8A8_UNORM;
        imageInfo.extent = {width, height, 1};
        imageInfo.mipLevels = 1;
        imageInfo.arrayLayers = 1;
        imageInfo.samples = VK_SAMPLE_COUNT_1_BIT;
        imageInfo.tiling = VK_IMAGE_TILING_OPTIMAL;
        // target() repeats these flags and the format to the module, so a change here has to be
        // made there too. The transfer flag is what allows the copy in read().
        imageInfo.usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT |
                          VK_IMAGE_USAGE_SAMPLED_BIT;
        imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        vkCreateImage(device, &imageInfo, nullptr, &image);
        VkMemoryRequirements needs;
        vkGetImageMemoryRequirements(device, image, &needs);
        // No property is asked for, since the processor never maps the image; the first memory
        // type the image allows will do.
        imageMemory = allocate(needs, 0);
        vkBindImageMemory(device, image, imageMemory, 0);

        VkBufferCreateInfo bufferInfo{};
        bufferInfo.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
        // Widened before multiplying, so that a large size does not wrap at 32 bits: 32768 x 32768
        // x 4 is 4294967296, which would become 0. At 375x812 the buffer takes 1218000 bytes.
        bufferInfo.size = VkDeviceSize(width) * height * 4;
        bufferInfo.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
        vkCreateBuffer(device, &bufferInfo, nullptr, &readBack);
        vkGetBufferMemoryRequirements(device, readBack, &needs);
        // Host visible so that read() can map it, and coherent so that it needs no call to
        // invalidate the mapped range first.
        readBackMemory = allocate(
            needs, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
        vkBindBufferMemory(device, readBack, readBackMemory, 0);

        VkCommandPoolCreateInfo poolInfo{};
        poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
        // Command buffers can only be submitted to a queue of their pool's family, so this must be
        // the family of the queue above.
        poolInfo.queueFamilyIndex = family;
        return vkCreateCommandPool(device, &poolInfo, nullptr, &pool) == VK_SUCCESS;
    }

    VkDeviceMemory allocate(const VkMemoryRequirements& needs, VkMemoryPropertyFlags flags) {
        VkPhysicalDeviceMemoryProperties memory;
        vkGetPhysicalDeviceMemoryProperties(physical, &memory);
        std::uint32_t type = 0;
        // Takes the first memory type that the resource allows and that has all the flags asked
        // for. With allowed bits 0110, type 0 is skipped, and type 1 is taken if its flags fit,
        // otherwise type 2 is tried. The loop has no bound of its own: it relies on a match
        // existing, as Vulkan promises for the two requests make() sends.
        while ((needs.memoryTypeBits & (1U << type)) == 0 ||
               (memory.memoryTypes[type].propertyFlags & flags) != flags) {
            ++type;
        }
        VkMemoryAllocateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        // The size Vulkan asks for, which may be more than the plain byte count because of
        // alignment.
        info.allocationSize = needs.size;
        info.memoryTypeIndex = type;
        VkDeviceMemory allocated = VK_NULL_HANDLE;
        vkAllocateMemory(device, &info, nullptr, &allocated);
        return allocated;
    }

    // The image's pixels, copied from TRANSFER_SRC_OPTIMAL, where the module left it.
    std::vector<std::uint32_t> read() {
        VkCommandBufferAllocateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        info.commandPool = pool;
        info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        info.commandBufferCount = 1;
        VkCommandBuffer commands = VK_NULL_HANDLE;
        vkAllocateCommandBuffers(device, &info, &commands);
        VkCommandBufferBeginInfo begin{};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        vkBeginCommandBuffer(commands, &begin);
        // Row length and offset stay zero, which packs the rows without gaps: pixel (x, y) lands
        // at y * width + x, so at width 375 pixel (10, 2) is element 760.
        VkBufferImageCopy copy{};
        copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        copy.imageExtent = {width, height, 1};
        vkCmdCopyImageToBuffer(commands, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readBack, 1,
                               &copy);
        vkEndCommandBuffer(commands);
        VkSubmitInfo submit{};
        submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
        submit.commandBufferCount = 1;
        submit.pCommandBuffers = &commands;
        vkQueueSubmit(queue, 1, &submit, VK_NULL_HANDLE);
        // Waits for the copy to finish. Before that the command buffer must not be freed and the
        // buffer does not yet hold the pixels.
        vkQueueWaitIdle(queue);
        vkFreeCommandBuffers(device, pool, 1, &commands);
        void* mapped = nullptr;
        vkMapMemory(device, readBackMemory, 0, VK_WHOLE_SIZE, 0, &mapped);
        const auto* pixels = static_cast<const std::uint32_t*>(mapped);
        // Copied out before the unmapping, which makes the pointer invalid. On a little-endian
        // machine red is the lowest byte, so opaque red reads as 0xFF0000FF.
        std::vector<std::uint32_t> result(pixels, pixels + std::size_t(width) * height);
        vkUnmapMemory(device, readBackMemory);
        return result;
    }

    // The image as the module's Vulkan target: from an undefined layout, to be left in finalLayout.
    [[nodiscard]] VulkanImage target(VkImageLayout finalLayout) const {
        // Filled by position, so the order must follow the fields of VulkanImage. The handles
        // remain owned by this object, which has to outlive their use. Ask for
        // TRANSFER_SRC_OPTIMAL as the final layout if read() is to follow.
        return {instance,
                physical,
                device,
                family,
                0,
                queue,
                reinterpret_cast<std::uint64_t>(image),  // NOLINT: a 64-bit handle either way
                VK_FORMAT_R8G8B8A8_UNORM,
                int(width),
                int(height),
                VK_IMAGE_LAYOUT_UNDEFINED,
                finalLayout,
                VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT |
                    VK_IMAGE_USAGE_SAMPLED_BIT};
    }

    ~GameVulkan() {
        // Without a device nothing below it was made. With one, some handles may still be null,
        // which Vulkan's destroy and free calls ignore. The wait comes first because objects in
        // use by the queue must not be destroyed, and whatever else was made on the device must be
        // gone by now.
        if (device != VK_NULL_HANDLE) {
            vkDeviceWaitIdle(device);
            vkDestroyCommandPool(device, pool, nullptr);
            vkDestroyBuffer(device, readBack, nullptr);
            vkFreeMemory(device, readBackMemory, nullptr);
            vkDestroyImage(device, image, nullptr);
            vkFreeMemory(device, imageMemory, nullptr);
            vkDestroyDevice(device, nullptr);
        }
        // Goes after the device, so that messages about its destruction are still counted and
        // printed, and before the instance it belongs to.
        if (messenger != VK_NULL_HANDLE) {
            const auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
                vkGetInstanceProcAddr(instance, "vkDestroyDebugUtilsMessengerEXT"));
            destroy(instance, messenger, nullptr);
        }
        if (instance != VK_NULL_HANDLE) {
            vkDestroyInstance(instance, nullptr);
        }
    }
};

}  // namespace sdkui
