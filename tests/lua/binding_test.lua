-- The Lua binding as a LuaJIT game uses it, without an engine: modules drawn into pixels, state
-- maps from Lua tables, taps and a reader's actions, the calls read back as tables, and a game
-- that makes a module per visit for longer than LuaJIT has callback slots.
-- Usage: luajit binding_test.lua path/to/bindings/lua path/to/libsdkui.so
local bindings, library = arg[1], arg[2]
package.path = bindings .. "/?.lua;" .. package.path
local ffi = require("ffi")
local sdkui = require("sdkui")

local failures = 0
local function check(holds, ...)
    if not holds then
        failures = failures + 1
        print("FAIL: " .. table.concat({...}, " "), debug.traceback("", 2))
    end
end

assert(sdkui.load(library))
local kWidth, kHeight = 375, 812

-- A game: a module that answers its screen's first request with a state, and remembers the
-- calls it got.
local function game(screen, state)
    local played = {calls = {}}
    played.module = sdkui.offscreen(function(module, call)
        played.calls[#played.calls + 1] = call
        if call.method == "requestinitialstate" and call.argument == screen then
            assert(module:set_state(screen, state))
        end
    end)
    played.pixels = ffi.new("uint8_t[?]", kWidth * kHeight * 4)
    played.tree = {}
    played.module:set_accessibility_callback(function(_, update)
        sdkui.apply_tree(played.tree, update)
    end)
    function played.frames(count)
        local changed
        for _ = 1, count do
            sdkui.process_events(0)
            changed = played.module:render_pixels(played.pixels, kWidth, kHeight)
        end
        return changed
    end
    function played.node(role, name)
        for _, node in pairs(played.tree.nodes or {}) do
            if node.role == role and (name == nil or node.name == name) then
                return node
            end
        end
    end
    function played.pixel(x, y)
        local at = (y * kWidth + x) * 4
        return {played.pixels[at], played.pixels[at + 1], played.pixels[at + 2]}
    end
    function played.last()
        return played.calls[#played.calls] or {}
    end
    return played
end

local function settle(played)
    played.frames(3)
    for _ = 1, 20 do
        sdkui.process_events(20)
        played.frames(1)
    end
end

-- The notice: drawn whole first, its primary button amber where the reader says it is, and a
-- tap there sends the button's action.
do
    local played = game("NoticeScreen", {
        heading = "A new season", button1 = "Play now", button1style = "primary",
        button1action = "play", dismissable = true,
    })
    assert(played.module:start("/notice"))
    local first = played.frames(1)
    check(first.x == 0 and first.y == 0 and first.width == kWidth and first.height == kHeight,
          "the first frame is drawn whole", first.width, first.height)
    settle(played)
    check(played.calls[1].method == "requestinitialstate", "the first call asks for the state")
    check(played.calls[1].argument == "NoticeScreen", "of the notice")
    local button = played.node("button", "Play now")
    check(button ~= nil and button.actions.press, "the reader finds the button, pressable")
    local x = math.floor(button.bounds.x + button.bounds.width / 2)
    local y = math.floor(button.bounds.y + button.bounds.height / 2)
    local colour = played.pixel(x, math.floor(button.bounds.y + 4))
    check(colour[1] > 240 and colour[2] > 160 and colour[2] < 190 and colour[3] < 40,
          "amber under the button", colour[1], colour[2], colour[3])
    check(played.frames(1).width == 0, "nothing changes while nothing moves")
    played.module:pointer("down", 0, x, y)
    played.module:pointer("up", 0, x, y)
    settle(played)
    check(played.last().method == "play", "the tap sends the action", played.last().method)
    played.module:destroy()
    played.module:destroy()
end

-- The upgrade form filled through the reader: "submit" reads back as a list of texts and a flag,
-- in any script and at any length the field keeps (3,600 characters are 6,600 bytes here).
do
    local played = game("LegacyUpgradeRequestScreen", {
        email = "E-mail", transactionidheading = "Transaction ID", policy = "I agree.",
        submit = "Send request",
    })
    assert(played.module:start("/legacyupgraderequest"))
    settle(played)
    local typed = {
        "player@tavrin.com", "GPA.3301-2294-1182", string.rep("مرحبا ", 600),
    }
    local fields = {}
    for _, node in pairs(played.tree.nodes) do
        if node.actions.setvalue then
            fields[#fields + 1] = node
        end
    end
    table.sort(fields, function(a, b)
        return a.bounds.y < b.bounds.y
    end)
    check(#fields == 3, "three fields take text", #fields)
    for index, node in ipairs(fields) do
        check(played.module:act(node.id, "setvalue", typed[index]), "setvalue", index)
    end
    settle(played)
    local ticked = played.node("checkbox")
    check(ticked and played.module:act(ticked.id, "toggle"), "the policy ticks")
    settle(played)
    played.module:act(played.node("button", "Send request").id, "press")
    settle(played)
    local submitted = played.last()
    check(submitted.method == "submit", "the form is sent", submitted.method)
    local items = submitted.argument or {}
    check(#items == 5, "five items", #items)
    local sent = {}
    for _, item in ipairs(items) do
        sent[item] = true
    end
    for index, text in ipairs(typed) do
        check(sent[text], "the typed text arrives whole", index, #text)
    end
    check(items[4] == true, "the tick arrives as a flag", tostring(items[4]))
    played.module:destroy()
end

-- What a game gets wrong is refused with a reason, and a handler that fails is told, not thrown
-- through the module.
do
    local module = sdkui.offscreen(function()
        error("the game's handler broke")
    end)
    local cases = {
        {"a table as a value", module:set_state("NoticeScreen", {heading = {}})},
        {"an unknown key", module:key("f13", true)},
        {"an unknown pointer", module:pointer("hover", 0, 1, 1)},
        {"an unknown target", module:set_frame_target("metal")},
        {"a negative size", module:set_view_size(-1, 10)},
    }
    for _, case in ipairs(cases) do
        check(case[2] == nil and type(case[3]) == "string", "refused:", case[1])
    end
    assert(module:start("/loading"))
    sdkui.process_events(50)
    module:destroy()
    local call = sdkui.read_call("no call at all")
    check(call == nil, "bytes that are no call read as nil")
    check(sdkui.read_tree(ffi.new("uint8_t[3]"), 3) == nil, "bytes that are no update read as nil")
end

-- A module per visit, more than twice as many as LuaJIT has callback slots, half of them dropped
-- to the collector rather than destroyed.
do
    local visits = 0
    for visit = 1, 1200 do
        local module = sdkui.offscreen(function() end)
        module:set_frame_callback(function() end)
        module:set_text_input_callback(function() end)
        if visit % 2 == 0 then
            module:destroy()
        end
        visits = visit
    end
    collectgarbage()
    collectgarbage()
    check(visits == 1200, "every visit made its module")
end

-- A module left alive, drawing and listening, when the Lua state closes: closing destroys it
-- before the Lua functions it calls go (a restart of the state does the same).
local left = game("NoticeScreen", {heading = "Left behind"})
assert(left.module:start("/notice"))
settle(left)

print(string.format("lua binding: %d failed", failures))
os.exit(failures == 0 and 0 or 1, true)
