"""What the hero meets beside the roads of the campaign map: the old shrine that shows itself
when he rides near and gives up its mana once a visit, a shepherd's flock in the castle's
meadow and the hero's falcon, which flies ahead of him.

make_campaign.py calls templates() and extend_campaign(); the shrine's panel is one of the map's
"Mission " panels, so it takes their dialog look and their phone places.
"""

import make_campaign as mc

# The shrine stands off the roads, far enough from the hero's first place that it shows itself
# only once he rides south-west.
SHRINE = (-2, -35)
SHRINE_PATH = "Wayside/Old shrine site/Old shrine"
SHRINE_PANEL = "Canvas/Mission Old shrine"
MANA = "#5a7ae8"
# The meadow north-west of the castle, beside the Ashwick road.
FLOCK = (-7, 27)


def templates():
    t = {}
    t["Shrine light"] = mc.obj("Shrine light", components=[{
        "type": "ParticleSystem", "playOnAwake": True, "duration": 1.2, "looping": False,
        "emissionRate": 0, "bursts": [{"time": 0, "count": 60}], "lifetime": [0.8, 1.6],
        "startSpeed": [1.5, 3.5], "direction": [0, 1, 0], "spread": 35, "radius": 0.8,
        "gravity": [0, 0.5, 0], "startSize": 0.35, "endSize": 0,
        "colourOverLife": [{"time": 0, "colour": "#b8d0ff"}, {"time": 1, "colour": [0.35, 0.5, 1, 0]}],
        "maxParticles": 80}, {"type": "DeleteParticles", "lifetime": 2}])
    sheep = []
    for i, (x, z, turn) in enumerate([(1.4, 0.6, 20), (-1.2, 1.4, 140), (0.4, -1.6, 260),
                                      (2.4, -1.0, 80), (-2.2, -0.8, 200)]):
        sheep.append(mc.obj("Sheep %d" % (i + 1), [x, 0, z], [0, turn, 0], children=[
            mc.mesh("Fleece", "Sphere", "#ece6d6", [0, 0.55, 0], [0.9, 0.7, 1.2]),
            mc.mesh("Head", "Sphere", "#3a342c", [0, 0.7, 0.62], [0.35, 0.35, 0.4])]))
    shepherd = mc.obj("Shepherd", [-0.4, 0, 0.2], [0, 160, 0], components=[
        {"type": "PoseModel", "weapon": "spear", "tunic": "#8a7a4a", "skin": "#e0c0a0"},
        # The shepherd stands still with his crook: his figure plays no animation.
        {"type": "csAnimationPlay"}])
    t["Flock"] = mc.obj("Flock", children=[shepherd] + sheep)
    for name, content in t.items():
        mc.write("templates/%s.json" % name, content)
    return t


def shrine_panel():
    spirit = SHRINE_PATH + "/Spirit"
    draw = [mc.call(spirit, "TimeON"), mc.call(SHRINE_PATH, "AddMana"),
            mc.call(SHRINE_PATH, "Magic"), mc.call(SHRINE_PATH, "Hide", component="PanelSwitch"),
            mc.call(SHRINE_PANEL, "Hide", component="PanelSwitch")]
    p = mc.panel("Mission Old shrine", [0, 40], [900, 520], colour=mc.PANEL_OVER, active=False,
                 extra=[{"type": "PanelSwitch"}], children=[
        mc.label("Title", "Old shrine", [0, 190], [860, 70], 48, mc.GOLD),
        mc.label("Level", "100 mana, up to your mana's ceiling", [0, 125], [860, 40], 28, mc.TEXT_DIM),
        mc.label("Text", "Standing stones older than the crown. Lay a hand on them and they give up "
                         "their mana, once each time you come back to the map.",
                 [0, 20], [820, 160], 28, mc.TEXT),
        mc.button("Draw", "Draw mana", [-170, -170], [280, 112], draw, "#2a4a9a", font=32),
        mc.button("Refuse", "Ride on", [170, -170], [280, 112], [mc.call(spirit, "Reject")],
                  mc.SECONDARY, font=32)])
    return p


def shrine():
    x, z = SHRINE
    stones = [mc.mesh("Stone %d" % (i + 1), "Cube", "#8a867c", [sx, 0.9, sz], [0.6, 1.8, 0.45],
                      [0, turn, 0])
              for i, (sx, sz, turn) in enumerate([(-1.6, 0.4, 10), (1.5, 0.7, -15), (0.2, 1.8, 0),
                                                  (-0.9, -1.4, 30), (1.1, -1.3, -30)])]
    spirit = mc.obj("Spirit", components=[
        {"type": "BoxCollider", "size": [4, 3, 4], "center": [0, 1.5, 0], "isTrigger": True},
        {"type": "MissionPoint", "LvL": 0, "PointGUI": SHRINE_PANEL}],
        children=[mc.mesh("Glow", "Sphere", [0.45, 0.6, 1, 0.55], [0, 1.2, 0], [1.2, 1.2, 1.2],
                          shader="Unlit/UnlitAlphaWithFade")])
    stone_ring = mc.obj("Old shrine", components=[
        {"type": "Magic"}, {"type": "MagickBack", "magickback": "Shrine light"},
        # Drawn once, the glow and the stones' call go out until the next visit to the map.
        {"type": "PanelSwitch", "panel": "./Spirit"}],
        children=stones + [mc.mesh("Altar", "Cube", mc.STONE, [0, 0.3, 0], [1.2, 0.6, 0.9]), spirit])
    # The hero's build region coming near brings the ring out of the grass.
    return mc.obj("Old shrine site", [x, 0, z], components=[
        mc.trigger_box([3, 3, 3], [0, 1.5, 0]),
        {"type": "ObjectSpawner", "PrefabForSpawn": "./Old shrine"}], children=[stone_ring])


def falcon():
    # Follows the hero's seed point, a little ahead of him, at its own speed.
    return mc.obj("Falcon", [11.75, 0, -4.5], components=[{"type": "PlayerPosition", "Speed": 7}],
                  children=[mc.obj("Bird", [0, 4.2, 0], children=[
                      mc.mesh("Body", "Sphere", "#6a5038", [0, 0, 0], [0.35, 0.3, 0.6]),
                      mc.mesh("Wings", "Cube", "#5a4430", [0, 0.05, 0], [1.5, 0.05, 0.35]),
                      mc.mesh("Head", "Sphere", "#e8dcc0", [0, 0.08, 0.32], [0.2, 0.2, 0.22])])])


def extend_campaign(objects):
    canvas = next(o for o in objects if o["name"] == "Canvas")
    canvas["children"].append(shrine_panel())
    x, z = FLOCK
    flock = mc.obj("Meadow", [x, 0, z], [0, 30, 0],
                   components=[{"type": "AnimePrefabSpawner", "EnemyPrefab": "Flock"}])
    at = objects.index(canvas)
    objects[at:at] = [mc.obj("Wayside", children=[shrine(), flock, falcon()])]
