/* A game in C that draws the loading screen into its own pixels through the installed package,
 * and checks that something was drawn. */
#include <sdkui/sdkui.h>
#include <stdio.h>
#include <stdlib.h>

enum { kWidth = 375, kHeight = 812 };

static void sink(const char* channel, const uint8_t* message, size_t size,
                 sdkui_pending_reply* reply, void* user_data) {
    static const uint8_t kNull[] = {0x00, 0x00};
    (void)channel;
    (void)message;
    (void)size;
    (void)user_data;
    sdkui_reply(reply, kNull, sizeof kNull);
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static uint8_t pixels[kWidth * kHeight * 4];
    sdkui_module* module = NULL;
    if (sdkui_init_application(&argc, argv) != SDKUI_OK ||
        (module = sdkui_create_offscreen(sink, NULL)) == NULL ||
        sdkui_start(module, "/loading") != SDKUI_OK) {
        fprintf(stderr, "c_consumer: the module did not start\n");
        return 1;
    }
    /* A few frames of a game's loop: the page and its background arrive meanwhile. */
    for (int frame = 0; frame < 30; ++frame) {
        sdkui_process_events(10);
        if (sdkui_render_pixels(module, pixels, kWidth, kHeight, kWidth * 4) != SDKUI_OK) {
            fprintf(stderr, "c_consumer: the module did not draw\n");
            return 1;
        }
    }
    size_t opaque = 0;
    for (size_t i = 3; i < sizeof pixels; i += 4) {
        opaque += pixels[i] == 255;
    }
    sdkui_destroy(module);
    if (opaque < (size_t)kWidth * kHeight / 2) {
        fprintf(stderr, "c_consumer: only %zu opaque pixels\n", opaque);
        return 1;
    }
    printf("c_consumer: the loading screen drawn into the game's pixels\n");
    return 0;
}
