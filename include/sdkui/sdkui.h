#ifndef SDKUI_SDKUI_H
#define SDKUI_SDKUI_H

/* The C interface of sdkui, for engines and languages with a C foreign-function interface. It
 * offers what include/sdkui/module.h offers C++: an opaque module handle, the routes, the host's
 * messages in the standard binary method encoding (docs/protocol.md), the view metrics and the
 * asset folders. No exception and no C++ type crosses it. Every function is safe with a null
 * handle or a null buffer: it then returns SDKUI_NULL_ARGUMENT and does nothing else.
 *
 * Every call on a module checks in one order: the handle (SDKUI_NULL_ARGUMENT), the thread
 * (SDKUI_WRONG_THREAD), then its arguments (SDKUI_NULL_ARGUMENT for a null pointer it needs,
 * SDKUI_FAILED with one console line for a value out of range). A console line quoting a text of
 * the game's is cut after a kilobyte.
 *
 * Threading: call everything on the thread that runs the Qt GUI event loop. A call from another
 * thread does nothing, prints one console line and returns SDKUI_WRONG_THREAD (sdkui_create and
 * sdkui_window return null, sdkui_destroy leaves the module as it is).
 *
 * Inside the sink the game may answer, hand in messages, navigate and even destroy the module
 * (it sends nothing more and is freed once the call has returned). Every pending reply is
 * answered exactly once: a second answer, or one after its module was destroyed, returns
 * SDKUI_NOT_PENDING with one console line. Pending replies never answered are freed with their
 * module. */

#include <stddef.h>
#include <stdint.h>

#include "export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum sdkui_status {
    SDKUI_OK = 0,
    SDKUI_NULL_ARGUMENT = 1,  /* a handle, text or buffer was null */
    SDKUI_NO_APPLICATION = 2, /* no Qt GUI application exists yet (see sdkui_init_application) */
    SDKUI_FAILED = 3,         /* the module could not do it; it printed why on the console */
    SDKUI_NOT_PENDING = 4,    /* the reply was answered already, or its module is gone */
    SDKUI_WRONG_THREAD = 5    /* called off the thread of the Qt GUI event loop: refused */
} sdkui_status;

typedef struct sdkui_module sdkui_module;
/* One call of the module awaiting the host's answer, answered by sdkui_reply. An opaque token:
 * never dereferenced, valid until answered or until its module is destroyed. */
typedef struct sdkui_pending_reply sdkui_pending_reply;

/* The module calls the host: channel name, encoded method call (valid during the call), and the
 * pending reply the host must answer exactly once with sdkui_reply, at once or later. */
typedef void (*sdkui_sink_fn)(const char* channel, const uint8_t* message, size_t size,
                              sdkui_pending_reply* reply, void* user_data);
/* Receives the encoded reply to a host call (valid during the call). */
typedef void (*sdkui_reply_fn)(const uint8_t* reply, size_t size, void* user_data);

/* Creates the Qt GUI application when the process has none (an engine with its own Qt
 * application skips this). argc and argv must outlive it. Qt's platform is the desktop's where
 * there is a display (which a texture of the game's context needs), and where there is none (a
 * game that draws into pixels on a server or a phone) one without windows; QT_QPA_PLATFORM, when
 * set, decides. SDKUI_FAILED, with one console line, when the platform named there cannot start
 * (no display for xcb or wayland). */
SDKUI_EXPORT sdkui_status sdkui_init_application(int* argc, char** argv);
/* Runs the Qt event loop: replies, animations and drawing happen. 0 does the work that is pending
 * and returns at once (what a game that owns its loop calls once per frame; with nothing pending
 * it costs a few microseconds); N keeps running the loop for about N milliseconds, so the call
 * blocks that long. */
SDKUI_EXPORT sdkui_status sdkui_process_events(int milliseconds);

/* Creates a module whose outgoing calls go to sink; null when there is no sink or no Qt GUI
 * application. */
SDKUI_EXPORT sdkui_module* sdkui_create(sdkui_sink_fn sink, void* user_data);
SDKUI_EXPORT void sdkui_destroy(sdkui_module* module);

SDKUI_EXPORT sdkui_status sdkui_start(sdkui_module* module, const char* route);
SDKUI_EXPORT sdkui_status sdkui_push_route(sdkui_module* module, const char* route);
SDKUI_EXPORT sdkui_status sdkui_pop_route(sdkui_module* module);
/* Pays ahead, while the game loads, for what showing the first screen would cost (the module's
 * fonts, every screen's view, compiled on Qt's loader thread, and the built-in backgrounds,
 * decoded there at the view's size: set it first) and returns at once: the work goes
 * on in short turns of sdkui_process_events(0). fn, if not null, is called from
 * sdkui_process_events once all is ready. Routes may be started meanwhile; they only wait less. */
SDKUI_EXPORT sdkui_status sdkui_prewarm(sdkui_module* module, void (*fn)(void* user_data),
                                        void* user_data);

/* Hands in one host message; on_reply runs once, before this returns. A null on_reply is allowed:
 * the reply is then dropped (the module never answers a host call with an error). */
SDKUI_EXPORT sdkui_status sdkui_handle_message(sdkui_module* module, const char* channel,
                                               const uint8_t* message, size_t size,
                                               sdkui_reply_fn on_reply, void* user_data);
/* Answers a module call. A null reply with size 0 is the empty "not implemented" answer. */
SDKUI_EXPORT sdkui_status sdkui_reply(sdkui_pending_reply* reply, const uint8_t* bytes,
                                      size_t size);

/* The view metrics in logical pixels; a size, inset or height that is negative, not a number or
 * past any screen is ignored with one console line and SDKUI_FAILED. */
SDKUI_EXPORT sdkui_status sdkui_set_view_size(sdkui_module* module, double width, double height);
SDKUI_EXPORT sdkui_status sdkui_set_safe_area_insets(sdkui_module* module, double left, double top,
                                                     double right, double bottom);
SDKUI_EXPORT sdkui_status sdkui_set_keyboard_height(sdkui_module* module, double height);
SDKUI_EXPORT sdkui_status sdkui_add_asset_folder(sdkui_module* module, const char* folder);
/* A font file of the game's, or a folder of them (.ttf, .otf, .ttc), whose faces take part in the
 * fallback for characters the module's own face lacks. Each file refused is told on the console
 * (the first three of a folder, then how many more); SDKUI_FAILED when no font could be read. */
SDKUI_EXPORT sdkui_status sdkui_add_font_file(sdkui_module* module, const char* path);
/* The same for a font file's bytes, such as the game reads from its own archive (copied; up to
 * 128 MiB and 64 faces). SDKUI_FAILED, with one console line, when Qt cannot read them. */
SDKUI_EXPORT sdkui_status sdkui_add_font_data(sdkui_module* module, const uint8_t* bytes,
                                              size_t size);
/* Pictures from the game's own storage (an APK's assets, a .pak, a .love archive): fn is asked
 * for an asset by its name under "assets/" (UTF-8, '/' between folders, such as
 * "assets/images/bg.vertical.png"), before the asset folders and the built-in pictures, once a
 * name, on the GUI thread, from inside the module's calls or sdkui_process_events. It hands the
 * file's bytes with sdkui_asset_found (copied then; valid only during fn), or returns without
 * them when it has no such file. The bytes are decoded as a picture file is (at most 64 MiB).
 * A name that leaves assets/ never reaches fn. Set it before the first route; a null fn stops
 * the asking. The upgrade form's "imagepath" stays a file of the device. */
typedef struct sdkui_asset_request sdkui_asset_request;
typedef void (*sdkui_asset_reader_fn)(const char* name, sdkui_asset_request* request,
                                      void* user_data);
SDKUI_EXPORT sdkui_status sdkui_set_asset_reader(sdkui_module* module, sdkui_asset_reader_fn fn,
                                                 void* user_data);
/* The asset's bytes, from inside the reader for that request. SDKUI_NOT_PENDING, with one
 * console line, for a request that is not being asked now. */
SDKUI_EXPORT sdkui_status sdkui_asset_found(sdkui_asset_request* request, const uint8_t* bytes,
                                            size_t size);

/* Drawing into the game's own frame. A module made by sdkui_create_offscreen has no window of its
 * own: it draws when the game asks, into the game's buffer, and takes the game's input. A module
 * made by sdkui_create refuses the drawing calls with SDKUI_FAILED and one console line. */
SDKUI_EXPORT sdkui_module* sdkui_create_offscreen(sdkui_sink_fn sink, void* user_data);
/* What the game draws the module into. Qt Quick draws one way in a process (pixels need its
 * software renderer, a texture its OpenGL one), fixed by the first window or picture it makes, so
 * a module keeps the kind it begins with: the one set here, or else the first of its first frame,
 * its first route and sdkui_prewarm (which take the kind the process draws already, or pixels,
 * which every platform draws). Set it before the first route when the game gives textures.
 * SDKUI_FAILED, with one console line, when the module or the process draws another kind. */
typedef enum sdkui_frame_target {
    SDKUI_FRAME_PIXELS = 0,
    SDKUI_FRAME_GL_TEXTURE = 1,
    SDKUI_FRAME_VULKAN_IMAGE = 2,
    /* Not a kind: keeps the type as wide as an int (as SDKUI_POINTER_KIND_MAX_ENUM). */
    SDKUI_FRAME_TARGET_MAX_ENUM = 0x7FFFFFFF
} sdkui_frame_target;
SDKUI_EXPORT sdkui_status sdkui_set_frame_target(sdkui_module* module, sdkui_frame_target target);
/* Physical pixels per logical pixel (phones use 2 to 3), from 0.5 to 8; 1 until set. */
SDKUI_EXPORT sdkui_status sdkui_set_device_pixel_ratio(sdkui_module* module, double ratio);
/* Draws the current frame into rgba: width x height physical pixels, RGBA8 with premultiplied
 * alpha, the top row first, stride bytes from one row to the next (at least width * 4; the bytes
 * past width * 4 are left as they are). The view is width / ratio logical pixels wide and
 * height / ratio high: the buffer decides the layout (sdkui_set_view_size matters before the
 * first frame only, for sdkui_prewarm).
 * Animations move on by the time since the last frame, at most 0.1 s: they keep the game's pace
 * and wait while the game is paused.
 * Only the part that changed since the last frame is drawn and copied (sdkui_changed_rect): keep
 * the buffer as the module left it. Another buffer (or size, stride or ratio) is drawn whole. */
SDKUI_EXPORT sdkui_status sdkui_render_pixels(sdkui_module* module, uint8_t* rgba, int width,
                                              int height, int stride);
/* The same into BGRA8 (blue in the first byte), the order the module draws in: a screen of new
 * texts costs a fifth less than in RGBA. For games whose textures take BGRA (Metal's and many
 * Vulkan swapchains' default, D3D's B8G8R8A8, OpenGL's GL_BGRA uploads). */
SDKUI_EXPORT sdkui_status sdkui_render_bgra_pixels(sdkui_module* module, uint8_t* bgra, int width,
                                                   int height, int stride);
/* Draws the current frame into an OpenGL texture (GL_TEXTURE_2D, RGBA) of the game's context,
 * which must be current on this thread: width x height physical pixels, premultiplied alpha, its
 * first row the bottom of the view, as OpenGL draws. Set SDKUI_FRAME_GL_TEXTURE before the first
 * route. Whatever state the game left set, the module sets what its drawing needs and puts back
 * every value it changed, and the context current on the game's surfaces (docs/embedding.md lists
 * both). On X11 Qt shares the game's context on its xcb platform, the default with a display.
 * Destroy the module while that context still exists. */
SDKUI_EXPORT sdkui_status sdkui_render_gl_texture(sdkui_module* module, unsigned int texture,
                                                  int width, int height);
/* A Vulkan image of the game's and what it was made with, as Vulkan's handles, so that this header
 * needs no Vulkan header. Set size to sizeof(sdkui_vulkan_target): fields may be added at the end,
 * and a game built against an older header, whose struct ends before usage, is still served.
 * The instance enables VK_KHR_surface and the platform's surface extension (Qt's renderer needs
 * them; Qt runs on xcb, wayland or android here). queue_family_index is a family of the physical
 * device and queue is vkGetDeviceQueue(device, queue_family_index, queue_index). The image is 2D,
 * one level and layer, RGBA8 (VK_FORMAT_R8G8B8A8_UNORM or _SRGB), with colour attachment usage.
 * layout is any layout an image may be in (UNDEFINED when its contents may go); final_layout any
 * but UNDEFINED and PREINITIALIZED. A frame that breaks one of these is refused with one console
 * line (the usage only where the struct has it), and nothing of it is kept. */
typedef struct sdkui_vulkan_target {
    size_t size;
    void* instance;        /* VkInstance */
    void* physical_device; /* VkPhysicalDevice */
    void* device;          /* VkDevice */
    uint32_t queue_family_index;
    uint32_t queue_index; /* of the queue in its family */
    void* queue;          /* VkQueue: that queue */
    uint64_t image;       /* VkImage */
    int32_t format;       /* VkFormat */
    int width, height;
    int32_t layout;       /* VkImageLayout the image is in when the call is made */
    int32_t final_layout; /* VkImageLayout to leave it in */
    uint32_t usage;       /* VkImageUsageFlags the image was made with */
} sdkui_vulkan_target;
/* Draws the current frame into the image, premultiplied alpha, its first row the top of the view.
 * The module submits to the game's queue: first a barrier that waits for all the work submitted
 * to it before and moves the image from layout to what Qt draws in, then Qt's frame, then a
 * barrier to final_layout; the call returns when all of it is complete (nothing of the module's
 * is left pending on the queue). The game must not use the queue from another thread meanwhile.
 * Every frame comes from the same device and queue. Set SDKUI_FRAME_VULKAN_IMAGE before the first
 * route; destroy the module before the device. */
SDKUI_EXPORT sdkui_status sdkui_render_vulkan_image(sdkui_module* module,
                                                    const sdkui_vulkan_target* target);
/* A rectangle of a game frame in its physical pixels, the top row 0 for pixels and the first row
 * of the texture for textures; empty when width or height is 0. */
typedef struct sdkui_rect {
    int x, y, width, height;
} sdkui_rect;
/* The part of the target that the last sdkui_render_* call changed: empty when nothing changed
 * (or nothing was drawn), the whole target after a change of size, ratio or target (another
 * buffer or texture). A game that uploads its pixel buffer to the GPU uploads only this part. */
SDKUI_EXPORT sdkui_status sdkui_changed_rect(sdkui_module* module, sdkui_rect* out);
/* The next sdkui_render_* call draws and copies the whole frame, whatever changed. The module
 * knows the game's buffer, texture or image by its address, name or handle: a new one that has a
 * former one's (a buffer allocated where a freed one was, a texture name given again) holds none
 * of the module's pixels, and needs this call before its first frame. So does a buffer the game
 * wrote into itself. */
SDKUI_EXPORT sdkui_status sdkui_redraw_whole(sdkui_module* module);
/* fn is called from sdkui_process_events, once, when the module has something new to draw (a
 * state, a tap's effect, a running animation), and not again until the next frame is drawn. With
 * nothing changing it is not called and the module costs nothing. Inside it the game may draw and
 * even call sdkui_process_events: fn is never called inside itself. A null fn stops the calls. */
SDKUI_EXPORT sdkui_status sdkui_set_frame_callback(sdkui_module* module,
                                                   void (*fn)(void* user_data), void* user_data);

/* The game's input, in logical pixels of the view; it works in the module's own window too.
 * Pointer 0 is a mouse (it may move without being down); any other id is a finger. The screens
 * have no gesture of two fingers: the pointer that went down acts until it goes up or is
 * cancelled (which ends the press without its effect), and other pointers meanwhile are
 * ignored. So a game whose window loses the focus, or whose system takes a gesture over, sends
 * SDKUI_POINTER_CANCEL for the pointer that is down; a DOWN of the same id ends a press whose UP
 * was lost. */
typedef enum sdkui_pointer_kind {
    SDKUI_POINTER_DOWN = 0,
    SDKUI_POINTER_MOVE = 1,
    SDKUI_POINTER_UP = 2,
    SDKUI_POINTER_CANCEL = 3,
    /* Not a kind: keeps the type as wide as an int, so that a wrong number from another
     * language is refused with SDKUI_FAILED rather than undefined. */
    SDKUI_POINTER_KIND_MAX_ENUM = 0x7FFFFFFF
} sdkui_pointer_kind;
SDKUI_EXPORT sdkui_status sdkui_pointer(sdkui_module* module, sdkui_pointer_kind kind, int id,
                                        double x, double y);
/* Wheel notches at a point: positive y is a wheel turned away from the player (towards the top
 * of the page), positive x towards the left edge; fractions are finer wheels. */
SDKUI_EXPORT sdkui_status sdkui_scroll(sdkui_module* module, double x, double y, double notches_x,
                                       double notches_y);
/* Arrows, Tab and Backtab (Shift+Tab) move between controls, Return and Space press the
 * focused one, Escape and Back close the screen, the rest edit text. A key is pressed (1) and
 * released (0). Keys never type: in a text field Space types nothing, the text " " does (send it
 * with sdkui_text). A game whose platform reports a typed character as a key and as text (SDL,
 * LOVE) forwards both, and the character is typed once. */
typedef enum sdkui_key_code {
    SDKUI_KEY_LEFT = 0,
    SDKUI_KEY_RIGHT = 1,
    SDKUI_KEY_UP = 2,
    SDKUI_KEY_DOWN = 3,
    SDKUI_KEY_TAB = 4,
    SDKUI_KEY_BACKTAB = 5,
    SDKUI_KEY_RETURN = 6,
    SDKUI_KEY_ESCAPE = 7,
    SDKUI_KEY_BACK = 8,
    SDKUI_KEY_BACKSPACE = 9,
    SDKUI_KEY_DELETE = 10,
    SDKUI_KEY_HOME = 11,
    SDKUI_KEY_END = 12,
    SDKUI_KEY_SPACE = 13,
    /* Not a key: keeps the type as wide as an int (as SDKUI_POINTER_KIND_MAX_ENUM). */
    SDKUI_KEY_CODE_MAX_ENUM = 0x7FFFFFFF
} sdkui_key_code;
SDKUI_EXPORT sdkui_status sdkui_key(sdkui_module* module, sdkui_key_code key, int pressed);
/* Text the player typed or the input method committed (UTF-8), and the input method's composing
 * text (shown in the field until committed or replaced; "" clears it). Both go to the text field
 * that has the keyboard, and nowhere when none has. Line ends typed into the details field
 * as "\r\n" reach the host as "\n", as the field keeps them. */
SDKUI_EXPORT sdkui_status sdkui_text(sdkui_module* module, const char* utf8);
SDKUI_EXPORT sdkui_status sdkui_compose_text(sdkui_module* module, const char* utf8);
/* A text field took the keyboard (wanted 1, at this rectangle of the view in logical pixels), or
 * none wants it any more (wanted 0; also after a tap anywhere but the field): the game shows or
 * hides its on-screen keyboard, then sets its height with sdkui_set_keyboard_height. The
 * composing text shows underlined in the field. fn may set the callback again from inside it. A
 * null fn stops the calls. */
typedef void (*sdkui_text_input_fn)(int wanted, double x, double y, double width, double height,
                                    void* user_data);
SDKUI_EXPORT sdkui_status sdkui_set_text_input_callback(sdkui_module* module,
                                                        sdkui_text_input_fn fn, void* user_data);

/* A screen reader through the game (a game frame reaches none by itself). Once set, fn is called
 * from the event loop with the whole accessible tree, then with what changed whenever a frame, a
 * host's state map or the focus changes it (for frames and state maps, at most every 100 ms;
 * never from inside itself): one value of the channel's encoding, a
 * map of "root" (the window's node id), "nodes" (each node added or changed, parents first: "id",
 * "parent", "children", "role", "name", "description", "states", "bounds" in physical pixels of the
 * frame, "actions", and for text fields "value", "caret" and "placeholder"), "removed" (ids),
 * "focus" (an id or null) and "announcements" (what the reader should say unasked: maps of "text"
 * and "politeness"). docs/embedding.md gives the schema and its mapping onto the platforms'
 * readers. The bytes are valid during the call. Only for a module drawn into a game frame; a null
 * fn stops the calls. */
typedef void (*sdkui_accessibility_fn)(const uint8_t* update, size_t size, void* user_data);
SDKUI_EXPORT sdkui_status sdkui_set_accessibility_callback(sdkui_module* module,
                                                           sdkui_accessibility_fn fn,
                                                           void* user_data);
/* What a reader asks of a node of the last update: "press", "toggle", "focus", or "setvalue"
 * with utf8 (a text field's whole new text, bounded as typing is; null for the other actions).
 * SDKUI_FAILED, with one console line, for a node not shown now or an action it does not take:
 * a hidden control never acts. */
SDKUI_EXPORT sdkui_status sdkui_accessibility_action(sdkui_module* module, int64_t node,
                                                     const char* action, const char* utf8);

/* The module's QQuickWindow, to show or embed; null for a null handle, and for a module drawn
 * into a game frame until its first frame (that window is never shown). */
SDKUI_EXPORT void* sdkui_window(sdkui_module* module);
/* Shows the module's own window, and hides it again (the pages and their state stay). A module
 * drawn into a game frame has no window to show: it is shown by drawing its frames, and hidden by
 * not drawing them; these return SDKUI_FAILED with one console line. */
SDKUI_EXPORT sdkui_status sdkui_show(sdkui_module* module);
SDKUI_EXPORT sdkui_status sdkui_hide(sdkui_module* module);

/* The standard encoding for a C host, so that it never writes bytes by hand. These need no module
 * and may be used on any thread.
 *
 * A call to the module: a method name and a map of texts, flags and numbers, such as
 * "NoticeScreen.setState" with a state map. Every function is safe with a null builder. */
typedef struct sdkui_call_builder sdkui_call_builder;
/* Null for a null method. Texts, keys and the method name are UTF-8: one that is not is refused
 * (SDKUI_FAILED, or null from sdkui_call_begin) with one console line, and the call keeps what it
 * had. */
SDKUI_EXPORT sdkui_call_builder* sdkui_call_begin(const char* method);
SDKUI_EXPORT sdkui_status sdkui_call_add_text(sdkui_call_builder* call, const char* key,
                                              const char* utf8);
SDKUI_EXPORT sdkui_status sdkui_call_add_flag(sdkui_call_builder* call, const char* key, int flag);
SDKUI_EXPORT sdkui_status sdkui_call_add_number(sdkui_call_builder* call, const char* key,
                                                double number);
/* The encoded call, for sdkui_handle_message; valid until the builder gets more or is freed. */
SDKUI_EXPORT const uint8_t* sdkui_call_bytes(sdkui_call_builder* call, size_t* size);
SDKUI_EXPORT void sdkui_call_free(sdkui_call_builder* call);

/* A call from the module, as the sink receives it: its method name ("requestinitialstate",
 * "dismiss", an action's name), and its argument when that is a text (the screen type that asks
 * for its first state), each copied with a terminating zero into room bytes. SDKUI_FAILED when the
 * message is no call, the argument is no text, or room is too small (nothing is then written). */
SDKUI_EXPORT sdkui_status sdkui_call_method(const uint8_t* message, size_t size, char* method,
                                            size_t room);
SDKUI_EXPORT sdkui_status sdkui_call_text_argument(const uint8_t* message, size_t size, char* text,
                                                   size_t room);
/* A call whose argument is a list ("submit" sends the form's texts and tick, "gametapped" the
 * game's name): how many items it holds, and the item at index as a text (copied with a
 * terminating zero into room bytes), a flag (1 or 0) or a number, as sdkui_call_add_text, _flag
 * and _number put them into a map. SDKUI_FAILED when the message is no call, its argument no
 * list, index past its end, the item of another kind, or room too small (nothing is then
 * written). */
SDKUI_EXPORT sdkui_status sdkui_call_list_size(const uint8_t* message, size_t size, size_t* count);
SDKUI_EXPORT sdkui_status sdkui_call_list_text(const uint8_t* message, size_t size, size_t index,
                                               char* text, size_t room);
SDKUI_EXPORT sdkui_status sdkui_call_list_flag(const uint8_t* message, size_t size, size_t index,
                                               int* flag);
SDKUI_EXPORT sdkui_status sdkui_call_list_number(const uint8_t* message, size_t size, size_t index,
                                                 double* number);

/* Reading an accessibility update straight from its bytes (each call decodes them again; for a
 * whole update use the sdkui_tree_update handle below): how many nodes it holds, and of the node at
 * index a whole number ("id", "parent", "caret"), a text ("role", "name", "description", "value",
 * "placeholder"; copied with a terminating zero into room bytes), and whether a word is among its
 * states or actions (has 1 or 0). SDKUI_FAILED when the bytes are no update, index is past its
 * nodes, the node has no such key of that kind, or room is too small. */
SDKUI_EXPORT sdkui_status sdkui_accessibility_node_count(const uint8_t* update, size_t size,
                                                         size_t* count);
SDKUI_EXPORT sdkui_status sdkui_accessibility_node_number(const uint8_t* update, size_t size,
                                                          size_t index, const char* key,
                                                          double* number);
SDKUI_EXPORT sdkui_status sdkui_accessibility_node_text(const uint8_t* update, size_t size,
                                                        size_t index, const char* key, char* text,
                                                        size_t room);
SDKUI_EXPORT sdkui_status sdkui_accessibility_node_has(const uint8_t* update, size_t size,
                                                       size_t index, const char* word, int* has);

/* Reading an accessibility update whole, in C: decoded once into a handle (null when the bytes
 * are no update), then every field of the schema read from it, each call in constant time, so a
 * game mirrors an update of thousands of nodes in well under a frame. The handle needs no module
 * and no thread of its own; free it with sdkui_tree_update_free. Every reader returns
 * SDKUI_NULL_ARGUMENT for a null handle or out pointer, and SDKUI_FAILED for an index past its
 * list or a key the node has not with that kind (nothing is then written). */
typedef struct sdkui_tree_update sdkui_tree_update;
SDKUI_EXPORT sdkui_tree_update* sdkui_tree_update_read(const uint8_t* bytes, size_t size);
SDKUI_EXPORT void sdkui_tree_update_free(sdkui_tree_update* update);
/* The window's node; the node with the focus (has_focus 0 when none has it). */
SDKUI_EXPORT sdkui_status sdkui_tree_update_root(const sdkui_tree_update* update, int64_t* root);
SDKUI_EXPORT sdkui_status sdkui_tree_update_focus(const sdkui_tree_update* update, int* has_focus,
                                                  int64_t* focus);
/* How many items a list holds: "nodes" (added or changed, parents first), "removed" (ids) or
 * "announcements". */
SDKUI_EXPORT sdkui_status sdkui_tree_update_count(const sdkui_tree_update* update, const char* list,
                                                  size_t* count);
SDKUI_EXPORT sdkui_status sdkui_tree_update_removed(const sdkui_tree_update* update, size_t index,
                                                    int64_t* id);
/* Texts are copied with their terminating zero into room bytes; needed, if not null, is set to
 * the bytes that takes, also when room is too small (SDKUI_FAILED). A null text with room 0 only
 * asks for needed. assertive is 1 for what interrupts the reader, 0 for what waits. */
SDKUI_EXPORT sdkui_status sdkui_tree_update_announcement(const sdkui_tree_update* update,
                                                         size_t index, char* text, size_t room,
                                                         size_t* needed, int* assertive);
/* Of the node at index of "nodes": a whole number ("id", "parent", "caret"), a text ("role",
 * "name", "description", "value", "placeholder"), whether a word is among its states or
 * actions, its children's ids in reading order, and its bounds in physical pixels of the frame. */
SDKUI_EXPORT sdkui_status sdkui_tree_node_number(const sdkui_tree_update* update, size_t index,
                                                 const char* key, int64_t* number);
SDKUI_EXPORT sdkui_status sdkui_tree_node_text(const sdkui_tree_update* update, size_t index,
                                               const char* key, char* text, size_t room,
                                               size_t* needed);
SDKUI_EXPORT sdkui_status sdkui_tree_node_has(const sdkui_tree_update* update, size_t index,
                                              const char* word, int* has);
SDKUI_EXPORT sdkui_status sdkui_tree_node_child_count(const sdkui_tree_update* update, size_t index,
                                                      size_t* count);
SDKUI_EXPORT sdkui_status sdkui_tree_node_child(const sdkui_tree_update* update, size_t index,
                                                size_t child, int64_t* id);
SDKUI_EXPORT sdkui_status sdkui_tree_node_bounds(const sdkui_tree_update* update, size_t index,
                                                 double* x, double* y, double* width,
                                                 double* height);

#ifdef __cplusplus
}
#endif

#endif
