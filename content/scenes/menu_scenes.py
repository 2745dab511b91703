"""The front of the game: the "Menu" scene with the level-select pages, the options menu that
the title, the menu and the campaign's top bar share, and the title's Battles, Options and
privacy controls. make_campaign.py calls into this module; run that one.
"""

import json
import os

import front_phone_layout
import make_campaign as mc

# The options cover what lies under them: no text of the screen shows through theirs.
PANEL_OPAQUE = mc.PANEL_LIGHT[:3] + [1]
PAGE_SIZE = 8          # level buttons on one page
MENU_SCENE = "Menu"

HOW_TO_PLAY = (
    "The map. Touch the ground and your hero rides there under the camera. Your castle stands "
    "in the middle; around it lie the points of the Rebels, the North, the Elves, the Orcs and "
    "the undead lands. The notice at the bottom left tells you the next thing to do.\n\n"
    "Villages. Win a point's battle, then found a village on it: every village adds to your "
    "army's strength, to the taxes that come in every 5 seconds and to the ceiling of your "
    "treasury. Taxes fill the treasury only up to that ceiling, so spend your coins: upgrade "
    "villages with towers along the economy, military, balance, farming and production paths, "
    "and heal the injured.\n\n"
    "Battles. An enemy point is guarded by an army. Attack it from its panel (spying and "
    "sabotage make the battle easier), or choose any battle you have reached in the Battles "
    "menu.\n\n"
    "Placement. The army budget of a battle is your kingdom's strength less its injured, not "
    "the coins of your treasury. Pick a troop, touch the grid on your side of the field to "
    "place it, then press Start: the units find their targets and fight by themselves. Losses "
    "come back to the map as injured; heal them with coins.\n\n"
    "Spells. Forge up to three spells in the amulet from runes: the castle opens the first, and "
    "each kingdom level opens one more. In battle the hero casts them for mana. Mana does not "
    "come back by itself: stand in a mana well (the Castle well, the Moonwell) and tap Refill "
    "mana.")


CREDITS = (
    "Realm of Four Crowns\n\n"
    "Design, code and content: the Realm studio team\n"
    "Engine layer: our own, on SDL2, OpenGL, Bullet, Recast and Detour, Dear ImGui and SQLite\n"
    "Sounds and pictures: made for the game by its own tools\n\n"
    "Thank you for playing.")


def how_to_play_panel(close_calls, name="How to play"):
    """The one "How to play" page of the title, the battles menu and the map: the words above,
    a Close that calls `close_calls`, laid out for phones as the menu's text pages are."""
    panel = mc.panel(name, [0, 0], [1500, 900], [
        mc.label("Title", "How to play", [0, 370], [1000, 90], 60, mc.GOLD),
        mc.label("Text", HOW_TO_PLAY, [0, 10], [1380, 620], 30, mc.TEXT, 0),
        mc.button("Close", "Close", [0, -370], [320, 88], close_calls, colour=mc.SECONDARY,
                  font=32),
    ], colour=mc.PANEL_LIGHT)
    front_phone_layout.text_panel_for_phones(panel)
    return panel


def write_json(path, data):
    mc.write(path, data)


def build_scenes():
    with open(os.path.join(mc.CONTENT, "build.json")) as f:
        return json.load(f)["scenes"]


def animated_panel(o, bools=None, triggers=None, visible=None, shown=(0, 0), hidden=(0, 0)):
    states = {"type": "PanelStates"}
    if bools:
        states["bools"] = bools
    if triggers:
        states["triggers"] = triggers
    if visible:
        states.update({"visibleBool": visible, "visibleWhen": True,
                       "shownPosition": list(shown), "hiddenPosition": list(hidden)})
    o["components"] += [{"type": "Animator"}, states]
    return o


def fade_panel():
    fade = mc.obj("Fade", components=[mc.stretch()], children=[
        mc.obj("fade", active=False, components=[mc.stretch(), {"type": "Image", "color": [0, 0, 0, 0.92]}])])
    return animated_panel(fade, triggers=["fade"])


# ---------------------------------------------------------------------------------------------
# The options menu


def _row(name, caption, y, control, note=False):
    children = [mc.label("Caption", caption, [-230, 0], [300, 60], 26, mc.TEXT, 3),
                control]
    children.append(mc.label("Value", "", [300, 0], [200, 60], 20 if note else 26,
                             mc.TEXT_DIM if note else mc.TEXT, 3))
    return mc.obj(name, components=[mc.rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, y), (760, 76))],
                  children=children)


def _dropdown(options):
    return mc.obj("Control", components=[
        mc.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (40, 0), (240, 74)),
        {"type": "Image", "color": "#e8dcc0", "sprite": "button_frame"},
        {"type": "Dropdown", "options": options, "value": 0, "fontSize": 24, "textColor": "#3a2a16"}])


def _toggle():
    return mc.obj("Control", components=[
        mc.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-32, 0), (96, 74)),
        {"type": "Image", "color": "#e8dcc0", "sprite": "button_frame"},
        {"type": "Toggle", "isOn": True, "graphic": "./Check"}],
        children=[mc.obj("Check", components=[mc.rect(size=(40, 40)),
                                              {"type": "Image", "color": "#3a6a2a", "sprite": "icon_check"}])])


def _slider(lo, hi, whole=False):
    s = {"type": "Slider", "minValue": lo, "maxValue": hi, "value": lo, "fill": "./Fill"}
    if whole:
        s["wholeNumbers"] = True
    return mc.obj("Control", components=[
        mc.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (40, 0), (240, 74)),
        {"type": "Image", "color": "#2a2a3a", "sprite": "bar_back"}, s],
        children=[mc.obj("Fill", components=[mc.rect(size=(0, 0)),
                                              {"type": "Image", "color": mc.GOLD, "sprite": "bar_fill"}])])


# key, caption, kind, extra: options and stored values for drop-downs, range for sliders
GRAPHICS = [
    ("QualityLevel", "Quality", "dropdown", (["Low", "Medium", "High", "Ultra"], None)),
    ("AntiAliasing", "Smooth edges", "dropdown", (["Off", "2x", "4x", "8x"], [0, 2, 4, 8])),
    ("Vsync", "Vertical sync", "toggle", None),
    ("ambientLight", "Ambient light", "slider", (0.2, 2.0, True)),
    ("textureQuality", "Texture quality", "dropdown", (["Full", "Half", "Quarter"], None)),
    ("anisotropicFiltering", "Texture filtering", "dropdown", (["Off", "On", "Forced"], None)),
    ("shadowDistance", "Shadow distance", "dropdown", (["20", "40", "80", "150"], [20, 40, 80, 150])),
    ("shadowCascades", "Shadow cascades", "dropdown", (["None", "Two", "Four"], [0, 2, 4])),
    ("shadowProjection", "Shadow fit", "dropdown", (["Close", "Stable"], None)),
    ("blendWeights", "Bone weights", "dropdown", (["One", "Two", "Four"], [1, 2, 4])),
]
SOUND_AND_CAMERA = [
    ("volume", "Volume", "slider", (0.0, 1.0, True)),
    ("camMoveSpeed", "Camera slide", "slider", (2, 40, False)),
    ("camZoomSpeed", "Camera zoom", "slider", (50, 800, False)),
    ("camMouseSensitivity", "Camera turn", "slider", (20, 400, False)),
    ("camClampAngle", "Camera tilt limit", "slider", (10, 89, False)),
]
NOT_HONOURED = {"textureQuality", "anisotropicFiltering", "shadowDistance", "shadowCascades",
                "shadowProjection", "blendWeights"}


def options_menu(panel_path, close_target, close_component=None, on_close=None, is_modal=False):
    """The options panel (a child of the canvas at `panel_path`) and the Settings component
    that drives it. The panel's Close button calls closeSettingsMenu on `close_target`; a modal
    one keeps the screen's other controls from a press while it shows."""
    name = panel_path.split("/")[-1]
    controls, columns = [], []
    for column, (heading, rows, x) in enumerate([("Graphics", GRAPHICS, -390),
                                                 ("Sound and battle camera", SOUND_AND_CAMERA, 390)]):
        children = [mc.label("Heading", heading, [0, -24], [760, 44], 34, mc.GOLD, 4, (0.5, 1), (0.5, 0.5))]
        # Rows a finger high on a small desktop window (72 units are 48 points at 1280 x 720).
        for i, (key, caption, kind, extra) in enumerate(rows):
            y = -88 - i * 78
            if kind == "dropdown":
                control = _dropdown(extra[0])
            elif kind == "toggle":
                control = _toggle()
            else:
                control = _slider(extra[0], extra[1])
            children.append(_row(key, caption, y, control, key in NOT_HONOURED))
            base = "%s/%s/%s/" % (panel_path, heading, key)
            entry = {"key": key, kind: base + "Control"}
            if kind == "dropdown" and extra[1]:
                entry["values"] = extra[1]
            if key in NOT_HONOURED:
                entry["note"] = base + "Value"
            elif kind == "slider":
                entry["valueLabel"] = base + "Value"
            if kind == "slider" and extra[2]:
                entry["percent"] = True
            controls.append(entry)
        columns.append(mc.obj(heading, components=[
            mc.rect((0.5, 1), (0.5, 1), (0.5, 1), (x, -90), (760, 760))], children=children))
    close = [mc.call(close_target, "closeSettingsMenu", component=close_component or "Settings")]
    panel = mc.panel(name, [0, 0], [1640, 1060], [
        mc.label("Title", "Options", [0, 480], [800, 70], 56, mc.GOLD),
    ] + columns + [
        mc.label("Saved", "Every change counts at once and is kept for the next start.",
                 [-300, -470], [900, 50], 24, mc.TEXT_DIM, 3),
        mc.button("Reset", "Defaults", [300, -470], [240, 80],
                  [mc.call(close_target, "ResetSettings", component="Settings")],
                  colour=mc.DANGER, font=28),
        mc.button("Close", "Close", [600, -470], [240, 80], close, colour=mc.SECONDARY, font=30),
    ], colour=PANEL_OPAQUE, active=False, is_modal=is_modal)
    settings = {"type": "Settings", "menu": panel_path, "controls": controls}
    if on_close:
        settings["onClose"] = on_close
    return panel, settings


# ---------------------------------------------------------------------------------------------
# Templates of the level-select screen


def level_templates():
    mc.write("templates/Level page.json", mc.obj("Level page", components=[
        mc.stretch(),
        # As many columns as the pages' width holds: four on a desktop, two on a phone standing up.
        {"type": "GridLayout", "cellSize": [200, 200], "spacing": [40, 40], "childAlignment": 4}]))
    mc.write("templates/Level button.json", mc.obj("Level button", components=[
        mc.rect(size=(200, 200)),
        {"type": "Image", "color": "#ffffff", "sprite": "button_frame"},
        {"type": "Shadow", "effectColor": [0, 0, 0, 0.7], "effectDistance": [3, -3]},
        {"type": "Button"}], children=[
        mc.obj("Number", components=[mc.rect(pos=(0, 14), size=(190, 110)),
                                     {"type": "Label", "text": "1", "fontSize": 80,
                                                     "color": mc.TEXT, "alignment": 4,
                                                     "raycastTarget": False}]),
        # The padlock and its word under the number, which stays readable on a locked level.
        mc.obj("Lock", components=[mc.rect(pos=(0, -62), size=(176, 48))], children=[
            mc.obj("Shackle", components=[mc.rect(pos=(-58, 8), size=(26, 22)),
                                          {"type": "Image", "color": "#b8b0a0", "raycastTarget": False}]),
            mc.obj("Body", components=[mc.rect(pos=(-58, -8), size=(38, 28)),
                                       {"type": "Image", "color": "#d8c070", "raycastTarget": False}]),
            mc.obj("Text", components=[mc.rect(pos=(22, 0), size=(118, 40)),
                                       {"type": "Label", "text": "Locked", "fontSize": 26,
                                        "color": mc.TEXT_DIM, "alignment": 3, "raycastTarget": False}]),
        ])]))


# ---------------------------------------------------------------------------------------------
# The menu scene


def menu_scene():
    M = "Menu"
    start = mc.panel("Start panel", [0, 0], [760, 860], [
        mc.label("Title", "Battles", [0, 340], [700, 110], 84, mc.GOLD),
        mc.label("Subtitle", "Fight any battle you have reached", [0, 262], [700, 50], 30, mc.TEXT_DIM),
        mc.button("Choose", "Choose a battle", [0, 160], [520, 96], [mc.call(M, "openCampaign")], font=36),
        mc.button("Options", "Options", [0, 44], [520, 88], [mc.call(M, "options")], font=32),
        mc.button("How to play", "How to play", [0, -60], [520, 88], [mc.call(M, "howToPlayOpen")], font=32),
        mc.button("Credits", "Credits", [0, -164], [520, 88], [mc.call(M, "creditsOpen")], font=32),
        mc.button("Title", "Back to the title", [0, -268], [520, 88],
                  [mc.call(M, "back", component="BackToMenu")], colour=mc.SECONDARY, font=32),
        mc.button("Quit", "Quit", [0, -372], [520, 80], [mc.call(M, "quit", component="Menu")],
                  colour=mc.SECONDARY, font=30),
    ])
    _find(start["children"], "Quit")["components"].append({"type": "QuitControl"})
    animated_panel(start, bools=["enabled"], visible="enabled", shown=(0, 0), hidden=(0, -1400))
    select = mc.obj("Level select", components=[mc.stretch()], children=[
        mc.panel("Backdrop", [0, -20], [1400, 860], [], colour=mc.PANEL),
        mc.label("Title", "", [0, 340], [1000, 100], 64, mc.GOLD),
        mc.label("Hint", "Win a battle to unlock the next. Locked battles show a padlock.",
                 [0, 270], [1200, 50], 28, mc.TEXT_DIM),
        mc.obj("Pages", components=[mc.rect(size=(1040, 460), pos=(0, -20))]),
        mc.button("Left", "<", [-620, -20], [110, 160], [mc.call(M, "changePage", -1)], font=64),
        mc.button("Right", ">", [620, -20], [110, 160], [mc.call(M, "changePage", 1)], font=64),
        mc.label("Page counter", "", [0, -290], [400, 40], 28, mc.TEXT_DIM),
        mc.button("Back", "Back", [0, -370], [320, 88], [mc.call(M, "back", component="Menu")],
                  colour=mc.SECONDARY, font=32),
    ])
    animated_panel(select, triggers=["effect"])

    def text_panel(name, heading, text, close_operation):
        return mc.panel(name, [0, 0], [1500, 900], [
            mc.label("Title", heading, [0, 370], [1000, 90], 60, mc.GOLD),
            mc.label("Text", text, [0, 10], [1380, 620], 30, mc.TEXT, 0),
            mc.button("Close", "Close", [0, -370], [320, 88], [mc.call(M, close_operation)],
                      colour=mc.SECONDARY, font=32),
        ], colour=mc.PANEL_LIGHT)

    options, settings = options_menu("Canvas/Options", M,
                                     on_close=[mc.call(M, "closeOptions", component="Menu")],
                                     is_modal=True)
    canvas = mc.obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1920, 1080]}], children=[
        start, select,
        how_to_play_panel([mc.call(M, "closeHowToPlay")]),
        text_panel("Credits", "Credits", CREDITS, "closeCredits"),
        options,
        fade_panel(),
    ])
    front_phone_layout.arrange_menu(canvas)
    menu = mc.obj(M, components=[
        {"type": "Menu", "startPanel": "Canvas/Start panel",
         "activeButtonColor": "#8a6a32", "disabledButtonColor": "#4a4640",
         "levelPanelParent": "Canvas/Level select/Pages", "levelPanel": "Level page",
         "levelButton": "Level button", "title": "Canvas/Level select/Title",
         "pageCounter": "Canvas/Level select/Page counter",
         "maxLevelsPerPage": PAGE_SIZE, "leftButton": "Canvas/Level select/Left",
         "rightButton": "Canvas/Level select/Right", "howToPlay": "Canvas/How to play",
         "credits": "Canvas/Credits", "transition": "Canvas/Fade"},
        settings,
        {"type": "BackToMenu", "transition": "Canvas/Fade"},
        # The back key closes the open page through its own Back or Close; on the start panel
        # it goes back to the title, as the page's "Back to the title" does.
        {"type": "BackKey", "key": "Escape",
         "panels": ["Canvas/Options", "Canvas/How to play", "Canvas/Credits",
                    "Canvas/Level select"],
         "onNothingOpen": [mc.call(M, "back", component="BackToMenu")]},
    ])
    camp = [mc.tent("Tent %d" % i, [x, 0, z], c) for i, (x, z, c) in enumerate(
        [(-7, 14, "#d8b890"), (-3, 18, "#c8c0a8"), (6, 15, "#d8dde6"), (10, 20, "#d8b890")])]
    objects = [
        mc.obj("Main Camera", [0, 4, -6], [10, 0, 0], tag="MainCamera",
               components=[{"type": "Camera", "sky": True, "fogStart": 30, "fogEnd": 90}]),
        mc.obj("Sun", [0, 10, 0], [40, -40, 0], components=[{"type": "DirectionalLight"}]),
        mc.mesh("Ground", "Plane", mc.GRASS, [0, 0, 20], [10, 1, 10]),
        mc.banner("Banner", [0, 0, 16], mc.PLAYER, 5),
    ] + camp + [canvas, menu]
    mc.write("scenes/Menu.json", {"name": MENU_SCENE,
                                  "description": "The battles menu: the start panel, the level-select pages built from the level list, how to play, credits and the options.",
                                  "objects": objects})


# ---------------------------------------------------------------------------------------------
# What the other scenes get


def _find(children, name):
    for c in children:
        if c["name"] == name:
            return c
    return None


def extend_title(objects):
    """Battles, Options and the privacy control on the title; its buttons in rows."""
    canvas = _find(objects, "Canvas")
    kids = canvas["children"]
    menu_index = build_scenes().index(MENU_SCENE)
    kids.append(mc.button("Battles", "Battles", [0, 0], [360, 96],
                          [mc.call("Battles door", "LoadSceneEnd", menu_index)], font=36))
    kids.append(mc.button("Options", "Options", [0, 0], [360, 84],
                          [mc.call("Options menu", "openSettingsMenu")], font=30))
    # Bottom left: the control demos have the bottom right corner.
    kids.append(mc.button("Privacy", "Privacy policy", [206, 56], [340, 84],
                          [mc.call("Front door", "OpenURL")], colour=mc.SECONDARY, anchor=(0, 0),
                          font=28))
    kids.append(mc.panel("Opening battles", [0, -380], [520, 80], [
        mc.label("Text", "Opening the battles ...", [0, 0], [500, 70], 30, mc.TEXT)], active=True))
    lay_out_rows(kids, [["Play", "New campaign", "Battles"], ["Options", "Quit"]], [-120, -236])
    # Bottom middle, between the privacy and the control-demo corners.
    kids.append(mc.button("How to play", "How to play", [0, 56], [340, 84],
                          [mc.call("Canvas/Title help", "Show", component="PanelSwitch")],
                          anchor=(0.5, 0), font=28))
    help_page = how_to_play_panel([mc.call("Canvas/Title help", "Hide", component="PanelSwitch")],
                                  name="Title help")
    help_page["active"] = False
    help_page["components"] += [{"type": "PanelSwitch"}, {"type": "Modal"}]
    options, settings = options_menu("Canvas/Options menu", "Options menu", is_modal=True)
    kids.append(options)
    kids.append(help_page)
    front_phone_layout.arrange_title(canvas)
    # A browser page has no quitting: there Options takes the middle of its row alone.
    _find(kids, "Quit")["components"].append({"type": "QuitControl", "partner": "Canvas/Options"})
    objects.append(mc.obj("Options menu", components=[settings]))
    objects.append(mc.obj("Battles door", components=[{"type": "Demo_LoadScene", "waiting": "Canvas/Opening battles"}]))
    door = _find(objects, "Front door")
    door["components"] += [{"type": "OpenPrivacyPolicy"},
                           {"type": "AdsIntegration", "gameId": "5281734", "testMode": True}]


def lay_out_rows(children, rows, ys, gap=40):
    """Puts the named buttons that exist side by side, one row per list, centred."""
    for names, y in zip(rows, ys):
        present = [c for n in names for c in children if c["name"] == n]
        widths = [c["components"][0]["sizeDelta"][0] for c in present]
        x = -(sum(widths) + gap * (len(present) - 1)) / 2
        for c, w in zip(present, widths):
            c["components"][0]["anchoredPosition"] = [x + w / 2, y]
            x += w + gap


def extend_campaign(objects):
    """An Options button at the right end of the top bar and the options menu it opens."""
    canvas_children = _find(objects, "Canvas")["children"]
    bar = _find(canvas_children, "Top bar")
    hint = _find(bar["children"], "Hint")
    if hint:
        hint["components"][0] = mc.rect((1, 1), (1, 1), (1, 1), (-24, -108), (420, 40))
    bar["children"].append(mc.button("Options", "Options", [-96, -48], [168, 80],
                                     [mc.call("Options menu", "openSettingsMenu")],
                                     anchor=(1, 1), font=26))
    options, settings = options_menu("Canvas/Options menu", "Options menu")
    canvas_children.append(options)
    objects.append(mc.obj("Options menu", components=[settings]))


def extend_end_screen(objects):
    """The way back through BackToMenu, with its fade."""
    canvas = _find(objects, "Canvas")
    back = _find(canvas["children"], "Back")
    back["components"][2]["onClick"] = [mc.call("Front door", "back", component="BackToMenu")]
    canvas["children"].append(fade_panel())
    front_phone_layout.arrange_end_screen(canvas)
    _find(objects, "Front door")["components"].append({"type": "BackToMenu", "transition": "Canvas/Fade"})


def write_all():
    level_templates()
    menu_scene()
