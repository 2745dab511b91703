"""The two control demos whose camera panels are widgets of the scene: a hero who finds his way
round the crates to the clicked ground (with the free and the follow camera and a damping
slider), and a hero who walks where one finger touches (with the touch camera's slider).

campaign_controls.py lists them with the other demos and calls demo_scene() for them.
"""

import front_phone_layout
import make_campaign as mc
from campaign_phone_layout import FINGER, LANDSCAPE, PORTRAIT, phone

PANEL = "Canvas/Camera panel"


def nav_hero():
    return mc.obj("Hero", [0, 0.05, -10], tag="Player", layer=7, components=[
        {"type": "NavMeshAgent", "speed": 8, "radius": 0.45, "height": 1.9, "stoppingDistance": 0.2},
        {"type": "ARPGPlayerNavMove"},
        {"type": "Animator", "controller": "axis_hero"},
        {"type": "PoseModel", "weapon": "sword", "shield": True, "tunic": mc.PLAYER}])


def touch_hero():
    return mc.obj("Hero", [0, 0.05, -10], tag="Player", layer=7, components=[
        {"type": "CharacterController", "radius": 0.45, "height": 1.9, "center": [0, 0.95, 0]},
        {"type": "MobileARPGPlayerMoveNEW"},
        {"type": "Animator", "controller": "axis_hero"},
        {"type": "PoseModel", "weapon": "sword", "shield": True, "tunic": mc.PLAYER}])


def with_obstacles(objects):
    """The yard for a walker on the navigation mesh: its ground is walkable, its solids are not."""
    for o in objects:
        box = next((c for c in o.get("components", []) if c["type"] == "BoxCollider"), None)
        if o["name"] == "Ground":
            o["components"].append({"type": "NavWalkable", "size": [40, 0, 40]})
        elif box and o["name"] != "Ramp":
            o["components"].append({"type": "NavObstacle", "size": box["size"]})
    return objects


def slider(on_change, lo, hi):
    return mc.obj("Damping", components=[
        mc.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -120), (440, 84)),
        {"type": "Image", "color": "#2a2a3a", "sprite": "bar_back"},
        {"type": "Slider", "minValue": lo, "maxValue": hi, "value": lo, "fill": "./Fill",
         "onValueChanged": [mc.call(PANEL, on_change)]}],
        children=[mc.obj("Fill", components=[mc.rect(size=(0, 0)),
                                              {"type": "Image", "color": "#c8a040", "sprite": "bar_fill"}])])


def nav_panel():
    """The mouse cameras' widget panel: the choice of camera, what the choice does, and the
    follow camera's damping once it is chosen."""
    p = mc.panel("Camera panel", [24, 24], [500, 420], anchor=(0, 0), colour=mc.PANEL, children=[
        mc.label("Heading", "Camera", [0, 170], [460, 50], 32, mc.GOLD),
        mc.button("Free", "Free camera", [-115, 90], [220, 84],
                  [mc.call(PANEL, "OnNormalARPGCamChecked")], font=26),
        mc.button("Follow", "Follow camera", [115, 90], [220, 84],
                  [mc.call(PANEL, "OnFollowCamChecked")], font=26),
        mc.label("Change", "", [0, -10], [460, 100], 24, mc.TEXT),
        slider("OnRotationDampingChange", 0.5, 20)],
        extra=[{"type": "CameraUINEW", "camWithBothScriptsTransform": "Main Camera",
                "rdSlider": PANEL + "/Damping", "labelChange": PANEL + "/Change"}])
    p["components"][0] = mc.rect((0, 0), (0, 0), (0, 0), (24, 24), (500, 420))
    return p


def touch_panel():
    p = mc.panel("Camera panel", [24, 24], [500, 300], anchor=(0, 0), colour=mc.PANEL, children=[
        mc.label("Heading", "Camera", [0, 110], [460, 50], 32, mc.GOLD),
        mc.label("Change", "Turn damping: how slowly the camera swings behind the hero.",
                 [0, 20], [460, 100], 24, mc.TEXT),
        slider("OnRotationDampingChange", 0.5, 20)],
        extra=[{"type": "MobileCameraUINEW", "myMobileARPGFollowCameraController": "Main Camera",
                "rdSlider": PANEL + "/Damping"}])
    p["components"][0] = mc.rect((0, 0), (0, 0), (0, 0), (24, 24), (500, 300))
    slide = next(c for c in p["children"] if c["name"] == "Damping")
    slide["components"][0]["anchoredPosition"] = [0, -80]
    return p


def arrange_panel(panel, height):
    # Bottom left on a phone too, inside the safe area; its controls a finger's size.
    for orientation in (LANDSCAPE, PORTRAIT):
        phone(panel, orientation, (16, 8), (500, height), anchor=(0, 0), pivot=(0, 0))
    for child in panel["children"]:
        rect = child["components"][0]
        w, h = rect["sizeDelta"]
        if any(c["type"] in ("Button", "Slider") for c in child["components"]):
            h = max(h, FINGER)
        for orientation in (LANDSCAPE, PORTRAIT):
            phone(child, orientation, tuple(rect["anchoredPosition"]), (w, h),
                  anchor=(0.5, 0.5), pivot=(0.5, 0.5))


def canvas(header, kind):
    children = [
        mc.panel("Header", [0, -50], [1200, 76], [
            mc.label("Text", header, [0, 0], [1180, 70], 30, mc.TEXT)], anchor=(0.5, 1)),
        mc.button("Title", "Title", [130, -60], [220, 84], [mc.call("Links", "Open", 0)],
                  colour=mc.SECONDARY, anchor=(0, 1), font=30),
    ]
    c = mc.obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1920, 1080]}],
               children=children)
    front_phone_layout.arrange_demo(c, False, False)
    panel = nav_panel() if kind == "nav" else touch_panel()
    arrange_panel(panel, 420 if kind == "nav" else 300)
    c["children"].append(panel)
    return c


def demo_scene(scene, header, kind, yard, mouse_camera_rig, touch_camera_rig):
    rig = mouse_camera_rig(False) if kind == "nav" else touch_camera_rig()
    ground = yard()
    if kind == "nav":
        ground = with_obstacles(ground)
    hero = nav_hero() if kind == "nav" else touch_hero()
    objects = [rig, mc.obj("Sun", [0, 20, 0], [50, -30, 0], components=[{"type": "DirectionalLight"}])]
    objects += ground + [hero, canvas(header, kind),
                         mc.obj("Links", components=[{"type": "DemoSceneLinks", "scenes": ["Title"]}])]
    mc.write("scenes/%s.json" % scene, {
        "name": scene,
        "description": "Control demo: %s. A walled yard with a ramp, steps and crates." % header,
        "objects": objects})


def add_to_build(scenes):
    """Appends the scenes to the build list (the existing build indices stay as they are)."""
    import json
    import os
    path = os.path.join(mc.CONTENT, "build.json")
    with open(path) as f:
        build = json.load(f)
    build["scenes"] += [n for n in scenes if n not in build["scenes"]]
    with open(path, "w") as f:
        json.dump(build, f)
        f.write("\n")
