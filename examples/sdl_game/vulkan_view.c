/*
 * Opens a Vulkan device and swapchain on an SDL window and composes each frame from a cleared sky,
 * a moving square and a panel textured with an image that the module renders itself. Creation runs
 * device, swapchain, module image, pipeline, then frame resources, each step using handles left in
 * VulkanView by the earlier ones. Per frame, the caller takes a target from
 * vulkan_view_module_target, lets the module draw, reports it with vulkan_view_module_drawn, then
 * calls vulkan_view_draw. Drawing and read-back share one command buffer, one fence and one
 * host-visible buffer, so each submission is waited for before the next is recorded.
 */
#include "vulkan_view.h"

#include <SDL_vulkan.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vulkan/vulkan.h>

#include "panel_frag.h"
#include "panel_vert.h"

/* Capacity of the per-image arrays in VulkanView, and the count offered to vkGetSwapchainImagesKHR
   so that it writes no more handles than fit. */
enum { kMaxImages = 8 };

/* Owns every Vulkan object of the view. It must start zeroed: vulkan_view_destroy may run on a
   half-built view and relies on handles that were never made being VK_NULL_HANDLE and on
   image_count being 0. */
struct VulkanView {
    VkInstance instance;
    VkSurfaceKHR surface;
    VkPhysicalDevice physical;
    /* Index of the queue family that both draws and presents. The device, the command pool and the
       module's target must all use this same one. */
    uint32_t family;
    VkDevice device;
    VkQueue queue;
    VkSwapchainKHR swapchain;
    VkFormat format;
    /* Taken once from the drawable size in pixels. The swapchain, framebuffers, scissor and
       read-back buffer are all sized from it, so they have to change together. */
    VkExtent2D extent;
    uint32_t image_count;
    /* Owned by the swapchain and released with it, unlike the views and framebuffers below, which
       are destroyed one by one. */
    VkImage images[kMaxImages];
    VkImageView views[kMaxImages];
    VkFramebuffer framebuffers[kMaxImages];
    VkRenderPass render_pass;
    /* The image the module draws into, and how the panel samples it. */
    int module_width;
    int module_height;
    VkImage module_image;
    VkDeviceMemory module_memory;
    VkImageView module_view;
    /* The layout the module image is in now, tracked by hand because Vulkan can't be asked. It is
       UNDEFINED until vulkan_view_module_drawn is called, and that value also serves as the mark
       that there is nothing to show or read yet. */
    VkImageLayout module_layout;
    VkImageUsageFlags module_usage;
    VkSampler sampler;
    VkDescriptorSetLayout set_layout;
    VkDescriptorPool descriptor_pool;
    /* Allocated from descriptor_pool and freed with it, so it has no destroy call of its own. */
    VkDescriptorSet set;
    VkPipelineLayout pipeline_layout;
    VkPipeline pipeline;
    /* One frame at a time: recorded, submitted, waited for. */
    VkCommandPool command_pool;
    /* Recorded anew for each draw or module read. It may be reset only when the GPU has finished
       with it, which submit_and_wait ensures before returning. */
    VkCommandBuffer commands;
    /* Signalled when the swapchain image may be written; the frame's submission waits on it. */
    VkSemaphore acquired;
    /* Signalled when the frame's commands finish; presentation waits on it. */
    VkSemaphore rendered;
    /* Unsignalled between submissions: submit_and_wait waits for it and resets it straight away. */
    VkFence done;
    VkBuffer read_back;
    VkDeviceMemory read_back_memory;
    VkDeviceSize read_back_size;
};

/* Prints the reason and returns 0, the failure value of the make_ functions, so that a caller can
   report and leave in one statement. The flush gets the line out even if the program ends abruptly
   afterwards. */
static int fail(const char* what) {
    printf("sdl_game: no Vulkan here: %s\n", what);
    fflush(stdout);
    return 0;
}

/* Picks the lowest-numbered memory type that the resource accepts and that has all the wanted
   properties. Bit n of allowed stands for type n: with allowed 0b1010, types 1 and 3 are looked at
   and 0 and 2 are passed over. */
static uint32_t memory_type(const VulkanView* view, uint32_t allowed, VkMemoryPropertyFlags flags) {
    VkPhysicalDeviceMemoryProperties memory;
    vkGetPhysicalDeviceMemoryProperties(view->physical, &memory);
    for (uint32_t type = 0; type < memory.memoryTypeCount; ++type) {
        /* Comparing with flags, rather than testing for non-zero, demands every requested bit. A
           type that is host-visible but not coherent is refused when both are asked for. */
        if ((allowed & (1u << type)) && (memory.memoryTypes[type].propertyFlags & flags) == flags) {
            return type;
        }
    }
    return 0;
}

/* Gives one resource its own allocation. The callers bind at offset 0, so the alignment in needs
   takes no further arithmetic. The caller owns the memory and frees it after the resource bound to
   it. */
static VkDeviceMemory allocate(const VulkanView* view, VkMemoryRequirements needs,
                               VkMemoryPropertyFlags flags) {
    VkMemoryAllocateInfo info = {.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    info.allocationSize = needs.size;
    info.memoryTypeIndex = memory_type(view, needs.memoryTypeBits, flags);
    VkDeviceMemory memory = VK_NULL_HANDLE;
    vkAllocateMemory(view->device, &info, NULL, &memory);
    return memory;
}

/* Builds instance, surface, physical device, queue family and logical device in that order, since
   each is needed to ask for the next. On failure it returns 0 and leaves what it has made in view
   for vulkan_view_destroy. */
static int make_device(VulkanView* view, SDL_Window* window) {
    unsigned count = 0;
    /* The first call, with no array, only asks for the number of names; the second fills the
       array. The count is checked in between so that the fixed array of 16 can't be overrun. */
    SDL_Vulkan_GetInstanceExtensions(window, &count, NULL);
    const char* extensions[16];
    if (count > 16 || !SDL_Vulkan_GetInstanceExtensions(window, &count, extensions)) {
        return fail("SDL names no surface extensions");
    }
    VkApplicationInfo application = {.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO};
    application.apiVersion = VK_API_VERSION_1_1;
    VkInstanceCreateInfo instance = {.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
    instance.pApplicationInfo = &application;
    instance.enabledExtensionCount = count;
    instance.ppEnabledExtensionNames = extensions;
    if (vkCreateInstance(&instance, NULL, &view->instance) != VK_SUCCESS) {
        return fail("no instance");
    }
    if (!SDL_Vulkan_CreateSurface(window, view->instance, &view->surface)) {
        return fail(SDL_GetError());
    }
    /* Room for one device takes the first that the driver lists. With several present the call
       returns VK_INCOMPLETE, which is positive, so the test below is for negative results and not
       for anything other than VK_SUCCESS. */
    uint32_t devices = 1;
    if (vkEnumeratePhysicalDevices(view->instance, &devices, &view->physical) < 0 || devices == 0) {
        return fail("no device");
    }
    uint32_t families = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(view->physical, &families, NULL);
    VkQueueFamilyProperties properties[16];
    /* Clamped before the second call, which reads families as the capacity of properties and
       writes back how many it filled. */
    families = families > 16 ? 16 : families;
    vkGetPhysicalDeviceQueueFamilyProperties(view->physical, &families, properties);
    /* The field itself is the loop counter, so the break leaves the chosen index in it. If no
       family qualifies it ends equal to families: with 3 families, 0 to 2 are tried and 3 means
       none. */
    for (view->family = 0; view->family < families; ++view->family) {
        VkBool32 presents = VK_FALSE;
        vkGetPhysicalDeviceSurfaceSupportKHR(view->physical, view->family, view->surface,
                                             &presents);
        /* Both abilities are required of one family because a single queue does the drawing and
           the presenting, which also lets the swapchain images stay in exclusive sharing mode. */
        if ((properties[view->family].queueFlags & VK_QUEUE_GRAPHICS_BIT) && presents) {
            break;
        }
    }
    if (view->family == families) {
        return fail("no queue that draws and presents");
    }
    const float priority = 1.0f;
    VkDeviceQueueCreateInfo queue = {.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
    queue.queueFamilyIndex = view->family;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    const char* swapchain = VK_KHR_SWAPCHAIN_EXTENSION_NAME;
    VkDeviceCreateInfo device = {.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
    device.queueCreateInfoCount = 1;
    device.pQueueCreateInfos = &queue;
    device.enabledExtensionCount = 1;
    device.ppEnabledExtensionNames = &swapchain;
    if (vkCreateDevice(view->physical, &device, NULL, &view->device) != VK_SUCCESS) {
        return fail("no device with a swapchain");
    }
    vkGetDeviceQueue(view->device, view->family, 0, &view->queue);
    return 1;
}

/* Creates the swapchain, the render pass, and a view and framebuffer for each swapchain image. It
   needs the device and surface from make_device, and the pipeline is later built against the
   render pass made here. */
static int make_swapchain(VulkanView* view, SDL_Window* window) {
    VkSurfaceCapabilitiesKHR capabilities;
    vkGetPhysicalDeviceSurfaceCapabilitiesKHR(view->physical, view->surface, &capabilities);
    int width = 0;
    int height = 0;
    SDL_Vulkan_GetDrawableSize(window, &width, &height);
    view->extent.width = (uint32_t)width;
    view->extent.height = (uint32_t)height;
    /* The sky in the same numbers as the OpenGL mode's: a format without sRGB encoding. */
    view->format = VK_FORMAT_B8G8R8A8_UNORM;
    VkSwapchainCreateInfoKHR info = {.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    info.surface = view->surface;
    /* One more than the minimum, so that acquiring is less likely to wait on the presentation
       engine. A maximum of 0 means no limit: a minimum of 2 gives 3, but with a maximum of 2 it is
       cut back to 2. */
    info.minImageCount = capabilities.minImageCount + 1;
    if (capabilities.maxImageCount > 0 && info.minImageCount > capabilities.maxImageCount) {
        info.minImageCount = capabilities.maxImageCount;
    }
    info.imageFormat = view->format;
    info.imageColorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    info.imageExtent = view->extent;
    info.imageArrayLayers = 1;
    /* The transfer source bit is there for captures: copy_out moves a swapchain image to a
       transfer source layout, which is allowed only with this usage. */
    info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = capabilities.currentTransform;
    info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    /* FIFO is the one mode every implementation must offer, so there is no need to query for it.
       It also paces the drawing to the display. */
    info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    info.clipped = VK_TRUE;
    if (vkCreateSwapchainKHR(view->device, &info, NULL, &view->swapchain) != VK_SUCCESS) {
        return fail("no swapchain");
    }
    /* Goes in as the capacity of images and comes back as the number written, which the loops here
       and in vulkan_view_destroy then use. */
    view->image_count = kMaxImages;
    vkGetSwapchainImagesKHR(view->device, view->swapchain, &view->image_count, view->images);

    VkAttachmentDescription colour = {0};
    colour.format = view->format;
    colour.samples = VK_SAMPLE_COUNT_1_BIT;
    colour.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    colour.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    colour.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    colour.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    /* UNDEFINED lets the driver drop the old contents, which costs nothing because the load
       operation clears the image, and it fits both a new image and one presented before. */
    colour.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    /* The pass itself moves the image to the presentable layout as it ends. vulkan_view_draw
       relies on this when it gives copy_out PRESENT_SRC_KHR as the current layout. */
    colour.finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    VkAttachmentReference target = {0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass = {0};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &target;
    VkRenderPassCreateInfo pass = {.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    pass.attachmentCount = 1;
    pass.pAttachments = &colour;
    pass.subpassCount = 1;
    pass.pSubpasses = &subpass;
    vkCreateRenderPass(view->device, &pass, NULL, &view->render_pass);

    for (uint32_t i = 0; i < view->image_count; ++i) {
        VkImageViewCreateInfo image = {.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
        image.image = view->images[i];
        image.viewType = VK_IMAGE_VIEW_TYPE_2D;
        image.format = view->format;
        image.subresourceRange.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
        image.subresourceRange.levelCount = 1;
        image.subresourceRange.layerCount = 1;
        vkCreateImageView(view->device, &image, NULL, &view->views[i]);
        VkFramebufferCreateInfo framebuffer = {.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
        framebuffer.renderPass = view->render_pass;
        framebuffer.attachmentCount = 1;
        framebuffer.pAttachments = &view->views[i];
        framebuffer.width = view->extent.width;
        framebuffer.height = view->extent.height;
        framebuffer.layers = 1;
        vkCreateFramebuffer(view->device, &framebuffer, NULL, &view->framebuffers[i]);
    }
    return 1;
}

/* Creates the image the module renders into, with its memory, view and sampler. It must run before
   make_pipeline, which writes the view and sampler into the descriptor set. */
static void make_module_image(VulkanView* view) {
    VkImageCreateInfo image = {.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    image.imageType = VK_IMAGE_TYPE_2D;
    image.format = VK_FORMAT_R8G8B8A8_UNORM;
    image.extent.width = (uint32_t)view->module_width;
    image.extent.height = (uint32_t)view->module_height;
    image.extent.depth = 1;
    image.mipLevels = 1;
    image.arrayLayers = 1;
    image.samples = VK_SAMPLE_COUNT_1_BIT;
    image.tiling = VK_IMAGE_TILING_OPTIMAL;
    /* Colour attachment for the module's drawing, sampled for the panel, transfer source for
       vulkan_view_read_module. The same flags are kept in module_usage and passed on in the
       target, so the module is told what the image really allows. */
    image.usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                  VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
    view->module_usage = image.usage;
    vkCreateImage(view->device, &image, NULL, &view->module_image);
    VkMemoryRequirements needs;
    vkGetImageMemoryRequirements(view->device, view->module_image, &needs);
    view->module_memory = allocate(view, needs, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    vkBindImageMemory(view->device, view->module_image, view->module_memory, 0);
    view->module_layout = VK_IMAGE_LAYOUT_UNDEFINED;

    VkImageViewCreateInfo sampled = {.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    sampled.image = view->module_image;
    sampled.viewType = VK_IMAGE_VIEW_TYPE_2D;
    sampled.format = image.format;
    sampled.subresourceRange.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    sampled.subresourceRange.levelCount = 1;
    sampled.subresourceRange.layerCount = 1;
    vkCreateImageView(view->device, &sampled, NULL, &view->module_view);
    VkSamplerCreateInfo sampler = {.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    sampler.magFilter = VK_FILTER_LINEAR;
    sampler.minFilter = VK_FILTER_LINEAR;
    /* Clamping stops linear filtering at the panel's border from blending in texels from the
       opposite edge. */
    sampler.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sampler.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    vkCreateSampler(view->device, &sampler, NULL, &view->sampler);
}

/* Wraps SPIR-V words in a shader module. The size is in bytes, not words, and the caller destroys
   the module. */
static VkShaderModule shader(const VulkanView* view, const uint32_t* code, size_t size) {
    VkShaderModuleCreateInfo info = {.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    info.codeSize = size;
    info.pCode = code;
    VkShaderModule made = VK_NULL_HANDLE;
    vkCreateShaderModule(view->device, &info, NULL, &made);
    return made;
}

/* Builds the descriptor set and the pipeline that draws the panel. It needs the render pass, the
   sampler and the module view to exist already. */
static void make_pipeline(VulkanView* view) {
    /* Zeroed, so this is binding 0; the fragment shader has to declare its sampler there. */
    VkDescriptorSetLayoutBinding binding = {0};
    binding.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    binding.descriptorCount = 1;
    binding.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
    VkDescriptorSetLayoutCreateInfo set_layout = {
        .sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    set_layout.bindingCount = 1;
    set_layout.pBindings = &binding;
    vkCreateDescriptorSetLayout(view->device, &set_layout, NULL, &view->set_layout);
    VkDescriptorPoolSize size = {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1};
    VkDescriptorPoolCreateInfo pool = {.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    pool.maxSets = 1;
    pool.poolSizeCount = 1;
    pool.pPoolSizes = &size;
    vkCreateDescriptorPool(view->device, &pool, NULL, &view->descriptor_pool);
    VkDescriptorSetAllocateInfo allocate_set = {.sType =
                                                    VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    allocate_set.descriptorPool = view->descriptor_pool;
    allocate_set.descriptorSetCount = 1;
    allocate_set.pSetLayouts = &view->set_layout;
    vkAllocateDescriptorSets(view->device, &allocate_set, &view->set);
    /* Written once, which is enough while the module image, its view and the sampler live as long
       as the set. The layout named here is a promise: the image must be in it whenever the panel
       is drawn, and vulkan_view_draw checks that first. */
    VkDescriptorImageInfo picture = {view->sampler, view->module_view,
                                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    VkWriteDescriptorSet write = {.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.dstSet = view->set;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    write.pImageInfo = &picture;
    vkUpdateDescriptorSets(view->device, 1, &write, 0, NULL);

    /* Eight floats, 32 bytes, for the vertex stage. The size and stage must match the
       vkCmdPushConstants call in vulkan_view_draw and the vertex shader's block. */
    VkPushConstantRange constants = {VK_SHADER_STAGE_VERTEX_BIT, 0, 8 * sizeof(float)};
    VkPipelineLayoutCreateInfo layout = {.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    layout.setLayoutCount = 1;
    layout.pSetLayouts = &view->set_layout;
    layout.pushConstantRangeCount = 1;
    layout.pPushConstantRanges = &constants;
    vkCreatePipelineLayout(view->device, &layout, NULL, &view->pipeline_layout);

    VkPipelineShaderStageCreateInfo stages[2] = {
        {.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO},
        {.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO}};
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = shader(view, kPanelVertex, sizeof kPanelVertex);
    stages[0].pName = "main";
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = shader(view, kPanelFragment, sizeof kPanelFragment);
    stages[1].pName = "main";
    /* Left empty because no vertex buffer is used: the vertex shader gets its data from the push
       constants, and the draw call just asks for 4 vertices. */
    VkPipelineVertexInputStateCreateInfo input = {
        .sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    VkPipelineInputAssemblyStateCreateInfo assembly = {
        .sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
    VkPipelineViewportStateCreateInfo viewport = {
        .sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    /* Only the counts are given; the rectangles themselves are dynamic state and must be set in
       the command buffer before each panel draw. */
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo raster = {
        .sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    raster.cullMode = VK_CULL_MODE_NONE;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample = {
        .sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    /* The module's pixels carry premultiplied alpha. */
    VkPipelineColorBlendAttachmentState blend = {0};
    blend.blendEnable = VK_TRUE;
    /* The source is added unscaled because its colour is already multiplied by alpha. White at
       half alpha is stored as 0.5, so over a background of 0.2 it gives 0.5 + 0.2 * (1 - 0.5) =
       0.6. A source alpha factor would darken it by applying alpha twice. */
    blend.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
    blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    blend.colorBlendOp = VK_BLEND_OP_ADD;
    blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    blend.alphaBlendOp = VK_BLEND_OP_ADD;
    blend.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT |
                           VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
    VkPipelineColorBlendStateCreateInfo blending = {
        .sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    blending.attachmentCount = 1;
    blending.pAttachments = &blend;
    const VkDynamicState dynamic_states[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamic = {
        .sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = 2;
    dynamic.pDynamicStates = dynamic_states;
    VkGraphicsPipelineCreateInfo pipeline = {.sType =
                                                 VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    pipeline.stageCount = 2;
    pipeline.pStages = stages;
    pipeline.pVertexInputState = &input;
    pipeline.pInputAssemblyState = &assembly;
    pipeline.pViewportState = &viewport;
    pipeline.pRasterizationState = &raster;
    pipeline.pMultisampleState = &multisample;
    pipeline.pColorBlendState = &blending;
    pipeline.pDynamicState = &dynamic;
    pipeline.layout = view->pipeline_layout;
    pipeline.renderPass = view->render_pass;
    vkCreateGraphicsPipelines(view->device, VK_NULL_HANDLE, 1, &pipeline, NULL, &view->pipeline);
    /* The modules are needed only while the pipeline is being created. */
    vkDestroyShaderModule(view->device, stages[0].module, NULL);
    vkDestroyShaderModule(view->device, stages[1].module, NULL);
}

/* Creates the command buffer, semaphores, fence and read-back buffer that every frame reuses. It
   runs last because the buffer's size depends on both the window's extent and the module's size. */
static void make_frame_resources(VulkanView* view) {
    VkCommandPoolCreateInfo pool = {.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    /* Without this flag begin_commands could not reset the command buffer on its own, only the
       whole pool. */
    pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool.queueFamilyIndex = view->family;
    vkCreateCommandPool(view->device, &pool, NULL, &view->command_pool);
    VkCommandBufferAllocateInfo buffer = {.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    buffer.commandPool = view->command_pool;
    buffer.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    buffer.commandBufferCount = 1;
    vkAllocateCommandBuffers(view->device, &buffer, &view->commands);
    VkSemaphoreCreateInfo semaphore = {.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
    vkCreateSemaphore(view->device, &semaphore, NULL, &view->acquired);
    vkCreateSemaphore(view->device, &semaphore, NULL, &view->rendered);
    /* Created unsignalled, as vkQueueSubmit requires of the fence it is given. */
    VkFenceCreateInfo fence = {.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    vkCreateFence(view->device, &fence, NULL, &view->done);

    /* Four bytes per pixel, and the larger image sets the size since one buffer serves both. A
       window of 800 by 600 needs 1920000 bytes and a module of 400 by 600 needs 960000, so 1920000
       are reserved. The cast comes first to keep the product in 64 bits. */
    const VkDeviceSize window = (VkDeviceSize)view->extent.width * view->extent.height * 4;
    const VkDeviceSize module = (VkDeviceSize)view->module_width * view->module_height * 4;
    view->read_back_size = window > module ? window : module;
    VkBufferCreateInfo read_back = {.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    read_back.size = view->read_back_size;
    read_back.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    vkCreateBuffer(view->device, &read_back, NULL, &view->read_back);
    VkMemoryRequirements needs;
    vkGetBufferMemoryRequirements(view->device, view->read_back, &needs);
    /* Host-visible so that it can be mapped, and coherent so that read_pixels needs no
       vkInvalidateMappedMemoryRanges call. */
    view->read_back_memory = allocate(
        view, needs, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    vkBindBufferMemory(view->device, view->read_back, view->read_back_memory, 0);
}

/* Returns a view that the caller must release with vulkan_view_destroy, or NULL after printing the
   reason when the device or swapchain can't be made. The window has to outlive the view, whose
   surface belongs to it. */
VulkanView* vulkan_view_create(SDL_Window* window, int module_width, int module_height) {
    /* Zeroed memory is what allows the failure path below to hand a partly built view to
       vulkan_view_destroy. */
    VulkanView* view = calloc(1, sizeof *view);
    view->module_width = module_width;
    view->module_height = module_height;
    if (!make_device(view, window) || !make_swapchain(view, window)) {
        vulkan_view_destroy(view);
        return NULL;
    }
    make_module_image(view);
    make_pipeline(view);
    make_frame_resources(view);
    return view;
}

/* Releases everything in reverse order of dependence and then the view itself. It also accepts a
   view whose creation stopped part-way, because the vkDestroy and vkFree calls ignore null
   handles. The view pointer must not be null. */
void vulkan_view_destroy(VulkanView* view) {
    if (view->device != VK_NULL_HANDLE) {
        VkDevice device = view->device;
        /* Nothing may be destroyed while the GPU still uses it. The fence covers this view's own
           submissions, but not presentation or work the module put on the same device. */
        vkDeviceWaitIdle(device);
        vkDestroyBuffer(device, view->read_back, NULL);
        vkFreeMemory(device, view->read_back_memory, NULL);
        vkDestroyFence(device, view->done, NULL);
        vkDestroySemaphore(device, view->acquired, NULL);
        vkDestroySemaphore(device, view->rendered, NULL);
        vkDestroyCommandPool(device, view->command_pool, NULL);
        vkDestroyPipeline(device, view->pipeline, NULL);
        vkDestroyPipelineLayout(device, view->pipeline_layout, NULL);
        vkDestroyDescriptorPool(device, view->descriptor_pool, NULL);
        vkDestroyDescriptorSetLayout(device, view->set_layout, NULL);
        vkDestroySampler(device, view->sampler, NULL);
        vkDestroyImageView(device, view->module_view, NULL);
        vkDestroyImage(device, view->module_image, NULL);
        vkFreeMemory(device, view->module_memory, NULL);
        /* Framebuffers go before the views they refer to, and the views before the swapchain that
           owns their images. */
        for (uint32_t i = 0; i < view->image_count; ++i) {
            vkDestroyFramebuffer(device, view->framebuffers[i], NULL);
            vkDestroyImageView(device, view->views[i], NULL);
        }
        vkDestroyRenderPass(device, view->render_pass, NULL);
        vkDestroySwapchainKHR(device, view->swapchain, NULL);
        vkDestroyDevice(device, NULL);
    }
    if (view->instance != VK_NULL_HANDLE) {
        /* The surface is a child of the instance and is used by the swapchain, so it is destroyed
           after the swapchain and before the instance. */
        if (view->surface != VK_NULL_HANDLE) {
            vkDestroySurfaceKHR(view->instance, view->surface, NULL);
        }
        vkDestroyInstance(view->instance, NULL);
    }
    free(view);
}

/* Describes the module image and the device and queue to draw it with. The handles are lent and
   stay owned by the view. Ask for a new target before each module draw, since layout is a snapshot
   that changes after the first one. */
sdkui_vulkan_target vulkan_view_module_target(const VulkanView* view) {
    sdkui_vulkan_target target;
    /* Clearing first leaves any field not set below at zero; size then tells the receiver how
       large a structure it was given. */
    memset(&target, 0, sizeof target);
    target.size = sizeof target;
    target.instance = view->instance;
    target.physical_device = view->physical;
    target.device = view->device;
    target.queue_family_index = view->family;
    target.queue_index = 0;
    target.queue = view->queue;
    target.image = (uint64_t)(uintptr_t)view->module_image;
    target.format = VK_FORMAT_R8G8B8A8_UNORM;
    target.width = view->module_width;
    target.height = view->module_height;
    target.layout = view->module_layout;
    /* The layout the image has to be left in, so that the panel can sample it without a further
       transition. */
    target.final_layout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    target.usage = view->module_usage;
    return target;
}

/* Records that the module has drawn; it does no GPU work. Call it only once the module has left
   the image in the target's final_layout, as the tracked layout is believed from then on. */
void vulkan_view_module_drawn(VulkanView* view) {
    view->module_layout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
}

/* Records a layout change that also makes earlier writes visible to later commands. The stage and
   access masks are the broadest ones, so any pair of layouts will do, at some cost in parallelism.
   The from layout must be the real one or the contents may be lost. */
static void image_barrier(VkCommandBuffer commands, VkImage image, VkImageLayout from,
                          VkImageLayout to) {
    VkImageMemoryBarrier barrier = {.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
    barrier.oldLayout = from;
    barrier.newLayout = to;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    barrier.subresourceRange.levelCount = 1;
    barrier.subresourceRange.layerCount = 1;
    vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT,
                         VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 0, NULL, 0, NULL, 1, &barrier);
}

/* Copies an image, in the given layout and back, into the read-back buffer. */
static void copy_out(const VulkanView* view, VkImage image, VkImageLayout layout, uint32_t width,
                     uint32_t height) {
    image_barrier(view->commands, image, layout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    /* A zero row length and image height mean tightly packed rows, so a row takes width * 4 bytes
       and read_pixels can copy the block whole. */
    VkBufferImageCopy copy = {0};
    copy.imageSubresource.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    copy.imageSubresource.layerCount = 1;
    copy.imageExtent.width = width;
    copy.imageExtent.height = height;
    copy.imageExtent.depth = 1;
    vkCmdCopyImageToBuffer(view->commands, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                           view->read_back, 1, &copy);
    /* Puts the layout back, so presentation, sampling and the tracked module_layout all remain
       right after a copy. */
    image_barrier(view->commands, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, layout);
}

/* The read-back buffer's pixels as RGBA, from BGRA where swap_red_blue. */
static uint8_t* read_pixels(const VulkanView* view, size_t count, int swap_red_blue) {
    uint8_t* pixels = malloc(count * 4);
    void* mapped = NULL;
    vkMapMemory(view->device, view->read_back_memory, 0, VK_WHOLE_SIZE, 0, &mapped);
    memcpy(pixels, mapped, count * 4);
    vkUnmapMemory(view->device, view->read_back_memory);
    /* The flag sits in the loop condition, so the loop ends at once when no swap is wanted.
       Otherwise bytes 0 and 2 trade places: 10, 20, 30, 255 becomes 30, 20, 10, 255. */
    for (size_t i = 0; swap_red_blue && i < count; ++i) {
        const uint8_t blue = pixels[i * 4];
        pixels[i * 4] = pixels[i * 4 + 2];
        pixels[i * 4 + 2] = blue;
    }
    return pixels;
}

/* Submits the recorded commands and blocks until the GPU has finished them, which is why one
   command buffer and one read-back buffer are enough. */
static void submit_and_wait(VulkanView* view, int after_acquire) {
    const VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    VkSubmitInfo submit = {.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &view->commands;
    /* Semaphores are used only for a frame. A module read acquires no swapchain image, so nothing
       would signal acquired and a wait on it would never end. */
    if (after_acquire) {
        submit.waitSemaphoreCount = 1;
        submit.pWaitSemaphores = &view->acquired;
        submit.pWaitDstStageMask = &wait_stage;
        submit.signalSemaphoreCount = 1;
        submit.pSignalSemaphores = &view->rendered;
    }
    vkQueueSubmit(view->queue, 1, &submit, view->done);
    vkWaitForFences(view->device, 1, &view->done, VK_TRUE, UINT64_MAX);
    /* The fence must be unsignalled again before the next submission. */
    vkResetFences(view->device, 1, &view->done);
}

/* Starts the shared command buffer afresh, discarding the previous recording. The caller must end
   it with vkEndCommandBuffer before submitting. */
static void begin_commands(const VulkanView* view) {
    vkResetCommandBuffer(view->commands, 0);
    VkCommandBufferBeginInfo begin = {.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(view->commands, &begin);
}

/* Draws and presents one frame: acquire, record, submit and wait, read back if asked, present.
   With capture set it returns the window's pixels as RGBA for the caller to free. NULL means
   either that no capture was asked for or that no image could be acquired. */
uint8_t* vulkan_view_draw(VulkanView* view, float square_x, int shown, float panel_left,
                          float panel_right, int capture) {
    uint32_t index = 0;
    /* Only negative results are errors. VK_SUBOPTIMAL_KHR is positive and comes with a usable
       image, so the frame goes on; an out-of-date swapchain ends the call before anything is
       recorded. */
    if (vkAcquireNextImageKHR(view->device, view->swapchain, UINT64_MAX, view->acquired,
                              VK_NULL_HANDLE, &index) < 0) {
        return NULL;
    }
    const float width = (float)view->extent.width;
    const float height = (float)view->extent.height;
    begin_commands(view);
    /* A dusk sky and a square that crosses it: something that moves under the notice. */
    VkClearValue sky = {{{0.10f, 0.16f, 0.35f, 1.0f}}};
    VkRenderPassBeginInfo pass = {.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
    pass.renderPass = view->render_pass;
    pass.framebuffer = view->framebuffers[index];
    pass.renderArea.extent = view->extent;
    pass.clearValueCount = 1;
    pass.pClearValues = &sky;
    vkCmdBeginRenderPass(view->commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
    /* Cuts the square at the window's left edge, since a clear rectangle may not start outside the
       render area. At -50 left is 0 and right is 70, so 70 pixels remain; at -120 right is 0 and
       the square is skipped. At 300.7 it spans 300 to 420. */
    const int left = square_x < 0 ? 0 : (int)square_x;
    const int right = (int)square_x + 120;
    if (right > left) {
        VkClearAttachment square = {VK_IMAGE_ASPECT_COLOR_BIT, 0, {{{0.20f, 0.80f, 0.45f, 1.0f}}}};
        VkClearRect area = {{{left, 80}, {(uint32_t)(right - left), 120}}, 0, 1};
        /* A clear inside the pass paints a plain rectangle without a pipeline. It comes before the
           panel, which is therefore blended over the square. */
        vkCmdClearAttachments(view->commands, 1, &square, 1, &area);
    }
    /* Until the module has drawn once, the image has no contents and is not in the layout the
       descriptor set promises, so the panel is left out even when shown is set. */
    if (shown && view->module_layout == VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL) {
        VkViewport viewport = {0, 0, width, height, 0, 1};
        VkRect2D scissor = {{0, 0}, view->extent};
        vkCmdSetViewport(view->commands, 0, 1, &viewport);
        vkCmdSetScissor(view->commands, 0, 1, &scissor);
        vkCmdBindPipeline(view->commands, VK_PIPELINE_BIND_POINT_GRAPHICS, view->pipeline);
        vkCmdBindDescriptorSets(view->commands, VK_PIPELINE_BIND_POINT_GRAPHICS,
                                view->pipeline_layout, 0, 1, &view->set, 0, NULL);
        /* Clip space runs down in Vulkan, as the module's rows do: top row first. */
        const float panel[8] = {
            panel_left / width * 2 - 1, -1, panel_right / width * 2 - 1, 1, 0, 1, 0, 0};
        vkCmdPushConstants(view->commands, view->pipeline_layout, VK_SHADER_STAGE_VERTEX_BIT, 0,
                           sizeof panel, panel);
        vkCmdDraw(view->commands, 4, 1, 0, 0);
    }
    vkCmdEndRenderPass(view->commands);
    if (capture) {
        /* Recorded after the pass ends, because copies are not allowed inside one, and before
           presenting, while the image is still held by this view. */
        copy_out(view, view->images[index], VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, view->extent.width,
                 view->extent.height);
    }
    vkEndCommandBuffer(view->commands);
    submit_and_wait(view, 1);
    uint8_t* pixels =
        capture ? read_pixels(view, (size_t)view->extent.width * view->extent.height, 1) : NULL;
    VkPresentInfoKHR present = {.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    present.waitSemaphoreCount = 1;
    /* Needed even though the fence has been waited for: the wait consumes the signal, and the
       semaphore must be unsignalled before the next frame signals it again. */
    present.pWaitSemaphores = &view->rendered;
    present.swapchainCount = 1;
    present.pSwapchains = &view->swapchain;
    present.pImageIndices = &index;
    vkQueuePresentKHR(view->queue, &present);
    return pixels;
}

/* Returns the module image's own pixels, without sky or square, for the caller to free, or NULL if
   the module has not drawn yet. It uses the same command and read-back buffers as
   vulkan_view_draw, so the two must not run at once. */
uint8_t* vulkan_view_read_module(VulkanView* view) {
    if (view->module_layout != VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL) {
        return NULL;
    }
    begin_commands(view);
    copy_out(view, view->module_image, view->module_layout, (uint32_t)view->module_width,
             (uint32_t)view->module_height);
    vkEndCommandBuffer(view->commands);
    submit_and_wait(view, 0);
    /* No swap is needed: the module image is stored as RGBA, whereas the swapchain's is BGRA. */
    return read_pixels(view, (size_t)view->module_width * view->module_height, 0);
}
