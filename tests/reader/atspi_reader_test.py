#!/usr/bin/env python3
"""The own window as a blind player on a Linux desktop meets it: the preview's window on Qt's xcb
platform under a virtual X server, on Qt's threaded render loop, with an AT-SPI registry on a
session bus of its own and a real AT-SPI client (pyatspi, as Orca uses) listening. The host
changes the loading status, pushes the notice, rewords its heading, pops it, and shows the form's
error; the client must receive each as a reader speaks it: the names that changed, and a
notification saying what the game's tree announces, with the text it says now (a reader keeps the
names it read before). Then the form in a view too short for it: the controls below the fold
are there for the reader, whose focus scrolls them in; the details field is multi-line.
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


# The form in a view too short for it: its last controls are scrolled out of view.
FORM = {
    "route": "/legacyupgraderequest",
    "size": [375, 600],
    "states": {"LegacyUpgradeRequestScreen": {
        "heading": "Upgrade your game", "email": "E-mail", "detailsheading": "Anything else?",
        "policy": "I agree to the [Privacy Policy].", "submit": "Send request"}},
    "script": [{"wait": 8000}, {"close": None}],
}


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


def nodes_of(pyatspi, application):
    """Every node under an application, by (role, name)."""
    found = {}

    def walk(node):
        found[(node.getRoleName(), node.name)] = node
        for child in node:
            walk(child)

    walk(application)
    return found


def states_of(pyatspi, node):
    return {pyatspi.stateToString(state) for state in node.getState().getStates()}


def check_scrolled_out(preview, display, folder):
    """A control scrolled out of view is there for a reader (visible, showing: Qt's bridge has no
    visible-but-not-showing), and a reader's focus on it scrolls it into view."""
    import pyatspi

    scenario = os.path.join(folder, "form.json")
    with open(scenario, "w") as f:
        json.dump(FORM, f)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QSG_RENDER_LOOP="threaded",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LIBGL_ALWAYS_SOFTWARE="1")
    window = subprocess.Popen([preview, scenario, "--out", os.path.join(folder, "form")], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        nodes = {}
        deadline = time.monotonic() + 20
        while ("push button", "Send request") not in nodes and time.monotonic() < deadline:
            time.sleep(0.2)
            for application in pyatspi.Registry.getDesktop(0):
                if application.name == "sdkui-preview":
                    nodes = nodes_of(pyatspi, application)
        send = nodes.get(("push button", "Send request"))
        assert send is not None, ("the form's button never reached the bus", sorted(nodes))
        height = FORM["size"][1]
        box = send.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        assert box.y + box.height > height, ("the button starts out of view", box)
        assert {"visible", "showing"} <= states_of(pyatspi, send), states_of(pyatspi, send)
        assert send.queryComponent().grabFocus(), "a reader's focus is taken"
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            box = send.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            if box.y + box.height <= height and "focused" in states_of(pyatspi, send):
                break
            time.sleep(0.1)
        assert box.y >= 0 and box.y + box.height <= height, ("scrolled into view", box)
        assert "focused" in states_of(pyatspi, send), states_of(pyatspi, send)
        details = nodes[("text", "Anything else?")]
        assert "multi line" in states_of(pyatspi, details), states_of(pyatspi, details)
        assert "multi line" not in states_of(pyatspi, nodes[("text", "E-mail")])
    finally:
        window.kill()
        window.wait()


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
            check_scrolled_out(preview, display, folder)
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
    print("atspi_reader: %d events heard, each host change spoken as the game's tree announces "
          "it; a control scrolled out of view is there and comes in on a reader's focus"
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
