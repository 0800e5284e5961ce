/* A game that loads the library at run time, as a scripting engine's foreign-function interface or
 * a plugin host does: it opens it, shows a screen into pixels, closes it, opens it again (a
 * restart of its scripting state), shows another, closes it and exits. Nothing of the library may
 * run after it was closed: neither the second opening nor the process's exit crashes. */

#define _GNU_SOURCE /* setenv */
#include <dlfcn.h>
#include <sdkui/sdkui.h>
#include <stdlib.h>

#include "check.h"

enum { kWidth = 64, kHeight = 128 };

static const uint8_t kNull[] = {0x00, 0x00};

typedef struct {
    sdkui_status (*init_application)(int*, char**);
    sdkui_status (*process_events)(int);
    sdkui_module* (*create_offscreen)(sdkui_sink_fn, void*);
    void (*destroy)(sdkui_module*);
    sdkui_status (*start)(sdkui_module*, const char*);
    sdkui_status (*reply)(sdkui_pending_reply*, const uint8_t*, size_t);
    sdkui_status (*render_pixels)(sdkui_module*, uint8_t*, int, int, int);
} Library;

static Library library;
static int calls;

static void sink(const char* channel, const uint8_t* message, size_t size,
                 sdkui_pending_reply* reply, void* user_data) {
    (void)channel;
    (void)message;
    (void)size;
    (void)user_data;
    ++calls;
    CHECK(library.reply(reply, kNull, sizeof kNull) == SDKUI_OK);
}

/* The library's functions, found by name as a foreign-function interface finds them. */
static int load(void* handle) {
    library.init_application =
        (sdkui_status(*)(int*, char**))dlsym(handle, "sdkui_init_application");
    library.process_events = (sdkui_status(*)(int))dlsym(handle, "sdkui_process_events");
    library.create_offscreen =
        (sdkui_module * (*)(sdkui_sink_fn, void*)) dlsym(handle, "sdkui_create_offscreen");
    library.destroy = (void (*)(sdkui_module*))dlsym(handle, "sdkui_destroy");
    library.start = (sdkui_status(*)(sdkui_module*, const char*))dlsym(handle, "sdkui_start");
    library.reply =
        (sdkui_status(*)(sdkui_pending_reply*, const uint8_t*, size_t))dlsym(handle, "sdkui_reply");
    library.render_pixels = (sdkui_status(*)(sdkui_module*, uint8_t*, int, int, int))dlsym(
        handle, "sdkui_render_pixels");
    return library.init_application && library.process_events && library.create_offscreen &&
           library.destroy && library.start && library.reply && library.render_pixels;
}

/* One visit of a screen: a module made, drawn a few times and destroyed. */
static void visit(const char* route, int* argc, char** argv) {
    static uint8_t pixels[kWidth * kHeight * 4];
    CHECK(library.init_application(argc, argv) == SDKUI_OK);
    sdkui_module* module = library.create_offscreen(sink, NULL);
    CHECK(module != NULL);
    CHECK(library.start(module, route) == SDKUI_OK);
    for (int frame = 0; frame < 3; ++frame) {
        CHECK(library.process_events(0) == SDKUI_OK);
        CHECK(library.render_pixels(module, pixels, kWidth, kHeight, kWidth * 4) == SDKUI_OK);
    }
    library.destroy(module);
    CHECK(library.process_events(0) == SDKUI_OK);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: c_library_reload_test LIBRARY\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    /* Qt keeps argc and argv: they live as long as the process. */
    static int qt_argc = 1;
    static char* qt_argv[] = {"game", NULL};

    const char* routes[] = {"/notice", "/loading"};
    for (int round = 0; round < 2; ++round) {
        void* handle = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        if (handle == NULL) {
            fprintf(stderr, "%s\n", dlerror());
            return 1;
        }
        CHECK(load(handle));
        if (failures == 0) {
            visit(routes[round], &qt_argc, qt_argv);
        }
        CHECK(dlclose(handle) == 0);
    }
    CHECK(calls >= 2); /* each screen asked for its first state */
    return failures == 0 ? 0 : 1;
}
