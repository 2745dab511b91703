#!/usr/bin/env python3
"""Draws the browser page's icons (home screen, tab, splash) into web/page/icons/ as PNG files.

The art is the castle tower of the title scene in the gold of the interface's button frames,
on the dark wood of the loading screen. Run it again after changing a shape, and commit the
pictures: python3 web/make_icons.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The sprites' own PNG writer, so the icons are made as the game's art is.
sys.path.insert(0, os.path.join(HERE, "..", "content", "sprites"))
from make_sprites import png_bytes  # noqa: E402
OUT = os.path.join(HERE, "page", "icons")

# The interface's colours (content/sprites/make_sprites.py).
GOLD = (214, 178, 118)
FRAME_EDGE = (92, 60, 28)
WOOD = (43, 33, 24)
WOOD_LIGHT = (78, 59, 40)
DOOR = (34, 24, 16)
FLAG = (38, 84, 172)  # the title castle's banner


def write_png(path, size, pixel):
    """pixel(x, y) -> (r, g, b, a), y = 0 at the top row."""
    with open(path, "wb") as f:
        f.write(png_bytes(size, size, pixel))


# Signed distances in units of the picture's side (negative inside).
def box(px, py, x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    qx = abs(px - cx) - ((x1 - x0) / 2 - r)
    qy = abs(py - cy) - ((y1 - y0) / 2 - r)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def triangle(px, py, a, b, c):
    """Distance to a triangle whose corners a, b, c go round clockwise on the screen."""
    d = float("inf")
    inside = True
    for (ax, ay), (bx, by) in ((a, b), (b, c), (c, a)):
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
        if ex * wy - ey * wx < 0:
            inside = False
    return -d if inside else d


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def over(under, colour, cover):
    """under: (r, g, b, a 0..1); colour drawn on top with the given coverage."""
    r, g, b, a = under
    out_a = cover + a * (1 - cover)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = [(colour[i] * cover + (r, g, b)[i] * a * (1 - cover)) / out_a for i in range(3)]
    return (*rgb, out_a)


# The tower, in a unit square (y down), drawn by over() onto what lies beneath.
MERLONS = [(0.29 + i * 0.115, 0.29 + i * 0.115 + 0.075) for i in range(4)]
OUTLINE = 0.016


def tower_silhouette(x, y):
    d = box(x, y, 0.34, 0.38, 0.66, 0.82)
    d = min(d, box(x, y, 0.29, 0.295, 0.71, 0.40, 0.008))
    for x0, x1 in MERLONS:
        d = min(d, box(x, y, x0, 0.215, x1, 0.31, 0.006))
    d = min(d, box(x, y, 0.30, 0.80, 0.70, 0.865, 0.008))
    return d


def openings(x, y):
    door = min(box(x, y, 0.445, 0.68, 0.555, 0.80), circle(x, y, 0.5, 0.68, 0.055))
    window = min(box(x, y, 0.482, 0.48, 0.518, 0.56), circle(x, y, 0.5, 0.48, 0.018))
    return min(door, window)


def stone_face(x, y):
    """Gold stone, lighter at the top and on the left, with darker mortar lines."""
    shade = 1.08 - 0.3 * y
    shade *= 1.0 - 0.22 * max(0.0, min(1.0, (x - 0.45) / 0.26))
    colour = tuple(c * shade for c in GOLD)
    if 0.40 < y < 0.80 and 0.34 < x < 0.66:
        row = (y - 0.40) / 0.06
        line = abs(row - round(row)) * 0.06
        joint_x = (x - 0.34 + (0.04 if int(row) % 2 else 0.0)) / 0.08
        joint = abs(joint_x - round(joint_x)) * 0.08
        mortar = min(line, joint)
        if mortar < 0.004:
            colour = tuple(c * 0.82 for c in colour)
    return colour


def draw_tower(under, x, y, px):
    """px: the side of one pixel in the tower's units, for the edges' anti-aliasing."""

    def cover(d):
        return max(0.0, min(1.0, 0.5 - d / px))

    pole = box(x, y, 0.493, 0.07, 0.507, 0.30)
    flag = triangle(x, y, (0.507, 0.075), (0.665, 0.11), (0.507, 0.145))
    under = over(under, FRAME_EDGE, cover(min(pole, flag) - OUTLINE * 0.6))
    under = over(under, FLAG, cover(flag + OUTLINE * 0.4))
    under = over(under, mix(FRAME_EDGE, GOLD, 0.5), cover(pole + OUTLINE * 0.2))

    body = tower_silhouette(x, y)
    under = over(under, FRAME_EDGE, cover(body))
    under = over(under, stone_face(x, y), cover(body + OUTLINE))
    hole = openings(x, y)
    under = over(under, FRAME_EDGE, cover(hole - OUTLINE * 0.6))
    under = over(under, DOOR, cover(hole + OUTLINE * 0.4))
    return under


def wood(x, y):
    """Dark planks, lighter towards the middle."""
    glow = max(0.0, 1.0 - math.hypot(x - 0.5, y - 0.45) / 0.75)
    colour = mix(WOOD, WOOD_LIGHT, glow * glow)
    plank = (x - 0.02) / 0.16
    tint = (0.97, 1.03, 0.99, 1.02, 0.96, 1.01, 0.98)[int(math.floor(plank)) % 7]
    colour = tuple(c * tint for c in colour)
    if abs(plank - round(plank)) * 0.16 < 0.004:
        colour = tuple(c * 0.78 for c in colour)
    return colour


def tile_icon(size, corner_radius, opaque_corners):
    """The rounded gold frame round the wood, the tower inside it. Corners outside the frame
    are clear, or the frame's edge colour where the icon must be opaque."""
    px = 1.0 / size

    def pixel(ix, iy):
        x, y = (ix + 0.5) * px, (iy + 0.5) * px

        def cover(d):
            return max(0.0, min(1.0, 0.5 - d / px))

        base = (*FRAME_EDGE, 1.0) if opaque_corners else (0.0, 0.0, 0.0, 0.0)
        edge = box(x, y, 0.0, 0.0, 1.0, 1.0, corner_radius)
        c = over(base, FRAME_EDGE, cover(edge))
        shade = 1.08 - 0.3 * y
        c = over(c, tuple(g * shade for g in GOLD), cover(edge + 0.022))
        c = over(c, FRAME_EDGE, cover(edge + 0.062))
        c = over(c, wood(x, y), cover(edge + 0.074))
        # The tower a little below the middle, so that its flag has room.
        c = draw_tower(c, (x - 0.5) / 0.92 + 0.5, (y - 0.5) / 0.92 + 0.47, px / 0.92)
        return (c[0], c[1], c[2], 255 * c[3])

    return pixel


def maskable_icon(size):
    """Wood to every edge (the launcher cuts its own shape), a gold ring and the tower inside
    the central circle that every mask keeps (80 % of the side)."""
    px = 1.0 / size
    scale = 0.72

    def pixel(ix, iy):
        x, y = (ix + 0.5) * px, (iy + 0.5) * px

        def cover(d):
            return max(0.0, min(1.0, 0.5 - d / px))

        c = (*wood(x, y), 1.0)
        ring = abs(circle(x, y, 0.5, 0.5, 0.375)) - 0.018
        shade = 1.08 - 0.3 * y
        c = over(c, FRAME_EDGE, cover(ring))
        c = over(c, tuple(g * shade for g in GOLD), cover(ring + 0.008))
        c = draw_tower(c, (x - 0.5) / scale + 0.5, (y - 0.5) / scale + 0.47, px / scale)
        return (c[0], c[1], c[2], 255)

    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "icon-192.png"), 192, tile_icon(192, 0.2, False))
    write_png(os.path.join(OUT, "icon-512.png"), 512, tile_icon(512, 0.2, False))
    write_png(os.path.join(OUT, "icon-maskable-512.png"), 512, maskable_icon(512))
    # iOS rounds the corners itself and shows clear pixels as black: an opaque square.
    write_png(os.path.join(OUT, "apple-touch-icon.png"), 180, tile_icon(180, 0.2237, True))


if __name__ == "__main__":
    main()
