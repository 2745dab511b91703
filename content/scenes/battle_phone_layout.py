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


def _bar(objects, orientation, speed_x, toggle_x):
    # Row one: the way back, the troop panel, the view and the speed; row two: the budget and
    # the level.
    place(at(objects, "Canvas/Top bar/Back"), orientation, (8, -6), (96, FINGER))
    place(at(objects, "Canvas/Top bar/Troop panel"), orientation, (112, -6),
          (toggle_x - 120, FINGER))
    place(at(objects, "Canvas/Top bar/Grid toggle"), orientation, (toggle_x, -6),
          (speed_x - toggle_x - 8, FINGER))
    place(at(objects, "Canvas/Top bar/Speed"), orientation, (speed_x, -6),
          (SIDE - 8 - speed_x, FINGER))
    place(at(objects, "Canvas/Top bar/Coin"), orientation, (8, -104), (44, 44))
    place(at(objects, "Canvas/Top bar/Budget caption"), orientation, (58, -94), (180, 24))
    place(at(objects, "Canvas/Top bar/Coins"), orientation, (58, -116), (180, 36))
    place(at(objects, "Canvas/Top bar/Level"), orientation, (246, -96), (SIDE - 254, 52))


# Both phone layouts keep the bar, the troop panel, the start and the spells in one column of
# SIDE units beside (lying down) or above (standing up) the grid, so that they fit the canvas
# that a notched phone's safe area leaves: about 1250 x 615 lying down, 650 x 1271 standing up.
SIDE = 634
BAR = 154
PANEL_TOP = 200
PANEL = 304
START_ROW = PANEL_TOP + PANEL + 8


def _column(objects, orientation):
    _bar(objects, orientation, 418, 250)
    place(at(objects, "Canvas/Balance"), orientation, (8, -160), (SIDE - 8, 34))
    left = at(objects, "Canvas/Left panel")
    sliding(left, orientation, (8, -PANEL_TOP), (SIDE - 8, PANEL))
    # The panel's title is plain on a phone: the troops speak for themselves.
    _out(at(objects, "Canvas/Left panel/Title"), orientation)
    place(at(objects, "Canvas/Left panel/Troops"), orientation, (8, -4), (420, 206))
    for name, y in (("Stats tab", -8), ("Map tab", -106)):
        place(at(objects, "Canvas/Left panel/" + name), orientation, (436, y), (SIDE - 452, FINGER))
    # The quick ways to a full army first; Erase last, as the phone has no Erase control.
    row = (("Same army", 8, 150), ("Fill", 162, 150), ("Clear", 316, 100),
           ("Armory button", 420, 106), ("Erase", 530, SIDE - 538))
    for name, x, width in row:
        place(at(objects, "Canvas/Left panel/" + name), orientation, (x, -216), (width, FINGER))
    _stats_rows(objects, orientation)
    for name in ("Start", "Start hint"):
        place(at(objects, "Canvas/" + name), orientation, (8, -START_ROW), (318, 100))
    _spells(objects, orientation, (334, -START_ROW))


def _landscape(objects):
    L = LANDSCAPE
    place(at(objects, "Canvas/Top bar"), L, (0, 0), (SIDE, BAR))
    _column(objects, L)
    # The troop's figures, the help and the war record beside the column, under the grid: the
    # 3D view shows them.
    for name in ("Stats", "Map"):
        place(at(objects, "Canvas/Left panel/" + name), L, (SIDE, -8), (420, 200))
    place(at(objects, "Canvas/Left panel/War record"), L, (SIDE, -212), (400, 172))
    # The grid: the whole height, cells edge to edge.
    grid = at(objects, "Canvas/Grid panel")
    sliding(grid, L, (0, 0), (615, 615), anchor=(1, 0.5), pivot=(1, 0.5))
    place(at(objects, "Canvas/Grid panel/Cells"), L, (0, 0), (0, 0), anchor=(0, 0),
          anchor_max=(1, 1), pivot=(0.5, 0.5), fitCells=True)
    _grid_title_out(objects, L)
    sliding(at(objects, "Canvas/Game panel"), L, (-8, 8), (500, 70), anchor=(1, 0),
            pivot=(1, 0))
    place(at(objects, "MobileCanvas/Joystick"), L, (-100, -180), (150, 150), anchor=(1, 1),
          pivot=(0.5, 0.5))


def _portrait(objects):
    P = PORTRAIT
    place(at(objects, "Canvas/Top bar"), P, (0, 0), (0, BAR), anchor=(0, 1), anchor_max=(1, 1),
          pivot=(0.5, 1))
    _column(objects, P)
    # The troop's figures, the help and the war record under the grid: the 3D view shows them,
    # clear of the camera stick.
    for name in ("Stats", "Map"):
        place(at(objects, "Canvas/Left panel/" + name), P, (0, -680), (SIDE - 16, 200))
    place(at(objects, "Canvas/Left panel/War record"), P, (0, -894), (SIDE - 16, 172))
    grid = at(objects, "Canvas/Grid panel")
    sliding(grid, P, (0, 0), (650, 650), anchor=(1, 0), pivot=(1, 0))
    place(at(objects, "Canvas/Grid panel/Cells"), P, (0, 0), (0, 0), anchor=(0, 0),
          anchor_max=(1, 1), pivot=(0.5, 0.5), fitCells=True)
    _grid_title_out(objects, P)
    sliding(at(objects, "Canvas/Game panel"), P, (0, 190), (560, 70), anchor=(0.5, 0),
            pivot=(0.5, 0))
    place(at(objects, "MobileCanvas/Joystick"), P, (-100, 470), (150, 150), anchor=(1, 0),
          pivot=(0.5, 0.5))


def _out(obj, orientation):
    place(obj, orientation, (4000, -4000), (10, 10), anchor=(1, 0), pivot=(0, 1))


def _grid_title_out(objects, orientation):
    # The grid speaks for itself on a phone: its title makes room for the cells, off the screen.
    _out(at(objects, "Canvas/Grid panel/Title"), orientation)


def _spells(objects, orientation, pos, **kw):
    # Three stones of finger size under a thin mana bar; the words make room for them.
    place(at(objects, "Canvas/Spells"), orientation, pos, (SIDE - pos[0], 100), **kw)
    for i, slot in enumerate("ABC"):
        x = -96 + 88 * i
        for name in ("Spell " + slot, "Cover " + slot):
            place(at(objects, "Canvas/Spells/" + name), orientation, (x, -6), (84, 84),
                  anchor=(0.5, 0.5), pivot=(0.5, 0.5))
        # The stone's picture within its button, so that the three never overlap.
        place(at(objects, "Canvas/Spells/Spell " + slot + "/Picture"), orientation, (0, 0),
              (76, 76), anchor=(0.5, 0.5), pivot=(0.5, 0.5))
    place(at(objects, "Canvas/Spells/Mana bar"), orientation, (0, 42), (264, 10),
          anchor=(0.5, 0.5), pivot=(0.5, 0.5))
    for name in ("Title", "Mana caption"):
        _out(at(objects, "Canvas/Spells/" + name), orientation)


def _stats_rows(objects, orientation):
    # The chosen troop's figures: caption and value closer together in the narrower box.
    stats = at(objects, "Canvas/Left panel/Stats")
    rows = ("Troop", "Damage", "Health", "Range", "Speed")
    for i, row in enumerate(rows):
        y = -8 - i * 38
        caption = find(stats["children"], row + " caption")
        value = next(c for c in stats["children"]
                     if c["name"] == ("Name" if row == "Troop" else row))
        place(caption, orientation, (12, y), (140, 36))
        place(value, orientation, (156, y), (240, 36))


def _slides_and_stick(objects):
    # The panels slide far enough to leave even the wider phone places; on a desktop they are
    # off the screen either way.
    for path, hidden in (("Canvas/Left panel", [-1400, -50]), ("Canvas/Grid panel", [700, 15]),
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
    place(at(objects, "Canvas/Armory/Title"), L, (16, -8), (1218, 60))
    place(at(objects, "Canvas/Armory/Title"), P, (16, -6), (618, 66))
    place(at(objects, "Canvas/Armory/To arms hint"), L, (16, 106), (660, 40), **bottom_left)
    place(at(objects, "Canvas/Armory/Unit name"), L, (720, -76), (480, 50))
    place(at(objects, "Canvas/Armory/Treasury"), L, (720, -334), (514, 38))
    place(at(objects, "Canvas/Armory/Unit picture"), L, (720, -130), (128, 128))
    place(at(objects, "Canvas/Armory/Unit info"), L, (860, -130), (374, 200))
    place(at(objects, "Canvas/Armory/Unlock"), L, (720, 110), (300, FINGER), **bottom_left)
    place(at(objects, "Canvas/Armory/Not enough money"), L, (720, 200), (514, 40),
          **bottom_left)
    place(at(objects, "Canvas/Armory/To arms hint"), P, (16, 106), (618, 40), **bottom_left)
    place(at(objects, "Canvas/Armory/Unit name"), P, (16, -446), (618, 50))
    place(at(objects, "Canvas/Armory/Treasury"), P, (16, -712), (618, 40))
    place(at(objects, "Canvas/Armory/Unit picture"), P, (16, -500), (128, 128))
    place(at(objects, "Canvas/Armory/Unit info"), P, (160, -500), (474, 200))
    place(at(objects, "Canvas/Armory/Unlock"), P, (16, 300), (300, FINGER), **bottom_left)
    place(at(objects, "Canvas/Armory/Not enough money"), P, (16, 390), (618, 40),
          **bottom_left)


# The phone's help text holds wherever the grid lies: at the right, or below standing up.
ABOUT_PHONE = ("Tap the cells of the Placement grid to place the chosen troop; its top row "
               "faces the enemy. Then start the battle. Spearmen stop riders, swords beat "
               "spears, riders run down archers and mages.")


# A battle opened from the map stays in the campaign: its panels lead back to the map first, and
# the level menu's own choices (the next level, the title) give way.
CAMPAIGN_END = {"victory": (("Return", "Back to the map", "Map door", "LoadScene"),),
                "defeat": (("Return", "Back to the map", "Map door", "LoadScene"),
                           ("Again", "Try again", "Battle", "reloadScene"))}
MENU_END = {"victory": ("Next", "Map", "Menu"), "defeat": ("Retry", "Map", "Menu")}
END_PANEL = (760, 560)


def _button(template, name, words, target, operation, pos, size):
    button = json.loads(json.dumps(template))
    button["name"] = name
    rect = next(c for c in button["components"] if c["type"] == "RectTransform")
    rect["anchoredPosition"], rect["sizeDelta"] = list(pos), list(size)
    click = next(c for c in button["components"] if c["type"] == "Button")
    click["onClick"] = [{"target": target, "operation": operation}]
    label = next(c for c in button["children"][0]["components"] if c["type"] == "Label")
    label["text"] = words
    return button


def _campaign_end(objects):
    end = at(objects, "Canvas/End panel")
    end["components"] = [c for c in end["components"] if c["type"] != "BattleReport"]
    report = {"type": "BattleReport", "campaignControls": [], "menuControls": []}
    for name in ("victory", "defeat"):
        path = "Canvas/End panel/" + name
        panel = at(objects, path)
        added = [n for n, *_ in CAMPAIGN_END[name]] + ["Figures"]
        panel["children"] = [c for c in panel["children"] if c["name"] not in added]
        _rect(objects, path, size=END_PANEL)
        # The words under the title, the figures under them, the controls at the foot.
        _rect(objects, path + "/Text", pos=(0, -150), size=(-40, 60), anchorMin=(0, 1),
              anchorMax=(1, 1), pivot=(0.5, 1))
        words = at(objects, path + "/Text")
        figures = json.loads(json.dumps(words))
        figures["name"] = "Figures"
        _label = next(c for c in figures["components"] if c["type"] == "Label")
        _label.update(text="", fontSize=26, color=[1, 0.9, 0.6, 1])
        next(c for c in figures["components"] if c["type"] == "RectTransform").update(
            anchoredPosition=[0, -215], sizeDelta=[-40, 150])
        panel["children"].append(figures)
        report[name + "Figures"] = path + "/Figures"
        template = at(objects, path + "/Map")
        for i, (button, words_, target, operation) in enumerate(CAMPAIGN_END[name]):
            # The way back first and largest; the second choice beside it, smaller.
            pos, size = ((-130 if len(CAMPAIGN_END[name]) > 1 else 0, 40), (440, 100)) \
                if i == 0 else ((245, 40), (230, 84))
            panel["children"].append(_button(template, button, words_, target, operation, pos,
                                              size))
            report["campaignControls"].append(path + "/" + button)
        report["menuControls"] += [path + "/" + b for b in MENU_END[name]]
    end["components"].append(report)


def _campaign_end_phone(objects):
    for name in ("victory", "defeat"):
        path = "Canvas/End panel/" + name
        place(at(objects, path + "/Figures"), PORTRAIT, (0, -300), (-40, 400), anchor=(0, 1),
              anchor_max=(1, 1), pivot=(0.5, 1))
        for i, (button, *_) in enumerate(CAMPAIGN_END[name]):
            size = (560, 110) if i == 0 else (360, FINGER)
            place(at(objects, path + "/" + button), PORTRAIT, (0, 220 - 140 * i), size,
                  anchor=(0.5, 0), pivot=(0.5, 0))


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


# Before the battle starts, the way back to where it was opened (the map or the level menu):
# on the curtain beside its skip, and at the right of the top bar beside the speed.
WAY_BACK = ("CanvasStart/Curtain/Back", "Canvas/Top bar/Back")


def _way_back(objects):
    template = at(objects, "Canvas/Armory/Close")
    curtain = at(objects, "CanvasStart/Curtain")
    bar = at(objects, "Canvas/Top bar")
    for parent in (curtain, bar):
        parent["children"] = [c for c in parent["children"] if c["name"] != "Back"]
    back = _button(template, "Back", "Back", "Way back", "back", (-195, -160), (200, FINGER))
    # As large as the words of the skip beside it.
    next(c for c in back["children"][0]["components"] if c["type"] == "Label")["fontSize"] = 34
    curtain["children"].append(back)
    _rect(objects, "CanvasStart/Curtain/Back", anchorMin=(0.5, 0.5), anchorMax=(0.5, 0.5),
          pivot=(0.5, 0.5))
    _rect(objects, "CanvasStart/Curtain/Skip", pos=(115, -160))
    bar["children"].append(_button(template, "Back", "Back", "Way back", "back", (-340, 0),
                                   (170, DESKTOP_CONTROL)))
    _rect(objects, "Canvas/Top bar/Back", anchorMin=(1, 0.5), anchorMax=(1, 0.5), pivot=(1, 0.5))
    # The level's words keep clear of it.
    _rect(objects, "Canvas/Top bar/Level", size=(840, 70))
    objects[:] = [o for o in objects if o["name"] != "Way back"]
    objects.append({"name": "Way back", "components": [
        {"type": "BattleWayBack", "controls": list(WAY_BACK), "placement": "Battle",
         "transition": "Canvas/Fade"},
        # A phone's back key: the armory closes first; before the start it is the way back,
        # after it (the way back is gone) it does nothing, so a battle is never quit by it.
        {"type": "BackKey", "key": "Escape", "panels": ["Canvas/Armory"],
         "closeControls": ["Close"],
         "onNothingOpen": [mc.call("Way back", "back", component="BattleWayBack")]}]})


# The three looks every scene gives its controls: the way forward, a quiet choice (close, back,
# leave, a view to switch) and a choice that costs or undoes the placement.
LOOKS = {
    mc.PRIMARY: ("CanvasStart/Curtain/Skip", "Canvas/Start", "Canvas/Armory/To arms",
                 "Canvas/End panel/victory/Next", "Canvas/End panel/defeat/Retry",
                 "Canvas/End panel/victory/Return", "Canvas/End panel/defeat/Return"),
    mc.SECONDARY: ("Canvas/Top bar/Troop panel", "Canvas/Top bar/Grid toggle",
                   "Canvas/Left panel/Armory button",
                   "Canvas/Armory/Close", "Canvas/End panel/victory/Map",
                   "Canvas/End panel/victory/Menu", "Canvas/End panel/defeat/Map",
                   "Canvas/End panel/defeat/Menu", "Canvas/End panel/defeat/Again") + WAY_BACK,
    mc.DANGER: ("Canvas/Left panel/Clear", "Canvas/Armory/Unlock/Buy"),
}


def _label(text, size):
    return {"name": "Text", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [4, 0], "sizeDelta": [-8, 0]},
        {"type": "Label", "text": text, "fontSize": size, "minFontSize": 16,
         "color": [0.95, 0.95, 0.98, 1], "alignment": 4, "raycastTarget": False}]}


# The controls that place a whole army in a tap or two, with the behaviour that runs each and
# writes its words: (name, behaviour, operation, first words).
QUICK = (("Same army", "SameArmy", "placeAgain", "Same army as last time"),
         ("Fill", "GridFill", "fill", "Front row"))


def _quick_controls(objects):
    panel = at(objects, "Canvas/Left panel")
    names = [q[0] for q in QUICK]
    panel["children"] = [c for c in panel["children"] if c["name"] not in names]
    erase = next(i for i, c in enumerate(panel["children"]) if c["name"] == "Erase")
    for offset, (name, behaviour, operation, words) in enumerate(QUICK):
        path = "Canvas/Left panel/" + name
        panel["children"].insert(erase + offset, {"name": name, "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [0, 0], "sizeDelta": [100, 76]},
            {"type": "Image", "color": _hex_colour(mc.PRIMARY), "sprite": "button_frame"},
            {"type": "Button", "onClick": [{"target": path, "operation": operation}]},
            {"type": behaviour, "text": path + "/Text"}], "children": [_label(words, 24)]})
    cells = at(objects, "Canvas/Grid panel/Cells")
    cells["components"] = [c for c in cells["components"] if c["type"] != "GridPaint"]
    cells["components"].append({"type": "GridPaint"})


ARMORY_TITLE = "Armory: unlock troops with gold from the treasury"


def _armory_words(objects):
    armory = at(objects, "Canvas/Armory")
    title = next(c for c in at(objects, "Canvas/Armory/Title")["components"]
                 if c["type"] == "Label")
    title["text"] = ARMORY_TITLE
    armory["children"] = [c for c in armory["children"] if c["name"] != "Treasury"]
    title_at = next(i for i, c in enumerate(armory["children"]) if c["name"] == "Title")
    armory["children"].insert(title_at + 1, {"name": "Treasury", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [480, -530], "sizeDelta": [480, 40]},
        {"type": "Label", "text": "", "fontSize": 26, "minFontSize": 18,
         "color": [1, 0.85, 0.35, 1], "alignment": 3, "raycastTarget": False}]})
    armory["components"] = [c for c in armory["components"] if c["type"] != "ArmoryWords"]
    armory["components"].append({"type": "ArmoryWords", "treasury": "Canvas/Armory/Treasury",
                                 "troopButtons": ["Canvas/Armory/Troop %d" % i for i in range(7)]})


def _hex_colour(text):
    return [round(int(text[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [1]


# Panels are opaque: nothing of the field or of a panel below reads through them.
OPAQUE = ("Canvas/Top bar", "Canvas/Left panel", "Canvas/Left panel/Stats", "Canvas/Left panel/Map",
          "Canvas/Left panel/War record", "Canvas/Grid panel", "Canvas/Game panel", "Canvas/Spells")


def _looks(objects):
    for path in OPAQUE:
        image = next(c for c in at(objects, path)["components"] if c["type"] == "Image")
        image["color"] = image["color"][:3] + [1]
    for colour, paths in LOOKS.items():
        for path in paths:
            image = next(c for c in at(objects, path)["components"] if c["type"] == "Image")
            image["color"] = _hex_colour(colour)


def _dialogs(objects):
    # The armory, victory and defeat are dialogs: opaque, over a dimmed field, and nothing else takes a
    # press while one shows.
    mc.make_modal(at(objects, "Canvas/Armory"))
    for name in ("victory", "defeat"):
        end = at(objects, "Canvas/End panel/" + name)
        image = next(c for c in end["components"] if c["type"] == "Image")
        image["color"] = [0.08, 0.1, 0.16, 1]
        mc.make_modal(end)
    image = next(c for c in at(objects, "Canvas/Armory")["components"] if c["type"] == "Image")
    image["color"] = [0.07, 0.08, 0.12, 1]


def _rect(objects, path, pos=None, size=None, **kw):
    rect = next(c for c in at(objects, path)["components"] if c["type"] == "RectTransform")
    if pos is not None:
        rect["anchoredPosition"] = list(pos)
    if size is not None:
        rect["sizeDelta"] = list(size)
    for key, value in kw.items():
        rect[key] = list(value)


# A desktop window of 1280 x 720 shows the 1920 x 1080 canvas at two thirds: controls of 72
# units keep the 48 points a finger (or a quick mouse) needs.
DESKTOP_CONTROL = 76
GRID_TITLE = "Placement grid: the front is at the top"


def _x(obj):
    return next(c for c in obj["components"] if c["type"] == "RectTransform")["anchoredPosition"][0]


def _width(obj):
    return next(c for c in obj["components"] if c["type"] == "RectTransform")["sizeDelta"][0]


def _desktop(objects):
    C = DESKTOP_CONTROL
    _rect(objects, "Canvas/Top bar", size=(0, 100))
    _rect(objects, "Canvas/Top bar/Troop panel", size=(190, C))
    _rect(objects, "Canvas/Top bar/Grid toggle", size=(230, C))
    _rect(objects, "Canvas/Top bar/Speed", size=(300, C))
    _rect(objects, "Canvas/Balance", pos=(0, -112), size=(700, 34))
    for name, anchor, x, align in (("Them", (0, 0.5), 10, 3), ("Us", (1, 0.5), -10, 5)):
        # The counts inside the bar, so that they never run past it.
        _rect(objects, "Canvas/Balance/" + name, pos=(x, 0), size=(300, 30), anchorMin=anchor,
              anchorMax=anchor, pivot=anchor)
        label = next(c for c in at(objects, "Canvas/Balance/" + name)["components"]
                     if c["type"] == "Label")
        label["alignment"] = align
    for name, x in (("Stats tab", 12), ("Map tab", 226)):
        _rect(objects, "Canvas/Left panel/" + name, pos=(x, -350), size=(200, C))
    for name in ("Stats", "Map"):
        _rect(objects, "Canvas/Left panel/" + name, pos=(0, -436), size=(-24, 250))
    _rect(objects, "Canvas/Left panel/War record", pos=(0, -694), size=(-24, 170))
    for i, row in enumerate(("Deployed", "Killed", "Lost")):
        _rect(objects, "Canvas/Left panel/War record/" + row, pos=(0, -42 - 40 * i), size=(0, 40))
        for cell in at(objects, "Canvas/Left panel/War record/" + row)["children"]:
            _rect(objects, "Canvas/Left panel/War record/%s/%s" % (row, cell["name"]),
                  pos=(_x(cell), 0), size=(_width(cell), 40))
    # The troops' two rows, then the quick ways to a full army between them and the tabs.
    _rect(objects, "Canvas/Left panel/Troops", size=(-24, 210))
    for name, x in (("Same army", 12), ("Fill", 226)):
        _rect(objects, "Canvas/Left panel/" + name, pos=(x, -272), size=(202, C))
    for name, x in (("Erase", 12), ("Clear", 154), ("Armory button", 296)):
        _rect(objects, "Canvas/Left panel/" + name, pos=(x, 8), size=(132 if x > 200 else 130, C))
    # Cells of 72 units, eight a row, and the panel around them clear of the spells below.
    grid = next(c for c in at(objects, "Canvas/Grid panel/Cells")["components"]
                if c["type"] == "GridLayout")
    grid["cellSize"], grid["spacing"] = [72, 72], [6, 6]
    _rect(objects, "Canvas/Grid panel", pos=(-30, 15), size=(640, 690))
    states = next(c for c in at(objects, "Canvas/Grid panel")["components"]
                  if c["type"] == "PanelStates")
    states["shownPosition"] = [-30, 15]
    # The front of the grid is its top row: the title says so, and the grid holds only cells.
    title = at(objects, "Canvas/Grid panel/Title")
    next(c for c in title["components"] if c["type"] == "Label")["text"] = GRID_TITLE
    at(objects, "Canvas/Grid panel/Cells/Arrow")["active"] = False
    # The camera stick below the bar, between the troop panel and the grid, so that it need
    # not hide while the grid shows.
    _rect(objects, "MobileCanvas/Joystick", pos=(-760, -260))
    armory = "Canvas/Armory/"
    _rect(objects, "Canvas/Armory", size=(1000, 800))
    for i in range(7):
        _rect(objects, armory + "Troop %d" % i, pos=(20, -80 - 82 * i), size=(420, C))
    _rect(objects, armory + "To arms", pos=(20, 24), size=(420, C))
    _rect(objects, armory + "To arms hint", pos=(20, 108), size=(420, 40))
    _rect(objects, armory + "Close", pos=(-24, 24), size=(200, C))
    _rect(objects, armory + "Unlock", pos=(480, 24), size=(240, C))
    _rect(objects, armory + "Not enough money", pos=(480, 108), size=(480, 40))
    _rect(objects, armory + "Unit info", pos=(480, -290), size=(480, 220))


def _canvases(objects):
    for name in ("Canvas", "MobileCanvas", "CanvasStart"):
        canvas = next(c for c in find(objects, name)["components"] if c["type"] == "Canvas")
        canvas["minPointsPerUnit"] = MIN_POINTS_PER_UNIT
    # The title and the hint wrap inside the phone's width instead of running off both sides.
    for orientation, width, title, hint in ((LANDSCAPE, 1200, (0, 110, 200), (0, -50, 80)),
                                            (PORTRAIT, 610, (0, 250, 330), (0, 10, 120))):
        place(at(objects, "CanvasStart/Curtain/Title"), orientation, title[:2], (width, title[2]),
              anchor=(0.5, 0.5), pivot=(0.5, 0.5))
        place(at(objects, "CanvasStart/Curtain/Hint"), orientation, hint[:2], (width, hint[2]),
              anchor=(0.5, 0.5), pivot=(0.5, 0.5))
        place(at(objects, "CanvasStart/Curtain/Skip"), orientation, (115, -160), (360, FINGER),
              anchor=(0.5, 0.5), pivot=(0.5, 0.5))
        place(at(objects, "CanvasStart/Curtain/Back"), orientation, (-195, -160), (200, FINGER),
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
    _quick_controls(objects)
    _armory_words(objects)
    _way_back(objects)
    _canvases(objects)
    _slides_and_stick(objects)
    _armory(objects)
    _campaign_end(objects)
    _end_panels(objects)
    _campaign_end_phone(objects)
    _looks(objects)
    _dialogs(objects)
    _desktop(objects)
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
