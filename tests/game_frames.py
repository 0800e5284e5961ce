"""What the tests of sample games share: reading the pictures they write, comparing them with the
module's own window as the preview draws it, and a virtual X server to run them in."""

import json
import os
import subprocess

AMBER = (252, 175, 23)  # the notice's primary button


def read_ppm(path):
    """A binary PPM as (width, height, RGB bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    magic, size, depth, pixels = data.split(b"\n", 3)
    assert magic == b"P6" and depth == b"255", "a binary PPM"
    width, height = map(int, size.split())
    return width, height, pixels


def read_pam(path):
    """An RGBA PAM as (width, height, RGB bytes) and its alpha bytes."""
    with open(path, "rb") as f:
        header, pixels = f.read().split(b"ENDHDR\n", 1)
    fields = dict(line.split(b" ", 1) for line in header.splitlines()[1:])
    width, height = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
    assert fields[b"TUPLTYPE"] == b"RGB_ALPHA", "an RGBA PAM"
    colours = bytes(b for at, b in enumerate(pixels) if at % 4 != 3)
    return (width, height, colours), pixels[3::4]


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


def difference(image, other):
    """The mean largest channel difference of two pictures, and the share of pixels more than
    48 levels apart."""
    assert image[:2] == other[:2], (image[:2], other[:2])
    pixels = image[0] * image[1]
    total = 0
    far = 0
    a, b = image[2], other[2]
    for at in range(0, pixels * 3, 3):
        apart = max(abs(a[at] - b[at]), abs(a[at + 1] - b[at + 1]), abs(a[at + 2] - b[at + 2]))
        total += apart
        far += apart > 48
    return total / pixels, far / pixels


def own_window(preview, folder, ratio, route, view, states, assets=None):
    """A route in the module's own window at a ratio and view size, as the preview draws it."""
    name = "own-%s-%d" % (route.strip("/"), ratio)
    scenario = os.path.join(folder, name + ".json")
    with open(scenario, "w") as f:
        json.dump({"route": route, "size": list(view), "states": states,
                   "script": [{"wait": 500}, {"screenshot": "own.ppm"}]}, f)
    out = os.path.join(folder, name)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR=str(ratio))
    command = [preview, scenario, "--out", out] + (["--assets", assets] if assets else [])
    subprocess.run(command, env=env, check=True, capture_output=True, timeout=120)
    return read_ppm(os.path.join(out, "own.ppm"))
