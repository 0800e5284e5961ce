#!/usr/bin/env python3
"""A host in another process, written from the wire description alone, drives sdkui-preview over
--host-stdio and over a Unix socket: navigation, state maps, the module's own calls, every
automation command, and bad frames that must not bring the module down."""

import os
import select
import socket
import struct
import subprocess
import sys
import tempfile
import time


# --- the standard binary method encoding ---------------------------------------------------

def write_size(out, n):
    if n < 254:
        out.append(n)
    elif n <= 0xFFFF:
        out.append(254)
        out += struct.pack("<H", n)
    else:
        out.append(255)
        out += struct.pack("<I", n)


def write_value(out, v):
    if v is None:
        out.append(0)
    elif v is True:
        out.append(1)
    elif v is False:
        out.append(2)
    elif isinstance(v, int):
        if -2**31 <= v < 2**31:
            out.append(3)
            out += struct.pack("<i", v)
        else:
            out.append(4)
            out += struct.pack("<q", v)
    elif isinstance(v, float):
        out.append(6)
        while len(out) % 8:
            out.append(0)
        out += struct.pack("<d", v)
    elif isinstance(v, str):
        data = v.encode("utf-8")
        out.append(7)
        write_size(out, len(data))
        out += data
    elif isinstance(v, list):
        out.append(12)
        write_size(out, len(v))
        for item in v:
            write_value(out, item)
    elif isinstance(v, dict):
        out.append(13)
        write_size(out, len(v))
        for key, item in v.items():
            write_value(out, key)
            write_value(out, item)
    else:
        raise TypeError(v)


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise ValueError("truncated")
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def size(self):
        first = self.take(1)[0]
        if first < 254:
            return first
        return struct.unpack("<H" if first == 254 else "<I", self.take(2 if first == 254 else 4))[0]

    def align(self, n):
        self.take((n - self.pos % n) % n)

    def value(self):
        kind = self.take(1)[0]
        if kind == 0:
            return None
        if kind in (1, 2):
            return kind == 1
        if kind == 3:
            return struct.unpack("<i", self.take(4))[0]
        if kind == 4:
            return struct.unpack("<q", self.take(8))[0]
        if kind == 6:
            self.align(8)
            return struct.unpack("<d", self.take(8))[0]
        if kind == 7:
            return self.take(self.size()).decode("utf-8")
        if kind == 12:
            return [self.value() for _ in range(self.size())]
        if kind == 13:
            return {self.value(): self.value() for _ in range(self.size())}
        raise ValueError("type %d" % kind)


def method_call(method, argument):
    out = bytearray()
    write_value(out, method)
    write_value(out, argument)
    return bytes(out)


def success(value):
    out = bytearray([0])
    write_value(out, value)
    return bytes(out)


def error_reply(code, message):
    out = bytearray([1])
    for part in (code, message, None):
        write_value(out, part)
    return bytes(out)


def decode_reply(body):
    reader = Reader(body)
    if reader.take(1)[0] == 0:
        return ("ok", reader.value())
    return ("error", reader.value(), reader.value())


# --- frames ------------------------------------------------------------------------------

class Module:
    def __init__(self, preview, out_dir, transport):
        command = [preview, "--offscreen", "--out", out_dir, "--size", "375x812"]
        self.socket = None
        if transport == "stdio":
            command.append("--host-stdio")
        else:
            path = os.path.join(out_dir, "host.sock")
            command += ["--host-socket", path]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        if transport == "socket":
            deadline = time.time() + 10
            while not os.path.exists(path):
                if time.time() > deadline or self.process.poll() is not None:
                    raise TimeoutError("the preview did not listen on its socket")
                time.sleep(0.05)
            self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.socket.connect(path)
        self.buffer = b""
        self.next_id = 1000
        self.calls = []  # calls the module made, answered as they came

    def write(self, data):
        if self.socket:
            self.socket.sendall(data)
        else:
            self.process.stdin.write(data)
            self.process.stdin.flush()

    def read_some(self, timeout):
        source = self.socket or self.process.stdout
        ready, _, _ = select.select([source], [], [], timeout)
        if not ready:
            return None
        return self.socket.recv(65536) if self.socket else os.read(source.fileno(), 65536)

    def send_frame(self, kind, ident, channel, body):
        payload = bytearray([kind]) + struct.pack("<I", ident)
        if channel is not None:
            write_value(payload, channel)
        payload += body
        self.write(struct.pack("<I", len(payload)) + payload)

    def read_frame(self, timeout=10.0):
        deadline = time.time() + timeout
        while True:
            if len(self.buffer) >= 4:
                length = struct.unpack("<I", self.buffer[:4])[0]
                if len(self.buffer) >= 4 + length:
                    payload, self.buffer = self.buffer[4:4 + length], self.buffer[4 + length:]
                    kind, ident = payload[0], struct.unpack("<I", payload[1:5])[0]
                    if kind == 1:
                        reader = Reader(payload[5:])
                        channel = reader.value()
                        return (kind, ident, channel, payload[5 + reader.pos:])
                    return (kind, ident, None, payload[5:])
            left = deadline - time.time()
            if left <= 0:
                raise TimeoutError("no frame from the module")
            chunk = self.read_some(left)
            if chunk == b"":
                raise EOFError("the module closed its output")
            if chunk:
                self.buffer += chunk

    def call(self, channel, method, argument=None, answer=None):
        """Calls the module and returns the reply body; the module's own calls in between are
        recorded and answered with answer(method) (success null by default)."""
        self.next_id += 1
        ident = self.next_id
        self.send_frame(1, ident, channel, method_call(method, argument))
        return self.wait_reply(ident, answer)

    def wait_reply(self, ident, answer=None):
        while True:
            kind, got, channel, body = self.read_frame()
            if kind == 2 and got == ident:
                return body
            if kind == 1:
                reader = Reader(body)
                call = (reader.value(), reader.value())
                assert channel == "sdkui/interop", channel
                self.calls.append(call)
                reply = answer(call) if answer else success(None)
                self.send_frame(2, got, None, reply)


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def drive(preview, transport):
    with tempfile.TemporaryDirectory() as out_dir:
        module = Module(preview, out_dir, transport)
        try:
            body = module.call("sdkui/navigation", "pushRoute", "/loading")
            check(decode_reply(body) == ("ok", None), "pushRoute reply")
            # The screen asks for its state while it is built, before the push is answered.
            check(("requestinitialstate", "LoadingScreen") in module.calls, module.calls)

            body = module.call("sdkui/interop", "LoadingScreen.setState",
                               {"status": "Hello from Python", "unknown": 1})
            check(decode_reply(body) == ("ok", None), "setState reply")
            body = module.call("sdkui/interop", "LoadingScreen.setState", {"status": 5})
            check(decode_reply(body) == ("ok", None), "a failed merge is still answered null")
            body = module.call("sdkui/interop", "Nobody.setState", {})
            check(decode_reply(body) == ("ok", None), "unmatched call answered null")

            kind, items = decode_reply(module.call("sdkui/preview", "inspect"))
            check(kind == "ok" and isinstance(items, list) and items, "inspect gives items")
            for item in items:
                check({"objectName", "kind", "x", "y", "width", "height", "opacity"} <= item.keys(),
                      item)
            check(any(item.get("objectName") == "shell" and item["width"] == 375.0
                      and item["height"] == 812.0 for item in items), "shell at 375x812")
            check(any(item.get("objectName") == "status" and item.get("text") == "Hello from Python"
                      for item in items), "the state map reached the screen")

            shot = os.path.join(out_dir, "python.png")
            check(decode_reply(module.call("sdkui/preview", "screenshot", shot))[0] == "ok", "shot")
            with open(shot, "rb") as f:
                check(f.read(8) == b"\x89PNG\r\n\x1a\n", "screenshot is a PNG")

            for method, argument in [("resize", [812, 375]), ("insets", [44, 0, 44, 21]),
                                     ("tap", [10.5, 20]), ("tap", "shell"), ("type", "abc"),
                                     ("keyboard", 300), ("keyboard", 0)]:
                check(decode_reply(module.call("sdkui/preview", method, argument))[0] == "ok",
                      method)
            kind, items = decode_reply(module.call("sdkui/preview", "inspect"))
            check(any(item.get("objectName") == "shell" and item["width"] == 812.0
                      for item in items), "resized")
            check(decode_reply(module.call("sdkui/preview", "resize", "big"))[0] == "error",
                  "a bad argument gets an error reply on the preview channel")
            check(module.call("sdkui/preview", "fly", [1]) == b"",
                  "an unknown preview command: not implemented")

            # A screen whose first request the host refuses, and a host that closes on dismiss.
            body = module.call("sdkui/navigation", "pushRoute", "/notice",
                               answer=lambda call: error_reply("no", "refused"))
            check(decode_reply(body) == ("ok", None), "pushRoute answered despite the refusal")

            # Bad frames: each is skipped or answered, and the module goes on.
            module.send_frame(9, 1, None, b"")
            module.send_frame(1, 2, None, b"\x03\x00")
            module.send_frame(1, 3, "sdkui/interop", b"\x07\x40abc")
            check(decode_reply(module.wait_reply(3)) == ("ok", None), "malformed call answered")
            module.send_frame(1, 4, "sdkui/unknown", method_call("x", None))
            check(module.wait_reply(4) == b"", "unknown channel: not implemented")
            module.send_frame(1, 5, None, b"\x03\x01\x00\x00\x00")
            check(module.wait_reply(5) == b"", "a channel that is not text: answered all the same")

            # Right after a state map, without a screenshot first, inspect and tap see the screen
            # laid out as the player would.
            module.call("sdkui/interop", "NoticeScreen.setState",
                        {"button1": "First", "button2": "Second", "button2action": "second"})
            for _ in range(5):  # the notice fades in over the loading screen
                time.sleep(0.4)
                kind, items = decode_reply(module.call("sdkui/preview", "inspect"))
                boxes = {item["objectName"]: item for item in items
                         if item.get("objectName") in ("noticeButton1", "noticeButton2")
                         and item["opacity"] == 1}
                if len(boxes) == 2:
                    break
            check(len(boxes) == 2, "the notice's buttons are shown")
            first, second = boxes["noticeButton1"], boxes["noticeButton2"]
            check(first["height"] > 0 and second["y"] >= first["y"] + first["height"],
                  "the buttons stand one below the other")
            module.calls.clear()
            centre = [second["x"] + second["width"] / 2, second["y"] + second["height"] / 2]
            check(decode_reply(module.call("sdkui/preview", "tap", centre))[0] == "ok", "tap")
            module.call("sdkui/preview", "inspect")  # the tap's call arrives meanwhile
            check([call[0] for call in module.calls] == ["second"], module.calls)

            check(decode_reply(module.call("sdkui/navigation", "popRoute"))[0] == "ok", "pop")
            check(decode_reply(module.call("sdkui/preview", "quit"))[0] == "ok", "quit")
            check(module.process.wait(timeout=10) == 0, "clean exit")
        finally:
            if module.process.poll() is None:
                module.process.kill()
            stderr = module.process.stderr.read().decode("utf-8", "replace")
        check("requestinitialstate" in stderr, "the transcript is on standard error")
        check("Unhandled asynchronous error" in stderr, "the refused request is reported")


def main(preview):
    for transport in ("stdio", "socket"):
        drive(preview, transport)
    print("2 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
