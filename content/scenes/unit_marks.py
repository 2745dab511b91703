#!/usr/bin/env python3
"""Gives every battle unit template the three marker effects that the hero's spells switch on:
a unit struck by a spell crackles with bolt sparks, a unit whose attack a spell raises burns
with fire embers, a unit whose life a spell raises is wrapped in dark mist. Each starts hidden;
the unit shows it while the matching counter is at least 1.

Only battle units (templates with a "Unit" behaviour) are changed, and only these three
children and three fields, so running it again leaves every file as it is:
    python3 content/scenes/unit_marks.py
"""
import json
import os

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "templates")

# Unit field, child name, colours (start, end), speed, size, gravity, rate.
MARKS = [
    ("EffektDmg", "Spell mark", ["#e0f4ff", [0.3, 0.6, 1.0, 0]], [1.5, 3], 0.22, [0, -3, 0], 36),
    ("EffektAddDmg", "Attack blessing", ["#ffb040", [0.9, 0.2, 0.05, 0]], [0.8, 1.6], 0.28,
     [0, 0.6, 0], 30),
    ("EffektAddlive", "Life blessing", ["#b070ff", [0.2, 0.0, 0.3, 0]], [0.2, 0.6], 0.38,
     [0, 0.3, 0], 22),
]
OWN = {name for _, name, *_ in MARKS}


def mark(name, colours, speed, size, gravity, rate):
    return {"name": name, "active": False, "position": [0, 1, 0], "components": [{
        "type": "ParticleSystem", "playOnAwake": True, "looping": True, "duration": 1,
        "emissionRate": rate, "lifetime": [0.6, 1.2], "startSpeed": speed,
        "direction": [0, 1, 0], "spread": 40, "radius": 0.5, "gravity": gravity,
        "startSize": size, "endSize": 0.02,
        "colourOverLife": [{"time": 0, "colour": colours[0]}, {"time": 1, "colour": colours[1]}],
        "maxParticles": 48}]}


def add_marks(template):
    """Adds the marker effects to a unit template; returns False for any other template."""
    unit = next((c for c in template.get("components", []) if c.get("type") == "Unit"), None)
    if unit is None:
        return False
    children = [c for c in template.get("children", []) if c["name"] not in OWN]
    for field, name, *look in MARKS:
        children.append(mark(name, *look))
        unit[field] = "./" + name
    template["children"] = children
    return True


def indent_of(text):
    """The indent the file was written with, when writing it again gives the same text."""
    data = json.loads(text)
    return next((i for i in (1, 2, 4) if json.dumps(data, indent=i) + "\n" == text), None)


def main():
    changed = 0
    for file in sorted(os.listdir(TEMPLATES)):
        if not file.endswith(".json"):
            continue
        path = os.path.join(TEMPLATES, file)
        with open(path) as f:
            text = f.read()
        template = json.loads(text)
        if not add_marks(template):
            continue
        indent = indent_of(text)
        if indent is None:
            raise SystemExit("unit_marks: %s is not written as json.dumps with an indent; format "
                             "it that way first so that this script can keep its layout" % path)
        with open(path, "w") as f:
            f.write(json.dumps(template, indent=indent) + "\n")
        changed += 1
    print("unit_marks: marker effects written to %d unit templates in %s" % (changed, TEMPLATES))


if __name__ == "__main__":
    main()
