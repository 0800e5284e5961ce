-- A LÖVE game that shows sdkui's screens over its own scene, through the Lua binding
-- (bindings/lua/sdkui.lua, which the game requires as "sdkui").
--
-- The game draws a moving scene every frame. N shows the notice in a phone-shaped panel in the
-- middle of the window; the notice's second button opens the upgrade form. The module draws into
-- pixels the game keeps; the game uploads only the rectangle that changed into its image and
-- draws it over the scene. Mouse, fingers, wheel, keys, text and the input method's composition
-- go to the module while it is shown. Every picture the module shows comes from the game's own
-- archive, through the asset reader.
--
--   love examples/love_game [--show ROUTE] [--ratio R] [--commands FILE]
--
-- SDKUI_LIBRARY names the library when the system's loader does not find "sdkui". For the tests,
-- --commands FILE names a file the game reads a command from each frame (and then removes):
-- "settle" (answers once the module has asked for no frame for a while), "capture-window PATH"
-- (a binary PPM), "capture-module PATH" (the module's frame as an RGBA PAM), "tree" (the
-- reader's nodes, in the window's pixels), "restart" and "quit". The game prints what the module
-- asks on its standard output, one line each.
local sdkui = require("sdkui")
local ffi = require("ffi")

local kPanelWidth = 390
local kSky = {0.10, 0.16, 0.35}

-- What the game tells the module: each screen's state, with its pictures in the game's archive.
local kStates = {
    NoticeScreen = {
        background = "assets/images/dusk.[orientation].png",
        heading = "A new season has begun",
        subheading = "Twelve new levels and the winter market are open.",
        button1 = "Play now",
        button1style = "primary",
        button1action = "dismiss",
        button2 = "Upgrade the classic edition",
        button2action = "upgrade",
    },
    LegacyUpgradeRequestScreen = {
        background = "assets/images/dusk.[orientation].png",
        heading = "Upgrade your game",
        subheading = "Bought the classic edition? Tell us and we upgrade you for free.",
        email = "E-mail address",
        emailplaceholder = "you@example.com",
        receiptheading = "Receipt",
        receiptbutton = "Choose a picture",
        transactionidheading = "Transaction ID",
        transactionidplaceholder = "GPA.1234-5678-9012",
        detailsheading = "Anything else?",
        policy = "I agree to the Privacy Policy.",
        submit = "Send request",
        requiredstring = "required",
        dismissable = true,
    },
}

local game = {}

local function say(...)
    io.stdout:write(table.concat({...}, " "), "\n")
    io.stdout:flush()
end

local function option(args, name)
    for index, value in ipairs(args) do
        if value == name then
            return args[index + 1]
        end
    end
end

-- The module's view in the window: logical pixels from the panel's left edge.
local function panelX()
    return (love.graphics.getWidth() - kPanelWidth) / 2
end

local function inPanel(x, y)
    return x - panelX(), y
end

local function describe(argument)
    if type(argument) ~= "table" then
        return argument and tostring(argument) or ""
    end
    local items = {}
    for index, item in ipairs(argument) do
        items[index] = tostring(item)
    end
    return table.concat(items, "|")
end

local function onCall(module, call)
    say("module:", call.method, describe(call.argument))
    if call.method == "requestinitialstate" and kStates[call.argument] then
        module:set_state(call.argument, kStates[call.argument])
    elseif call.method == "upgrade" then
        module:push("/legacyupgraderequest")
    elseif call.method == "dismiss" then
        module:pop()
        game.shown = false
        love.keyboard.setTextInput(false)
    end
end

local function makeFrame()
    local width = math.floor(kPanelWidth * game.ratio + 0.5)
    local height = math.floor(love.graphics.getHeight() * game.ratio + 0.5)
    game.pixels = love.image.newImageData(width, height, "rgba8")
    game.image = love.graphics.newImage(game.pixels)
end

local function show(route)
    if not game.module then
        game.module = sdkui.offscreen(onCall)
        local module = game.module
        module:set_device_pixel_ratio(game.ratio)
        module:set_view_size(kPanelWidth, love.graphics.getHeight())
        module:set_asset_reader(function(name)
            return love.filesystem.read(name)
        end)
        module:set_frame_callback(function() end)
        module:set_text_input_callback(function(_, wanted, area)
            if wanted then
                local x = panelX() + area.x
                love.keyboard.setTextInput(true, x, area.y, area.width, area.height)
                say("keyboard: on", math.floor(x), math.floor(area.y))
            else
                love.keyboard.setTextInput(false)
                say("keyboard: off")
            end
        end)
        game.tree = {}
        module:set_accessibility_callback(function(_, update)
            sdkui.apply_tree(game.tree, update)
        end)
        makeFrame()
        module:start(route)
    else
        game.module:push(route)
    end
    game.shown = true
end

-- Uploads the rectangle the module changed into the game's image.
local function upload(changed)
    if changed.width == 0 or changed.height == 0 then
        return
    end
    if changed.width == game.pixels:getWidth() and changed.height == game.pixels:getHeight() then
        game.image:replacePixels(game.pixels)
        return
    end
    local part = love.image.newImageData(changed.width, changed.height, "rgba8")
    local from = ffi.cast("uint8_t*", game.pixels:getFFIPointer())
    local to = ffi.cast("uint8_t*", part:getFFIPointer())
    local stride = game.pixels:getWidth() * 4
    for row = 0, changed.height - 1 do
        ffi.copy(to + row * changed.width * 4,
                 from + (changed.y + row) * stride + changed.x * 4, changed.width * 4)
    end
    game.image:replacePixels(part, nil, nil, changed.x, changed.y)
end

-- --- What the tests ask for ---

local function writePixels(path, data, withAlpha)
    local width, height = data:getWidth(), data:getHeight()
    local pixels = ffi.cast("uint8_t*", data:getFFIPointer())
    local file = assert(io.open(path, "wb"))
    if withAlpha then
        file:write(string.format(
            "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", width,
            height))
        file:write(ffi.string(pixels, width * height * 4))
    else
        file:write(string.format("P6\n%d %d\n255\n", width, height))
        local row = ffi.new("uint8_t[?]", width * 3)
        for y = 0, height - 1 do
            for x = 0, width - 1 do
                local at = (y * width + x) * 4
                row[x * 3], row[x * 3 + 1], row[x * 3 + 2] =
                    pixels[at], pixels[at + 1], pixels[at + 2]
            end
            file:write(ffi.string(row, width * 3))
        end
    end
    file:close()
end

local function printTree()
    local nodes = {}
    for _, node in pairs(game.tree and game.tree.nodes or {}) do
        if node.bounds and node.role ~= "window" then
            nodes[#nodes + 1] = node
        end
    end
    table.sort(nodes, function(a, b)
        return a.bounds.y < b.bounds.y
    end)
    for _, node in ipairs(nodes) do
        local b = node.bounds
        say("node:", node.role, math.floor(panelX() + b.x / game.ratio + 0.5),
            math.floor(b.y / game.ratio + 0.5), math.floor(b.width / game.ratio + 0.5),
            math.floor(b.height / game.ratio + 0.5), node.name)
    end
end

local commands = {
    settle = function(done)
        game.settling = done
        game.quietFrames = 0
    end,
    ["capture-window"] = function(done, path)
        love.graphics.captureScreenshot(function(data)
            writePixels(path, data, false)
            done()
        end)
    end,
    ["capture-module"] = function(done, path)
        writePixels(path, game.pixels, true)
        done()
    end,
    tree = function(done)
        printTree()
        done()
    end,
    restart = function(done)
        done()
        love.event.quit("restart")
    end,
    quit = function(done)
        done()
        love.event.quit()
    end,
}

local function readCommand()
    local file = game.commandFile and io.open(game.commandFile, "r")
    if not file then
        return
    end
    local line = file:read("*l") or ""
    file:close()
    os.remove(game.commandFile)
    local name, argument = line:match("^(%S+)%s*(.*)$")
    local command = commands[name or ""]
    if not command then
        say("done:", "unknown", line)
        return
    end
    command(function()
        say("done:", name)
    end, argument)
end

-- --- LÖVE's callbacks ---

function love.load(args)
    io.stdout:setvbuf("line")
    game.ratio = tonumber(option(args, "--ratio")) or love.window.getDPIScale()
    game.commandFile = option(args, "--commands")
    game.time = 0
    assert(sdkui.load(os.getenv("SDKUI_LIBRARY")))
    local route = option(args, "--show")
    if route then
        show(route)
    end
end

function love.update(dt)
    game.time = game.time + dt
    sdkui.process_events(0)
    if game.shown and game.module.frame_wanted then
        upload(game.module:render_pixels(game.pixels:getFFIPointer(), game.pixels:getWidth(),
                                         game.pixels:getHeight()))
        game.quietFrames = 0
    elseif game.settling then
        game.quietFrames = game.quietFrames + 1
        if game.quietFrames >= 20 then
            local done = game.settling
            game.settling = nil
            done()
        end
    end
    readCommand()
end

function love.draw()
    love.graphics.clear(kSky)
    -- The game's own scene: hills drifting under the sky.
    for hill = 0, 5 do
        local x = (hill * 190 + game.time * 40) % (love.graphics.getWidth() + 200) - 100
        love.graphics.setColor(0.18, 0.45, 0.30)
        love.graphics.circle("fill", x, love.graphics.getHeight() + 40, 140)
    end
    love.graphics.setColor(1, 1, 1)
    if game.shown then
        -- The module's pixels carry premultiplied alpha.
        love.graphics.setBlendMode("alpha", "premultiplied")
        love.graphics.draw(game.image, panelX(), 0, 0, 1 / game.ratio, 1 / game.ratio)
        love.graphics.setBlendMode("alpha")
    end
end

function love.quit()
    -- Modules call into this Lua state, which goes now (a restart makes a new one).
    sdkui.destroy_all()
    game = {}
    return false
end

local kKeys = {
    left = "left", right = "right", up = "up", down = "down", ["return"] = "return",
    kpenter = "return", escape = "escape", acback = "back", backspace = "backspace",
    delete = "delete", home = "home", ["end"] = "end", space = "space",
}

-- LÖVE reports a typed character as a key and as text, as SDL does: the module's keys never type
-- (Space presses the focused control) and the text does, so the game forwards both.
local function keyName(key)
    if key == "tab" then
        return love.keyboard.isDown("lshift", "rshift") and "backtab" or "tab"
    end
    return kKeys[key]
end

function love.keypressed(key)
    if not game.shown then
        if key == "n" then
            show("/notice")
        end
        return
    end
    local name = keyName(key)
    if name then
        game.module:key(name, true)
    end
end

function love.keyreleased(key)
    local name = game.shown and keyName(key)
    if name then
        game.module:key(name, false)
    end
end

function love.textinput(text)
    if game.shown then
        game.module:text(text)
    end
end

function love.textedited(text)
    if game.shown then
        game.module:compose_text(text)
    end
end

function love.mousepressed(x, y, button, isTouch)
    if game.shown and button == 1 and not isTouch then
        game.module:pointer("down", 0, inPanel(x, y))
    end
end

function love.mousereleased(x, y, button, isTouch)
    if game.shown and button == 1 and not isTouch then
        game.module:pointer("up", 0, inPanel(x, y))
    end
end

function love.mousemoved(x, y, _, _, isTouch)
    if game.shown and not isTouch then
        game.module:pointer("move", 0, inPanel(x, y))
    end
end

function love.wheelmoved(x, y)
    if game.shown then
        local mouseX, mouseY = love.mouse.getPosition()
        local panelLeft, top = inPanel(mouseX, mouseY)
        -- LÖVE's x grows to the right; the module's notches_x grow towards the left edge.
        game.module:scroll(panelLeft, top, -x, y)
    end
end

local function touch(kind)
    return function(id, x, y)
        if game.shown then
            -- Pointer 0 is the mouse; fingers take the numbers above it.
            local finger = tonumber(ffi.cast("intptr_t", id)) % 1000 + 1
            game.module:pointer(kind, finger, inPanel(x, y))
        end
    end
end
love.touchpressed = touch("down")
love.touchmoved = touch("move")
love.touchreleased = touch("up")

function love.focus(focused)
    -- A press whose release the game will not see ends without its effect.
    if not focused and game.shown then
        game.module:pointer("cancel", 0, 0, 0)
    end
end
