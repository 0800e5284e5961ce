#!/usr/bin/env python3
"""Runs the LÖVE sample game (examples/love_game) under a virtual X server and plays it as a
player does, with real X input (xdotool): the notice over the game's scene, its pictures served
from the game's archive, drawn as the module's own window draws it at ratios 1 and 2; the upgrade
form filled by clicks and typing and sent; the Lua state restarted and the game played on.
Usage: love_game_test.py path/to/examples/love_game path/to/bindings/lua path/to/libsdkui.so
       path/to/sdkui-preview"""

import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from game_frames import (AMBER, difference, near, own_window, pixel, read_pam,  # noqa: E402
                         read_ppm, start_display, widest_amber_run)

SKIP = 77
SCENE = (26, 41, 89)  # the game's sky: 0.10, 0.16, 0.35
WINDOW = (900, 700)
PANEL = (255, 645)
VIEW = (390, 700)
# The notice as the game states it (examples/love_game/main.lua), for the module's own window.
NOTICE = {
    "background": "assets/images/dusk.[orientation].png",
    "heading": "A new season has begun",
    "subheading": "Twelve new levels and the winter market are open.",
    "button1": "Play now",
    "button1style": "primary",
    "button1action": "dismiss",
    "button2": "Upgrade the classic edition",
    "button2action": "upgrade",
}
TYPED = {"E-mail address": "player@tavrin.com", "Transaction ID": "GPA.3301-2294-1182"}


class Game:
    """The game running under the display, with its printed lines and a command file."""

    def __init__(self, paths, display, folder, ratio):
        self.folder = folder
        self.commands = os.path.join(folder, "command")
        env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1",
                   SDKUI_LIBRARY=paths["library"], LUA_PATH=paths["bindings"] + "/?.lua;;")
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen(
            ["love", paths["game"], "--show", "/notice", "--ratio", str(ratio), "--commands",
             self.commands], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
            text=True)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()
        self.display = display
        self.window = None

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def wait_for(self, start, timeout=60):
        """The first line from now on that starts with start."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.1, deadline - time.monotonic()))
            except queue.Empty:
                line = None
            if line is None or time.monotonic() > deadline:
                raise AssertionError("the game never said %r; it said:\n%s" %
                                     (start, "\n".join(self.seen)))
            self.seen.append(line)
            if line.startswith(start):
                return line

    def ask(self, command):
        """Runs a test command and returns the lines the game printed meanwhile."""
        before = len(self.seen)
        with open(self.commands + ".new", "w") as f:
            f.write(command + "\n")
        os.replace(self.commands + ".new", self.commands)
        self.wait_for("done: " + command.split()[0])
        return self.seen[before:]

    def tree(self):
        """The reader's nodes as (role, name) -> middle point in the window."""
        nodes = {}
        for line in self.ask("tree"):
            if line.startswith("node: "):
                role, x, y, width, height, name = line[6:].split(" ", 5)
                nodes[(role, name)] = (int(x) + int(width) // 2, int(y) + int(height) // 2)
        return nodes

    def xdotool(self, *arguments):
        env = dict(os.environ, DISPLAY=self.display)
        done = subprocess.run(["xdotool"] + list(arguments), env=env, capture_output=True,
                              text=True, timeout=30)
        assert done.returncode == 0, (arguments, done.stderr)
        return done.stdout.strip()

    def click(self, point):
        if self.window is None:
            self.window = self.xdotool("search", "--sync", "--name", "sdkui in a").split()[0]
            self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("mousemove", "--window", self.window, str(point[0]), str(point[1]))
        self.xdotool("click", "1")

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)

    def capture(self, name, kind):
        path = os.path.join(self.folder, name)
        self.ask("capture-%s %s" % (kind, path))
        return path

    def finish(self):
        self.ask("quit")
        assert self.process.wait(timeout=30) == 0, "\n".join(self.seen)


def check_notice(game, own, ratio, when):
    """The notice over the scene, drawn as the own window draws it."""
    game.ask("settle")
    frame, _ = read_pam(game.capture("module-%d-%s.pam" % (ratio, when), "module"))
    assert frame[:2] == (VIEW[0] * ratio, VIEW[1] * ratio), frame[:2]
    mean, far = difference(frame, own)
    assert mean <= 1.0 and far <= 0.001, (ratio, when, "strays from the own window", mean, far)
    red, green, blue = pixel(frame, frame[0] // 2, 2)
    assert green > 2 * red and blue > 2 * red, (
        "the teal of the background in the game's archive, under the notice's shade",
        (red, green, blue))
    shown = read_ppm(game.capture("window-%d-%s.ppm" % (ratio, when), "window"))
    assert shown[:2] == WINDOW, shown[:2]
    for x in (40, PANEL[0] - 20, PANEL[1] + 20, WINDOW[0] - 40):
        assert near(pixel(shown, x, 300), SCENE), ("the scene around", x, pixel(shown, x, 300))
    x, y, run = widest_amber_run(shown)
    assert PANEL[0] < x < PANEL[1] and run >= 300, ("the button in the panel", x, y, run)


def check_form(game):
    """The notice's second button opens the form; clicks and typing fill it and it is sent."""
    nodes = game.tree()
    game.click(nodes[("button", "Upgrade the classic edition")])
    game.wait_for("module: requestinitialstate LegacyUpgradeRequestScreen")
    game.ask("settle")
    nodes = game.tree()
    for name, text in TYPED.items():
        game.click(nodes[("textfield", name)])
        game.wait_for("keyboard: on")
        game.type(text)
    game.click(nodes[("checkbox", "I agree to the Privacy Policy.")])
    # The button is below the window's edge: the wheel brings it up.
    for _ in range(5):
        game.xdotool("click", "5")
    game.ask("settle")
    nodes = game.tree()
    send = nodes[("button", "Send request")]
    assert send[1] < WINDOW[1], ("the wheel scrolled the form", send)
    game.click(send)
    sent = game.wait_for("module: submit ")[len("module: submit "):].split("|")
    assert sent == [TYPED["E-mail address"], "", "", "true", TYPED["Transaction ID"]], sent


def play(paths, display, folder, ratio, own):
    game = Game(paths, display, folder, ratio)
    try:
        game.wait_for("module: requestinitialstate NoticeScreen")
        check_notice(game, own, ratio, "first")
        if ratio == 2:
            check_form(game)
            game.ask("restart")
            game.wait_for("module: requestinitialstate NoticeScreen")
            check_notice(game, own, ratio, "restarted")
            game.click(game.tree()[("button", "Play now")])
            game.wait_for("module: dismiss")
            game.ask("settle")
            after = read_ppm(game.capture("window-hidden.ppm", "window"))
            assert widest_amber_run(after)[2] == 0, "the notice is gone after its action"
        game.finish()
    finally:
        if game.process.poll() is None:
            game.process.kill()
        game.process.wait()


def main(game, bindings, library, preview):
    for tool in ("love", "Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("skipped: no %s here (scripts/bootstrap.sh installs it)" % tool)
            return SKIP
    paths = {"game": game, "bindings": bindings, "library": library}
    server, display = start_display()
    try:
        with tempfile.TemporaryDirectory() as folder:
            for ratio in (1, 2):
                own = own_window(preview, folder, ratio, "/notice", VIEW,
                                 {"NoticeScreen": NOTICE}, assets=game)
                play(paths, display, folder, ratio, own)
    finally:
        server.kill()
        server.wait()
    print("love_game: the notice from the game's archive at ratios 1 and 2 as the own window "
          "draws it, the form filled by real input and sent, and a restarted Lua state")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
