/* A game written in C11 drives the loading screen through the C interface: it answers the
 * screen's first request from its sink, sends a state map, and checks every reply and status. */

#include <sdkui/sdkui.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"

typedef struct {
    int calls;
    int requests;
} Game;

/* "requestinitialstate" with "LoadingScreen", as the wire encodes it. */
static const uint8_t kRequest[] = {0x07, 0x13, 'r', 'e', 'q', 'u', 'e', 's', 't', 'i',  'n',  'i',
                                   't',  'i',  'a', 'l', 's', 't', 'a', 't', 'e', 0x07, 0x0d, 'L',
                                   'o',  'a',  'd', 'i', 'n', 'g', 'S', 'c', 'r', 'e',  'e',  'n'};
static const uint8_t kNull[] = {0x00, 0x00};

static void sink(const char* channel, const uint8_t* message, size_t size,
                 sdkui_pending_reply* reply, void* user_data) {
    Game* game = (Game*)user_data;
    ++game->calls;
    CHECK(strcmp(channel, "sdkui/interop") == 0);
    if (size == sizeof kRequest && memcmp(message, kRequest, size) == 0) {
        ++game->requests;
    }
    CHECK(sdkui_reply(reply, kNull, sizeof kNull) == SDKUI_OK);
}

static void on_reply(const uint8_t* reply, size_t size, void* user_data) {
    int* replies = (int*)user_data;
    ++*replies;
    CHECK(size == sizeof kNull && memcmp(reply, kNull, size) == 0);
}

/* Appends one byte, a short text value, and so on: the least of the encoding a test needs. */
static size_t put_text(uint8_t* out, const char* text) {
    const size_t n = strlen(text);
    out[0] = 0x07;
    out[1] = (uint8_t)n;
    memcpy(out + 2, text, n);
    return 2 + n;
}

static void count_call(void* user_data) {
    ++*(int*)user_data;
}

/* A 1x1 PNG of the game's own. */
static const uint8_t kPixel[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0x90, 0xb3, 0x39, 0xf1, 0x1f, 0x00, 0x03, 0xc0, 0x02, 0x22, 0x7c, 0xe6,
    0x79, 0xbb, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

/* The game's archive: it holds the loading screen's background, and nothing else. */
typedef struct {
    int served;
    sdkui_asset_request* last;
} Archive;

static void read_archive(const char* name, sdkui_asset_request* request, void* user_data) {
    Archive* archive = (Archive*)user_data;
    CHECK(strncmp(name, "assets/", 7) == 0);
    archive->last = request;
    if (strcmp(name, "assets/images/tavrinbg.png") == 0) {
        CHECK(sdkui_asset_found(request, kPixel, sizeof kPixel) == SDKUI_OK);
        ++archive->served;
    }
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CHECK(sdkui_create(sink, NULL) == NULL); /* no application yet */
    CHECK(sdkui_init_application(&argc, argv) == SDKUI_OK);

    Game game = {0, 0};
    sdkui_module* module = sdkui_create(sink, &game);
    CHECK(module != NULL);
    CHECK(sdkui_set_view_size(module, 375, 812) == SDKUI_OK);
    CHECK(sdkui_set_safe_area_insets(module, 0, 47, 0, 34) == SDKUI_OK);
    /* The game's archive serves the built-in background; a font from it that is none is
     * refused. */
    Archive archive = {0};
    CHECK(sdkui_set_asset_reader(module, read_archive, &archive) == SDKUI_OK);
    CHECK(sdkui_asset_found(NULL, kPixel, sizeof kPixel) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_add_font_data(module, kPixel, sizeof kPixel) == SDKUI_FAILED);
    CHECK(sdkui_add_font_data(module, NULL, 4) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_set_keyboard_height(module, 0) == SDKUI_OK);
    /* Paid ahead during the game's loading: the ready call comes from the loop, once. */
    CHECK(sdkui_prewarm(NULL, NULL, NULL) == SDKUI_NULL_ARGUMENT);
    int prewarmed = 0;
    CHECK(sdkui_prewarm(module, count_call, &prewarmed) == SDKUI_OK);
    CHECK(prewarmed == 0);
    for (int turn = 0; turn < 1000 && prewarmed == 0; ++turn) {
        CHECK(sdkui_process_events(2) == SDKUI_OK);
    }
    CHECK(prewarmed == 1);
    CHECK(game.requests == 0);
    CHECK(sdkui_start(module, "/loading") == SDKUI_OK);
    CHECK(game.requests == 1);
    CHECK(archive.served == 1);
    CHECK(sdkui_asset_found(archive.last, kPixel, sizeof kPixel) == SDKUI_NOT_PENDING);

    /* "LoadingScreen.setState" with {"status": "From C"}. */
    uint8_t call[64];
    size_t size = put_text(call, "LoadingScreen.setState");
    call[size++] = 0x0d;
    call[size++] = 1;
    size += put_text(call + size, "status");
    size += put_text(call + size, "From C");
    int replies = 0;
    CHECK(sdkui_handle_message(module, "sdkui/interop", call, size, on_reply, &replies) ==
          SDKUI_OK);
    CHECK(replies == 1);
    CHECK(sdkui_process_events(50) == SDKUI_OK);
    CHECK(sdkui_window(module) != NULL);
    CHECK(sdkui_show(module) == SDKUI_OK);
    CHECK(sdkui_hide(module) == SDKUI_OK);
    CHECK(sdkui_show(module) == SDKUI_OK);
    CHECK(sdkui_hide(NULL) == SDKUI_NULL_ARGUMENT);

    /* Null handles and buffers: an error code, nothing else. */
    CHECK(sdkui_start(NULL, "/loading") == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_start(module, NULL) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_push_route(NULL, "/notice") == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_pop_route(NULL) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_handle_message(module, "sdkui/interop", NULL, 4, on_reply, &replies) ==
          SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_handle_message(module, NULL, call, size, on_reply, &replies) ==
          SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_reply(NULL, kNull, 2) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_set_view_size(NULL, 1, 1) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_add_asset_folder(module, NULL) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_window(NULL) == NULL);
    CHECK(replies == 1);

    /* Navigation, then a malformed message: still answered. */
    CHECK(sdkui_push_route(module, "/notice") == SDKUI_OK);
    CHECK(sdkui_process_events(400) == SDKUI_OK);
    CHECK(sdkui_pop_route(module) == SDKUI_OK);
    const uint8_t broken[] = {0x07, 0x40, 'x'};
    CHECK(sdkui_handle_message(module, "sdkui/interop", broken, sizeof broken, on_reply,
                               &replies) == SDKUI_OK);
    CHECK(replies == 2);

    sdkui_destroy(module);
    sdkui_destroy(NULL);
    if (failures == 0) {
        printf("c_api_test: %d module calls answered\n", game.calls);
    }
    return failures == 0 ? 0 : 1;
}
