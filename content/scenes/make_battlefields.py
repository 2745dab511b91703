#!/usr/bin/env python3
"""Writes the battle scenes of the four enemy kingdoms' lands and their levels in "Level data".

Every field takes the objects the battles need (camera, placement, enemy army, panels, walk
area, ...) from "Green valley", so the scenes stay in step with it, and replaces only its look:
the ground, the obstacles, the light, the sky and the opening title. The levels the campaign map
fights from level 14 on (most on these fields, a few in the rebels' own) follow the hand-written
ones in the level list, which stay as they are.
Run it after a change and check the result with `./realm validate-content`.
"""

import copy
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
BASE_SCENE = "Green valley"
LEVEL_DATA = os.path.join("resources", "Level data.json")

# The enemy formation spawns around x = -16 and the player's grid around x = +16, both up to
# 16 wide; obstacles keep to the middle strip (|x| <= 5) or to the flanks (|z| >= 12) so that
# no formation cell lands on top of one.


def read(path):
    with open(os.path.join(CONTENT, path)) as f:
        return json.load(f)


def write(path, data):
    full = os.path.join(CONTENT, path)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def renderer(name, mesh, color, position, scale, rotation=None, shader=None):
    component = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if shader:
        component["shader"] = shader
    o = {"name": name, "position": position}
    if rotation:
        o["rotation"] = rotation
    o["scale"] = scale
    o["components"] = [component]
    return o


def obstacle(name, position, yaw, size, parts):
    """A blocking object: a box collider and a path-finding obstacle of `size`, standing on the
    ground, drawn by `parts`."""
    box = {"size": size, "center": [0, size[1] / 2, 0]}
    return {
        "name": name,
        "position": [position[0], 0, position[1]],
        "rotation": [0, yaw, 0],
        "components": [dict({"type": "BoxCollider"}, **box), dict({"type": "NavObstacle"}, **box)],
        "children": parts,
    }


def rock(name, position, yaw, size, stone, cap):
    w, h, d = size
    return obstacle(name, position, yaw, size, [
        renderer("Stone", "Sphere", stone, [0, h * 0.45, 0], [w, h, d]),
        renderer("Cap", "Sphere", cap, [w * 0.15, h * 0.7, 0], [w * 0.6, h * 0.45, d * 0.6]),
    ])


def pine(name, position, height, trunk, crown, top):
    return obstacle(name, position, 0, [1.4, height, 1.4], [
        renderer("Trunk", "Cylinder", trunk, [0, height * 0.2, 0], [0.5, height * 0.2, 0.5]),
        renderer("Crown", "Cone", crown, [0, height * 0.6, 0], [3.2, height * 0.6, 3.2]),
        renderer("Top", "Cone", top, [0, height * 0.83, 0], [2.2, height * 0.43, 2.2]),
    ])


def broadleaf(name, position, height, trunk, leaves, light):
    return obstacle(name, position, 0, [1.2, height, 1.2], [
        renderer("Trunk", "Cylinder", trunk, [0, height * 0.3, 0], [0.45, height * 0.3, 0.45]),
        renderer("Leaves", "Sphere", leaves, [0, height * 0.72, 0], [3.6, height * 0.4, 3.6]),
        renderer("Light leaves", "Sphere", light, [0.6, height * 0.85, 0.4],
                 [2.2, height * 0.25, 2.2]),
    ])


def dead_tree(name, position, height, bark):
    return obstacle(name, position, 0, [1.0, height, 1.0], [
        renderer("Trunk", "Cylinder", bark, [0, height / 2, 0], [0.4, height / 2, 0.4]),
        renderer("Branch 1", "Cylinder", bark, [0.6, height * 0.7, 0], [0.15, 0.9, 0.15],
                 rotation=[0, 0, -40]),
        renderer("Branch 2", "Cylinder", bark, [-0.5, height * 0.55, 0.2], [0.12, 0.7, 0.12],
                 rotation=[20, 0, 45]),
    ])


def block(name, position, yaw, size, color, mesh="Cube", top=None):
    w, h, d = size
    parts = [renderer("Body", mesh, color, [0, h / 2, 0], [w, h / 2 if mesh == "Cylinder" else h, d])]
    if top:
        parts.append(renderer("Top", mesh, top, [0, h + 0.05, 0],
                              [w * 1.02, 0.05 if mesh == "Cylinder" else 0.1, d * 1.02]))
    return obstacle(name, position, yaw, size, parts)


def spiked(name, position, height, wood, skull):
    """A totem pole with a skull on top and two spikes."""
    return obstacle(name, position, 0, [1.0, height, 1.0], [
        renderer("Pole", "Cylinder", wood, [0, height / 2, 0], [0.5, height / 2, 0.5]),
        renderer("Skull", "Sphere", skull, [0, height + 0.2, 0], [0.7, 0.6, 0.7]),
        renderer("Spike 1", "Cone", skull, [0.5, height * 0.7, 0], [0.2, 0.6, 0.2],
                 rotation=[0, 0, -70]),
        renderer("Spike 2", "Cone", skull, [-0.5, height * 0.7, 0], [0.2, 0.6, 0.2],
                 rotation=[0, 0, 70]),
    ])


def patch(name, position, size, color, transparent=False, yaw=0):
    """A flat mark on the ground that nothing collides with: a pond, a snow drift, a crack."""
    shader = "Unlit/UnlitAlphaWithFade" if transparent else None
    return renderer(name, "Plane", color, [position[0], 0.02, position[1]],
                    [size[0] / 10, 1, size[1] / 10], rotation=[0, yaw, 0] if yaw else None,
                    shader=shader)


# One description per field. Sky: horizon and zenith colours and the fog distances; sun: its
# direction (pitch, yaw), colour, intensity and the ambient light from the sky and the ground.
FIELDS = [
    {
        "name": "Frozen field",
        "kingdom": "North",
        "description": "A snowfield under a pale sky in the North: ice boulders and snowy pines "
                       "break up the lines, a frozen pond lies in the middle.",
        "title": "The battle of the Frozen Field",
        "turf": "#d4dde5", "verge": "#a2b0bc",
        "sky": {"horizonColor": "#d6dde4", "zenithColor": "#7d93ad", "fogStart": 55, "fogEnd": 150},
        "sun": {"rotation": [22, -40, 0], "color": [0.86, 0.91, 1.0, 1], "intensity": 0.95,
                "ambientSky": [0.55, 0.62, 0.72, 1], "ambientGround": [0.42, 0.45, 0.5, 1]},
        "patches": [("Frozen pond", (0, 0), (8, 16), [0.62, 0.8, 0.92, 0.8], True),
                    ("Drift 1", (-30, 20), (14, 6), "#f2f6f9", False),
                    ("Drift 2", (28, -22), (12, 5), "#f2f6f9", False)],
        "obstacles": [
            lambda: rock("Ice boulder 1", (2, 15), 25, [3.4, 2.4, 4.2], "#bcd2e0", "#f4f8fb"),
            lambda: rock("Ice boulder 2", (-3, -16), -30, [4.2, 2.8, 3.2], "#bcd2e0", "#f4f8fb"),
            lambda: pine("Snowy pine 1", (-4, 10), 6.5, "#5a4030", "#274b3a", "#eef3f6"),
            lambda: pine("Snowy pine 2", (4, -9), 6, "#5a4030", "#274b3a", "#eef3f6"),
            lambda: pine("Snowy pine 3", (-30, 25), 7, "#5a4030", "#274b3a", "#eef3f6"),
            lambda: pine("Snowy pine 4", (33, -24), 7, "#5a4030", "#274b3a", "#eef3f6"),
            lambda: pine("Snowy pine 5", (18, 22), 6.5, "#5a4030", "#274b3a", "#eef3f6"),
            lambda: block("Old palisade", (-18, -22), 8, [12, 2.2, 0.8], "#6e5238", top="#f0f4f7"),
        ],
    },
    {
        "name": "Elven woods",
        "kingdom": "Elves",
        "description": "A glade deep in the elven woods: tall trees close in on both flanks, "
                       "standing stones guard the middle and the light falls green and gold.",
        "title": "The battle of the Elven Woods",
        "turf": "#3f7036", "verge": "#284a22",
        "sky": {"horizonColor": "#d8e6b0", "zenithColor": "#5f9a8a", "fogStart": 45, "fogEnd": 130},
        "sun": {"rotation": [58, -75, 0], "color": [1.0, 0.95, 0.75, 1], "intensity": 1.0,
                "ambientSky": [0.45, 0.6, 0.45, 1], "ambientGround": [0.25, 0.32, 0.2, 1]},
        "patches": [("Clearing", (0, 0), (14, 22), "#4a7a3a", False),
                    ("Brook", (30, 0), (3, 64), [0.3, 0.6, 0.65, 0.6], True)],
        "obstacles": [
            lambda: block("Standing stone 1", (0, 6), 10, [1.2, 3.2, 1.0], "#c9cfc4", top="#8fb37a"),
            lambda: block("Standing stone 2", (-2, -6), -15, [1.2, 2.8, 1.0], "#c9cfc4", top="#8fb37a"),
            lambda: block("Standing stone 3", (3, -1), 40, [1.0, 2.4, 0.9], "#c9cfc4", top="#8fb37a"),
            lambda: broadleaf("Elm 1", (-12, 16), 8, "#e4e0d4", "#2f6a30", "#6fa848"),
            lambda: broadleaf("Elm 2", (10, 17), 9, "#e4e0d4", "#2f6a30", "#6fa848"),
            lambda: broadleaf("Elm 3", (-8, -18), 8.5, "#e4e0d4", "#2f6a30", "#6fa848"),
            lambda: broadleaf("Elm 4", (14, -16), 8, "#e4e0d4", "#2f6a30", "#6fa848"),
            lambda: broadleaf("Elm 5", (-30, 22), 9, "#e4e0d4", "#2f6a30", "#6fa848"),
            lambda: broadleaf("Elm 6", (34, -24), 9, "#e4e0d4", "#2f6a30", "#6fa848"),
            lambda: pine("Fir 1", (-24, -24), 7.5, "#5a4030", "#1f4a2a", "#2f6a38"),
            lambda: pine("Fir 2", (26, 25), 7.5, "#5a4030", "#1f4a2a", "#2f6a38"),
        ],
    },
    {
        "name": "Orc badlands",
        "kingdom": "Orcs",
        "description": "Red dust and cracked earth in the orcish badlands: a mesa and rock "
                       "spires split the field, skull totems mark the horde's ground.",
        "title": "The battle of the Orc Badlands",
        "turf": "#8c6442", "verge": "#5e3b22",
        "sky": {"horizonColor": "#e8b27a", "zenithColor": "#9a5a3a", "fogStart": 60, "fogEnd": 160},
        "sun": {"rotation": [40, -110, 0], "color": [1.0, 0.86, 0.7, 1], "intensity": 1.0,
                "ambientSky": [0.5, 0.4, 0.34, 1], "ambientGround": [0.32, 0.22, 0.15, 1]},
        "patches": [("Crack 1", (0, 2), (1.2, 18), "#3a2416", False),
                    ("Crack 2", (-28, 18), (10, 1), "#3a2416", False),
                    ("Tar pit", (26, -20), (8, 6), [0.12, 0.08, 0.06, 0.9], True)],
        "obstacles": [
            lambda: block("Mesa", (0, 19), 5, [7, 4.5, 9], "#8c5530", top="#b07a48"),
            lambda: block("Rock spire 1", (-2, -14), 0, [2.4, 6, 2.4], "#7a4a2a", mesh="Cylinder"),
            lambda: block("Rock spire 2", (3, -20), 0, [3, 4, 3], "#7a4a2a", mesh="Cylinder"),
            lambda: rock("Boulder", (3, 7), 30, [2.6, 2.0, 2.6], "#8c5a34", "#a06c40"),
            lambda: spiked("Skull totem 1", (-4, -3), 3.2, "#4a2e1c", "#e8dcc0"),
            lambda: spiked("Skull totem 2", (-32, -20), 3.6, "#4a2e1c", "#e8dcc0"),
            lambda: spiked("Skull totem 3", (30, 24), 3.6, "#4a2e1c", "#e8dcc0"),
            lambda: block("Bone fence", (22, -26), -12, [10, 1.4, 0.6], "#d8ccb0"),
        ],
    },
    {
        "name": "Undead marsh",
        "kingdom": "Undead lands",
        "description": "A grey marsh in the undead lands: bog pools and dead trees under a "
                       "purple mist, a ruined crypt and old graves in the middle of the field.",
        "title": "The battle of the Undead Marsh",
        "turf": "#565e48", "verge": "#2c3126",
        "sky": {"horizonColor": "#8a8296", "zenithColor": "#3a3448", "fogStart": 35, "fogEnd": 115},
        "sun": {"rotation": [35, -20, 0], "color": [0.75, 0.85, 0.75, 1], "intensity": 0.75,
                "ambientSky": [0.42, 0.4, 0.5, 1], "ambientGround": [0.22, 0.24, 0.2, 1]},
        "patches": [("Bog pool 1", (-2, 0), (6, 10), [0.16, 0.3, 0.24, 0.9], True),
                    ("Bog pool 2", (-26, 22), (12, 7), [0.16, 0.3, 0.24, 0.9], True),
                    ("Bog pool 3", (24, -22), (10, 8), [0.16, 0.3, 0.24, 0.9], True)],
        "obstacles": [
            lambda: block("Crypt ruin", (1, 16), -8, [6, 3, 4], "#6a6a66", top="#4a5040"),
            lambda: block("Grave 1", (3, -6), 0, [0.9, 1.4, 0.3], "#8a8a84"),
            lambda: block("Grave 2", (-3, -9), 12, [0.9, 1.2, 0.3], "#8a8a84"),
            lambda: block("Grave 3", (2, -12), -8, [0.9, 1.5, 0.3], "#8a8a84"),
            lambda: dead_tree("Dead tree 1", (-3, 8), 5.5, "#3a3430"),
            lambda: dead_tree("Dead tree 2", (4, -19), 6, "#3a3430"),
            lambda: dead_tree("Dead tree 3", (-32, -22), 6.5, "#3a3430"),
            lambda: dead_tree("Dead tree 4", (31, 24), 6.5, "#3a3430"),
            lambda: dead_tree("Dead tree 5", (-14, 25), 5.5, "#3a3430"),
            lambda: rock("Mossy stone", (16, -25), 15, [3, 1.8, 2.6], "#5a5e54", "#4a6a3a"),
        ],
    },
]


def ground(field, base_ground):
    g = copy.deepcopy(base_ground)
    size = g["components"][0]["size"]
    g["children"] = [
        renderer("Turf", "Plane", field["turf"], [0, 0, 0], [size[0] / 10, 1, size[2] / 10],
                 shader="Standard"),
        renderer("Verge", "Cube", field["verge"], [0, -0.6, 0], [150, 1, 124]),
    ] + [patch(name, pos, dim, color, transparent)
         for name, pos, dim, color, transparent in field["patches"]]
    return g


def is_obstacle(o):
    return any(c["type"] == "NavObstacle" for c in o.get("components", []))


def set_curtain_title(objects, title):
    for o in objects:
        if o["name"] != "CanvasStart":
            continue
        for curtain in o["children"]:
            for child in curtain.get("children", []):
                if child["name"] == "Title":
                    label = next(c for c in child["components"] if c["type"] == "Label")
                    label["text"] = title
                    return
    raise SystemExit(f"make_battlefields: '{BASE_SCENE}' has no CanvasStart/Curtain/Title")


def scene(field, base):
    objects = []
    placed = False
    for o in base["objects"]:
        if is_obstacle(o):
            # The base field's obstacles give way to this field's, at the same place in the list.
            if not placed:
                objects.extend(make() for make in field["obstacles"])
                placed = True
            continue
        o = copy.deepcopy(o)
        if o["name"] == "Sun":
            o["rotation"] = field["sun"]["rotation"]
            light = {"type": "DirectionalLight"}
            light.update({k: v for k, v in field["sun"].items() if k != "rotation"})
            o["components"] = [light]
        elif o["name"] == "Ground":
            o = ground(field, o)
        elif o["name"] == "Main Camera":
            for c in o["components"]:
                if c["type"] == "Camera":
                    c.update({"sky": True}, **field["sky"])
        objects.append(o)
    if not placed:
        raise SystemExit(f"make_battlefields: '{BASE_SCENE}' has no obstacle to replace")
    set_curtain_title(objects, field["title"])
    return {"name": field["name"], "description": field["description"], "objects": objects}


# The levels written here, in the order of the level list after the hand-written ones; saves
# keep a level's number, so new ones go at the end.
# A formation is written row by row, the front row (nearest the player) first; a letter stands
# for one of the kingdom's units and "." leaves the cell empty.
UNITS = {
    "North": {"F": "North footman", "S": "North spearman", "A": "North archer", "R": "North rider"},
    "Undead lands": {"K": "Skeleton", "S": "Skeleton spearman", "A": "Skeleton archer"},
    "Orcs": {"W": "Orc warrior", "S": "Orc spearman", "R": "Orc wolf rider"},
    "Elves": {"F": "Elf swordsman", "A": "Elf archer", "M": "Elf mage"},
    "Rebels": {"P": "Rebel peasant", "S": "Rebel swordsman", "C": "Rebel crossbowman"},
}
# The levels before these, written by hand in "Level data".
HAND_WRITTEN = 13
# The Rebels' first battles replace the first hand-written ones at their numbers: the castle's
# strength buys some twenty troops, and a battle may start only once they are nearly all placed,
# so these are sized for that army rather than for a handful.
OPENING = [
    # The first battle of all: the castle's whole army wins it without a spell, be it all
    # footmen or footmen with spearmen behind.
    ("Green valley", "Rebels", ["SSSPSS", "PSPSPS", "SPSPSP", "PSPSPS", "C....C", "......"]),
    ("Green valley", "Rebels", ["SSSSSS", "SPSPSP", "SSSSSS", "PSPSPS", "CCCCCC", "..CC.."]),
    ("Stone ford", "Rebels", ["SSSSSS", "SSSSSS", "PSPSPS", "SSSSSS", "CCCCCC", ".C..C."]),
]

LEVELS = [
    ("Frozen field", "North", ["SFFSF", "FSSFS", "FFFFF", "AA.AA", ".A.A."]),
    ("Undead marsh", "Undead lands", ["KKKKKK", "SKSKSK", "KKKKKK", "SSSSSS", "AAAAAA", "A.AA.A"]),
    ("Undead marsh", "Undead lands", ["SSSSSSS", "KKKKKKK", "KSKSKSK", "KKKKKKK", "SSSSSSS",
                                      "AAAAAAA", "AAA.AAA"]),
    ("Frozen field", "North", ["RSSSSR", "FFFFFF", "SFSFSF", "AAAAAA", "AA..AA", "R....R"]),
    ("Undead marsh", "Undead lands", ["SSSSSSSS", "KKKKKKKK", "KSKSKSKS", "KKKKKKKK", "SSSSSSSS",
                                      "KKKKKKKK", "AAAAAAAA", "AA.AA.AA"]),
    ("Orc badlands", "Orcs", ["WWWWWW", "SWSWSW", "WWWWWW", "SSSSSS", "R....R", "RR..RR"]),
    ("Frozen field", "North", ["RSSSSSR", "FFFFFFF", "SSFFFSS", "FFFFFFF", "AAAAAAA",
                               "AAA.AAA", "RR...RR"]),
    ("Elven woods", "Elves", ["FFFFFFF", "FFFFFFF", "AAAAAAA", "AAMAMAA", "AAAAAAA",
                              "M.M.M.M", "......."]),
    ("Orc badlands", "Orcs", ["RWWWWWR", "WWWWWWW", "SSSSSSS", "WSWSWSW", "WWWWWWW",
                              "SSSSSSS", "RR.R.RR"]),
    ("Elven woods", "Elves", ["FFFFFFFF", "FFFFFFFF", "FAFAFAFA", "AAAAAAAA", "AAMAAMAA",
                              "AAAAAAAA", "MAMAMAMA", "M..MM..M"]),
    ("Orc badlands", "Orcs", ["RWWWWWWR", "WWWWWWWW", "SSSSSSSS", "WWWWWWWW", "WSWSWSWS",
                              "SSSSSSSS", "RWWWWWWR", "RRR..RRR"]),
    ("Elven woods", "Elves", ["FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "AAAAAAAA", "AMAMAMAM",
                              "AAAAAAAA", "MMAMMAMM", "MMMMMMMM"]),
]

# The battles of the campaign map, after those: each kingdom's in a block of its own, easiest
# first, so that spying and sabotage (each one level lower in the list, up to three) keep a
# battle in its kingdom's lands. Every block opens with three lighter forms of its first battle
# for that; campaign_levels.py says which marker fights which.
MAP_LEVELS = [
    ("Rebels", [
        ("Green valley", ["SSSSSSS", "SPSPSPS", "PSPSPSP", "SPSPSPS", "CCCCCCC", "PCPCPCP",
                          ".C.C.C."]),  # the camp
        ("Stone ford", ["SSSSSSS", "SSSSSSS", "PPPPPPP", "SPSPSPS", "CCCCCCC", "PCPCPCP",
                        "C.C.C.C"]),  # Cinderhall
    ]),
    ("North", [
        ("Frozen field", ["FFFFFFF", "FFFFFFF", "SFFFFFS", "FFFFFFF", "AAAAAAA", "RAAAAAR",
                          ".A.A.A."]),
        ("Frozen field", ["RSSSSSR", "FFFFFFF", "SFSFSFS", "FFFFFFF", "AAAAAAA", "RAAAAAR",
                          "R.....R"]),
        ("Frozen field", ["RSSSSSSR", "FFFFFFFF", "SSFFFFSS", "FFFFFFFF", "AAAAAAAA",
                          "AAA..AAA", "R......R", "........"]),  # Winterhelm
    ]),
    ("Undead lands", [
        ("Undead marsh", ["SSSSSSSS", "KKKKKKKK", "AAAAAAAA", "KKKKKKKK", "KKKKKKKK",
                          "KSKSKSKS", "KAK..KAK", "A.A..A.A"]),
        ("Undead marsh", ["SSSSSSSS", "KKKKKKKK", "KKKKKKKK", "SSSSSSSS", "AAAAAAAA",
                          "KKKKKKKK", "AAAAAAAA", "KKKKKKKK"]),
        ("Undead marsh", ["SSSSSSSS", "KKKKKKKK", "KKKKKKKK", "AAAAAAAA", "KKKKKKKK",
                          "AAAAAAAA", "AAAAAAAA", "KKKKKKKK"]),
    ]),
    ("Elves", [
        ("Elven woods", ["FFFFFFFF", "FFFFFFFF", "AAAAAAAA", "AAAAAAAA", "A.A..A.A", "...MM...",
                         "..A..A..", "........"]),
        ("Elven woods", ["FFFFFFFF", "FFFFFFFF", "FAFAFAFA", "AAAAAAAA", "AAMAAMAA", "A.A..A.A",
                         "........", "........"]),
        ("Elven woods", ["FFFFFFFF", "FFFFFFFF", "FAFAFAFA", "AAAAAAAA", "AAMAAMAA", "AAAAAAAA",
                         "........", "........"]),
        ("Elven woods", ["FFFFFFFF", "FFFFFFFF", "FAFAFAFA", "AAAAAAAA", "AMAAAAMA", "AAAAAAAA",
                         "..M..M..", "........"]),  # Silverglade
    ]),
    ("Orcs", [
        ("Orc badlands", ["WWWWWWWW", "SWSWSWSW", "WSWSWSWS", "SSSSSSSS", "SSSSSSSS", "S.S..S.S",
                          "..R..R..", "...R...."]),
        ("Orc badlands", ["WWWWWWWW", "SWSWSWSW", "WSWSWSWS", "SSSSSSSS", "SSSSSSSS", "W.W..W.W",
                          "R.R..R.R", "........"]),
        ("Orc badlands", ["RWWWWWWR", "WWWWWWWW", "SSSSSSSS", "WSWSWSWS", "WSWSWSWS", "W.W..W.W",
                          "R.R..R.R", "........"]),
        ("Orc badlands", ["RWWWWWWR", "WWWWWWWW", "SSSSSSSS", "WSWSWSWS", "WWWWWWWW", "S.S..S.S",
                          "RR.RR.RR", "........"]),  # Gorthak
    ]),
]
LIGHTER_FORMS = 3


def lighter(rows, k):
    """The formation with the last k rows that hold anyone left empty."""
    out = list(rows)
    filled = [i for i, row in enumerate(out) if row.strip(".")]
    for i in filled[len(filled) - k:]:
        out[i] = "." * len(out[i])
    return out


def map_levels():
    """The map's battles in list order: (scene, kingdom, rows)."""
    out = []
    for kingdom, battles in MAP_LEVELS:
        scene, first = battles[0]
        out += [(scene, kingdom, lighter(first, k)) for k in range(LIGHTER_FORMS, 0, -1)]
        out += [(scene, kingdom, rows) for scene, rows in battles]
    return out

# What one enemy is worth in the player's coins: about the price of the player's troop that
# matches it, scaled by its health. Coins needed are the formation's worth and a fifth more,
# rounded up to 50.
WORTH = {
    "North footman": 55, "North spearman": 40, "North archer": 55, "North rider": 125,
    "Skeleton": 35, "Skeleton spearman": 30, "Skeleton archer": 45,
    "Orc warrior": 70, "Orc spearman": 55, "Orc wolf rider": 140,
    "Elf swordsman": 55, "Elf archer": 60, "Elf mage": 150,
    "Rebel peasant": 30, "Rebel swordsman": 55, "Rebel crossbowman": 55,
}


def formation(kingdom, rows):
    g = len(rows)
    for row in rows:
        if len(row) != g:
            raise SystemExit(f"make_battlefields: a {kingdom} formation is not {g} x {g}: {rows}")
    return g, [UNITS[kingdom][c] if c != "." else None for row in rows for c in row]


def coins_needed(units):
    worth = sum(WORTH[u] for u in units if u)
    return int(math.ceil(worth * 1.2 / 50) * 50)


def level_entries(levels=None):
    entries = []
    for name, kingdom, rows in levels if levels is not None else LEVELS + map_levels():
        g, units = formation(kingdom, rows)
        entries.append({"gridSize": g, "units": units, "playerCoins": coins_needed(units),
                        "scene": name})
    return entries


def main():
    base = read(os.path.join("scenes", BASE_SCENE + ".json"))
    names = [f["name"] for f in FIELDS]
    for field in FIELDS:
        write(os.path.join("scenes", field["name"] + ".json"), scene(field, base))

    data = read(LEVEL_DATA)
    kept = data["levels"][:HAND_WRITTEN]
    data["levels"] = level_entries(OPENING) + kept[len(OPENING):] + level_entries()
    write(LEVEL_DATA, data)

    build = read("build.json")
    build["scenes"] += [n for n in names if n not in build["scenes"]]
    with open(os.path.join(CONTENT, "build.json"), "w") as f:
        json.dump(build, f)
        f.write("\n")
    print(f"make_battlefields: wrote {len(FIELDS)} battle scenes and {len(LEVELS) + len(map_levels())} levels "
          f"({len(data['levels'])} in the level list)")


if __name__ == "__main__":
    main()
