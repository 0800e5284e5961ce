#!/usr/bin/env python3
"""Throughput of the external host stream with the transcript on: a host sends a burst of
"setState" calls to sdkui-preview --host-stdio and reads every reply.
Usage: stream_bench.py PREVIEW [calls]. Prints one line: calls, seconds, calls per second."""

import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "stream"))
from external_host_test import Module, method_call, write_value  # noqa: E402


def frame(ident, channel, body):
    payload = bytearray([1]) + ident.to_bytes(4, "little")
    write_value(payload, channel)
    payload += body
    return len(payload).to_bytes(4, "little") + payload


def main(preview, calls):
    with tempfile.TemporaryDirectory() as out_dir:
        module = Module(preview, out_dir, "stdio")
        # The transcript also goes to standard error: read it as a terminal would.
        threading.Thread(target=lambda: [None for _ in iter(
            lambda: module.process.stderr.read(65536), b"")], daemon=True).start()
        try:
            module.call("sdkui/navigation", "pushRoute", "/loading")
            bodies = [method_call("LoadingScreen.setState", {"status": "Downloading %d" % n})
                      for n in range(100)]
            burst = b"".join(frame(10_000 + n, "sdkui/interop", bodies[n % 100])
                             for n in range(calls))
            start = time.perf_counter()
            writer = threading.Thread(target=module.write, args=(burst,))
            writer.start()
            replies = 0
            while replies < calls:
                kind, _, _, _ = module.read_frame(timeout=60)
                replies += kind == 2
            seconds = time.perf_counter() - start
            writer.join()
        finally:
            module.process.terminate()
            try:
                module.process.wait(timeout=20)
            except Exception:
                module.process.kill()
    print("%d setState calls in %.2f s: %.0f per second" % (calls, seconds, calls / seconds))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 100_000)
