/* A game with its own window, loop and OpenGL scene, that shows sdkui's notice over it.
 *
 * The game draws a moving scene every frame. N shows the notice in a phone-shaped panel in the
 * middle of the window: the game asks the module for a frame only when the module says it has
 * one, uploads the pixels into a texture of its own and composites it over the scene. Mouse,
 * fingers, wheel, keys and text go to the module while it is shown; "dismiss" hides it again.
 *
 * With --texture the module draws straight into the game's texture with the game's OpenGL context
 * instead of into pixels the game uploads.
 *
 * For the tests it takes a script: --frames N runs N frames and quits, --show shows the notice
 * at once, --capture F:PATH writes the window's pixels after frame F as a binary PPM, and
 * --click F:X,Y clicks at a point of the window at frame F (through SDL's own event queue, so it
 * takes the path a player's click takes). Every call of the module is printed on a line. */

#include <SDL.h>
#include <SDL_opengl.h>
#include <sdkui/sdkui.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kWindowWidth = 900, kWindowHeight = 700, kPanelWidth = 390 };

typedef struct {
    sdkui_module* module;
    int shown;
    int frame_wanted;
    double ratio;
    int panel_x;     /* where the module's view sits in the window, logical pixels */
    int pixels_wide; /* the module's frame, physical pixels */
    int pixels_high;
    uint8_t* pixels;
    GLuint texture;
    int into_texture;
} Game;

/* --- What the game tells the module --- */

static void send_notice_state(Game* game) {
    static const char* const kState[][2] = {
        {"heading", "A new season has begun"},
        {"subheading", "Twelve new levels and the winter market are open."},
        {"button1", "Play now"},
        {"button1style", "primary"},
        {"button1action", "dismiss"},
        {"button2", "Read the notes"},
        {"button2action", "notes"},
    };
    sdkui_call_builder* call = sdkui_call_begin("NoticeScreen.setState");
    for (size_t i = 0; i < sizeof kState / sizeof kState[0]; ++i) {
        sdkui_call_add_text(call, kState[i][0], kState[i][1]);
    }
    size_t size = 0;
    const uint8_t* bytes = sdkui_call_bytes(call, &size);
    sdkui_handle_message(game->module, "sdkui/interop", bytes, size, NULL, NULL);
    sdkui_call_free(call);
}

/* --- What the module tells the game --- */

static void on_call(const char* channel, const uint8_t* message, size_t size,
                    sdkui_pending_reply* reply, void* user_data) {
    static const uint8_t kNull[] = {0x00, 0x00};
    Game* game = (Game*)user_data;
    char method[256] = "";
    sdkui_call_method(message, size, method, sizeof method);
    printf("module: %s %s\n", channel, method);
    fflush(stdout);
    sdkui_reply(reply, kNull, sizeof kNull);
    if (strcmp(method, "requestinitialstate") == 0) {
        send_notice_state(game);
    } else if (strcmp(method, "dismiss") == 0) {
        game->shown = 0;
        sdkui_pop_route(game->module);
        SDL_StopTextInput();
    }
}

static void on_frame_wanted(void* user_data) {
    ((Game*)user_data)->frame_wanted = 1;
}

static void on_text_input(int wanted, double x, double y, double width, double height,
                          void* user_data) {
    Game* game = (Game*)user_data;
    if (wanted) {
        SDL_Rect area = {game->panel_x + (int)x, (int)y, (int)width, (int)height};
        SDL_SetTextInputRect(&area);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

/* --- The game's input, handed to the module while it is shown --- */

static int key_code(SDL_Keycode key, SDL_Keymod mods, sdkui_key_code* code) {
    switch (key) {
        case SDLK_LEFT:
            *code = SDKUI_KEY_LEFT;
            return 1;
        case SDLK_RIGHT:
            *code = SDKUI_KEY_RIGHT;
            return 1;
        case SDLK_UP:
            *code = SDKUI_KEY_UP;
            return 1;
        case SDLK_DOWN:
            *code = SDKUI_KEY_DOWN;
            return 1;
        case SDLK_TAB:
            *code = (mods & KMOD_SHIFT) ? SDKUI_KEY_BACKTAB : SDKUI_KEY_TAB;
            return 1;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            *code = SDKUI_KEY_RETURN;
            return 1;
        case SDLK_ESCAPE:
            *code = SDKUI_KEY_ESCAPE;
            return 1;
        case SDLK_AC_BACK:
            *code = SDKUI_KEY_BACK;
            return 1;
        case SDLK_BACKSPACE:
            *code = SDKUI_KEY_BACKSPACE;
            return 1;
        case SDLK_DELETE:
            *code = SDKUI_KEY_DELETE;
            return 1;
        case SDLK_HOME:
            *code = SDKUI_KEY_HOME;
            return 1;
        case SDLK_END:
            *code = SDKUI_KEY_END;
            return 1;
        case SDLK_SPACE:
            *code = SDKUI_KEY_SPACE;
            return 1;
        default:
            return 0;
    }
}

static void forward(Game* game, const SDL_Event* event) {
    sdkui_module* module = game->module;
    const double left = game->panel_x;
    sdkui_key_code code;
    switch (event->type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event->button.button == SDL_BUTTON_LEFT &&
                event->button.which != SDL_TOUCH_MOUSEID) {
                sdkui_pointer(
                    module,
                    event->type == SDL_MOUSEBUTTONDOWN ? SDKUI_POINTER_DOWN : SDKUI_POINTER_UP, 0,
                    event->button.x - left, event->button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event->motion.which != SDL_TOUCH_MOUSEID) {
                sdkui_pointer(module, SDKUI_POINTER_MOVE, 0, event->motion.x - left,
                              event->motion.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const sdkui_pointer_kind kind = event->type == SDL_FINGERDOWN ? SDKUI_POINTER_DOWN
                                            : event->type == SDL_FINGERUP ? SDKUI_POINTER_UP
                                                                          : SDKUI_POINTER_MOVE;
            /* Pointer 0 is the mouse; fingers take the ids above it. */
            sdkui_pointer(module, kind, (int)(event->tfinger.fingerId % 1000) + 1,
                          event->tfinger.x * kWindowWidth - left, event->tfinger.y * kWindowHeight);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            sdkui_scroll(module, x - left, y, -event->wheel.preciseX, event->wheel.preciseY);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (key_code(event->key.keysym.sym, (SDL_Keymod)event->key.keysym.mod, &code)) {
                sdkui_key(module, code, event->type == SDL_KEYDOWN);
            }
            break;
        case SDL_TEXTINPUT:
            sdkui_text(module, event->text.text);
            break;
        case SDL_TEXTEDITING:
            sdkui_compose_text(module, event->edit.text);
            break;
        default:
            break;
    }
}

/* --- Drawing --- */

/* Some of the state the game relies on, read before and after the module draws into its texture:
 * the module puts back what it touches, which the tests check through this. */
typedef struct {
    GLint viewport[4];
    GLint framebuffer;
    GLint texture;
    GLint program;
    GLboolean blend;
    GLboolean texturing;
    GLint blend_source;
} GlState;

static GlState gl_state(void) {
    GlState state;
    memset(&state, 0, sizeof state);
    glGetIntegerv(GL_VIEWPORT, state.viewport);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &state.framebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture);
    glGetIntegerv(GL_CURRENT_PROGRAM, &state.program);
    glGetIntegerv(GL_BLEND_SRC_RGB, &state.blend_source);
    state.blend = glIsEnabled(GL_BLEND);
    state.texturing = glIsEnabled(GL_TEXTURE_2D);
    return state;
}

static void draw_scene(int frame) {
    /* A dusk sky and a square that crosses it: something that moves under the notice. */
    glClearColor(0.10f, 0.16f, 0.35f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const float x = (float)((frame * 6) % (kWindowWidth + 120)) - 120.0f;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor3f(0.20f, 0.80f, 0.45f);
    glBegin(GL_QUADS);
    glVertex2f(x, 80.0f);
    glVertex2f(x + 120.0f, 80.0f);
    glVertex2f(x + 120.0f, 200.0f);
    glVertex2f(x, 200.0f);
    glEnd();
}

static void draw_module(Game* game) {
    if (game->frame_wanted) {
        game->frame_wanted = 0;
        if (game->into_texture) {
            const GlState before = gl_state();
            sdkui_render_gl_texture(game->module, game->texture, game->pixels_wide,
                                    game->pixels_high);
            const GlState after = gl_state();
            if (memcmp(&before, &after, sizeof before) != 0) {
                printf("sdl_game: the module changed the game's OpenGL state\n");
            }
        } else {
            sdkui_render_pixels(game->module, game->pixels, game->pixels_wide, game->pixels_high,
                                game->pixels_wide * 4);
            glBindTexture(GL_TEXTURE_2D, game->texture);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, game->pixels_wide, game->pixels_high, GL_RGBA,
                            GL_UNSIGNED_BYTE, game->pixels);
        }
    }
    /* Pixels start with the top row; a texture OpenGL drew into starts with the bottom one. */
    const float top = game->into_texture ? 1.0f : 0.0f;
    const float bottom = 1.0f - top;
    /* The pixels carry premultiplied alpha. */
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, game->texture);
    glColor4f(1, 1, 1, 1);
    const float left = (float)game->panel_x;
    const float right = left + kPanelWidth;
    glBegin(GL_QUADS);
    glTexCoord2f(0, top);
    glVertex2f(left, 0);
    glTexCoord2f(1, top);
    glVertex2f(right, 0);
    glTexCoord2f(1, bottom);
    glVertex2f(right, kWindowHeight);
    glTexCoord2f(0, bottom);
    glVertex2f(left, kWindowHeight);
    glEnd();
}

static void capture(const char* path, int drawable_width, int drawable_height) {
    uint8_t* rows = malloc((size_t)drawable_width * drawable_height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable_width, drawable_height, GL_RGB, GL_UNSIGNED_BYTE, rows);
    FILE* file = fopen(path, "wb");
    if (file != NULL) {
        fprintf(file, "P6\n%d %d\n255\n", drawable_width, drawable_height);
        for (int row = drawable_height - 1; row >= 0; --row) { /* OpenGL's rows go upwards */
            fwrite(rows + (size_t)row * drawable_width * 3, 3, (size_t)drawable_width, file);
        }
        fclose(file);
    }
    free(rows);
}

static void push_click(int x, int y) {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
    memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

static void show(Game* game) {
    if (!game->shown) {
        game->shown = 1;
        sdkui_start(game->module, "/notice");
    }
}

int main(int argc, char** argv) {
    int frames = -1;
    int capture_frame = -1;
    const char* capture_path = NULL;
    int click_frame = -1;
    int click_x = 0;
    int click_y = 0;
    int show_at_once = 0;
    int into_texture = 0;
    for (int i = 1; i < argc; ++i) {
        static char path[4096];
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--show") == 0) {
            show_at_once = 1;
        } else if (strcmp(argv[i], "--texture") == 0) {
            into_texture = 1;
        } else if (strcmp(argv[i], "--capture") == 0 && i + 1 < argc &&
                   sscanf(argv[++i], "%d:%4095s", &capture_frame, path) == 2) {
            capture_path = path;
        } else if (strcmp(argv[i], "--click") == 0 && i + 1 < argc &&
                   sscanf(argv[++i], "%d:%d,%d", &click_frame, &click_x, &click_y) == 3) {
        } else {
            fprintf(
                stderr,
                "usage: %s [--frames N] [--show] [--texture] [--capture F:PATH] [--click F:X,Y]\n",
                argv[0]);
            return 2;
        }
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "sdl_game: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("sdkui in a game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kWindowWidth, kWindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window != NULL ? SDL_GL_CreateContext(window) : NULL;
    if (context == NULL) {
        fprintf(stderr, "sdl_game: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();

    /* Into pixels the module needs no display of its own; with the game's OpenGL context it runs
     * Qt on the same X display. */
    setenv("QT_QPA_PLATFORM", into_texture ? "xcb" : "offscreen", 0);
    Game game;
    memset(&game, 0, sizeof game);
    game.into_texture = into_texture;
    if (sdkui_init_application(&argc, argv) != SDKUI_OK ||
        (game.module = sdkui_create_offscreen(on_call, &game)) == NULL) {
        fprintf(stderr, "sdl_game: the module cannot start\n");
        return 1;
    }
    int drawable_width = 0;
    int drawable_height = 0;
    SDL_GL_GetDrawableSize(window, &drawable_width, &drawable_height);
    game.ratio = (double)drawable_width / kWindowWidth;
    game.panel_x = (kWindowWidth - kPanelWidth) / 2;
    game.pixels_wide = (int)(kPanelWidth * game.ratio + 0.5);
    game.pixels_high = (int)(kWindowHeight * game.ratio + 0.5);
    game.pixels = calloc((size_t)game.pixels_wide * game.pixels_high, 4);
    sdkui_set_device_pixel_ratio(game.module, game.ratio);
    sdkui_set_view_size(game.module, kPanelWidth, kWindowHeight);
    sdkui_set_frame_callback(game.module, on_frame_wanted, &game);
    sdkui_set_text_input_callback(game.module, on_text_input, &game);
    /* The module's views and fonts load while the game's scene runs, so N shows the notice at
     * once. */
    sdkui_prewarm(game.module, NULL, NULL);

    glGenTextures(1, &game.texture);
    glBindTexture(GL_TEXTURE_2D, game.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, game.pixels_wide, game.pixels_high, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, NULL);

    if (show_at_once) {
        show(&game);
    }
    int running = 1;
    for (int frame = 0; running && frame != frames; ++frame) {
        if (frame == click_frame) {
            push_click(click_x, click_y);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                running = 0;
            } else if (!game.shown && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_n) {
                show(&game);
            } else if (game.shown) {
                forward(&game, &event);
            }
        }
        sdkui_process_events(0);

        glViewport(0, 0, drawable_width, drawable_height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWindowWidth, kWindowHeight, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        draw_scene(frame);
        if (game.shown) {
            draw_module(&game);
        }
        if (frame == capture_frame) {
            capture(capture_path, drawable_width, drawable_height);
        }
        SDL_GL_SwapWindow(window);
    }

    sdkui_destroy(game.module);
    glDeleteTextures(1, &game.texture);
    free(game.pixels);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
