#!/usr/bin/env python3
"""Runs the sample game (examples/sdl_game) for a few frames under a virtual X server with Mesa's
software OpenGL, in a 3.3 core context, and checks what it composited: the game's scene around the
notice, the notice's amber button at its place, and that a click forwarded to it sends the
button's action, after which the game hides the module. It does so with the module drawing into
pixels the game uploads, straight into the game's OpenGL texture, and (where Mesa's lavapipe or
another Vulkan is installed) into a Vulkan image of the game's device, at pixel ratios 1, 2 and 3,
with the state an engine leaves set around the call (a row length, a bound unpack buffer, a
stencil mask...), which the module must neither mind nor change (nor which context is current
when it is destroyed): each frame the module drew is compared with the module's own window at the
same ratio, drawn by the preview; and over the scene, text edges must be grey, not coloured.
Usage: sdl_game_test.py [path/to/sdl_game] [path/to/sdkui-preview]"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import game_frames  # noqa: E402
from game_frames import (AMBER, difference, near, pixel, read_pam, read_ppm,  # noqa: E402
                         start_display, widest_amber_run)

SKIP = 77
SCENE = (26, 41, 89)        # the game's sky: 0.10, 0.16, 0.35
WINDOW = (900, 700)
PANEL = (255, 645)          # the module's view, from left to right
VIEW = (390, 700)           # the module's view, logical pixels
RATIOS = (1, 2, 3)
# The notice the sample game shows (examples/sdl_game/main.c), for the module's own window.
NOTICE = {
    "background": "assets/images/bg.[orientation].png",
    "logo": "assets/images/tavrinlogo.png",
    "heading": "A new season has begun",
    "subheading": "Twelve new levels and the winter market are open.",
    "button1": "Play now",
    "button1style": "primary",
    "button1action": "dismiss",
    "button2": "Read the notes",
    "button2action": "notes",
}
# How far a frame drawn into the game's frame may stray from the own window's: its mean channel
# difference, and the share of pixels more than 48 levels apart. Pixels are drawn by the same
# renderer as the own window; a texture by Qt's OpenGL one and a Vulkan image by its Vulkan one,
# whose glyph edges differ a little.
TOLERANCE = {"pixels": (1.0, 0.001), "texture": (3.0, 0.02), "vulkan": (3.0, 0.02)}


def run_game(game, display, arguments):
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1", SDL_VIDEODRIVER="x11")
    env.pop("QT_QPA_PLATFORM", None)  # the module chooses what its frames need
    done = subprocess.run([game, "--show", "--dirty-gl"] + arguments, env=env,
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0 or "sdl_game: the module" in done.stdout:
        raise AssertionError("the game failed:\n" + done.stdout + done.stderr)
    return done.stdout


def own_window(preview, folder, ratio):
    """The notice in the module's own window at a ratio, as the preview draws it."""
    return game_frames.own_window(preview, folder, ratio, "/notice", VIEW,
                                  {"NoticeScreen": NOTICE})


def check_mode(game, display, folder, mode, own):
    """The composited frame and the module's own frame at every ratio, and a forwarded click,
    with the module drawing into pixels the game uploads or straight into the game's texture."""
    for ratio in RATIOS:
        shown = os.path.join(folder, "%s-%d-shown.ppm" % (mode, ratio))
        drawn = os.path.join(folder, "%s-%d-module.pam" % (mode, ratio))
        run_game(game, display, mode_arguments(mode) + [
            "--ratio", str(ratio), "--frames", "40", "--capture", "30:" + shown,
            "--capture-module", "30:" + drawn])
        image = read_ppm(shown)
        assert image[:2] == WINDOW, image[:2]
        for x in (40, PANEL[0] - 20, PANEL[1] + 20, WINDOW[0] - 40):
            assert near(pixel(image, x, 600), SCENE), (mode, ratio, "the scene around", x,
                                                        pixel(image, x, 600))
        x, y, run = widest_amber_run(image)
        assert PANEL[0] < x < PANEL[1] and 300 <= run <= PANEL[1] - PANEL[0], (mode, x, y, run)
        assert 500 < y < 600, (mode, "the button sits low in the notice, the right way up", y)

        frame, _ = read_pam(drawn)
        assert frame[:2] == (VIEW[0] * ratio, VIEW[1] * ratio), (mode, ratio, frame[:2])
        mean, far = difference(frame, own[ratio])
        largest_mean, largest_far = TOLERANCE[mode]
        assert mean <= largest_mean and far <= largest_far, (
            mode, ratio, "the frame strays from the own window's", mean, far)

    hidden = os.path.join(folder, mode + "-hidden.ppm")
    out = run_game(game, display, mode_arguments(mode) + [
        "--ratio", "2", "--frames", "70", "--click", "40:%d,%d" % (x, y),
        "--capture", "65:" + hidden])
    assert "module: sdkui/interop dismiss" in out.splitlines(), (mode, out)
    after = read_ppm(hidden)
    assert widest_amber_run(after)[2] == 0, (mode, "the notice is gone after its action")
    assert near(pixel(after, x, y), SCENE), (mode, pixel(after, x, y))


def check_over_the_scene(game, display, folder, mode):
    """The legal acceptance has no background: the game's scene shows through around its texts,
    whose edges must be grey, premultiplied (no channel above alpha), not coloured fringes."""
    drawn = os.path.join(folder, mode + "-legal.pam")
    run_game(game, display, mode_arguments(mode) + [
        "--legal", "--frames", "30", "--capture-module", "20:" + drawn])
    (width, height, colours), alphas = read_pam(drawn)
    assert min(alphas) < 255, (mode, "the scene shows through")
    fringes = sum(1 for at, alpha in enumerate(alphas)
                  if max(colours[at * 3:at * 3 + 3]) > alpha + 2)
    assert fringes == 0, (mode, fringes, "pixels of colour above their alpha")


def mode_arguments(mode):
    return {"pixels": [], "texture": ["--texture"], "vulkan": ["--vulkan"]}[mode]


def vulkan_missing(game, display):
    """Why the game cannot draw with Vulkan here, or None when it can."""
    out = run_game(game, display, ["--vulkan", "--frames", "1"])
    lines = [line for line in out.splitlines() if line.startswith("sdl_game: no Vulkan here")]
    return lines[0] if lines else None


def main(game, preview):
    if not game or not os.path.exists(game):
        print("skipped: the sample game was not built (SDL2 or OpenGL is missing; "
              "scripts/bootstrap.sh installs them)")
        return SKIP
    if shutil.which("Xvfb") is None:
        print("skipped: no Xvfb to run the sample game in (scripts/bootstrap.sh installs it)")
        return SKIP
    server, display = start_display()
    try:
        with tempfile.TemporaryDirectory() as folder:
            own = {ratio: own_window(preview, folder, ratio) for ratio in RATIOS}
            modes = ["pixels", "texture"]
            missing = vulkan_missing(game, display)
            if missing:
                print("skipped the Vulkan mode: " + missing)
            else:
                modes.append("vulkan")
            for mode in modes:
                check_mode(game, display, folder, mode, own)
                check_over_the_scene(game, display, folder, mode)
    finally:
        server.kill()
        server.wait()
    print("sdl_game: scene, notice and forwarded click checked, in %s, at ratios 1, 2 and 3 "
          "with the game's state left set" % ", ".join(modes))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else None,
                  sys.argv[2] if len(sys.argv) > 2 else None))
