#!/usr/bin/env python3
"""Draws the player's own icon, gui/resources/autorun.png: a disc in the
colours of a rainbow lorikeet (blue, green, orange, red) with a white hub.
The output is the same bytes every time.

    python3 tools/make-icon.py [output file]

With --ico it turns that picture into the Windows player's icon group
(player/win32/autorun.ico): 16, 32, 48 and 64 pixels, 32 bits with alpha.

    python3 tools/make-icon.py --ico [picture] [output file]

With --theme it draws the icons the desktop shows, in the layout of the
hicolor icon theme (setup/icons by default): the disc as the programs' icon
"lorikeet" and, for menu files, a page carrying the disc. Each size is drawn
anew, not scaled, so the small ones stay sharp.

    python3 tools/make-icon.py --theme [folder]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 64


def colour_at(x, y, size=SIZE):
    cx = cy = (size - 1) / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    outer, hub, hole = size / 2 - 1, size * 0.16, size * 0.06
    if r > outer + 0.5 or r < hole - 0.5:
        return (0, 0, 0, 0)
    # Soft edge: cover = fraction of the pixel inside the ring.
    cover = max(0.0, min(1.0, outer + 0.5 - r, r - hole + 0.5))
    # Large sizes keep the rims in proportion; up to 72 pixels they are 1.5.
    rim = max(1.5, size / 48)
    if r < hub:
        rgb = (240, 240, 240)
    elif r < hub + rim:
        rgb = (150, 150, 150)
    else:
        angle = (math.degrees(math.atan2(dy, dx)) + 360) % 360
        bands = [(36, 84, 200), (30, 160, 70), (250, 160, 20), (220, 40, 40)]
        rgb = bands[int(angle // 90)]
        # A highlight across the disc, as on a pressed CD.
        shine = max(0.0, 1 - abs(dx + dy) / (size * 0.18)) * 0.45
        rgb = tuple(int(c + (255 - c) * shine) for c in rgb)
        if r > outer - rim:
            rgb = tuple(int(c * 0.6) for c in rgb)
    return rgb + (int(255 * cover),)


# The sizes setup installs: setup::kIconSizes, and setup/CMakeLists.txt.
THEME_SIZES = (16, 32, 48, 256)
PROGRAM_ICON = "lorikeet"
MENU_FILE_ICON = "application-x-lorikeet-mnf"


def page_at(x, y, size):
    """A page with its top right corner folded over, 4 x 4 samples a pixel."""
    left, right, top, bottom = size * 0.14, size * 0.86, size * 0.03, size * 0.97
    fold, line = size * 0.26, max(1.0, size / 48)

    def inside(u, v, inset):
        if not (left + inset <= u <= right - inset and top + inset <= v <= bottom - inset):
            return False
        # Cut off above the fold's diagonal.
        return (u - (right - fold)) - (v - top) <= -inset * 1.4142 if u > right - fold else True

    def in_flap(u, v):
        return u >= right - fold and v <= top + fold and (u - (right - fold)) <= (v - top)

    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(4):
        for sx in range(4):
            u, v = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            if not inside(u, v, 0):
                continue
            if not inside(u, v, line):
                rgb = (110, 110, 110)
            elif in_flap(u, v) and (u - (right - fold)) <= (v - top) - line * 1.4142:
                rgb = (215, 215, 215)
            elif in_flap(u, v):
                rgb = (110, 110, 110)
            else:
                rgb = (252, 252, 252)
            for k in range(3):
                acc[k] += rgb[k]
            acc[3] += 1
    if not acc[3]:
        return (0, 0, 0, 0)
    return tuple(int(round(acc[k] / acc[3])) for k in range(3)) + (int(round(255 * acc[3] / 16)),)


def menu_file_at(x, y, size):
    """The page with the disc over its lower part."""
    base = page_at(x, y, size)
    disc_size = size * 0.64
    ox, oy = (size - disc_size) / 2, size * 0.9 - disc_size
    disc = colour_at(x - ox, y - oy, disc_size)
    a = disc[3] / 255
    if a == 0:
        return base
    out_a = a + base[3] / 255 * (1 - a)
    rgb = tuple(int(round((disc[k] * a + base[k] * base[3] / 255 * (1 - a)) / out_a)) for k in range(3))
    return rgb + (int(round(255 * out_a)),)


def write_theme(folder):
    for size in THEME_SIZES:
        for context, name, pixel in (("apps", PROGRAM_ICON, colour_at), ("mimetypes", MENU_FILE_ICON, menu_file_at)):
            where = os.path.join(folder, "hicolor", "%dx%d" % (size, size), context)
            os.makedirs(where, exist_ok=True)
            with open(os.path.join(where, name + ".png"), "wb") as out:
                out.write(png(size, size, lambda x, y: pixel(x, y, size)))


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
    if len(sys.argv) > 1 and sys.argv[1] == "--theme":
        write_theme(sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "setup", "icons"))
        return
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
