#!/usr/bin/env python3
"""sdkui-preview run as a newcomer runs it, offscreen: every run ends by itself, writes its
pictures and transcript where it says, and says on the console what a scenario gets wrong."""

import json
import os
import subprocess
import sys
import tempfile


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


def main(preview):
    cases = [one_route_renders_that_route,
             ends_with_the_platform_variable_alone_and_after_a_last_set_state,
             mistakes_are_said_on_the_console]
    for case in cases:
        case(preview)
    print(f"{len(cases)} passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
