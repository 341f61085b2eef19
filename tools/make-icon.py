#!/usr/bin/env python3
"""Draws the player's own icon, gui/resources/autorun.png: a disc in the
colours of a rainbow lorikeet (blue, green, orange, red) with a white hub.
The output is the same bytes every time.

    python3 tools/make-icon.py [output file]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 64


def colour_at(x, y):
    cx = cy = (SIZE - 1) / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    outer, hub, hole = SIZE / 2 - 1, SIZE * 0.16, SIZE * 0.06
    if r > outer + 0.5 or r < hole - 0.5:
        return (0, 0, 0, 0)
    # Soft edge: cover = fraction of the pixel inside the ring.
    cover = max(0.0, min(1.0, outer + 0.5 - r, r - hole + 0.5))
    if r < hub:
        rgb = (240, 240, 240)
    elif r < hub + 1.5:
        rgb = (150, 150, 150)
    else:
        angle = (math.degrees(math.atan2(dy, dx)) + 360) % 360
        bands = [(36, 84, 200), (30, 160, 70), (250, 160, 20), (220, 40, 40)]
        rgb = bands[int(angle // 90)]
        # A highlight across the disc, as on a pressed CD.
        shine = max(0.0, 1 - abs(dx + dy) / (SIZE * 0.18)) * 0.45
        rgb = tuple(int(c + (255 - c) * shine) for c in rgb)
        if r > outer - 1.5:
            rgb = tuple(int(c * 0.6) for c in rgb)
    return rgb + (int(255 * cover),)


def png(width, height, pixel):
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "gui", "resources", "autorun.png")
    with open(path, "wb") as out:
        out.write(png(SIZE, SIZE, colour_at))


if __name__ == "__main__":
    main()
