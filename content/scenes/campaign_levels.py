"""Which battle of "Level data" each marker of the campaign map fights, and the campaign's arc.

The markers keep their level in their own lists (make_campaign.POINTS, campaign_enemies.CAMPS
and ARMY_LEVELS, campaign_stats.MISSIONS and BATTLE_POINTS); this module gathers them and
refuses a map on which a marker fights outside its kingdom's lands (also once spied on, which
takes a battle up to three places down the list), a kingdom's levels fall as its markers lie
further from the castle, a seat's battle is not its kingdom's hardest, or a point recommends a
kingdom level that a player who builds does not have when he gets there.

ARC is the order in which a player who builds takes the map, and the strength his kingdom has
at each step; tools/balance_check.py fights every battle of it with that strength, and with the
strength of a player who only attacks.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LEVEL_DATA = os.path.join(os.path.dirname(HERE), "resources", "Level data.json")

CASTLE = (0, 18)
# Spying and sabotage take at most this many places off a battle's level.
MOST_LOWERED = 3

# The battle scenes of each kingdom's lands, and how the names of its units begin.
LANDS = {
    "Rebels": (("Green valley", "Stone ford"), "Rebel "),
    "North": (("Frozen field",), "North "),
    "Undead lands": (("Undead marsh",), "Skeleton"),
    "Elves": (("Elven woods",), "Elf "),
    "Orcs": (("Orc badlands",), "Orc "),
}

# What the castle and a village give the kingdom: strength ("Kingdom"), income a tax tick (every
# 5 s) and treasury ceiling, for a village as founded, after its military tower and after its
# balance tower (state/kingdoom.cpp: the castle, Class0, Class2, Class4); and what a village
# costs at each of those steps (make_campaign.py: the village and Tower2, Tower3 managers).
CASTLE_STRENGTH, CASTLE_INCOME, CASTLE_CEILING = 1300, 40, 250
VILLAGE_GRADES = [(100, 10, 150), (150, 10, 150), (200, 13, 200)]
VILLAGE_COSTS = [200, 150, 250]
VILLAGE_STRENGTH = VILLAGE_GRADES[0][0]
TAX_PERIOD = 5
# The troops' armory prices (the battle scenes); the cheap cure heals 150 losses for 80 coins.
ARMORY = {2: 250, 3: 600, 4: 900, 5: 1100, 6: 1300}
HEAL_PRICE, HEAL_AMOUNT = 80, 150
# The strengths at which the kingdom level rises (Kingdoom::kLevelThresholds).
THRESHOLDS = [1350, 1450, 1600] + list(range(1700, 3501, 100))

# The order in which a player who builds takes the map, a marker's battle a step (arc_steps
# says what he holds at each). The troops the armory has unlocked by then follow what the
# treasury's ceiling allows (0 spearman, 1 footman, 2 archer, 3 cavalry, 4 fire, 5 dark, 6 bolt
# wizard).
ARC = [
    "Brookford", "Burned mill", "Old watchtower", "Redmarsh", "Ashwick", "Ford of Ashes",
    "Hollow Barrow", "Barrow gate", "Army of the Rebels", "Camp Rebels", "Thornfield",
    "Cinderhall", "Frostgate", "Army of the North", "Gravemoor", "Tusk raid", "Camp North",
    "Winterhelm", "Leafhold", "Tuskridge", "Undead host", "Army of the Elves", "Bonewatch",
    "Camp Elves", "Silverglade", "Army of the Orcs", "Camp Orcs", "Mirewood", "Gorthak",
]


def unlocked_at(held):
    """The troops unlocked once this many points are held (the armory's prices need the ceiling
    of that many villages: archer 250, cavalry 600, fire 900, dark 1100, bolt 1300)."""
    troops = [0, 1]
    for count, troop in ((1, 2), (3, 3), (5, 4), (7, 5), (9, 6)):
        if held >= count:
            troops.append(troop)
    return tuple(troops)


def kingdom_level(strength):
    return sum(1 for t in THRESHOLDS if strength >= t)


def distance(x, z):
    return math.hypot(x - CASTLE[0], z - CASTLE[1])


def markers(points, kingdoms, camps, armies, army_levels, missions, battle_points):
    """Every marker that opens a battle: name, kind, kingdom, x, z, level index, recommended
    kingdom level (points only), seat."""
    out = []
    for name, tip, x, z, level, map_level, _army, seat in points:
        out.append({"name": name, "kind": "point", "kingdom": kingdoms[tip][0], "x": x, "z": z,
                    "level": level, "map_level": map_level, "seat": seat})
    for kingdom, x, z, level, _army, *_beside in camps:
        out.append({"name": "Camp " + kingdom, "kind": "camp", "kingdom": kingdom, "x": x, "z": z,
                    "level": level, "seat": 0})
    for kingdom, x, z, _speed in armies:
        name = "Army of the " + kingdom if kingdom != "Undead lands" else "Undead host"
        out.append({"name": name, "kind": "army", "kingdom": kingdom, "x": x, "z": z,
                    "level": army_levels[kingdom], "seat": 0})
    for kind, rows in (("mission", missions), ("battle point", battle_points)):
        for name, x, z, level, kingdom, _words in rows:
            out.append({"name": name, "kind": kind, "kingdom": kingdom, "x": x, "z": z,
                        "level": level, "seat": 0})
    return out


def read_levels():
    with open(LEVEL_DATA) as f:
        return json.load(f)["levels"]


def coins(level):
    return level["playerCoins"]


def runes(strength):
    """Runes open: the castle's nine, and one a kingdom level from 1450 strength on."""
    return min(27, 9 + sum(1 for t in THRESHOLDS if t >= 1450 and strength >= t))


def arc_steps(all_markers):
    """The steps of ARC: the marker, and what a building player holds there: strength, troops,
    income a tick, ceiling, kingdom level, runes, and what he spent on villages, towers and the
    armory since the step before. A point won is settled before the next battle, gets its
    military tower before the one after and its balance tower before the third."""
    by_name = {m["name"]: m for m in all_markers}
    taken = []  # step at which each held point was won
    steps = []
    unlocked_before = unlocked_at(0)
    for step, name in enumerate(ARC):
        marker = by_name[name]
        grades = [min(step - won - 1, 2) for won in taken]
        strength = CASTLE_STRENGTH + sum(VILLAGE_GRADES[g][0] for g in grades)
        income = CASTLE_INCOME + sum(VILLAGE_GRADES[g][1] for g in grades)
        ceiling = CASTLE_CEILING + sum(VILLAGE_GRADES[g][2] for g in grades)
        unlocked = unlocked_at(len(taken))
        spent = sum(VILLAGE_COSTS[step - won - 1] for won in taken if step - won - 1 < 3)
        spent += sum(ARMORY[t] for t in unlocked if t not in unlocked_before)
        unlocked_before = unlocked
        steps.append({"marker": marker, "strength": strength, "unlocked": unlocked,
                      "income": income, "ceiling": ceiling, "spent": spent,
                      "level": kingdom_level(strength), "runes": runes(strength)})
        if marker["kind"] == "point":
            taken.append(step)
    return steps


def check(all_markers, levels=None):
    """The faults of the map's battles, as sentences naming the marker; empty when it is sound."""
    levels = levels if levels is not None else read_levels()
    faults = []
    for m in all_markers:
        where = "%s '%s'" % (m["kind"], m["name"])
        if not 0 <= m["level"] < len(levels):
            faults.append("%s fights level %d, which is not in the level list" % (where, m["level"] + 1))
            continue
        level = levels[m["level"]]
        scenes, prefix = LANDS[m["kingdom"]]
        if level["scene"] not in scenes:
            faults.append("%s stands in the lands of the %s but fights level %d in '%s'" %
                          (where, m["kingdom"], m["level"] + 1, level["scene"]))
        strangers = sorted({u for u in level["units"] if u and not u.startswith(prefix)})
        if strangers:
            faults.append("%s fights level %d with units not of the %s: %s" %
                          (where, m["level"] + 1, m["kingdom"], ", ".join(strangers)))
        # Spying and sabotage lower a battle by one place in the list each, up to three.
        for lower in range(max(m["level"] - MOST_LOWERED, 0), m["level"]):
            if levels[lower]["scene"] not in scenes or any(
                    u and not u.startswith(prefix) for u in levels[lower]["units"]):
                faults.append("%s fights level %d; spied on, it would fight level %d in '%s', "
                              "outside the lands of the %s" % (where, m["level"] + 1, lower + 1,
                                                               levels[lower]["scene"], m["kingdom"]))
    if faults:
        return faults
    for kingdom in LANDS:
        own = sorted((m for m in all_markers if m["kingdom"] == kingdom),
                     key=lambda m: distance(m["x"], m["z"]))
        for nearer, further in zip(own, own[1:]):
            if coins(levels[further["level"]]) < coins(levels[nearer["level"]]):
                faults.append("%s '%s' lies further from the castle than '%s' but fights an easier "
                              "level (%d before %d)" % (further["kind"], further["name"],
                                                        nearer["name"], further["level"] + 1,
                                                        nearer["level"] + 1))
        points = [m for m in own if m["kind"] == "point"]
        for nearer, further in zip(points, points[1:]):
            if further["map_level"] < nearer["map_level"]:
                faults.append("point '%s' lies further from the castle than '%s' but recommends a "
                              "lower kingdom level" % (further["name"], nearer["name"]))
        for seat in (m for m in own if m["seat"]):
            for other in own:
                if other is not seat and coins(levels[other["level"]]) >= coins(levels[seat["level"]]):
                    faults.append("seat '%s' must fight its kingdom's hardest battle, but %s '%s' "
                                  "fights level %d" % (seat["name"], other["kind"], other["name"],
                                                       other["level"] + 1))
    names = {m["name"] for m in all_markers}
    faults += ["the arc names '%s', which is no marker of the map" % n for n in ARC if n not in names]
    if not faults:
        for s in arc_steps(all_markers):
            m = s["marker"]
            if m["kind"] == "point" and m["map_level"] > kingdom_level(s["strength"]):
                faults.append("point '%s' recommends kingdom level %d, more than the %d a building "
                              "player has when the arc reaches it" %
                              (m["name"], m["map_level"], kingdom_level(s["strength"])))
    return faults


def map_markers(mc):
    """The markers of the map that make_campaign (passed as a module) writes."""
    import campaign_enemies  # here: they import make_campaign
    import campaign_stats
    return markers(mc.POINTS, mc.KINGDOMS, campaign_enemies.CAMPS, campaign_enemies.ARMY_PLACES,
                   campaign_enemies.ARMY_LEVELS, campaign_stats.MISSIONS, campaign_stats.BATTLE_POINTS)


def check_map(mc):
    """Stops the generator, naming every fault, when the map's battles are not sound."""
    faults = check(map_markers(mc))
    if faults:
        raise SystemExit("campaign_levels: " + "\ncampaign_levels: ".join(faults))
