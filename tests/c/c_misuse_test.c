/* A careless C game: it asks for textures where there is no display, answers a call twice,
 * answers after destroying the module, never answers some calls, calls from a worker thread,
 * passes values out of range to a null module and from a worker, destroys the module from inside
 * its own sink, shows a module that has no window and asks for a frame larger than memory allows.
 * Each gets a status and, at worst, a console line; nothing crashes or leaks. */

#include <pthread.h>
#include <sdkui/sdkui.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include "check.h"

static const uint8_t kNull[] = {0x00, 0x00};

typedef struct {
    sdkui_module* module;
    sdkui_pending_reply* kept[8];
    int calls;
    int destroy_on_call; /* destroys the module inside this call (1-based); 0 never */
    int answer;          /* answers each call at once */
} Game;

static void sink(const char* channel, const uint8_t* message, size_t size,
                 sdkui_pending_reply* reply, void* user_data) {
    (void)channel;
    (void)message;
    (void)size;
    Game* game = (Game*)user_data;
    if (game->calls < 8) {
        game->kept[game->calls] = reply;
    }
    ++game->calls;
    if (game->answer) {
        CHECK(sdkui_reply(reply, kNull, sizeof kNull) == SDKUI_OK);
    }
    if (game->calls == game->destroy_on_call) {
        sdkui_destroy(game->module);
        game->module = NULL;
        /* The call in progress went with its module. */
        CHECK(sdkui_reply(reply, kNull, sizeof kNull) == SDKUI_NOT_PENDING);
    }
}

enum { kWorkerCalls = 9 };

/* Every call from a worker is refused for its thread, whatever its arguments. */
static void* from_worker(void* module) {
    static sdkui_status statuses[kWorkerCalls];
    static int argc = 1;
    static char* argv[] = {"game", NULL};
    sdkui_module* m = (sdkui_module*)module;
    statuses[0] = sdkui_start(m, "/loading");
    statuses[1] = sdkui_push_route(m, "/loading");
    statuses[2] = sdkui_set_view_size(m, 320, 568);
    statuses[3] = sdkui_process_events(0);
    statuses[4] = sdkui_set_frame_target(m, (sdkui_frame_target)99);
    statuses[5] = sdkui_pointer(m, (sdkui_pointer_kind)99, 0, 1, 1);
    statuses[6] = sdkui_key(m, (sdkui_key_code)99, 1);
    statuses[7] = sdkui_init_application(&argc, argv);
    statuses[8] = sdkui_start(m, NULL);
    return statuses;
}

/* Without a display Qt draws no OpenGL and no Vulkan: the kinds are refused at once, and the
 * module, like the process, still draws pixels. First in the process, before anything fixes how
 * it draws. */
static void textures_without_a_display(void) {
    static uint8_t small[32 * 32 * 4];
    Game framed = {0};
    framed.answer = 1;
    framed.module = sdkui_create_offscreen(sink, &framed);
    CHECK(sdkui_set_frame_target(framed.module, SDKUI_FRAME_GL_TEXTURE) == SDKUI_FAILED);
    CHECK(sdkui_set_frame_target(framed.module, SDKUI_FRAME_VULKAN_IMAGE) == SDKUI_FAILED);
    CHECK(sdkui_start(framed.module, "/loading") == SDKUI_OK);
    CHECK(sdkui_render_pixels(framed.module, small, 32, 32, 32 * 4) == SDKUI_OK);
    sdkui_destroy(framed.module);
}

/* One order of checks for every call: the handle first, then its arguments. */
static void null_module_before_arguments(void) {
    CHECK(sdkui_set_frame_target(NULL, (sdkui_frame_target)99) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_pointer(NULL, (sdkui_pointer_kind)99, 0, 1, 1) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_key(NULL, (sdkui_key_code)99, 1) == SDKUI_NULL_ARGUMENT);
    CHECK(sdkui_start(NULL, NULL) == SDKUI_NULL_ARGUMENT);

    Game game = {0};
    game.answer = 1;
    game.module = sdkui_create(sink, &game);
    const double nan = 0.0 / 0.0;
    CHECK(sdkui_set_view_size(game.module, nan, 568) == SDKUI_FAILED);
    CHECK(sdkui_set_view_size(game.module, 320, -1) == SDKUI_FAILED);
    CHECK(sdkui_set_safe_area_insets(game.module, 0, nan, 0, 0) == SDKUI_FAILED);
    CHECK(sdkui_set_keyboard_height(game.module, -5) == SDKUI_FAILED);
    CHECK(sdkui_set_view_size(game.module, 320, 568) == SDKUI_OK);
    /* A host that does not want the reply passes none. */
    static const uint8_t kPop[] = {0x07, 0x08, 'p', 'o', 'p', 'R', 'o', 'u', 't', 'e', 0x00};
    CHECK(sdkui_handle_message(game.module, "sdkui/navigation", kPop, sizeof kPop, NULL, NULL) ==
          SDKUI_OK);
    sdkui_destroy(game.module);
}

/* The process's address space now, in bytes. */
static size_t address_space(void) {
    size_t pages = 0;
    FILE* statm = fopen("/proc/self/statm", "r");
    if (statm != NULL) {
        if (fscanf(statm, "%zu", &pages) != 1) {
            pages = 0;
        }
        fclose(statm);
    }
    return pages * (size_t)sysconf(_SC_PAGESIZE);
}

/* A module drawn into a game frame has no window to show or hide, before its first frame or
 * after; it keeps the kind of frame it began with; and a frame for which there is no memory is
 * refused, and the next one drawn. */
static void drawn_into_a_game_frame(void) {
    static uint8_t small[64 * 64 * 4];
    Game framed = {0};
    framed.answer = 1;
    framed.module = sdkui_create_offscreen(sink, &framed);
    CHECK(sdkui_show(framed.module) == SDKUI_FAILED);
    CHECK(sdkui_hide(framed.module) == SDKUI_FAILED);
    CHECK(sdkui_window(framed.module) == NULL);
    CHECK(sdkui_set_frame_target(framed.module, (sdkui_frame_target)7) == SDKUI_FAILED);
    CHECK(sdkui_start(framed.module, "/notice") == SDKUI_OK);
    CHECK(sdkui_set_frame_target(framed.module, SDKUI_FRAME_GL_TEXTURE) == SDKUI_FAILED);
    CHECK(sdkui_set_frame_target(framed.module, SDKUI_FRAME_PIXELS) == SDKUI_OK);
    CHECK(sdkui_render_pixels(framed.module, small, 64, 64, 64 * 4) == SDKUI_OK);
    CHECK(sdkui_show(framed.module) == SDKUI_FAILED);
    CHECK(sdkui_hide(framed.module) == SDKUI_FAILED);

#if !defined(__SANITIZE_ADDRESS__) /* the sanitizer's shadow memory needs the address space */
    enum { kSide = 16384 };
    uint8_t* largest = malloc((size_t)kSide * kSide * 4); /* reserved, never touched */
    struct rlimit before;
    CHECK(getrlimit(RLIMIT_AS, &before) == 0);
    const struct rlimit tight = {address_space() + ((size_t)256 << 20), before.rlim_max};
    if (largest != NULL && setrlimit(RLIMIT_AS, &tight) == 0) {
        CHECK(sdkui_render_pixels(framed.module, largest, kSide, kSide, kSide * 4) == SDKUI_FAILED);
        CHECK(setrlimit(RLIMIT_AS, &before) == 0);
    }
    free(largest);
#endif
    CHECK(sdkui_render_pixels(framed.module, small, 64, 64, 64 * 4) == SDKUI_OK);
    sdkui_destroy(framed.module);
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("DISPLAY"); /* Qt's offscreen platform draws OpenGL where there is one */
    CHECK(sdkui_init_application(&argc, argv) == SDKUI_OK);
    textures_without_a_display();
    null_module_before_arguments();

    /* Answered twice, and once more after the module is gone. */
    Game twice = {0};
    twice.module = sdkui_create(sink, &twice);
    CHECK(sdkui_start(twice.module, "/loading") == SDKUI_OK);
    CHECK(twice.calls == 1);
    CHECK(sdkui_reply(twice.kept[0], kNull, sizeof kNull) == SDKUI_OK);
    CHECK(sdkui_reply(twice.kept[0], kNull, sizeof kNull) == SDKUI_NOT_PENDING);
    CHECK(sdkui_push_route(twice.module, "/notice") == SDKUI_OK);
    CHECK(twice.calls == 2);
    sdkui_destroy(twice.module); /* the second call is never answered: freed here */
    CHECK(sdkui_reply(twice.kept[1], kNull, sizeof kNull) == SDKUI_NOT_PENDING);

    /* A worker thread is refused; the GUI thread then goes on as usual. */
    Game threaded = {0};
    threaded.answer = 1;
    threaded.module = sdkui_create(sink, &threaded);
    pthread_t worker;
    void* result = NULL;
    CHECK(pthread_create(&worker, NULL, from_worker, threaded.module) == 0);
    CHECK(pthread_join(worker, &result) == 0);
    const sdkui_status* statuses = (const sdkui_status*)result;
    for (int i = 0; i < kWorkerCalls; ++i) {
        CHECK(statuses[i] == SDKUI_WRONG_THREAD);
    }
    CHECK(threaded.calls == 0);
    CHECK(sdkui_start(threaded.module, "/loading") == SDKUI_OK);
    CHECK(threaded.calls == 1);
    sdkui_destroy(threaded.module);

    /* Destroyed from inside its sink: while starting, and while handling a push. */
    for (int call = 1; call <= 2; ++call) {
        Game destroying = {0};
        destroying.answer = 1;
        destroying.destroy_on_call = call;
        destroying.module = sdkui_create(sink, &destroying);
        sdkui_module* module = destroying.module;
        CHECK(sdkui_start(module, "/loading") == SDKUI_OK);
        if (call == 2) {
            CHECK(sdkui_push_route(module, "/notice") == SDKUI_OK);
        }
        CHECK(destroying.module == NULL);
        CHECK(destroying.calls == call);
        CHECK(sdkui_process_events(20) == SDKUI_OK);
    }

    drawn_into_a_game_frame();

    if (failures == 0) {
        printf("c_misuse_test: every misuse answered\n");
    }
    return failures == 0 ? 0 : 1;
}
