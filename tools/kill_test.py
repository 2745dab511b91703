#!/usr/bin/env python3
"""The kill test: plays the game headless, SIGKILLs it at random instants and checks what a
player would find on the next start.

    tools/kill_test.py [--kills N] [--seed S] [--realm build/realm] [--keep DIR]

Each round runs `realm autoplay`, or a campaign or battle scene with `realm run`, on a data
folder that lives across rounds (as on a phone), with REALM_TRACE_WRITES set so that every store
and save-file write is announced before it starts and acknowledged when it has landed. The game
is killed either at a random instant or right around a write (just after its announcement or
its acknowledgement). After each kill:

- the store (a copy of it) passes SQLite's integrity check and its table reads;
- every save file parses as the game's save-file JSON, and no file was moved aside as damaged;
- every acknowledged write is there: the stored value is the last acknowledged one, or the
  one whose write was in flight at the kill;
- a group of writes (a forge's slot, a new campaign, a paid action) in flight at the kill is
  there whole or not at all;
- after a start of the campaign, no village purchase is left paid without its village: a
  village file that still records a purchase has the treasury that purchase left.

Besides the plain runs, rounds kill inside a forge (the amulet's slot forged over and over),
inside a new campaign (the title's "Start over"), and play with the store held unwritable by
another connection while the save folder stays writable: then no village may be saved that was
not paid, and the store's error is said once.

Exits 1 on the first broken promise, with the round's log kept; prints the figures at the end.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# The amulet panel opened, then slot A chosen, edited and forged, over and over.
FORGE_SCRIPT = "0.5 press Canvas/Top bar/Amulet\n" + "".join(
    "%.1f press Canvas/Amulet panel/Slot A button\n"
    "%.1f press Canvas/Amulet panel/Edit slot A\n"
    "%.1f press Canvas/Amulet panel/Forge A\n" % (t, t + 0.1, t + 0.2)
    for t in (1.0 + 1.8 * i for i in range(12)))
# The title's "New campaign", confirmed: the reset, then the map it opens.
NEW_CAMPAIGN_SCRIPT = "0.3 press Canvas/New campaign\n0.4 press Canvas/Start over/Yes\n"


def scenarios(realm, data, seed, scripts):
    return [
        ("forge", [realm, "run", "--scene", "Campaing", "--seconds", "25", "--data", data,
                   "--seed", str(seed), "--input", scripts["forge"]]),
        ("new campaign", [realm, "run", "--scene", "Title", "--seconds", "3", "--data", data,
                          "--seed", str(seed), "--input", scripts["new campaign"]]),
        ("autoplay", [realm, "autoplay", "--data", data, "--seed", str(seed)]),
        ("campaign", [realm, "run", "--scene", "Campaing", "--seconds", "30", "--data", data,
                      "--seed", str(seed)]),
        ("battle", [realm, "run", "--scene", "Green valley", "--seconds", "20", "--data", data,
                    "--seed", str(seed)]),
    ]


class Trace:
    """Reads the game's stderr: the write announcements and acknowledgements."""

    def __init__(self, stream):
        self.lock = threading.Lock()
        self.done = {}        # (kind, name) -> last acknowledged value
        self.in_flight = {}   # (kind, name) -> value announced and not yet acknowledged
        self.group = None     # the open group: its name and {key: (before, value)}
        self.groups = 0
        self.events = 0
        self.last_event = None
        self.lines = []
        self.event = threading.Event()
        self.thread = threading.Thread(target=self.read, args=(stream,), daemon=True)
        self.thread.start()

    def read(self, stream):
        for raw in stream:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            parts = line.split("\t")
            with self.lock:
                if len(parts) == 5 and parts[0] == "realm-write":
                    _, phase, kind, name, value = parts
                    key = (kind, name)
                    if kind == "group":
                        self.group = (name, {}) if phase == "begin" else None
                        self.groups += phase == "done"
                    elif phase == "begin" and self.group is not None:
                        self.group[1][key] = (self.done.get(key), value)
                        self.in_flight[key] = value
                    elif phase == "begin":
                        self.in_flight[key] = value
                    else:
                        self.done[key] = value
                        self.in_flight.pop(key, None)
                    self.events += 1
                    self.last_event = phase
                    self.event.set()
                else:
                    self.lines.append(line)


def read_store(data):
    """The store's values, read from a copy so that checking changes nothing."""
    db = os.path.join(data, "store.sqlite3")
    if not os.path.exists(db):
        return {}
    scratch = tempfile.mkdtemp(prefix="realm-kill-check-")
    try:
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(db + suffix):
                shutil.copy2(db + suffix, os.path.join(scratch, "store.sqlite3" + suffix))
        con = sqlite3.connect(os.path.join(scratch, "store.sqlite3"))
        check = con.execute("PRAGMA integrity_check").fetchone()[0]
        if check != "ok":
            raise AssertionError("the store fails its integrity check: " + check)
        values = {}
        objects = con.execute("SELECT count(*) FROM sqlite_schema").fetchone()[0]
        if objects == 0:
            con.close()
            return values  # killed while the first start was making it: a fresh store
        for key, kind, value in con.execute("SELECT key, type, value FROM stored_values"):
            values[(kind, key)] = value
        con.close()
        return values
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def read_save_files(data):
    files = {}
    for name in sorted(os.listdir(data)):
        if ".damaged-" in name:
            raise AssertionError(name + ": the game moved one of its own files aside as damaged")
        if name.startswith("store.sqlite3") or ".tmp-" in name or name == "realm.lock":
            continue
        with open(os.path.join(data, name), encoding="utf-8") as f:
            doc = json.load(f)
        if doc.get("format") != 1 or not isinstance(doc.get("ints", {}), dict):
            raise AssertionError(name + ": not a save file of format 1")
        files[name] = doc
    return files


def same(stored, traced):
    if stored is None:
        return False
    if isinstance(stored, int) and not isinstance(stored, bool):
        return str(stored) == traced
    return abs(float(stored) - float(traced)) <= 1e-6 * max(1.0, abs(float(traced)))


def check_acknowledged(trace, values):
    with trace.lock:
        done = dict(trace.done)
        flight = dict(trace.in_flight)
    for (kind, name), value in done.items():
        if kind == "file":
            continue
        stored = values.get((kind, name))
        if same(stored, value):
            continue
        if (kind, name) in flight and same(stored, flight[(kind, name)]):
            continue
        raise AssertionError("the stored %s '%s' is %r after the kill, but %s was acknowledged"
                             % (kind, name, stored, value))


def check_group(trace, values, baseline):
    """A group in flight at the kill is on disk whole, or not at all."""
    with trace.lock:
        group = trace.group
    if not group or not group[1]:
        return
    name, keys = group
    # The store before the round holds numbers; the trace, text.
    keys = {k: ((None if baseline.get(k) is None else str(baseline[k])) if before is None
                else before, v)
            for k, (before, v) in keys.items()}
    new = [same(values.get(k), v) for k, (before, v) in keys.items()]
    old = [(values.get(k) is None) if before is None else same(values.get(k), before)
           for k, (before, v) in keys.items()]
    # A key whose new value equals its old one says nothing either way.
    if not (all(n or o for n, o in zip(new, old)) and
            (all(n for n, o in zip(new, old)) or all(o for n, o in zip(new, old)))):
        raise AssertionError("the %s was cut by the kill: some of its %d writes are on disk "
                             "and some are not" % (name, len(keys)))


def check_unwritable(realm, data, env):
    """Plays with another connection holding the store's write lock: no village may be saved
    unpaid, and the store's error is said once."""
    db = os.path.join(data, "store.sqlite3")
    holder = None
    if os.path.exists(db):
        holder = sqlite3.connect(db, timeout=1, isolation_level=None)
        holder.execute("BEGIN IMMEDIATE")
    try:
        before = read_save_files(data).get("SavedPrefabs.txt", {}).get("ints", {})
        run = subprocess.run([realm, "autoplay", "--data", data, "--seed", "3"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                             timeout=300)
    finally:
        if holder:
            holder.execute("ROLLBACK")
            holder.close()
    out = run.stdout.decode("utf-8", "replace")
    if out.count("Could not save") > 1:
        raise AssertionError("the store's write error was said %d times" %
                             out.count("Could not save"))
    after = read_save_files(data).get("SavedPrefabs.txt", {}).get("ints", {})
    if holder and after.get("prefabCount", 0) > before.get("prefabCount", 0):
        raise AssertionError("villages were saved while their payment could not be")


def check_purchase(realm, data):
    """Starts the campaign once, as the player's next start would, then looks at the village."""
    subprocess.run([realm, "run", "--scene", "Campaing", "--seconds", "0.05", "--data", data],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    village = read_save_files(data).get("SavedPrefabs.txt")
    if not village:
        return
    ints = village.get("ints", {})
    if "purchaseMoneyBefore" in ints and "purchaseMoneyAfter" in ints:
        money = read_store(data).get(("int", "Money"))
        if money == ints["purchaseMoneyBefore"] != ints["purchaseMoneyAfter"]:
            raise AssertionError("a village is saved but its purchase was never paid")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--realm", default=os.path.join(ROOT, "build", "realm"))
    parser.add_argument("--keep", help="keep the data folder here instead of a temporary one")
    parser.add_argument("--fresh-every", type=int, default=50,
                        help="start from an empty data folder every N kills")
    parser.add_argument("--unwritable-every", type=int, default=40,
                        help="play with the store unwritable every N rounds")
    args = parser.parse_args()
    if not os.access(args.realm, os.X_OK):
        sys.exit("kill_test: no program at %s; build it first (./realm build)" % args.realm)
    rng = random.Random(args.seed)
    data = args.keep or tempfile.mkdtemp(prefix="realm-kill-")
    os.makedirs(data, exist_ok=True)
    env = dict(os.environ, REALM_TRACE_WRITES="1")
    scripts_dir = tempfile.mkdtemp(prefix="realm-kill-scripts-")
    scripts = {}
    for name, text in (("forge", FORGE_SCRIPT), ("new campaign", NEW_CAMPAIGN_SCRIPT)):
        scripts[name] = os.path.join(scripts_dir, name.replace(" ", "-") + ".txt")
        with open(scripts[name], "w", encoding="utf-8") as f:
            f.write(text)
    figures = {"rounds": 0, "kills": 0, "around a write": 0, "at random": 0, "ended by itself": 0,
               "acknowledged values checked": 0, "groups landed": 0,
               "groups cut by a kill checked": 0, "unwritable-store rounds": 0}
    started = time.time()
    seen = {}
    round_number = 0
    while figures["kills"] < args.kills:
        round_number += 1
        if round_number % args.fresh_every == 1 or args.fresh_every == 1:
            shutil.rmtree(data, ignore_errors=True)
            os.makedirs(data)
        if round_number % args.unwritable_every == 0:
            try:
                check_unwritable(args.realm, data, env)
            except AssertionError as problem:
                print("kill_test: round %d (store unwritable): %s" % (round_number, problem))
                print("kill_test: the data folder is kept at " + data)
                return 1
            figures["unwritable-store rounds"] += 1
        name, command = rng.choice(scenarios(args.realm, data, rng.randrange(1000), scripts))
        # What a whole run of this scenario took and wrote, learnt as the rounds go.
        span, writes = seen.get(name, (2.0, 20))
        baseline = read_store(data)
        launched = time.time()
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                env=env, cwd=ROOT)
        trace = Trace(game.stderr)
        around_write = rng.random() < 0.5
        if around_write:
            # The n-th write event (an announcement or an acknowledgement), killed at once or a
            # hair later.
            target = rng.randrange(1, max(2, writes))
            while game.poll() is None and time.time() < launched + 4 * span:
                trace.event.wait(0.02)
                trace.event.clear()
                with trace.lock:
                    if trace.events >= target:
                        break
            time.sleep(rng.choice([0, 0, 0.0005, 0.002]))
        else:
            deadline = launched + rng.uniform(0.01, span)
            while game.poll() is None and time.time() < deadline:
                time.sleep(0.002)
        if game.poll() is None:
            game.send_signal(signal.SIGKILL)
            figures["kills"] += 1
            figures["around a write" if around_write else "at random"] += 1
        else:
            figures["ended by itself"] += 1
        game.wait()
        trace.thread.join(timeout=5)
        if not game.returncode < 0:
            with trace.lock:
                seen[name] = (max(0.05, time.time() - launched), max(2, trace.events))
        try:
            values = read_store(data)
            read_save_files(data)
            check_acknowledged(trace, values)
            check_group(trace, values, baseline)
            check_purchase(args.realm, data)
        except (AssertionError, sqlite3.DatabaseError, ValueError) as problem:
            print("kill_test: round %d (%s, killed %s): %s" % (
                round_number, name, "around a write" if around_write else "at random", problem))
            print("kill_test: the data folder is kept at " + data)
            print("\n".join(trace.lines[-30:]))
            return 1
        figures["acknowledged values checked"] += len(trace.done)
        figures["groups landed"] += trace.groups
        figures["groups cut by a kill checked"] += bool(trace.group and trace.group[1])
        if round_number % 25 == 0:
            print("kill_test: %d rounds, %d of %d kills, no promise broken (%.0f s)" % (
                round_number, figures["kills"], args.kills, time.time() - started), flush=True)
    figures["rounds"] = round_number
    print("kill_test: " + ", ".join("%s %d" % item for item in figures.items()))
    shutil.rmtree(scripts_dir, ignore_errors=True)
    if not args.keep:
        shutil.rmtree(data, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
