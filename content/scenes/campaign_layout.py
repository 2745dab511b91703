"""The last word on where the map's interface sits, once every module has added its controls.

The top bar holds the kingdom's figures from the left and the Amulet, Options and Realm buttons
at the right; the second row holds the Relations and Heal controls at the left and the spell
strip at the right, with the camps' strike counters and the notices below them.
"""


def _find(children, name):
    return next((c for c in children if c["name"] == name), None)


def _place(obj, anchor, pivot, pos, size):
    rect = obj["components"][0]
    assert rect["type"] == "RectTransform", obj["name"]
    rect.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
                 "anchoredPosition": list(pos), "sizeDelta": list(size)})


def arrange_campaign(objects):
    canvas = _find(objects, "Canvas")["children"]
    bar = _find(canvas, "Top bar")["children"]
    top_left, top_right = (0, 1), (1, 1)
    # Figures: the mana column and the injury closer together, so the buttons fit beside them.
    _find(bar, "Mana")["components"][0]["anchoredPosition"] = [990, -8]
    _place(_find(bar, "Injured"), top_left, (0, 1), (1310, -8), (110, 74))
    # Buttons at the right end of the bar, side by side, each 80 high within the 96 of the bar.
    _place(_find(bar, "Amulet"), top_left, (0.5, 0.5), (1484, -48), (116, 80))
    _place(_find(bar, "Options"), top_right, (0.5, 0.5), (-284, -48), (168, 80))
    _place(_find(bar, "Record"), top_right, (0.5, 0.5), (-100, -48), (180, 80))
    # The second row: the strike counters go under the Relations and Heal controls, the hint
    # under the notices at the right.
    _place(_find(canvas, "Camps"), top_left, (0, 1), (24, -216), (280, 216))
    _place(_find(bar, "Hint"), top_right, (1, 1), (-24, -330), (420, 40))
    # The spell strip only shows the forged spells: the panels that open at the right (the
    # point panel with its Close control) are drawn over it.
    strip = _find(canvas, "Spell strip")
    canvas.remove(strip)
    canvas.insert(canvas.index(_find(canvas, "Top bar")) + 1, strip)
