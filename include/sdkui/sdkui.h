#ifndef SDKUI_SDKUI_H
#define SDKUI_SDKUI_H

/* The C interface of sdkui, for engines and languages with a C foreign-function interface. It
 * offers what include/sdkui/module.h offers C++: an opaque module handle, the routes, the host's
 * messages in the standard binary method encoding (docs/protocol.md), the view metrics and the
 * asset folders. No exception and no C++ type crosses it. Every function is safe with a null
 * handle or a null buffer: it then returns SDKUI_NULL_ARGUMENT and does nothing else.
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
 * application skips this). argc and argv must outlive it. */
sdkui_status sdkui_init_application(int* argc, char** argv);
/* Runs the Qt event loop: replies, animations and drawing happen. 0 does the work that is pending
 * and returns at once (what a game that owns its loop calls once per frame); N keeps running the
 * loop for about N milliseconds, so the call blocks that long. */
sdkui_status sdkui_process_events(int milliseconds);

/* Creates a module whose outgoing calls go to sink; null when there is no sink or no Qt GUI
 * application. */
sdkui_module* sdkui_create(sdkui_sink_fn sink, void* user_data);
void sdkui_destroy(sdkui_module* module);

sdkui_status sdkui_start(sdkui_module* module, const char* route);
sdkui_status sdkui_push_route(sdkui_module* module, const char* route);
sdkui_status sdkui_pop_route(sdkui_module* module);

/* Hands in one host message; on_reply runs once, before this returns. */
sdkui_status sdkui_handle_message(sdkui_module* module, const char* channel, const uint8_t* message,
                                  size_t size, sdkui_reply_fn on_reply, void* user_data);
/* Answers a module call. A null reply with size 0 is the empty "not implemented" answer. */
sdkui_status sdkui_reply(sdkui_pending_reply* reply, const uint8_t* bytes, size_t size);

sdkui_status sdkui_set_view_size(sdkui_module* module, double width, double height);
sdkui_status sdkui_set_safe_area_insets(sdkui_module* module, double left, double top, double right,
                                        double bottom);
sdkui_status sdkui_set_keyboard_height(sdkui_module* module, double height);
sdkui_status sdkui_add_asset_folder(sdkui_module* module, const char* folder);

/* The module's QQuickWindow, to show or embed; null for a null handle. */
void* sdkui_window(sdkui_module* module);
/* Shows the module's own window, and hides it again (the pages and their state stay). */
sdkui_status sdkui_show(sdkui_module* module);
sdkui_status sdkui_hide(sdkui_module* module);

#ifdef __cplusplus
}
#endif

#endif
