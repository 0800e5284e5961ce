#!/usr/bin/env python3
"""Runs the sample game (examples/sdl_game) for a few frames under a virtual X server with Mesa's
software OpenGL, and checks what it composited: the game's scene around the notice, the notice's
amber button at its place, and that a click forwarded to it sends the button's action, after
which the game hides the module; once with the module drawing into pixels the game uploads, once
straight into the game's OpenGL texture, whose state the module must leave as it was. Usage: sdl_game_test.py [path/to/sdl_game]"""

import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
SCENE = (26, 41, 89)        # the game's sky: 0.10, 0.16, 0.35
AMBER = (252, 175, 23)      # the notice's primary button
WINDOW = (900, 700)
PANEL = (255, 645)          # the module's view, from left to right


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, size, depth, pixels = data.split(b"\n", 3)
    assert magic == b"P6" and depth == b"255", "a binary PPM"
    width, height = map(int, size.split())
    return width, height, pixels


def pixel(image, x, y):
    width, _, pixels = image
    at = (y * width + x) * 3
    return tuple(pixels[at:at + 3])


def near(colour, expected, slack=3):
    return all(abs(a - b) <= slack for a, b in zip(colour, expected))


def widest_amber_run(image):
    """The row and the middle of the widest run of amber pixels, and its length."""
    width, height, _ = image
    best = (0, 0, 0)
    for y in range(0, height, 2):
        run = 0
        for x in range(width):
            run = run + 1 if near(pixel(image, x, y), AMBER) else 0
            if run > best[2]:
                best = (x - run // 2, y, run)
    return best


def start_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number.decode().strip()


def run_game(game, display, arguments):
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1", SDL_VIDEODRIVER="x11")
    env.pop("QT_QPA_PLATFORM", None)
    done = subprocess.run([game, "--show"] + arguments, env=env, capture_output=True, text=True,
                          timeout=120)
    if done.returncode != 0 or "changed the game's OpenGL state" in done.stdout:
        raise AssertionError("the game failed:\n" + done.stdout + done.stderr)
    return done.stdout


def check_mode(game, display, folder, mode):
    """The composited frame and a forwarded click, with the module drawing into pixels the game
    uploads or straight into the game's texture."""
    shown = os.path.join(folder, mode + "-shown.ppm")
    run_game(game, display, mode_arguments(mode) + ["--frames", "40", "--capture", "30:" + shown])
    image = read_ppm(shown)
    assert image[:2] == WINDOW, image[:2]
    for x in (40, PANEL[0] - 20, PANEL[1] + 20, WINDOW[0] - 40):
        assert near(pixel(image, x, 600), SCENE), (mode, "the scene around", x,
                                                    pixel(image, x, 600))
    x, y, run = widest_amber_run(image)
    assert PANEL[0] < x < PANEL[1] and 300 <= run <= PANEL[1] - PANEL[0], (mode, x, y, run)
    assert 500 < y < 600, (mode, "the button sits low in the notice, the right way up", y)

    hidden = os.path.join(folder, mode + "-hidden.ppm")
    out = run_game(game, display, mode_arguments(mode) + [
        "--frames", "70", "--click", "40:%d,%d" % (x, y), "--capture", "65:" + hidden])
    assert "module: sdkui/interop dismiss" in out.splitlines(), (mode, out)
    after = read_ppm(hidden)
    assert widest_amber_run(after)[2] == 0, (mode, "the notice is gone after its action")
    assert near(pixel(after, x, y), SCENE), (mode, pixel(after, x, y))


def mode_arguments(mode):
    return ["--texture"] if mode == "texture" else []


def main(game):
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
            for mode in ("pixels", "texture"):
                check_mode(game, display, folder, mode)
    finally:
        server.kill()
        server.wait()
    print("sdl_game: scene, notice and forwarded click checked, in pixels and in a texture")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else None))
