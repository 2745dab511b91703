"""Soft halos round the map's panels, so that a panel lifts off the map without a hard rim.

Each panel gets a last child "Halo": the soft_halo sprite stretched 10 % beyond the panel, clear
over the panel itself and fading out round it. It takes no taps.
"""

PANELS = ("Point panel", "Start info", "No money", "Gate panel", "Realm panel", "Battle refused",
          "Options menu", "Relations panel", "Heal panel", "Supply camp notice", "Invasion alert",
          "Invasion notice", "Invaders on the map", "Amulet panel")
MISSION_PREFIXES = ("Mission ", "Battle ")


def _size(obj):
    rect = next(c for c in obj["components"] if c["type"] == "RectTransform")
    return rect["sizeDelta"]


def halo_for(obj):
    w, h = _size(obj)
    return {"name": "Halo", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [round(0.1 * w, 1), round(0.1 * h, 1)]},
        {"type": "Image", "sprite": "soft_halo", "color": [1, 1, 1, 1], "raycastTarget": False}]}


def add_halos(objects):
    root = next(o for o in objects
                if any(c["type"] == "Canvas" for c in o.get("components", [])))
    for panel in root["children"]:
        name = panel["name"]
        if name in PANELS or name.startswith(MISSION_PREFIXES):
            if not any(c["name"] == "Halo" for c in panel.get("children", [])):
                panel.setdefault("children", []).append(halo_for(panel))
