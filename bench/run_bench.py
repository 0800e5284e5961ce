#!/usr/bin/env python3
"""Runs every benchmark of a build and prints one Markdown table: each figure of the module beside
the same figure of a bare Qt Quick window with the same kinds of controls, their ratio, and the
goal it is held to. Usage: run_bench.py BUILD_DIR [--quick]"""

import json
import os
import statistics
import shutil
import subprocess
import sys
import time

ROUTES = ["/loading", "/notice", "/options", "/legal", "/othergames", "/halvernintro",
          "/legacyupgraderequest"]


def measure(program, *arguments, env=None):
    result = subprocess.run([program, *arguments], capture_output=True, text=True,
                            env=env or dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if result.returncode != 0:
        # What the program said before it failed is the only trace of why.
        sys.stderr.write(result.stderr[-4000:])
        result.check_returncode()
    return json.loads(result.stdout.strip().splitlines()[-1])


def median_of(runs, program, *arguments, env=None):
    """Medians of each figure over runs processes (offscreen unless env says otherwise). A
    callable argument is called for every run (the launch clock of a start measurement)."""
    samples = [measure(program, *(a() if callable(a) else a for a in arguments), env=env)
               for _ in range(runs)]
    return {key: statistics.median(sample[key] for sample in samples) for key in samples[0]}


def launch_clock():
    return str(time.monotonic_ns())


def google_benchmark(program):
    result = subprocess.run([program, "--benchmark_format=json", "--benchmark_min_time=0.2"],
                            capture_output=True, text=True, check=True)
    return {entry["name"]: entry for entry in json.loads(result.stdout)["benchmarks"]}


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, module, bare=None, goal="", met=None, unit=""):
        ratio = "%.2f" % (module / bare) if bare else ""
        shown = lambda value: "" if value is None else ("%.3g%s" % (value, unit))
        verdict = "" if met is None else ("yes" if met else "**no**")
        self.rows.append((figure, shown(module), shown(bare), ratio, goal, verdict))

    def print(self):
        print("| figure | sdkui | bare window | ratio | goal | met |")
        print("|---|---|---|---|---|---|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


def game_frame(build, runs, table):
    """A module drawn into a game's frame, per game frame, beside the module's own window (the
    spinner's frame work) and Qt's own event loop turn."""
    program = os.path.join(build, "bench", "game_frame_bench")
    pump = median_of(runs, program, "pump")
    table.add("game frame: idle sdkui_process_events(0), p50 us (bare: Qt's processEvents)",
              pump["pump_p50_us"], pump["qt_p50_us"], "<= 10 us", pump["pump_p50_us"] <= 10)
    table.add("game frame: idle sdkui_process_events(0), p99 us (bare: Qt's processEvents)",
              pump["pump_p99_us"], pump["qt_p99_us"])
    screen_bench = os.path.join(build, "bench", "screen_bench")
    # The module's own window at the same ratio: the screen scaled by Qt as a phone's would be.
    own = {ratio: median_of(runs, screen_bench, "frames", "spinner",
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen",
                                     QT_SCALE_FACTOR=ratio))
           for ratio in ("1", "3")}
    targets = [("pixels", "1"), ("pixels", "3")]
    display = start_virtual_display()
    if display:
        targets += [("texture", "1"), ("texture", "3"), ("vulkan", "1"), ("vulkan", "3")]
    try:
        for target, ratio in targets:
            env = dict(os.environ, DISPLAY=display[1], QT_QPA_PLATFORM="xcb",
                       LIBGL_ALWAYS_SOFTWARE="1") if target in ("texture", "vulkan") else None
            frame = median_of(runs, program, target, ratio, env=env)
            # Per frame, reported: most of the own window's frames repaint nothing (README.md).
            for key in ("work_p50_ms", "work_p99_ms"):
                table.add("game frame: spinner into %s at %sx, %s (bare: own window at %sx)"
                          % (target, ratio, key.replace("work_", "work ").replace("_ms", " ms"),
                             ratio),
                          frame[key], own[ratio][key])
                if target == "pixels" and key == "work_p50_ms":
                    table.add("game frame: spinner into pixels at %sx, changed share of the frame"
                              % ratio, frame["changed_share"], None, "< 0.1",
                              frame["changed_share"] < 0.1)
            # Software OpenGL and lavapipe say little of a GPU: their rows are reported, not held.
            # The own window's whole turns of its render loop: the same span as the game's call.
            table.add("game frame: spinner into %s at %sx, work per second of turning, ms (bare: "
                      "own window at %sx)" % (target, ratio, ratio), frame["work_per_s_ms"],
                      own[ratio]["turns_per_s_ms"], "<= 1.2x" if target == "pixels" else "",
                      frame["work_per_s_ms"] <= 1.2 * own[ratio]["turns_per_s_ms"]
                      if target == "pixels" else None)
    finally:
        if display:
            display[0].kill()
    for ratio in ("1", "3"):
        scaled = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR=ratio)
        fade = median_of(runs, program, "fade", ratio)
        own_fade = median_of(runs, screen_bench, "frames", "fade", env=scaled)
        table.add("game frame: a page fade into pixels at %sx, work per second of fading, ms "
                  "(bare: own window at %sx)" % (ratio, ratio), fade["work_per_s_ms"],
                  own_fade["turns_per_s_ms"], "<= 1.2x",
                  fade["work_per_s_ms"] <= 1.2 * own_fade["turns_per_s_ms"])
        # The own window's handling and whole turns of its render loop, layout included.
        state = median_of(runs, program, "state", ratio)
        own_state = median_of(runs, screen_bench, "state", "/options", env=scaled)
        table.add("game frame: an /options state map into pixels at %sx, work p50 ms (bare: own "
                  "window at %sx)" % (ratio, ratio), state["work_p50_ms"],
                  own_state["turns_p50_ms"], "<= 1.2x",
                  state["work_p50_ms"] <= 1.2 * own_state["turns_p50_ms"])


def library_size(build, table):
    """What a game ships: the stripped library, the symbols it exports and the libraries it loads."""
    library = os.path.realpath(os.path.join(build, "libsdkui.so"))
    stripped = os.path.join(build, "bench", "libsdkui.stripped.so")
    subprocess.run(["strip", "--strip-unneeded", "-o", stripped, library], check=True)
    table.add("library, stripped, MiB", os.path.getsize(stripped) / 2**20)
    exported = subprocess.run(["nm", "-D", "--defined-only", stripped], capture_output=True,
                              text=True, check=True).stdout.split()
    table.add("library, exported symbols", sum(1 for word in exported if word == "T"))
    loaded = subprocess.run(["ldd", library], capture_output=True, text=True, check=True).stdout
    paths = {line.split("=>")[1].split("(")[0].strip() for line in loaded.splitlines()
             if "=>" in line and "/" in line}
    table.add("runtime libraries (ldd)", len(paths))
    table.add("runtime libraries, MiB on disk",
              sum(os.path.getsize(os.path.realpath(path)) for path in paths) / 2**20)


def start_virtual_display():
    """An Xvfb display for the OpenGL rows (Mesa's software OpenGL), or None without Xvfb."""
    if shutil.which("Xvfb") is None:
        return None
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = os.read(read_end, 16).decode().strip()
    os.close(read_end)
    return (server, ":" + number) if number else None


def main(build, quick):
    screen = os.path.join(build, "bench", "screen_bench")
    bare = os.path.join(build, "bench", "bare_bench")
    runs = 3 if quick else 5
    table = Table()

    for route in ROUTES:
        module = median_of(runs, screen, "start", route, launch_clock)
        plain = median_of(runs, bare, "start", route, launch_clock)
        for key, label in (("wall_ms", "wall ms"), ("cpu_ms", "CPU ms")):
            table.add("start %s to first frame, %s" % (route, label), module[key], plain[key],
                      "<= 1.1 x bare", module[key] <= 1.1 * plain[key])
        table.add("start %s, peak memory MiB" % route, module["peak_kib"] / 1024,
                  plain["peak_kib"] / 1024, "<= 1.15 x bare",
                  module["peak_kib"] <= 1.15 * plain["peak_kib"])

    # After the game prewarmed during its loading, against the bare window's cold start.
    prewarms = []
    for route in ROUTES:
        module = median_of(runs, screen, "prewarmed", route)
        plain = median_of(runs, bare, "start", route, launch_clock)
        table.add("prewarmed, show %s to first frame, wall ms" % route, module["show_ms"],
                  plain["wall_ms"], "<= 0.5 x bare start", module["show_ms"] <= 0.5 * plain["wall_ms"])
        prewarms.append(module)
    longest = max(run["prewarm_longest_turn_ms"] for run in prewarms)
    table.add("prewarm, longest turn of the game's loop, ms", longest, None, "<= 8 ms", longest <= 8)
    table.add("prewarm, CPU ms", statistics.median(run["prewarm_cpu_ms"] for run in prewarms))

    for route in ROUTES:
        module, plain = median_of(runs, screen, "state", route), median_of(runs, bare, "state", route)
        table.add("setState %s to frame ready, work p50 ms" % route, module["work_p50_ms"],
                  plain["work_p50_ms"])
        table.add("setState %s to frame ready, work p99 ms" % route, module["work_p99_ms"],
                  plain["work_p99_ms"], "< 1 ms", module["work_p99_ms"] < 1)
        table.add("setState %s, platform update delay p50 ms (apart)" % route,
                  module["delay_p50_ms"], plain["delay_p50_ms"])

    for kind in ("fade", "spinner", "paging"):
        module = median_of(runs, screen, "frames", kind)
        plain = median_of(runs, bare, "frames", kind)
        for key in ("work_p50_ms", "work_p95_ms", "work_p99_ms"):
            label = key.replace("work_", "frame work ").replace("_ms", " ms")
            goal, met = ("<= 4 ms", module[key] <= 4) if key == "work_p99_ms" else ("", None)
            table.add("%s: %s" % (kind, label), module[key], plain[key], goal, met)
        table.add("%s: share of frames over 16.7 ms" % kind, module["over_16ms_share"],
                  plain["over_16ms_share"], "<= bare",
                  module["over_16ms_share"] <= plain["over_16ms_share"])

    game_frame(build, runs, table)
    library_size(build, table)

    merge = google_benchmark(os.path.join(build, "bench", "state_map_bench"))
    table.add("30-key setState: decode + dispatch + merge (bare: decode) us",
              merge["decodeDispatchMerge"]["real_time"] / 1000,
              merge["decodeOnly"]["real_time"] / 1000)

    links = google_benchmark(os.path.join(build, "bench", "link_finding_bench"))
    for name, entry in sorted(links.items()):
        # withLinks<sdkui::footerPieces>/1024 -> footer with links, 1 KB
        kind, rest = name.split("<sdkui::")
        pieces, size = rest.split(">/")
        text = {"footerPieces": "footer", "policyLinePieces": "policy line"}[pieces]
        shape = {"withLinks": "with links", "unbrokenWord": "one unbroken word"}[kind]
        table.add("link finding, %s %s, %s KB, MB/s" % (text, shape, int(size) // 1024),
                  entry["bytes_per_second"] / 1e6)

    stream = subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "stream_bench.py"),
                             os.path.join(build, "tools", "preview", "sdkui-preview"),
                             "50000" if quick else "200000"],
                            capture_output=True, text=True, check=True).stdout
    rate = float(stream.split(":")[-1].split()[0])
    table.add("stream host with transcript, setState per second", rate, None, ">= 50000",
              rate >= 50000)
    table.print()


if __name__ == "__main__":
    main(sys.argv[1], "--quick" in sys.argv[2:])
