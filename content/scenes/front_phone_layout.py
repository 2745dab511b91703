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
    """Lying down the buttons in two rows under the castle, standing up in one column."""
    _floor(canvas)
    kids = canvas["children"]
    _places(kids, LANDSCAPE, {
        "Title": (0, 262, 1380, 110), "Subtitle": (0, 190, 1380, 44),
        "Play": (-400, -80, 360, FINGER + 12), "New campaign": (0, -80, 360, FINGER + 12),
        "Battles": (400, -80, 360, FINGER + 12), "Options": (-200, -180, 360, FINGER),
        "Quit": (200, -180, 360, FINGER)})
    _places(kids, PORTRAIT, {
        "Title": (0, 560, 640, 220), "Subtitle": (0, 420, 620, 100),
        "Play": (0, -120, 420, FINGER + 12), "New campaign": (0, -228, 420, FINGER + 12),
        "Battles": (0, -336, 420, FINGER + 12), "Options": (0, -440, 420, FINGER),
        "Quit": (0, -540, 420, FINGER)})
    for orientation in BOTH:
        phone(find(kids, "Privacy"), orientation, (16, 8), (300, FINGER), anchor=(0, 0),
              pivot=(0, 0))
        phone(find(kids, "Controls"), orientation, (-16, 8), (300, FINGER), anchor=(1, 0),
              pivot=(1, 0))
        for name in ("Waiting", "Opening battles"):
            centre(find(kids, name), orientation, (0, 0), (520, 80))
        centre(find(kids, "Control demos"), orientation, (0, 0), (640, 620))
    options_for_phones(kids, "Options menu")


def _text_panel(panel):
    kids = panel["children"]
    # A phone lying down has less room than the text takes at the desktop's size: it shrinks to
    # fit (on a desktop it fits at its full size, which it keeps).
    label = next(c for c in find(kids, "Text")["components"] if c["type"] == "Label")
    label.update({"bestFit": True, "minSize": 18, "maxSize": label["fontSize"]})
    for orientation in BOTH:
        _full_screen(panel, orientation)
        phone(find(kids, "Title"), orientation, (0, -4), (1000, 60), anchor=(0.5, 1),
              pivot=(0.5, 1))
        # The text has the screen less the title above and the close button below.
        phone(find(kids, "Text"), orientation, (0, 10), (-32, -190), anchor=(0, 0),
              anchor_max=(1, 1), pivot=(0.5, 0.5))
        phone(find(kids, "Close"), orientation, (0, 8), (320, FINGER), anchor=(0.5, 0),
              pivot=(0.5, 0))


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
    centre(heading, LANDSCAPE, (0, 205), (900, 70))
    centre(heading, PORTRAIT, (0, 370), (600, 80))
    back = next(c for c in start_kids if c["name"] == "Title" and c is not heading)
    for places, orientation in ((lying, LANDSCAPE), (standing, PORTRAIT)):
        for name, (x, y, w, h) in places.items():
            target = back if name == "Title" else find(start_kids, name)
            centre(target, orientation, (x, y), (w, h))
    select = find(kids, "Level select")["children"]
    _places(select, LANDSCAPE, {
        "Title": (0, 296, 1000, 56), "Hint": (0, 252, 1300, 30), "Pages": (0, 5, 1040, 460),
        "Left": (-620, 5, 110, 160), "Right": (620, 5, 110, 160), "Back": (0, -282, 320, FINGER)})
    _places(select, PORTRAIT, {
        "Title": (0, 640, 600, 80), "Hint": (0, 565, 600, 70), "Pages": (0, 20, 600, 960),
        "Left": (-230, -560, 160, FINGER + 16), "Right": (230, -560, 160, FINGER + 16),
        "Back": (0, -560, 240, FINGER)})
    for orientation in BOTH:
        _full_screen(find(select, "Backdrop"), orientation)
    _text_panel(find(kids, "How to play"))
    _text_panel(find(kids, "Credits"))
    options_for_phones(kids, "Options")


def arrange_end_screen(canvas):
    """Lying down the desktop places fit; standing up the message narrows and grows taller."""
    _floor(canvas)
    kids = canvas["children"]
    message = find(kids, "Message")
    centre(message, PORTRAIT, (0, 140), (620, 560))
    _places(message["children"], PORTRAIT, {"Title": (0, 160, 600, 200),
                                            "Text": (0, -110, 580, 240)})
    centre(find(kids, "Back"), PORTRAIT, (0, -300), (480, FINGER + 12))
