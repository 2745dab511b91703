"""The enemy kingdoms on the campaign map and the kingdom's paid actions.

Adds to "Campaing": the relations (levels, markers, invasion bars, tributes, bought time), the
four enemy camps with their supply carriers, the four invasion objects with their marching
columns, the invasion notices and the heal panel reached from the army figure of the top bar (mana is
refilled at the map's mana points). Adds to the title screen the new-campaign control. The helpers of
make_campaign (obj, mesh, label, button, ...) come in as `kit`.
"""

import math

# prefix, name, banner colour, guard figure, road from the kingdom's seat to the castle gate,
# tribute price (the castle alone holds a ceiling of 250). The roads follow the map's road links.
REALMS = [
    ("R", "Rebels", "#a83a2a", "Guard Rebels", [(-34, -56), (10, -38), (18, -12), (0, 11)], 200),
    ("N", "North", "#8a9bb0", "Guard North", [(22, 72), (-10, 44), (-20, 34), (-16, 16), (0, 11)], 300),
    ("E", "Elves", "#2f8a5a", "Guard Elves", [(-76, 34), (-50, 8), (-26, -10), (-16, 16), (0, 11)], 300),
    ("O", "Orcs", "#5d7a2a", "Guard Orcs", [(76, -46), (48, -18), (24, 14), (18, -12), (0, 11)], 350),
]
# Member names that do not follow the prefix: the camp and invasion objects.
CAMP_FIELD = {"R": "SpawnEnemyRebelsCamp", "N": "SpawnEnemyNortonCamp", "E": "SpawnEnemyElfCamp",
              "O": "SpawnEnemyOrcCamp"}
INVASION_FIELD = {"R": "SpawnEnemyRebels", "N": "SpawnEnemyNort", "E": "SpawnEnemyElf",
                  "O": "SpawnEnemyOrc"}
SLIDER_FIELD = {"R": "RebelsKBar", "N": "NortKBar", "E": "ElfKBar", "O": "OrcKBar"}
TRIBUTE_OP = {"R": "RebelsTribute", "N": "NortTribute", "E": "ElfTribute", "O": "OrcTribute"}
MARKERS = [("Neutral", "#4a9a5a"), ("Poor", "#b8a23a"), ("Alert", "#d8822a"),
           ("Invasion", "#c8462a"), ("War", "#8a1a1a")]
BUY_TIME_PRICE = 150
# The Rebels are restless from the first day; the others wait to be provoked. A new campaign
# started from the title writes the same (EnemyKingdoomsDiplomancy::kNewCampaignLevels).
START_LEVELS = {"RebelsK": 1}

CANVAS = "Canvas/"
PANEL = CANVAS + "Relations panel/"
CARRIER_SPEED = 4.0
COLUMN_SPEED = 2.5


def along(a, b, metres):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    return (round(a[0] + dx / length * metres, 2), round(a[1] + dz / length * metres, 2))


def side(a, b, metres):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    return (round(-dz / length * metres, 2), round(dx / length * metres, 2))


def yaw(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 2)


def route(start, rest):
    return [[start[0], 0.05, start[1]]] + [[x, 0.05, z] for x, z in rest]


# ---------------------------------------------------------------------------------------------
# Templates: the carriers, the marching columns and what a caught carrier leaves behind


def templates(kit):
    out = {}
    for prefix, name, colour, guard, road, _ in REALMS:
        start = along(road[0], road[1], 14)
        carrier = kit.obj("Supply carrier " + name, components=[
            {"type": "BoxCollider", "size": [2.4, 2.4, 3.2], "center": [0, 1.2, 0], "isTrigger": True},
            {"type": "SupplyEnemy", "ragdoll": "Gold sparkle"},
            {"type": "RoadWalker", "Route": route(start, road[1:]), "Speed": CARRIER_SPEED}],
            children=[
                kit.mesh("Cart", "Cube", kit.WOOD, [0, 0.8, 0], [1.4, 0.7, 2.2]),
                kit.mesh("Load", "Cube", "#d8c890", [0, 1.4, -0.2], [1.2, 0.6, 1.4]),
                kit.mesh("Wheel L", "Cylinder", "#4a3420", [0.8, 0.45, 0], [0.9, 0.08, 0.9], [0, 0, 90]),
                kit.mesh("Wheel R", "Cylinder", "#4a3420", [-0.8, 0.45, 0], [0.9, 0.08, 0.9], [0, 0, 90]),
                kit.banner("Flag", [0.5, 0, -1.0], colour, 2.6),
                dict(kit.obj("Driver", [0, 0, 1.6]), template=guard),
            ])
        out[carrier["name"]] = carrier
        begin = along(road[0], road[1], 8)
        soldiers = []
        for i in range(6):
            soldiers.append(dict(kit.obj("Soldier %d" % (i + 1), [(-0.9 if i % 2 else 0.9), 0, -1.6 * (i // 2)]),
                                 template=guard))
        import campaign_enemies  # here: it imports make_campaign, which imports this module
        # The column is an enemy army: met on the road it opens the enemy-army panel for its
        # kingdom's battle, as hard as the lands it comes from.
        column = kit.obj("Invasion column " + name, tag="Enemy", components=[
            {"type": "RoadWalker", "Route": route(begin, road[1:]), "Speed": COLUMN_SPEED},
            kit.trigger_box([4, 3, 6], [0, 1.5, -1.2]),
            {"type": "DamageManagerEnemy", "EnemyTip": campaign_enemies.ARMIES[name][0],
             "Level": campaign_enemies.ARMY_LEVELS[name], "camSpawner": "Enemy army camera"}],
            children=[kit.banner("Standard", [0, 0, 1.6], colour, 3.6)] + soldiers)
        out[column["name"]] = column
    for name, content in out.items():
        kit.write("templates/%s.json" % name, content)


# ---------------------------------------------------------------------------------------------
# The map: camps and invasion objects


def camps(kit):
    out = []
    for prefix, name, colour, guard, road, _ in REALMS:
        at = along(road[0], road[1], 12)
        off = side(road[0], road[1], 6)
        camp_at = (round(at[0] + off[0], 2), round(at[1] + off[1], 2))
        spawn_at = along(road[0], road[1], 14)
        camp = kit.obj(name + " camp", [camp_at[0], 0, camp_at[1]], [0, yaw(road[0], road[1]), 0],
                       active=False, children=[
                           kit.tent("Tent 1", [-1.6, 0, 0.6], colour),
                           kit.tent("Tent 2", [1.4, 0, -0.8], "#d8c8a8"),
                           kit.mesh("Crates", "Cube", kit.WOOD, [0.2, 0.4, 2.0], [1.2, 0.8, 0.9]),
                           kit.banner("Camp banner", [2.4, 0, 1.4], colour, 3.4),
                       ])
        # The carrier is made on the road 5.5 s after the camp shows, unless something passed
        # through the spawner first. It sits under the camp, so it waits for the camp to show.
        local = world_to_local(spawn_at, camp_at, yaw(road[0], road[1]))
        camp["children"].append(kit.obj("Carrier spawner", [local[0], 0, local[1]], components=[
            {"type": "SphereCollider", "radius": 1.0, "center": [0, 1, 0], "isTrigger": True},
            {"type": "SpawnEnemy", "EnemyRebel": "Supply carrier " + name}]))
        lands = kit.obj(name + " lands", children=[camp])
        out.append(lands)
        begin = along(road[0], road[1], 8)
        invasion = kit.obj(name + " invasion", [begin[0], 0, begin[1]], [0, yaw(road[0], road[1]), 0],
                           active=False, components=[
                               {"type": "InvasionForce", "Army": "Invasion column " + name}])
        lands["children"].append(invasion)
    return kit.obj("Enemy kingdoms", children=out)


def world_to_local(point, origin, yaw_degrees):
    dx, dz = point[0] - origin[0], point[1] - origin[1]
    a = math.radians(yaw_degrees)
    # Inverse of a turn about Y by the camp's yaw.
    return (round(dx * math.cos(a) - dz * math.sin(a), 2), round(dx * math.sin(a) + dz * math.cos(a), 2))


def relations_panel(kit):
    rows = []
    x_name, x_marker0, marker_step, x_bar, x_tribute = -600, -390, 124, 270, 585
    rows.append(kit.label("Title", "The four kingdoms", [0, 352], [1100, 70], 46, kit.GOLD))
    rows.append(kit.label("Help", "Provoking a kingdom at one of its points raises its hostility; a tribute lowers it. "
                                  "The bar fills towards its next invasion.",
                          [0, 300], [1400, 40], 22, kit.TEXT_DIM))
    for i, (marker, colour) in enumerate(MARKERS):
        rows.append(kit.label("Header " + marker, marker, [x_marker0 + i * marker_step, 250], [118, 32], 22, kit.TEXT_DIM))
    rows.append(kit.label("Header invasion", "Towards invasion", [x_bar, 250], [260, 32], 22, kit.TEXT_DIM))
    for r, (prefix, name, colour, _, _, price) in enumerate(REALMS):
        y = 172 - r * 124
        row = [
            kit.image("Flag", colour, [-90, 0], [20, 90]),
            kit.label("Name", name, [0, 0], [170, 60], 34, kit.TEXT),
        ]
        markers = []
        for i, (marker, mcolour) in enumerate(MARKERS):
            slot_x = x_marker0 - x_name + i * marker_step
            markers.append(kit.image(marker + " slot", [0.25, 0.22, 0.18, 0.9], [slot_x, 0], [112, 80]))
            markers.append(kit.image(marker, mcolour, [slot_x, 0], [112, 80], active=False, children=[
                kit.label("Caption", marker, [0, 0], [108, 40], 20, kit.TEXT)]))
        bar = kit.obj("Bar", active=False, components=[kit.rect(pos=(x_bar - x_name, 0), size=(260, 80))], children=[
            kit.obj("Invasion bar", components=[kit.rect(pos=(0, 0), size=(240, 34)),
                                                 {"type": "Image", "color": "#2a2a3a", "sprite": "bar_back"},
                                                 {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0,
                                                  "interactable": False, "fill": "./Fill"}],
                    children=[kit.obj("Fill", components=[kit.rect(size=(0, 0)),
                                                          {"type": "Image", "color": "#c8462a", "sprite": "bar_fill"}])]),
        ])
        peace = kit.label("At peace", "At peace with you", [x_bar - x_name, 0], [260, 60], 26, "#8ac87a")
        tribute = kit.button("Tribute", "Tribute  %d" % price, [x_tribute - x_name, 0], [250, 104],
                             [kit.call("Kingdom", TRIBUTE_OP[prefix], price)], font=28)
        accepted = kit.label("Tribute accepted", "Tribute accepted: their anger cools",
                             [x_bar - x_name, -46], [420, 30], 20, kit.GOLD)
        accepted["active"] = False
        rows.append(kit.obj(name, components=[kit.rect(pos=(x_name, y), size=(200, 120))],
                            children=row + markers + [bar, peace, tribute, accepted]))
    rows.append(kit.button("Buy time", "Buy time  %d" % BUY_TIME_PRICE, [-380, -340], [440, 104],
                           [kit.call("Kingdom", "BackTimeInvsion", BUY_TIME_PRICE)], "#2a5a8a", font=30))
    rows.append(kit.label("Buy time help", "Bribes and false trails: every kingdom's invasion loses 30.",
                          [-380, -272], [600, 32], 20, kit.TEXT_DIM))
    # In the help's place for a while after a purchase.
    bought = kit.label("Time bought", "Time bought: every invasion is set back", [-380, -272], [600, 32], 20,
                       kit.GOLD, extra=[{"type": "PanelSwitch", "replaces": [PANEL + "Buy time help"],
                                         "restores": True}])
    bought["active"] = False
    rows.append(bought)
    rows.append(kit.label("Last figure caption", "Last change towards invasion", [260, -285], [420, 32], 22, kit.TEXT_DIM))
    rows.append(kit.label("Last figure", "0 ", [260, -335], [200, 50], 36, kit.TEXT))
    rows.append(kit.button("Close", "Close", [600, -340], [220, 104],
                           [kit.call(CANVAS + "Relations panel", "Hide"), kit.call("Kingdom", "PlayTime"),
                            kit.call("Kingdom", "PlayerOn")], font=30))
    return kit.panel("Relations panel", [0, -70], [1560, 820], rows, active=False,
                     extra=[{"type": "PanelSwitch"}])


def heal_panel(kit):
    children = [
        kit.label("Title", "Heal the army", [0, 210], [700, 70], 46, kit.GOLD),
        kit.label("Text", "The injured of your battles do not fight. Surgeons heal them in cycles of 4.5 s, "
                          "each paid when it starts; what is left below one cycle is healed with it.",
                  [0, 120], [780, 110], 24, kit.TEXT),
        kit.button("Heal A", "Heal 150  for 80", [-200, -10], [360, 110], [kit.call("Kingdom", "HealArmyA")], "#2a6a3a", font=28),
        kit.button("Heal B", "Heal 500  for 500", [200, -10], [360, 110], [kit.call("Kingdom", "HealArmyB")], "#2a6a3a", font=28),
        kit.image("Healing", kit.PANEL_LIGHT, [0, -130], [720, 70], active=False, children=[
            kit.label("Text", "Healing under way: the surgeons are at work ...", [0, 0], [700, 60], 24, kit.GOLD)]),
        # Why a cure is greyed out, where the healing notice shows while the surgeons work.
        kit.label("Reason", "", [0, -130], [760, 64], 22, "#ffb070"),
        kit.button("Close", "Close", [0, -230], [240, 104], [kit.call(CANVAS + "Heal panel", "Hide")], font=30),
    ]
    return kit.panel("Heal panel", [0, -20], [880, 580], children, active=False,
                     extra=[{"type": "PanelSwitch"}])


def notices(kit):
    supply = kit.panel("Supply camp notice", [0, -150], [820, 110], [
        kit.label("Text", "An enemy supply camp is up: catch their carriers on the roads for 250 coins.",
                  [0, 0], [800, 100], 26, kit.TEXT)], anchor=(0.5, 1), colour=kit.PANEL_LIGHT, active=False)
    alert = kit.panel("Invasion alert", [0, -150], [820, 110], [
        kit.label("Text", "Enemy troops are gathering: an invasion is near! Pay a tribute or buy time.",
                  [0, 0], [800, 100], 26, "#ffb070")], anchor=(0.5, 1), colour=kit.PANEL_LIGHT, active=False)
    invasion = kit.panel("Invasion notice", [0, -150], [820, 110], [
        kit.label("Text", "Invasion! An enemy force marches on your lands.", [0, 0], [800, 100], 32, "#ff7a5a")],
        anchor=(0.5, 1), colour=[0.3, 0.06, 0.04, 0.92], active=False)
    info = kit.panel("Invaders on the map", [-24, -214], [380, 104], [
        kit.label("Text", "Invaders on the map", [-60, 0], [240, 90], 24, "#ff9a7a"),
        kit.button("Watch", "Watch", [120, 0], [120, 96], [kit.call("Kingdom", "MainCamOff")], font=24)],
        anchor=(1, 1), colour=kit.PANEL_LIGHT, active=False)
    for n in (supply, alert, invasion, info):
        pivot = (0.5, 1) if n is not info else (1, 1)
        n["components"][0] = kit.rect(n["components"][0]["anchorMin"], None, pivot,
                                      n["components"][0]["anchoredPosition"], n["components"][0]["sizeDelta"])
    effects = [
        # Brief words at the foot of the map, on a dark band of their own, clear of the bar's
        # controls and the counters.
        kit.label("Agents at work", "Your agents are at work ...", [0, -250], [600, 56], 26, kit.GOLD, 4,
                  extra=[{"type": "Image", "color": kit.PANEL, "raycastTarget": False}]),
        kit.label("Amulet forged", "The amulet glows with new power", [0, -190], [600, 56], 26, kit.GOLD, 4,
                  extra=[{"type": "Image", "color": kit.PANEL, "raycastTarget": False}]),
        # A flash over the whole screen while the scouts turn: the moment's only interface.
        kit.image("Teleport", [0.55, 0.7, 1, 0.35], [0, 0], [1920, 1080], children=[
            kit.label("Text", "Your scouts turn to the enemy army ...", [0, 0], [600, 60], 34, kit.TEXT)],
            extra=[{"type": "Modal", "dimColor": [0, 0, 0, 0]}]),
    ]
    effects[-1]["components"][0] = kit.stretch()
    for e in effects:
        e["active"] = False
    return [supply, alert, invasion, info] + effects


def top_bar_controls(kit, bar):
    """The relations control under the top bar's left end, and the army figure as the heal control."""
    relations = kit.button("Relations", "Relations", [0, 0], [240, 100],
                           [kit.call(CANVAS + "Relations panel", "Show"), kit.call("Kingdom", "StopTime"),
                            kit.call("Kingdom", "PlayerOff")], font=30)
    relations["components"][0] = kit.rect((0, 1), (0, 1), (0, 1), (24, -108), (240, 100))
    heal_offer = kit.button("Heal offer", "Heal the injured", [0, 0], [300, 100],
                            [kit.call(CANVAS + "Heal panel", "Show")], "#2a6a3a", font=28)
    heal_offer["components"][0] = kit.rect((0, 1), (0, 1), (0, 1), (284, -108), (300, 100))
    for child in bar["children"]:
        if child["name"] == "Army":
            # The army figure opens the heal panel.
            child["components"][0]["sizeDelta"][1] = 88
            child["components"] += [{"type": "Image", "color": [1, 1, 1, 0.06]},
                                    {"type": "Button", "onClick": [kit.call(CANVAS + "Heal panel", "Show")]}]
    return [relations, heal_offer]


def relations_behaviour():
    c = {"type": "EnemyKingdoomsDiplomancy", "PercentText": PANEL + "Last figure",
         "EnemySupplyCamp": CANVAS + "Supply camp notice", "AlertEnemyInvasion": CANVAS + "Invasion alert",
         "EnemyInvasion": CANVAS + "Invasion notice", "InfoInvasionButOff": CANVAS + "Invaders on the map",
         "Kingdom": "Kingdom", "TimeBought": PANEL + "Time bought"}
    c.update(START_LEVELS)
    for prefix, name, _, _, road, _ in REALMS:
        row = PANEL + name + "/"
        for marker, _ in MARKERS:
            c[prefix + marker] = row + marker
        c[prefix + "Bar"] = row + "Bar"
        c[SLIDER_FIELD[prefix]] = row + "Bar/Invasion bar"
        c[prefix + "Dip"] = row + "Tribute accepted"
        c[prefix + "DipButt"] = row + "At peace"
        c[CAMP_FIELD[prefix]] = "Enemy kingdoms/%s lands/%s camp" % (name, name)
        c[INVASION_FIELD[prefix]] = "Enemy kingdoms/%s lands/%s invasion" % (name, name)
    return c


def extend_campaign(kit, objects):
    """Adds the relations, camps, invasions and the heal panel to the campaign's objects."""
    templates(kit)
    by_name = {o["name"]: o for o in objects}
    canvas = by_name["Canvas"]
    bar = next(c for c in canvas["children"] if c["name"] == "Top bar")
    canvas["children"] += top_bar_controls(kit, bar) + [relations_panel(kit), heal_panel(kit)] + notices(kit)
    kingdom = next(c for c in by_name["Kingdom"]["components"] if c["type"] == "Kingdoom")
    by_name["Kingdom"]["components"].append({
        "type": "HealActions", "HealButtonA": CANVAS + "Heal panel/Heal A",
        "HealButtonB": CANVAS + "Heal panel/Heal B", "HealBar": CANVAS + "Heal panel/Healing",
        "ReasonText": CANVAS + "Heal panel/Reason"})
    kingdom.update({"HealBar": CANVAS + "Heal panel/Healing", "HealActivator": CANVAS + "Heal offer",
                    "HealEfekt": CANVAS + "Heal panel/Healing/Text", "SpySaboEfekt": CANVAS + "Agents at work", "AmuletEfekt": CANVAS + "Amulet forged",
                    "TeleportEfekt": CANVAS + "Teleport"})
    # The battles' losses must reach the kingdom before its start shows the heal offer.
    losses = by_name["Army losses"]
    objects.remove(losses)
    objects.insert(objects.index(by_name["Kingdom"]), losses)
    objects.append(kit.obj("Relations", components=[relations_behaviour()]))
    objects.append(camps(kit))
    return objects


# ---------------------------------------------------------------------------------------------
# Title screen


def extend_title(kit, objects):
    """A new-campaign control with a confirmation on the title screen."""
    by_name = {o["name"]: o for o in objects}
    canvas = by_name["Canvas"]
    start_over = kit.button("New campaign", "New campaign", [0, 0], [360, 100],
                            [kit.call("Canvas/Start over", "Show")], kit.BUTTON_GREY, font=30)
    confirm = kit.panel("Start over", [0, 40], [900, 420], [
        kit.label("Title", "Start a new campaign?", [0, 140], [860, 70], 50, kit.GOLD),
        kit.label("Text", "Your treasury, mana, army, relations and statistics start again from nothing, "
                          "and the villages you founded are abandoned. This cannot be undone.",
                  [0, 30], [840, 130], 28, kit.TEXT),
        kit.button("Yes", "Start over", [-180, -130], [320, 104],
                   [kit.call("Front door", "StartGame", component="ScoreMain"),
                    kit.call("Canvas/Start over", "Hide"), kit.call("Front door", "LoadScene")], "#8a2a1a", font=30),
        kit.button("No", "Keep playing", [180, -130], [320, 104], [kit.call("Canvas/Start over", "Hide")], font=30),
    ], active=False, extra=[{"type": "PanelSwitch"}])
    canvas["children"] += [start_over, confirm]
    door = by_name["Front door"]
    door["components"].append({"type": "ScoreMain", "SaveFiles": ["SavedPrefabs.txt"] +
                               ["SavedTower%d.txt" % i for i in range(1, 6)]})
    return objects
