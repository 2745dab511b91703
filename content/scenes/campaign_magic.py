"""The hero's magic on the campaign map: the amulet panel with its rune books, the spell strip
under the top bar, and the object that holds the amulet and the rune covers.

make_campaign.py calls extend_campaign(objects) once; the battle scenes get their spell
buttons, mana bar, hero and element effects from battle_magic.py.

The runes form a small rule system: row A gives the element and the tens digit of the spell
code (fire 10, bolt 20, dark 30), rows B and C give the units digit (1 .. 4 each), so every
forge lands on a code of the table: element + 2 .. 8 = grades 1 .. 7. Fire leans to damage,
dark to life, bolt to both; row B is might (damage) or ward (life); row C is focus or a bane
against one race. Higher runes cost more mana and give more.
"""

import make_campaign as mc

# Name, picture, RuneMagic, mana, life, damage, vs-race figure (DmgEN), race (Spec),
# fire, dark, bolt flags, markers: enemy (AddDmgEn), ally attack (AddLive), ally life (AddDmg).
# The marker shares are copied by order, so AddLive lights the ally attack marker.
RUNES = {
    "A": [
        ("Ember", "rune_a1", 10, 5, 0, 3, 0, 0, (1, 0, 0), (1, 1, 0)),
        ("Spark", "rune_a2", 20, 5, 5, 2, 0, 0, (0, 0, 1), (1, 1, 0)),
        ("Shade", "rune_a3", 30, 5, 10, 1, 0, 0, (0, 1, 0), (1, 0, 1)),
        ("Flame", "rune_a4", 10, 10, 0, 6, 0, 0, (1, 0, 0), (1, 1, 0)),
        ("Thunder", "rune_a5", 20, 10, 10, 4, 0, 0, (0, 0, 1), (1, 1, 0)),
        ("Gloom", "rune_a6", 30, 10, 20, 2, 0, 0, (0, 1, 0), (1, 0, 1)),
        ("Inferno", "rune_a7", 10, 15, 0, 9, 0, 0, (1, 0, 0), (1, 1, 0)),
        ("Storm", "rune_a8", 20, 15, 15, 6, 0, 0, (0, 0, 1), (1, 1, 0)),
        ("Night", "rune_a9", 30, 15, 30, 3, 0, 0, (0, 1, 0), (1, 0, 1)),
    ],
    "B": [
        ("Might I", "rune_b1", 1, 3, 0, 2, 0, 0, (0, 0, 0), (0, 1, 0)),
        ("Ward I", "rune_b2", 1, 3, 10, 0, 0, 0, (0, 0, 0), (0, 0, 1)),
        ("Might II", "rune_b3", 2, 6, 0, 4, 0, 0, (0, 0, 0), (0, 1, 0)),
        ("Ward II", "rune_b4", 2, 6, 20, 0, 0, 0, (0, 0, 0), (0, 0, 1)),
        ("Might III", "rune_b5", 3, 9, 0, 6, 0, 0, (0, 0, 0), (0, 1, 0)),
        ("Ward III", "rune_b6", 3, 9, 30, 0, 0, 0, (0, 0, 0), (0, 0, 1)),
        ("Valour", "rune_b7", 3, 10, 15, 4, 0, 0, (0, 0, 0), (0, 1, 1)),
        ("Might IV", "rune_b8", 4, 12, 0, 8, 0, 0, (0, 0, 0), (0, 1, 0)),
        ("Ward IV", "rune_b9", 4, 12, 40, 0, 0, 0, (0, 0, 0), (0, 0, 1)),
    ],
    "C": [
        ("Focus I", "rune_c1", 1, 2, 5, 1, 0, 0, (0, 0, 0), (0, 0, 0)),
        ("Bane of men", "rune_c2", 1, 4, 0, 0, 5, 1, (0, 0, 0), (0, 0, 0)),
        ("Bane of the dead", "rune_c3", 1, 4, 0, 0, 5, 2, (0, 0, 0), (0, 0, 0)),
        ("Focus II", "rune_c4", 2, 5, 10, 2, 0, 0, (0, 0, 0), (0, 0, 0)),
        ("Bane of elves", "rune_c5", 2, 7, 0, 1, 5, 3, (0, 0, 0), (0, 0, 0)),
        ("Bane of orcs", "rune_c6", 2, 7, 0, 1, 5, 4, (0, 0, 0), (0, 0, 0)),
        ("Focus III", "rune_c7", 3, 9, 15, 3, 0, 0, (0, 0, 0), (0, 0, 0)),
        ("Focus IV", "rune_c8", 4, 12, 20, 4, 0, 0, (0, 0, 0), (0, 0, 0)),
        ("Crown", "rune_c9", 4, 14, 25, 5, 0, 0, (0, 0, 0), (0, 0, 0)),
    ],
}

ROW_TITLES = {"A": "Row A: the element", "B": "Row B: might or ward", "C": "Row C: focus or bane"}

PANEL = "Canvas/Amulet panel"
SOLID = [0.09, 0.08, 0.06, 0.97]
MAGIC = "Magic"


def spell_pictures():
    """The 22 spell picture fields of the amulet and of every spell book."""
    pictures = {"Spell0": "Spell0"}
    for element in ("Fire", "Bolt", "Dark"):
        for grade in range(1, 8):
            name = "Spel%s%d" % (element, grade)
            pictures[name] = name
    return pictures


def rune_fields(rune):
    name, picture, magic, mana, live, dmg, vs_race, race, (f, d, b), (en, add_attack, add_life) = rune
    return {"ImgRune": picture, "RuneMagic": magic, "Mana": mana, "Live": live, "Dmg": dmg,
            "DmgEN": vs_race, "Spec": race, "SpellF": f, "SpellD": d, "SpellB": b,
            "AddDmgEn": en, "AddLive": add_attack, "AddDmg": add_life}


def rune_entry(row, index, rune):
    """One rune of a book: its button places it, a lock cover hides it until it is unlocked."""
    name = rune[0]
    x = -220 + (index % 3) * 220
    y = 200 - (index // 3) * 190
    entry = mc.obj("Rune %s%d" % (row, index + 1), components=[
        mc.rect(pos=(x, y), size=(200, 180)),
        {"type": "Image", "color": mc.BUTTON, "sprite": "button_frame"},
        {"type": "Button", "onClick": [mc.call("%s/Rune book %s/Rune %s%d" % (PANEL, row, row, index + 1),
                                               "Rune" + row)]},
        dict({"type": "Rune"}, **rune_fields(rune))],
        children=[
            mc.image("Picture", "#ffffff", [0, 40], [80, 80], sprite=rune[1]),
            mc.label("Name", name, [0, -18], [190, 32], 22, mc.TEXT),
            # Two lines: a strong rune's figures do not fit one.
            mc.label("Figures", figures(rune), [0, -60], [190, 44], 16, mc.TEXT_DIM),
        ])
    entry["children"][0]["components"][1]["raycastTarget"] = False
    # A locked rune is out of reach: its lock takes its place until it is unlocked.
    cover = mc.image("Lock %s%d" % (row, index + 1), [1, 1, 1, 0.96], [x, y], [204, 184], sprite="rune_lock",
                     extra=[{"type": "PanelSwitch", "restores": True,
                             "replaces": ["%s/Rune book %s/Rune %s%d" % (PANEL, row, row, index + 1)]}])
    return entry, cover


def figures(rune):
    _, _, _, mana, live, dmg, vs_race, race, _, _ = rune
    parts = ["%d mana" % mana]
    if dmg:
        parts.append("+%d attack" % dmg)
    if live:
        parts.append("+%d life" % live)
    if race:
        parts.append("bane")
    return ", ".join(parts)


def rune_book(row):
    entries, covers = [], []
    for i, rune in enumerate(RUNES[row]):
        e, c = rune_entry(row, i, rune)
        entries.append(e)
        covers.append(c)
    done = mc.button("Done", "Done", [0, -320], [300, 100],
                     [mc.call(MAGIC, "PlaceRune")], font=30)
    return mc.panel("Rune book " + row, [430, -40], [700, 740],
                    [mc.label("Title", ROW_TITLES[row], [0, 330], [680, 50], 32, mc.GOLD)]
                    + entries + covers + [done], colour=mc.PANEL_LIGHT, active=False)


def slot_column():
    out = []
    for i, slot in enumerate("ABC"):
        y = 200 - i * 220
        b = mc.button("Slot %s button" % slot, "", [-690, y], [200, 210],
                      [mc.call(MAGIC, "OpenSloat" + slot)])
        b["children"] = [
            mc.image("Picture", "#ffffff", [0, 18], [130, 130], sprite="Spell0"),
            mc.label("Caption", "Slot " + slot, [0, -80], [190, 40], 28, mc.TEXT),
        ]
        b["children"][0]["components"][1]["raycastTarget"] = False
        out.append(b)
    return out


def middle_column():
    x = -250
    info = mc.panel("Main info", [x, -30], [580, 720], [
        mc.label("Title", "Forge your spells", [0, 310], [560, 50], 34, mc.GOLD),
        mc.label("Text",
                 "A spell is forged from three runes, one of each row. Row A gives the element: "
                 "fire strikes harder, dark keeps your men alive, bolt does a little of both. "
                 "Rows B and C give the grade: the higher the runes, the stronger the spell and "
                 "the more mana it costs. A bane rune of row C turns your men against one race.\n\n"
                 "Tap a slot, then Forge a new spell. Your kingdom unlocks more runes as it grows.",
                 [0, 40], [540, 440], 24, mc.TEXT, 0),
        mc.button("Row A", "Row A", [-185, -300], [170, 112], [mc.call(MAGIC, "RuneUnlockerA")]),
        mc.button("Row B", "Row B", [0, -300], [170, 112], [mc.call(MAGIC, "RuneUnlockerB")]),
        mc.button("Row C", "Row C", [185, -300], [170, 112], [mc.call(MAGIC, "RuneUnlockerC")]),
    ], colour=mc.PANEL_LIGHT)
    out = [info]
    for slot in "ABC":
        out.append(mc.label("Slot " + slot, "Slot " + slot, [x, 310], [560, 56], 36, mc.GOLD))
        out[-1]["active"] = False
        edit = mc.button("Edit slot " + slot, "Forge a new spell", [x, 225], [420, 112],
                         [mc.call(MAGIC, "OpenSloat%sEdit" % slot)], font=28, active=False)
        out.append(edit)
    positions = []
    for i, slot in enumerate("ABC"):
        b = mc.button("Position " + slot, "", [-180 + i * 180, 0], [160, 170],
                      [mc.call(MAGIC, "RunesBook" + slot)])
        b["children"] = [mc.image("Picture", "#ffffff", [0, 14], [112, 112], sprite="Spell0"),
                         mc.label("Caption", "Rune " + slot, [0, -68], [150, 30], 22, mc.TEXT_DIM)]
        b["children"][0]["components"][1]["raycastTarget"] = False
        positions.append(b)
    # A locked position is out of reach: its cover takes its place until the row is unlocked.
    covers = [mc.image("Cover " + slot, [1, 1, 1, 0.96], [-180 + i * 180, 0], [164, 174], sprite="rune_lock",
                       extra=[{"type": "PanelSwitch", "restores": True,
                               "replaces": [PANEL + "/Combinator/Position " + slot]}])
              for i, slot in [(1, "B"), (2, "C")]]
    out.append(mc.obj("Combinator", components=[mc.rect(pos=(x, 60), size=(560, 190))],
                      children=positions + covers))

    def figure_row(prefix, captions):
        rows = []
        for i, (caption, name) in enumerate(captions):
            cx = -210 + i * 140
            rows.append(mc.label(name + " caption", caption, [cx, 30], [136, 30], 20, mc.TEXT_DIM))
            rows.append(mc.label(name, "0 ", [cx, -10], [136, 44], 32, mc.TEXT))
        return rows

    out.append(mc.panel("Rune figures", [x, -150], [560, 130],
                        [mc.label("Title", "This rune", [0, 48], [540, 30], 20, mc.GOLD)] +
                        figure_row("Rune", [("Mana", "Mana"), ("Life", "Life"), ("Attack", "Attack"),
                                            ("vs race", "Vs race")]),
                        colour=mc.PANEL_LIGHT, active=False))
    out.append(mc.panel("Spell info", [x, -150], [560, 150],
                        [mc.label("Title", "The forged spell", [-60, 56], [420, 30], 20, mc.GOLD),
                         mc.image("Race", "#ffffff", [215, 0], [100, 100], sprite="race_none")] +
                        figure_row("Spell", [("Mana", "Mana"), ("Life", "Life"), ("Attack", "Attack")]),
                        colour=mc.PANEL_LIGHT, active=False))
    # The figure of the bane goes beside the race picture.
    out[-1]["children"].append(mc.label("Vs race", "0 ", [215, -62], [120, 26], 20, mc.TEXT))
    out.append(mc.label("Forge hint", "Choose a rune for A, then B, then C, and forge.",
                        [x, -262], [560, 60], 24, mc.TEXT_DIM))
    out[-1]["active"] = False
    # Between the rows' controls below it and the spell's figures above it.
    out.append(mc.label("Mixer hint", "Tap Forge a new spell to change this slot.",
                        [x, -250], [560, 36], 24, mc.TEXT_DIM))
    for slot in "ABC":
        out.append(mc.button("Forge " + slot, "Forge slot " + slot, [x, -350], [400, 112],
                             [mc.call(MAGIC, "Slot%sRunes" % slot)], "#8a4a1a", font=30, active=False))
    return out


def spell_page():
    pictures = []
    for i, slot in enumerate("ABC"):
        pictures.append(mc.image("Slot " + slot, "#ffffff", [-220 + i * 220, 60], [180, 180], sprite="Spell0"))
        pictures.append(mc.label("Caption " + slot, "Slot " + slot, [-220 + i * 220, -50], [200, 36], 26, mc.TEXT))
    P = PANEL + "/Spell book/"
    return mc.panel("Spell book", [430, -40], [700, 740], [
        mc.label("Title", "Your spell book", [0, 330], [680, 50], 34, mc.GOLD),
        mc.label("Text", "The spells your hero casts in battle. Each slot has its button there.",
                 [0, 250], [660, 80], 24, mc.TEXT),
    ] + pictures, colour=mc.PANEL_LIGHT, extra=[
        dict({"type": "SpellBook", "SlotAUI": P + "Slot A", "SlotBUI": P + "Slot B",
              "SlotCUI": P + "Slot C"}, **spell_pictures())])


def amulet_panel():
    children = [mc.label("Title", "The amulet", [0, 380], [800, 60], 44, mc.GOLD),
                mc.button("Close", "Close", [-730, 362], [150, 112],
                          [mc.call(PANEL, "Hide"), mc.call("Kingdom", "PlayerOn")], font=28)]
    children += slot_column() + middle_column() + [spell_page()] + [rune_book(r) for r in "ABC"]
    return mc.panel("Amulet panel", [0, -90], [1680, 840], children, active=False, colour=SOLID,
                    extra=[{"type": "PanelSwitch"}])


def amulet_behaviour():
    P = PANEL + "/"
    a = {"type": "Amulet",
         "SlotA": P + "Slot A", "SlotB": P + "Slot B", "SlotC": P + "Slot C",
         "SlotAUI": P + "Slot A button/Picture", "SlotBUI": P + "Slot B button/Picture",
         "SlotCUI": P + "Slot C button/Picture",
         "EditSlotA": P + "Edit slot A", "EditSlotB": P + "Edit slot B", "EditSlotC": P + "Edit slot C",
         "SpellBook": P + "Spell book",
         "RuneBookA": P + "Rune book A", "RuneBookB": P + "Rune book B", "RuneBookC": P + "Rune book C",
         "PlaceButtA": P + "Forge A", "PlaceButtB": P + "Forge B", "PlaceButtC": P + "Forge C",
         "RunesCombinator": P + "Combinator", "RunesText": P + "Rune figures",
         "RunesBack": P + "Forge hint", "RunesB": P + "Combinator/Cover B",
         "RunesC": P + "Combinator/Cover C", "MainInfoPage": P + "Main info",
         "FinalSpellInfo": P + "Spell info", "FinalSpellInfoUI": P + "Spell info/Race",
         "ButtonMixer": P + "Mixer hint",
         "ImgRuneAUI": P + "Combinator/Position A/Picture", "ImgRuneBUI": P + "Combinator/Position B/Picture",
         "ImgRuneCUI": P + "Combinator/Position C/Picture",
         "RuneManaText": P + "Rune figures/Mana", "RuneDefendText": P + "Rune figures/Life",
         "RuneAttackText": P + "Rune figures/Attack", "RuneAttackEnText": P + "Rune figures/Vs race",
         "SpellManaText": P + "Spell info/Mana", "SpellDefendText": P + "Spell info/Life",
         "SpellAttackText": P + "Spell info/Attack", "SpellAttackTextEn": P + "Spell info/Vs race",
         "SpellSpecEmpty": "race_none", "SpellSpecHuman": "race_human",
         "SpellSpecSkeleton": "race_skeleton", "SpellSpecElf": "race_elf",
         "SpellSpecOrc": "race_orc"}
    a.update(spell_pictures())
    return a


def rune_unlock_behaviour():
    r = {"type": "RuneUnlock"}
    for row in "ABC":
        for i in range(1, 10):
            r["Rune%s%d" % (row, i)] = "%s/Rune book %s/Lock %s%d" % (PANEL, row, row, i)
    return r


def spell_strip():
    """The three forged spells under the top bar's right end, a spell book of its own."""
    P = "Canvas/Spell strip/"
    pictures = [mc.image("Slot " + s, "#ffffff", [-90 + i * 90, 0], [80, 80], sprite="Spell0")
                for i, s in enumerate("ABC")]
    strip = mc.panel("Spell strip", [-24, -104], [290, 100], pictures, extra=[
        dict({"type": "SpellBook", "SlotAUI": P + "Slot A", "SlotBUI": P + "Slot B",
              "SlotCUI": P + "Slot C"}, **spell_pictures())])
    strip["components"][0] = mc.rect((1, 1), (1, 1), (1, 1), (-24, -104), (290, 100))
    for p in pictures:
        p["components"][1]["raycastTarget"] = False
    strip["components"][1]["raycastTarget"] = False
    return strip


def amulet_button():
    b = mc.button("Amulet", "Amulet", [1048, -58], [116, 112],
                  [mc.call(PANEL, "Show"), mc.call("Kingdom", "PlayerOff")], "#5a3a8a", font=24)
    b["components"][0] = mc.rect((0, 1), (0, 1), (0.5, 0.5), (1048, -58), (116, 112))
    return b


def extend_campaign(objects):
    """Adds the amulet's objects to the campaign map's object list."""
    canvas = next(o for o in objects if o["name"] == "Canvas")
    bar = next(c for c in canvas["children"] if c["name"] == "Top bar")
    bar["children"].append(amulet_button())
    canvas["children"].extend([spell_strip(), amulet_panel()])
    objects.append(mc.obj(MAGIC, components=[amulet_behaviour(), rune_unlock_behaviour()]))
