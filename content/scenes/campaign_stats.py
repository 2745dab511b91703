"""The war record, the win summary and the small markers of the campaign map.

`extend_campaign(objects)` adds to the objects of "Campaing": the realm panel with the
statistics and the summary of a won campaign (opened from the top bar), the win marker at the
last seat, mission points, battle points, mana points and the teleport gate. `templates()` writes
the objects they create at run time.
"""

import json
import os

import make_campaign as mc
from make_campaign import GOLD, PANEL_LIGHT, STONE, TEXT, TEXT_DIM, WOOD
from make_campaign import button, call, image, label, mesh, obj, panel, rect, stretch, tower

MANA = "#5a7ae8"
# Panels over the map that must hide what lies under them.
OPAQUE = [0.09, 0.08, 0.06, 0.98]
REALM = "Canvas/Realm panel"
# Opens "End screen" from the summary of a won campaign.
END_DOOR = "End door"
REFUSED = "Canvas/Battle refused"

# Ranks 1 to 10: badge colour and title.
RANKS = [("#8a5a2a", "Recruit"), ("#9a6a3a", "Militiaman"), ("#a87a4a", "Sergeant"),
         ("#8a8a92", "Captain"), ("#a8a8b0", "Knight"), ("#c8c8d0", "Banneret"),
         ("#c8a040", "Commander"), ("#e8c04a", "Marshal"), ("#b86ad8", "Warlord"),
         ("#e85a4a", "High King")]
NUMERALS = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"]

# Battle offers: name, x, z, level index, the kingdom whose lands they stand in, words.
MISSIONS = [
    ("Burned mill", -6, -6, 0, "Rebels",
     "Raiders burned the mill on the west road and wait in the ashes for the next cart. Drive them off."),
    ("Ford of Ashes", -22, 26, 33, "North",
     "A warband holds the ford below the bridge and takes a toll in blood. Break their hold on the river."),
    ("Tusk raid", 40, -8, 52, "Orcs",
     "Orc riders gather on the road to Tuskridge for a raid on your villages. Strike them before they ride."),
]
# Ambushes: name, x, z.
AMBUSHES = [("Wolf hollow", 14, -25)]
# Battle points: name, x, z, level index, kingdom, words.
BATTLE_POINTS = [
    ("Old watchtower", -38, -1, 1, "Rebels",
     "Deserters hold the old watchtower on the Leafhold road. Take it back for the crown."),
    ("Barrow gate", 27, 25, 39, "Undead lands",
     "The dead walk out of the barrow gate at night. Close it with steel before they reach the river."),
]
MANA_POINTS = [("Castle well", -10, 4), ("Moonwell", -18, -34)]
GATE = ("Old gate", 40, 14)
# The last seat of the four kingdoms: Gorthak, seat of the Orcs.
LAST_SEAT = (76, -46)


def templates():
    mc.write("templates/Ambush band.json", obj("Ambush band", components=[
        # The band runs after the hero for a while, then melts back into the woods.
        {"type": "TeleportMove", "Speed": 4.5},
        {"type": "DeleteParticles", "lifetime": 24}],
        children=[{"name": "Raider %d" % (i + 1), "template": "Guard Rebels", "position": p}
                  for i, p in enumerate([[0, 0, 0], [1.4, 0, -0.8], [-1.4, 0, -0.8], [0, 0, -1.8]])]))
    mc.write("templates/Working portal.json", obj("Working portal", children=gate_model(True) + [
        obj("Wisp", [0, 2.2, 0], components=[{"type": "TeleportMove", "Speed": 6}],
            children=[mesh("Glow", "Sphere", "#a8d8ff", [0, 0, 0], [0.5, 0.5, 0.5])]),
    ]))


def gate_model(working):
    parts = [mesh("Pillar left", "Cube", STONE, [-1.8, 2, 0], [0.8, 4, 0.8]),
             mesh("Step", "Cube", "#8a867c", [0, 0.1, 0], [5, 0.2, 2])]
    if working:
        parts += [mesh("Pillar right", "Cube", STONE, [1.8, 2, 0], [0.8, 4, 0.8]),
                  mesh("Lintel", "Cube", STONE, [0, 4.3, 0], [4.6, 0.7, 0.9]),
                  mesh("Light", "Cube", "#7ab8ff", [0, 2, 0], [2.8, 3.8, 0.1])]
    else:
        parts += [mesh("Pillar right", "Cube", STONE, [1.8, 1, 0], [0.8, 2, 0.8]),
                  mesh("Fallen lintel", "Cube", STONE, [2.6, 0.35, 1.4], [4.6, 0.7, 0.9], [0, 25, 0])]
    return parts


def trigger(size):
    return {"type": "BoxCollider", "size": [size, 6, size], "center": [0, 3, 0], "isTrigger": True}


# ---------------------------------------------------------------------------------------------
# The realm panel: the kingdom's figures or the win summary above, the war record below.


def group(name, children, active=None):
    return obj(name, components=[rect(pos=(0, 0), size=(0, 0))], children=children, active=active)


def figure(name, caption, x, y, width=260, text="0 "):
    return obj(name, components=[rect(pos=(x, y), size=(width, 100))], children=[
        label("Caption", caption, [0, 24], [width, 36], 24, TEXT_DIM),
        label("Value", text, [0, -22], [width, 50], 38, TEXT),
    ])


def record_row(name, caption, y, scene_value):
    cells = [label("Caption", caption, [-150, 0], [300, 50], 28, TEXT_DIM, 3)]
    if scene_value:
        cells.append(label("This scene", "0", [80, 0], [140, 50], 30, TEXT, 4))
    cells.append(label("All time", "0 ", [240, 0], [140, 50], 30, TEXT, 4))
    return obj(name, components=[rect(pos=(-300, y), size=(640, 56))], children=cells)


def badges():
    out = [image("No rank", [0.7, 0.66, 0.6, 1], [0, 0], [200, 200], sprite="rank_medal", children=[
        label("Text", "No rank yet", [0, 0], [150, 120], 26, "#1a1410")])]
    for i, (colour, title) in enumerate(RANKS):
        out.append(image("Rank%d" % (i + 1), colour, [0, 0], [200, 200], sprite="rank_medal",
                         active=False, children=[
                             label("Numeral", NUMERALS[i], [0, 22], [180, 90], 64, "#1a1410"),
                             label("Title", title, [0, -58], [190, 40], 26, "#1a1410")]))
    return obj("Badge", components=[rect(pos=(410, -210), size=(200, 200))], children=out)


def end_screen_index():
    with open(os.path.join(mc.CONTENT, "build.json")) as f:
        return json.load(f)["scenes"].index("End screen")


def realm_panel():
    normal = [
        label("Realm title", "Your realm", [-120, 340], [700, 70], 50, GOLD),
        group("Army figures", [figure("Ready", "Army ready", -470, 240),
                               figure("Size", "Army size", -200, 240)]),
        group("Treasury figures", [figure("Treasury", "Treasury", 70, 240),
                                   figure("Ceiling", "Ceiling", 340, 240)]),
        button("Close", "Close", [530, 340], [200, 112], [call(REALM, "Hide")], mc.SECONDARY, font=30),
    ]
    summary = [
        label("Win title", "The realm is yours", [-120, 340], [800, 70], 54, GOLD),
        label("Win text", "The four crowns have bowed. From the river to the mountains the land "
                          "flies your banner, and the chroniclers write down your war.",
              [-80, 240], [1000, 100], 28, TEXT),
        label("Summary caption", "Campaign summary", [-330, 160], [500, 40], 30, GOLD),
        button("Close summary", "Close", [530, 340], [200, 112],
               [call(REALM, "WinGameClose"), call(REALM, "Hide")], font=30),
    ]
    for part in summary:
        part["active"] = False
    # Under Close, so it shows and hides with the summary's own controls. Close's face is a
    # child of its own: the button is no panel that End campaign would stick out of.
    close = summary[-1]
    face = close["components"].pop(1)
    face["raycastTarget"] = True
    close["children"].insert(0, obj("Face", components=[stretch(), face]))
    summary[-1]["children"].append(
        button("End campaign", "End campaign", [0, -130], [200, 112],
               [call(END_DOOR, "LoadSceneEnd", end_screen_index())], "#b8902a", font=26))
    record = group("War record", [
        label("This scene caption", "This scene", [-220, 110], [160, 40], 24, TEXT_DIM),
        label("All time caption", "All time", [-60, 110], [160, 40], 24, TEXT_DIM),
        record_row("Deployed", "Troops deployed", 50, True),
        record_row("Killed", "Enemies killed", -10, True),
        record_row("Lost", "Troops lost", -70, True),
        record_row("Won", "Battles won", -130, False),
        record_row("Lost battles", "Battles lost", -190, False),
        label("Note", "Score and rank are worked out from the totals a few seconds after the map "
                      "opens: kill ratio times power, 10 for each battle won, 100 off for each lost.",
              [-300, -310], [640, 110], 22, TEXT_DIM, 3),
        figure("Kill ratio", "Kill ratio", 170, 60, 220),
        figure("Score", "Score", 410, 60, 220),
        figure("Rank", "Rank", 170, -210, 220),
        badges(),
    ])
    return obj("Realm panel", active=False, children=normal + summary + [record], components=[
        rect(pos=(0, -40), size=(1300, 840)),
        {"type": "Image", "color": OPAQUE},
        {"type": "PanelSwitch"},
        {"type": "WinGameS",
         "Army": REALM + "/Win text", "Kingdoom": REALM + "/Win title",
         "ArmyIn": REALM + "/Army figures", "Profit": REALM + "/Treasury figures",
         "NameArmy": REALM + "/Realm title", "GameSumary": REALM + "/Summary caption",
         "ButtClose": REALM + "/Close", "ButtCloseWin": REALM + "/Close summary"}])


def statistics():
    R = REALM + "/War record/"
    fields = {"type": "InfoTabS", "PlayerPower": 500, "Rank": 0,
              "DeployedText": R + "Deployed/This scene", "UnitDeployedText": R + "Deployed/All time",
              "KiledEnemisText": R + "Killed/This scene", "EnemiesKilledText": R + "Killed/All time",
              "BLossesText": R + "Lost/This scene", "UnitLostText": R + "Lost/All time",
              "BattleWinText": R + "Won/All time", "BattleLostText": R + "Lost battles/All time",
              "KillRatioText": R + "Kill ratio/Value", "ScoreText": R + "Score/Value",
              "RankText": R + "Rank/Value"}
    for i in range(10):
        fields["Rank%d" % (i + 1)] = R + "Badge/Rank%d" % (i + 1)
    return obj("Statistics", components=[fields])


# ---------------------------------------------------------------------------------------------
# Markers of the map and their panels.


def offer_panel(name, title, words, level, fight, refuse):
    return panel(name, [0, 40], [900, 520], colour=OPAQUE, children=[
        label("Title", title, [0, 190], [860, 70], 48, GOLD),
        label("Level", "Battle level %d" % (level + 1), [0, 125], [860, 40], 28, TEXT_DIM),
        label("Text", words, [0, 20], [820, 160], 28, TEXT),
        button("Fight", "Fight", [-170, -170], [280, 112], fight, "#8a2a1a", font=32),
        button("Refuse", "Not now", [170, -170], [280, 112], refuse, font=32),
    ], active=False)


def notice_board(enemy):
    return [mesh("Post", "Cylinder", WOOD, [0, 1.1, 0], [0.2, 1.1, 0.2]),
            mesh("Board", "Cube", "#c8a870", [0, 2.0, 0], [1.6, 1.0, 0.12]),
            mc.banner("Banner", [-1.4, 0, 0], "#c84a2a", 3.2),
            {"name": "Enemy", "template": enemy, "position": [2.2, 0, 1.2], "rotation": [0, 200, 0]}]


def missions(canvas):
    markers = []
    for name, x, z, level, _kingdom, words in MISSIONS:
        path = "Missions/" + name
        gui = "Canvas/Mission " + name
        canvas.append(offer_panel("Mission " + name, name, words, level,
                                  [call(path, "openLevel", level), call(path, "PlayBattle")],
                                  [call(path, "Reject")]))
        markers.append(obj(name, [x, 0, z], children=notice_board("Guard Rebels"), components=[
            trigger(6),
            {"type": "MissionPoint", "LvL": 0, "EnemyObj": path + "/Enemy", "PointGUI": gui,
             "LevelRefused": REFUSED, "LevelRefusedText": REFUSED + "/Why"}]))
    for name, x, z in AMBUSHES:
        path = "Missions/" + name
        bushes = [mesh("Bush %d" % (i + 1), "Sphere", "#3a5a2a", [bx, 0.7, bz], [2.2, 1.4, 2.2])
                  for i, (bx, bz) in enumerate([(-2, 1), (2.2, 0.6), (0, 2.4), (-1, -2.2)])]
        lurker = {"name": "Enemy", "template": "Guard Rebels", "position": [0.4, 0, 1.4]}
        markers.append(obj(name, [x, 0, z], children=bushes + [lurker], components=[
            trigger(6),
            {"type": "MissionPoint", "LvL": 1, "SpawnEnemy": "Ambush band",
             "EnemyObj": path + "/Enemy"}]))
    return obj("Missions", children=markers)


def battle_points(canvas):
    markers = []
    for name, x, z, level, _kingdom, words in BATTLE_POINTS:
        path = "Battle points/" + name
        canvas.append(offer_panel("Battle " + name, name, words, level,
                                  [call(path, "openLevel", level), call(path, "CloseGui")],
                                  [call(path, "CloseGui")]))
        guards = obj("Enemy", children=[
            {"name": "Guard %d" % (i + 1), "template": "Guard Undead lands", "position": p}
            for i, p in enumerate([[1.6, 0, -2], [-1.6, 0, -2], [0, 0, -2.6]])])
        markers.append(obj(name, [x, 0, z], components=[
            trigger(6),
            {"type": "BattlePoint", "EnemyObj": path + "/Enemy", "PointGUI": "Canvas/Battle " + name,
             "LevelRefused": REFUSED, "LevelRefusedText": REFUSED + "/Why"}],
            children=[tower("Ruin", [0, 0, 1.2], "#7a766c", "#4a4640", 3.6, 1.0), guards]))
    return obj("Battle points", children=markers)


def mana_points():
    wells = []
    for name, x, z in MANA_POINTS:
        well = obj("Well", children=[
            mesh("Rim", "Cylinder", STONE, [0, 0.4, 0], [2.2, 0.4, 2.2]),
            mesh("Water", "Cylinder", MANA, [0, 0.62, 0], [1.8, 0.05, 1.8]),
            mesh("Glow", "Sphere", "#a8c0ff", [0, 1.8, 0], [0.7, 0.7, 0.7]),
        ])
        wells.append(obj(name, [x, 0, z], children=[well], components=[
            trigger(5),
            {"type": "PortalSeeder", "ObjPrefab": "Mana points/%s/Well" % name}]))
    return obj("Mana points", children=wells)


def gate(canvas):
    name, x, z = GATE
    gui = "Canvas/Gate panel"
    canvas.append(panel("Gate panel", [0, 40], [900, 480], colour=OPAQUE, children=[
        label("Title", "The old gate", [0, 170], [860, 70], 48, GOLD),
        label("Text", "Its lintel lies in the grass. Your masons can raise it again in a few moments, "
                      "and its light will walk with you on the roads.", [0, 40], [820, 150], 28, TEXT),
        button("Repair", "Repair the gate", [-170, -150], [320, 112],
               [call(name, "Teleport"), call(name, "OccupPlace")], font=30),
        button("Leave", "Leave it", [190, -150], [280, 112], [call(gui, "Hide")], font=30),
    ], active=False, extra=[{"type": "PanelSwitch"}]))
    return obj(name, [x, 0, z], children=gate_model(False), components=[
        trigger(6),
        {"type": "TeleportActivator", "GuiTeleport": gui, "TeleportSeeder": "Working portal"},
        # The gate's site is taken once the repair is ordered.
        {"type": "PlaceOccupiter"}])


def win_marker(bar_path):
    x, z = LAST_SEAT
    crown = obj("Crown", [0, 7.5, 0], active=False, children=[
        mesh("Ring", "Cylinder", GOLD, [0, 0, 0], [2.2, 0.4, 2.2]),
        mesh("Point 1", "Cone", GOLD, [0.8, 0.7, 0], [0.5, 0.9, 0.5]),
        mesh("Point 2", "Cone", GOLD, [-0.8, 0.7, 0], [0.5, 0.9, 0.5]),
        mesh("Point 3", "Cone", GOLD, [0, 0.7, 0.8], [0.5, 0.9, 0.5]),
        mesh("Point 4", "Cone", GOLD, [0, 0.7, -0.8], [0.5, 0.9, 0.5]),
    ])
    return obj("Last seat", [x, 0, z], children=[crown], components=[
        trigger(10),
        {"type": "WinActivator", "WinICO": "Last seat/Crown"},
        {"type": "WinActivator", "WinICO": bar_path}])


def mana_well_control():
    """The point panel's mana control: shown by the panel at a mana point, it refills the mana."""
    return obj("Mana well", active=False, components=[stretch(), {"type": "Image", "color": OPAQUE}], children=[
        label("Title", "A well of mana", [0, 300], [480, 60], 40, GOLD),
        label("Text", "Rest by the well: the hero's mana fills up to its ceiling in a few moments.",
              [0, 170], [460, 150], 28, TEXT),
        button("Refill", "Refill mana", [0, 10], [360, 112],
               [call("Kingdom", "ManaReg"), call("Kingdom", "PlayerOff")], "#2a4a9a", font=32),
        button("Close", "Close", [0, -140], [360, 112],
               [call("Map panel", "PointExit"), call("Kingdom", "PlayerOn")], font=30),
        obj("Refilling", active=False, components=[rect(pos=(0, -280), size=(460, 50))], children=[
            label("Text", "The well's light flows into you ...", [0, 0], [460, 50], 26, MANA)]),
    ])


# ---------------------------------------------------------------------------------------------


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(name)


def extend_campaign(objects):
    canvas_obj = find(objects, "Canvas")
    canvas = canvas_obj["children"]
    bar = find(canvas, "Top bar")
    # The realm panel's control at the right end of the top bar; the hint moves below the bar.
    find(bar["children"], "Hint")["components"][0] = rect((1, 1), (1, 1), (1, 1), (-24, -124), (420, 40))
    record = button("Record", "Realm", [0, 0], [200, 112], [call(REALM, "Show")], font=30)
    record["components"][0] = rect((1, 1), (1, 1), (0.5, 0.5), (-110, -56), (200, 112))
    victory = button("Victory", "Victory!", [0, 0], [250, 112],
                     [call(REALM, "Show"), call(REALM, "WinGame")], "#b8902a", font=34, active=False)
    victory["components"][0] = rect((1, 1), (1, 1), (0.5, 0.5), (-135, -272), (250, 112))
    bar["children"] += [record, victory]

    # The point panel's mana control replaces its plain notice.
    kids = find(canvas, "Point panel")["children"]
    kids[kids.index(find(kids, "Mana well"))] = mana_well_control()

    # The kingdom's figures in the realm panel, and the refill's effect.
    kingdom = [c for c in find(objects, "Kingdom")["components"] if c["type"] == "Kingdoom"][0]
    kingdom.update({"KingdomTextGI": REALM + "/Army figures/Ready/Value",
                    "MaxTextGI": REALM + "/Army figures/Size/Value",
                    "MoneyTextGI": REALM + "/Treasury figures/Treasury/Value",
                    "TaxesTextGI": REALM + "/Treasury figures/Ceiling/Value",
                    "ManaEfekt": "Canvas/Point panel/Mana well/Refilling"})

    panels = []
    markers = [missions(panels), battle_points(panels), mana_points(), gate(panels),
               win_marker("Canvas/Top bar/Victory")]
    refused = panel("Battle refused", [0, -60], [760, 340], [
        label("Why", "", [0, 50], [720, 180], 28, TEXT),
        button("OK", "OK", [0, -100], [220, 112], [call(REFUSED, "Hide")], font=30),
    ], colour=PANEL_LIGHT, active=False, extra=[{"type": "PanelSwitch"}])
    canvas += panels + [realm_panel(), refused]
    at = objects.index(canvas_obj)
    objects[at:at] = markers + [statistics(), obj(END_DOOR, components=[{"type": "Demo_LoadScene"}])]
