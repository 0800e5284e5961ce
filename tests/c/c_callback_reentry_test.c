/* A game that calls the module back from inside every callback the module calls: from the sink,
 * the prewarm's ready callback, the frame callback, the text-input callback and the accessibility
 * callback it starts a route, pushes one, pops one or destroys the module. Each pair runs as a
 * game would go on afterwards (events, frames); none may crash or touch freed memory. */

#define _GNU_SOURCE /* nanosleep, setenv */
#include <sdkui/sdkui.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "check.h"

enum { kWidth = 375, kHeight = 812, kTurns = 4000 };

typedef enum { kStart, kPush, kPop, kDestroy } Call;
static const char* const kCallNames[] = {"start", "push", "pop", "destroy"};

typedef enum { kSink, kReady, kFrame, kTextInput, kAccessibility } Callback;
static const char* const kCallbackNames[] = {"sink", "ready", "frame", "text input",
                                             "accessibility"};

typedef struct {
    sdkui_module* module;
    Callback callback;
    Call call;
    int called_back; /* the call was made from inside the callback */
} Game;

static uint8_t pixels[kWidth * kHeight * 4];
static const uint8_t kNull[] = {0x00, 0x00};

/* The call under test, once, from inside the callback under test. */
static void call_back(Game* game, Callback from) {
    if (game->callback != from || game->called_back || game->module == NULL) {
        return;
    }
    game->called_back = 1;
    switch (game->call) {
        case kStart:
            CHECK(sdkui_start(game->module, "/notice") == SDKUI_OK);
            break;
        case kPush:
            CHECK(sdkui_push_route(game->module, "/options") == SDKUI_OK);
            break;
        case kPop:
            CHECK(sdkui_pop_route(game->module) == SDKUI_OK);
            break;
        case kDestroy:
            sdkui_destroy(game->module);
            game->module = NULL;
            break;
    }
}

static void sink(const char* channel, const uint8_t* message, size_t size,
                 sdkui_pending_reply* reply, void* user_data) {
    (void)channel;
    (void)message;
    (void)size;
    CHECK(sdkui_reply(reply, kNull, sizeof kNull) == SDKUI_OK);
    call_back((Game*)user_data, kSink);
}

static void ready(void* user_data) {
    call_back((Game*)user_data, kReady);
}

static void frame_wanted(void* user_data) {
    call_back((Game*)user_data, kFrame);
}

static void text_input(int wanted, double x, double y, double width, double height,
                       void* user_data) {
    (void)x;
    (void)y;
    (void)width;
    (void)height;
    if (wanted) {
        call_back((Game*)user_data, kTextInput);
    }
}

static void accessibility_update(const uint8_t* update, size_t size, void* user_data) {
    (void)update;
    (void)size;
    call_back((Game*)user_data, kAccessibility);
}

static void pause_briefly(void) {
    const struct timespec millisecond = {0, 1000000};
    nanosleep(&millisecond, NULL);
}

/* One pair: the module shows the form (whose first field takes the keyboard after a Tab) or,
 * for the ready callback, only prewarms; the game then runs its loop. */
static void run(Callback callback, Call call) {
    Game game = {0};
    game.callback = callback;
    game.call = call;
    game.module = sdkui_create_offscreen(sink, &game);
    CHECK(game.module != NULL);
    CHECK(sdkui_set_frame_target(game.module, SDKUI_FRAME_PIXELS) == SDKUI_OK);
    CHECK(sdkui_set_view_size(game.module, kWidth, kHeight) == SDKUI_OK);
    CHECK(sdkui_set_frame_callback(game.module, frame_wanted, &game) == SDKUI_OK);
    CHECK(sdkui_set_text_input_callback(game.module, text_input, &game) == SDKUI_OK);
    CHECK(sdkui_set_accessibility_callback(game.module, accessibility_update, &game) == SDKUI_OK);
    if (callback == kReady) {
        CHECK(sdkui_prewarm(game.module, ready, &game) == SDKUI_OK);
    } else {
        CHECK(sdkui_start(game.module, "/legacyupgraderequest") == SDKUI_OK);
    }
    int after = 0;
    for (int turn = 0; turn < kTurns && after < 30; ++turn) {
        CHECK(sdkui_process_events(0) == SDKUI_OK);
        if (game.module != NULL) {
            CHECK(sdkui_render_pixels(game.module, pixels, kWidth, kHeight, kWidth * 4) ==
                  SDKUI_OK);
            if (callback == kTextInput && !game.called_back && turn % 10 == 9) {
                CHECK(sdkui_key(game.module, SDKUI_KEY_TAB, 1) == SDKUI_OK);
                if (game.module != NULL) { /* destroyed inside the callback the key set off */
                    CHECK(sdkui_key(game.module, SDKUI_KEY_TAB, 0) == SDKUI_OK);
                }
            }
        }
        if (game.called_back) {
            ++after;
        } else {
            pause_briefly();
        }
    }
    if (!game.called_back) {
        fprintf(stderr, "the %s callback never came (to %s from it)\n", kCallbackNames[callback],
                kCallNames[call]);
        ++failures;
    }
    sdkui_destroy(game.module);
    CHECK(sdkui_process_events(0) == SDKUI_OK);
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CHECK(sdkui_init_application(&argc, argv) == SDKUI_OK);
    for (int callback = kSink; callback <= kAccessibility; ++callback) {
        for (int call = kStart; call <= kDestroy; ++call) {
            const int before = failures;
            run((Callback)callback, (Call)call);
            if (failures != before) {
                fprintf(stderr, "  in: %s from the %s callback\n", kCallNames[call],
                        kCallbackNames[callback]);
            }
        }
    }
    if (failures == 0) {
        printf("c_callback_reentry_test: every call from every callback answered\n");
    }
    return failures == 0 ? 0 : 1;
}
