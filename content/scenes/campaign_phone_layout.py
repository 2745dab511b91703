"""Where the map's interface goes on a phone, so that every control stays a finger's size.

The canvas keeps at least 0.6 points a unit (an 80-unit button is 48 points), so a phone's
844 x 390 points is a canvas of about 1406 x 650 units lying down and 650 x 1406 standing up.
The desktop places stay as they are; each object here gets a PhoneRect for each orientation.
Positions are from the top left of the parent (pivot at the top left) unless a place says
otherwise: `centre` places are from the parent's centre, as the panels' own are.
"""

# The least points a canvas unit takes; the figures below are worked out for it.
MIN_POINTS_PER_UNIT = 0.6
# Controls are at least this high and wide, in canvas units: 48 points at the floor above.
FINGER = 84


def find(children, name):
    return next((c for c in children if c["name"] == name), None)


def path(objects, *names):
    found = {"children": objects}
    for name in names:
        found = find(found["children"], name)
        assert found is not None, "/".join(names)
    return found


def phone(obj, orientation, pos, size, anchor=(0, 1), pivot=(0, 1), anchor_max=None, fit=False):
    """A phone place for `obj`: orientation 1 lying down, 2 standing up."""
    place = {"type": "PhoneRect", "orientation": orientation, "anchorMin": list(anchor),
             "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
             "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if fit:
        place["fitCells"] = True
    # A later place for the same orientation replaces the earlier one.
    obj["components"] = [c for c in obj["components"]
                         if not (c["type"] == "PhoneRect" and c["orientation"] == orientation)]
    obj["components"].append(place)


def centre(obj, orientation, pos, size):
    phone(obj, orientation, pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5))


LANDSCAPE, PORTRAIT = 1, 2


def _top_bar(canvas):
    bar = find(canvas, "Top bar")
    kids = bar["children"]
    # Lying down: the figures in one row, the buttons in a second row at the right.
    phone(bar, LANDSCAPE, (0, 0), (0, 184), anchor=(0, 1), pivot=(0.5, 1), anchor_max=(1, 1))
    # Inside the safe area the row has about 1250 units.
    for name, x, width in (("Treasury", 66, 130), ("Ceiling", 202, 130), ("Income", 338, 150),
                           ("Army size", 660, 120), ("Mana", 786, 320), ("Injured", 1112, 110)):
        phone(find(kids, name), LANDSCAPE, (x, -8), (width, 74))
    phone(find(kids, "Coin"), LANDSCAPE, (12, -20), (48, 48))
    phone(find(kids, "Army"), LANDSCAPE, (494, -4), (160, 88))
    # A figure's caption and value take their figure's width, whatever it is.
    for name in ("Treasury", "Ceiling", "Income", "Army", "Army size", "Injured"):
        caption, value = find(kids, name)["children"]
        for orientation in (LANDSCAPE, PORTRAIT):
            phone(caption, orientation, (0, -4), (0, 26), anchor=(0, 1), anchor_max=(1, 1),
                  pivot=(0.5, 1))
            phone(value, orientation, (0, 6), (0, 42), anchor=(0, 0), anchor_max=(1, 0),
                  pivot=(0.5, 0))
    for name, x, width in (("Record", -16, 180), ("Options", -206, 168), ("Amulet", -384, 116)):
        phone(find(kids, name), LANDSCAPE, (x, -100), (width, FINGER), anchor=(1, 1),
              pivot=(1, 1))
    # The hint lies over the ground the player is told to touch: taps go through it.
    hint = find(kids, "Hint")
    next(c for c in hint["components"] if c["type"] == "Label")["raycastTarget"] = False
    phone(hint, LANDSCAPE, (-16, -300), (380, 60), anchor=(1, 1), pivot=(1, 1))
    phone(find(kids, "Victory"), LANDSCAPE, (-16, -192), (250, 100), anchor=(1, 1),
          pivot=(1, 1))
    # Standing up: three rows, the buttons in the third.
    phone(bar, PORTRAIT, (0, 0), (0, 276), anchor=(0, 1), pivot=(0.5, 1), anchor_max=(1, 1))
    for name, x, y, width in (("Treasury", 70, -8, 150), ("Ceiling", 225, -8, 140),
                              ("Income", 370, -8, 160), ("Injured", 530, -8, 110),
                              ("Army size", 196, -96, 130), ("Mana", 326, -96, 320)):
        phone(find(kids, name), PORTRAIT, (x, y), (width, 74))
    phone(find(kids, "Coin"), PORTRAIT, (12, -20), (52, 52))
    phone(find(kids, "Army"), PORTRAIT, (16, -92), (170, 88))
    for name, x, width in (("Amulet", 16, 116), ("Options", 142, 168), ("Record", 320, 180)):
        phone(find(kids, name), PORTRAIT, (x, -188), (width, FINGER))
    phone(find(kids, "Victory"), PORTRAIT, (-16, -188), (130, FINGER), anchor=(1, 1),
          pivot=(1, 1))
    phone(hint, PORTRAIT, (-16, -596), (320, 40), anchor=(1, 1), pivot=(1, 1))
    # It lies below the bar, on the map: it belongs to the canvas, not inside the bar's panel.
    kids.remove(hint)
    canvas.insert(canvas.index(bar) + 1, hint)


def place_change_feed(canvas):
    """The over-the-ceiling line at the foot of the map, where the notices at the top do not
    reach; the point panel, which would, hides it while it shows (as do the notices on a desktop)."""
    over = find(canvas, "Over ceiling")
    phone(over, LANDSCAPE, (0, 16), (600, 70), anchor=(0.5, 0), pivot=(0.5, 0))
    phone(over, PORTRAIT, (0, 16), (618, 84), anchor=(0.5, 0), pivot=(0.5, 0))


def _second_row(canvas):
    # The Relations and Heal controls under the bar, the strike counters and spells below.
    for orientation, top in ((LANDSCAPE, -192), (PORTRAIT, -284)):
        phone(find(canvas, "Relations"), orientation, (16, top), (220, FINGER))
        phone(find(canvas, "Heal offer"), orientation, (246, top), (260, FINGER))
        phone(find(canvas, "Camps"), orientation, (16, top - 92), (280, 216))
    # The spells keep to a corner at the foot, clear of the hero at the middle of the screen
    # and of the points around him (the first, Brookford, lies just right of his start).
    phone(find(canvas, "Spell strip"), LANDSCAPE, (-16, 8), (290, 100), anchor=(1, 0),
          pivot=(1, 0))
    tutorial = find(canvas, "Tutorial")
    parts = tutorial["children"]
    # Lying down it keeps to the left of the point panel, below the strike counters; standing
    # up at the foot, above the over-the-ceiling line and below the hero.
    for orientation, place, size, text, anchor in (
            (LANDSCAPE, (16, 8), (480, 104), (460, 62), (0, 0)),
            (PORTRAIT, (0, 112), (618, 112), (600, 74), (0.5, 0))):
        phone(tutorial, orientation, place, size, anchor=anchor, pivot=anchor)
        phone(find(parts, "Heading"), orientation, (12, -2), (220, 30))
        phone(find(parts, "Close hint"), orientation, (-12, -2), (180, 30), anchor=(1, 1),
              pivot=(1, 1))
        phone(find(parts, "Text"), orientation, (0, 4), text, anchor=(0.5, 0), pivot=(0.5, 0))
    phone(find(canvas, "Spell strip"), PORTRAIT, (-16, 236), (290, 100), anchor=(1, 0),
          pivot=(1, 0))
    invaders = find(canvas, "Invaders on the map")
    phone(invaders, LANDSCAPE, (16, 150), (380, 104), anchor=(0, 0), pivot=(0, 0))
    phone(invaders, PORTRAIT, (-16, -480), (380, 104), anchor=(1, 1), pivot=(1, 1))


def _notices(canvas):
    # The start notice lies below the controls at the top, never over them.
    start = find(canvas, "Start info")
    phone(start, LANDSCAPE, (-16, -192), (760, 410), anchor=(1, 1), pivot=(1, 1))
    # Standing up below the bar and Relations, above the next step at the foot.
    phone(start, PORTRAIT, (0, -384), (618, 530), anchor=(0.5, 1), pivot=(0.5, 1))
    kids = start["children"]
    centre(find(kids, "Title"), LANDSCAPE, (0, 160), (720, 60))
    centre(find(kids, "Text"), LANDSCAPE, (0, 30), (720, 180))
    centre(find(kids, "Close"), LANDSCAPE, (0, -150), (300, FINGER))
    centre(find(kids, "Title"), PORTRAIT, (0, 215), (580, 80))
    centre(find(kids, "Text"), PORTRAIT, (0, 30), (580, 260))
    centre(find(kids, "Close"), PORTRAIT, (0, -200), (300, FINGER))
    money = find(canvas, "No money")
    for orientation in (LANDSCAPE, PORTRAIT):
        centre(money, orientation, (0, -100), (560, 200))
        centre(find(money["children"], "Text"), orientation, (0, 45), (520, 80))
        centre(find(money["children"], "OK"), orientation, (0, -50), (160, FINGER))


# The point panel's pieces, each as (landscape place, portrait place) from the panel's centre.
# Lying down the panel is two columns (figures at the left, controls at the right) of 860 x 424,
# clear of the top bar;
# standing up one column of 618 x 760.
POINT_PANEL = {
    ("Enemy", "Title"): ((-215, 182, 400, 46), (0, 340, 460, 50)),
    ("Enemy", "Battle caption"): ((-320, 112, 200, 28), (-150, 280, 280, 36)),
    ("Enemy", "Battle"): ((-320, 76, 200, 40), (-150, 244, 280, 40)),
    ("Enemy", "Army caption"): ((-110, 112, 200, 28), (150, 280, 280, 36)),
    ("Enemy", "Army size"): ((-110, 76, 200, 40), (150, 244, 280, 40)),
    ("Enemy", "Army human"): ((-215, -10, 400, 80), (0, 135, 560, 90)),
    ("Enemy", "Army undead"): ((-215, -10, 400, 80), (0, 135, 560, 90)),
    ("Enemy", "Army orc"): ((-215, -10, 400, 80), (0, 135, 560, 90)),
    ("Enemy", "Army elf"): ((-215, -10, 400, 80), (0, 135, 560, 90)),
    ("Enemy", "Spy report 1"): ((-215, -110, 400, 100), (0, 20, 560, 120)),
    ("Enemy", "Spy report 2"): ((-215, -110, 400, 100), (0, 20, 560, 120)),
    ("Enemy", "Spy report 3"): ((-215, -110, 400, 100), (0, 20, 560, 120)),
    ("Enemy", "Spy report 4"): ((-215, -110, 400, 100), (0, 20, 560, 120)),
    ("Enemy", "Spying"): ((-215, -175, 400, 24), (0, -350, 580, 24)),
    ("Enemy", "Sabotage work"): ((-215, -199, 400, 24), (0, -372, 580, 24)),
    ("Enemy", "Enemy details", "Diplomacy"): ((320, -90, 200, FINGER),
                                              (-150, -298, 290, FINGER)),
    ("Invasion info",): ((-215, 141, 400, 24), (0, 200, 580, 30)),
    ("Action reason",): ((215, -165, 410, 56), (0, -58, 580, 24)),
    ("Back",): ((380, 168, FINGER, FINGER), (264, 334, FINGER, FINGER)),
    ("Attack",): ((110, 82, 200, FINGER), (-150, -110, 290, FINGER)),
    ("Spy",): ((320, 82, 200, FINGER), (150, -110, 290, FINGER)),
    ("Sabotage",): ((110, -4, 200, FINGER), (-150, -204, 290, FINGER)),
    ("Leave",): ((320, -4, 200, FINGER), (150, -204, 290, FINGER)),
    ("Found village",): ((110, -90, 200, FINGER), (150, -298, 290, FINGER)),
    ("Own", "Title"): ((-215, 180, 400, 46), (0, 340, 460, 50)),
    ("Own", "Text"): ((-215, 50, 400, 190), (0, 220, 560, 150)),
    ("Own", "Upgrades"): ((215, 82, 300, FINGER), (0, 100, 320, FINGER)),
    ("Own castle", "Title"): ((-215, 180, 400, 46), (0, 340, 460, 50)),
    ("Own castle", "Text"): ((-215, 30, 400, 230), (0, 200, 560, 180)),
    ("Upgrade choices", "Title"): ((-40, 180, 600, 40), (0, 340, 460, 50)),
    ("EconButt",): ((-215, 100, 400, FINGER), (0, 240, 560, FINGER)),
    ("MilitaButt",): ((-215, 10, 400, FINGER), (0, 146, 560, FINGER)),
    ("BalanceButt",): ((-215, -80, 400, FINGER), (0, 52, 560, FINGER)),
    ("FarmingButt",): ((215, 10, 400, FINGER), (0, -42, 560, FINGER)),
    ("ProductButt",): ((215, -80, 400, FINGER), (0, -136, 560, FINGER)),
    ("Upgrade choices", "Back"): ((215, -166, 300, FINGER), (0, -260, 320, FINGER)),
    ("Enemy army", "Title"): ((0, 160, 700, 60), (0, 300, 560, 60)),
    ("Enemy army", "Kind"): ((0, 100, 700, 50), (0, 220, 560, 50)),
    ("Enemy army", "Text"): ((0, 20, 760, 90), (0, 100, 560, 150)),
    ("Enemy army", "Fight"): ((-200, -120, 360, FINGER), (0, -120, 400, FINGER)),
    ("Enemy army", "Let it pass"): ((200, -120, 360, FINGER), (0, -240, 400, FINGER)),
    ("Point info",): ((-215, 0, 420, 300), (0, 0, 560, 300)),
    ("Mana well", "Title"): ((-215, 170, 400, 60), (0, 330, 560, 60)),
    ("Mana well", "Text"): ((-215, 10, 400, 220), (0, 200, 560, 180)),
    ("Mana well", "Refill"): ((215, 90, 380, 100), (0, 40, 400, 100)),
    ("Mana well", "Close"): ((215, -30, 380, 100), (0, -80, 400, 100)),
    ("Mana well", "Refilling"): ((215, -140, 400, 50), (0, -180, 560, 50)),
    ("Attack refused",): ((0, 0, 460, 240), (0, 0, 460, 240)),
    ("Attack refused", "Why"): ((0, 40, 440, 130), (0, 40, 440, 130)),
    ("Attack refused", "OK"): ((0, -70, 160, FINGER), (0, -70, 160, FINGER)),
}


def _point_panel(canvas):
    panel = find(canvas, "Point panel")
    enemy = find(panel["children"], "Enemy")
    for picture in enemy["children"]:
        if picture["name"].startswith(("Army ", "Spy report")) and picture.get("children"):
            for orientation in (LANDSCAPE, PORTRAIT):
                phone(picture["children"][0], orientation, (0, 0), (-16, -8), anchor=(0, 0),
                      anchor_max=(1, 1), pivot=(0.5, 0.5))
    phone(panel, LANDSCAPE, (-16, 4), (860, 424), anchor=(1, 0), pivot=(1, 0))
    phone(panel, PORTRAIT, (0, 8), (618, 760), anchor=(0.5, 0), pivot=(0.5, 0))
    for orientation in (LANDSCAPE, PORTRAIT):
        phone(find(panel["children"], "Enemy army"), orientation, (0, 0), (0, 0), anchor=(0, 0),
              anchor_max=(1, 1), pivot=(0.5, 0.5))
    for names, places in POINT_PANEL.items():
        obj = path(panel["children"], *names)
        twins = [obj]
        # Each upgrade has a twin for when it cannot be bought, in the same place.
        if names[-1].endswith("Butt"):
            twins.append(path(panel["children"], *names[:-1], names[-1] + "Off"))
        for orientation, (x, y, w, h) in zip((LANDSCAPE, PORTRAIT), places):
            for twin in twins:
                centre(twin, orientation, (x, y), (w, h))


def _heal_and_notices(canvas):
    # The heal panel under the controls at the top, the passing notices over the map.
    heal = find(canvas, "Heal panel")
    phone(heal, LANDSCAPE, (-16, -192), (880, 415), anchor=(1, 1), pivot=(1, 1))
    phone(heal, PORTRAIT, (0, 8), (618, 800), anchor=(0.5, 0), pivot=(0.5, 0))
    kids = heal["children"]
    for name, lying, standing in (
            ("Title", (0, 165, 700, 60), (0, 350, 580, 70)),
            ("Text", (0, 85, 780, 100), (0, 250, 580, 150)),
            ("Heal A", (-190, -15, 360, 90), (0, 120, 400, 100)),
            ("Heal B", (190, -15, 360, 90), (0, 0, 400, 100)),
            ("Healing", (0, -88, 720, 52), (0, -110, 580, 64)),
            ("Reason", (0, -88, 800, 52), (0, -110, 580, 64)),
            ("Close", (0, -160, 240, FINGER), (0, -220, 240, FINGER))):
        centre(find(kids, name), LANDSCAPE, lying[:2], lying[2:])
        centre(find(kids, name), PORTRAIT, standing[:2], standing[2:])
    for name in ("Supply camp notice", "Invasion alert", "Invasion notice"):
        notice = find(canvas, name)
        phone(notice, LANDSCAPE, (-16, -192), (760, 110), anchor=(1, 1), pivot=(1, 1))
        phone(notice, PORTRAIT, (0, -380), (618, 130), anchor=(0.5, 1), pivot=(0.5, 1))
        text = find(notice["children"], "Text")
        centre(text, LANDSCAPE, (0, 0), (740, 100))
        centre(text, PORTRAIT, (0, 0), (600, 120))


KINGDOMS = ("Rebels", "North", "Elves", "Orcs")
STATES = ("Neutral", "Poor", "Alert", "Invasion", "War")


def _relations(canvas):
    # The whole screen: lying down the rows as on a desktop, closer together; standing up each
    # kingdom takes two lines, its name, bar and tribute above its five states.
    panel = find(canvas, "Relations panel")
    kids = panel["children"]
    for orientation in (LANDSCAPE, PORTRAIT):
        phone(panel, orientation, (0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1),
              pivot=(0.5, 0.5))
    lying = {"Title": (0, 282, 1100, 60), "Help": (0, 234, 1380, 30),
             "Buy time": (-545, -280, 300, FINGER), "Buy time help": (-170, -280, 400, 60),
             "Time bought": (-170, -280, 400, 60),
             "Last figure caption": (245, -262, 380, 30), "Last figure": (245, -298, 200, 40),
             "Close": (590, -280, 220, FINGER)}
    standing = {"Title": (0, 660, 580, 60), "Help": (0, 600, 600, 50),
                "Header invasion": (-30, 555, 230, 30),
                "Buy time": (-150, -380, 300, FINGER), "Close": (170, -380, 220, FINGER),
                "Buy time help": (0, -460, 600, 60), "Time bought": (0, -460, 600, 60),
                "Last figure caption": (0, -520, 400, 30),
                "Last figure": (0, -560, 200, 40)}
    for i, state in enumerate(STATES):
        lying["Header " + state] = (-390 + 124 * i + 10, 205, 118, 32)
        standing["Header " + state] = (-265 + 120 * i, 515, 112, 30)
    lying["Header invasion"] = (280, 205, 260, 32)
    for places, orientation in ((lying, LANDSCAPE), (standing, PORTRAIT)):
        for name, (x, y, w, h) in places.items():
            centre(find(kids, name), orientation, (x, y), (w, h))
    for k, kingdom in enumerate(KINGDOMS):
        row = find(kids, kingdom)
        centre(row, LANDSCAPE, (-590, 135 - 100 * k), (200, 120))
        centre(row, PORTRAIT, (-225, 420 - 200 * k), (200, 120))
        parts = row["children"]
        for i, state in enumerate(STATES):
            for name in (state + " slot", state):
                centre(find(parts, name), LANDSCAPE, (210 + 124 * i, 0), (112, 80))
                centre(find(parts, name), PORTRAIT, (-40 + 120 * i, -45), (112, 80))
                # A state's word takes the width its marker has.
                for word in find(parts, name).get("children", []):
                    for orientation in (LANDSCAPE, PORTRAIT):
                        phone(word, orientation, (0, 0), (-6, 0), anchor=(0, 0),
                              anchor_max=(1, 1), pivot=(0.5, 0.5))
        for name, lying_place, standing_place in (
                ("Flag", (-90, 0, 20, 90), (-90, 45, 20, 80)),
                ("Name", (0, 0, 170, 60), (0, 45, 170, 60)),
                ("Bar", (870, 0, 260, 80), (195, 45, 230, 60)),
                ("At peace", (870, 0, 260, 60), (195, 45, 230, 60)),
                ("Tribute", (1160, 0, 250, FINGER), (430, 45, 220, FINGER)),
                ("Tribute accepted", (870, -46, 420, 30), (300, -95, 420, 24))):
            centre(find(parts, name), LANDSCAPE, lying_place[:2], lying_place[2:])
            centre(find(parts, name), PORTRAIT, standing_place[:2], standing_place[2:])


def _realm(canvas):
    # The whole screen: lying down the desktop places pressed together in height, standing up
    # one column, the figures in pairs and the war record's rows the whole width.
    panel = find(canvas, "Realm panel")
    for orientation in (LANDSCAPE, PORTRAIT):
        phone(panel, orientation, (0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1),
              pivot=(0.5, 0.5))
    groups = ("Army figures", "Treasury figures", "War record")
    pieces = [c for c in panel["children"] if c["name"] not in groups + ("Halo",)]
    for group in groups:
        pieces += find(panel["children"], group)["children"]
    standing = {"Realm title": (-60, 620, 500, 70), "Win title": (-60, 620, 500, 70),
                "Close": (220, 620, 180, 100), "Close summary": (220, 620, 180, 100),
                "Win text": (0, 520, 600, 120), "Ready": (-150, 440, 260, 100),
                "Size": (150, 440, 260, 100), "Treasury": (-150, 320, 260, 100),
                "Ceiling": (150, 320, 260, 100), "Summary caption": (0, 230, 600, 40),
                "This scene caption": (80, 180, 160, 40), "All time caption": (240, 180, 160, 40),
                "Note": (0, -230, 600, 110), "Kill ratio": (-210, -380, 210, 100),
                "Score": (0, -380, 210, 100), "Rank": (210, -380, 210, 100),
                "Badge": (0, -560, 200, 200)}
    for i, row in enumerate(("Deployed", "Killed", "Lost", "Won", "Lost battles")):
        standing[row] = (0, 120 - 60 * i, 640, 56)
    # Lying down End campaign keeps close under Close, above the score's caption.
    close_summary = find(panel["children"], "Close summary")
    centre(find(close_summary["children"], "End campaign"), LANDSCAPE, (0, -104), (200, FINGER))
    for piece in pieces:
        rect = piece["components"][0]
        (x, y), (w, h) = rect["anchoredPosition"], rect["sizeDelta"]
        squeeze = 0.8 if piece["name"] == "Badge" else 1.0
        centre(piece, LANDSCAPE, (x, round(y * 0.74, 1)), (w * squeeze, round(h * 0.8, 1)))
        centre(piece, PORTRAIT, standing[piece["name"]][:2], standing[piece["name"]][2:])


def options_for_phones(canvas, name="Options menu"):
    # The whole screen: lying down three columns of five settings, standing up two columns of
    # eight with each caption above its control.
    menu = find(canvas, name)
    kids = menu["children"]
    graphics, sound = find(kids, "Graphics"), find(kids, "Sound and battle camera")
    rows = [c for c in graphics["children"] if c["name"] != "Heading"]
    rows += [c for c in sound["children"] if c["name"] != "Heading"]
    assert len(rows) == 15, len(rows)
    for orientation in (LANDSCAPE, PORTRAIT):
        phone(menu, orientation, (0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1),
              pivot=(0.5, 0.5))
        for group in (graphics, sound):
            phone(group, orientation, (0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1),
                  pivot=(0.5, 0.5))
    lying = {"Title": (0, 295, 800, 60), "Saved": (-300, -285, 700, 40),
             "Reset": (315, -285, 240, FINGER), "Close": (575, -285, 240, FINGER)}
    standing = {"Title": (0, 650, 600, 60), "Saved": (0, -460, 600, 40),
                "Reset": (-150, -560, 240, FINGER), "Close": (150, -560, 240, FINGER)}
    for places, orientation in ((lying, LANDSCAPE), (standing, PORTRAIT)):
        for name, (x, y, w, h) in places.items():
            centre(find(kids, name), orientation, (x, y), (w, h))
    centre(find(graphics["children"], "Heading"), LANDSCAPE, (-235, 235), (900, 40))
    centre(find(sound["children"], "Heading"), LANDSCAPE, (470, 235), (460, 40))
    centre(find(graphics["children"], "Heading"), PORTRAIT, (0, 590), (600, 40))
    centre(find(sound["children"], "Heading"), PORTRAIT, (162, 290), (315, 70))
    for i, row in enumerate(rows):
        parts = row["children"]
        x, y = -470 + 470 * (i // 5), 160 - 90 * (i % 5)
        centre(row, LANDSCAPE, (x, y), (460, 90))
        centre(find(parts, "Caption"), LANDSCAPE, (-160, 0), (140, 70))
        centre(find(parts, "Control"), LANDSCAPE, (10, 0), (180, FINGER))
        centre(find(parts, "Value"), LANDSCAPE, (168, 0), (124, 86))
        if i < 8:
            x, y = -162, 510 - 120 * i
        elif i < 10:
            x, y = 162, 510 - 120 * (i - 8)
        else:
            x, y = 162, 200 - 120 * (i - 10)
        centre(row, PORTRAIT, (x, y), (315, 118))
        centre(find(parts, "Caption"), PORTRAIT, (0, 42), (300, 30))
        centre(find(parts, "Control"), PORTRAIT, (-60, -17), (180, FINGER))
        centre(find(parts, "Value"), PORTRAIT, (95, -17), (120, 90))


def _options_in_safe_area(canvas):
    """The map's options lying down inside the safe area's 615 units of height: Defaults and
    Close beside the title, the rows closer together, and room for the reasons a setting is
    not used; standing up the reasons get the width of two lines."""
    menu = find(canvas, "Options menu")
    kids = menu["children"]
    graphics, sound = find(kids, "Graphics"), find(kids, "Sound and battle camera")
    rows = [c for c in graphics["children"] if c["name"] != "Heading"]
    rows += [c for c in sound["children"] if c["name"] != "Heading"]
    for name, x, y, w, h in (("Title", 0, 278, 800, 60), ("Reset", -575, 278, 240, FINGER),
                             ("Close", 575, 278, 240, FINGER), ("Saved", 0, -296, 1000, 40)):
        centre(find(kids, name), LANDSCAPE, (x, y), (w, h))
    centre(find(kids, "Saved"), PORTRAIT, (0, -450), (600, 70))
    centre(find(graphics["children"], "Heading"), LANDSCAPE, (-235, 215), (900, 40))
    centre(find(sound["children"], "Heading"), LANDSCAPE, (470, 215), (460, 40))
    for i, row in enumerate(rows):
        parts = row["children"]
        centre(row, LANDSCAPE, (-470 + 470 * (i // 5), 149 - 93 * (i % 5)), (460, 90))
        centre(find(parts, "Caption"), LANDSCAPE, (-168, 0), (124, 86))
        centre(find(parts, "Control"), LANDSCAPE, (-37, 0), (130, FINGER))
        centre(find(parts, "Value"), LANDSCAPE, (129, 0), (198, 90))
        centre(find(parts, "Control"), PORTRAIT, (-75, -17), (150, FINGER))
        centre(find(parts, "Value"), PORTRAIT, (82, -17), (150, 90))
        value = find(parts, "Value")
        next(c for c in value["components"] if c["type"] == "Label")["fontSize"] = 18


def _is_control(obj):
    return any(c["type"] in ("Button", "Toggle", "Dropdown") for c in obj["components"])


def _centred(obj):
    rect = obj["components"][0]
    return (rect["type"] == "RectTransform" and rect.get("anchorMin") == [0.5, 0.5]
            and rect.get("anchorMax") == [0.5, 0.5])


def _squeeze(obj, orientation, kx, ky, dx=0.0, dy=0.0):
    """Places `obj` at its desktop place scaled by (kx, ky) and moved by (dx, dy), its
    children scaled alike; controls stay a finger high."""
    rect = obj["components"][0]
    (x, y), (w, h) = rect["anchoredPosition"], rect["sizeDelta"]
    h = h * ky
    if _is_control(obj):
        h = max(h, FINGER)
    text = next((c for c in obj["components"] if c["type"] == "Label"), None)
    if text:
        # A line or two keeps the height it needs at its font size; a longer block keeps its
        # squeezed place and its letters shrink to fit it.
        font = text.get("fontSize", 28)
        lines = max(1, round(rect["sizeDelta"][1] / (font * 1.25)))
        if lines <= 2:
            h = max(h, lines * font * 1.2)
    centre(obj, orientation, (round(x * kx + dx, 1), round(y * ky + dy, 1)),
           (round(w * kx, 1), round(h, 1)))
    for child in obj.get("children", []):
        if _centred(child):
            _squeeze(child, orientation, kx, ky)


def _amulet(canvas):
    # The whole screen. Lying down the desktop's three columns pressed together; standing up the
    # slots in a row under the title, the mixer below them and the book at the foot.
    panel = find(canvas, "Amulet panel")
    for orientation in (LANDSCAPE, PORTRAIT):
        phone(panel, orientation, (0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1),
              pivot=(0.5, 0.5))
    for piece in panel["children"]:
        if not _centred(piece):
            continue
        _squeeze(piece, LANDSCAPE, 0.87, 0.76)
        name = piece["name"]
        x = piece["components"][0]["anchoredPosition"][0]
        if name == "Title":
            centre(piece, PORTRAIT, (-40, 660), (360, 60))
        elif name == "Close":
            centre(piece, LANDSCAPE, (-600, 280), (150, FINGER))
            centre(piece, PORTRAIT, (250, 655), (130, FINGER))
        elif name.endswith(" button"):
            slot = "ABC".index(name[5])
            # Lying down the slots stand in a column under Close, a finger apart.
            centre(piece, LANDSCAPE, (-600, 148 - 172 * slot), (184, 150))
            centre(piece, PORTRAIT, (-210 + 210 * slot, 510), (190, 170))
            for child in piece["children"]:
                _squeeze(child, PORTRAIT, 0.85, 0.8)
        elif x > 0:  # the spell book and the rune books
            _squeeze(piece, PORTRAIT, 0.9, 0.7, dx=-430 * 0.9, dy=-436 + 40 * 0.7)
            if name.startswith("Rune book"):
                # Standing up the book keeps below the mixer's Forge controls and the runes'
                # rows close up, so that Done stays inside the safe area. (Places before the
                # safe area presses heights by SAFE_HIGH_STANDING.)
                w = piece["components"][0]["sizeDelta"][0] * 0.9
                centre(piece, PORTRAIT, (0, -417), (w, 490))
                for child in piece["children"]:
                    kind, _, tag = child["name"].partition(" ")
                    if child["name"] == "Title":
                        centre(child, PORTRAIT, (0, 240), (w - 20, 50))
                    elif kind in ("Rune", "Lock") and tag[1:].isdigit():
                        i = int(tag[1:]) - 1
                        h = 104 if kind == "Rune" else 108
                        x, y = -220 + 220 * (i % 3), 200 - 190 * (i // 3)
                        width = child["components"][0]["sizeDelta"][0] * 0.9
                        centre(child, PORTRAIT, (x * 0.9, 160 - 130 * (i // 3)), (width, h))
                        if kind == "Rune":
                            for part, py, ph in (("Picture", 36.5, 34), ("Name", 2.2, 26),
                                                 ("Figures", -35.4, 39)):
                                pw = 48 if part == "Picture" else width - 10
                                centre(find(child["children"], part), PORTRAIT, (0, py), (pw, ph))
                        # Lying down a lock covers its rune and no more: the rows stand close.
                        centre(child, LANDSCAPE, (round(x * 0.87, 1), round(y * 0.76, 1)),
                               (round(child["components"][0]["sizeDelta"][0] * 0.87, 1), 130))
                    elif child["name"] == "Done":
                        centre(child, PORTRAIT, (0, -220), (270, FINGER))
        else:  # the mixer's column
            _squeeze(piece, PORTRAIT, 1.0, 0.72, dx=250, dy=140)
            if name.startswith("Forge ") and len(name) == 7:
                # Clear of the rune book's top below it.
                rect = next(c for c in piece["components"]
                            if c["type"] == "PhoneRect" and c["orientation"] == PORTRAIT)
                centre(piece, PORTRAIT, (rect["anchoredPosition"][0], -96.2), rect["sizeDelta"])


def _marker_panels(canvas):
    # The panels a mission, a battle point or the gate opens, and the refusal: where the point
    # panel goes, pressed to fit.
    names = [c["name"] for c in canvas if c["name"].startswith(("Mission ", "Battle "))]
    for name in names + ["Gate panel", "Battle refused"]:
        panel = find(canvas, name)
        w, h = panel["components"][0]["sizeDelta"]
        lying = (min(1.0, 860 / w), min(1.0, 450 / h))
        standing = (min(1.0, 618 / w), min(1.0, 760 / h))
        phone(panel, LANDSCAPE, (-16, 8), (w * lying[0], h * lying[1]), anchor=(1, 0),
              pivot=(1, 0))
        phone(panel, PORTRAIT, (0, 8), (w * standing[0], h * standing[1]), anchor=(0.5, 0),
              pivot=(0.5, 0))
        for child in panel["children"]:
            if _centred(child):
                _squeeze(child, LANDSCAPE, *lying)
                _squeeze(child, PORTRAIT, *standing)


SAFE_ACROSS_LYING, SAFE_HIGH_LYING, SAFE_HIGH_STANDING = 1250 / 1406, 615 / 650, 1271 / 1406


def _fit_safe_area(panel):
    """Presses a whole-screen panel's places together across lying down and in height standing
    up, so that it fits inside the safe area; controls keep a finger's size."""
    def walk(o):
        control = _is_control(o)
        for c in o["components"]:
            if c["type"] != "PhoneRect" or c["anchorMin"] != [0.5, 0.5] or c["anchorMax"] != [0.5, 0.5]:
                continue
            scales = ((0, SAFE_ACROSS_LYING), (1, SAFE_HIGH_LYING)) if c["orientation"] == LANDSCAPE \
                else ((1, SAFE_HIGH_STANDING),)
            for axis, k in scales:
                c["anchoredPosition"][axis] = round(c["anchoredPosition"][axis] * k, 1)
                # A text keeps its height: a line needs its font's height.
                if axis == 0:
                    size = round(c["sizeDelta"][axis] * k, 1)
                    c["sizeDelta"][axis] = max(size, min(FINGER, c["sizeDelta"][axis])) if control else size
        for child in o.get("children", []):
            walk(child)
    for child in panel.get("children", []):
        walk(child)


def arrange_for_phones(objects):
    root = next(o for o in objects
                if any(c["type"] == "Canvas" for c in o.get("components", [])))
    canvas_component = next(c for c in root["components"] if c["type"] == "Canvas")
    canvas_component["minPointsPerUnit"] = MIN_POINTS_PER_UNIT
    canvas = root["children"]
    _top_bar(canvas)
    _second_row(canvas)
    _notices(canvas)
    _point_panel(canvas)
    _heal_and_notices(canvas)
    _relations(canvas)
    _realm(canvas)
    options_for_phones(canvas)
    _amulet(canvas)
    _marker_panels(canvas)
    # The whole-screen panels were laid out for the whole screen; a notched phone's safe area
    # leaves about 1250 x 615 units lying down and 650 x 1271 standing up.
    _options_in_safe_area(canvas)
    for name in ("Relations panel", "Realm panel", "Options menu", "Amulet panel"):
        _fit_safe_area(find(canvas, name))
    # The panels that take a phone's whole screen are drawn over every other control; on a
    # desktop nothing later lies where they do.
    for name in ("Relations panel", "Realm panel", "Options menu", "Amulet panel"):
        panel = find(canvas, name)
        canvas.remove(panel)
        canvas.append(panel)
