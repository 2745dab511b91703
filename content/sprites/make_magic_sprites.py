#!/usr/bin/env python3
"""Draws the hero's magic pictures: the 27 runes, the 22 spell pictures and the 5 race pictures,
and the war record's rank medal.

Run it again after changing a shape: python3 content/sprites/make_magic_sprites.py
Each picture is a badge drawn from a few strokes, circles and polygons at 64 x 64 pixels.
"""
import math
import os

from make_sprites import write_png

SIZE = 64

FIRE = (236, 110, 40)
BOLT = (90, 170, 240)
DARK = (140, 70, 190)
STEEL = (150, 160, 175)
WARD = (90, 180, 110)
GOLD = (232, 192, 74)
BONE = (230, 224, 200)


def coverage(d, width=1.0):
    """0..1 coverage of a point at signed distance d (negative inside)."""
    return max(0.0, min(1.0, width * 0.5 - d + 0.5)) if width else max(0.0, min(1.0, 0.5 - d))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def polygon_inside(px, py, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def blend(under, over, alpha):
    return tuple(under[i] * (1 - alpha) + over[i] * alpha for i in range(3))


class Badge:
    """A round badge: a rim, a face and shapes painted over it in order."""

    def __init__(self, face, rim=(60, 44, 26), round_=True):
        self.face = face
        self.rim = rim
        self.round = round_
        self.shapes = []

    def strokes(self, colour, lines, width=4.0):
        self.shapes.append(("strokes", colour, lines, width))
        return self

    def disc(self, colour, cx, cy, r):
        self.shapes.append(("disc", colour, (cx, cy, r)))
        return self

    def polygon(self, colour, points):
        self.shapes.append(("polygon", colour, points))
        return self

    def pixel(self, x, y):
        px, py = x + 0.5, y + 0.5
        c = SIZE / 2
        if self.round:
            d = math.hypot(px - c, py - c)
            outer = coverage(d - 30, 0)
            rim = d > 26.5
        else:
            d = max(abs(px - c), abs(py - c))
            outer = coverage(d - 30, 0)
            rim = d > 27
        shade = 1.0 - 0.3 * (py / SIZE)
        colour = self.rim if rim else tuple(v * shade for v in self.face)
        for shape in self.shapes:
            kind, paint = shape[0], shape[1]
            if kind == "strokes":
                dist = min(segment_distance(px, py, *line) for line in shape[2])
                a = coverage(dist, shape[3])
            elif kind == "disc":
                cx, cy, r = shape[2]
                a = coverage(math.hypot(px - cx, py - cy) - r, 0)
            else:
                a = 1.0 if polygon_inside(px, py, shape[2]) else 0.0
            if a > 0:
                colour = blend(colour, paint, a)
        return (*colour, 255 * outer)


def grade_pips(badge, grade, colour=GOLD):
    """Grades 1 .. 7 as a row of small dots along the bottom of the badge."""
    spacing = 6.5
    start = SIZE / 2 - spacing * (grade - 1) / 2
    for i in range(grade):
        badge.disc(colour, start + i * spacing, 52, 2.4)
    return badge


def flame(badge, scale=1.0, colour=(255, 214, 90)):
    c = SIZE / 2
    outer = [(c + math.sin(t) * 12 * scale * (1 - t / 7), 40 - t * 4.2 * scale)
             for t in [i * 0.35 for i in range(19)]]
    outer = [(c - 12 * scale, 40), (c - 8 * scale, 24), (c - 2, 28), (c, 12), (c + 4, 26),
             (c + 9 * scale, 20), (c + 12 * scale, 40)]
    badge.polygon(FIRE, [(x, y + 2) for x, y in outer])
    inner = [(c - 6 * scale, 41), (c - 3, 30), (c, 24), (c + 3, 30), (c + 6 * scale, 41)]
    badge.polygon(colour, inner)
    return badge


def bolt(badge):
    c = SIZE / 2
    badge.polygon((250, 246, 170), [(c + 4, 9), (c - 10, 34), (c - 1, 34), (c - 6, 48),
                                     (c + 10, 26), (c + 1, 26), (c + 8, 9)])
    return badge


def dark_orb(badge):
    c = SIZE / 2
    badge.disc((40, 16, 60), c, 30, 13)
    badge.disc((200, 150, 255), c - 4, 26, 3)
    badge.strokes((200, 150, 255), [(c - 16, 30, c - 12, 30), (c + 12, 30, c + 16, 30),
                                    (c, 13, c, 15)], 2.0)
    return badge


class EmptySocket:
    """An empty slot: a dim, dashed ring around a faint hollow, with nothing in it. It must not
    read as a control of its own (a dark disc with a mark in it reads as a close button)."""

    def pixel(self, x, y):
        px, py = x + 0.5, y + 0.5
        c = SIZE / 2
        d = math.hypot(px - c, py - c)
        # Twelve dashes around the ring, the gaps a little shorter than the dashes.
        angle = (math.atan2(py - c, px - c) / (2 * math.pi) * 12) % 1.0
        dash = 1.0 if angle < 0.6 else 0.0
        ring = coverage(abs(d - 27) - 1.6, 0) * dash
        hollow = coverage(d - 25, 0) * 0.22
        alpha = max(ring * 0.75, hollow)
        colour = (200, 184, 144) if ring > hollow else (30, 26, 22)
        return (*colour, 255 * alpha)


def spell_pictures():
    out = {"Spell0": EmptySocket()}
    for grade in range(1, 8):
        out["SpelFire%d" % grade] = grade_pips(flame(Badge((110, 40, 20))), grade)
        out["SpelBolt%d" % grade] = grade_pips(bolt(Badge((30, 60, 110))), grade)
        out["SpelDark%d" % grade] = grade_pips(dark_orb(Badge((70, 30, 100))), grade)
    return out


def race_pictures():
    c = SIZE / 2
    return {
        "race_none": Badge((70, 62, 54), round_=False).strokes((120, 108, 92), [(20, 32, 44, 32)], 3),
        "race_human": Badge((60, 80, 130), round_=False).polygon(
            STEEL, [(c - 12, 14), (c + 12, 14), (c + 12, 32), (c, 48), (c - 12, 32)]).strokes(
            (200, 60, 50), [(c, 18, c, 42), (c - 8, 26, c + 8, 26)], 3),
        "race_skeleton": Badge((50, 50, 56), round_=False).disc(BONE, c, 28, 13).polygon(
            BONE, [(c - 7, 36), (c + 7, 36), (c + 6, 46), (c - 6, 46)]).disc(
            (30, 30, 30), c - 5, 27, 3.5).disc((30, 30, 30), c + 5, 27, 3.5),
        "race_elf": Badge((40, 90, 60), round_=False).polygon(
            (150, 210, 110), [(c, 10), (c + 11, 26), (c + 6, 44), (c, 50), (c - 6, 44), (c - 11, 26)]).strokes(
            (60, 120, 60), [(c, 14, c, 48)], 2),
        "race_orc": Badge((80, 90, 40), round_=False).disc((110, 140, 60), c, 32, 15).polygon(
            BONE, [(c - 10, 36), (c - 6, 36), (c - 9, 22)]).polygon(BONE, [(c + 10, 36), (c + 6, 36), (c + 9, 22)]),
    }


def rune_stone(face, glyph, pips, accent=GOLD):
    """A square rune stone: its row's colour, a glyph of strokes and dots for its power."""
    b = Badge(face, rim=(40, 36, 32), round_=False)
    b.strokes((245, 235, 210), glyph, 4.0)
    for i in range(pips):
        b.disc(accent, 14 + i * 6.5, 52, 2.2)
    return b


GLYPHS = {
    # Row A: the element's sign.
    "fire": [(32, 12, 20, 44), (32, 12, 44, 44), (24, 32, 40, 32)],
    "bolt": [(38, 12, 26, 32), (26, 32, 38, 32), (38, 32, 26, 46)],
    "dark": [(22, 14, 42, 14), (32, 14, 32, 46), (22, 46, 42, 46)],
    # Row B: might (an arrow up) and ward (a shield line), valour both.
    "might": [(32, 12, 32, 46), (22, 22, 32, 12), (42, 22, 32, 12)],
    "ward": [(20, 14, 44, 14), (20, 14, 32, 46), (44, 14, 32, 46)],
    "valour": [(32, 12, 32, 46), (20, 20, 44, 20), (20, 14, 44, 14), (20, 14, 32, 46), (44, 14, 32, 46)],
    # Row C: focus (a diamond) and the banes (a cross over the race's letter).
    "focus": [(32, 12, 44, 30), (44, 30, 32, 46), (32, 46, 20, 30), (20, 30, 32, 12)],
    "bane": [(20, 14, 44, 46), (44, 14, 20, 46)],
}

# Name, row picture: face colour, glyph, power dots, accent. Must follow the runes of
# content/scenes/campaign_magic.py (RUNES), which name these pictures.
RUNE_PICTURES = {
    "rune_a1": ((150, 60, 30), "fire", 1), "rune_a2": ((40, 80, 140), "bolt", 1),
    "rune_a3": ((80, 40, 110), "dark", 1), "rune_a4": ((150, 60, 30), "fire", 2),
    "rune_a5": ((40, 80, 140), "bolt", 2), "rune_a6": ((80, 40, 110), "dark", 2),
    "rune_a7": ((150, 60, 30), "fire", 3), "rune_a8": ((40, 80, 140), "bolt", 3),
    "rune_a9": ((80, 40, 110), "dark", 3),
    "rune_b1": ((110, 90, 60), "might", 1), "rune_b2": ((50, 110, 70), "ward", 1),
    "rune_b3": ((110, 90, 60), "might", 2), "rune_b4": ((50, 110, 70), "ward", 2),
    "rune_b5": ((110, 90, 60), "might", 3), "rune_b6": ((50, 110, 70), "ward", 3),
    "rune_b7": ((120, 100, 40), "valour", 3), "rune_b8": ((110, 90, 60), "might", 4),
    "rune_b9": ((50, 110, 70), "ward", 4),
    "rune_c1": ((90, 90, 100), "focus", 1), "rune_c2": ((60, 80, 130), "bane", 1),
    "rune_c3": ((60, 60, 66), "bane", 1), "rune_c4": ((90, 90, 100), "focus", 2),
    "rune_c5": ((40, 100, 60), "bane", 2), "rune_c6": ((90, 100, 40), "bane", 2),
    "rune_c7": ((90, 90, 100), "focus", 3), "rune_c8": ((90, 90, 100), "focus", 4),
    "rune_c9": ((120, 100, 40), "focus", 4),
}


def lock(x, y):
    """The cover over a rune that is not unlocked yet: a dark stone with a padlock."""
    px, py = x + 0.5, y + 0.5
    c = SIZE / 2
    d = max(abs(px - c), abs(py - c))
    outer = coverage(d - 30, 0)
    colour = (34, 30, 28)
    body = max(abs(px - c) - 12, abs(py - 40) - 10)
    if body < 0:
        colour = (150, 130, 90)
    ring = abs(math.hypot(px - c, py - 28) - 8)
    if ring < 2.2 and py < 31:
        colour = (150, 130, 90)
    if math.hypot(px - c, py - 38) < 3 or (abs(px - c) < 1.2 and 38 < py < 45):
        colour = (34, 30, 28)
    return (*colour, 235 * outer)


def main():
    pictures = {}
    pictures.update(spell_pictures())
    pictures.update(race_pictures())
    for name, (face, glyph, pips) in RUNE_PICTURES.items():
        pictures[name] = rune_stone(face, GLYPHS[glyph], pips)
    # The war record's rank medal: a light face that the rank's colour tints, in a gold rim, so
    # that it reads as a medal and not as a button.
    medal = Badge((236, 236, 236), rim=(200, 160, 60))
    medal.disc((250, 250, 250), SIZE / 2, SIZE / 2 - 3, 22)
    pictures["rank_medal"] = medal
    for name, badge in pictures.items():
        write_png(name, SIZE, SIZE, badge.pixel)
    write_png("rune_lock", SIZE, SIZE, lock)


if __name__ == "__main__":
    main()
