// The C interface over Module: handles, status codes, and no exception across the boundary.

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/console.h"
#include "gui_thread.h"
#include "sdkui/module.h"
#include "sdkui/sdkui.h"

// Exposes sdkui::Module to C through opaque handles, turning missing arguments, wrong threads,
// refusals and exceptions into status codes. Most entry points pass a small lambda to withModule,
// which checks the call and then runs the lambda under guarded. Two process-wide stores connect
// callbacks with their answers: a table of tokens for messages sent to the game, answered through
// sdkui_reply, and a stack of asset requests, filled through sdkui_asset_found while the reader
// runs. Both work without a lock and rely on the GUI-thread check coming first. An application
// must exist before a module can be created.
struct sdkui_module {
    // Owned by the handle. withModule treats a handle with an empty pointer like a null handle,
    // since it hands out a reference to the module.
    std::unique_ptr<sdkui::Module> module;
};

// An asset the game's reader is asked for: where its bytes go.
struct sdkui_asset_request {
    // Stays empty until sdkui_asset_found fills it, so a reader that gave no answer can be told
    // from one that gave zero bytes: the second leaves a present but empty Bytes.
    std::optional<sdkui::Bytes> bytes;
};

namespace {

// The calls of every module that await the game's answer. The game holds a token, never a
// pointer to memory: an answer given twice, or after its module was destroyed, finds nothing
// and is refused instead of touching freed memory. Only the GUI thread reads or writes it.
class PendingReplies {
public:
    // Stores the answer under a fresh number and returns that number in the shape of a pointer.
    // The first call gets 1 and the second 2. A token of 0 would be a null pointer, which
    // sdkui_reply refuses as a missing argument.
    sdkui_pending_reply* add(const sdkui_module* owner, sdkui::ReplyCallback answer) {
        const std::uintptr_t token = next_++;
        entries_.emplace(token, Entry{owner, std::move(answer)});
        return reinterpret_cast<sdkui_pending_reply*>(token);
    }

    // Removes the entry and gives its answer, or an empty function for an unknown token.
    sdkui::ReplyCallback take(const sdkui_pending_reply* reply) {
        // The pointer is turned back into its number and looked up. It is not dereferenced, so any
        // value a game passes can be tested here.
        const auto found = entries_.find(reinterpret_cast<std::uintptr_t>(reply));
        if (found == entries_.end()) {
            return {};
        }
        // Moved out and erased before the caller runs it, so an answer that leads to new messages,
        // or to a second reply with the same token, meets a table that is already up to date.
        sdkui::ReplyCallback answer = std::move(found->second.answer);
        entries_.erase(found);
        return answer;
    }

    // Drops the waiting answers of one module without calling them. A later sdkui_reply with one
    // of those tokens gets SDKUI_NOT_PENDING.
    void forget(const sdkui_module* owner) {
        // Walks the whole table, because entries are keyed by token and not by owner.
        std::erase_if(entries_, [owner](const auto& entry) { return entry.second.owner == owner; });
    }

private:
    struct Entry {
        // Serves only to be compared by address in forget.
        const sdkui_module* owner;
        sdkui::ReplyCallback answer;
    };
    std::unordered_map<std::uintptr_t, Entry> entries_;
    // The next token to give out. It only counts up, and take and forget do not set it back, so a
    // late reply cannot land on the answer of a newer call.
    std::uintptr_t next_ = 1;
};

// One table serves all modules, which is why sdkui_reply needs no module handle. The local static
// is built at the first call, so it does not depend on the order in which other static objects are
// built.
PendingReplies& pendingReplies() {
    static PendingReplies replies;
    return replies;
}

// The asset requests being asked now, innermost last (a reader may call the module, which may ask
// again): sdkui_asset_found takes only these, and never touches a request that is gone.
std::vector<sdkui_asset_request*>& askedRequests() {
    // Holds addresses of locals in the lambda of sdkui_set_asset_reader, pushed just before the
    // game's function runs and popped just after it returns.
    static std::vector<sdkui_asset_request*> asked;
    return asked;
}

// Runs work, turning any escaping failure into SDKUI_FAILED with one console line.
template <typename Work>
sdkui_status guarded(const char* what, Work work) noexcept {
    try {
        // What work returns is dropped here. A caller that needs a result captures a variable, as
        // withModule does with done.
        work();
        return SDKUI_OK;
    } catch (const std::exception& failure) {
        sdkui::printToConsole(std::string(what) + " failed: " + failure.what());
    } catch (...) {
        // An exception of another type has no text to print, so the line carries only the name of
        // the call.
        sdkui::printToConsole(std::string(what) + " failed");
    }
    return SDKUI_FAILED;
}

// Every call on a module checks in one order: the handle, the thread, then the arguments
// (argumentsGiven: no pointer it needs is null). work returns whether it was done (false: the
// module printed why) or nothing when it cannot fail.
template <typename Work>
sdkui_status withModule(sdkui_module* handle, const char* what, bool argumentsGiven,
                        Work work) noexcept {
    if (handle == nullptr || !handle->module) {
        return SDKUI_NULL_ARGUMENT;
    }
    if (!sdkui::onGuiThread(what)) {
        return SDKUI_WRONG_THREAD;
    }
    // Tested last, so a call from the wrong thread that also lacks an argument is answered with
    // SDKUI_WRONG_THREAD.
    if (!argumentsGiven) {
        return SDKUI_NULL_ARGUMENT;
    }
    // Starts true so that work without a result counts as done. Only work that returns a bool
    // overwrites it.
    bool done = true;
    const sdkui_status status = guarded(what, [&] {
        // Chosen at compile time from the return type of work. Any type other than bool takes the
        // second branch and its result is dropped, so a lambda that can refuse must return exactly
        // bool.
        if constexpr (std::is_same_v<decltype(work(*handle->module)), bool>) {
            done = work(*handle->module);
        } else {
            work(*handle->module);
        }
    });
    // done counts only when nothing was thrown. Work that returns false gives SDKUI_OK from
    // guarded and becomes SDKUI_FAILED here; work that throws already has SDKUI_FAILED and leaves
    // done true.
    return status == SDKUI_OK && !done ? SDKUI_FAILED : status;
}

// For calls without a pointer that must be present. SDKUI_NULL_ARGUMENT from these can only mean
// the handle, and a null callback is left for the lambda to deal with.
template <typename Work>
sdkui_status withModule(sdkui_module* handle, const char* what, Work work) noexcept {
    return withModule(handle, what, true, std::move(work));
}

// Whether value is one of an enumeration's kinds, from first to last; one console line if not.
template <typename Enum>
bool inRange(const char* what, Enum value, Enum first, Enum last, const char* kind) {
    // Both ends belong to the range, and the kinds between them must have no gaps. A C caller can
    // pass any integer as an enumeration, so the callers join this test with && in front of the
    // cast, and the module does not see a value outside the range.
    if (value >= first && value <= last) {
        return true;
    }
    sdkui::printToConsole(std::string(what) + ": " + std::to_string(int(value)) + " is not " +
                          kind + "; ignored");
    return false;
}

// Builds a handle for either presentation. It returns null without a sink, without an application,
// on the wrong thread, or when constructing the Module throws.
sdkui_module* createModule(sdkui_sink_fn sink, void* user_data, sdkui::Presentation presentation,
                           const char* what) {
    // The tests stop at the first that holds, so onGuiThread is asked only once there is an
    // application whose thread can be compared.
    if (sink == nullptr || QGuiApplication::instance() == nullptr || !sdkui::onGuiThread(what)) {
        return nullptr;
    }
    // The handle comes before its module because the sink lambda keeps the handle's address as the
    // owner of pending replies. A message sent while the Module is still being constructed already
    // has its owner.
    auto handle = std::make_unique<sdkui_module>();
    const sdkui_status status = guarded(what, [&] {
        handle->module = std::make_unique<sdkui::Module>(
            [sink, user_data, owner = handle.get()](std::string_view channel, sdkui::Bytes message,
                                                    sdkui::ReplyCallback onReply) {
                // A string_view need not end in a zero, and a C sink expects one. This copy and
                // the message bytes last only until the lambda returns, so a game that wants them
                // later must copy them inside its sink.
                const std::string name(channel);
                // Registered before the sink runs, because the game may call sdkui_reply from
                // inside it and the token must be found by then.
                sdkui_pending_reply* pending = pendingReplies().add(owner, std::move(onReply));
                sink(name.c_str(), message.data(), message.size(), pending, user_data);
            },
            presentation);
    });
    // On success the caller owns the handle and gives it back through sdkui_destroy. On failure
    // the unique_ptr still holds it and frees it on return.
    return status == SDKUI_OK ? handle.release() : nullptr;
}

// Qt ends the process when its platform cannot start. Without a display there is no desktop
// platform: a game that draws the module into its own frame needs none, so Qt runs without
// windows; a platform the game named that needs a display it lacks is refused instead.
bool choosePlatform() {
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // A variable that is set but empty reads the same as one that is not set, so both leave the
    // choice to this function.
    if (named.isEmpty()) {
        if (!x11 && !wayland) {
            // Takes effect because sdkui_init_application calls this function before it constructs
            // QGuiApplication, which reads the variable while starting.
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return true;
    }
    // The variable may hold options after a colon and further platforms after a semicolon; the
    // first name decides here. For example, "xcb:option" gives "xcb", and "wayland;xcb" gives
    // "wayland".
    const QString platform = named.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(';'), 0, 0);
    // A prefix test for Wayland, since its platform names come in variants such as wayland-egl.
    // Names that match neither test, such as offscreen, are let through.
    if ((platform == QLatin1String("xcb") && !x11) ||
        (platform.startsWith(QLatin1String("wayland")) && !wayland)) {
        sdkui::printToConsole("sdkui_init_application: Qt's platform \"" + platform.toStdString() +
                              "\" needs a display, and there is none");
        return false;
    }
    return true;
}

// What the game's target says, from a struct of this header or of an older, shorter one.
std::optional<sdkui::VulkanImage> vulkanImageOf(const sdkui_vulkan_target& target) {
    // size says how much of the struct the game's header knew. Everything through final_layout is
    // required, because the copy below reads it all. If final_layout began at byte 80, then 84
    // would be the smallest size accepted, as its int32_t takes 4 bytes.
    if (target.size < offsetof(sdkui_vulkan_target, final_layout) + sizeof(int32_t)) {
        sdkui::printToConsole("sdkui_render_vulkan_image: a target of " +
                              std::to_string(target.size) +
                              " bytes is shorter than any sdkui_vulkan_target; nothing drawn");
        return std::nullopt;
    }
    sdkui::VulkanImage image{.instance = target.instance,
                             .physicalDevice = target.physical_device,
                             .device = target.device,
                             .queueFamilyIndex = target.queue_family_index,
                             .queueIndex = target.queue_index,
                             .queue = target.queue,
                             .image = target.image,
                             .format = target.format,
                             .width = target.width,
                             .height = target.height,
                             .layout = target.layout,
                             .finalLayout = target.final_layout,
                             .usage = std::nullopt};
    // Read only when the game's struct reaches the last byte of usage; otherwise the read would
    // run past the game's memory. A shorter struct leaves the optional empty, which tells the
    // module that no usage was given, not that it was zero.
    if (target.size >= offsetof(sdkui_vulkan_target, usage) + sizeof(target.usage)) {
        image.usage = target.usage;
    }
    return image;
}

}  // namespace

extern "C" {

// Creates the application once. A further call from its thread, with both pointers given, returns
// SDKUI_OK and leaves the running application as it is.
sdkui_status sdkui_init_application(int* argc, char** argv) {
    // With an application, the thread that runs it is the one thread a game may call from.
    if (QGuiApplication::instance() != nullptr && !sdkui::onGuiThread("sdkui_init_application")) {
        return SDKUI_WRONG_THREAD;
    }
    if (argc == nullptr || argv == nullptr) {
        return SDKUI_NULL_ARGUMENT;
    }
    if (QGuiApplication::instance() != nullptr) {
        return SDKUI_OK;
    }
    // Runs before the constructor because a platform that cannot start would end the process
    // there, with no exception for guarded to catch.
    if (!choosePlatform()) {
        return SDKUI_FAILED;
    }
    // Qt keeps referring to argc and argv, so the variable and the array passed in must stay valid
    // for as long as the application, not just for this call.
    return guarded("sdkui_init_application", [&] {
        new QGuiApplication(*argc, argv);  // lives as long as the process
    });
}

// Has two modes: zero or less handles what is pending and returns, while a positive number runs an
// event loop for about that long, so 16 holds the caller for roughly 16 milliseconds.
sdkui_status sdkui_process_events(int milliseconds) {
    if (QGuiApplication::instance() == nullptr) {
        return SDKUI_NO_APPLICATION;
    }
    if (!sdkui::onGuiThread("sdkui_process_events")) {
        return SDKUI_WRONG_THREAD;
    }
    return guarded("sdkui_process_events", [&] {
        if (milliseconds <= 0) {
            // A game's turn each frame: the pending work, without a loop of its own.
            QCoreApplication::processEvents();
            // processEvents alone does not carry out deleteLater when no event loop runs around
            // it. Without this line, objects released that way by a game that only calls once a
            // frame would pile up.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return;
        }
        QEventLoop loop;
        // The loop is also the timer's receiver, so if it ends early for another reason, the timer
        // goes with it and does not fire into a loop that has left its scope.
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    });
}

// Differs from sdkui_create_offscreen only in the presentation given to the Module and the name
// passed along for console lines.
sdkui_module* sdkui_create(sdkui_sink_fn sink, void* user_data) {
    return createModule(sink, user_data, sdkui::Presentation::OwnWindow, "sdkui_create");
}

sdkui_module* sdkui_create_offscreen(sdkui_sink_fn sink, void* user_data) {
    return createModule(sink, user_data, sdkui::Presentation::GameFrame, "sdkui_create_offscreen");
}

// Accepts null and does nothing. From the wrong thread it also returns without destroying, and has
// no status to say so: the handle is then still alive and still the caller's to destroy.
void sdkui_destroy(sdkui_module* module) {
    if (module == nullptr || !sdkui::onGuiThread("sdkui_destroy")) {
        return;
    }
    (void)guarded("sdkui_destroy", [&] {
        // The stored answers are destroyed first, while the module that handed them out still
        // exists.
        pendingReplies().forget(module);
        // reset empties the pointer before it runs the destructor, so a call on this handle from a
        // callback during the teardown gets SDKUI_NULL_ARGUMENT and does not enter a
        // half-destroyed module.
        module->module.reset();
    });
    // Stands outside guarded, so the handle is freed even when something inside threw.
    delete module;
}

// The lambda returns nothing, so SDKUI_OK says only that start did not throw. The same goes for
// pushing and popping routes, handling a message and adding an asset folder.
sdkui_status sdkui_start(sdkui_module* module, const char* route) {
    return withModule(module, "sdkui_start", route != nullptr,
                      [&](sdkui::Module& m) { m.start(route); });
}

sdkui_status sdkui_push_route(sdkui_module* module, const char* route) {
    return withModule(module, "sdkui_push_route", route != nullptr,
                      [&](sdkui::Module& m) { m.pushRoute(route); });
}

sdkui_status sdkui_pop_route(sdkui_module* module) {
    return withModule(module, "sdkui_pop_route", [](sdkui::Module& m) { m.popRoute(); });
}

// The reply callback keeps on_reply and user_data as plain pointers, so what user_data points to
// must live for as long as a reply may still come.
sdkui_status sdkui_handle_message(sdkui_module* module, const char* channel, const uint8_t* message,
                                  size_t size, sdkui_reply_fn on_reply, void* user_data) {
    return withModule(
        module, "sdkui_handle_message", channel != nullptr && (message != nullptr || size == 0),
        [&](sdkui::Module& m) {
            // A null message with size 0 makes both ends of the range null, which gives an empty
            // copy.
            const sdkui::Bytes bytes(message, message + size);
            m.handleMessage(channel, bytes, [on_reply, user_data](sdkui::Bytes reply) {
                // The module gets a callable in any case; a game that wants no answer passes null
                // and the reply is dropped here. The bytes belong to this call, so on_reply must
                // copy what it keeps.
                if (on_reply != nullptr) {
                    on_reply(reply.data(), reply.size(), user_data);
                }
            });
        });
}

sdkui_status sdkui_reply(sdkui_pending_reply* reply, const uint8_t* bytes, size_t size) {
    if (reply == nullptr || (bytes == nullptr && size != 0)) {
        return SDKUI_NULL_ARGUMENT;
    }
    if (!sdkui::onGuiThread("sdkui_reply")) {
        return SDKUI_WRONG_THREAD;
    }
    // The token is used up before the answer runs. If the answer throws, the game gets
    // SDKUI_FAILED, and a second try with the same token gets SDKUI_NOT_PENDING.
    sdkui::ReplyCallback answer = pendingReplies().take(reply);
    if (!answer) {
        sdkui::printToConsole(
            "sdkui_reply: no call awaits this reply (answered already, or its module is gone)");
        return SDKUI_NOT_PENDING;
    }
    return guarded("sdkui_reply", [&] { answer(sdkui::Bytes(bytes, bytes + size)); });
}

// Shows the usual route of a refusal: setViewSize returns false, withModule stores it in done, and
// the game gets SDKUI_FAILED.
sdkui_status sdkui_set_view_size(sdkui_module* module, double width, double height) {
    return withModule(module, "sdkui_set_view_size",
                      [&](sdkui::Module& m) { return m.setViewSize(width, height); });
}

sdkui_status sdkui_set_safe_area_insets(sdkui_module* module, double left, double top, double right,
                                        double bottom) {
    return withModule(module, "sdkui_set_safe_area_insets", [&](sdkui::Module& m) {
        // The braces fill the insets by position, so this order must match the order of the
        // members they initialise.
        return m.setSafeAreaInsets({left, top, right, bottom});
    });
}

sdkui_status sdkui_set_keyboard_height(sdkui_module* module, double height) {
    return withModule(module, "sdkui_set_keyboard_height",
                      [&](sdkui::Module& m) { return m.setKeyboardHeight(height); });
}

sdkui_status sdkui_add_asset_folder(sdkui_module* module, const char* folder) {
    return withModule(module, "sdkui_add_asset_folder", folder != nullptr,
                      [&](sdkui::Module& m) { m.addAssetFolder(folder); });
}

sdkui_status sdkui_add_font_data(sdkui_module* module, const uint8_t* bytes, size_t size) {
    // Null with size 0 passes this check, which leaves it to addFontData to accept or refuse empty
    // data. Null with any other size is SDKUI_NULL_ARGUMENT.
    return withModule(module, "sdkui_add_font_data", bytes != nullptr || size == 0,
                      [&](sdkui::Module& m) {
                          return m.addFontData({bytes, size});
                      });
}

sdkui_status sdkui_set_asset_reader(sdkui_module* module, sdkui_asset_reader_fn fn,
                                    void* user_data) {
    return withModule(module, "sdkui_set_asset_reader", [&](sdkui::Module& m) {
        // A null fn hands over an empty reader. Wrapped in the lambda below, it would be called as
        // a null pointer at the first asset.
        if (fn == nullptr) {
            return m.setAssetReader({});
        }
        return m.setAssetReader([fn, user_data](std::string_view name) {
            const std::string terminated(name);
            // Lives on the stack for one question. The game gets its address, and that address
            // stands for this request only until fn returns.
            sdkui_asset_request request;
            // Listed before fn runs so that sdkui_asset_found can recognise it. If the reader for
            // A leads to a question for B, the list holds A, B; after B's reader returns it holds
            // A again, which can still be filled.
            askedRequests().push_back(&request);
            fn(terminated.c_str(), &request, user_data);
            askedRequests().pop_back();
            // A plain return would copy a member of a local, so the move saves copying the asset's
            // bytes.
            return std::move(request.bytes);
        });
    });
}

sdkui_status sdkui_asset_found(sdkui_asset_request* request, const uint8_t* bytes, size_t size) {
    // Comes before the other tests, because the list of requests may be read only on the GUI
    // thread.
    if (!sdkui::onGuiThread("sdkui_asset_found")) {
        return SDKUI_WRONG_THREAD;
    }
    if (request == nullptr || (bytes == nullptr && size != 0)) {
        return SDKUI_NULL_ARGUMENT;
    }
    // The pointer is compared with the list before anything is written through it. Any entry
    // counts, not just the innermost, so an outer request can be filled while a nested one is
    // being asked.
    if (std::ranges::find(askedRequests(), request) == askedRequests().end()) {
        sdkui::printToConsole(
            "sdkui_asset_found: no asset is asked for with this request (its reader returned)");
        return SDKUI_NOT_PENDING;
    }
    // Copies the bytes, so the game may free its buffer on return. A second call for the same
    // request replaces what the first one gave.
    return guarded("sdkui_asset_found",
                   [&] { request->bytes = sdkui::Bytes(bytes, bytes + size); });
}

sdkui_status sdkui_add_font_file(sdkui_module* module, const char* path) {
    return withModule(module, "sdkui_add_font_file", path != nullptr,
                      [&](sdkui::Module& m) { return m.addFontFile(path); });
}

// Returns a pointer and so has no status to give: a missing handle, an empty module and the wrong
// thread all come back as null. The order of the tests keeps a null handle from being
// dereferenced.
void* sdkui_window(sdkui_module* module) {
    return module != nullptr && module->module && sdkui::onGuiThread("sdkui_window")
               ? module->module->window()
               : nullptr;
}

sdkui_status sdkui_show(sdkui_module* module) {
    return withModule(module, "sdkui_show", [](sdkui::Module& m) { return m.show(); });
}

sdkui_status sdkui_hide(sdkui_module* module) {
    return withModule(module, "sdkui_hide", [](sdkui::Module& m) { return m.hide(); });
}

sdkui_status sdkui_set_frame_target(sdkui_module* module, sdkui_frame_target target) {
    // The C value becomes the C++ one by a plain cast, so both enumerations must use the same
    // numbers. These assertions stop the build if the listed ones drift apart.
    static_assert(int(sdkui::FrameTarget::GlTexture) == SDKUI_FRAME_GL_TEXTURE);
    static_assert(int(sdkui::FrameTarget::VulkanImage) == SDKUI_FRAME_VULKAN_IMAGE);
    return withModule(module, "sdkui_set_frame_target", [&](sdkui::Module& m) {
        // On a value outside the range, && skips setFrameTarget, the lambda returns false and the
        // game gets SDKUI_FAILED.
        return inRange("sdkui_set_frame_target", target, SDKUI_FRAME_PIXELS,
                       SDKUI_FRAME_VULKAN_IMAGE, "a kind of frame") &&
               m.setFrameTarget(sdkui::FrameTarget(target));
    });
}

sdkui_status sdkui_set_device_pixel_ratio(sdkui_module* module, double ratio) {
    return withModule(module, "sdkui_set_device_pixel_ratio",
                      [&](sdkui::Module& m) { return m.setDevicePixelRatio(ratio); });
}

sdkui_status sdkui_render_pixels(sdkui_module* module, uint8_t* rgba, int width, int height,
                                 int stride) {
    // Only the pointer is tested here. The sizes and the stride go on to renderPixels, whose false
    // becomes SDKUI_FAILED.
    return withModule(module, "sdkui_render_pixels", rgba != nullptr, [&](sdkui::Module& m) {
        return m.renderPixels(rgba, width, height, stride);
    });
}

sdkui_status sdkui_render_bgra_pixels(sdkui_module* module, uint8_t* bgra, int width, int height,
                                      int stride) {
    return withModule(module, "sdkui_render_bgra_pixels", bgra != nullptr, [&](sdkui::Module& m) {
        return m.renderBgraPixels(bgra, width, height, stride);
    });
}

sdkui_status sdkui_render_gl_texture(sdkui_module* module, unsigned int texture, int width,
                                     int height) {
    return withModule(module, "sdkui_render_gl_texture",
                      [&](sdkui::Module& m) { return m.renderGlTexture(texture, width, height); });
}

sdkui_status sdkui_render_vulkan_image(sdkui_module* module, const sdkui_vulkan_target* target) {
    return withModule(module, "sdkui_render_vulkan_image", target != nullptr,
                      [&](sdkui::Module& m) {
                          const std::optional<sdkui::VulkanImage> image = vulkanImageOf(*target);
                          // An empty image means the target was too short, which vulkanImageOf has
                          // already reported. The module is then not asked to draw and the game
                          // gets SDKUI_FAILED.
                          return image && m.renderVulkanImage(*image);
                      });
}

sdkui_status sdkui_changed_rect(sdkui_module* module, sdkui_rect* out) {
    return withModule(module, "sdkui_changed_rect", out != nullptr, [&](sdkui::Module& m) {
        sdkui::FrameRect changed;
        // The rectangle goes through a local, so out keeps its old contents when the module has
        // none to give.
        if (!m.changedRect(changed)) {
            return false;
        }
        *out = {changed.x, changed.y, changed.width, changed.height};
        return true;
    });
}

sdkui_status sdkui_redraw_whole(sdkui_module* module) {
    return withModule(module, "sdkui_redraw_whole",
                      [](sdkui::Module& m) { return m.redrawWhole(); });
}

sdkui_status sdkui_prewarm(sdkui_module* module, void (*fn)(void* user_data), void* user_data) {
    return withModule(module, "sdkui_prewarm", [&](sdkui::Module& m) {
        // A null fn takes the overload without a callback. Otherwise the lambda holds fn and
        // user_data by value, so it does not depend on this call's parameters still being there
        // when it runs.
        return fn == nullptr ? m.prewarm() : m.prewarm([fn, user_data] { fn(user_data); });
    });
}

sdkui_status sdkui_set_frame_callback(sdkui_module* module, void (*fn)(void* user_data),
                                      void* user_data) {
    // What user_data points to must stay valid for as long as the module may call fn. A null fn
    // passes an empty callback.
    return withModule(module, "sdkui_set_frame_callback", [&](sdkui::Module& m) {
        return fn == nullptr ? m.setFrameCallback({})
                             : m.setFrameCallback([fn, user_data] { fn(user_data); });
    });
}

sdkui_status sdkui_pointer(sdkui_module* module, sdkui_pointer_kind kind, int id, double x,
                           double y) {
    // Cancel is the last kind in the range tested below, so a kind added or removed before it on
    // one side only stops the build.
    static_assert(int(sdkui::PointerPhase::Cancel) == SDKUI_POINTER_CANCEL);
    return withModule(module, "sdkui_pointer", [&](sdkui::Module& m) {
        return inRange("sdkui_pointer", kind, SDKUI_POINTER_DOWN, SDKUI_POINTER_CANCEL,
                       "a pointer kind") &&
               m.pointer(sdkui::PointerPhase(kind), id, x, y);
    });
}

sdkui_status sdkui_scroll(sdkui_module* module, double x, double y, double notches_x,
                          double notches_y) {
    return withModule(module, "sdkui_scroll",
                      [&](sdkui::Module& m) { return m.scroll(x, y, notches_x, notches_y); });
}

sdkui_status sdkui_key(sdkui_module* module, sdkui_key_code key, int pressed) {
    static_assert(int(sdkui::KeyCode::Space) == SDKUI_KEY_SPACE);
    return withModule(module, "sdkui_key", [&](sdkui::Module& m) {
        // A key code outside these two ends is refused, so adding one beyond them means changing
        // this range and the assertion above. Any pressed value other than 0 counts as down.
        return inRange("sdkui_key", key, SDKUI_KEY_LEFT, SDKUI_KEY_SPACE, "a key code") &&
               m.key(sdkui::KeyCode(key), pressed != 0);
    });
}

sdkui_status sdkui_text(sdkui_module* module, const char* utf8) {
    return withModule(module, "sdkui_text", utf8 != nullptr,
                      [&](sdkui::Module& m) { return m.commitText(utf8); });
}

sdkui_status sdkui_compose_text(sdkui_module* module, const char* utf8) {
    return withModule(module, "sdkui_compose_text", utf8 != nullptr,
                      [&](sdkui::Module& m) { return m.composeText(utf8); });
}

sdkui_status sdkui_set_text_input_callback(sdkui_module* module, sdkui_text_input_fn fn,
                                           void* user_data) {
    return withModule(module, "sdkui_set_text_input_callback", [&](sdkui::Module& m) {
        if (fn == nullptr) {
            return m.setTextInputCallback({});
        }
        return m.setTextInputCallback([fn, user_data](const sdkui::TextInputRequest& request) {
            // The rectangle is passed along even when wanted is false, so a game should look at
            // the first argument before using the rest.
            fn(request.wanted ? 1 : 0, request.x, request.y, request.width, request.height,
               user_data);
        });
    });
}

sdkui_status sdkui_set_accessibility_callback(sdkui_module* module, sdkui_accessibility_fn fn,
                                              void* user_data) {
    return withModule(module, "sdkui_set_accessibility_callback", [&](sdkui::Module& m) {
        if (fn == nullptr) {
            return m.setAccessibilityCallback({});
        }
        return m.setAccessibilityCallback([fn, user_data](const sdkui::Bytes& update) {
            // The bytes are lent for the length of this call; a game that reads the update later
            // must copy them.
            fn(update.data(), update.size(), user_data);
        });
    });
}

sdkui_status sdkui_accessibility_action(sdkui_module* module, int64_t node, const char* action,
                                        const char* utf8) {
    return withModule(module, "sdkui_accessibility_action", action != nullptr,
                      [&](sdkui::Module& m) {
                          // utf8 is optional, unlike action: a null is replaced by a literal, so
                          // that accessibilityAction is not handed a null pointer.
                          return m.accessibilityAction(node, action, utf8 != nullptr ? utf8 : "");
                      });
}

}  // extern "C"
