#!/usr/bin/env python3
"""Writes the title screen, the campaign map "Campaing", "End screen" and the map templates.

The map is laid out here in numbers (points, roads, forests, the river) so that changing it
stays a matter of editing one list; run it again after a change and check the result with
`./realm validate-content`.
"""

import json
import math
import os
import sys


HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)

# Colours of the realm.
GRASS = "#6f9a4a"
ROAD = "#b49a6a"
WATER = "#3f7fbf"
STONE = "#9a968c"
WOOD = "#7a5634"
ROOF = "#a8452e"
PLAYER = "#2f5fc8"
GOLD = "#e8c04a"
PANEL = [0.09, 0.08, 0.06, 1]
PANEL_LIGHT = [0.2, 0.17, 0.12, 1]
# The point panel opens over the map's own controls (the spell slots, the ride hint): opaque, so
# that they do not show through it.
PANEL_OVER = [0.09, 0.08, 0.06, 1]
TEXT = "#f2e6c8"
TEXT_DIM = "#c8b890"
BUTTON = "#7a5a2a"
BUTTON_GREY = "#4a4640"
# One look for controls in every scene: the way forward, a quiet choice (close, back, leave) and
# a choice that costs or cannot be undone. Pass them as a button's colour.
PRIMARY = BUTTON
SECONDARY = "#3e3a34"
DANGER = "#8a2a1a"

KINGDOMS = {
    # EnemyTip: name, banner colour, tent colour, army picture
    0: ("North", "#8a9bb0", "#d8dde6", "ArmyHuman"),
    1: ("Undead lands", "#4a4a52", "#8c8c7a", "ArmyUndeath"),
    2: ("Orcs", "#5d7a2a", "#8a5a2a", "ArmyOrk"),
    3: ("Elves", "#2f8a5a", "#c8e0a0", "ArmyElf"),
    4: ("Rebels", "#a83a2a", "#d8b890", "ArmyHuman"),
}


def write(path, data):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def obj(name, position=None, rotation=None, scale=None, components=None, children=None,
        tag=None, layer=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(name, kind, colour, position=None, scale=None, rotation=None, shader=None):
    renderer = {"type": "MeshRenderer", "mesh": kind, "color": colour}
    if shader:
        renderer["shader"] = shader
    return obj(name, position, rotation, scale, [renderer])


ENEMY_WALLS, ENEMY_ROOF = "#c4b8a0", "#8a6a50"


def house(name, at, colour="#d8c8a0", roof=ROOF, size=1.0, turn=0):
    s = size
    return obj(name, at, [0, turn, 0], children=[
        mesh("Walls", "Cube", colour, [0, 0.6 * s, 0], [1.6 * s, 1.2 * s, 1.4 * s]),
        mesh("Roof", "Cone", roof, [0, 1.55 * s, 0], [2.0 * s, 0.8 * s, 1.8 * s]),
    ])


def tower(name, at, colour=STONE, roof=ROOF, height=3.0, radius=0.8):
    return obj(name, at, children=[
        mesh("Body", "Cylinder", colour, [0, height / 2, 0], [radius * 2, height / 2, radius * 2]),
        mesh("Cap", "Cone", roof, [0, height + 0.5, 0], [radius * 2.4, 1.0, radius * 2.4]),
    ])


def banner(name, at, colour, height=3.0):
    return obj(name, at, children=[
        mesh("Pole", "Cylinder", WOOD, [0, height / 2, 0], [0.12, height / 2, 0.12]),
        mesh("Cloth", "Cube", colour, [0.45, height - 0.45, 0], [0.8, 0.6, 0.05]),
    ])


def tent(name, at, colour):
    return obj(name, at, children=[mesh("Canvas", "Cone", colour, [0, 0.7, 0], [1.6, 1.4, 1.6])])


def field(name, at, colour, size):
    return mesh(name, "Cube", colour, [at[0], 0.04, at[2]], [size[0], 0.08, size[1]])


def trigger_box(size, center=(0, 1, 0), enabled=True):
    c = {"type": "BoxCollider", "size": list(size), "center": list(center), "isTrigger": True}
    if not enabled:
        c["enabled"] = False
    return c


# ---------------------------------------------------------------------------------------------
# Templates


def templates():
    t = {}
    t["Tree"] = obj("Tree", layer=8, components=[
        {"type": "CapsuleCollider", "radius": 0.35, "height": 3, "center": [0, 1.5, 0]}],
        children=[
            mesh("Trunk", "Cylinder", WOOD, [0, 0.8, 0], [0.35, 0.8, 0.35]),
            mesh("Crown", "Cone", "#3f6f32", [0, 2.6, 0], [2.2, 2.6, 2.2]),
        ])
    t["Pine"] = obj("Pine", layer=8, components=[
        {"type": "CapsuleCollider", "radius": 0.3, "height": 3, "center": [0, 1.5, 0]}],
        children=[
            mesh("Trunk", "Cylinder", WOOD, [0, 0.6, 0], [0.3, 0.6, 0.3]),
            mesh("Lower", "Cone", "#2f5a36", [0, 1.9, 0], [2.0, 2.0, 2.0]),
            mesh("Upper", "Cone", "#35663c", [0, 3.1, 0], [1.4, 1.6, 1.4]),
        ])
    t["Rock"] = obj("Rock", components=[{"type": "BoxCollider", "size": [1.8, 1.2, 1.6], "center": [0, 0.5, 0]}],
                    children=[mesh("Stone", "Sphere", STONE, [0, 0.4, 0], [2.0, 1.2, 1.7]),
                              mesh("Chip", "Sphere", "#84807a", [0.7, 0.3, 0.4], [0.9, 0.6, 0.8])])
    t["Mountain"] = obj("Mountain", components=[{"type": "CapsuleCollider", "radius": 6, "height": 14, "center": [0, 4, 0]}],
                        children=[mesh("Slope", "Cone", "#7d7a70", [0, 5, 0], [16, 10, 16]),
                                  mesh("Snow", "Cone", "#eeeeee", [0, 8.6, 0], [5.6, 2.8, 5.6])])

    # The village models a point builds for its class and side.
    # Greyer than the player's villages but as light: the sides away from the sun only get the
    # ambient light, which left the old darker stone nearly black.
    t["Village enemy"] = obj("Village enemy", children=[
        house("House 1", [-1.6, 0, 0.8], ENEMY_WALLS, ENEMY_ROOF),
        house("House 2", [1.5, 0, 1.2], ENEMY_WALLS, ENEMY_ROOF, 0.9, 30),
        house("House 3", [0.2, 0, -1.6], ENEMY_WALLS, ENEMY_ROOF, 1.1, -20),
        mesh("Palisade", "Cube", WOOD, [0, 0.5, 3.2], [6.5, 1.0, 0.25]),
    ])
    t["Village"] = obj("Village", children=[
        house("House 1", [-1.6, 0, 0.8]),
        house("House 2", [1.5, 0, 1.2], size=0.9, turn=30),
        house("House 3", [0.2, 0, -1.6], size=1.1, turn=-20),
        banner("Banner", [2.6, 0, -1.8], PLAYER),
    ])
    t["Economic village"] = obj("Economic village", children=[
        house("House 1", [-1.6, 0, 0.8]),
        house("House 2", [1.5, 0, 1.2], size=0.9, turn=30),
        house("Granary", [0.2, 0, -1.6], "#e0cf9a", "#b8862e", 1.3),
        mesh("Market", "Cube", GOLD, [2.6, 0.5, -1.2], [1.2, 0.1, 1.0]),
        banner("Banner", [-2.8, 0, -1.8], PLAYER),
    ])
    t["Military village"] = obj("Military village", children=[
        house("House 1", [-1.6, 0, 0.8]),
        house("Barracks", [1.5, 0, 1.2], "#b0a89a", "#6a3a2a", 1.2),
        tower("Watchtower", [-0.4, 0, -2.0], height=3.4, radius=0.6),
        banner("Banner", [2.6, 0, -1.8], PLAYER),
    ])
    t["Balanced village"] = obj("Balanced village", children=[
        house("House 1", [-1.8, 0, 1.0]),
        house("House 2", [1.6, 0, 1.3], size=0.9, turn=30),
        house("Hall", [0.0, 0, -1.2], "#e6dcc0", ROOF, 1.4),
        tower("Watchtower", [2.8, 0, -1.6], height=3.0, radius=0.5),
        banner("Banner", [-2.9, 0, -1.9], PLAYER),
    ])
    t["Farm"] = obj("Farm", children=[
        field("Wheat", [0, 0, 0], "#d9c25a", [3.2, 2.2]),
        field("Barley", [0, 0, 2.6], "#a8b04a", [3.2, 2.2]),
        house("Barn", [2.6, 0, 1.2], "#a8452e", "#5a3a2a", 0.9),
    ])
    t["Workshop"] = obj("Workshop", children=[
        house("Smithy", [0, 0, 0], "#8c8478", "#4a4a4a", 1.0),
        mesh("Chimney", "Cylinder", STONE, [0.5, 2.1, 0.3], [0.3, 0.7, 0.3]),
        mesh("Timber", "Cube", WOOD, [1.9, 0.3, -0.4], [1.6, 0.6, 0.8]),
    ])
    for tip, (kingdom, flag, tentc, _) in KINGDOMS.items():
        weapon = {0: "sword", 1: "spear", 2: "sword", 3: "bow", 4: "spear"}[tip]
        t["Guard " + kingdom] = obj("Guard " + kingdom, components=[
            {"type": "PoseModel", "weapon": weapon, "shield": tip in (0, 2), "tunic": flag}])

    # Placed by the village managers and saved: what registers a point and raises its class.
    t["Founded village"] = obj("Founded village", tag="Builder",
                               components=[trigger_box([2, 2, 2])],
                               children=[banner("Banner", [0, 0, 0], PLAYER, 3.6),
                                         tent("Settlers", [1.0, 0, 0.8], "#e8e0d0")])
    towers = {
        "Tower1": ("Economy", GOLD),
        "Tower2": ("Military", "#b03a2a"),
        "Tower3": ("Balance", "#7a7ab0"),
        "Tower4": ("Farming", "#8ab03a"),
        "Tower5": ("Production", "#8a6a4a"),
    }
    for tag, (what, colour) in towers.items():
        t[tag] = obj(tag, tag=tag, components=[trigger_box([2, 2, 2])],
                     children=[tower(what + " tower", [0, 0, 0], STONE, colour, 2.4, 0.45)])
    t["Upgrade marker"] = obj("Upgrade marker", tag="Uprgade", components=[trigger_box([2, 2, 2])],
                              children=[mesh("Scaffold", "Cube", WOOD, [0, 1.2, 0], [1.4, 2.4, 0.1]),
                                        mesh("Beam", "Cube", WOOD, [0, 2.4, 0], [2.0, 0.15, 0.15]),
                                        mesh("Stones", "Cube", STONE, [0.9, 0.25, 0.6], [0.7, 0.5, 0.5])])

    t["Gold sparkle"] = obj("Gold sparkle", components=[{
        "type": "ParticleSystem", "playOnAwake": True, "duration": 0.5, "looping": False,
        "emissionRate": 0, "bursts": [{"time": 0, "count": 24}], "lifetime": [0.4, 0.8],
        "startSpeed": [2, 4], "direction": [0, 1, 0], "spread": 50, "radius": 0.3,
        "gravity": [0, -6, 0], "startSize": 0.25, "endSize": 0,
        "colourOverLife": [{"time": 0, "colour": "#ffe070"}, {"time": 1, "colour": [1, 0.8, 0.2, 0]}],
        "maxParticles": 40}])
    t["Gold pickup"] = obj("Gold pickup", components=[
        {"type": "SphereCollider", "radius": 1.2, "center": [0, 1, 0], "isTrigger": True},
        {"type": "MapGold", "Score": 100, "Crystal": "Crystal", "Efekt": "Gold sparkle"}],
        children=[obj("Crystal", [0, 1.1, 0], [45, 30, 45], children=[
            mesh("Gem", "Cube", GOLD, [0, 0, 0], [0.7, 0.7, 0.7]),
            mesh("Glow", "Sphere", [1, 0.9, 0.4, 0.35], [0, 0, 0], [1.4, 1.4, 1.4],
                 shader="Unlit/UnlitAlphaWithFade")])])

    # A territory point: its trigger, its memory and the markers it switches.
    for tip, (kingdom, flag, tentc, _) in KINGDOMS.items():
        name = kingdom + " point"
        t[name] = obj(name, components=[
            trigger_box([10, 6, 10], [0, 3, 0]),
            {"type": "KingdoomPointSeeder",
             "MapMarker": "Marker", "EnemyPrefab": "Enemy camp", "AllyHranice": "Border",
             "LvLOptimal": "Level fine", "LvLHigh": "Level too high",
             "Target": "Target", "TargetAdd": "Target add", "TargetUnit": "Target unit",
             "StartVillageEn": "Village enemy", "StartVillage": "Village",
             "EconomicVillage": "Economic village", "MilitaryVillage": "Military village",
             "RezistVillage": "Balanced village", "FarmVillage": "Farm",
             "ProductVillage": "Workshop", "DefEnemyUnit": "Guard " + kingdom,
             "EnemyTip": tip}],
            children=[
                banner("Marker", [-3.6, 0, -3.6], flag, 4.0),
                obj("Enemy camp", children=[tent("Tent 1", [3.4, 0, -3.0], tentc),
                                            tent("Tent 2", [4.2, 0, -1.2], tentc),
                                            mesh("Fire", "Sphere", "#e8702a", [3.0, 0.2, -1.6], [0.5, 0.3, 0.5])]),
                obj("Border", children=[
                    mesh("North", "Cube", PLAYER, [0, 0.06, 5], [10, 0.1, 0.2]),
                    mesh("South", "Cube", PLAYER, [0, 0.06, -5], [10, 0.1, 0.2]),
                    mesh("East", "Cube", PLAYER, [5, 0.06, 0], [0.2, 0.1, 10]),
                    mesh("West", "Cube", PLAYER, [-5, 0.06, 0], [0.2, 0.1, 10])]),
                mesh("Level fine", "Sphere", "#4ac86a", [-3.6, 4.5, -3.6], [0.5, 0.5, 0.5]),
                mesh("Level too high", "Sphere", "#d83a2a", [-3.6, 4.5, -3.6], [0.5, 0.5, 0.5]),
                obj("Target", [0, 0, 0]),
                obj("Target add", [0, 0, 3.6]),
                obj("Target unit", [0, 0, -4.2], [0, 180, 0]),
            ])
    for name, content in t.items():
        write("templates/%s.json" % name, content)
    return t


# ---------------------------------------------------------------------------------------------
# Interface helpers


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def label(name, text, pos, size, font=28, colour=TEXT, align=4, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
          extra=None):
    return obj(name, components=[rect(anchor, anchor, pivot, pos, size),
                                 {"type": "Label", "text": text, "fontSize": font, "color": colour,
                                  "alignment": align, "raycastTarget": False}] + (extra or []))


def image(name, colour, pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5), sprite=None, children=None,
          active=None, extra=None):
    img = {"type": "Image", "color": colour}
    if sprite:
        img["sprite"] = sprite
    comps = [rect(anchor, anchor, pivot, pos, size), img] + (extra or [])
    return obj(name, components=comps, children=children, active=active)


def button(name, caption, pos, size, clicks, colour=BUTTON, anchor=(0.5, 0.5), font=26,
           interactable=True, active=None):
    b = {"type": "Button", "onClick": clicks}
    if not interactable:
        b["interactable"] = False
    return obj(name, active=active, components=[rect(anchor, anchor, (0.5, 0.5), pos, size),
                                               {"type": "Image", "color": colour, "sprite": "button_frame"},
                                               b],
               children=[obj("Caption", components=[stretch(), {"type": "Label", "text": caption,
                                                                "fontSize": font, "color": TEXT,
                                                                "alignment": 4, "raycastTarget": False}])])


def call(target, operation, argument=None, component=None):
    c = {"target": target, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    if component:
        c["component"] = component
    return c


def modal(outside=None):
    """A Modal component: the panel is a dialog that takes every press while it shows; a press
    outside calls `outside` (a list of calls), or does nothing."""
    m = {"type": "Modal"}
    if outside:
        m["onOutsidePress"] = outside
    return m


def make_modal(o, outside=None):
    """Marks an object made elsewhere as a dialog."""
    if not any(c["type"] == "Modal" for c in o["components"]):
        o["components"].append(modal(outside))
    return o


def panel(name, pos, size, children, anchor=(0.5, 0.5), colour=PANEL, active=None, extra=None,
          is_modal=False):
    extra = (extra or []) + ([modal()] if is_modal else [])
    return image(name, colour, pos, size, anchor, (0.5, 0.5), None, children, active, extra)


# ---------------------------------------------------------------------------------------------
# Title screen


def title_scene():
    extras, links = campaign_controls.title_extras()
    castle = obj("Castle", [0, 0, 26], [0, 20, 0], children=[
        mesh("Keep", "Cube", STONE, [0, 3, 0], [5, 6, 5]),
        mesh("Keep roof", "Cone", ROOF, [0, 7, 0], [6.4, 2.2, 6.4]),
        tower("Tower NE", [4, 0, 4], height=5), tower("Tower NW", [-4, 0, 4], height=5),
        tower("Tower SE", [4, 0, -4], height=5), tower("Tower SW", [-4, 0, -4], height=5),
        mesh("Wall S", "Cube", STONE, [0, 1.5, -4], [8, 3, 0.8]),
        mesh("Wall N", "Cube", STONE, [0, 1.5, 4], [8, 3, 0.8]),
        mesh("Wall E", "Cube", STONE, [4, 1.5, 0], [0.8, 3, 8]),
        mesh("Wall W", "Cube", STONE, [-4, 1.5, 0], [0.8, 3, 8]),
        banner("Banner", [0, 8.4, 0], PLAYER, 2.0),  # short enough to stay below the subtitle
    ])
    trees = [obj("Tree %d" % i, [x, 0, z], [0, i * 37 % 360, 0], [s, s, s])
             for i, (x, z, s) in enumerate([(-14, 22, 1.2), (-11, 26, 1.0), (-17, 18, 1.3),
                                            (13, 24, 1.1), (16, 20, 1.3), (10, 30, 0.9),
                                            (-8, 8, 0.9), (9, 6, 1.0)])]
    for tr in trees:
        tr["template"] = "Pine" if tr["name"].endswith(("1", "4", "7")) else "Tree"
    objects = [
        obj("Main Camera", [0, 5, -10], [8, 0, 0], tag="MainCamera",
            components=[{"type": "Camera", "sky": True, "fogStart": 40, "fogEnd": 110}]),
        obj("Sun", [0, 10, 0], [45, -35, 0], components=[{"type": "DirectionalLight"}]),
        mesh("Ground", "Plane", GRASS, [0, 0, 20], [12, 1, 12]),
        mesh("Road", "Cube", ROAD, [0, 0.02, 9], [3, 0.04, 34]),
        castle,
    ] + trees + [
        obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1920, 1080]}], children=[
            label("Title", "Realm of Four Crowns", [0, 390], [1400, 140], 104, GOLD, extra=[{"type": "Shadow", "effectColor": [0, 0, 0, 0.6], "effectDistance": [3, -3]}]),
            label("Subtitle", "Hold the land. Outlast the Rebels, the North, the Elves and the Orcs.",
                  [0, 300], [1400, 60], 34, TEXT, extra=[{"type": "Shadow", "effectColor": [0, 0, 0, 0.6], "effectDistance": [2, -2]}]),
            button("Play", "Play", [0, -120], [360, 96],
                   [call("Front door", "LoadScene")], font=36),
            button("Quit", "Quit", [0, -240], [360, 84], [call("Front door", "quit", component="MenuStart")],
                   colour=SECONDARY, font=30),
            panel("Waiting", [0, -380], [520, 80], [
                label("Text", "Riding to your kingdom ...", [0, 0], [500, 70], 30, TEXT)], active=True),
        ] + extras),
        obj("Front door", components=[
            {"type": "Demo_LoadScene", "waiting": "Canvas/Waiting"},
            {"type": "MenuStart"},
            # The back key closes the open dialog first; on the bare title it quits.
            {"type": "BackKey", "key": "Escape", "closeControls": ["Close", "No", "Back"],
             "onNothingOpen": [call("Front door", "quit", component="MenuStart")]},
        ]),
    ]
    # The new-campaign control first, so that the title's rows lay it out beside Play.
    objects = campaign_relations.extend_title(sys.modules[__name__], objects)
    menu_scenes.extend_title(objects)
    # The new-campaign question is a dialog: the title's buttons wait under it for the answer.
    title_canvas = next(o for o in objects if o["name"] == "Canvas")
    confirm = make_modal(next(c for c in title_canvas["children"] if c["name"] == "Start over"))
    next(c for c in confirm["components"] if c["type"] == "Image")["color"] = PANEL_OVER
    objects.append(links)
    write("scenes/Title.json", {"name": "Title",
                                "description": "The first scene: the game's name, Play (through the loading screen to the campaign) and Quit.",
                                "objects": objects})


def end_scene():
    objects = [
        obj("Main Camera", [0, 6, -12], [14, 0, 0], tag="MainCamera",
            components=[{"type": "Camera", "sky": True, "horizonColor": "#f0d8a8", "zenithColor": "#6a8ac8"}]),
        obj("Sun", [0, 10, 0], [30, 40, 0], components=[{"type": "DirectionalLight"}]),
        mesh("Ground", "Plane", GRASS, [0, 0, 10], [8, 1, 8]),
        # The banners frame the message instead of standing behind its text.
        banner("Victory banner", [-11, 0, 5], PLAYER, 6),
        banner("Victory banner right", [11, 0, 5], PLAYER, 6),
        banner("Banner left", [-14, 0, 9], GOLD, 4.5),
        banner("Banner right", [14, 0, 9], GOLD, 4.5),
        obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1920, 1080]}], children=[
            panel("Message", [0, 120], [1100, 360], [
                label("Title", "The realm is yours", [0, 100], [1000, 110], 80, GOLD),
                label("Text", "Every battle of the campaign has been fought and won. Your banners fly over the four kingdoms.",
                      [0, -40], [960, 140], 32, TEXT),
            ]),
            button("Back", "Back to the title", [0, -200], [480, 96],
                   [call("Front door", "LoadSceneEnd", 0)], font=32),
        ]),
        obj("Front door", components=[{"type": "Demo_LoadScene"}, {"type": "Quit", "esc": "Escape"}]),
    ]
    menu_scenes.extend_end_screen(objects)
    front_wayside.extend_end_screen(objects)
    write("scenes/End screen.json", {"name": "End screen",
                                     "description": "Shown when the last seat falls (the win summary's End campaign) or the level list is exhausted; leads back to the title.",
                                     "objects": objects})


# ---------------------------------------------------------------------------------------------
# The campaign map

# The territory points: name, kingdom (EnemyTip), x, z, battle level, recommended kingdom level,
# army size shown, seat of a kingdom (EnemyMain), number for conquest. In each kingdom's lands the
# battles and the recommended levels rise with the distance from the castle, and the seat fights
# the hardest; the recommended level is what a player who builds holds when he gets there
# (campaign_levels.py checks both).
POINTS = [
    ("Brookford", 4, 18, -12, 0, 0, 8, 0),
    ("Ashwick", 0, -16, 16, 33, 3, 10, 0),
    ("Hollow Barrow", 1, 24, 14, 39, 5, 14, 0),
    ("Thornfield", 3, -26, -10, 45, 8, 12, 0),
    ("Redmarsh", 4, 10, -38, 2, 2, 18, 0),
    ("Frostgate", 0, -10, 44, 34, 10, 22, 0),
    ("Gravemoor", 1, 46, 30, 40, 13, 24, 0),
    ("Leafhold", 3, -50, 8, 46, 17, 26, 0),
    ("Tuskridge", 2, 48, -18, 53, 18, 30, 0),
    ("Cinderhall", 4, -34, -56, 29, 9, 36, 1),   # seat of the Rebels
    ("Winterhelm", 0, 22, 72, 35, 16, 40, 2),    # seat of the North
    ("Silverglade", 3, -76, 34, 48, 22, 44, 3),  # seat of the Elves
    ("Gorthak", 2, 76, -46, 55, 22, 50, 4),     # seat of the Orcs
    ("Bonewatch", 1, 70, 62, 41, 22, 56, 0),
    ("Mirewood", 2, 34, -64, 54, 22, 42, 0),
]

RIVER = [(-100, 30), (-70, 26), (-45, 30), (-20, 34), (5, 30), (30, 36), (60, 42), (100, 40)]
BRIDGES = [(-20, 34), (30, 36)]

FORESTS = [
    # centre x, z, radius, trees, kind
    (-40, -30, 10, 14, "Pine"), (30, -36, 8, 10, "Tree"), (-62, 50, 12, 16, "Tree"),
    (58, 10, 9, 12, "Pine"), (-8, -54, 9, 11, "Tree"), (8, 58, 8, 10, "Pine"),
    (-60, -20, 10, 12, "Pine"), (40, 50, 7, 8, "Tree"), (-30, 60, 9, 10, "Pine"),
    (66, -70, 10, 12, "Pine"),
]

GOLD_SPOTS = [(6, 10), (-12, -20), (30, -4), (-34, 26), (16, -52), (-56, -40), (60, 40),
              (-4, 66), (80, -10), (-80, -4)]


def rng(seed):
    state = seed
    while True:
        state = (state * 1103515245 + 12345) % (1 << 31)
        yield state / float(1 << 31)


def road(name, a, b, width=2.6):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    return mesh(name, "Cube", ROAD, [(a[0] + b[0]) / 2, 0.02, (a[1] + b[1]) / 2],
                [width, 0.04, length], [0, round(yaw, 2), 0])


def river():
    parts = []
    for i in range(len(RIVER) - 1):
        a, b = RIVER[i], RIVER[i + 1]
        # The water leaves a gap of 3.5 on each side of a bridge, also where the bridge stands
        # on a bend of the river (the end of two segments).
        span = math.hypot(b[0] - a[0], b[1] - a[1])
        keep = [(0.0, 1.0)]
        for bx, bz in BRIDGES:
            t = ((bx - a[0]) * (b[0] - a[0]) + (bz - a[1]) * (b[1] - a[1])) / span ** 2
            near = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            if -0.5 < t < 1.5 and math.hypot(bx - near[0], bz - near[1]) < 1:
                lo, hi = t - 3.5 / span, t + 3.5 / span
                keep = [piece for k0, k1 in keep for piece in ((k0, min(k1, lo)), (max(k0, hi), k1))
                        if piece[1] - piece[0] > 1e-6]
        at = lambda t: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)  # noqa: E731
        segments = [(at(k0), at(k1)) for k0, k1 in keep]
        for j, (p, q) in enumerate(segments):
            dx, dz = q[0] - p[0], q[1] - p[1]
            length = math.hypot(dx, dz) + 0.6
            yaw = round(math.degrees(math.atan2(dx, dz)), 2)
            parts.append(obj("Water %d.%d" % (i, j), [(p[0] + q[0]) / 2, 0.03, (p[1] + q[1]) / 2],
                             [0, yaw, 0], components=[
                                 {"type": "BoxCollider", "size": [6, 2, length], "center": [0, 1, 0]}],
                             children=[mesh("Surface", "Cube", WATER, [0, 0, 0], [6, 0.06, length]),
                                       mesh("Bank L", "Cube", "#5a7a3a", [3.2, 0.05, 0], [0.6, 0.1, length]),
                                       mesh("Bank R", "Cube", "#5a7a3a", [-3.2, 0.05, 0], [0.6, 0.1, length])]))
    bridges = []
    for i, (bx, bz) in enumerate(BRIDGES):
        bridges.append(obj("Bridge %d" % (i + 1), [bx, 0, bz], children=[
            mesh("Deck", "Cube", WOOD, [0, 0.12, 0], [4.2, 0.2, 8.5]),
            mesh("Rail L", "Cube", "#5a3e24", [2.0, 0.6, 0], [0.15, 0.8, 8.5]),
            mesh("Rail R", "Cube", "#5a3e24", [-2.0, 0.6, 0], [0.15, 0.8, 8.5])]))
    return obj("River", children=parts + bridges)


def forests():
    r = rng(7)
    groups = []
    for n, (cx, cz, radius, count, kind) in enumerate(FORESTS):
        trees = []
        for i in range(count):
            angle = next(r) * math.tau
            dist = math.sqrt(next(r)) * radius
            s = 0.8 + next(r) * 0.6
            tr = obj("%s %d" % (kind, i + 1), [round(cx + math.cos(angle) * dist, 2), 0,
                                              round(cz + math.sin(angle) * dist, 2)],
                     [0, round(next(r) * 360, 1), 0], [round(s, 2)] * 3)
            tr["template"] = kind
            trees.append(tr)
        groups.append(obj("Forest %d" % (n + 1), children=trees))
    return obj("Forests", children=groups)


def mountains():
    peaks = []
    r = rng(11)
    for i in range(28):
        angle = i / 28 * math.tau
        dist = 96 + next(r) * 6
        s = 0.8 + next(r) * 0.5
        m = obj("Mountain %d" % (i + 1), [round(math.cos(angle) * dist, 1), 0, round(math.sin(angle) * dist, 1)],
                [0, round(next(r) * 360), 0], [round(s, 2)] * 3)
        m["template"] = "Mountain"
        peaks.append(m)
    edges = [obj("Edge %s" % n, p, components=[{"type": "BoxCollider", "size": s, "center": [0, 2, 0]}])
             for n, p, s in [("N", [0, 0, 104], [220, 4, 2]), ("S", [0, 0, -104], [220, 4, 2]),
                             ("E", [104, 0, 0], [2, 4, 220]), ("W", [-104, 0, 0], [2, 4, 220])]]
    return obj("Mountains", children=peaks + edges)


def castle_point():
    walls = []
    for side, (px, pz, sx, sz) in {"S": (0, -5, 10, 0.9), "N": (0, 5, 10, 0.9),
                                   "E": (5, 0, 0.9, 10), "W": (-5, 0, 0.9, 10)}.items():
        if side == "S":
            walls.append(mesh("Wall S left", "Cube", STONE, [-3.1, 1.3, -5], [3.8, 2.6, 0.9]))
            walls.append(mesh("Wall S right", "Cube", STONE, [3.1, 1.3, -5], [3.8, 2.6, 0.9]))
            walls.append(mesh("Gate", "Cube", WOOD, [0, 1.0, -5], [2.4, 2.0, 0.5]))
            continue
        walls.append(mesh("Wall " + side, "Cube", STONE, [px, 1.3, pz], [sx, 2.6, sz]))
    model = obj("Castle model", [0, 0, 18], children=walls + [
        mesh("Keep", "Cube", "#a8a498", [0, 2.6, 1.4], [4, 5.2, 4]),
        mesh("Keep roof", "Cone", PLAYER, [0, 6.1, 1.4], [5, 1.8, 5]),
        tower("Tower NE", [5, 0, 5], height=4.2), tower("Tower NW", [-5, 0, 5], height=4.2),
        tower("Tower SE", [5, 0, -5], height=4.2), tower("Tower SW", [-5, 0, -5], height=4.2),
        banner("Royal banner", [0, 7.0, 1.4], PLAYER, 2.8),
    ])
    for w in model["children"]:
        if w["name"].startswith("Wall") or w["name"] == "Keep":
            w["components"].append({"type": "BoxCollider"})
    castle = {"name": "Castle", "template": "Rebels point", "position": [0, 0, 18],
              "set": {"KingdoomPointSeeder": {"ClassPoint": 30, "Team": 1, "kingdomPoints": 1,
                                              "Level": 0, "MapLvL": 0, "EnemyTip": 4,
                                              "PointNumber": 0}},
              "children": [obj("Castle builder", [0, 0, 0], tag="Builder",
                               components=[trigger_box([2, 2, 2], enabled=False)])]}
    return castle, model


def points():
    out = []
    for number, (name, tip, x, z, level, mapLvl, army, seat) in enumerate(POINTS, start=1):
        kingdom = KINGDOMS[tip][0]
        p = {"name": name, "template": kingdom + " point", "position": [x, 0, z],
             "set": {"KingdoomPointSeeder": {"Level": level, "MapLvL": mapLvl, "ArmySize": army,
                                             "EnemyMain": seat, "PointNumber": number}}}
        if seat:
            p["children"] = [tower("Seat tower", [-3.6, 0, 3.4], "#6a6258", KINGDOMS[tip][1], 5.5, 0.9)]
        out.append(p)
    return obj("Territory", children=out)


def roads():
    links = [((0, 11), (18, -12)), ((0, 11), (-16, 16)), ((0, 11), (8, -4)), ((18, -12), (24, 14)), ((-16, 16), (-26, -10)),
             ((18, -12), (10, -38)), ((-16, 16), (-20, 34)), ((-20, 34), (-10, 44)), ((24, 14), (30, 36)),
             ((30, 36), (46, 30)), ((-26, -10), (-50, 8)), ((24, 14), (48, -18)), ((10, -38), (-34, -56)),
             ((-10, 44), (22, 72)), ((-50, 8), (-76, 34)), ((48, -18), (76, -46)), ((46, 30), (70, 62)),
             ((10, -38), (34, -64))]
    return obj("Roads", children=[road("Road %d" % (i + 1), a, b) for i, (a, b) in enumerate(links)])


def pickups():
    out = []
    for i, (x, z) in enumerate(GOLD_SPOTS):
        out.append({"name": "Gold %d" % (i + 1), "template": "Gold pickup", "position": [x, 0, z]})
    return obj("Gold", children=out)


def top_bar():
    def stat(name, caption, x, width, label_name, text="0 "):
        return obj(name, components=[rect((0, 1), (0, 1), (0, 1), (x, -8), (width, 74))], children=[
            label("Caption", caption, [0, -4], [width, 26], 20, TEXT_DIM, 1, (0.5, 1), (0.5, 1)),
            label(label_name, text, [0, 6], [width, 42], 32, TEXT, 7, (0.5, 0), (0.5, 0)),
        ])
    mana = obj("Mana", components=[rect((0, 1), (0, 1), (0, 1), (1110, -8), (320, 74))], children=[
        label("Caption", "Mana", [0, -4], [320, 26], 20, TEXT_DIM, 1, (0.5, 1), (0.5, 1)),
        obj("Bar", components=[rect((0, 0), (0, 0), (0, 0), (10, 12), (220, 30)),
                               {"type": "Image", "color": "#2a2a3a", "sprite": "bar_back"},
                               {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0,
                                "interactable": False, "fill": "./Fill"}],
            children=[obj("Fill", components=[rect(size=(0, 0)),
                                               {"type": "Image", "color": "#5a7ae8", "sprite": "bar_fill"}])]),
        label("Value", "0 ", [-8, 8], [80, 40], 30, TEXT, 5, (1, 0), (1, 0)),
    ])
    return image("Top bar", PANEL, [0, 0], [0, 96], (0, 1), (0.5, 1), extra=None, children=[
        image("Coin", "#ffffff", [24, -20], [52, 52], (0, 1), (0, 1), sprite="icon_coin"),
        stat("Treasury", "Treasury", 86, 170, "Money"),
        stat("Ceiling", "Ceiling", 266, 170, "Max money"),
        stat("Income", "Income / 5 s", 446, 190, "Taxes"),
        stat("Army", "Army ready", 646, 180, "Ready"),
        stat("Army size", "Army size", 836, 150, "Maximum"),
        stat("Injured", "Injured", 1460, 150, "Injury"),
        mana,
        # It lies over the map's bright ground: an outline keeps it readable there.
        label("Hint", "Touch the ground to ride there", [-24, -28], [420, 40], 24, TEXT, 5, (1, 1), (1, 1),
              extra=[{"type": "Outline", "effectColor": [0, 0, 0, 0.85], "effectDistance": [2, -2],
                      "eightDirections": True}]),
    ])


# The warning colour of a treasury above its ceiling, and the labels the changes' figures take.
OVER_CEILING = "#3a1a12"
CHANGE_LABELS = 8


def _change_label(n):
    return obj("Figure %d" % n, components=[
        rect((0, 0), (0, 0), (0.5, 0), (0, 0), (300, 40)),
        # Its text and colour are the feed's; it starts hidden and never takes a press.
        {"type": "Label", "text": "", "fontSize": 30, "color": TEXT, "alignment": 4, "enabled": False,
         "raycastTarget": False, "wrap": False},
        {"type": "Outline", "effectColor": [0, 0, 0, 0.85], "effectDistance": [2, -2],
         "eightDirections": True}])


def change_feed(objects):
    """The figures that rise where the kingdom's coins, mana, army and injury change (the tax
    tick's at the castle) and the line that says what the next tax tick cuts from
    a treasury above its ceiling. Added once every module has placed its controls: the figures go
    under every panel and control, the line in the second row's free stretch."""
    canvas = next(o for o in objects if o["name"] == "Canvas")["children"]
    B = "Canvas/Top bar/"
    world = obj("Changes", components=[stretch(), {
        "type": "ChangeFeed", "CoinsAt": B + "Treasury", "ManaAt": B + "Mana",
        "StrengthAt": B + "Army size", "InjuryAt": B + "Injured", "OffScreenAt": "Hero"}],
        children=[_change_label(n) for n in range(1, CHANGE_LABELS + 1)])
    over = image("Over ceiling", OVER_CEILING, [600, -108], [760, 64], (0, 1), (0, 1), active=False, children=[
        label("Line", "", [0, 0], [-24, -8], 24, GOLD, 4, (0.5, 0.5), (0.5, 0.5))])
    line = over["children"][0]
    line["components"][0].update({"anchorMin": [0, 0], "anchorMax": [1, 1]})
    line["components"][1]["raycastTarget"] = False
    canvas.insert(1 + next(i for i, c in enumerate(canvas) if c["name"] == "Point names"), world)
    at = next(i for i, c in enumerate(canvas) if c["name"] == "Heal offer")
    canvas[at + 1:at + 1] = [over]
    kingdom = next(c for o in objects if o["name"] == "Kingdom" for c in o["components"]
                   if c["type"] == "Kingdoom")
    kingdom.update({"OverCeiling": "Canvas/Over ceiling", "OverCeilingText": "Canvas/Over ceiling/Line",
                    "TaxesAt": "Castle", "OverCeilingUnder": ["Canvas/Point panel", "Canvas/Agents at work",
                                         "Canvas/Supply camp notice", "Canvas/Invasion alert",
                                         "Canvas/Invasion notice"]})
    campaign_phone_layout.place_change_feed(canvas)


def fix_top_bar_rect(bar):
    bar["components"][0] = rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96))
    return bar


def point_panel():
    P = "Canvas/Point panel"

    def picture(name, colour, caption):
        return image(name, colour, [0, 150], [440, 110], children=[
            label("Caption", caption, [0, 0], [420, 100], 26, TEXT)], active=False)

    def spy(name, text):
        return image(name, PANEL_LIGHT, [0, 15], [460, 150], children=[
            label("Report", text, [0, 0], [440, 140], 22, TEXT)], active=False)

    leave = [call("Map panel", "LeavePoint"), call("Map panel", "PointExit"),
             call("Kingdom", "PlayerOn")]
    enemy = obj("Enemy", components=[stretch()], active=False, children=[
        label("Title", "Enemy territory", [0, 330], [480, 50], 36, GOLD),
        label("Battle caption", "Battle level", [-110, 270], [220, 36], 24, TEXT_DIM),
        label("Battle", "1 ", [-110, 232], [220, 40], 34, TEXT),
        label("Army caption", "Guarding army", [110, 270], [220, 36], 24, TEXT_DIM),
        label("Army size", "0 ", [110, 232], [220, 40], 34, TEXT),
        picture("Army human", "#5a6a8a", "Men-at-arms: swords, spears and shields"),
        picture("Army undead", "#3a3a42", "The restless dead: skeletons that do not tire"),
        picture("Army orc", "#4a5a22", "Orc warbands: heavy blades and thick hides"),
        picture("Army elf", "#2a5a3a", "Elven rangers: sharp eyes and long bows"),
        spy("Spy report 1", "Spies report: foot soldiers in loose ranks, few archers. One level easier."),
        spy("Spy report 2", "Spies report: a shield wall with spears behind it. One level easier."),
        spy("Spy report 3", "Spies report: orc brutes at the front, wolves on the flanks. One level easier."),
        spy("Spy report 4", "Spies report: archers in the trees, light blades in reserve. One level easier."),
        obj("Enemy details", components=[stretch()], children=[
            button("Diplomacy", "Provoke their kingdom", [0, -176], [440, 72],
                   [call("Map panel", "DiplomaciAtack"), call("Map panel", "EnemyAttack")], font=22),
        ]),
        label("Spying", "Your spies slip into the camp ...", [0, -224], [460, 22], 20, GOLD),
        label("Sabotage work", "Saboteurs cut ropes and spoil the food ...", [0, -246], [460, 22], 20, GOLD),
    ])
    # The effects start hidden.
    for c in enemy["children"]:
        if c["name"] in ("Spying", "Sabotage work"):
            c["active"] = False
    # An own point has no invasion to speak of: its words take the line's place.
    own = obj("Own", components=[stretch(), {"type": "PanelSwitch", "replaces": [P + "/Invasion info"]}],
              active=False, children=[
        label("Title", "Your village", [0, 300], [480, 50], 36, GOLD),
        label("Text", "Its people pay taxes and raise your ceiling. Each upgrade makes it stronger from the next visit on.",
              [0, 200], [460, 120], 24, TEXT),
        # The choices take the village's place: its own words and Leave give way to them.
        button("Upgrades", "Upgrades", [0, 90], [300, 76],
               [call("Map panel", "AllyPoint"), call(P + "/Own", "Hide", component="PanelSwitch"),
                call(P + "/Leave", "Hide", component="PanelSwitch"),
                call(P + "/Invasion info", "Hide", component="PanelSwitch")], PRIMARY),
    ])
    castle = obj("Own castle", components=[stretch(), {"type": "PanelSwitch", "replaces": [P + "/Invasion info"]}],
                 active=False, children=[
        label("Title", "Your castle", [0, 300], [480, 50], 36, GOLD),
        label("Text", "The seat of your kingdom: 1300 strength, 40 income and 250 of ceiling. "
                      "Found and upgrade villages to grow beyond it.",
              [0, 200], [460, 140], 24, TEXT),
    ])
    choices = obj("Upgrade choices", components=[stretch(), {"type": "PanelSwitch"}], active=False,
                  children=[label("Title", "Choose the next upgrade", [0, 330], [480, 50], 30, GOLD)])

    upgrades = []
    names = [("Econ", "Economy  150", "Tower1 manager"), ("Milita", "Military  150", "Tower2 manager"),
             ("Balance", "Balance  250", "Tower3 manager"), ("Farming", "Farming  350", "Tower4 manager"),
             ("Product", "Production  350", "Tower5 manager")]
    for i, (short, caption, manager) in enumerate(names):
        y = 240 - i * 88
        upgrades.append(button(short + "Butt", caption, [0, y], [400, 76],
                               [call(manager, "CreateVillage2"), call("Map panel", "PointExit"),
                                call("Kingdom", "PlayerOn")], PRIMARY, font=24, active=False))
        upgrades.append(button(short + "ButtOff", caption, [0, y], [400, 76], [], BUTTON_GREY, font=24,
                               interactable=False, active=False))
    # The choices stand beside their group in the panel (the autoplay and the panel's rules
    # know them there); each can be hidden, so that Back hides them with their title.
    for b in upgrades:
        b["components"].append({"type": "PanelSwitch"})
    # Back to the village's own panel, which the choices replaced.
    choices["children"].append(button(
        "Back", "Back", [0, -300], [300, 76],
        [call(P + "/Upgrade choices", "Hide", component="PanelSwitch")]
        + [call(P + "/" + b["name"], "Hide", component="PanelSwitch") for b in upgrades]
        + [call(P + "/Own", "Show", component="PanelSwitch"),
           call(P + "/Leave", "Show", component="PanelSwitch"),
           call(P + "/Invasion info", "Show", component="PanelSwitch")], SECONDARY))
    actions = [
        button("Attack", "Attack", [-120, -294], [220, 76], [call("Map panel", "StartBattle")], DANGER, active=False),
        button("Spy", "Spy  100 + 20 mana", [120, -294], [220, 76], [call("Kingdom", "SpyPoint")], font=20),
        button("Sabotage", "Sabotage  150", [-120, -372], [220, 76], [call("Kingdom", "SabotagePoint", 150)], font=20),
        button("Found village", "Found a village  200", [0, -98], [440, 72],
               [call("Village manager", "CreateVillage1")], "#2a5a8a", font=24, active=False),
        button("Leave", "Leave", [120, -372], [220, 76], leave, SECONDARY),
        button("Back", "Close", [185, 380], [130, 76], [call("Map panel", "PointExit"), call("Kingdom", "PlayerOn")],
               SECONDARY, font=22),
    ]
    actions[4]["components"].append({"type": "PanelSwitch"})  # Leave gives way to the choices
    army_panel = panel("Enemy army", [0, 250], [480, 150], [
        label("Text", "An enemy army bars the road. Fight it, or wait until it moves on.", [0, 0], [460, 140], 24, TEXT)],
        active=False)
    invasion_off = label("Invasion info", "No invasion is under way.", [0, -130], [460, 30], 20, TEXT_DIM)
    invasion_off["components"].append({"type": "PanelSwitch"})  # the upgrade choices hide it
    info = panel("Point info", [0, 0], [480, 300], [
        label("Text", "Points of the map: enemy villages, undead lands and the seats of the four kingdoms.", [0, 0], [460, 280], 22, TEXT)],
        active=False)
    mana_well = label("Mana well", "A well of mana: rest here to refill your mana.", [0, -300], [460, 40], 22, GOLD)
    mana_well["active"] = False
    refused = panel("Attack refused", [0, 0], [460, 220], [
        label("Why", "", [0, 40], [440, 120], 24, TEXT),
        button("OK", "OK", [0, -60], [160, 76], [call(P + "/Attack refused", "Hide")]),
    ], colour=PANEL_LIGHT, active=False, extra=[{"type": "PanelSwitch"}], is_modal=True)
    children = [enemy, own, castle, choices] + upgrades + actions + [army_panel, invasion_off, info, mana_well, refused]
    # The ride's first hint has done its work once a point's panel opens; on a phone it would
    # lie under the panel.
    return obj("Point panel", active=False, children=children,
               components=[rect((1, 0.5), (1, 0.5), (1, 0.5), (-24, -40), (520, 860)),
                           {"type": "Image", "color": PANEL_OVER},
                           {"type": "PanelSwitch", "replaces": ["Canvas/Tutorial"]},
                           # Standing up the strike counters lie where the panel's title is;
                           # the camps show them again when it closes, if one still prepares.
                           {"type": "PanelSwitch", "replaces": ["Canvas/Camps"]},
                           # Lying down the heal offer beside Relations reaches under the panel's
                           # title; it is back as the panel closes.
                           {"type": "PanelSwitch", "replaces": ["Canvas/Heal offer"],
                            "restores": True}])


def kingdom_point_behaviour():
    P = "Canvas/Point panel/"
    E = P + "Enemy/"
    return {"type": "KingdoomPoint",
            "BattleSceneText": E + "Battle", "ArmySizeText": E + "Army size",
            "Canvas": "Canvas/Point panel", "CanvasEnemy": P + "Enemy",
            "PointerButt": P + "Attack", "InfoInvasionButOff": "Canvas/Invaders on the map",
            "GuiEnemyArmyPanel": P + "Enemy army", "SpyningButt": P + "Spy",
            "SabotageButt": P + "Sabotage", "GuiPanel": P + "Point info",
            "Point1Detail": E + "Spy report 1", "Point2Detail": E + "Spy report 2",
            "Point3Detail": E + "Spy report 3", "Point4Detail": E + "Spy report 4",
            "SabotageEfekt": E + "Sabotage work", "SpyEfekt": E + "Spying",
            "ArmyHuman": E + "Army human", "ArmyUndeath": E + "Army undead",
            "ArmyOrk": E + "Army orc", "ArmyElf": E + "Army elf",
            "FireMagicButt": P + "Mana well", "EnemyGUI": E + "Enemy details",
            "AllyGUI": P + "Own", "AllyPointGUICastle": P + "Own castle",
            "AllyPointGUI": P + "Upgrade choices",
            "EconButt": P + "EconButt", "MilitaButt": P + "MilitaButt", "BalanceButt": P + "BalanceButt",
            "FarmingButt": P + "FarmingButt", "ProductButt": P + "ProductButt",
            "EconButtOff": P + "EconButtOff", "MilitaButtOff": P + "MilitaButtOff",
            "BalanceButtOff": P + "BalanceButtOff", "FarmingButtOff": P + "FarmingButtOff",
            "ProductButtOff": P + "ProductButtOff",
            "LeavingButt": P + "Leave", "back": P + "Back",
            "ProgressInfo": "Upgrade marker", "Target": "Hero/Seed",
            "FoundVillageButt": P + "Found village", "AttackRefused": P + "Attack refused",
            "AttackRefusedText": P + "Attack refused/Why"}


def notices():
    start = panel("Start info", [0, 60], [900, 420], [
        label("Title", "Your kingdom begins", [0, 150], [860, 70], 52, GOLD),
        label("Text", "You hold one castle. Ride out, win the battles of the villages around you and found villages of your own: "
                      "every village raises your army, your income and the ceiling of your treasury.",
              [0, 10], [840, 190], 28, TEXT),
        button("Close", "To the map", [0, -150], [300, 76], [call("Canvas/Start info", "Hide")]),
    ], active=False, extra=[{"type": "PanelSwitch"}])
    no_money = panel("No money", [0, -300], [560, 170], [
        label("Text", "Not enough coins for that. Wait for the taxes or pick up gold.", [0, 30], [520, 70], 26, TEXT),
        button("OK", "OK", [0, -40], [160, 76], [call("Canvas/No money", "Hide")]),
    ], colour=PANEL_LIGHT, active=False, extra=[{"type": "PanelSwitch"}])
    # The next step, in a player's words: "Next step" reads its text from the campaign at every
    # load (the words here are the first step's), and a tap anywhere on it closes it.
    tutorial = panel("Tutorial", [24, 24], [620, 150], [
        label("Heading", "Next step", [14, -8], [300, 30], 22, GOLD, 3, (0, 1), (0, 1)),
        label("Close hint", "Tap to hide", [-14, -8], [200, 30], 18, TEXT_DIM, 5, (1, 1), (1, 1)),
        label("Text", "Ride to Brookford, win its battle, then found a village there.",
              [0, 10], [590, 92], 24, TEXT, 4, (0.5, 0), (0.5, 0)),
    ], anchor=(0, 0), active=False)
    tutorial["components"][0] = rect((0, 0), (0, 0), (0, 0), (24, 24), (620, 150))
    tutorial["components"].append({"type": "Button", "onClick": [call("Next step", "Close")]})
    return [start, no_money, tutorial]


def leave_question():
    """The question before the map gives way to the title: the back key on the bare map and the
    options' Leave to title both ask it."""
    return panel("Leave question", [0, 0], [760, 400], [
        label("Title", "Leave the map?", [0, 120], [700, 70], 48, GOLD),
        label("Text", "Your progress is saved. The campaign goes on from here when you play again.",
              [0, 20], [680, 100], 28, TEXT),
        button("Leave", "Leave to title", [-170, -120], [300, 84],
               [call("Title door", "LoadSceneEnd", 0)], SECONDARY, font=28),
        button("Close", "Stay on the map", [170, -120], [300, 84],
               [call("Canvas/Leave question", "Hide")], font=28),
    ], colour=PANEL_OVER, active=False, extra=[{"type": "PanelSwitch"}], is_modal=True)


def back_key():
    """The phone's back key: the open dialog or panel closes first; on the bare map it asks."""
    return {"type": "BackKey", "key": "Escape",
            "panels": ["Canvas/Point panel", "Canvas/Start info"],
            "onNothingOpen": [call("Canvas/Leave question", "Show")]}


# The map's dialogs: while one shows, the map and the other controls wait under its dim.
MAP_DIALOGS = ("Options menu", "Relations panel", "Realm panel", "Amulet panel", "Heal panel",
               "Gate panel", "Battle refused")


def options_a_finger_apart(objects):
    """The map's options on a desktop: every control 74 units high (48 points on a 720-line
    window), the rows a control apart and the menu taller to hold them."""
    canvas = next(o for o in objects if o["name"] == "Canvas")
    menu = next(c for c in canvas["children"] if c["name"] == "Options menu")
    menu["components"][0]["sizeDelta"] = [1640, 1060]
    for child in menu["children"]:
        rect = child["components"][0]
        if child["name"] == "Title":
            rect["anchoredPosition"] = [0, 475]
        elif child["name"] in ("Saved", "Reset", "Close"):
            rect["anchoredPosition"][1] = -460
        elif child["name"] in ("Graphics", "Sound and battle camera"):
            rect["sizeDelta"][1] = 860
            rows = [r for r in child["children"] if r["name"] != "Heading"]
            for i, row in enumerate(rows):
                row["components"][0]["anchoredPosition"][1] = -96 - 76 * i
                row["components"][0]["sizeDelta"][1] = 76
                for part in row["children"]:
                    size = part["components"][0]["sizeDelta"]
                    if part["name"] == "Control":
                        part["components"][0]["sizeDelta"] = [max(size[0], 74), 74]
                    elif part["name"] == "Value":
                        size[1] = 72


def map_ways_out(objects):
    """How to play and the way back to the title from the map's options, each a dialog drawn
    over the options; the options' heading narrows between them."""
    from campaign_phone_layout import FINGER, LANDSCAPE, PORTRAIT, centre
    canvas = next(o for o in objects if o["name"] == "Canvas")["children"]
    menu = next(c for c in canvas if c["name"] == "Options menu")
    kids = menu["children"]
    help_button = button("How to play", "How to play", [-640, 475], [280, 74],
                         [call("Canvas/Map help", "Show", component="PanelSwitch")], font=26)
    leave = button("Leave", "Leave to title", [640, 475], [280, 74],
                   [call("Canvas/Leave question", "Show", component="PanelSwitch")],
                   SECONDARY, font=26)
    kids += [help_button, leave]
    heading = next(c for c in kids if c["name"] == "Title")
    for orientation, (y, width) in ((LANDSCAPE, (278, 340)), (PORTRAIT, (650, 600))):
        place = next(c for c in heading["components"]
                     if c["type"] == "PhoneRect" and c["orientation"] == orientation)
        place["sizeDelta"][0] = width
    centre(help_button, LANDSCAPE, (-290, 263), (200, FINGER))
    centre(leave, LANDSCAPE, (290, 263), (200, FINGER))
    # Standing up the four ways out share the bottom row.
    for name, x in (("How to play", -240), ("Leave", -80), ("Reset", 80), ("Close", 240)):
        centre(next(c for c in kids if c["name"] == name), PORTRAIT, (x, -560), (150, FINGER))
    help_page = menu_scenes.how_to_play_panel(
        [call("Canvas/Map help", "Hide", component="PanelSwitch")], name="Map help")
    help_page["active"] = False
    help_page["components"] += [{"type": "PanelSwitch"}, modal()]
    question = leave_question()
    kids_q = question["children"]
    centre(question, LANDSCAPE, (0, 0), (760, 420))
    centre(question, PORTRAIT, (0, 0), (620, 560))
    for name, lying, standing in (("Title", (0, 130, 700, 70), (0, 190, 580, 70)),
                                  ("Text", (0, 25, 680, 110), (0, 60, 580, 160)),
                                  ("Leave", (-170, -125, 300, FINGER), (0, -110, 420, FINGER)),
                                  ("Close", (170, -125, 300, FINGER), (0, -210, 420, FINGER))):
        part = next(c for c in kids_q if c["name"] == name)
        centre(part, LANDSCAPE, lying[:2], lying[2:])
        centre(part, PORTRAIT, standing[:2], standing[2:])
    canvas += [help_page, question]
    # The notices that come and go at the bottom left take the next step's place meanwhile.
    for name in ("Start info", "Agents at work", "Amulet forged", "Invaders on the map"):
        notice = next(c for c in canvas if c["name"] == name)
        notice["components"].append({"type": "PanelSwitch", "replaces": ["Canvas/Tutorial"]})


def make_map_panels_opaque_dialogs(objects):
    """The map's figures and controls must not read through a panel: every panel colour on the
    map's canvas loses its translucency, and the panels that stop the map become dialogs."""
    canvas = next(o for o in objects if o["name"] == "Canvas")

    def walk(o):
        for c in o.get("components", []):
            colour = c.get("color")
            # Panels are nearly opaque already; fainter images are highlights and flashes.
            if c["type"] == "Image" and isinstance(colour, list) and 0.85 <= colour[3] < 1:
                c["color"] = colour[:3] + [1]
        for child in o.get("children", []):
            walk(child)
    walk(canvas)
    # The mana well takes the point panel's place with its own Close.
    point_panel = next(c for c in canvas["children"] if c["name"] == "Point panel")
    kids = point_panel["children"]
    well = next(c for c in kids if c["name"] == "Mana well")
    well["components"].append({"type": "PanelSwitch", "replaces": [
        "Canvas/Point panel/" + n for n in ("Spy", "Sabotage", "Leave", "Back")]})
    for c in well["children"]:
        if c["name"] == "Close":
            c["components"][1]["color"] = SECONDARY
    # The panels that take the point panel's place draw over the reason beside its controls.
    reason = next(c for c in kids if c["name"] == "Action reason")
    kids.remove(reason)
    kids.insert(min(kids.index(well), kids.index(next(c for c in kids if c["name"] == "Enemy army"))),
                reason)
    for child in canvas["children"]:
        if child["name"] in MAP_DIALOGS or child["name"].startswith(("Mission ", "Battle ")):
            make_modal(child)


def first_ride_marker():
    """A golden glow and banner at Brookford, the first battle, until a village is founded there:
    the founded village's "Builder" enters the trigger, also at every load once it stands."""
    return obj("First ride", [18, 0, -12], components=[
        {"type": "BoxCollider", "size": [10, 6, 10], "center": [0, 3, 0], "isTrigger": True},
        {"type": "TutorialStart", "TutorialGui": "First ride/Marker"}], children=[
        obj("Marker", active=False, children=[
            mesh("Glow", "Cylinder", [0.95, 0.78, 0.25, 0.35], [0, 0.04, 0], [11, 0.04, 11],
                 shader="Unlit/UnlitAlphaWithFade"),
            banner("Banner", [-5.2, 0, 4.2], GOLD, 3.4)])])


def campaign_scene():
    castle, castle_model = castle_point()
    hero = obj("Hero", [11.75, 0.05, -7], [0, 74, 0], tag="Player", layer=7, components=[
        {"type": "CharacterController", "radius": 0.5, "height": 2, "center": [0, 1, 0]},
        {"type": "MobileARPGPlayerMove",
         # No interface areas: the interface keeps the presses that land on it, whatever the
         # screen and the layout.
         "guiPositions": [],
         "guiPositionsXFromRight": [],
         "guiPositionsYFromBottom": [],
         "guiReferenceWidth": 1920},
        {"type": "Animator", "controller": "map_hero"},
        {"type": "PoseModel", "weapon": "sword", "shield": True, "mounted": True, "tunic": PLAYER},
        {"type": "HeroReturn"}],
        children=[obj("Build region", tag="BuildPlace",
                      components=[{"type": "SphereCollider", "radius": 24, "isTrigger": True}]),
                  obj("Seed", [0, 0, 2.5], tag="PlayerSeeder")])
    managers = [obj("Village manager", components=[
        {"type": "PrefabManager", "prefab": "Founded village", "filename": "SavedPrefabs.txt",
         "Target": "Hero/Seed", "Price": 200, "NoMoney": "Canvas/No money"}])]
    for i, price in enumerate([150, 150, 250, 350, 350], start=1):
        managers.append(obj("Tower%d manager" % i, components=[
            {"type": "PrefabManager", "prefab": "Tower%d" % i, "filename": "SavedTower%d.txt" % i,
             "Target": "Hero/Seed", "Price": price, "NoMoney": "Canvas/No money"}]))
    bar = fix_top_bar_rect(top_bar())
    B = "Canvas/Top bar/"
    kingdom = obj("Kingdom", components=[
        {"type": "Kingdoom",
         "MoneyText": B + "Treasury/Money", "MaxMoneyText": B + "Ceiling/Max money",
         "TaxesText": B + "Income/Taxes", "ManaText": B + "Mana/Value", "ManaBar": B + "Mana/Bar",
         "KingdomText": B + "Army/Ready", "MaxText": B + "Army size/Maximum",
         "InjuryText": B + "Injured/Injury",
         "StartInfo": "Canvas/Start info", "NoMoney": "Canvas/No money",
         "MainCamera": "Main Camera"},
        {"type": "ScoreMain"}])
    objects = [
        obj("Main Camera", [-3, 14, 5], [42, 130, 0], tag="MainCamera", components=[
            {"type": "Camera", "sky": True, "fogStart": 70, "fogEnd": 160, "farClip": 400},
            {"type": "MobileARPGFollowCameraController", "target": "Hero", "startingDistance": 18,
             "maxDistance": 34, "minDistance": 8, "camXAngle": 42, "targetHeight": 1.5,
             "rotationDamping": 1.5}]),
        obj("Sun", [0, 20, 0], [50, -30, 0], components=[
            {"type": "DirectionalLight", "intensity": 1.05}]),
        obj("Ground", components=[{"type": "MeshCollider", "primitive": "plane", "size": [220, 1, 220]}],
            children=[mesh("Grass", "Plane", GRASS, [0, 0, 0], [22, 1, 22])]),
        kingdom,
        obj("Map panel", components=[kingdom_point_behaviour()]),
        castle, castle_model,
        points(), roads(), river(), forests(), mountains(), pickups(),
        obj("Next step", components=[
            {"type": "NextStepHint", "Notice": "Canvas/Tutorial", "Text": "Canvas/Tutorial/Text",
             "UpgradePrice": 150}]),
        first_ride_marker(),
        hero,
    ] + managers + [
        obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1920, 1080]}],
            children=[bar, point_panel()] + notices()),
        # The battles' losses become the army's injury at every load.
        obj("Army losses", components=[{"type": "ArmyLosses"}]),
        obj("Keys", components=[back_key(), {"type": "RestartScene", "Scene": "Campaing"}]),
        obj("Title door", components=[{"type": "Demo_LoadScene"}]),
    ]
    campaign_stats.extend_campaign(objects)
    menu_scenes.extend_campaign(objects)
    campaign_enemies.extend_campaign(objects, hero)
    campaign_first_minutes.extend_campaign(objects)
    objects = campaign_relations.extend_campaign(sys.modules[__name__], objects)
    campaign_magic.extend_campaign(objects)
    campaign_wayside.extend_campaign(objects)
    campaign_layout.arrange_campaign(objects)
    campaign_phone_layout.arrange_for_phones(objects)
    change_feed(objects)
    campaign_halos.add_halos(objects)
    make_map_panels_opaque_dialogs(objects)
    options_a_finger_apart(objects)
    map_ways_out(objects)
    write("scenes/Campaing.json", {
        "name": "Campaing",
        "description": "The campaign map: the player's castle in the middle, fifteen territory points of the four kingdoms and the undead lands around it, roads, forests, a river with two bridges and gold to find.",
        "objects": objects})


# The content modules build on the helpers above, so they come in once those are defined.
import campaign_relations  # noqa: E402
import campaign_stats  # noqa: E402
import menu_scenes  # noqa: E402
import campaign_enemies  # noqa: E402
import campaign_first_minutes  # noqa: E402
import campaign_magic  # noqa: E402
import campaign_controls  # noqa: E402
import campaign_layout  # noqa: E402
import campaign_levels  # noqa: E402
import campaign_phone_layout  # noqa: E402
import campaign_halos  # noqa: E402
import campaign_wayside  # noqa: E402
import front_wayside  # noqa: E402


if __name__ == "__main__":
    campaign_levels.check_map(sys.modules[__name__])
    templates()
    campaign_stats.templates()
    campaign_enemies.templates(write)
    campaign_wayside.templates()
    title_scene()
    end_scene()
    campaign_scene()
    menu_scenes.write_all()
    front_wayside.extend_menu()
    campaign_controls.demo_scenes()
