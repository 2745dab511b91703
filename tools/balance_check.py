#!/usr/bin/env python3
"""Plays the campaign headless and reports whether its battles are worth thinking about.

The default report runs `realm autoplay` (which picks its army from the enemy formation) on a
scratch data folder for a few seeds and reads from its lines each battle's kills, losses and kill
ratio, and the war record's rank after each battle. It fails when the campaign is not a string
of fair fights that earns its rank:

- most battles (MOST_IN_BAND) end with a kill ratio between RATIO_BAND[0] and RATIO_BAND[1]:
  neither a walkover nor a bloodbath;
- no more than MOST_LOST battles are lost in a campaign, and the campaign is played to its end;
- the first seat is taken at rank FIRST_SEAT_RANK or lower;
- rank 10, the top badge, comes (if at all) in the last third of the campaign's battles.

    tools/balance_check.py [--seeds 1 2 3] [--jobs 4]

`--arc` fights instead every battle of the campaign's arc (content/scenes/campaign_levels.py:
ARC) with `realm run`, the markers in the order a player takes them, twice: as a player who
founds villages, upgrades them and heals before every battle, with the strength his kingdom has
at that step, and as one who only attacks: he settles the points he wins but never upgrades a
village or heals, so his losses stay off his strength. The army is bought as a player would:
footmen in front (spearmen against many riders), archers behind, wizards at the back and riders
on the wings against archers and mages, with the troops unlocked by then. Spells are not cast,
so a builder who casts them has more in hand than shown. It exits non-zero when the building
player loses a battle or the attacking one wins the campaign.

Needs build/realm (./realm build).
"""

import argparse
import concurrent.futures
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# The content generators it reads stay free of compiled leftovers.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "content", "scenes"))

import campaign_levels  # noqa: E402
import make_campaign  # noqa: E402

REALM = os.path.join(ROOT, "build", "realm")
LEVEL_DATA = os.path.join(ROOT, "content", "resources", "Level data.json")

# The player's troops: index in the troop panel, price in battle.
SPEARMAN, FOOTMAN, ARCHER, CAVALRY, FIRE, DARK, BOLT = range(7)
PRICE = {SPEARMAN: 40, FOOTMAN: 55, ARCHER: 60, CAVALRY: 130, FIRE: 150, DARK: 150, BOLT: 160}
GRID = 8
# The start shows once no more than this is left unspent; a battle gives at least the minimum.
START_LEFT = 200
MINIMUM_COINS = 120
# A step of the campaign without waiting for coins: the ride, the placement and the battle.
STEP_SECONDS = 100

# The autoplay report's targets.
RATIO_BAND = (1.3, 3.0)
# "Mostly": two battles in three; a battle of the same level swings by about 1 either way
# with the army the treasury leaves (see docs/campaign.md).
MOST_IN_BAND = 2 / 3
MOST_LOST = 2
FIRST_SEAT_RANK = 6
TOP_RANK = 10
# A whole campaign takes about 12 s of machine time; one that has not ended in this is stuck.
AUTOPLAY_TIMEOUT = 600

BATTLE_LINE = re.compile(r"autoplay: the battle of (?P<point>.+?) in '(?P<scene>[^']+)' is "
                         r"(?P<result>won|lost) \(battle level (?P<level>\d+)\): (?P<killed>\d+) "
                         r"enemies killed, (?P<lost>\d+) units lost, kill ratio (?P<ratio>[\d.]+)")
RECORD_LINE = re.compile(r"autoplay: war record after the battle of (?P<point>.+?): (?P<killed>\d+) "
                         r"enemies killed, (?P<lost>\d+) units lost, kill ratio (?P<ratio>[\d.]+), "
                         r"score (?P<score>[-\d.]+), rank (?P<rank>\d+)")
ATTACK_LINE = re.compile(r"autoplay: step \d+: attack (?P<point>.+?) \(battle level \d+"
                         r"(?P<seat>, the seat of its kingdom)?\) \| treasury \d+, strength "
                         r"(?P<strength>\d+)(?:.*injured (?P<injured>\d+))?")


def army(budget, unlocked, enemy_units):
    """Cells of the 8 x 8 grid, front row first: the troop bought for each (None: empty)."""
    riders = sum(1 for u in enemy_units if u and ("rider" in u))
    mages = sum(1 for u in enemy_units if u and ("mage" in u or "archer" in u))
    undead = any(u and u.startswith("Skeleton") for u in enemy_units)
    line = SPEARMAN if riders * 4 > len([u for u in enemy_units if u]) else FOOTMAN
    back = ARCHER if ARCHER in unlocked else line
    wizard = None
    for w in ((FIRE,) if undead else ()) + (DARK, FIRE, BOLT):
        if w in unlocked:
            wizard = w
            break
    cells = [None] * (GRID * GRID)
    left = budget
    # The troops cheapest first, so every coin becomes a body before any becomes a wizard.
    order = [r * GRID + c for r in range(GRID) for c in range(GRID)]
    for i in order:
        row = i // GRID
        kind = line if row < 3 else back
        if left - PRICE[kind] < 0:
            break
        cells[i] = kind
        left -= PRICE[kind]
    # Then the rest of the coins upgrade cells from the back: wizards, and riders on the wings
    # when the enemy has many archers or mages.
    for i in reversed(order):
        if cells[i] is None:
            continue
        row, col = divmod(i, GRID)
        want = None
        if CAVALRY in unlocked and mages * 3 > len([u for u in enemy_units if u]) and col in (0, 7):
            want = CAVALRY
        elif wizard is not None and row >= 5:
            want = wizard
        if want is None or want == cells[i]:
            continue
        extra = PRICE[want] - PRICE[cells[i]]
        if extra <= left:
            cells[i] = want
            left -= extra
    return cells, left


def script(cells):
    t = 0.3
    lines = ["%.2f press CanvasStart/Curtain/Skip" % t]
    t = 5.0
    for kind in sorted(set(c for c in cells if c is not None)):
        lines.append("%.2f press Canvas/Left panel/Troops/%d" % (t, kind))
        t += 0.05
        for i, c in enumerate(cells):
            if c == kind:
                lines.append("%.2f press Canvas/Grid panel/Cells/%d" % (t, i))
                t += 0.05
    lines.append("%.2f press Canvas/Start" % (t + 0.2))
    return "\n".join(lines) + "\n"


def seed_store(folder, level, budget, unlocked):
    db = sqlite3.connect(os.path.join(folder, "store.sqlite3"))
    db.execute("PRAGMA user_version = 1")
    db.execute("CREATE TABLE IF NOT EXISTS stored_values(key TEXT NOT NULL, type TEXT NOT NULL, "
               "value, PRIMARY KEY(key, type))")
    values = {"Kingdom": budget, "Losses": 0, "level": level, "Money": 0}
    for t in unlocked:
        values["%dunlocked" % t] = 1
    db.executemany("INSERT OR REPLACE INTO stored_values VALUES(?, 'int', ?)", values.items())
    db.commit()
    db.close()


def fight(level_index, entry, budget, unlocked, seconds):
    cells, left = army(budget, unlocked, entry["units"])
    if left > START_LEFT:
        return "no start", left, 0, cells
    with tempfile.TemporaryDirectory(prefix="realm-balance-") as folder:
        seed_store(folder, level_index, budget, unlocked)
        path = os.path.join(folder, "army.txt")
        with open(path, "w") as f:
            f.write(script(cells))
        run = subprocess.run([REALM, "run", "--scene", entry["scene"], "--data", folder, "--input",
                              path, "--seconds", str(seconds)], capture_output=True, text=True)
        log = run.stdout + run.stderr
        db = sqlite3.connect(os.path.join(folder, "store.sqlite3"))
        row = db.execute("SELECT value FROM stored_values WHERE key = 'Losses' AND type = 'int'").fetchone()
        db.close()
    losses = row[0] if row else 0
    if re.search(r"battle in '[^']*' won with", log):
        return "won", left, losses, cells
    if re.search(r"battle in '[^']*' lost", log):
        return "lost", left, losses, cells
    return "no end (run %d s; exit %d)" % (seconds, run.returncode), left, losses, cells


def describe(cells):
    names = {SPEARMAN: "spear", FOOTMAN: "foot", ARCHER: "archer", CAVALRY: "rider",
             FIRE: "fire", DARK: "dark", BOLT: "bolt"}
    count = {}
    for c in cells:
        if c is not None:
            count[names[c]] = count.get(names[c], 0) + 1
    return " ".join("%d %s" % (n, k) for k, n in count.items())


def play_campaign(seed):
    """One autoplay run from a fresh data folder: (exit code, battles, the run's last lines).
    Each battle: point, scene, level, result, killed, lost, ratio, seat, and the war record's
    rank and kill ratio on the map after it."""
    with tempfile.TemporaryDirectory(prefix="realm-autoplay-") as folder:
        try:
            run = subprocess.run([REALM, "autoplay", "--data", folder, "--seed", str(seed)],
                                 capture_output=True, text=True, timeout=AUTOPLAY_TIMEOUT)
        except subprocess.TimeoutExpired:
            return None, [], ["the autoplay of seed %d ran longer than %d s" % (seed, AUTOPLAY_TIMEOUT)]
    lines = (run.stdout + run.stderr).splitlines()
    battles = []
    seat_attack = False
    budget = 0
    for line in lines:
        m = ATTACK_LINE.search(line)
        if m:
            seat_attack = bool(m.group("seat"))
            budget = int(m.group("strength")) - int(m.group("injured") or 0)
            continue
        m = BATTLE_LINE.search(line)
        if m:
            battles.append({"point": m.group("point"), "scene": m.group("scene"),
                            "level": int(m.group("level")), "result": m.group("result"),
                            "killed": int(m.group("killed")), "lost": int(m.group("lost")),
                            "ratio": float(m.group("ratio")), "seat": seat_attack, "budget": budget,
                            "rank": None, "total ratio": None})
            continue
        m = RECORD_LINE.search(line)
        if m and battles and battles[-1]["point"] == m.group("point"):
            battles[-1]["rank"] = int(m.group("rank"))
            battles[-1]["total ratio"] = float(m.group("ratio"))
    return run.returncode, battles, lines[-3:]


def campaign_faults(seed, code, battles, tail):
    """What keeps one campaign off the targets, as sentences naming the seed."""
    where = "seed %d" % seed
    if code != 0 or not any("'End screen' shows" in line for line in tail):
        return ["%s: the autoplay did not play the campaign to its end (exit %s): %s" %
                (where, code, " / ".join(tail))]
    if not battles:
        return ["%s: the autoplay printed no battle; its lines have changed "
                "(frontend/autoplay.cpp) or it fought none" % where]
    faults = []
    in_band = [b for b in battles if RATIO_BAND[0] <= b["ratio"] <= RATIO_BAND[1]]
    if len(in_band) < MOST_IN_BAND * len(battles):
        faults.append("%s: %d of %d battles end with a kill ratio between %.1f and %.1f; at least "
                      "%d %% should" % (where, len(in_band), len(battles), RATIO_BAND[0],
                                        RATIO_BAND[1], round(MOST_IN_BAND * 100)))
    lost = [b for b in battles if b["result"] == "lost"]
    if len(lost) > MOST_LOST:
        faults.append("%s: %d battles lost (%s); at most %d should be" % (
            where, len(lost), ", ".join(b["point"] for b in lost), MOST_LOST))
    seats = [b for b in battles if b["seat"] and b["result"] == "won"]
    if not seats:
        faults.append("%s: no seat's battle was won" % where)
    elif seats[0]["rank"] is None:
        faults.append("%s: no war record was read after the battle of %s" % (where, seats[0]["point"]))
    elif seats[0]["rank"] > FIRST_SEAT_RANK:
        faults.append("%s: the first seat (%s) is taken at rank %d; it should be %d or lower" % (
            where, seats[0]["point"], seats[0]["rank"], FIRST_SEAT_RANK))
    for n, b in enumerate(battles, start=1):
        if b["rank"] is not None and b["rank"] >= TOP_RANK:
            if n * 3 <= len(battles) * 2:
                faults.append("%s: rank %d after battle %d of %d (%s); it should not come before "
                              "the last third" % (where, b["rank"], n, len(battles), b["point"]))
            break
    return faults


def autoplay_report(seeds, jobs):
    faults = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        runs = list(pool.map(play_campaign, seeds))
    for seed, (code, battles, tail) in zip(seeds, runs):
        print("Seed %d: the autoplay's campaign, %d battles" % (seed, len(battles)))
        print("     #  battle               level scene          budget  result  killed  lost  "
              "ratio  rank after  ratio so far")
        for n, b in enumerate(battles, start=1):
            band = "" if RATIO_BAND[0] <= b["ratio"] <= RATIO_BAND[1] else " *"
            print("    %2d  %-20s %5d %-14s %6d  %-6s  %6d  %4d  %5.2f%-2s %6s%s  %8s" % (
                n, b["point"], b["level"], b["scene"], b["budget"], b["result"], b["killed"], b["lost"],
                b["ratio"], band, "-" if b["rank"] is None else b["rank"],
                " seat" if b["seat"] and b["result"] == "won" else "     ",
                "-" if b["total ratio"] is None else "%.2f" % b["total ratio"]), flush=True)
        faults += campaign_faults(seed, code, battles, tail)
    print("    * outside the kill ratio band %.1f to %.1f" % RATIO_BAND)
    return faults


def arc_report(args):
    with open(LEVEL_DATA) as f:
        levels = json.load(f)["levels"]
    steps = campaign_levels.arc_steps(campaign_levels.map_markers(make_campaign))
    faults = []

    print("The player who builds, upgrades and heals before every battle:", flush=True)
    print("    step marker              level scene          budget  result  losses  heal  spent"
          "  income ceiling kingdom-level runes  [army]")
    minutes = 0.0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        def builder(step):
            m = step["marker"]
            return fight(m["level"], levels[m["level"]], step["strength"], step["unlocked"],
                         args.seconds)
        for n, (step, (result, left, losses, cells)) in enumerate(
                zip(steps, pool.map(builder, steps)), start=1):
            m = step["marker"]
            heal = -(-losses // campaign_levels.HEAL_AMOUNT) * campaign_levels.HEAL_PRICE
            # A step: the ride there and the battle, then the taxes that pay for the healing
            # and the building that follow it.
            wait = (heal + step["spent"]) / step["income"] * campaign_levels.TAX_PERIOD
            minutes += STEP_SECONDS / 60 + wait / 60
            print("    %2d. %-19s %2d  %-13s %6d  %-6s  %6d  %4d  %5d  %6d %7d %8d %8d  [%s]" % (
                n, m["name"], m["level"] + 1, levels[m["level"]]["scene"], step["strength"],
                result, losses, heal, step["spent"], step["income"], step["ceiling"],
                step["level"], step["runes"], describe(cells)), flush=True)
            if result != "won":
                faults.append("the building player loses the battle of %s (level %d) with %d" %
                              (m["name"], m["level"] + 1, step["strength"]))
    print("    about %d minutes of play: %d s a battle with the ride to it, and the taxes that pay"
          " for the healing and the building" % (round(minutes), STEP_SECONDS))

    print("The player who only attacks (villages founded, never upgraded, losses never healed):",
          flush=True)
    losses_so_far = 0
    held = 0
    for n, step in enumerate(steps, start=1):
        m = step["marker"]
        strength = campaign_levels.CASTLE_STRENGTH + held * campaign_levels.VILLAGE_STRENGTH
        budget = max(strength - losses_so_far, MINIMUM_COINS)
        result, left, losses, cells = fight(m["level"], levels[m["level"]], budget,
                                            step["unlocked"], args.seconds)
        losses_so_far += losses
        held += 1 if m["kind"] == "point" and result == "won" else 0
        print("%2d. %-19s level %2d %-13s budget %5d: %-6s losses %4d  [%s]" % (
            n, m["name"], m["level"] + 1, levels[m["level"]]["scene"], budget, result, losses,
            describe(cells)), flush=True)
        if result != "won":
            print("    stopped here, %d of 4 seats taken" %
                  sum(1 for s in steps[:n - 1] if s["marker"]["seat"]))
            break
    else:
        faults.append("a player who only attacks wins the whole campaign")

    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seeds", type=int, nargs="+", default=[1],
                        help="the autoplay's seeds, a campaign each (default 1; the campaign "
                        "plays the same for every seed so far, its battles drawing no random "
                        "numbers that change the outcome)")
    parser.add_argument("--arc", action="store_true",
                        help="fight the campaign's arc with `realm run` instead of the autoplay")
    parser.add_argument("--seconds", type=int, default=180, help="longest battle with --arc")
    args = parser.parse_args()
    if not os.path.exists(REALM):
        sys.exit("balance_check: %s is missing; run ./realm build first" % REALM)
    faults = arc_report(args) if args.arc else autoplay_report(args.seeds, args.jobs)
    for fault in faults:
        print("balance_check: " + fault)
    if not faults:
        print("balance_check: every target is met")
    sys.exit(1 if faults else 0)




if __name__ == "__main__":
    main()
