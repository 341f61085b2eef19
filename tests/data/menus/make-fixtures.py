#!/usr/bin/env python3
"""Writes the small menu files in this folder (fuzzing seeds and test fixtures)."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def text(s):
    return b"\x04" + struct.pack("<i", len(s)) + s


def num(v):
    return b"\x02\x02\x00\x00\x00" + struct.pack("<i", v)


def header(buttons, frames, major=6, kind=5):
    return b"MENU" + bytes([kind, major, 0, 0, buttons]) + struct.pack("<h", frames)


def body(title, gap=4, width=4, height=3):
    return (text(title) + num(1) + num(gap) + num(width) + num(height) + num(1) + num(2) + num(100) + num(0) +
            text(b"2031") + text(b"1") + text(b"1") + text(b"Expired.\r\nGoodbye."))


def button(caption, command, exit_menu, height=24):
    return (text(caption) + text(command) + text(b"") + num(0) + num(exit_menu) + num(0) + num(0) +
            text(b"") + text(b"") + num(0) + num(height) + num(1))


def frame(number, width, height, seed):
    raw = b"".join(struct.pack("<I", (x * 40 + y * 70 + seed * 9) & 0xFF | (seed << 24) & 0xFF000000 | 0x3300)
                   for y in range(height) for x in range(width))
    block = struct.pack("<I", len(raw)) + zlib.compress(raw, 9)
    return (bytes([5, 1, number, 0]) + struct.pack("<iiiI", 0, width, height, len(block)) + block)


def external(number, name):
    return bytes([5, 1, number, 0]) + struct.pack("<iiii", -1, 0, 0, 5 + len(name)) + text(name)


BUTTONS = button(b"&Read me", b"readme.txt", 0) + button(b"&Close Menu", b"", -1)
FRAMES = frame(1, 4, 3, 1) + text(b"C:\\pics\\one.bmp") + frame(2, 4, 3, 2) + text(b"")

files = {
    "small.mnf": header(2, 2) + body(b"Small") + BUTTONS + FRAMES + b"\x00",
    "snapshot.und": header(2, -1) + body(b"Snapshot") + BUTTONS + b"\x00",
    "external.mnf": header(2, 1) + body(b"External") + BUTTONS + external(1, b"logo.bmp") + text(b"") + b"\x00",
    "version5.mnf": header(2, 0, major=5) + body(b"Old") + BUTTONS + b"\x00",
    "too-many-buttons.mnf": header(21, 0) + body(b"Many") + BUTTONS + b"\x00",
    # Sizes far beyond what the editor can set: 16384 x 16384, a gap of 4096
    # and twenty buttons 4096 high.
    "hostile-sizes.mnf": header(20, 1) + body(b"Hostile", gap=4096, width=16384, height=16384) +
    b"".join(button(b"Button %d" % n, b"", -1 if n == 20 else 0, height=4096) for n in range(1, 21)) +
    frame(1, 4, 3, 1) + text(b"") + b"\x00",
}
damaged = bytearray(files["small.mnf"])
start = len(header(2, 2) + body(b"Small") + BUTTONS) + 24 + 4  # past the element head, sizes and R
for i in range(start + 2, start + 8):
    damaged[i] ^= 0x5A
files["damaged-block.mnf"] = bytes(damaged)

for name, data in files.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
