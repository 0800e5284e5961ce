-- sdkui for LuaJIT games (LÖVE, or any engine that embeds LuaJIT with its FFI):
-- the C interface of include/sdkui/sdkui.h, with modules as Lua objects, the host's calls built
-- from Lua tables and the module's calls read into them.
--
--   local sdkui = require("sdkui")
--   sdkui.load("libsdkui.so.1")               -- once; the library stays loaded for the process
--   local module = sdkui.offscreen(function(module, call) ... end)
--
-- Callbacks: LuaJIT has a few hundred C callback slots for a whole process, so the binding makes
-- one C callback of each kind for the Lua state and finds the module by a number it gives C as
-- user data; a game may make a module per visit for hours.
--
-- A restart of the Lua state (LÖVE's love.event.quit("restart"), a scripting reload): a module
-- calls into Lua functions that die with their state, so every module still alive is destroyed
-- when its state closes, and a module dropped by the game is destroyed when it is collected.
-- The library and Qt's application stay for the process: the library is linked never to be
-- unloaded, and the arguments handed to Qt are allocated once and never freed.
local ffi = require("ffi")

ffi.cdef [[
void* malloc(size_t size);
typedef struct sdkui_module sdkui_module;
typedef struct sdkui_pending_reply sdkui_pending_reply;
typedef struct sdkui_asset_request sdkui_asset_request;
typedef struct sdkui_call_builder sdkui_call_builder;
typedef struct sdkui_tree_update sdkui_tree_update;
typedef struct sdkui_rect { int x, y, width, height; } sdkui_rect;
typedef void (*sdkui_sink_fn)(const char*, const uint8_t*, size_t, sdkui_pending_reply*, void*);
typedef void (*sdkui_reply_fn)(const uint8_t*, size_t, void*);
typedef void (*sdkui_notify_fn)(void*);
typedef void (*sdkui_asset_reader_fn)(const char*, sdkui_asset_request*, void*);
typedef void (*sdkui_text_input_fn)(int, double, double, double, double, void*);
typedef void (*sdkui_accessibility_fn)(const uint8_t*, size_t, void*);

int sdkui_init_application(int* argc, char** argv);
int sdkui_process_events(int milliseconds);
sdkui_module* sdkui_create(sdkui_sink_fn sink, void* user_data);
sdkui_module* sdkui_create_offscreen(sdkui_sink_fn sink, void* user_data);
void sdkui_destroy(sdkui_module* module);
int sdkui_start(sdkui_module* module, const char* route);
int sdkui_push_route(sdkui_module* module, const char* route);
int sdkui_pop_route(sdkui_module* module);
int sdkui_prewarm(sdkui_module* module, sdkui_notify_fn fn, void* user_data);
int sdkui_handle_message(sdkui_module* module, const char* channel, const uint8_t* message,
                         size_t size, sdkui_reply_fn on_reply, void* user_data);
int sdkui_reply(sdkui_pending_reply* reply, const uint8_t* bytes, size_t size);
int sdkui_set_view_size(sdkui_module* module, double width, double height);
int sdkui_set_safe_area_insets(sdkui_module* module, double left, double top, double right,
                               double bottom);
int sdkui_set_keyboard_height(sdkui_module* module, double height);
int sdkui_add_asset_folder(sdkui_module* module, const char* folder);
int sdkui_add_font_file(sdkui_module* module, const char* path);
int sdkui_add_font_data(sdkui_module* module, const uint8_t* bytes, size_t size);
int sdkui_set_asset_reader(sdkui_module* module, sdkui_asset_reader_fn fn, void* user_data);
int sdkui_asset_found(sdkui_asset_request* request, const uint8_t* bytes, size_t size);
int sdkui_set_frame_target(sdkui_module* module, int target);
int sdkui_set_device_pixel_ratio(sdkui_module* module, double ratio);
int sdkui_render_pixels(sdkui_module* module, uint8_t* rgba, int width, int height, int stride);
int sdkui_render_bgra_pixels(sdkui_module* module, uint8_t* bgra, int width, int height,
                             int stride);
int sdkui_render_gl_texture(sdkui_module* module, unsigned int texture, int width, int height);
int sdkui_changed_rect(sdkui_module* module, sdkui_rect* out);
int sdkui_redraw_whole(sdkui_module* module);
int sdkui_set_frame_callback(sdkui_module* module, sdkui_notify_fn fn, void* user_data);
int sdkui_pointer(sdkui_module* module, int kind, int id, double x, double y);
int sdkui_scroll(sdkui_module* module, double x, double y, double notches_x, double notches_y);
int sdkui_key(sdkui_module* module, int key, int pressed);
int sdkui_text(sdkui_module* module, const char* utf8);
int sdkui_compose_text(sdkui_module* module, const char* utf8);
int sdkui_set_text_input_callback(sdkui_module* module, sdkui_text_input_fn fn, void* user_data);
int sdkui_set_accessibility_callback(sdkui_module* module, sdkui_accessibility_fn fn,
                                     void* user_data);
int sdkui_accessibility_action(sdkui_module* module, int64_t node, const char* action,
                               const char* utf8);
int sdkui_show(sdkui_module* module);
int sdkui_hide(sdkui_module* module);

sdkui_call_builder* sdkui_call_begin(const char* method);
int sdkui_call_add_text(sdkui_call_builder* call, const char* key, const char* utf8);
int sdkui_call_add_flag(sdkui_call_builder* call, const char* key, int flag);
int sdkui_call_add_number(sdkui_call_builder* call, const char* key, double number);
const uint8_t* sdkui_call_bytes(sdkui_call_builder* call, size_t* size);
void sdkui_call_free(sdkui_call_builder* call);
int sdkui_call_method(const uint8_t* message, size_t size, char* method, size_t room);
int sdkui_call_text_argument(const uint8_t* message, size_t size, char* text, size_t room);
int sdkui_call_list_size(const uint8_t* message, size_t size, size_t* count);
int sdkui_call_list_text(const uint8_t* message, size_t size, size_t index, char* text,
                         size_t room);
int sdkui_call_list_flag(const uint8_t* message, size_t size, size_t index, int* flag);
int sdkui_call_list_number(const uint8_t* message, size_t size, size_t index, double* number);

sdkui_tree_update* sdkui_tree_update_read(const uint8_t* bytes, size_t size);
void sdkui_tree_update_free(sdkui_tree_update* update);
int sdkui_tree_update_root(const sdkui_tree_update* update, int64_t* root);
int sdkui_tree_update_focus(const sdkui_tree_update* update, int* has_focus, int64_t* focus);
int sdkui_tree_update_count(const sdkui_tree_update* update, const char* list, size_t* count);
int sdkui_tree_update_removed(const sdkui_tree_update* update, size_t index, int64_t* id);
int sdkui_tree_update_announcement(const sdkui_tree_update* update, size_t index, char* text,
                                   size_t room, size_t* needed, int* assertive);
int sdkui_tree_node_number(const sdkui_tree_update* update, size_t index, const char* key,
                           int64_t* number);
int sdkui_tree_node_text(const sdkui_tree_update* update, size_t index, const char* key,
                         char* text, size_t room, size_t* needed);
int sdkui_tree_node_has(const sdkui_tree_update* update, size_t index, const char* word,
                        int* has);
int sdkui_tree_node_child_count(const sdkui_tree_update* update, size_t index, size_t* count);
int sdkui_tree_node_child(const sdkui_tree_update* update, size_t index, size_t child,
                          int64_t* id);
int sdkui_tree_node_bounds(const sdkui_tree_update* update, size_t index, double* x, double* y,
                           double* width, double* height);
]]

local sdkui = {}

local OK = 0
-- The statuses by number, as the C header names them.
sdkui.status = {[0] = "ok", "null argument", "no application", "failed", "not pending", "wrong thread"}
sdkui.target = {pixels = 0, gl_texture = 1, vulkan_image = 2}
sdkui.pointer = {down = 0, move = 1, up = 2, cancel = 3}
sdkui.key = {
    left = 0, right = 1, up = 2, down = 3, tab = 4, backtab = 5, ["return"] = 6, escape = 7,
    back = 8, backspace = 9, delete = 10, home = 11, ["end"] = 12, space = 13,
}
-- The words a node of the accessible tree may list (sdkui_tree_node_has asks one at a time).
local kNodeStates = {
    "focusable", "focused", "checkable", "checked", "selected", "disabled", "busy", "editable",
    "required", "offscreen",
}
local kNodeActions = {"press", "toggle", "focus", "setvalue"}
local kNodeTexts = {"role", "name", "description", "value", "placeholder"}

local lib
-- The modules of this Lua state by the number C holds for each: weak, so that a module the game
-- drops is collected and destroyed; alive says which numbers' modules are not destroyed yet.
local modules = setmetatable({}, {__mode = "v"})
local alive = {}
local nextNumber = 0
local callbacks
local applicationArguments

local function checked(status, what)
    if status ~= OK then
        return nil, what .. ": " .. (sdkui.status[status] or tostring(status))
    end
    return true
end

local function bytesOf(pointer, size)
    return ffi.string(pointer, size)
end

-- The module a callback's user data names, or nil once it is gone.
local function moduleOf(userData)
    return modules[tonumber(ffi.cast("intptr_t", userData))]
end

-- A text of a C reader that copies into room bytes: asked once at a guess, again at its size.
local function readText(read)
    local room = 256
    while true do
        local text = ffi.new("char[?]", room)
        local needed = ffi.new("size_t[1]")
        local status = read(text, room, needed)
        if status == OK then
            return ffi.string(text)
        end
        if needed[0] <= room then
            return nil
        end
        room = tonumber(needed[0])
    end
end

-- A list item of a call: a text, a flag or a number, whichever it is. No text of a message is
-- longer than the message, so room for its size always suffices.
local function listItem(message, size, index, room)
    if lib.sdkui_call_list_text(message, size, index, room, size + 1) == OK then
        return ffi.string(room)
    end
    local flag = ffi.new("int[1]")
    if lib.sdkui_call_list_flag(message, size, index, flag) == OK then
        return flag[0] ~= 0
    end
    local number = ffi.new("double[1]")
    if lib.sdkui_call_list_number(message, size, index, number) == OK then
        return number[0]
    end
    return nil
end

-- A call of the module's as a table: its method and its argument (a text, a list or nil).
function sdkui.read_call(message, size)
    if type(message) == "string" then
        size = #message
    end
    local room = ffi.new("char[?]", size + 1)
    if lib.sdkui_call_method(message, size, room, size + 1) ~= OK then
        return nil
    end
    local call = {method = ffi.string(room)}
    local count = ffi.new("size_t[1]")
    if lib.sdkui_call_text_argument(message, size, room, size + 1) == OK then
        call.argument = ffi.string(room)
    elseif lib.sdkui_call_list_size(message, size, count) == OK then
        call.argument = {}
        for index = 0, tonumber(count[0]) - 1 do
            call.argument[index + 1] = listItem(message, size, index, room)
        end
    end
    return call
end

-- The encoded call of method with a map of texts, flags and numbers (keys in sorted order, so
-- the same table always makes the same bytes).
function sdkui.encode_call(method, map)
    local call = lib.sdkui_call_begin(method)
    if call == nil then
        return nil, "not a method name: " .. tostring(method)
    end
    local keys = {}
    for key in pairs(map or {}) do
        keys[#keys + 1] = key
    end
    table.sort(keys)
    for _, key in ipairs(keys) do
        local value = map[key]
        local kind = type(value)
        local status
        if kind == "string" then
            status = lib.sdkui_call_add_text(call, key, value)
        elseif kind == "boolean" then
            status = lib.sdkui_call_add_flag(call, key, value and 1 or 0)
        elseif kind == "number" then
            status = lib.sdkui_call_add_number(call, key, value)
        else
            status = 3
        end
        if status ~= OK then
            lib.sdkui_call_free(call)
            return nil, "key " .. key .. ": a " .. kind .. " is no text, flag or number"
        end
    end
    local size = ffi.new("size_t[1]")
    local bytes = lib.sdkui_call_bytes(call, size)
    local encoded = bytesOf(bytes, size[0])
    lib.sdkui_call_free(call)
    return encoded
end

-- An accessibility update as a table: root, focus, nodes (each with its numbers, texts, states
-- and actions as sets of words, children and bounds in physical pixels), removed and
-- announcements.
function sdkui.read_tree(bytes, size)
    local update = lib.sdkui_tree_update_read(bytes, size)
    if update == nil then
        return nil
    end
    update = ffi.gc(update, lib.sdkui_tree_update_free)
    local number = ffi.new("int64_t[1]")
    local flag = ffi.new("int[1]")
    local count = ffi.new("size_t[1]")
    local tree = {nodes = {}, removed = {}, announcements = {}}
    if lib.sdkui_tree_update_root(update, number) == OK then
        tree.root = tonumber(number[0])
    end
    if lib.sdkui_tree_update_focus(update, flag, number) == OK and flag[0] ~= 0 then
        tree.focus = tonumber(number[0])
    end
    lib.sdkui_tree_update_count(update, "nodes", count)
    for index = 0, tonumber(count[0]) - 1 do
        local node = {children = {}, states = {}, actions = {}}
        for _, key in ipairs({"id", "parent", "caret"}) do
            if lib.sdkui_tree_node_number(update, index, key, number) == OK then
                node[key] = tonumber(number[0])
            end
        end
        for _, key in ipairs(kNodeTexts) do
            node[key] = readText(function(text, room, needed)
                return lib.sdkui_tree_node_text(update, index, key, text, room, needed)
            end)
        end
        for list, words in pairs({states = kNodeStates, actions = kNodeActions}) do
            for _, word in ipairs(words) do
                if lib.sdkui_tree_node_has(update, index, word, flag) == OK and flag[0] ~= 0 then
                    node[list][word] = true
                end
            end
        end
        local children = ffi.new("size_t[1]")
        lib.sdkui_tree_node_child_count(update, index, children)
        for child = 0, tonumber(children[0]) - 1 do
            lib.sdkui_tree_node_child(update, index, child, number)
            node.children[child + 1] = tonumber(number[0])
        end
        local bounds = ffi.new("double[4]")
        if lib.sdkui_tree_node_bounds(update, index, bounds, bounds + 1, bounds + 2,
                                      bounds + 3) == OK then
            node.bounds = {x = bounds[0], y = bounds[1], width = bounds[2], height = bounds[3]}
        end
        tree.nodes[index + 1] = node
    end
    lib.sdkui_tree_update_count(update, "removed", count)
    for index = 0, tonumber(count[0]) - 1 do
        lib.sdkui_tree_update_removed(update, index, number)
        tree.removed[index + 1] = tonumber(number[0])
    end
    lib.sdkui_tree_update_count(update, "announcements", count)
    for index = 0, tonumber(count[0]) - 1 do
        local text = readText(function(text, room, needed)
            return lib.sdkui_tree_update_announcement(update, index, text, room, needed, flag)
        end)
        tree.announcements[index + 1] = {text = text, assertive = flag[0] ~= 0}
    end
    return tree
end

-- Applies an update to a game's copy of the tree: nodes by id, and root and focus.
function sdkui.apply_tree(copy, update)
    copy.nodes = copy.nodes or {}
    for _, id in ipairs(update.removed) do
        copy.nodes[id] = nil
    end
    for _, node in ipairs(update.nodes) do
        copy.nodes[node.id] = node
    end
    copy.root = update.root or copy.root
    copy.focus = update.focus
    return copy
end

local kNullReply = "\0\0"

-- Each callback looks its module up; an error in the game's handler is printed, never thrown
-- through C (LuaJIT cannot unwind through a C frame).
local function dispatch(module, handler, ...)
    if module and module[handler] then
        local ok, problem = pcall(module[handler], module, ...)
        if not ok then
            io.stderr:write("sdkui: the game's ", handler, " failed: ", tostring(problem), "\n")
        end
    end
end

local function makeCallbacks()
    return {
        sink = ffi.cast("sdkui_sink_fn", function(channel, message, size, reply, userData)
            local module = moduleOf(userData)
            local call = sdkui.read_call(message, size) or {}
            call.channel = ffi.string(channel)
            call.bytes = bytesOf(message, size)
            -- Answered before the handler runs: the module never waits on an answer's value, and
            -- the handler may then hand in state maps, navigate or destroy the module.
            lib.sdkui_reply(reply, kNullReply, #kNullReply)
            dispatch(module, "on_call", call)
        end),
        frame = ffi.cast("sdkui_notify_fn", function(userData)
            local module = moduleOf(userData)
            if module then
                module.frame_wanted = true
            end
            dispatch(module, "on_frame")
        end),
        ready = ffi.cast("sdkui_notify_fn", function(userData)
            dispatch(moduleOf(userData), "on_ready")
        end),
        textInput = ffi.cast("sdkui_text_input_fn", function(wanted, x, y, width, height, userData)
            dispatch(moduleOf(userData), "on_text_input", wanted ~= 0,
                     {x = x, y = y, width = width, height = height})
        end),
        tree = ffi.cast("sdkui_accessibility_fn", function(bytes, size, userData)
            local module = moduleOf(userData)
            if module and module.on_tree then
                dispatch(module, "on_tree", sdkui.read_tree(bytes, size))
            end
        end),
        asset = ffi.cast("sdkui_asset_reader_fn", function(name, request, userData)
            local module = moduleOf(userData)
            if not (module and module.read_asset) then
                return
            end
            local ok, bytes = pcall(module.read_asset, ffi.string(name))
            if ok and type(bytes) == "string" then
                lib.sdkui_asset_found(request, bytes, #bytes)
            elseif not ok then
                io.stderr:write("sdkui: the game's asset reader failed: ", tostring(bytes), "\n")
            end
        end),
    }
end

local function qtArguments(name)
    local argc = ffi.cast("int*", ffi.C.malloc(ffi.sizeof("int")))
    local argv = ffi.cast("char**", ffi.C.malloc(2 * ffi.sizeof("char*")))
    local program = ffi.cast("char*", ffi.C.malloc(#name + 1))
    ffi.copy(program, name)
    argc[0] = 1
    argv[0] = program
    argv[1] = nil
    return argc, argv
end

-- Loads the library (a path, or a name the system's loader finds) and makes Qt's application if
-- the process has none. Returns true, or nil and why.
function sdkui.load(path)
    if lib == nil then
        local ok, loaded = pcall(ffi.load, path or "sdkui")
        if not ok then
            return nil, loaded
        end
        lib = loaded
    end
    if callbacks == nil then
        callbacks = makeCallbacks()
        -- Qt's arguments: allocated once in C's heap, for Qt keeps them for the process.
        local argc, argv = qtArguments("sdkui-lua")
        applicationArguments = {argc, argv}
    end
    return checked(lib.sdkui_init_application(applicationArguments[1], applicationArguments[2]),
                   "sdkui_init_application")
end

-- Runs Qt's event loop for about milliseconds (0: what is pending, at once).
function sdkui.process_events(milliseconds)
    return checked(lib.sdkui_process_events(milliseconds or 0), "sdkui_process_events")
end

local Module = {}
Module.__index = Module

local function make(create, onCall)
    nextNumber = nextNumber + 1
    local number = nextNumber
    local handle = create(callbacks.sink, ffi.cast("void*", number))
    if handle == nil then
        return nil, "no module: sdkui.load first, on the thread that runs Qt"
    end
    local module = setmetatable({number = number, on_call = onCall}, Module)
    -- Collected with its module, and at the latest when the Lua state closes, which runs every
    -- finalizer: no module outlives the Lua functions it calls.
    module.handle = ffi.gc(handle, function(dropped)
        if alive[number] then
            alive[number] = nil
            lib.sdkui_destroy(dropped)
        end
    end)
    modules[number] = module
    alive[number] = true
    return module
end

-- A module with a window of its own.
function sdkui.window(onCall)
    return make(lib.sdkui_create, onCall)
end

-- A module drawn into the game's frame. onCall(module, call) gets each call of the module's:
-- call.method, call.argument (a text, a list or nil), call.channel and call.bytes.
function sdkui.offscreen(onCall)
    return make(lib.sdkui_create_offscreen, onCall)
end

function sdkui.destroy_all()
    for _, module in pairs(modules) do
        module:destroy()
    end
end

function Module:destroy()
    if alive[self.number] then
        alive[self.number] = nil
        modules[self.number] = nil
        lib.sdkui_destroy(ffi.gc(self.handle, nil))
    end
    -- Later calls pass no module, which the library refuses.
    self.handle = nil
end

function Module:start(route)
    return checked(lib.sdkui_start(self.handle, route), "sdkui_start")
end

function Module:push(route)
    return checked(lib.sdkui_push_route(self.handle, route), "sdkui_push_route")
end

function Module:pop()
    return checked(lib.sdkui_pop_route(self.handle), "sdkui_pop_route")
end

-- Hands in a screen's state: module:set_state("NoticeScreen", {heading = "...", ...}).
function Module:set_state(screen, map, channel)
    local bytes, problem = sdkui.encode_call(screen .. ".setState", map)
    if not bytes then
        return nil, problem
    end
    return self:send(bytes, channel)
end

-- Hands in an encoded message on the module's channel.
function Module:send(bytes, channel)
    return checked(lib.sdkui_handle_message(self.handle, channel or "sdkui/interop", bytes, #bytes,
                                            nil, nil), "sdkui_handle_message")
end

function Module:prewarm(onReady)
    self.on_ready = onReady
    return checked(lib.sdkui_prewarm(self.handle, callbacks.ready, ffi.cast("void*", self.number)),
                   "sdkui_prewarm")
end

function Module:set_view_size(width, height)
    return checked(lib.sdkui_set_view_size(self.handle, width, height), "sdkui_set_view_size")
end

function Module:set_safe_area_insets(left, top, right, bottom)
    return checked(lib.sdkui_set_safe_area_insets(self.handle, left, top, right, bottom),
                   "sdkui_set_safe_area_insets")
end

function Module:set_keyboard_height(height)
    return checked(lib.sdkui_set_keyboard_height(self.handle, height), "sdkui_set_keyboard_height")
end

function Module:add_asset_folder(folder)
    return checked(lib.sdkui_add_asset_folder(self.handle, folder), "sdkui_add_asset_folder")
end

function Module:add_font_file(path)
    return checked(lib.sdkui_add_font_file(self.handle, path), "sdkui_add_font_file")
end

-- A font file's bytes, such as love.filesystem.read gives.
function Module:add_font_data(bytes)
    return checked(lib.sdkui_add_font_data(self.handle, bytes, #bytes), "sdkui_add_font_data")
end

-- reader(name) returns the bytes of the game's file at that name under assets/, or nil.
function Module:set_asset_reader(reader)
    self.read_asset = reader
    local fn = reader and callbacks.asset or nil
    return checked(lib.sdkui_set_asset_reader(self.handle, fn, ffi.cast("void*", self.number)),
                   "sdkui_set_asset_reader")
end

function Module:set_frame_target(kind)
    return checked(lib.sdkui_set_frame_target(self.handle, sdkui.target[kind] or -1),
                   "sdkui_set_frame_target")
end

function Module:set_device_pixel_ratio(ratio)
    return checked(lib.sdkui_set_device_pixel_ratio(self.handle, ratio),
                   "sdkui_set_device_pixel_ratio")
end

-- on_frame(module) runs when the module has a new frame; module.frame_wanted is set then too.
function Module:set_frame_callback(onFrame)
    self.on_frame = onFrame
    return checked(lib.sdkui_set_frame_callback(self.handle, callbacks.frame,
                                                ffi.cast("void*", self.number)),
                   "sdkui_set_frame_callback")
end

-- Draws into width x height RGBA8 pixels at pointer (stride bytes a row, width * 4 if nil) and
-- returns the rectangle that changed ({x, y, width, height}, empty when nothing did).
function Module:render_pixels(pointer, width, height, stride)
    self.frame_wanted = false
    local ok, problem = checked(lib.sdkui_render_pixels(self.handle, ffi.cast("uint8_t*", pointer),
                                                        width, height, stride or width * 4),
                                "sdkui_render_pixels")
    if not ok then
        return nil, problem
    end
    return self:changed_rect()
end

function Module:render_gl_texture(texture, width, height)
    self.frame_wanted = false
    local ok, problem = checked(lib.sdkui_render_gl_texture(self.handle, texture, width, height),
                                "sdkui_render_gl_texture")
    if not ok then
        return nil, problem
    end
    return self:changed_rect()
end

function Module:changed_rect()
    local rect = ffi.new("sdkui_rect")
    lib.sdkui_changed_rect(self.handle, rect)
    return {x = rect.x, y = rect.y, width = rect.width, height = rect.height}
end

function Module:redraw_whole()
    return checked(lib.sdkui_redraw_whole(self.handle), "sdkui_redraw_whole")
end

-- kind: "down", "move", "up" or "cancel"; id 0 is the mouse, others fingers.
function Module:pointer(kind, id, x, y)
    return checked(lib.sdkui_pointer(self.handle, sdkui.pointer[kind] or -1, id, x, y),
                   "sdkui_pointer")
end

function Module:scroll(x, y, notchesX, notchesY)
    return checked(lib.sdkui_scroll(self.handle, x, y, notchesX, notchesY), "sdkui_scroll")
end

-- name: a key of sdkui.key ("tab", "return", ...); pressed true or false.
function Module:key(name, pressed)
    return checked(lib.sdkui_key(self.handle, sdkui.key[name] or -1, pressed and 1 or 0),
                   "sdkui_key")
end

function Module:text(utf8)
    return checked(lib.sdkui_text(self.handle, utf8), "sdkui_text")
end

function Module:compose_text(utf8)
    return checked(lib.sdkui_compose_text(self.handle, utf8), "sdkui_compose_text")
end

-- on_text_input(module, wanted, rect) runs when a field takes the keyboard or none wants it.
function Module:set_text_input_callback(onTextInput)
    self.on_text_input = onTextInput
    return checked(lib.sdkui_set_text_input_callback(self.handle,
                                                     onTextInput and callbacks.textInput or nil,
                                                     ffi.cast("void*", self.number)),
                   "sdkui_set_text_input_callback")
end

-- on_tree(module, tree) gets each accessibility update as sdkui.read_tree reads it.
function Module:set_accessibility_callback(onTree)
    self.on_tree = onTree
    return checked(lib.sdkui_set_accessibility_callback(self.handle,
                                                        onTree and callbacks.tree or nil,
                                                        ffi.cast("void*", self.number)),
                   "sdkui_set_accessibility_callback")
end

function Module:act(node, action, utf8)
    return checked(lib.sdkui_accessibility_action(self.handle, node, action, utf8),
                   "sdkui_accessibility_action")
end

function Module:show()
    return checked(lib.sdkui_show(self.handle), "sdkui_show")
end

function Module:hide()
    return checked(lib.sdkui_hide(self.handle), "sdkui_hide")
end

-- A C function that may call back into Lua must not be called from JIT-compiled code (LuaJIT
-- cannot enter a callback from a compiled trace): every call into the module runs interpreted.
for _, method in pairs(Module) do
    if type(method) == "function" then
        jit.off(method)
    end
end
jit.off(sdkui.process_events)
jit.off(sdkui.load)

return sdkui
