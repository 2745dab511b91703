"""The enemies on the campaign map: the camps of the four kingdoms with their strike cycle, the
enemy armies that march on the castle, and the skirmishes fought at the border villages.

make_campaign.py calls templates() and extend_campaign(); everything here is laid out in
numbers so that the generator stays deterministic.
"""

import math

import campaign_phone_layout as phones
import make_campaign as mc

# Kingdom name as the templates spell it: EnemyTip, tunic, weapon, figure colour of the skin.
ARMIES = {
    "North": (0, "#8a9bb0", "sword", "#e0c0a0"),
    "Undead lands": (1, "#4a4a52", "spear", "#d8d4c0"),
    "Orcs": (2, "#5d7a2a", "sword", "#6a8a3a"),
    "Elves": (3, "#2f8a5a", "bow", "#f0d8b8"),
    "Rebels": (4, "#a83a2a", "spear", "#e0c0a0"),
}

# The castle gate, which the armies march on.
BASE = (0, 10)

# Enemy armies on the map: kingdom, x, z, marching speed. Each marches straight on the gate;
# the Rebels come up from the south, well clear of the hero's start, so that a new player who
# stands reading is not caught.
ARMY_PLACES = [
    ("Rebels", 4, -44, 0.35),
    ("North", -22, 58, 0.3),
    ("Elves", -62, 22, 0.3),
    ("Orcs", 60, -34, 0.25),
    ("Undead lands", 58, 50, 0.25),
]

# The camps, one in the lands of each kingdom: kingdom, x, z, battle level, army shown, and the
# point they are pitched beside: its village, founded, walks into the camp's grounds and breaks
# the camp up. Each stands 11 to 12 m out from its kingdom's seat on the castle's side, its tents
# at the seat's border, clear of the road in (the Elves' on the river's north bank).
CAMPS = [
    ("Rebels", -27.9, -46.8, 28, 32, "Cinderhall"),
    ("North", 12.8, 65.9, 34, 36, "Winterhelm"),
    ("Elves", -65, 39, 47, 38, "Silverglade"),
    ("Orcs", 68.2, -38.2, 54, 44, "Gorthak"),
]
# A founded village lands 2.5 m ahead of the hero anywhere in the point's 10 m square: the
# grounds reach this far round the point's centre, whichever way the camp faces.
GROUNDS_REACH = 10

CAMP_NOTE = "Canvas/Point panel/Enemy/Camp note"

# Skirmishes at the border villages: name, x, z, the village's houses (x, z offsets),
# defenders and raiders (offsets), the raiders' kingdom.
# At Eastmarch the raiders alone lose to the guards; a war band waits at their banner further
# out, and together they burn the village. A hero who rides through to the banner and tears it
# down breaks the band up, and the guards hold.
SKIRMISHES = [
    ("Eastmarch", 44, -2, [(-5, 3), (-6, -3)],
     [(-2, 2), (-2, -1), (-3, 0.5)], [(6, 2), (6, -1), (7, 0.5), (8, 2.5)], "Orcs"),
    ("Westfold", -38, -2, [(5, 3), (6, -3)],
     [(2, 2), (2, -1), (3, 0.5), (1, -2.5)], [(-6, 2), (-6, -1), (-7, 0.5)], "Rebels"),
]


# The war band of a skirmish: its banner's offset from the village, the band's places about the
# banner.
WAR_BANDS = {"Eastmarch": ((15, 1), [(-1.5, 1.5), (-1.5, -1.5), (0, 2.5)])}


# Where two patrols clash on the road south-west of the castle.
PATROL_CLASH = (-20, -28)


# The battle (level index) of each kingdom's marching army and invasion column: one of the
# middle battles of its lands, as the armies march from half-way out (campaign_levels.py).
ARMY_LEVELS = {"Rebels": 2, "North": 34, "Undead lands": 40, "Elves": 46, "Orcs": 53}


def facing(x, z, to):
    return round(math.degrees(math.atan2(to[0] - x, to[1] - z)), 1)


def figure(name, at, tunic, weapon, skin, controller, shield=False):
    return mc.obj(name, at, components=[
        {"type": "Animator", "controller": controller},
        {"type": "PoseModel", "weapon": weapon, "shield": shield, "tunic": tunic, "skin": skin}])


def life_bar(height, width=1.2):
    return mc.obj("Health", [0, height, 0], children=[
        mc.obj("Healthbar", components=[{"type": "LifeBar", "size": [width, 0.18]}])])


def war_band(name, kingdom):
    """The raiders' banner of a skirmish with its band about it: the band goes with the banner
    (`DmgFlag`) when the hero rides into it."""
    (bx, bz), places = WAR_BANDS[name]
    tunic = ARMIES[kingdom][1]
    band = [{"name": "Band raider %d" % (i + 1), "template": "Raider " + kingdom,
             "position": [dx, 0, dz], "rotation": [0, -90, 0]} for i, (dx, dz) in enumerate(places)]
    return mc.obj("War banner", [bx, 0, bz], components=[
        mc.trigger_box([3, 3, 3], [0, 1.5, 0]), {"type": "DmgFlag"}],
        children=[mc.banner("Flag", [0, 0, 0], tunic, 3.6),
                  mc.mesh("Skull", "Sphere", "#e8e0c8", [0, 3.9, 0.1], [0.5, 0.5, 0.5])] + band)


def templates(write):
    t = {}
    # The camera rig an army places when the kingdom hands it the view: it looks at the
    # column from ahead, follows it and clears itself away when the view goes back.
    t["Enemy army camera"] = mc.obj("Enemy army camera", components=[
        {"type": "FollowEnemyCam", "Speed": 3},
        {"type": "DeleteParticles", "lifetime": 2.9}],
        children=[mc.obj("View", [0, 7, 13], [28, 180, 0], tag="MainCamera", components=[
            {"type": "Camera", "sky": True, "fogStart": 70, "fogEnd": 160, "farClip": 400}])])

    for kingdom, (tip, tunic, weapon, skin) in ARMIES.items():
        column = []
        for row in range(3):
            for file in range(2):
                column.append(figure("Soldier %d" % (row * 2 + file + 1),
                                     [(file - 0.5) * 1.4, 0, -row * 1.6], tunic, weapon, skin,
                                     "march", shield=tip in (0, 2)))
        standard = mc.obj("Standard", [0, 0, 1.4], children=[
            mc.mesh("Pole", "Cylinder", mc.WOOD, [0, 1.8, 0], [0.12, 1.8, 0.12]),
            mc.obj("Cloth", [0, 3.0, 0], components=[{"type": "LookTarget", "SmoothTime": 3}],
                   children=[mc.mesh("Flag", "Cube", tunic, [0, 0, 0], [1.3, 0.9, 0.06]),
                             mc.mesh("Stripe", "Cube", mc.GOLD, [0, -0.3, -0.04], [1.3, 0.12, 0.02])])])
        name = "Enemy army " + kingdom
        t[name] = mc.obj(name, tag="Enemy", components=[
            mc.trigger_box([4, 3, 6], [0, 1.5, -1.2]),
            {"type": "DamageManagerEnemy", "EnemyTip": tip, "Level": 0,
             "camSpawner": "Enemy army camera", "unitModel": "Column"},
            {"type": "FollowBase", "Speed": 0.3}],
            children=[mc.obj("Column", children=column), standard])

    # Map fighters: the player's border guards and the raiders of each kingdom.
    def fighter(name, tag, enemy_tag, kind, tunic, weapon, skin, score, fallen, damage):
        return mc.obj(name, tag=tag, components=[
            {"type": "UnitMap", "lives": 100, "damageSpearMan": damage, "damageHuman": 0.04,
             "Type": kind, "Score": score, "attackTag": enemy_tag, "ragdoll": fallen,
             "attackAudio": "sword_clash"},
            {"type": "MapWalker", "speed": 3.2, "stoppingDistance": 1.6},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "Animator", "controller": "map_fighter"},
            {"type": "PoseModel", "weapon": weapon, "shield": kind == 1, "tunic": tunic, "skin": skin},
            {"type": "AudioSource", "clip": "sword_clash", "volume": 0.4, "playOnAwake": False}],
            children=[life_bar(2.3)])

    t["Border guard"] = fighter("Border guard", "Defender", "Raider", 1, mc.PLAYER, "sword",
                                "#e0c0a0", 80, "Fallen footman", 13)
    fallen = {"Orcs": "Fallen orc warrior", "Rebels": "Fallen rebel swordsman"}
    for kingdom in ("Orcs", "Rebels"):
        tip, tunic, weapon, skin = ARMIES[kingdom]
        t["Raider " + kingdom] = fighter("Raider " + kingdom, "Raider", "Defender", 0, tunic,
                                         "sword", skin, 100, fallen[kingdom], 12)

    t["Building fire"] = mc.obj("Building fire", components=[
        {"type": "ParticleSystem", "playOnAwake": True, "duration": 1.5, "looping": False,
         "emissionRate": 40, "bursts": [{"time": 0, "count": 30}], "lifetime": [0.6, 1.2],
         "startSpeed": [1.5, 3], "direction": [0, 1, 0], "spread": 35, "radius": 1.2,
         "gravity": [0, 1, 0], "startSize": 0.6, "endSize": 0.1,
         "colourOverLife": [{"time": 0, "colour": "#ffb040"}, {"time": 1, "colour": [0.3, 0.3, 0.3, 0]}],
         "maxParticles": 90},
        {"type": "DeleteParticles", "lifetime": 3}])
    t["Border house"] = mc.obj("Border house", tag="Defender", components=[
        {"type": "UnitMapPoint", "lives": 150, "LessCoin": 120, "efefktDmg": "Building fire"},
        {"type": "BoxCollider", "size": [1.6, 1.6, 1.4], "center": [0, 0.8, 0]}],
        children=[mc.house("House", [0, 0, 0], "#d8c8a0", mc.ROOF), life_bar(2.6, 1.8)])

    for name, x, z, houses, defenders, raiders, kingdom in SKIRMISHES:
        units = []
        for i, (dx, dz) in enumerate(defenders):
            units.append({"name": "Guard %d" % (i + 1), "template": "Border guard",
                          "position": [dx, 0, dz], "rotation": [0, 90 if dx > 0 else -90, 0]})
        for i, (dx, dz) in enumerate(raiders):
            units.append({"name": "Raider %d" % (i + 1), "template": "Raider " + kingdom,
                          "position": [dx, 0, dz], "rotation": [0, -90 if dx > 0 else 90, 0]})
        if name in WAR_BANDS:
            units.append(war_band(name, kingdom))
        t["Skirmish " + name] = mc.obj("Skirmish " + name, children=units)

    # A clash of patrols on the road south-west: plain map units, an archer on each side, and no
    # money moving either way.
    def patrol(name, tag, enemy_tag, kind, tunic, weapon, archer):
        comps = [
            {"type": "UnitStrategyMap", "lives": 80, "damage": 9 if archer else 12, "Type": kind,
             "attackTag": enemy_tag, "ragdoll": "Fallen archer" if archer else "Fallen footman",
             "attackAudio": "sword_clash"},
            {"type": "MapWalker", "speed": 3.0, "stoppingDistance": 9 if archer else 1.6},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "Animator", "controller": "map_fighter"},
            {"type": "PoseModel", "weapon": weapon, "tunic": tunic},
            {"type": "AudioSource", "clip": "sword_clash", "volume": 0.4, "playOnAwake": False}]
        children = [life_bar(2.3)]
        if archer:
            comps.append({"type": "ArcherStrategMap", "arrow": "Arrow", "arrowSpawner": "Hand",
                          "animationArrow": "Hand/Held"})
            children.append(mc.obj("Hand", [0.3, 1.5, 0.5], children=[
                mc.obj("Held", active=False, children=[
                    mc.mesh("Shaft", "Cube", mc.WOOD, [0, 0, 0.3], [0.05, 0.05, 0.7])])]))
        return mc.obj(name, tag=tag, components=comps, children=children)

    rebels = ARMIES["Rebels"][1]
    members = [("Scout rider", "Scout", "Outlaw", 1, mc.PLAYER, "sword", False),
               ("Scout archer", "Scout", "Outlaw", 1, mc.PLAYER, "bow", True),
               ("Outlaw", "Outlaw", "Scout", 0, rebels, "spear", False),
               ("Outlaw archer", "Outlaw", "Scout", 0, rebels, "bow", True)]
    for m in members:
        t[m[0]] = patrol(*m)
    units = []
    for i, (who, dx, dz) in enumerate([("Scout rider", -3, 1), ("Scout rider", -3, -1),
                                       ("Scout archer", -7, 0), ("Outlaw", 4, 1.5),
                                       ("Outlaw", 4, -0.5), ("Outlaw archer", 8, 0.5)]):
        units.append({"name": "%s %d" % (who, i + 1), "template": who, "position": [dx, 0, dz],
                      "rotation": [0, 90 if dx < 0 else -90, 0]})
    t["Skirmish Ridgewatch"] = mc.obj("Skirmish Ridgewatch", children=units)

    for name, content in t.items():
        write("templates/%s.json" % name, content)
    return t


def point_at(name):
    for p in mc.POINTS:
        if p[0] == name:
            return p[2], p[3]
    raise KeyError("camp beside '%s', which is no point of the map" % name)


def grounds(x, z, yaw, beside):
    """The camp's trigger in its own frame: its tents and the whole square of the point it stands
    beside, so that a village founded anywhere there walks into the camp."""
    px, pz = point_at(beside)
    a = math.radians(yaw)
    # The point's centre turned back by the camp's yaw.
    dx, dz = px - x, pz - z
    lx, lz = dx * math.cos(a) - dz * math.sin(a), dx * math.sin(a) + dz * math.cos(a)
    lo = [min(-4.5, lx - GROUNDS_REACH), min(-4.5, lz - GROUNDS_REACH)]
    hi = [max(4.5, lx + GROUNDS_REACH), max(4.5, lz + GROUNDS_REACH)]
    size = [round(hi[0] - lo[0], 2), 4, round(hi[1] - lo[1], 2)]
    return mc.trigger_box(size, [round((lo[0] + hi[0]) / 2, 2), 2, round((lo[1] + hi[1]) / 2, 2)])


def camp(kingdom, x, z, level, army, beside):
    tip, tunic, weapon, skin = ARMIES[kingdom]
    tentc = mc.KINGDOMS[tip][2]
    yaw = facing(x, z, BASE)
    force = [figure("Rider %d" % (i + 1), [(i - 1.5) * 1.5, 0, 7 + (i % 2)], tunic, weapon, skin,
                    "march", shield=tip in (0, 2)) for i in range(4)]
    return mc.obj("Camp " + kingdom, [x, 0, z], [0, yaw, 0], components=[
        grounds(x, z, yaw, beside),
        {"type": "EnemyKingdoomSeeder", "NorthStrikePrepare": "./Strike prepared",
         "NorthStrike": "./Strike", "SpawnEnemy": "./Strike force",
         "BattleButton": "./Battle standard",
         "StrikeRow": "Canvas/Camps/Rows/%s" % kingdom, "StrikeBoard": "Canvas/Camps",
         "StrikeText": "Canvas/Camps/Rows/%s/Value" % kingdom}],
        children=[
            mc.tent("Tent 1", [-2.5, 0, -1.5], tentc), mc.tent("Tent 2", [2.4, 0, -2.0], tentc),
            mc.tent("Tent 3", [0, 0, -3.6], tentc),
            mc.mesh("Camp fire", "Sphere", "#e8702a", [0, 0.2, 0], [0.7, 0.35, 0.7]),
            mc.obj("Strike prepared", active=False, children=[
                mc.mesh("Smoke", "Sphere", [0.85, 0.85, 0.8, 0.55], [0, 3.2, 0], [1.8, 2.4, 1.8],
                        shader="Unlit/UnlitAlphaWithFade"),
                mc.banner("War horn", [1.2, 0, 1.2], "#e8c04a", 3.2)]),
            mc.obj("Strike", active=False, children=[
                mc.banner("War banner", [0, 0, 2.0], "#d02a1a", 5.0),
                mc.mesh("Blaze", "Sphere", [1, 0.45, 0.1, 0.7], [0, 1.2, 0], [1.4, 2.2, 1.4],
                        shader="Unlit/UnlitAlphaWithFade")]),
            mc.obj("Strike force", children=force),
            mc.obj("Battle standard", [0, 0, 5.2], components=[
                mc.trigger_box([4, 3, 3], [0, 1.5, 0]),
                {"type": "CampBattle", "Level": level, "EnemyTip": tip, "ArmySize": army,
                 "EndedBy": "Territory/" + beside, "Note": CAMP_NOTE}],
                children=[mc.banner("Standard", [0, 0, 0], tunic, 3.4),
                          mc.mesh("Shield", "Cube", mc.GOLD, [0, 1.6, 0.1], [0.7, 0.8, 0.1])]),
        ])


def camps_panel():
    """The strike counters: a row for each camp while it prepares a strike, with the time left
    before its riders go out; the box shows only while one does."""
    rows = []
    for kingdom, *_rest in CAMPS:
        rows.append(mc.obj(kingdom, active=False, components=[mc.rect(size=(256, 38))], children=[
            mc.label("Caption", kingdom, [0, 0], [100, 38], 22, mc.TEXT_DIM, 3, (0, 0.5), (0, 0.5)),
            mc.label("Value", "strike in 20 s", [0, 0], [156, 38], 22, mc.TEXT, 5, (1, 0.5), (1, 0.5))]))
    # The shown rows close up under the title, whichever camps still stand.
    listing = mc.obj("Rows", components=[
        mc.rect((0, 1), (0, 1), (0, 1), (12, -48), (256, 160)),
        {"type": "GridLayout", "cellSize": [256, 38], "spacing": [0, 2], "constraint": 1,
         "constraintCount": 1}], children=rows)
    p = mc.image("Camps", mc.PANEL, [24, -110], [280, 216], (0, 1), (0, 1), active=False, children=[
        mc.label("Title", "Camp strikes in preparation", [0, -8], [264, 32], 22, mc.GOLD, 4,
                 (0.5, 1), (0.5, 1)), listing])
    # A figure to read, not a control: touches on it reach the ground.
    p["components"][1]["raycastTarget"] = False
    return p


def border_villages():
    out = []
    for name, x, z, houses, *_rest in SKIRMISHES:
        parts = []
        for i, (dx, dz) in enumerate(houses):
            parts.append({"name": "House %d" % (i + 1), "template": "Border house",
                          "position": [x + dx, 0, z + dz], "rotation": [0, 90 * i, 0]})
        parts.append(mc.obj("Watch " + name, [x, 0, z], components=[
            mc.trigger_box([16, 6, 16], [0, 3, 0]),
            {"type": "PrefabSpawner", "PrefabForSpawn": "Skirmish " + name}]))
        out.append(mc.obj(name, children=parts))
    return mc.obj("Border villages", children=out)


def patrol_clash():
    x, z = PATROL_CLASH
    return mc.obj("Ridgewatch", [x, 0, z], components=[
        mc.trigger_box([16, 6, 16], [0, 3, 0]),
        {"type": "PrefabSpawner", "PrefabForSpawn": "Skirmish Ridgewatch"}])


def ambush():
    archer = mc.obj("Ambush archer", [17, 0, -29], [0, -60, 0], components=[
        mc.trigger_box([8, 4, 8], [0, 2, 0]),
        {"type": "Attack"},
        # Nothing drives his animator but the hero's coming: the strike plays through once.
        {"type": "Animator", "controller": "ambush_archer"},
        {"type": "PoseModel", "weapon": "bow", "tunic": ARMIES["Rebels"][1]}])
    flag = mc.obj("Ambush flag", [14, 0, -24], components=[
        mc.trigger_box([3, 3, 3], [0, 1.5, 0]), {"type": "DmgFlag"}],
        children=[mc.banner("Flag", [0, 0, 0], "#d02a1a", 2.6)])
    return mc.obj("Ambush", children=[archer, flag])


def gate():
    beacons = mc.obj("Beacons", active=False, children=[
        mc.mesh("Beacon %d" % (i + 1), "Sphere", [1, 0.55, 0.1, 0.8], [x, 5.0, z], [0.9, 1.3, 0.9],
                shader="Unlit/UnlitAlphaWithFade")
        for i, (x, z) in enumerate([(5, 13), (-5, 13), (5, 23), (-5, 23)])])
    return [mc.obj("Royal gate", [BASE[0], 0, BASE[1]], tag="Base", components=[
        mc.trigger_box([36, 6, 36], [0, 3, 0]), {"type": "AiActivator", "FightAILook": "Beacons"}]),
        beacons]


def armies():
    out = []
    for kingdom, x, z, speed in ARMY_PLACES:
        out.append({"name": "Army of the " + kingdom if kingdom != "Undead lands" else "Undead host",
                    "template": "Enemy army " + kingdom, "position": [x, 0, z],
                    "rotation": [0, facing(x, z, BASE), 0],
                    "set": {"DamageManagerEnemy": {"Level": ARMY_LEVELS[kingdom]},
                            "FollowBase": {"Speed": speed}}})
    return mc.obj("Enemy armies", children=out)


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    raise KeyError(name)


def army_panel(canvas):
    """The enemy-army panel of the point panel: the kind of the army met, and controls that let
    the clock run again whichever way the player goes."""
    point_panel = find(canvas["children"], "Point panel")
    P = "Canvas/Point panel/"
    panel = find(point_panel["children"], "Enemy army")
    resume = mc.call("Kingdom", "PlayTime")
    hide = mc.call(P + "Enemy army", "Hide", component="PanelSwitch")
    leave = [mc.call("Map panel", "LeavePoint"), mc.call("Map panel", "PointExit"),
             mc.call("Kingdom", "PlayerOn"), hide, resume]
    # A dialog in the point panel's place while the clock stands: the point's own figures and
    # controls say nothing of an army on the road, so they give way to it. Attack and Leave stay
    # under it, out of a finger's reach, as the autoplay and the panel's rules know them.
    panel["components"][0] = mc.stretch()
    panel["components"][1]["color"] = mc.PANEL_OVER
    panel["components"] += [
        {"type": "PanelSwitch", "replaces": [P + n for n in (
            "Enemy", "Spy", "Sabotage", "Back", "Found village", "Invasion info")]},
        mc.modal()]
    panel["children"] = [
        mc.label("Title", "An enemy army", [0, 300], [480, 60], 40, mc.GOLD),
        mc.label("Kind", "Enemy army", [0, 200], [480, 50], 30, mc.TEXT),
        mc.label("Text", "It bars the road. Attack it, or let it pass and ride on.", [0, 80], [460, 120], 26, mc.TEXT_DIM),
        mc.button("Fight", "Attack", [0, -120], [360, 80],
                  [resume, mc.call("Map panel", "StartBattle")], mc.DANGER, font=30),
        mc.button("Let it pass", "Let it pass", [0, -240], [360, 80], leave, mc.SECONDARY, font=30)]
    for b in point_panel["children"]:
        clicks = None
        for c in b.get("components", []):
            if c.get("type") == "Button":
                clicks = c["onClick"]
        if clicks is None:
            continue
        if b["name"] == "Attack":
            clicks.insert(0, resume)
        elif b["name"] in ("Leave", "Back"):
            clicks.extend([hide, resume])


def camp_note(canvas):
    """The camp's line on the point panel, in the place of the founding control a camp never
    offers; the standard writes it and shows it while the hero stands there."""
    enemy = find(find(canvas["children"], "Point panel")["children"], "Enemy")
    note = mc.label("Camp note", "", [0, -98], [460, 72], 22, mc.GOLD)
    note["active"] = False
    for orientation, place in ((phones.LANDSCAPE, (215, -118, 410, 100)),
                               (phones.PORTRAIT, (0, -298, 580, 84))):
        phones.centre(note, orientation, place[:2], place[2:])
    enemy["children"].append(note)


def extend_campaign(objects, hero):
    """Adds the camps, armies, skirmishes and the enemy-army panel to the campaign scene."""
    kingdom_point = find(objects, "Map panel")["components"][0]
    kingdom_point["ArmyKindText"] = "Canvas/Point panel/Enemy army/Kind"
    canvas = find(objects, "Canvas")
    army_panel(canvas)
    camp_note(canvas)
    canvas["children"].append(camps_panel())
    at = objects.index(canvas)
    objects[at:at] = gate() + [
        mc.obj("Enemy camps", children=[camp(*c) for c in CAMPS]),
        armies(), border_villages(), patrol_clash(), ambush(),
        mc.obj("Enemy powers", components=[{"type": "AIEnemy"}, {"type": "EnemyKingdoms"}]),
    ]
