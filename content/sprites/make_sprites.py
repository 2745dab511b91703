#!/usr/bin/env python3
"""Draws the interface's small sprites into this folder as PNG files.

Run it again after changing a shape: python3 content/sprites/make_sprites.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png_bytes(width, height, pixel):
    """A PNG file's bytes; pixel(x, y) -> (r, g, b, a), y = 0 at the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(max(0, min(255, int(round(c)))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y = 0 at the top row."""
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(png_bytes(width, height, pixel))


def rounded_inside(x, y, w, h, r):
    """Distance-based coverage of a rounded rectangle, 0..1."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def button_frame(x, y):
    w, h, r = 96, 48, 10
    outer = rounded_inside(x, y, w, h, r)
    inner = rounded_inside(x - 3, y - 3, w - 6, h - 6, r - 3)
    shade = 1.0 - 0.25 * y / h  # lighter at the top
    border = (92, 60, 28)
    face = (214 * shade, 178 * shade, 118 * shade)
    c = [face[i] * inner + border[i] * (1 - inner) for i in range(3)]
    return (*c, 255 * outer)


def bar_fill(x, y):
    h = 16
    t = y / (h - 1)
    return (70 + 60 * (1 - t), 170 + 50 * (1 - t), 60, 255)


def bar_back(x, y):
    edge = x in (0, 63) or y in (0, 15)
    return (30, 24, 18, 255) if edge else (60, 50, 40, 230)


def icon_coin(x, y):
    d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
    cover = max(0.0, min(1.0, 14 - d + 0.5))
    rim = 1.0 if d > 11 else 0.0
    return (230 - 40 * rim, 180 - 50 * rim, 40, 255 * cover)


def icon_check(x, y):
    # Two thick strokes: down-right from (6, 16) to (13, 24), up-right from there to (26, 8).
    def near(ax, ay, bx, by):
        px, py = x + 0.5, y + 0.5
        t = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
        return math.hypot(px - (ax + t * (bx - ax)), py - (ay + t * (by - ay)))

    d = min(near(6, 16, 13, 24), near(13, 24, 26, 8))
    cover = max(0.0, min(1.0, 3 - d + 0.5))
    return (40, 140, 40, 255 * cover)


# The soft halo round a panel: the panel's edge lies HALO_EDGE of the way in from each side
# (its halo is 10 % larger than the panel); the shade is darkest at that edge and fades out to
# nothing at the sprite's border, and is clear inside, over the panel.
HALO_SIZE = 128
HALO_EDGE = 0.05 / 1.1


def soft_halo(x, y):
    edge = HALO_EDGE * HALO_SIZE
    # How far outside the panel's rectangle the pixel's centre lies, with rounded corners.
    dx = max(edge - (x + 0.5), (x + 0.5) - (HALO_SIZE - edge), 0.0)
    dy = max(edge - (y + 0.5), (y + 0.5) - (HALO_SIZE - edge), 0.0)
    d = math.hypot(dx, dy)
    if dx == 0 and dy == 0:
        return (0, 0, 0, 0)
    t = max(0.0, 1.0 - d / edge)
    return (0, 0, 0, 150 * t * t)


def main():
    write_png("button_frame", 96, 48, button_frame)
    write_png("bar_fill", 64, 16, bar_fill)
    write_png("bar_back", 64, 16, bar_back)
    write_png("icon_coin", 32, 32, icon_coin)
    write_png("icon_check", 32, 32, icon_check)
    write_png("soft_halo", HALO_SIZE, HALO_SIZE, soft_halo)


if __name__ == "__main__":
    main()
