function love.conf(t)
    t.identity = "sdkui-love-game"
    t.window.title = "sdkui in a LÖVE game"
    t.window.width = 900
    t.window.height = 700
    t.window.vsync = 0
    -- The module brings its own threads and pictures; the game needs no audio here.
    t.modules.audio = false
    t.modules.sound = false
end
