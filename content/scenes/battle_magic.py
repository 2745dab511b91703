#!/usr/bin/env python3
"""Adds the hero's magic to the battle scenes: the hero standing beside the player's side, three
spell buttons with their covers, the mana bar, a spell book (the buttons' pictures) and the
three element effects over the player's half of the field.

The battle scenes are hand-written; this only adds (or replaces) its own objects, so running it
again after a change keeps the rest of each file as it is:
    python3 content/scenes/battle_magic.py
"""
import json
import os

import make_campaign as mc
from campaign_magic import spell_pictures

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = ["Green valley", "Stone ford"]
OWN = {"Hero", "Fire effect", "Dark effect", "Bolt effect", "Spells"}

# The player's troops stand on the right (positive x) of the field.
HERO_AT = [9, 0, -11]
ARMY_AT = [8, 0.2, 0]


def effect(name, colours, speed, size, gravity, rate):
    return mc.obj(name, ARMY_AT, components=[{
        "type": "ParticleSystem", "playOnAwake": True, "looping": True, "duration": 1,
        "emissionRate": rate, "lifetime": [1.0, 2.0], "startSpeed": speed, "direction": [0, 1, 0],
        "spread": 20, "radius": 9, "gravity": gravity, "startSize": size, "endSize": 0.05,
        "colourOverLife": [{"time": 0, "colour": colours[0]}, {"time": 1, "colour": colours[1]}],
        "maxParticles": 600}], active=False)


def hero():
    S = "Canvas/Spells/"
    fields = {"type": "BattleHero", "ManaBar": S + "Mana bar",
              "FistButtonOff": S + "Cover A", "SecondButtonOff": S + "Cover B",
              "ThirdButtonOff": S + "Cover C", "FireSpellEffekt": "Fire effect",
              "DarkSpellEffekt": "Dark effect", "BoltSpellEffekt": "Bolt effect"}
    return mc.obj("Hero", HERO_AT, [0, -90, 0], components=[
        fields,
        {"type": "PoseModel", "weapon": "staff", "attack": "cast", "tunic": "#2f5fc8",
         "metal": "#e8c04a"}])


def spells_panel():
    S = "Canvas/Spells/"
    children = [mc.label("Title", "Spells", [-100, 72], [400, 30], 22, mc.TEXT_DIM)]
    for i, slot in enumerate("ABC"):
        x = -230 + i * 140
        b = mc.button("Spell " + slot, "", [x, -12], [130, 130],
                      [mc.call("Hero", "SpellSlot" + slot)], "#3a3050")
        b["children"] = [mc.image("Picture", "#ffffff", [0, 0], [112, 112], sprite="Spell0")]
        b["children"][0]["components"][1]["raycastTarget"] = False
        children.append(b)
    for i, slot in enumerate("ABC"):
        # Shown while a spell works: the buttons cannot be pressed through them.
        children.append(mc.image("Cover " + slot, [0.05, 0.04, 0.08, 0.78], [-230 + i * 140, -12],
                                 [132, 132], active=False))
    children += [
        mc.label("Mana caption", "Mana", [220, 40], [160, 30], 22, mc.TEXT_DIM),
        mc.obj("Mana bar", components=[mc.rect(pos=(220, 0), size=(160, 30)),
                                      {"type": "Image", "color": "#2a2a3a", "sprite": "bar_back"},
                                      {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0,
                                       "interactable": False, "fill": "./Fill"}],
               children=[mc.obj("Fill", components=[mc.rect(size=(0, 0)),
                                                    {"type": "Image", "color": "#5a7ae8",
                                                     "sprite": "bar_fill"}])]),
    ]
    panel = mc.panel("Spells", [-20, 20], [640, 190], children, extra=[
        dict({"type": "SpellBook", "SlotAUI": S + "Spell A/Picture", "SlotBUI": S + "Spell B/Picture",
              "SlotCUI": S + "Spell C/Picture"}, **spell_pictures())])
    panel["components"][0] = mc.rect((1, 0), (1, 0), (1, 0), (-20, 20), (640, 190))
    return panel


def main():
    for name in SCENES:
        path = os.path.join(HERE, name + ".json")
        with open(path) as f:
            scene = json.load(f)
        objects = [o for o in scene["objects"] if o["name"] not in OWN]
        canvas = next(o for o in objects if o["name"] == "Canvas")
        canvas["children"] = [c for c in canvas["children"] if c["name"] not in OWN] + [spells_panel()]
        at = objects.index(canvas)
        objects[at:at] = [hero(),
                          effect("Fire effect", ["#ffb040", [0.9, 0.2, 0.05, 0]], [2, 4], 0.35, [0, 0.5, 0], 160),
                          effect("Dark effect", ["#b070ff", [0.2, 0.0, 0.3, 0]], [0.5, 1.5], 0.45, [0, 0.3, 0], 120),
                          effect("Bolt effect", ["#e0f4ff", [0.3, 0.6, 1.0, 0]], [5, 8], 0.2, [0, -2, 0], 200)]
        scene["objects"] = objects
        with open(path, "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
