#!/usr/bin/env python3
"""The own window as a blind player on a Linux desktop meets it: the preview's window on Qt's xcb
platform under a virtual X server, on Qt's threaded render loop, with an AT-SPI registry on a
session bus of its own and a real AT-SPI client (pyatspi, as Orca uses) listening. The host
changes the loading status, pushes the notice, rewords its heading, pops it, and shows the form's
error; the client must receive each as a reader speaks it: the names that changed, and a
notification saying what the game's tree announces, with the text it says now (a reader keeps the
names it read before).
Usage: atspi_reader_test.py path/to/sdkui-preview"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
SYSTEM_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
IN_SESSION = "--in-session"

LOADING = "Connecting to the game servers..."
DOWNLOADING = "Downloading update 3 of 7"
ERROR = "We could not find this address."
SCENARIO = {
    "route": "/loading",
    "size": [375, 812],
    "states": {
        "LoadingScreen": {"status": LOADING},
        "NoticeScreen": {"heading": "Maintenance", "button1": "Check again",
                         "button1style": "primary", "dismissable": True},
        "LegacyUpgradeRequestScreen": {"heading": "Upgrade your game", "email": "E-mail",
                                       "submit": "Send request"},
    },
    "script": [
        {"wait": 1500},
        {"setState": {"LoadingScreen": {"status": DOWNLOADING}}},
        {"wait": 1000},
        {"pushRoute": "/notice"},
        {"wait": 1000},
        {"setState": {"NoticeScreen": {"heading": "Back soon"}}},
        {"wait": 1000},
        {"popRoute": None},
        {"wait": 1000},
        {"pushRoute": "/legacyupgraderequest"},
        {"wait": 1000},
        {"setState": {"LegacyUpgradeRequestScreen": {"emailerror": ERROR}}},
        {"wait": 1000},
        # A window stays for the person watching it until the host closes the module.
        {"close": None},
    ],
}
# What the client must hear, in this order: (the event, the role of its source, its name).
HEARD = [
    ("object:property-change:accessible-name", "progress bar", DOWNLOADING),
    ("object:state-changed:showing", "notification", DOWNLOADING),
    ("object:state-changed:showing", "notification", "Maintenance"),
    ("object:property-change:accessible-name", "heading", "Back soon"),
    ("object:state-changed:showing", "notification", "Back soon"),
    ("object:state-changed:showing", "notification", DOWNLOADING),
    ("object:state-changed:showing", "notification", "Upgrade your game"),
    ("object:state-changed:showing", "notification", ERROR),
]


def missing_tools():
    for tool in ("Xvfb", "dbus-run-session"):
        if shutil.which(tool) is None:
            return "no " + tool
    if not os.path.exists(BUS_LAUNCHER):
        return "no AT-SPI bus launcher (at-spi2-core)"
    found = subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True)
    if found.returncode != 0:
        return "no pyatspi for " + SYSTEM_PYTHON + " (python3-pyatspi)"
    return None


def listen(preview, display, folder):
    """Runs the scenario with a client on the bus; the events it heard, as (type, role, name),
    and what the preview printed."""
    import pyatspi
    from gi.repository import GLib

    heard = []

    def on_event(event):
        try:
            heard.append((event.type, event.source.getRoleName(), event.source.name,
                          event.detail1))
        except Exception:  # a source gone meanwhile
            pass

    for kind in ("object:state-changed:showing", "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    scenario = os.path.join(folder, "reader.json")
    with open(scenario, "w") as f:
        json.dump(SCENARIO, f)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QSG_RENDER_LOOP="threaded",
               QSG_INFO="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LIBGL_ALWAYS_SOFTWARE="1")
    # To a file: the window must never wait on a pipe this loop does not read.
    printed = open(os.path.join(folder, "printed.txt"), "w+")
    window = subprocess.Popen([preview, scenario, "--out", os.path.join(folder, "out")], env=env,
                              stdout=printed, stderr=subprocess.STDOUT)

    def finished():
        if window.poll() is None:
            return True
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(100, finished)
    GLib.timeout_add(60000, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    try:
        window.wait(timeout=30)
    except subprocess.TimeoutExpired:
        window.kill()
        window.wait()
    printed.seek(0)
    return heard, printed.read()


def in_order(heard, expected):
    """The first expected event not heard after the ones before it, or None."""
    at = 0
    for wanted in expected:
        while at < len(heard) and (heard[at][:3] != wanted or heard[at][3] != 1 and
                                   wanted[0].startswith("object:state-changed")):
            at += 1
        if at == len(heard):
            return wanted
        at += 1
    return None


def in_session(preview):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    from game_frames import start_display

    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    server, display = start_display()
    try:
        time.sleep(0.5)  # the launcher publishes the accessibility bus
        with tempfile.TemporaryDirectory() as folder:
            heard, output = listen(preview, display, folder)
    finally:
        server.kill()
        server.wait()
        launcher.kill()
        launcher.wait()
    assert "threaded render loop" in output, "the own window ran on another loop:\n" + output
    assert "from another thread" not in output, output
    missing = in_order(heard, HEARD)
    assert missing is None, "the client never heard %s; it heard:\n%s" % (
        missing, "\n".join(map(str, heard)))
    stale = [event for event in heard if event[1] == "notification" and event[2] not in
             {wanted[2] for wanted in HEARD}]
    assert not stale, ("notifications saying what nothing announced", stale)
    print("atspi_reader: %d events heard, each host change spoken as the game's tree announces it"
          % len(heard))
    return 0


def main(preview):
    missing = missing_tools()
    if missing:
        print("skipped: " + missing + " (scripts/bootstrap.sh installs it)")
        return SKIP
    done = subprocess.run(["dbus-run-session", "--", SYSTEM_PYTHON, os.path.abspath(__file__),
                           IN_SESSION, preview], timeout=240)
    return done.returncode


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == IN_SESSION:
        sys.exit(in_session(sys.argv[2]))
    sys.exit(main(sys.argv[1]))
