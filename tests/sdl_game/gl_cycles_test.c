/* A game that draws the module into an OpenGL texture of its own context and makes a module for
 * each visit, for hours: after a few visits to warm Qt's caches, a hundred more (every route)
 * keep next to no memory. Runs under a virtual X server of its own with Mesa's OpenGL; exits 77
 * (skipped) where there is no Xvfb or no OpenGL. */

#define _GNU_SOURCE /* setenv */
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>
#include <sdkui/sdkui.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../c/check.h"
#include "../c/game_helpers.h"

enum { kWidth = 375, kHeight = 812, kWarmUp = 14, kVisits = 105, kSkipped = 77 };

/* A virtual X server; its pid, with DISPLAY pointed at it, or 0. */
static pid_t start_xvfb(void) {
    int fds[2];
    if (pipe(fds) != 0) {
        return 0;
    }
    const pid_t server = fork();
    if (server == 0) {
        close(fds[0]);
        char fd[16];
        snprintf(fd, sizeof fd, "%d", fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", "640x960x24", "-nolisten", "tcp",
               (char*)NULL);
        _exit(127);
    }
    close(fds[1]);
    char display[16] = ":";
    size_t length = 1;
    char next = 0;
    while (length + 1 < sizeof display && read(fds[0], &next, 1) == 1 && next != '\n') {
        display[length++] = next;
    }
    display[length] = '\0';
    close(fds[0]);
    if (length == 1) {
        return 0;
    }
    setenv("DISPLAY", display, 1);
    return server;
}

/* One visit: a module made, drawn into the texture a few times, destroyed. */
static void visit(const char* route, GLuint texture) {
    sdkui_module* module = sdkui_create_offscreen(answer_only, NULL);
    CHECK(sdkui_set_frame_target(module, SDKUI_FRAME_GL_TEXTURE) == SDKUI_OK);
    CHECK(sdkui_start(module, route) == SDKUI_OK);
    for (int frame = 0; frame < 4; ++frame) {
        CHECK(sdkui_process_events(0) == SDKUI_OK);
        CHECK(sdkui_render_gl_texture(module, texture, kWidth, kHeight) == SDKUI_OK);
    }
    sdkui_destroy(module);
    CHECK(sdkui_process_events(0) == SDKUI_OK);
}

int main(int argc, char** argv) {
    const pid_t server = start_xvfb();
    if (server == 0) {
        puts("skipped: no Xvfb");
        return kSkipped;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    int result = kSkipped;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_Window* window =
            SDL_CreateWindow("gl cycles", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != NULL ? SDL_GL_CreateContext(window) : NULL;
        if (context != NULL) {
            CHECK(sdkui_init_application(&argc, argv) == SDKUI_OK);
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         NULL);
            const char* routes[] = {"/loading",
                                    "/notice",
                                    "/options",
                                    "/legal",
                                    "/othergames",
                                    "/halvernintro",
                                    "/legacyupgraderequest"};
            const size_t route_count = sizeof routes / sizeof routes[0];
            size_t settled = 0;
            for (int visits = 0; visits < kWarmUp + kVisits; ++visits) {
                if (visits == kWarmUp) {
                    settled = heap_in_use();
                }
                visit(routes[(size_t)visits % route_count], texture);
            }
            const long grown = (long)heap_in_use() - (long)settled;
            printf("gl_cycles_test: %d visits into an OpenGL texture grew the heap by %ld KB\n",
                   kVisits, grown / 1024);
            /* Qt 6.4 keeps about 7 KB a visit when it wraps the game's GLX context: it does not
             * free the list of configs it asked for. */
            CHECK(grown < 2L << 20);
            glDeleteTextures(1, &texture);
            SDL_GL_DeleteContext(context);
            result = failures == 0 ? 0 : 1;
        } else {
            puts("skipped: no OpenGL context here");
        }
        if (window != NULL) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
    kill(server, SIGTERM);
    waitpid(server, NULL, 0);
    return result;
}
