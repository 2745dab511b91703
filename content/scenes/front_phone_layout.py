"""Where the title's and the battles menu's interface goes on a phone, so that every control
stays a finger's size and on the screen (see campaign_phone_layout.py for the canvas's units:
about 1406 x 650 lying down, 650 x 1406 standing up). The desktop places stay as they are.
Places here are from the parent's centre unless they say otherwise.
"""

from campaign_phone_layout import (FINGER, LANDSCAPE, MIN_POINTS_PER_UNIT, PORTRAIT, centre,
                                   find, options_for_phones, phone)

BOTH = (LANDSCAPE, PORTRAIT)


def _floor(canvas):
    component = next(c for c in canvas["components"] if c["type"] == "Canvas")
    component["minPointsPerUnit"] = MIN_POINTS_PER_UNIT


def _fits(obj, smallest):
    """A heading that shrinks to its phone place (on a desktop it has room at its full size)."""
    label = next(c for c in obj["components"] if c["type"] == "Label")
    label.update({"bestFit": True, "minSize": smallest, "maxSize": label["fontSize"]})


def _places(kids, orientation, places):
    for name, (x, y, w, h) in places.items():
        centre(find(kids, name), orientation, (x, y), (w, h))


def _full_screen(obj, orientation):
    phone(obj, orientation, (0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5))


def _sliding(obj, orientation, size):
    # The panel slides away by moving its own place; the phone place moves with it.
    obj["components"].append({
        "type": "PhoneRect", "orientation": orientation, "anchorMin": [0.5, 0.5],
        "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
        "sizeDelta": list(size), "followsSlide": True, "restPosition": [0, 0]})


def arrange_title(canvas):
    """Lying down the buttons in two rows under the castle, standing up in one column; the
    privacy and control-demo corners below them either way. The canvas is the safe area: about
    1250 x 615 units lying down and 650 x 1271 standing up."""
    _floor(canvas)
    kids = canvas["children"]
    _fits(find(kids, "Title"), 56)
    _fits(find(kids, "Subtitle"), 26)
    _places(kids, LANDSCAPE, {
        "Title": (0, 245, 1200, 100), "Subtitle": (0, 165, 1200, 50),
        "Play": (-400, -10, 360, FINGER + 12), "New campaign": (0, -10, 360, FINGER + 12),
        "Battles": (400, -10, 360, FINGER + 12), "Options": (-200, -115, 360, FINGER),
        "Quit": (200, -115, 360, FINGER), "How to play": (0, -254, 300, FINGER)})
    _places(kids, PORTRAIT, {
        "Title": (0, 520, 620, 200), "Subtitle": (0, 370, 600, 100),
        "Play": (0, 40, 420, FINGER + 12), "New campaign": (0, -68, 420, FINGER + 12),
        "Battles": (0, -176, 420, FINGER + 12), "Options": (0, -280, 420, FINGER),
        "How to play": (0, -380, 420, FINGER), "Quit": (0, -480, 420, FINGER)})
    for orientation in BOTH:
        phone(find(kids, "Privacy"), orientation, (16, 8), (300, FINGER), anchor=(0, 0),
              pivot=(0, 0))
        phone(find(kids, "Controls"), orientation, (-16, 8), (300, FINGER), anchor=(1, 0),
              pivot=(1, 0))
        for name in ("Waiting", "Opening battles"):
            centre(find(kids, name), orientation, (0, 0), (520, 80))
    # The control demos keep the desktop's two columns lying down and stack standing up.
    demos = find(kids, "Control demos")
    count = len([c for c in demos["children"] if c["name"].startswith("Demo ")])
    centre(demos, PORTRAIT, (0, 0), (620, 1120))
    _places(demos["children"], PORTRAIT, {"Heading": (0, 510, 580, 60),
                                          "Close": (0, 430 - 96 * count, 540, FINGER)})
    for i in range(count):
        centre(find(demos["children"], "Demo %d" % i), PORTRAIT, (0, 430 - 96 * i), (540, FINGER))
    # Standing up the new-campaign question narrows and its answers sit side by side below it.
    confirm = find(kids, "Start over")
    centre(confirm, PORTRAIT, (0, 40), (620, 600))
    _places(confirm["children"], PORTRAIT, {
        "Title": (0, 220, 580, 70), "Text": (0, 40, 580, 250),
        "Yes": (-150, -200, 280, FINGER + 12), "No": (150, -200, 280, FINGER + 12)})
    _options(kids, "Options menu")


def arrange_demo(canvas, touch, twin):
    """A control demo on a phone: the way back to the title at the top left, the scheme's line
    beside it (under it standing up), the sticks and the jump button in the bottom corners."""
    _floor(canvas)
    kids = canvas["children"]
    header = find(kids, "Header")
    text = find(header["children"], "Text")
    for orientation in BOTH:
        phone(find(kids, "Title"), orientation, (16, -8), (220, FINGER))
    phone(header, LANDSCAPE, (252, -8), (-268, 100), anchor=(0, 1), anchor_max=(1, 1),
          pivot=(0, 1))
    phone(header, PORTRAIT, (16, -104), (-32, 130), anchor=(0, 1), anchor_max=(1, 1),
          pivot=(0, 1))
    for orientation in BOTH:
        phone(text, orientation, (0, 0), (-20, -8), anchor=(0, 0), anchor_max=(1, 1),
              pivot=(0.5, 0.5))
    if not touch:
        return
    phone(find(kids, "Left stick"), LANDSCAPE, (20, 20), (300, 300), anchor=(0, 0),
          pivot=(0, 0))
    phone(find(kids, "Left stick"), PORTRAIT, (20, 20), (300, 300), anchor=(0, 0),
          pivot=(0, 0))
    if twin:
        for orientation in BOTH:
            phone(find(kids, "Right stick"), orientation, (-20, 20), (300, 300), anchor=(1, 0),
                  pivot=(1, 0))
        # Lying down the jump button sits beside the right stick, standing up above it.
        phone(find(kids, "Jump"), LANDSCAPE, (-340, 20), (170, 170), anchor=(1, 0), pivot=(1, 0))
        phone(find(kids, "Jump"), PORTRAIT, (-20, 340), (170, 170), anchor=(1, 0), pivot=(1, 0))
    else:
        for orientation in BOTH:
            phone(find(kids, "Jump"), orientation, (-40, 40), (170, 170), anchor=(1, 0),
                  pivot=(1, 0))


def text_panel_for_phones(panel):
    """A page of text (how to play, the credits) over the whole of a phone's screen."""
    _text_panel(panel)


def _text_panel(panel):
    kids = panel["children"]
    # A phone lying down has less room than the text takes at the desktop's size: it shrinks to
    # fit (on a desktop it fits at its full size, which it keeps).
    label = next(c for c in find(kids, "Text")["components"] if c["type"] == "Label")
    label.update({"bestFit": True, "minSize": 18, "maxSize": label["fontSize"]})
    _fits(find(kids, "Title"), 40)
    for orientation in BOTH:
        _full_screen(panel, orientation)
        phone(find(kids, "Title"), orientation, (0, -4), (1000 if orientation == LANDSCAPE else 600, 80),
              anchor=(0.5, 1), pivot=(0.5, 1))
        # The text has the screen less the title above and the close button below.
        phone(find(kids, "Text"), orientation, (0, 0), (-32, -200), anchor=(0, 0),
              anchor_max=(1, 1), pivot=(0.5, 0.5))
        phone(find(kids, "Close"), orientation, (0, 8), (320, FINGER), anchor=(0.5, 0),
              pivot=(0.5, 0))


# The campaign's options places are for the whole of a phone's screen; the front's canvases
# are its safe area, a little smaller (see arrange_title).
_SAFE_SHARE = {LANDSCAPE: (1250 / 1406, 615 / 650), PORTRAIT: (1.0, 1271 / 1406)}


def _replace(obj, orientation, place, height=None):
    """Moves the object's phone place for the orientation (or only sets its height)."""
    rect = next(p for p in obj["components"]
                if p["type"] == "PhoneRect" and p["orientation"] == orientation)
    if place:
        rect["anchoredPosition"] = [place[0], place[1]]
        rect["sizeDelta"] = [place[2], place[3]]
    if height:
        rect["sizeDelta"][1] = height


def _options(kids, name):
    """The options menu as the campaign lays it out on a phone, drawn in to the safe area:
    places and sizes shrink with it, controls keep a finger's height."""
    options_for_phones(kids, name)

    def draw_in(obj):
        is_control = any(c["type"] in ("Button", "Toggle", "Dropdown", "Slider")
                         for c in obj["components"])
        for place in obj["components"]:
            if place["type"] != "PhoneRect" or place["anchorMin"] != place["anchorMax"]:
                continue
            kx, ky = _SAFE_SHARE[place["orientation"]]
            x, y = place["anchoredPosition"]
            w, h = place["sizeDelta"]
            place["anchoredPosition"] = [round(x * kx, 1), round(y * ky, 1)]
            place["sizeDelta"] = [round(w * kx, 1), h if is_control else round(h * ky, 1)]
        for child in obj.get("children", []):
            draw_in(child)

    menu = find(kids, name)
    draw_in(menu)
    parts = menu["children"]
    # Lying down the ways out go to the top corners beside the heading, so that five rows of
    # settings have the height under it.
    for part, place in (("Title", (0, 282, 500, 50)), ("Reset", (-515, 262, 200, FINGER)),
                        ("Close", (515, 262, 200, FINGER)), ("Saved", (0, 228, 700, 34))):
        _replace(find(parts, part), LANDSCAPE, place)
    columns = [find(parts, c) for c in ("Graphics", "Sound and battle camera")]
    for column in columns:
        _replace(find(column["children"], "Heading"), LANDSCAPE,
                 (-209, 188, 800, 34) if column is columns[0] else (418, 188, 409, 34))
    rows = [r for c in columns for r in c["children"] if r["name"] != "Heading"]
    for i, row in enumerate(rows):
        place = next(p for p in row["components"]
                     if p["type"] == "PhoneRect" and p["orientation"] == LANDSCAPE)
        place["anchoredPosition"][1] = 130 - 88 * (i % 5)
    _replace(find(parts, "Saved"), PORTRAIT, None, height=50)
    _fits(find(parts, "Saved"), 16)
    _fits(find(parts, "Title"), 36)
    for column in ("Graphics", "Sound and battle camera"):
        rows = find(menu["children"], column)["children"]
        _fits(find(rows, "Heading"), 22)
        for row in rows:
            value = find(row.get("children", []), "Value")
            if value:
                _fits(value, 14)


def arrange_menu(canvas):
    """The start panel's buttons in two columns lying down, one standing up; the level pages,
    how to play and the credits over the whole screen."""
    _floor(canvas)
    kids = canvas["children"]
    start = find(kids, "Start panel")
    _sliding(start, LANDSCAPE, (1040, 520))
    _sliding(start, PORTRAIT, (620, 860))
    buttons = ["Choose", "Options", "How to play", "Credits", "Title", "Quit"]
    lying = {"Subtitle": (0, 145, 900, 40)}
    standing = {"Subtitle": (0, 300, 600, 40)}
    for i, name in enumerate(buttons):
        lying[name] = (-250 + 500 * (i % 2), 50 - 100 * (i // 2), 460, FINGER)
        standing[name] = (0, 200 - 100 * i, 520, FINGER)
    start_kids = start["children"]
    # Two children are called "Title": the heading (a label) and the way back (a button).
    heading = next(c for c in start_kids if c["name"] == "Title"
                   and not any(k["type"] == "Button" for k in c["components"]))
    _fits(heading, 48)
    centre(heading, LANDSCAPE, (0, 205), (900, 70))
    centre(heading, PORTRAIT, (0, 370), (600, 80))
    back = next(c for c in start_kids if c["name"] == "Title" and c is not heading)
    for places, orientation in ((lying, LANDSCAPE), (standing, PORTRAIT)):
        for name, (x, y, w, h) in places.items():
            target = back if name == "Title" else find(start_kids, name)
            centre(target, orientation, (x, y), (w, h))
    select = find(kids, "Level select")["children"]
    _fits(find(select, "Title"), 40)
    _fits(find(select, "Hint"), 20)
    # Lying down the way back takes the top left corner, so that the two rows of battles have
    # the height under the heading.
    _places(select, LANDSCAPE, {
        "Title": (0, 268, 760, 70), "Hint": (0, 212, 1000, 40), "Pages": (0, -40, 1000, 450),
        "Left": (-560, -40, 110, 160), "Right": (560, -40, 110, 160),
        "Back": (-505, 260, 220, FINGER), "Page counter": (505, 260, 220, 40)})
    _places(select, PORTRAIT, {
        "Title": (0, 585, 600, 70), "Hint": (0, 510, 600, 70), "Pages": (0, 0, 600, 920),
        "Page counter": (0, -490, 400, 40),
        "Left": (-230, -580, 160, FINGER + 16), "Right": (230, -580, 160, FINGER + 16),
        "Back": (0, -580, 240, FINGER)})
    for orientation in BOTH:
        _full_screen(find(select, "Backdrop"), orientation)
    # How to play comes laid out for phones (menu_scenes.how_to_play_panel).
    _text_panel(find(kids, "Credits"))
    _options(kids, "Options")


def arrange_end_screen(canvas):
    """Lying down the desktop places fit; standing up the message narrows and grows taller."""
    _floor(canvas)
    kids = canvas["children"]
    message = find(kids, "Message")
    centre(message, PORTRAIT, (0, 140), (620, 560))
    _places(message["children"], PORTRAIT, {"Title": (0, 160, 600, 200),
                                            "Text": (0, -110, 580, 240)})
    centre(find(kids, "Back"), PORTRAIT, (0, -300), (480, FINGER + 12))
