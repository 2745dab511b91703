"""What the campaign map adds for a new player's first minutes: the point panel names its point
and says why spying or sabotage cannot act, and the start notice closes with one tap."""

GOLD = "#e8c04a"
TEXT_DIM = "#c8b890"


def _find(objects, path):
    """The object at a path like "Canvas/Point panel" in a list of scene objects."""
    name, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == name:
            return _find(o.get("children", []), rest) if rest else o
    raise KeyError(path)


def _component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)


def _point_names(objects):
    """The names of the map's points, drawn above them under every panel."""
    tags = []
    for point in _find(objects, "Territory")["children"]:
        tags.append({"name": point["name"], "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0],
             "anchoredPosition": [0, 0], "sizeDelta": [320, 36]},
            {"type": "Label", "text": point["name"], "fontSize": 24, "color": GOLD, "alignment": 7,
             "raycastTarget": False},
            {"type": "Shadow", "effectColor": [0, 0, 0, 0.8], "effectDistance": [2, -2]},
            {"type": "PointNameTag", "point": "Territory/" + point["name"], "height": 6,
             "keepBelow": "Canvas/Top bar"}]})
    return {"name": "Point names", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}], "children": tags}


def extend_campaign(objects):
    """Changes the campaign scene's objects in place."""
    _find(objects, "Canvas")["children"].insert(0, _point_names(objects))
    panel = _find(objects, "Canvas/Point panel")
    panel["children"].append({"name": "Action reason", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, -419], "sizeDelta": [500, 22]},
        {"type": "Label", "text": "", "fontSize": 18, "color": TEXT_DIM, "alignment": 4,
         "raycastTarget": False}]})

    map_panel = _find(objects, "Map panel")
    P = "Canvas/Point panel/"
    point = _component(map_panel, "KingdoomPoint")
    point["EnemyTitleText"] = P + "Enemy/Title"
    point["OwnTitleText"] = P + "Own/Title"
    map_panel["components"].append({"type": "PointActions", "SpyButton": P + "Spy",
                                    "SabotageButton": P + "Sabotage",
                                    "ReasonText": P + "Action reason"})

    # The start notice: a tap anywhere on it closes it, and it keeps clear of the point panel.
    start = _find(objects, "Canvas/Start info")
    _component(start, "RectTransform")["sizeDelta"] = [800, 420]
    start["components"].append({"type": "Button", "onClick": [
        {"target": "Canvas/Start info", "operation": "Hide"}]})
    for child in start["children"]:
        if child["name"] == "Text":
            _component(child, "RectTransform")["sizeDelta"] = [760, 190]
        if child["name"] == "Title":
            _component(child, "RectTransform")["sizeDelta"] = [760, 70]
