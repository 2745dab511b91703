"""Where the battle's interface goes on a phone, so that every control stays a finger's size.

Adds PhoneRect places (and the canvases' minimum point size) to the hand-made battle scenes,
"Green valley" and "Stone ford", in place; run make_battlefields.py after it so the generated
battlefields follow Green valley. Running it again gives the same files.

Lying down (about 1406 x 650 canvas units) the placement grid takes the whole height at the
right, the panels and the bar the rest; standing up (650 x 1406) the grid takes the whole width
at the bottom, the bar and the troop panel sit above it.
"""

import json
import os

import make_campaign as mc
from campaign_phone_layout import FINGER, LANDSCAPE, MIN_POINTS_PER_UNIT, PORTRAIT

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = ("Green valley", "Stone ford")
TOP_LEFT = dict(anchor=(0, 1), pivot=(0, 1))


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def at(objects, path):
    found = {"children": objects}
    for name in path.split("/"):
        found = next(c for c in found["children"] if c["name"] == name)
    return found


def place(obj, orientation, pos, size, anchor=(0, 1), pivot=(0, 1), anchor_max=None,
          **extra):
    component = {"type": "PhoneRect", "orientation": orientation, "anchorMin": list(anchor),
                 "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
                 "anchoredPosition": list(pos), "sizeDelta": list(size)}
    component.update(extra)
    obj["components"].append(component)


def sliding(obj, orientation, pos, size, **kw):
    """A panel that slides in and out: its phone place moves as its RectTransform does."""
    rect = next(c for c in obj["components"] if c["type"] == "RectTransform")
    place(obj, orientation, pos, size, followsSlide=True,
          restPosition=rect["anchoredPosition"], **kw)


def _landscape(objects):
    L = LANDSCAPE
    bar = at(objects, "Canvas/Top bar")
    # The bar keeps to the left of the grid, in two rows.
    place(bar, L, (0, 0), (748, 184))
    place(at(objects, "Canvas/Top bar/Troop panel"), L, (8, -6), (180, FINGER))
    place(at(objects, "Canvas/Top bar/Grid toggle"), L, (196, -6), (220, FINGER))
    place(at(objects, "Canvas/Top bar/Speed"), L, (424, -6), (316, FINGER))
    place(at(objects, "Canvas/Top bar/Coin"), L, (8, -106), (44, 44))
    place(at(objects, "Canvas/Top bar/Budget caption"), L, (58, -94), (170, 26))
    place(at(objects, "Canvas/Top bar/Coins"), L, (58, -120), (170, 44))
    place(at(objects, "Canvas/Top bar/Level"), L, (760, -10), (630, 60))
    place(at(objects, "Canvas/Balance"), L, (-200, -84), (260, 26), anchor=(1, 1),
          pivot=(1, 1))
    # The troop panel under the bar: troops, tabs and the start at the left, the figures of
    # the chosen troop and the war record at the right. Erase, Clear and the armory ride in the
    # bar's second row, above the panel they belong to.
    left = at(objects, "Canvas/Left panel")
    sliding(left, L, (8, -90), (740, -196), anchor=(0, 0), anchor_max=(0, 1), pivot=(0, 0.5))
    for name, x in (("Erase", 236), ("Clear", 376), ("Armory button", 516)):
        place(at(objects, "Canvas/Left panel/" + name), L, (x, 8), (132, FINGER),
              anchor=(0, 1), pivot=(0, 0))
    place(at(objects, "Canvas/Left panel/Title"), L, (8, -4), (412, 40))
    place(at(objects, "Canvas/Left panel/Troops"), L, (8, -44), (412, 210))
    place(at(objects, "Canvas/Left panel/Stats tab"), L, (8, -258), (200, FINGER))
    place(at(objects, "Canvas/Left panel/Map tab"), L, (216, -258), (200, FINGER))
    for name in ("Stats", "Map"):
        place(at(objects, "Canvas/Left panel/" + name), L, (432, -8), (300, 310))
    # The war record beside the panel, under the grid until the battle starts.
    place(at(objects, "Canvas/Left panel/War record"), L, (760, -200), (400, 180))
    _stats_rows(objects, L)
    place(at(objects, "Canvas/Start"), L, (16, 12), (404, 90), anchor=(0, 0), pivot=(0, 0))
    place(at(objects, "Canvas/Start hint"), L, (16, 12), (404, 90), anchor=(0, 0),
          pivot=(0, 0))
    # The spells under the troop's figures.
    _spells(objects, L, (440, 8), anchor=(0, 0), pivot=(0, 0))
    # The grid: the whole height, cells edge to edge.
    grid = at(objects, "Canvas/Grid panel")
    sliding(grid, L, (0, 0), (650, 650), anchor=(1, 0.5), pivot=(1, 0.5))
    place(at(objects, "Canvas/Grid panel/Cells"), L, (0, 0), (0, 0), anchor=(0, 0),
          anchor_max=(1, 1), pivot=(0.5, 0.5), fitCells=True)
    _grid_title_out(objects, L)
    sliding(at(objects, "Canvas/Game panel"), L, (-8, 8), (500, 70), anchor=(1, 0),
            pivot=(1, 0))
    place(at(objects, "MobileCanvas/Joystick"), L, (-100, -180), (150, 150), anchor=(1, 1),
          pivot=(0.5, 0.5))


def _portrait(objects):
    P = PORTRAIT
    bar = at(objects, "Canvas/Top bar")
    place(bar, P, (0, 0), (0, 184), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))
    place(at(objects, "Canvas/Top bar/Troop panel"), P, (8, -6), (180, FINGER))
    place(at(objects, "Canvas/Top bar/Grid toggle"), P, (196, -6), (200, FINGER))
    place(at(objects, "Canvas/Top bar/Speed"), P, (404, -6), (238, FINGER))
    place(at(objects, "Canvas/Top bar/Coin"), P, (8, -106), (44, 44))
    place(at(objects, "Canvas/Top bar/Budget caption"), P, (58, -94), (200, 26))
    place(at(objects, "Canvas/Top bar/Coins"), P, (58, -120), (200, 44))
    # The level's name under the grid, read once the battle is on; the start in its place in
    # the bar.
    place(at(objects, "Canvas/Top bar/Level"), P, (8, -770), (634, 60))
    place(at(objects, "Canvas/Balance"), P, (0, -196), (260, 26), anchor=(0.5, 1),
          pivot=(0.5, 1))
    # The troop panel between the bar and the grid, the whole width.
    left = at(objects, "Canvas/Left panel")
    sliding(left, P, (8, -230), (634, 520))
    place(at(objects, "Canvas/Left panel/Title"), P, (8, -4), (400, 40))
    place(at(objects, "Canvas/Left panel/Troops"), P, (8, -44), (618, 210))
    row = (("Stats tab", 8, 150), ("Map tab", 164, 150), ("Erase", 320, 100),
           ("Clear", 426, 100), ("Armory button", 532, 94))
    for name, x, width in row:
        place(at(objects, "Canvas/Left panel/" + name), P, (x, -258), (width, FINGER))
    for name in ("Stats", "Map"):
        place(at(objects, "Canvas/Left panel/" + name), P, (8, -348), (306, 168))
    # The war record at the foot of the screen, under the grid until the battle starts.
    place(at(objects, "Canvas/Left panel/War record"), P, (8, -1010), (618, 160))
    _stats_rows(objects, P)
    place(at(objects, "Canvas/Start"), P, (270, -96), (372, FINGER))
    place(at(objects, "Canvas/Start hint"), P, (270, -96), (372, FINGER))
    grid = at(objects, "Canvas/Grid panel")
    sliding(grid, P, (0, 0), (650, 650), anchor=(1, 0), pivot=(1, 0))
    place(at(objects, "Canvas/Grid panel/Cells"), P, (0, 0), (0, 0), anchor=(0, 0),
          anchor_max=(1, 1), pivot=(0.5, 0.5), fitCells=True)
    _grid_title_out(objects, P)
    # The spells beside the troop's figures.
    _spells(objects, P, (320, -578))
    sliding(at(objects, "Canvas/Game panel"), P, (0, 190), (560, 70), anchor=(0.5, 0),
            pivot=(0.5, 0))
    place(at(objects, "MobileCanvas/Joystick"), P, (-100, 470), (150, 150), anchor=(1, 0),
          pivot=(0.5, 0.5))


def _grid_title_out(objects, orientation):
    # The grid speaks for itself on a phone: its title makes room for the cells, off the screen.
    place(at(objects, "Canvas/Grid panel/Title"), orientation, (200, -200), (10, 10),
          anchor=(1, 0), pivot=(0, 1))


def _spells(objects, orientation, pos, **kw):
    # Three stones of finger size, the title and the mana above them.
    place(at(objects, "Canvas/Spells"), orientation, pos, (300, 128), **kw)
    for i, slot in enumerate("ABC"):
        x = -100 + 100 * i
        for name in ("Spell " + slot, "Cover " + slot):
            place(at(objects, "Canvas/Spells/" + name), orientation, (x, -14), (92, 92),
                  anchor=(0.5, 0.5), pivot=(0.5, 0.5))
    for name, x, width in (("Title", -80, 140), ("Mana caption", 30, 80), ("Mana bar", 110, 70)):
        place(at(objects, "Canvas/Spells/" + name), orientation, (x, 48), (width, 24),
              anchor=(0.5, 0.5), pivot=(0.5, 0.5))


def _stats_rows(objects, orientation):
    # The chosen troop's figures: caption and value closer together in the narrower box.
    stats = at(objects, "Canvas/Left panel/Stats")
    rows = ("Troop", "Damage", "Health", "Range", "Speed")
    step = 46 if orientation == LANDSCAPE else 32
    for i, row in enumerate(rows):
        y = -12 - i * step
        caption = find(stats["children"], row + " caption")
        value = next(c for c in stats["children"]
                     if c["name"] == ("Name" if row == "Troop" else row))
        place(caption, orientation, (12, y), (140, 36))
        place(value, orientation, (156, y), (140, 36))


def _slides_and_stick(objects):
    # The panels slide far enough to leave even the wider phone places; on a desktop they are
    # off the screen either way.
    for path, hidden in (("Canvas/Left panel", [-800, -50]), ("Canvas/Grid panel", [700, -20]),
                         ("Canvas/Game panel", [0, -400])):
        states = next(c for c in at(objects, path)["components"] if c["type"] == "PanelStates")
        states["hiddenPosition"] = hidden
    stick = next(c for c in at(objects, "MobileCanvas/Joystick")["components"]
                 if c["type"] == "CamJoystick")
    stick["yieldTo"] = ["Canvas/Grid panel", "Canvas/Armory", "Canvas/End panel/victory",
                        "Canvas/End panel/defeat"]


def _armory(objects):
    # The armory takes the whole screen on a phone, over everything else in the battle.
    canvas = find(objects, "Canvas")["children"]
    armory = next(c for c in canvas if c["name"] == "Armory")
    canvas.remove(armory)
    canvas.append(armory)
    for orientation, width, column in ((LANDSCAPE, 330, 340), (PORTRAIT, 304, 314)):
        place(armory, orientation, (0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1),
              pivot=(0.5, 0.5))
        for i in range(7):
            x, y = 16 + column * (i // 4), -76 - 90 * (i % 4)
            place(at(objects, "Canvas/Armory/Troop %d" % i), orientation, (x, y),
                  (width, FINGER))
        bottom_left = dict(anchor=(0, 0), pivot=(0, 0))
        place(at(objects, "Canvas/Armory/To arms"), orientation, (16, 16), (300, FINGER),
              **bottom_left)
        place(at(objects, "Canvas/Armory/Close"), orientation, (-16, 16), (200, FINGER),
              anchor=(1, 0), pivot=(1, 0))
    L, P = LANDSCAPE, PORTRAIT
    bottom_left = dict(anchor=(0, 0), pivot=(0, 0))
    place(at(objects, "Canvas/Armory/To arms hint"), L, (16, 106), (660, 40), **bottom_left)
    place(at(objects, "Canvas/Armory/Unit name"), L, (720, -76), (480, 50))
    place(at(objects, "Canvas/Armory/Unit picture"), L, (720, -130), (128, 128))
    place(at(objects, "Canvas/Armory/Unit info"), L, (860, -130), (520, 200))
    place(at(objects, "Canvas/Armory/Unlock"), L, (720, 110), (300, FINGER), **bottom_left)
    place(at(objects, "Canvas/Armory/Not enough money"), L, (720, 200), (660, 40),
          **bottom_left)
    place(at(objects, "Canvas/Armory/To arms hint"), P, (16, 106), (618, 40), **bottom_left)
    place(at(objects, "Canvas/Armory/Unit name"), P, (16, -446), (618, 50))
    place(at(objects, "Canvas/Armory/Unit picture"), P, (16, -500), (128, 128))
    place(at(objects, "Canvas/Armory/Unit info"), P, (160, -500), (474, 200))
    place(at(objects, "Canvas/Armory/Unlock"), P, (16, 300), (300, FINGER), **bottom_left)
    place(at(objects, "Canvas/Armory/Not enough money"), P, (16, 390), (618, 40),
          **bottom_left)


# The phone's help text holds wherever the grid lies: at the right, or below standing up.
ABOUT_PHONE = ("Tap the cells of the Placement grid to place the chosen troop; its top row "
               "faces the enemy. Then start the battle. Spearmen stop riders, swords beat "
               "spears, riders run down archers and mages.")


def _end_panels(objects):
    # A won or lost battle takes the whole screen on a phone: the spells draw under it.
    canvas = find(objects, "Canvas")["children"]
    spells = next(c for c in canvas if c["name"] == "Spells")
    end = next(c for c in canvas if c["name"] == "End panel")
    canvas.remove(spells)
    canvas.insert(canvas.index(end), spells)
    for name, first in (("victory", "Next"), ("defeat", "Retry")):
        for orientation in (LANDSCAPE, PORTRAIT):
            place(at(objects, "Canvas/End panel/" + name), orientation, (0, 0), (0, 0),
                  anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5))
        # Standing up the three choices lie one above the other.
        for i, button in enumerate((first, "Map", "Menu")):
            place(at(objects, "Canvas/End panel/%s/%s" % (name, button)), PORTRAIT,
                  (0, 240 - 100 * i), (360, FINGER), anchor=(0.5, 0), pivot=(0.5, 0))


# The three looks every scene gives its controls: the way forward, a quiet choice (close, back,
# leave, a view to switch) and a choice that costs or undoes the placement.
LOOKS = {
    mc.PRIMARY: ("CanvasStart/Curtain/Skip", "Canvas/Start", "Canvas/Armory/To arms",
                 "Canvas/End panel/victory/Next", "Canvas/End panel/defeat/Retry"),
    mc.SECONDARY: ("Canvas/Top bar/Troop panel", "Canvas/Top bar/Grid toggle",
                   "Canvas/Left panel/Erase", "Canvas/Left panel/Armory button",
                   "Canvas/Armory/Close", "Canvas/End panel/victory/Map",
                   "Canvas/End panel/victory/Menu", "Canvas/End panel/defeat/Map",
                   "Canvas/End panel/defeat/Menu"),
    mc.DANGER: ("Canvas/Left panel/Clear", "Canvas/Armory/Unlock/Buy"),
}


def _hex_colour(text):
    return [round(int(text[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [1]


def _looks(objects):
    for colour, paths in LOOKS.items():
        for path in paths:
            image = next(c for c in at(objects, path)["components"] if c["type"] == "Image")
            image["color"] = _hex_colour(colour)


def _dialogs(objects):
    # Victory and defeat are dialogs: opaque, over a dimmed field, and nothing else takes a
    # press while one shows.
    for name in ("victory", "defeat"):
        end = at(objects, "Canvas/End panel/" + name)
        image = next(c for c in end["components"] if c["type"] == "Image")
        image["color"] = [0.08, 0.1, 0.16, 1]
        mc.make_modal(end)


def _canvases(objects):
    for name in ("Canvas", "MobileCanvas", "CanvasStart"):
        canvas = next(c for c in find(objects, name)["components"] if c["type"] == "Canvas")
        canvas["minPointsPerUnit"] = MIN_POINTS_PER_UNIT
    for orientation in (LANDSCAPE, PORTRAIT):
        place(at(objects, "CanvasStart/Curtain/Skip"), orientation, (0, -160), (360, FINGER),
              anchor=(0.5, 0.5), pivot=(0.5, 0.5))


def _strip(obj):
    obj["components"] = [c for c in obj["components"] if c["type"] != "PhoneRect"]
    for child in obj.get("children", []):
        _strip(child)


def arrange(scene):
    path = os.path.join(HERE, scene + ".json")
    with open(path) as f:
        data = json.load(f)
    objects = data["objects"]
    for obj in objects:
        _strip(obj)
    _canvases(objects)
    _slides_and_stick(objects)
    _armory(objects)
    _end_panels(objects)
    _looks(objects)
    _dialogs(objects)
    about = at(objects, "Canvas/Left panel/Map/About phone")
    next(c for c in about["components"] if c["type"] == "Label")["text"] = ABOUT_PHONE
    _landscape(objects)
    _portrait(objects)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    for name in SCENES:
        arrange(name)
        print("phone places written to", name + ".json")
