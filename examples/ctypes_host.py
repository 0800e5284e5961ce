#!/usr/bin/env python3
"""A game host in Python, in process, through sdkui's C interface (include/sdkui/sdkui.h) with
ctypes: it shows the loading screen, answers its first request with a state map from inside the
sink, and prints what the module asked. Usage: ctypes_host.py path/to/libsdkui.so"""

import ctypes
import os
import struct
import sys

SINK = ctypes.CFUNCTYPE(None, ctypes.c_char_p, ctypes.POINTER(ctypes.c_uint8), ctypes.c_size_t,
                        ctypes.c_void_p, ctypes.c_void_p)
REPLY = ctypes.CFUNCTYPE(None, ctypes.POINTER(ctypes.c_uint8), ctypes.c_size_t, ctypes.c_void_p)


def size(n):
    """A length as the standard encoding writes it: one byte, or a marker and 2 or 4 bytes."""
    if n < 254:
        return bytes([n])
    if n <= 0xFFFF:
        return bytes([254]) + struct.pack("<H", n)
    return bytes([255]) + struct.pack("<I", n)


def text(value):
    data = value.encode("utf-8")
    return bytes([7]) + size(len(data)) + data


def set_state_call(screen, state):
    body = text(screen + ".setState") + bytes([13]) + size(len(state))
    for key, value in state.items():
        body += text(key) + text(value)
    return body


def main(library_path):
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    sdkui = ctypes.CDLL(library_path)
    sdkui.sdkui_create.restype = ctypes.c_void_p
    sdkui.sdkui_create.argtypes = [SINK, ctypes.c_void_p]
    for name in ("sdkui_start", "sdkui_destroy", "sdkui_process_events", "sdkui_reply",
                 "sdkui_handle_message", "sdkui_set_view_size"):
        getattr(sdkui, name).restype = ctypes.c_int
    sdkui.sdkui_start.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    sdkui.sdkui_destroy.argtypes = [ctypes.c_void_p]
    sdkui.sdkui_reply.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t]
    sdkui.sdkui_set_view_size.argtypes = [ctypes.c_void_p, ctypes.c_double, ctypes.c_double]
    sdkui.sdkui_handle_message.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p,
                                           ctypes.c_size_t, REPLY, ctypes.c_void_p]

    argc = ctypes.c_int(1)
    argv = (ctypes.c_char_p * 2)(b"ctypes_host", None)
    assert sdkui.sdkui_init_application(ctypes.byref(argc), argv) == 0

    asked = []
    module = None
    replies = []

    @REPLY
    def on_reply(data, size, _):
        replies.append(bytes(data[:size]))

    @SINK
    def sink(channel, message, size, pending, _):
        call = bytes(message[:size])
        asked.append(call)
        if b"requestinitialstate" in call:
            # A status of any length: here longer than a short text's one length byte holds.
            state = set_state_call("LoadingScreen", {"status": "Hello from Python. " * 20})
            sdkui.sdkui_handle_message(module, b"sdkui/interop", state, len(state), on_reply,
                                       None)
        sdkui.sdkui_reply(pending, b"\x00\x00", 2)

    module = sdkui.sdkui_create(sink, None)
    assert module
    assert sdkui.sdkui_set_view_size(module, 375.0, 812.0) == 0
    assert sdkui.sdkui_start(module, b"/loading") == 0
    # A game's loop does the module's pending work once a frame, without blocking.
    for _ in range(3):
        assert sdkui.sdkui_process_events(0) == 0
    assert sdkui.sdkui_start(None, b"/loading") == 1  # a null handle: an error code
    sdkui.sdkui_destroy(module)
    assert len(asked) == 1 and b"LoadingScreen" in asked[0], asked
    assert replies == [b"\x00\x00"], replies
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1])
