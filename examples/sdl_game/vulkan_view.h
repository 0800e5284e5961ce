/* The sample game's Vulkan side (--vulkan): its instance, device, queue and swapchain for the SDL
 * window, the image the module draws into, and a frame that clears the game's sky, draws its
 * square and composites the module's image over them with premultiplied alpha. */
#pragma once

#include <SDL.h>
#include <sdkui/sdkui.h>
#include <stdint.h>

typedef struct VulkanView VulkanView;

/* NULL, with a line saying why, where the machine has no Vulkan to draw the window with. */
VulkanView* vulkan_view_create(SDL_Window* window, int module_width, int module_height);
void vulkan_view_destroy(VulkanView* view);

/* What the module draws into next: the image in the layout it is in now, to be left ready for
 * sampling. Call vulkan_view_module_drawn after a frame was drawn. */
sdkui_vulkan_target vulkan_view_module_target(const VulkanView* view);
void vulkan_view_module_drawn(VulkanView* view);

/* One frame of the window: the sky, the square at square_x (window pixels), the module's image in
 * panel_left..panel_right when shown. With capture, returns the window's pixels (RGBA, the top
 * row first; free them), else NULL. */
uint8_t* vulkan_view_draw(VulkanView* view, float square_x, int shown, float panel_left,
                          float panel_right, int capture);
/* The module's image as it drew it (RGBA with premultiplied alpha, the top row first; free it). */
uint8_t* vulkan_view_read_module(VulkanView* view);
