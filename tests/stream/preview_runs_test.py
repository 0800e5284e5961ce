#!/usr/bin/env python3
"""sdkui-preview run as a newcomer runs it, offscreen: every run ends by itself, writes its
pictures and transcript where it says, and says on the console what a scenario gets wrong."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from external_host_test import method_call, write_value  # noqa: E402


def frame(ident, channel, method, argument=None):
    payload = bytearray([1]) + struct.pack("<I", ident)
    write_value(payload, channel)
    payload += method_call(method, argument)
    return struct.pack("<I", len(payload)) + payload


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def run(preview, out_dir, *args, platform_only=False):
    """Runs the preview offscreen, by --offscreen or by the platform variable alone."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    command = [preview, *args, "--out", out_dir]
    if not platform_only:
        command.append("--offscreen")
    result = subprocess.run(command, env=env, capture_output=True, timeout=60,
                            stdin=subprocess.DEVNULL)
    return result.returncode, result.stderr.decode("utf-8", "replace")


def one_route_renders_that_route(preview):
    with tempfile.TemporaryDirectory() as out:
        code, stderr = run(preview, out, "--route", "/notice")
        check(code == 0, stderr)
        check(sorted(f for f in os.listdir(out) if f.endswith(".png")) == ["notice.png"],
              os.listdir(out))
        check(out in stderr, "says where the PNGs went")


def ends_with_the_platform_variable_alone_and_after_a_last_set_state(preview):
    with tempfile.TemporaryDirectory() as out:
        scenario = os.path.join(out, "s.json")
        with open(scenario, "w") as f:
            json.dump({"route": "/loading",
                       "script": [{"setState": {"LoadingScreen": {"status": "done"}}}]}, f)
        code, stderr = run(preview, out, scenario, platform_only=True)
        check(code == 0, stderr)
        check("LoadingScreen.setState" in stderr, stderr)


def mistakes_are_said_on_the_console(preview):
    with tempfile.TemporaryDirectory() as out:
        scenario = os.path.join(out, "s.json")
        with open(scenario, "w") as f:
            json.dump({"route": "/loading",
                       "states": {"LoadingScren": {}, "LoadingScreen": {"statsu": "x"}},
                       "script": [{"tap": "noSuchButton"},
                                  {"setState": {"LoadingScreen": {"status": "ok", "colour": 1}}}]},
                      f)
        code, stderr = run(preview, out, scenario)
        check(code == 0, stderr)
        for said in ['states: unknown screen type "LoadingScren"',
                     'states: LoadingScreen has no key "statsu"',
                     'tap: no visible object named "noSuchButton"',
                     'setState: LoadingScreen has no key "colour"']:
            check(said in stderr, said + "\n" + stderr)


def a_host_that_stops_reading_does_not_stop_the_module(preview):
    with tempfile.TemporaryDirectory() as out:
        process = subprocess.Popen([preview, "--host-stdio", "--offscreen", "--out", out],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        try:
            calls = bytearray(frame(1, "sdkui/navigation", "pushRoute", "/loading"))
            for i in range(20000):
                calls += frame(2 + i, "sdkui/interop", "LoadingScreen.setState",
                               {"status": "step %d" % i})
            shot = os.path.join(out, "still.png")
            calls += frame(99999, "sdkui/preview", "screenshot", shot)
            process.stdin.write(calls)
            process.stdin.flush()
            # Nothing read from its output yet: the replies wait, the screen still draws.
            deadline = time.time() + 30
            while not os.path.exists(shot) and time.time() < deadline:
                time.sleep(0.05)
            check(os.path.exists(shot), "the module stopped while its output was not read")
        finally:
            process.kill()
            process.wait()


def a_closed_output_ends_the_preview_cleanly(preview):
    with tempfile.TemporaryDirectory() as out:
        read_end, write_end = os.pipe()
        os.close(read_end)  # nobody will ever read the frames
        process = subprocess.Popen([preview, "--host-stdio", "--offscreen", "--out", out],
                                   stdin=subprocess.PIPE, stdout=write_end,
                                   stderr=subprocess.PIPE)
        os.close(write_end)
        try:
            process.stdin.write(frame(1, "sdkui/navigation", "pushRoute", "/loading"))
            process.stdin.flush()
            code = process.wait(timeout=30)
        finally:
            if process.poll() is None:
                process.kill()
        stderr = process.stderr.read().decode("utf-8", "replace")
        check(code == 0, "exit code %d\n%s" % (code, stderr))
        check("the host's end of the stream is gone" in stderr, stderr)


# A 1x1 PNG.
PIXEL = bytes.fromhex(
    "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
    "1f15c4890000000d49444154789c6390b339f11f0003c002227ce679bb"
    "0000000049454e44ae426082")


def a_games_asset_folder_is_searched(preview):
    with tempfile.TemporaryDirectory() as out:
        scenario = os.path.join(out, "s.json")
        with open(scenario, "w") as f:
            json.dump({"route": "/notice",
                       "states": {"NoticeScreen": {"logo": "assets/images/gameonly.png"}},
                       "script": [{"wait": 100}]}, f)
        code, stderr = run(preview, out, scenario)
        check(code == 0 and "gameonly.png\" was not found" in stderr, stderr)
        folder = os.path.join(out, "game")
        os.makedirs(os.path.join(folder, "assets", "images"))
        with open(os.path.join(folder, "assets", "images", "gameonly.png"), "wb") as f:
            f.write(PIXEL)
        code, stderr = run(preview, out, scenario, "--assets", folder)
        check(code == 0 and "was not found" not in stderr, stderr)


def main(preview):
    cases = [one_route_renders_that_route,
             a_games_asset_folder_is_searched,
             ends_with_the_platform_variable_alone_and_after_a_last_set_state,
             mistakes_are_said_on_the_console,
             a_host_that_stops_reading_does_not_stop_the_module,
             a_closed_output_ends_the_preview_cleanly]
    for case in cases:
        case(preview)
    print(f"{len(cases)} passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
