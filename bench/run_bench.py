#!/usr/bin/env python3
"""Runs every benchmark of a build and prints one Markdown table: each figure of the module beside
the same figure of a bare Qt Quick window with the same kinds of controls, their ratio, and the
goal it is held to. Usage: run_bench.py BUILD_DIR [--quick]"""

import contextlib
import json
import os
import statistics
import shutil
import socket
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


def process(program, *arguments, env=None):
    """A measurement in a process of its own (offscreen unless env says otherwise), made anew each
    time it is called. A callable argument is called for every run (the launch clock of a start
    measurement)."""
    return lambda: measure(program, *(a() if callable(a) else a for a in arguments), env=env)


class Figure:
    """One figure over the runs of a measurement: its median and how far the runs spread."""

    def __init__(self, values):
        self.values = list(values)
        self.median = statistics.median(self.values)

    @property
    def spread(self):
        """Half the range of the runs, as a share of the median."""
        return (max(self.values) - min(self.values)) / 2 / self.median if self.median else 0.0

    def per(self, bare):
        """The runs' ratios to the bare runs made beside them, pair by pair."""
        return Figure(a / b for a, b in zip(self.values, bare.values) if b)


class Runs:
    """Every figure of a measurement's runs, by key."""

    def __init__(self, samples):
        self.samples = samples

    def __getitem__(self, key):
        return Figure(sample[key] for sample in self.samples)


def interleaved(runs, *measurements):
    """Runs the measurements in turn, A B A B ..., so that a machine that gets busier or quieter
    meets each of them alike, and pairs of runs made side by side can be compared."""
    samples = [[] for _ in measurements]
    for _ in range(runs):
        for kept, run in zip(samples, measurements):
            kept.append(run())
    return [Runs(kept) for kept in samples]


def kib_to_mib(figure):
    return Figure(value / 1024 for value in figure.values)


@contextlib.contextmanager
def busy_core():
    """A second process that keeps one of the machine's cores busy while the block runs."""
    spinner = subprocess.Popen([sys.executable, "-c", "while True: pass"])
    try:
        yield
    finally:
        spinner.kill()
        spinner.wait()


def launch_clock():
    return str(time.monotonic_ns())


def google_benchmark(program):
    result = subprocess.run([program, "--benchmark_format=json", "--benchmark_min_time=0.2"],
                            capture_output=True, text=True, check=True)
    return {entry["name"]: entry for entry in json.loads(result.stdout)["benchmarks"]}


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, module, bare=None, goal="", met=None, unit="", most=None,
            ratio=True):
        """A row: the module's figure beside the bare one's and their ratio, each a Figure (shown
        as its median and spread) or a plain number. With most, the goal is a ratio of at most
        that much, judged on the median of the ratios of runs made side by side. Without ratio,
        the two figures stand side by side only (where one of them says nothing of the other)."""
        as_figure = lambda value: value if isinstance(value, Figure) or value is None \
            else Figure([value])
        module, bare = as_figure(module), as_figure(bare)
        ratio = module.per(bare) if ratio and bare and bare.values and all(bare.values) else None
        if most is not None:
            goal, met = "<= %g x bare" % most, ratio is not None and ratio.median <= most
        verdict = "" if met is None else ("yes" if met else "**no**")
        self.rows.append((figure, shown(module, unit), shown(bare, unit), shown(ratio, "", "%.2f"),
                          goal, verdict))

    def print(self):
        print("| figure | sdkui | bare window | ratio | goal | met |")
        print("|---|---|---|---|---|---|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


def shown(figure, unit, form="%.3g"):
    """A median with the spread of its runs (where there are several), e.g. 12.3 ±4%."""
    if figure is None or not figure.values:
        return ""
    spread = " ±%.0f%%" % (100 * figure.spread) if len(figure.values) > 1 else ""
    return (form % figure.median) + unit + spread


def game_frame(build, runs, pairs, table):
    """A module drawn into a game's frame, per game frame, beside the module's own window at the
    same ratio (each pair of runs made side by side) and Qt's own event loop turn; the fades and
    state maps, whose own-window figures scatter most, in more pairs."""
    program = os.path.join(build, "bench", "game_frame_bench")
    screen_bench = os.path.join(build, "bench", "screen_bench")
    pump = Runs([measure(program, "pump") for _ in range(runs)])
    table.add("game frame: idle sdkui_process_events(0), p50 us (bare: Qt's processEvents)",
              pump["pump_p50_us"], pump["qt_p50_us"], "<= 10 us",
              pump["pump_p50_us"].median <= 10)
    table.add("game frame: idle sdkui_process_events(0), p99 us (bare: Qt's processEvents)",
              pump["pump_p99_us"], pump["qt_p99_us"])

    def own_window(ratio, *arguments):
        """The module's own window at a ratio: the screen scaled by Qt as a phone's would be."""
        return process(screen_bench, *arguments, env=dict(
            os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR=ratio))

    targets = [("pixels", "1"), ("pixels", "3")]
    if shutil.which("Xvfb"):
        targets += [("texture", "1"), ("texture", "3"), ("vulkan", "1"), ("vulkan", "3")]
    for target, ratio in targets:
        try:
            frame, own = spinner_frames(program, target, ratio, runs,
                                        own_window(ratio, "frames", "spinner"))
        except subprocess.CalledProcessError as failure:
            table.add("game frame: spinner into %s at %sx: not measured (%s)"
                      % (target, ratio, failure), None)
            continue
        # Per frame, reported without a ratio: most of the own window's frames repaint nothing,
        # so its figure is near zero and a ratio to it says nothing (bench/README.md).
        for key in ("work_p50_ms", "work_p99_ms"):
            table.add("game frame: spinner into %s at %sx, %s (bare: own window at %sx)"
                      % (target, ratio, key.replace("work_", "work ").replace("_ms", " ms"),
                         ratio),
                      frame[key], own[key], ratio=False)
            if target == "pixels" and key == "work_p50_ms":
                table.add("game frame: spinner into pixels at %sx, changed share of the frame"
                          % ratio, frame["changed_share"], None, "< 0.1",
                          frame["changed_share"].median < 0.1)
        # The own window's whole turns of its render loop: the same span as the game's call.
        # Software OpenGL and lavapipe say little of a GPU: their rows are reported, not held,
        # and without a ratio: at 3x a frame takes them more than twice the 16 ms the game
        # sleeps between frames, so their work per second sits near its cap (the sleeps take the
        # rest of the second) and a ratio to it moves with the own window's figure alone.
        mesa_drawn = target != "pixels"
        table.add("game frame: spinner into %s at %sx, work per second of turning, ms (bare: "
                  "own window at %sx)" % (target, ratio, ratio), frame["work_per_s_ms"],
                  own["turns_per_s_ms"], most=None if mesa_drawn else 1.2,
                  ratio=not mesa_drawn)
    for ratio in ("1", "3"):
        fade, own_fade = interleaved(pairs, process(program, "fade", ratio),
                                     own_window(ratio, "frames", "fade"))
        table.add("game frame: a page fade into pixels at %sx, CPU per second of fading, ms "
                  "(bare: own window at %sx)" % (ratio, ratio), fade["cpu_per_s_ms"],
                  own_fade["cpu_per_s_ms"], most=1.2)
        # The own window's handling and whole turns of its render loop, layout included.
        state, bgra_state, own_state = interleaved(
            pairs, process(program, "state", ratio), process(program, "state", ratio, "bgra"),
            own_window(ratio, "state", "/options"))
        for order, figures in (("RGBA", state), ("BGRA", bgra_state)):
            table.add("game frame: an /options state map into %s pixels at %sx, work p50 ms "
                      "(bare: own window at %sx)" % (order, ratio, ratio),
                      figures["work_p50_ms"], own_state["turns_p50_ms"], most=1.2)


def spinner_frames(program, target, ratio, runs, own_window):
    """The game frame's spinner frames into a target beside the own window's, interleaved; an
    OpenGL or Vulkan target on an X display of its own, tried once more on a fresh display when
    the game's process fails (now and then, in a long run, it cannot connect to it)."""
    needs_display = target in ("texture", "vulkan")
    for attempt in (1, 2):
        with virtual_display(needs_display) as display:
            # Mesa's rasterizer on the drawing thread: its worker threads spin and wait for each
            # other on two cores, which nearly doubled the CPU time and scattered it by a third.
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       LIBGL_ALWAYS_SOFTWARE="1", LP_NUM_THREADS="0") if display else None
            try:
                return interleaved(runs, process(program, target, ratio, env=env), own_window)
            except subprocess.CalledProcessError:
                if not needs_display or attempt == 2:
                    raise


def face(build, runs, table):
    """What the module's face costs beside the platform's default face: the screens' texts laid
    out in each, and the bare window drawn in each."""
    texts = Runs([measure(os.path.join(build, "bench", "face_bench")) for _ in range(runs)])
    platform_face = texts.samples[0]["platform_face"]
    for script in ("latin", "cyrillic"):
        table.add("face: laying out the screens' texts, %s, us a text (bare: the platform's "
                  "default face, %s)" % (script.capitalize(), platform_face),
                  texts["module_%s_us" % script], texts["platform_%s_us" % script], most=1.3)
    bare = os.path.join(build, "bench", "bare_bench")
    starts = interleaved(runs, process(bare, "start", "/options", launch_clock),
                         process(bare, "--platform-face", "start", "/options", launch_clock))
    states = interleaved(runs, process(bare, "state", "/options"),
                         process(bare, "--platform-face", "state", "/options"))
    for (runs_of, key, label) in ((starts, "cpu_ms", "start /options to first frame, CPU ms"),
                                  (states, "work_p50_ms", "setState /options, work p50 ms")):
        table.add("face: %s, the bare window in the module's face (bare: in %s)"
                  % (label, platform_face), runs_of[0][key], runs_of[1][key])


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


@contextlib.contextmanager
def virtual_display(wanted):
    """An Xvfb display of its own for the OpenGL and Vulkan rows (Mesa's software drivers) while
    the block runs, its name; None when not wanted."""
    if not wanted:
        yield None
        return
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                               "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = os.read(read_end, 16).decode().strip()
    os.close(read_end)
    try:
        if not number:
            raise RuntimeError("Xvfb did not start")
        # The number can come before the server takes connections on its socket, and a socket
        # left by an earlier server can be there before the new one's: wait for a connection.
        socket_path = "/tmp/.X11-unix/X" + number
        for _ in range(100):
            with socket.socket(socket.AF_UNIX) as probe:
                try:
                    probe.connect(socket_path)
                    break
                except OSError:
                    time.sleep(0.05)
        yield ":" + number
    finally:
        # Terminated, not killed: the server removes its socket and lock file.
        server.terminate()
        server.wait()


def main(build, quick):
    screen = os.path.join(build, "bench", "screen_bench")
    bare = os.path.join(build, "bench", "bare_bench")
    runs = 5 if quick else 9
    # A start or a state map run is short and its figure the most scattered (a start's disk and
    # page cache, a state map's tenth of a millisecond): more pairs, so that two runs agree.
    starts, state_maps = 3 * runs, 2 * runs + 3
    table = Table()

    for route in ROUTES:
        module, plain = interleaved(starts, process(screen, "start", route, launch_clock),
                                    process(bare, "start", route, launch_clock))
        for key, label in (("wall_ms", "wall ms"), ("cpu_ms", "CPU ms")):
            table.add("start %s to first frame, %s" % (route, label), module[key], plain[key],
                      most=1.1)
        table.add("start %s, peak memory MiB" % route, kib_to_mib(module["peak_kib"]),
                  kib_to_mib(plain["peak_kib"]), most=1.15)

    # After the game prewarmed during its loading, against the bare window's cold start; and the
    # prewarm again while a second process keeps one of the machine's cores busy.
    turns = {"": [], ", one core kept busy": []}
    for route in ROUTES:
        module, plain = interleaved(runs, process(screen, "prewarmed", route),
                                    process(bare, "start", route, launch_clock))
        table.add("prewarmed, show %s to first frame, wall ms" % route, module["show_ms"],
                  plain["wall_ms"], most=0.5)
        turns[""].append(module)
        with busy_core():
            turns[", one core kept busy"].append(Runs([
                measure(screen, "prewarmed", route) for _ in range(runs)]))
    for beside, prewarms in turns.items():
        longest = Figure(max(run["prewarm_longest_turn_ms"].values) for run in prewarms)
        table.add("prewarm%s, longest turn of the game's loop (the longest over the routes), ms"
                  % beside, longest, None, "<= 8 ms", longest.median <= 8)
    table.add("prewarm, CPU ms (median over the routes)",
              statistics.median(run["prewarm_cpu_ms"].median for run in turns[""]))

    for route in ROUTES:
        module, plain = interleaved(state_maps, process(screen, "state", route),
                                    process(bare, "state", route))
        table.add("setState %s to frame ready, work p50 ms" % route, module["work_p50_ms"],
                  plain["work_p50_ms"], most=1.1)
        table.add("setState %s to frame ready, work p99 ms" % route, module["work_p99_ms"],
                  plain["work_p99_ms"], "< 1 ms", module["work_p99_ms"].median < 1)
        # Qt's update timer against the moment the map came, neither side's work: side by side,
        # without a ratio (it moves by a fifth between runs of one build).
        table.add("setState %s, platform update delay p50 ms (apart)" % route,
                  module["delay_p50_ms"], plain["delay_p50_ms"], ratio=False)

    for kind in ("fade", "spinner", "paging"):
        module, plain = interleaved(runs, process(screen, "frames", kind),
                                    process(bare, "frames", kind))
        for key in ("work_p50_ms", "work_p95_ms", "work_p99_ms"):
            label = key.replace("work_", "frame work ").replace("_ms", " ms")
            goal, met = ("<= 4 ms", module[key].median <= 4) if key == "work_p99_ms" else ("", None)
            table.add("%s: %s" % (kind, label), module[key], plain[key], goal, met)
        table.add("%s: share of frames over 16.7 ms" % kind, module["over_16ms_share"],
                  plain["over_16ms_share"], "<= bare",
                  module["over_16ms_share"].median <= plain["over_16ms_share"].median)

    face(build, runs, table)
    game_frame(build, runs, state_maps, table)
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
