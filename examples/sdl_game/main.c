/* A game with its own window, loop and OpenGL 3.3 core scene, that shows sdkui's notice over it.
 *
 * The game draws a moving scene every frame. N shows the notice in a phone-shaped panel in the
 * middle of the window: the game asks the module for a frame only when the module says it has
 * one, uploads the pixels into a texture of its own and composites it over the scene. Mouse,
 * fingers, wheel, keys and text go to the module while it is shown; "dismiss" hides it again.
 *
 * With --texture the module draws straight into the game's texture with the game's OpenGL context
 * instead of into pixels the game uploads; with --vulkan the game draws with Vulkan instead of
 * OpenGL, and the module into a Vulkan image of the game's device, which the game samples. --ratio
 * R draws the module's frame at R physical pixels per logical pixel (a phone's 2 or 3) instead of
 * the window's own ratio. --dirty-gl leaves the state an engine commonly leaves set when it calls
 * the module (a pixel row length, a pixel buffer bound for streaming, stencil and blend settings,
 * rasterizer discard...): the module must draw the same picture and leave every value as it was,
 * which the game checks after each call.
 *
 * For the tests it takes a script: --frames N runs N frames and quits, --show shows the notice
 * at once (--legal shows the legal acceptance instead of the notice), --capture F:PATH writes the
 * window's pixels after frame F as a binary PPM, --capture-module F:PATH writes the module's own
 * frame as a PAM (its physical pixels with their premultiplied alpha, top row first), and
 * --click F:X,Y clicks at a point of the window at frame F (through SDL's own event queue, so it
 * takes the path a player's click takes). Every call of the module is printed on a line. */

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_vulkan.h>
#include <sdkui/sdkui.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef SDKUI_SAMPLE_VULKAN
#include "vulkan_view.h"
#endif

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
    int into_vulkan;
#ifdef SDKUI_SAMPLE_VULKAN
    VulkanView* vulkan;
#endif
    int dirty_gl;
    const char* route;    /* the screen N shows */
    GLuint stream_buffer; /* the pixel buffer the game streams its uploads through */
    GLuint sampler;       /* a sampler object of the game's, nearest and repeating */
    GLuint scene_program;
    GLuint panel_program;
    GLuint vertex_array;
    GLuint vertex_buffer;
} Game;

/* --- What the game tells the module --- */

typedef const char* const StateEntry[2];

/* The notice the game shows, over the notice's own background. */
static StateEntry kNotice[] = {
    {"background", "assets/images/bg.[orientation].png"},
    {"logo", "assets/images/tavrinlogo.png"},
    {"heading", "A new season has begun"},
    {"subheading", "Twelve new levels and the winter market are open."},
    {"button1", "Play now"},
    {"button1style", "primary"},
    {"button1action", "dismiss"},
    {"button2", "Read the notes"},
    {"button2action", "notes"},
};
/* The legal acceptance, over the game's own scene. */
static StateEntry kLegal[] = {
    {"heading", "Before you play"},
    {"subheading", "Please read and accept our terms."},
    {"link1", "Terms of Service"},
    {"link1url", "https://tavrin.com/terms"},
    {"checkbox", "I have read and accept the Terms of Service."},
    {"next", "Continue"},
};

static void send_state(Game* game, const char* method, StateEntry* entries, size_t count) {
    sdkui_call_builder* call = sdkui_call_begin(method);
    for (size_t i = 0; i < count; ++i) {
        sdkui_call_add_text(call, entries[i][0], entries[i][1]);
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
    char screen[64] = "";
    if (strcmp(method, "requestinitialstate") == 0 &&
        sdkui_call_text_argument(message, size, screen, sizeof screen) == SDKUI_OK) {
        if (strcmp(screen, "NoticeScreen") == 0) {
            send_state(game, "NoticeScreen.setState", kNotice, sizeof kNotice / sizeof *kNotice);
        } else if (strcmp(screen, "LegalScreen") == 0) {
            send_state(game, "LegalScreen.setState", kLegal, sizeof kLegal / sizeof *kLegal);
        }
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

/* SDL reports a typed character twice, as a key and as text: the module's keys never type (Space
 * presses the focused control), the text does, so the game forwards both. */
static int key_code(SDL_Keycode key, SDL_Keymod mods, sdkui_key_code* code) {
    static const struct {
        SDL_Keycode key;
        sdkui_key_code code;
    } kKeys[] = {
        {SDLK_LEFT, SDKUI_KEY_LEFT},
        {SDLK_RIGHT, SDKUI_KEY_RIGHT},
        {SDLK_UP, SDKUI_KEY_UP},
        {SDLK_DOWN, SDKUI_KEY_DOWN},
        {SDLK_RETURN, SDKUI_KEY_RETURN},
        {SDLK_KP_ENTER, SDKUI_KEY_RETURN},
        {SDLK_ESCAPE, SDKUI_KEY_ESCAPE},
        {SDLK_AC_BACK, SDKUI_KEY_BACK},
        {SDLK_BACKSPACE, SDKUI_KEY_BACKSPACE},
        {SDLK_DELETE, SDKUI_KEY_DELETE},
        {SDLK_HOME, SDKUI_KEY_HOME},
        {SDLK_END, SDKUI_KEY_END},
        {SDLK_SPACE, SDKUI_KEY_SPACE},
    };
    if (key == SDLK_TAB) {
        *code = (mods & KMOD_SHIFT) ? SDKUI_KEY_BACKTAB : SDKUI_KEY_TAB;
        return 1;
    }
    for (size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i) {
        if (kKeys[i].key == key) {
            *code = kKeys[i].code;
            return 1;
        }
    }
    return 0;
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

/* --- The game's OpenGL state, which the module must leave as it was --- */

typedef enum { kInteger, kFloat, kSwitch } GlKind;

typedef struct {
    const char* name;
    GLenum value;
    GlKind kind;
    int count;
} GlValue;

static const GlValue kGlValues[] = {
    {"GL_VIEWPORT", GL_VIEWPORT, kInteger, 4},
    {"GL_DRAW_FRAMEBUFFER_BINDING", GL_DRAW_FRAMEBUFFER_BINDING, kInteger, 1},
    {"GL_READ_FRAMEBUFFER_BINDING", GL_READ_FRAMEBUFFER_BINDING, kInteger, 1},
    {"GL_ACTIVE_TEXTURE", GL_ACTIVE_TEXTURE, kInteger, 1},
    {"GL_TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D, kInteger, 1},
    {"GL_CURRENT_PROGRAM", GL_CURRENT_PROGRAM, kInteger, 1},
    {"GL_VERTEX_ARRAY_BINDING", GL_VERTEX_ARRAY_BINDING, kInteger, 1},
    {"GL_ARRAY_BUFFER_BINDING", GL_ARRAY_BUFFER_BINDING, kInteger, 1},
    {"GL_PIXEL_UNPACK_BUFFER_BINDING", GL_PIXEL_UNPACK_BUFFER_BINDING, kInteger, 1},
    {"GL_UNPACK_ROW_LENGTH", GL_UNPACK_ROW_LENGTH, kInteger, 1},
    {"GL_UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT, kInteger, 1},
    {"GL_BLEND", GL_BLEND, kSwitch, 1},
    {"GL_BLEND_SRC_RGB", GL_BLEND_SRC_RGB, kInteger, 1},
    {"GL_BLEND_DST_RGB", GL_BLEND_DST_RGB, kInteger, 1},
    {"GL_BLEND_COLOR", GL_BLEND_COLOR, kFloat, 4},
    {"GL_COLOR_WRITEMASK", GL_COLOR_WRITEMASK, kInteger, 4},
    {"GL_STENCIL_WRITEMASK", GL_STENCIL_WRITEMASK, kInteger, 1},
    {"GL_STENCIL_BACK_WRITEMASK", GL_STENCIL_BACK_WRITEMASK, kInteger, 1},
    {"GL_STENCIL_TEST", GL_STENCIL_TEST, kSwitch, 1},
    {"GL_DEPTH_TEST", GL_DEPTH_TEST, kSwitch, 1},
    {"GL_DEPTH_FUNC", GL_DEPTH_FUNC, kInteger, 1},
    {"GL_DEPTH_RANGE", GL_DEPTH_RANGE, kFloat, 2},
    {"GL_DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK, kInteger, 1},
    {"GL_SCISSOR_TEST", GL_SCISSOR_TEST, kSwitch, 1},
    {"GL_CULL_FACE", GL_CULL_FACE, kSwitch, 1},
    {"GL_POLYGON_MODE", GL_POLYGON_MODE, kInteger, 2},
    {"GL_POLYGON_OFFSET_FILL", GL_POLYGON_OFFSET_FILL, kSwitch, 1},
    {"GL_POLYGON_OFFSET_FACTOR", GL_POLYGON_OFFSET_FACTOR, kFloat, 1},
    {"GL_POLYGON_OFFSET_UNITS", GL_POLYGON_OFFSET_UNITS, kFloat, 1},
    {"GL_PROGRAM_POINT_SIZE", GL_PROGRAM_POINT_SIZE, kSwitch, 1},
    {"GL_FRAMEBUFFER_SRGB", GL_FRAMEBUFFER_SRGB, kSwitch, 1},
    {"GL_RASTERIZER_DISCARD", GL_RASTERIZER_DISCARD, kSwitch, 1},
    {"GL_COLOR_LOGIC_OP", GL_COLOR_LOGIC_OP, kSwitch, 1},
    {"GL_LOGIC_OP_MODE", GL_LOGIC_OP_MODE, kInteger, 1},
    {"GL_SAMPLER_BINDING", GL_SAMPLER_BINDING, kInteger, 1},
};
enum { kGlValueCount = sizeof kGlValues / sizeof kGlValues[0] };

typedef struct {
    double values[kGlValueCount][4];
} GlState;

static GlState gl_state(void) {
    GlState state;
    memset(&state, 0, sizeof state);
    for (int i = 0; i < kGlValueCount; ++i) {
        GLint integers[4] = {0, 0, 0, 0};
        GLfloat floats[4] = {0, 0, 0, 0};
        switch (kGlValues[i].kind) {
            case kInteger:
                glGetIntegerv(kGlValues[i].value, integers);
                break;
            case kFloat:
                glGetFloatv(kGlValues[i].value, floats);
                break;
            case kSwitch:
                integers[0] = glIsEnabled(kGlValues[i].value);
                break;
        }
        for (int j = 0; j < kGlValues[i].count; ++j) {
            state.values[i][j] = kGlValues[i].kind == kFloat ? floats[j] : integers[j];
        }
    }
    return state;
}

/* Prints every value that differs; 0 when none does. */
static int report_changes(const GlState* before, const GlState* after) {
    int changed = 0;
    for (int i = 0; i < kGlValueCount; ++i) {
        if (memcmp(before->values[i], after->values[i], sizeof before->values[i]) != 0) {
            printf("sdl_game: the module changed the game's OpenGL state: %s\n", kGlValues[i].name);
            changed = 1;
        }
    }
    return changed;
}

/* What an engine commonly leaves set between its own draws, and some it should not. */
static void leave_state_set(const Game* game) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 17);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, game->stream_buffer);
    glStencilMask(0x0f);
    glBlendColor(0.1f, 0.2f, 0.3f, 0.4f);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(0.25, 0.75);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_RASTERIZER_DISCARD);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 8);
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    glBindSampler(0, game->sampler);
    glBindSampler(1, game->sampler);
}

/* The game's own drawing sets what it needs. */
static void set_drawing_state(void) {
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_RASTERIZER_DISCARD);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_COLOR_LOGIC_OP);
    glBindSampler(0, 0);
    glBindSampler(1, 0);
}

/* --- Drawing --- */

static GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, NULL);
    glCompileShader(shader);
    return shader;
}

static GLuint program(const char* vertex, const char* fragment) {
    const GLuint made = glCreateProgram();
    const GLuint shaders[2] = {compile(GL_VERTEX_SHADER, vertex),
                               compile(GL_FRAGMENT_SHADER, fragment)};
    glAttachShader(made, shaders[0]);
    glAttachShader(made, shaders[1]);
    glBindAttribLocation(made, 0, "position");
    glBindAttribLocation(made, 1, "coordinate");
    glLinkProgram(made);
    glDeleteShader(shaders[0]);
    glDeleteShader(shaders[1]);
    return made;
}

static void make_programs(Game* game) {
    /* Positions in window pixels, top left first. */
    static const char* const kVertex =
        "#version 330 core\n"
        "in vec2 position; in vec2 coordinate; out vec2 along;\n"
        "uniform vec2 window;\n"
        "void main() { along = coordinate;\n"
        "  gl_Position = vec4(position.x / window.x * 2.0 - 1.0, 1.0 - position.y / window.y * 2.0,"
        " 0.0, 1.0); }\n";
    static const char* const kColour =
        "#version 330 core\n"
        "uniform vec4 colour; out vec4 fragment;\n"
        "void main() { fragment = colour; }\n";
    static const char* const kPicture =
        "#version 330 core\n"
        "in vec2 along; uniform sampler2D picture; out vec4 fragment;\n"
        "void main() { fragment = texture(picture, along); }\n";
    game->scene_program = program(kVertex, kColour);
    game->panel_program = program(kVertex, kPicture);
    glGenVertexArrays(1, &game->vertex_array);
    glGenBuffers(1, &game->vertex_buffer);
    glBindVertexArray(game->vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, game->vertex_buffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), (void*)0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), (void*)(2 * sizeof(float)));
}

/* A rectangle of the window with the texture coordinates of its top and bottom rows. */
static void draw_rectangle(const Game* game, GLuint with, float left, float top, float right,
                           float bottom, float top_row, float bottom_row) {
    const float corners[] = {left, top,    0, top_row,    right, top,    1, top_row,
                             left, bottom, 0, bottom_row, right, bottom, 1, bottom_row};
    glUseProgram(with);
    glUniform2f(glGetUniformLocation(with, "window"), kWindowWidth, kWindowHeight);
    glBindVertexArray(game->vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, game->vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

/* Where the scene's square is at a frame: it crosses the window from left to right. */
static float square_left(int frame) {
    return (float)((frame * 6) % (kWindowWidth + 120)) - 120.0f;
}

static void draw_scene(const Game* game, int frame) {
    /* A dusk sky and a square that crosses it: something that moves under the notice. */
    glClearColor(0.10f, 0.16f, 0.35f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const float x = square_left(frame);
    glDisable(GL_BLEND);
    glUseProgram(game->scene_program);
    glUniform4f(glGetUniformLocation(game->scene_program, "colour"), 0.20f, 0.80f, 0.45f, 1.0f);
    draw_rectangle(game, game->scene_program, x, 80.0f, x + 120.0f, 200.0f, 0, 0);
}

/* Uploads only the part of the buffer that the last frame changed. */
static void upload_pixels(const Game* game) {
    sdkui_rect changed;
    if (sdkui_changed_rect(game->module, &changed) != SDKUI_OK || changed.width == 0 ||
        changed.height == 0) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, game->texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, game->pixels_wide);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, changed.x, changed.y, changed.width, changed.height, GL_BGRA,
        GL_UNSIGNED_BYTE,
        game->pixels + ((size_t)changed.y * (size_t)game->pixels_wide + (size_t)changed.x) * 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

static void draw_module(Game* game) {
    if (game->frame_wanted) {
        game->frame_wanted = 0;
        if (game->dirty_gl) {
            leave_state_set(game);
        }
        const GlState before = gl_state();
        if (game->into_texture) {
            sdkui_render_gl_texture(game->module, game->texture, game->pixels_wide,
                                    game->pixels_high);
        } else {
            /* BGRA: the order the module draws in, which OpenGL uploads as well as RGBA. */
            sdkui_render_bgra_pixels(game->module, game->pixels, game->pixels_wide,
                                     game->pixels_high, game->pixels_wide * 4);
        }
        const GlState after = gl_state();
        report_changes(&before, &after);
        set_drawing_state();
        if (!game->into_texture) {
            upload_pixels(game);
        }
    }
    /* Pixels start with the top row; a texture OpenGL drew into starts with the bottom one. */
    const float top = game->into_texture ? 1.0f : 0.0f;
    /* The pixels carry premultiplied alpha. */
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, game->texture);
    const float left = (float)game->panel_x;
    draw_rectangle(game, game->panel_program, left, 0, left + kPanelWidth, kWindowHeight, top,
                   1.0f - top);
}

/* A binary PPM of the colours, or a PAM with alpha too; the rows top first. */
static void write_picture(const char* path, const uint8_t* rgba, int width, int height,
                          int top_first, int with_alpha) {
    FILE* file = fopen(path, "wb");
    if (file == NULL) {
        return;
    }
    if (with_alpha) {
        fprintf(file, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                width, height);
    } else {
        fprintf(file, "P6\n%d %d\n255\n", width, height);
    }
    for (int row = 0; row < height; ++row) {
        const uint8_t* pixels = rgba + (size_t)(top_first ? row : height - 1 - row) * width * 4;
        for (int column = 0; column < width; ++column) {
            fwrite(pixels + column * 4, 1, with_alpha ? 4 : 3, file);
        }
    }
    fclose(file);
}

static void capture_window(const char* path, int drawable_width, int drawable_height) {
    uint8_t* rows = malloc((size_t)drawable_width * drawable_height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, drawable_width, drawable_height, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    write_picture(path, rows, drawable_width, drawable_height, 0, 0); /* OpenGL's rows go up */
    free(rows);
}

/* The module's frame as the game holds it, read back from the texture: the pixels uploaded there
 * (the top row first) or the module's drawing (the bottom row first, as OpenGL draws). */
static void capture_module(const Game* game, const char* path) {
    uint8_t* rows = malloc((size_t)game->pixels_wide * game->pixels_high * 4);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, game->texture,
                           0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, game->pixels_wide, game->pixels_high, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    write_picture(path, rows, game->pixels_wide, game->pixels_high, !game->into_texture, 1);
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
        sdkui_start(game->module, game->route);
    }
}

/* An engine may have another of its contexts current when it lets the module go (a loader's, a
 * tool's): the module frees its OpenGL resources with the game's context and leaves the other one
 * current, which the game checks with a texture only that context knows. */
static void destroy_module(Game* game, SDL_Window* window) {
    if (!game->into_texture) {
        sdkui_destroy(game->module);
        return;
    }
    SDL_GLContext other = SDL_GL_CreateContext(window); /* current from here on */
    GLuint known = 0;
    glGenTextures(1, &known);
    glBindTexture(GL_TEXTURE_2D, known);
    sdkui_destroy(game->module);
    if (glGetString(GL_VERSION) == NULL || !glIsTexture(known)) {
        printf("sdl_game: the module left another context current than the game's\n");
    }
    glDeleteTextures(1, &known);
    SDL_GL_DeleteContext(other);
}

/* One frame of the script: --capture and --capture-module take a frame and a path. */
typedef struct {
    int frame;
    char path[4096];
} Capture;

static int read_capture(const char* argument, Capture* capture) {
    return sscanf(argument, "%d:%4095s", &capture->frame, capture->path) == 2;
}

/* What the tests ask of a run. */
typedef struct {
    int frames;
    Capture window_capture;
    Capture module_capture;
    int click_frame;
    int click_x;
    int click_y;
    int show_at_once;
    double ratio;
    /* The game's command line, which Qt reads too. */
    int* argc;
    char** argv;
} Script;

/* The module, made for the game's frame of the given kind, at the script's ratio or the window's
 * own; 0 when it cannot start. */
static int start_module(Game* game, const Script* script, int drawable_width,
                        sdkui_frame_target target) {
    if (sdkui_init_application(script->argc, script->argv) != SDKUI_OK ||
        (game->module = sdkui_create_offscreen(on_call, game)) == NULL ||
        sdkui_set_frame_target(game->module, target) != SDKUI_OK) {
        fprintf(stderr, "sdl_game: the module cannot start\n");
        return 0;
    }
    game->ratio = script->ratio > 0 ? script->ratio : (double)drawable_width / kWindowWidth;
    game->panel_x = (kWindowWidth - kPanelWidth) / 2;
    game->pixels_wide = (int)(kPanelWidth * game->ratio + 0.5);
    game->pixels_high = (int)(kWindowHeight * game->ratio + 0.5);
    sdkui_set_device_pixel_ratio(game->module, game->ratio);
    sdkui_set_view_size(game->module, kPanelWidth, kWindowHeight);
    sdkui_set_frame_callback(game->module, on_frame_wanted, game);
    sdkui_set_text_input_callback(game->module, on_text_input, game);
    /* The module's views and fonts load while the game's scene runs, so N shows the notice at
     * once. */
    sdkui_prewarm(game->module, NULL, NULL);
    if (script->show_at_once) {
        show(game);
    }
    return 1;
}

/* The events of one frame: the script's click, quitting, N, and the rest for the module while it
 * is shown; 0 once the player quits. */
static int take_events(Game* game, const Script* script, int frame) {
    if (frame == script->click_frame) {
        push_click(script->click_x, script->click_y);
    }
    int running = 1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            running = 0;
        } else if (!game->shown && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_n) {
            show(game);
        } else if (game->shown) {
            forward(game, &event);
        }
    }
    sdkui_process_events(0);
    return running;
}

#ifdef SDKUI_SAMPLE_VULKAN
/* The game drawn with Vulkan: the module draws into an image of the game's device when it has a
 * frame, and the game samples that image over its scene every frame. */
static int run_with_vulkan(Game* game, const Script* script) {
    SDL_Window* window =
        SDL_CreateWindow("sdkui in a game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kWindowWidth, kWindowHeight, SDL_WINDOW_VULKAN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == NULL) {
        printf("sdl_game: no Vulkan here: %s\n", SDL_GetError());
        SDL_Quit();
        return 0;
    }
    SDL_StopTextInput();
    int drawable_width = 0;
    int drawable_height = 0;
    SDL_Vulkan_GetDrawableSize(window, &drawable_width, &drawable_height);
    if (!start_module(game, script, drawable_width, SDKUI_FRAME_VULKAN_IMAGE)) {
        return 1;
    }
    game->vulkan = vulkan_view_create(window, game->pixels_wide, game->pixels_high);
    int running = game->vulkan != NULL;
    for (int frame = 0; running && frame != script->frames; ++frame) {
        running = take_events(game, script, frame);
        if (game->shown && game->frame_wanted) {
            game->frame_wanted = 0;
            const sdkui_vulkan_target target = vulkan_view_module_target(game->vulkan);
            if (sdkui_render_vulkan_image(game->module, &target) == SDKUI_OK) {
                vulkan_view_module_drawn(game->vulkan);
            }
        }
        const float left = (float)game->panel_x;
        uint8_t* shown =
            vulkan_view_draw(game->vulkan, square_left(frame), game->shown, left,
                             left + kPanelWidth, frame == script->window_capture.frame);
        if (shown != NULL) {
            write_picture(script->window_capture.path, shown, drawable_width, drawable_height, 1,
                          0);
            free(shown);
        }
        if (frame == script->module_capture.frame) {
            uint8_t* drawn = vulkan_view_read_module(game->vulkan);
            if (drawn != NULL) {
                write_picture(script->module_capture.path, drawn, game->pixels_wide,
                              game->pixels_high, 1, 1);
                free(drawn);
            }
        }
    }
    /* The module goes before the device it draws with. */
    sdkui_destroy(game->module);
    if (game->vulkan != NULL) {
        vulkan_view_destroy(game->vulkan);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
#endif

int main(int argc, char** argv) {
    Script script = {-1, {-1, ""}, {-1, ""}, -1, 0, 0, 0, 0, &argc, argv};
    Game game;
    memset(&game, 0, sizeof game);
    game.route = "/notice";
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            script.frames = atoi(argv[++i]);
        } else if (strcmp(argv[i], "--show") == 0) {
            script.show_at_once = 1;
        } else if (strcmp(argv[i], "--texture") == 0) {
            game.into_texture = 1;
        } else if (strcmp(argv[i], "--vulkan") == 0) {
            game.into_vulkan = 1;
        } else if (strcmp(argv[i], "--legal") == 0) {
            game.route = "/legal";
        } else if (strcmp(argv[i], "--dirty-gl") == 0) {
            game.dirty_gl = 1;
        } else if (strcmp(argv[i], "--ratio") == 0 && i + 1 < argc) {
            script.ratio = atof(argv[++i]);
        } else if (strcmp(argv[i], "--capture") == 0 && i + 1 < argc &&
                   read_capture(argv[++i], &script.window_capture)) {
        } else if (strcmp(argv[i], "--capture-module") == 0 && i + 1 < argc &&
                   read_capture(argv[++i], &script.module_capture)) {
        } else if (strcmp(argv[i], "--click") == 0 && i + 1 < argc &&
                   sscanf(argv[++i], "%d:%d,%d", &script.click_frame, &script.click_x,
                          &script.click_y) == 3) {
        } else {
            fprintf(stderr,
                    "usage: %s [--frames N] [--show] [--legal] [--texture | --vulkan] [--ratio R] "
                    "[--dirty-gl] [--capture F:PATH] [--capture-module F:PATH] [--click F:X,Y]\n",
                    argv[0]);
            return 2;
        }
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "sdl_game: %s\n", SDL_GetError());
        return 1;
    }
    if (game.into_vulkan) {
#ifdef SDKUI_SAMPLE_VULKAN
        return run_with_vulkan(&game, &script);
#else
        printf("sdl_game: no Vulkan here: built without Vulkan or a shader compiler\n");
        SDL_Quit();
        return 0;
#endif
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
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

    int drawable_width = 0;
    int drawable_height = 0;
    SDL_GL_GetDrawableSize(window, &drawable_width, &drawable_height);
    make_programs(&game);
    glGenBuffers(1, &game.stream_buffer);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, game.stream_buffer);
    glBufferData(GL_PIXEL_UNPACK_BUFFER, 4096, NULL, GL_STREAM_DRAW);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glGenSamplers(1, &game.sampler);
    glSamplerParameteri(game.sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(game.sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(game.sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(game.sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (!start_module(&game, &script, drawable_width,
                      game.into_texture ? SDKUI_FRAME_GL_TEXTURE : SDKUI_FRAME_PIXELS)) {
        return 1;
    }
    game.pixels = calloc((size_t)game.pixels_wide * game.pixels_high, 4);
    glGenTextures(1, &game.texture);
    glBindTexture(GL_TEXTURE_2D, game.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, game.pixels_wide, game.pixels_high, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, NULL);

    int running = 1;
    for (int frame = 0; running && frame != script.frames; ++frame) {
        running = take_events(&game, &script, frame);
        glViewport(0, 0, drawable_width, drawable_height);
        draw_scene(&game, frame);
        if (game.shown) {
            draw_module(&game);
        }
        if (frame == script.window_capture.frame) {
            capture_window(script.window_capture.path, drawable_width, drawable_height);
        }
        if (frame == script.module_capture.frame) {
            capture_module(&game, script.module_capture.path);
        }
        SDL_GL_SwapWindow(window);
    }

    destroy_module(&game, window);
    SDL_GL_MakeCurrent(window, context);
    glDeleteTextures(1, &game.texture);
    glDeleteBuffers(1, &game.stream_buffer);
    glDeleteSamplers(1, &game.sampler);
    glDeleteBuffers(1, &game.vertex_buffer);
    glDeleteVertexArrays(1, &game.vertex_array);
    glDeleteProgram(game.scene_program);
    glDeleteProgram(game.panel_program);
    free(game.pixels);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
