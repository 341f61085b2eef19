#!/usr/bin/env python3
"""Draws the player's own icon, gui/resources/autorun.png: a disc in the
colours of a rainbow lorikeet (blue, green, orange, red) with a white hub.
The output is the same bytes every time.

    python3 tools/make-icon.py [output file]

With --ico it turns that picture into the Windows player's icon group
(player/win32/autorun.ico): 16, 32, 48 and 64 pixels, 32 bits with alpha.

    python3 tools/make-icon.py --ico [picture] [output file]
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


def read_png(data):
    """The RGBA rows of an 8-bit RGBA, non-interlaced PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, head = 8, b"", None
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError("only 8-bit RGBA pictures without interlacing")
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def scaled(width, height, rows, size):
    """The picture at size x size, each pixel the area average of what it covers."""
    out = []
    for ty in range(size):
        y0, y1 = ty * height / size, (ty + 1) * height / size
        line = []
        for tx in range(size):
            x0, x1 = tx * width / size, (tx + 1) * width / size
            total, acc = 0.0, [0.0, 0.0, 0.0, 0.0]
            for sy in range(int(y0), min(height, int(math.ceil(y1)))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(width, int(math.ceil(x1)))):
                    w = wy * (min(x1, sx + 1) - max(x0, sx))
                    px = rows[sy][sx * 4:sx * 4 + 4]
                    alpha = px[3] * w
                    for k in range(3):
                        acc[k] += px[k] * alpha
                    acc[3] += alpha
                    total += w
            a = acc[3] / total if total else 0
            rgb = [int(round(acc[k] / acc[3])) if acc[3] else 0 for k in range(3)]
            line.append(rgb + [int(round(a))])
        out.append(line)
    return out


def ico(width, height, rows, sizes=(16, 32, 48, 64)):
    """An icon group of 32-bit pictures with their (empty) AND masks."""
    images = []
    for size in sizes:
        pixels = scaled(width, height, rows, size)
        xor = b"".join(bytes((p[2], p[1], p[0], p[3])) for y in reversed(range(size)) for p in pixels[y])
        mask = bytes(((size + 31) // 32) * 4 * size)
        head = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        images.append((size, head + xor + mask))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, body in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    return out + b"".join(body for _, body in images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    if len(sys.argv) > 1 and sys.argv[1] == "--ico":
        source = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "gui", "resources", "autorun.png")
        path = sys.argv[3] if len(sys.argv) > 3 else os.path.join(here, "..", "player", "win32", "autorun.ico")
        with open(source, "rb") as f:
            width, height, rows = read_png(f.read())
        with open(path, "wb") as out:
            out.write(ico(width, height, rows))
        return
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "gui", "resources", "autorun.png")
    with open(path, "wb") as out:
        out.write(png(SIZE, SIZE, colour_at))


if __name__ == "__main__":
    main()
