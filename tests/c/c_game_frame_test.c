/* A game written in C11 draws the module into its own frame: it renders pixels when the module
 * asks, finds the notice's button in them and clicks it, then types into the form with its own
 * keys and text and sends it; its screen reader bridge then fills and sends the form through the
 * module's accessible tree. It reads and writes the encoding with the C interface's helpers. */

#define _GNU_SOURCE /* nanosleep, setenv */
#include <sdkui/sdkui.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "check.h"
#include "game_helpers.h"

enum { kWidth = 375, kHeight = 812, kRatio = 2, kPadding = 16 };
enum { kPixelsWide = kWidth * kRatio, kPixelsHigh = kHeight * kRatio };
enum { kStride = kPixelsWide * 4 + kPadding };

typedef struct {
    sdkui_module* module;
    int frames_wanted;
    int button_taps;
    int keyboard_wanted;
    double field_top;
    int submitted;
    char email[64];
    char transaction[64];
    int policy_ticked;
} Game;

static uint8_t frame[kStride * kPixelsHigh];

static const uint8_t kNull[] = {0x00, 0x00};

static void sink(const char* channel, const uint8_t* message, size_t size,
                 sdkui_pending_reply* reply, void* user_data) {
    Game* game = (Game*)user_data;
    (void)channel;
    CHECK(sdkui_reply(reply, kNull, sizeof kNull) == SDKUI_OK);
    char method[64];
    char screen[64];
    CHECK(sdkui_call_method(message, size, method, sizeof method) == SDKUI_OK);
    if (strcmp(method, "requestinitialstate") == 0 &&
        sdkui_call_text_argument(message, size, screen, sizeof screen) == SDKUI_OK &&
        strcmp(screen, "NoticeScreen") == 0) {
        sdkui_call_builder* call = sdkui_call_begin("NoticeScreen.setState");
        CHECK(sdkui_call_add_text(call, "button1", "Play") == SDKUI_OK);
        CHECK(sdkui_call_add_text(call, "button1style", "primary") == SDKUI_OK);
        CHECK(sdkui_call_add_flag(call, "dismissable", 1) == SDKUI_OK);
        size_t n = 0;
        const uint8_t* bytes = sdkui_call_bytes(call, &n);
        CHECK(sdkui_handle_message(game->module, "sdkui/interop", bytes, n, NULL, NULL) ==
              SDKUI_OK);
        sdkui_call_free(call);
    } else if (strcmp(method, "requestinitialstate") == 0 &&
               sdkui_call_text_argument(message, size, screen, sizeof screen) == SDKUI_OK &&
               strcmp(screen, "LegacyUpgradeRequestScreen") == 0) {
        sdkui_call_builder* call = sdkui_call_begin("LegacyUpgradeRequestScreen.setState");
        CHECK(sdkui_call_add_text(call, "email", "E-mail address") == SDKUI_OK);
        CHECK(sdkui_call_add_text(call, "submit", "Send request") == SDKUI_OK);
        size_t n = 0;
        const uint8_t* bytes = sdkui_call_bytes(call, &n);
        CHECK(sdkui_handle_message(game->module, "sdkui/interop", bytes, n, NULL, NULL) ==
              SDKUI_OK);
        sdkui_call_free(call);
    } else if (strcmp(method, "button1") == 0) {
        ++game->button_taps;
    } else if (strcmp(method, "submit") == 0) {
        /* The form's e-mail address, receipt, details, tick and transaction ID. */
        size_t count = 0;
        CHECK(sdkui_call_list_size(message, size, &count) == SDKUI_OK && count == 5);
        CHECK(sdkui_call_list_text(message, size, 0, game->email, sizeof game->email) == SDKUI_OK);
        CHECK(sdkui_call_list_flag(message, size, 3, &game->policy_ticked) == SDKUI_OK);
        CHECK(sdkui_call_list_text(message, size, 4, game->transaction, sizeof game->transaction) ==
              SDKUI_OK);
        ++game->submitted;
    }
}

/* The ids a screen reader bridge finds in the first, whole, update: the form's e-mail field and
 * its send button, by role and name. */
typedef struct {
    int updates;
    int64_t email_field;
    int64_t send_button;
} Reader;

static void accessibility_update(const uint8_t* update, size_t size, void* user_data) {
    Reader* reader = (Reader*)user_data;
    size_t count = 0;
    CHECK(sdkui_accessibility_node_count(update, size, &count) == SDKUI_OK);
    if (reader->updates++ > 0) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        char role[32];
        char name[64];
        double id = 0;
        int required = 0;
        CHECK(sdkui_accessibility_node_text(update, size, i, "role", role, sizeof role) ==
              SDKUI_OK);
        CHECK(sdkui_accessibility_node_text(update, size, i, "name", name, sizeof name) ==
              SDKUI_OK);
        CHECK(sdkui_accessibility_node_number(update, size, i, "id", &id) == SDKUI_OK);
        CHECK(sdkui_accessibility_node_has(update, size, i, "required", &required) == SDKUI_OK);
        if (strcmp(role, "textfield") == 0 && strcmp(name, "E-mail address") == 0 && required) {
            reader->email_field = (int64_t)id;
        } else if (strcmp(role, "button") == 0 && strcmp(name, "Send request") == 0) {
            reader->send_button = (int64_t)id;
        }
    }
    CHECK(sdkui_accessibility_node_text(update, size, count, "name", NULL, 0) ==
          SDKUI_NULL_ARGUMENT);
    char none[8];
    CHECK(sdkui_accessibility_node_text(update, size, count, "name", none, sizeof none) ==
          SDKUI_FAILED);
}

static void frame_wanted(void* user_data) {
    ++((Game*)user_data)->frames_wanted;
}

static void text_input(int wanted, double x, double y, double width, double height,
                       void* user_data) {
    Game* game = (Game*)user_data;
    (void)x;
    (void)height;
    if (wanted) {
        ++game->keyboard_wanted;
        game->field_top = y;
        CHECK(width > 100);
    }
}

/* A game's loop at about a thousand turns a second: the module's work each turn, and a frame
 * drawn whenever the module asked for one; until 50 ms pass without a request. */
static int draw_until_still(Game* game) {
    int drawn = 0;
    int drawn_for = game->frames_wanted - 1;
    for (int quiet = 0, turn = 0; quiet < 50 && turn < 5000; ++turn) {
        CHECK(sdkui_process_events(0) == SDKUI_OK);
        if (game->frames_wanted == drawn_for) {
            ++quiet;
            nanosleep(&(struct timespec){0, 1000000}, NULL);
            continue;
        }
        drawn_for = game->frames_wanted;
        quiet = 0;
        CHECK(sdkui_render_pixels(game->module, frame, kPixelsWide, kPixelsHigh, kStride) ==
              SDKUI_OK);
        ++drawn;
    }
    return drawn;
}

/* The middle of the widest run of the amber of a primary button, in logical pixels. */
static int find_amber_button(double* x, double* y) {
    int best = 0;
    for (int row = 0; row < kPixelsHigh; ++row) {
        const uint8_t* pixels = frame + (size_t)row * kStride;
        int run = 0;
        for (int column = 0; column < kPixelsWide; ++column) {
            const uint8_t* p = pixels + column * 4;
            const int amber = p[0] > 240 && p[1] > 160 && p[1] < 190 && p[2] < 40 && p[3] == 255;
            run = amber ? run + 1 : 0;
            if (run > best) {
                best = run;
                *x = (column - run / 2.0) / kRatio;
                *y = (row + 0.5) / kRatio;
            }
        }
    }
    return best >= 100 * kRatio;
}

static void click(Game* game, double x, double y) {
    CHECK(sdkui_pointer(game->module, SDKUI_POINTER_MOVE, 0, x, y) == SDKUI_OK);
    CHECK(sdkui_pointer(game->module, SDKUI_POINTER_DOWN, 0, x, y) == SDKUI_OK);
    CHECK(sdkui_pointer(game->module, SDKUI_POINTER_UP, 0, x, y) == SDKUI_OK);
}

static void press(Game* game, sdkui_key_code key) {
    CHECK(sdkui_key(game->module, key, 1) == SDKUI_OK);
    CHECK(sdkui_key(game->module, key, 0) == SDKUI_OK);
}

/* A game that makes the module for each visit of the form, draws it and destroys it again: the
 * form's background alone is 5 MB at this ratio, and nothing of it stays behind. */
static void leaves_nothing_behind(void) {
    size_t settled = 0;
    for (int visit = 0; visit < 25; ++visit) {
        if (visit == 5) {
            settled = heap_in_use();
        }
        sdkui_module* module = sdkui_create_offscreen(answer_only, NULL);
        CHECK(sdkui_set_device_pixel_ratio(module, kRatio) == SDKUI_OK);
        CHECK(sdkui_start(module, "/legacyupgraderequest") == SDKUI_OK);
        for (int turn = 0; turn < 3; ++turn) {
            CHECK(sdkui_process_events(1) == SDKUI_OK);
            CHECK(sdkui_render_pixels(module, frame, kPixelsWide, kPixelsHigh, kStride) ==
                  SDKUI_OK);
        }
        sdkui_destroy(module);
        CHECK(sdkui_process_events(1) == SDKUI_OK);
    }
    const size_t grown = heap_in_use() - settled;
#if !defined(__SANITIZE_ADDRESS__)  /* the sanitizer holds freed memory back in its quarantine */
    CHECK(grown < (size_t)1 << 20); /* twenty visits kept 116 MB when the pictures stayed */
#endif
    printf("c_game_frame_test: 20 visits of the form grew the heap by %zu KB\n", grown >> 10);
}

int main(int argc, char** argv) {
    /* A game on a machine without a display names no Qt platform: the module takes one without
     * windows. One that needs a display is refused, not an abort. */
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    CHECK(sdkui_init_application(&argc, argv) == SDKUI_FAILED);
    unsetenv("QT_QPA_PLATFORM");
    CHECK(sdkui_init_application(&argc, argv) == SDKUI_OK);

    Game game;
    memset(&game, 0, sizeof game);
    game.module = sdkui_create_offscreen(sink, &game);
    CHECK(game.module != NULL);
    CHECK(sdkui_set_device_pixel_ratio(game.module, kRatio) == SDKUI_OK);
    CHECK(sdkui_set_safe_area_insets(game.module, 0, 47, 0, 34) == SDKUI_OK);
    CHECK(sdkui_set_frame_callback(game.module, frame_wanted, &game) == SDKUI_OK);
    CHECK(sdkui_set_text_input_callback(game.module, text_input, &game) == SDKUI_OK);
    memset(frame, 0xAB, sizeof frame);

    /* The notice: drawn on request, its button found in the pixels and clicked. */
    CHECK(sdkui_start(game.module, "/notice") == SDKUI_OK);
    CHECK(draw_until_still(&game) >= 1);
    CHECK(frame[kPixelsWide * 4] == 0xAB); /* the padding of each row is the game's */
    double x = 0;
    double y = 0;
    CHECK(find_amber_button(&x, &y));
    click(&game, x, y);
    CHECK(sdkui_process_events(0) == SDKUI_OK);
    CHECK(game.button_taps == 1);

    /* Idle: nothing changes, nothing is asked for. */
    draw_until_still(&game);
    const int wanted = game.frames_wanted;
    for (int i = 0; i < 20; ++i) {
        CHECK(sdkui_process_events(0) == SDKUI_OK);
    }
    CHECK(game.frames_wanted == wanted);

    /* The form fades in over a dozen frames or more, then the game types into it. */
    CHECK(sdkui_push_route(game.module, "/legacyupgraderequest") == SDKUI_OK);
    CHECK(draw_until_still(&game) >= 3);
    for (int tabs = 0; tabs < 12 && game.keyboard_wanted == 0; ++tabs) {
        press(&game, SDKUI_KEY_TAB);
    }
    CHECK(game.keyboard_wanted == 1);
    const double email_top = game.field_top;
    CHECK(sdkui_text(game.module, "player@tavrin.co") == SDKUI_OK);
    CHECK(sdkui_compose_text(game.module, "mm") == SDKUI_OK);
    CHECK(sdkui_text(game.module, "mm") == SDKUI_OK);
    press(&game, SDKUI_KEY_BACKSPACE);
    press(&game, SDKUI_KEY_RETURN); /* on to the next field */
    CHECK(game.keyboard_wanted == 2 && game.field_top > email_top);
    /* Space is a key and a text, as SDL reports it: the text types it, once. */
    CHECK(sdkui_text(game.module, "GPA") == SDKUI_OK);
    press(&game, SDKUI_KEY_SPACE);
    CHECK(sdkui_text(game.module, " ") == SDKUI_OK);
    CHECK(sdkui_text(game.module, "33") == SDKUI_OK);

    /* The send button is below the fold: the wheel brings it up. */
    CHECK(sdkui_scroll(game.module, kWidth / 2.0, kHeight / 2.0, 0, -40) == SDKUI_OK);
    draw_until_still(&game);
    CHECK(find_amber_button(&x, &y));
    click(&game, x, y);
    CHECK(sdkui_process_events(0) == SDKUI_OK);
    CHECK(game.submitted == 1);
    CHECK(strcmp(game.email, "player@tavrin.com") == 0);
    CHECK(strcmp(game.transaction, "GPA 33") == 0);
    CHECK(game.policy_ticked == 0);

    /* A reader fills the e-mail field and sends the form through the tree alone. */
    Reader reader;
    memset(&reader, 0, sizeof reader);
    CHECK(sdkui_set_accessibility_callback(game.module, accessibility_update, &reader) == SDKUI_OK);
    CHECK(sdkui_process_events(0) == SDKUI_OK);
    CHECK(reader.updates == 1 && reader.email_field != 0 && reader.send_button != 0);
    CHECK(sdkui_accessibility_action(game.module, reader.email_field, "setvalue",
                                     "reader@tavrin.com") == SDKUI_OK);
    CHECK(sdkui_accessibility_action(game.module, reader.send_button, "press", NULL) == SDKUI_OK);
    CHECK(sdkui_process_events(0) == SDKUI_OK);
    CHECK(game.submitted == 2);
    CHECK(strcmp(game.email, "reader@tavrin.com") == 0);
    CHECK(sdkui_accessibility_action(game.module, reader.send_button, "toggle", NULL) ==
          SDKUI_FAILED);
    CHECK(sdkui_accessibility_action(game.module, reader.send_button, NULL, NULL) ==
          SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_set_accessibility_callback(game.module, NULL, NULL) == SDKUI_OK);

    /* The game uploads what the last frame changed: the whole buffer when it is new, nothing
     * when nothing changed since. */
    sdkui_rect changed = {-1, -1, -1, -1};
    uint8_t* other = calloc((size_t)kStride * kPixelsHigh, 1);
    CHECK(sdkui_render_pixels(game.module, other, kPixelsWide, kPixelsHigh, kStride) == SDKUI_OK);
    CHECK(sdkui_changed_rect(game.module, &changed) == SDKUI_OK);
    CHECK(changed.x == 0 && changed.y == 0 && changed.width == kPixelsWide &&
          changed.height == kPixelsHigh);
    CHECK(sdkui_render_pixels(game.module, other, kPixelsWide, kPixelsHigh, kStride) == SDKUI_OK);
    CHECK(sdkui_changed_rect(game.module, &changed) == SDKUI_OK);
    CHECK(changed.width == 0 && changed.height == 0);
    CHECK(sdkui_changed_rect(game.module, NULL) == SDKUI_NULL_ARGUMENT);

    /* A new buffer where the last one was (here the same one, cleared) looks like the last one:
     * nothing is copied until the game says it is new. */
    const uint8_t kept = other[(size_t)kStride * (kPixelsHigh / 2) + 4 * 8 + 3];
    CHECK(kept != 0);
    memset(other, 0, (size_t)kStride * kPixelsHigh);
    CHECK(sdkui_render_pixels(game.module, other, kPixelsWide, kPixelsHigh, kStride) == SDKUI_OK);
    CHECK(sdkui_changed_rect(game.module, &changed) == SDKUI_OK);
    CHECK(changed.width == 0 && changed.height == 0);
    CHECK(sdkui_redraw_whole(game.module) == SDKUI_OK);
    CHECK(sdkui_render_pixels(game.module, other, kPixelsWide, kPixelsHigh, kStride) == SDKUI_OK);
    CHECK(sdkui_changed_rect(game.module, &changed) == SDKUI_OK);
    CHECK(changed.width == kPixelsWide && changed.height == kPixelsHigh);
    CHECK(other[(size_t)kStride * (kPixelsHigh / 2) + 4 * 8 + 3] == kept);
    CHECK(sdkui_redraw_whole(NULL) == SDKUI_NULL_ARGUMENT);

    /* A game whose textures take BGRA gets the same frame with blue first, whole. */
    uint8_t* bgra = calloc((size_t)kStride * kPixelsHigh, 1);
    CHECK(sdkui_render_bgra_pixels(game.module, bgra, kPixelsWide, kPixelsHigh, kStride) ==
          SDKUI_OK);
    CHECK(sdkui_changed_rect(game.module, &changed) == SDKUI_OK);
    CHECK(changed.width == kPixelsWide && changed.height == kPixelsHigh);
    int largest_difference = 0;
    for (size_t at = 0; at < (size_t)kStride * kPixelsHigh; at += 4) {
        static const int kSwapped[4] = {2, 1, 0, 3};
        for (int channel = 0; channel < 4; ++channel) {
            const int difference = abs(bgra[at + channel] - other[at + kSwapped[channel]]);
            largest_difference = difference > largest_difference ? difference : largest_difference;
        }
    }
    CHECK(largest_difference <= 1);
    CHECK(sdkui_render_bgra_pixels(game.module, NULL, 4, 4, 16) == SDKUI_NULL_ARGUMENT);
    free(bgra);
    free(other);

    /* What is not a frame, a key or a pointer: an error code and nothing else. */
    sdkui_vulkan_target shorter;
    memset(&shorter, 0, sizeof shorter);
    shorter.size = sizeof(size_t);
    CHECK(sdkui_render_vulkan_image(game.module, &shorter) == SDKUI_FAILED);
    CHECK(sdkui_render_vulkan_image(game.module, NULL) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_render_pixels(game.module, NULL, 4, 4, 16) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_render_pixels(game.module, frame, 4, 4, 8) == SDKUI_FAILED);
    CHECK(sdkui_set_device_pixel_ratio(game.module, 0) == SDKUI_FAILED);
    CHECK(sdkui_key(game.module, (sdkui_key_code)99, 1) == SDKUI_FAILED);
    CHECK(sdkui_pointer(game.module, (sdkui_pointer_kind)7, 0, 1, 1) == SDKUI_FAILED);
    CHECK(sdkui_text(game.module, NULL) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_render_pixels(NULL, frame, 4, 4, 16) == SDKUI_NULL_ARGUMENT);

    /* A module with its own window draws into no game frame. */
    sdkui_module* windowed = sdkui_create(sink, &game);
    CHECK(sdkui_render_pixels(windowed, frame, 4, 4, 16) == SDKUI_FAILED);
    CHECK(sdkui_changed_rect(windowed, &changed) == SDKUI_FAILED);
    CHECK(sdkui_redraw_whole(windowed) == SDKUI_FAILED);
    sdkui_destroy(windowed);

    sdkui_destroy(game.module);
    leaves_nothing_behind();
    if (failures == 0) {
        printf("c_game_frame_test: %d frames asked for\n", game.frames_wanted);
    }
    return failures == 0 ? 0 : 1;
}
