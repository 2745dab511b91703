"""The control demos: a small walled yard per control scheme, and the title's way to them.

Each demo scene has the hero figure with the controller of its scheme, a camera rig and the
camera panel that explains the scheme; the touch scenes add on-screen joysticks and a jump
button. make_campaign.py calls title_extras() for the title screen and demo_scenes() to write
the scenes.
"""

import control_demos_widgets
import front_phone_layout
import make_campaign as mc

# (scene, header text, controller kind)
DEMOS = [
    ("demo", "Click the ground to walk there", "click"),
    ("1.AxisMouseScene", "W A S D to walk and strafe, move the mouse to turn, Space to jump", "axis_mouse"),
    ("2.AxisTopDownMouseScene", "W A S D to walk and strafe, the hero faces the mouse, Space to jump", "top_down"),
    ("3.AxisScene", "W A S D to move as the camera sees the yard, Space to jump", "axis"),
    ("4.AxisTurnScene", "W and S to walk, A and D to turn, Space to jump", "turn"),
    ("5.MobileAxisMouseScene", "Left stick to walk and strafe, right stick to turn", "twin_stick"),
    ("6.MobileAxisTurnScene", "Stick up and down to walk, left and right to turn", "one_stick"),
    ("7.NavMouseScene", "Click the ground: the hero finds his way round the crates", "nav"),
    ("8.MobileTouchScene", "Touch the ground to walk there; two fingers leave him be", "touch"),
]

DEMO_BUTTON_NAMES = {
    "demo": "Click to walk",
    "1.AxisMouseScene": "Keys and mouse turn",
    "2.AxisTopDownMouseScene": "Keys, face the mouse",
    "3.AxisScene": "Keys as the camera sees",
    "4.AxisTurnScene": "Keys walk and turn",
    "5.MobileAxisMouseScene": "Twin sticks (touch)",
    "6.MobileAxisTurnScene": "One stick (touch)",
    "7.NavMouseScene": "Click, find the way",
    "8.MobileTouchScene": "Touch to walk (touch)",
}

SAND = "#c9b68a"
CRATE = "#8a6238"
WALL = "#a39d90"
RAMP = "#8c7b62"


def solid(name, at, size, colour, rotation=None, kind="Cube"):
    """A box that the hero collides with, drawn as a primitive of the same size."""
    model = list(size)
    if kind == "Cylinder":
        model[1] = size[1] / 2  # the cylinder primitive is two units tall
    return mc.obj(name, at, rotation, components=[{"type": "BoxCollider", "size": list(size)}],
                  children=[mc.mesh("Model", kind, colour, [0, 0, 0], model)])


def yard():
    """Ground, walls, a ramp up to a platform, steps up to a landing and a few obstacles."""
    objects = [
        mc.obj("Ground", components=[{"type": "MeshCollider", "primitive": "plane", "size": [60, 1, 60]}],
               children=[mc.mesh("Sand", "Plane", SAND, [0, 0, 0], [6, 1, 6])]),
        solid("Wall north", [0, 1.5, 20], [42, 3, 1], WALL),
        solid("Wall south", [0, 1.5, -20], [42, 3, 1], WALL),
        solid("Wall east", [20.5, 1.5, 0], [1, 3, 40], WALL),
        solid("Wall west", [-20.5, 1.5, 0], [1, 3, 40], WALL),
        # A ramp rising 2 over 9.5 toward a platform in the north-east.
        solid("Ramp", [10, 0.85, 7.75], [4, 0.3, 9.7], RAMP, [-11.9, 0, 0]),
        solid("Platform", [10, 1, 15], [6, 2, 5], WALL),
        solid("Crate on the platform", [11.5, 2.6, 16], [1.2, 1.2, 1.2], CRATE),
        # Steps of 0.25 up to a landing in the north-west.
        solid("Landing", [-10, 0.5, 13], [4, 1, 4], WALL),
    ]
    for i in range(4):
        h = 0.25 * (i + 1)
        objects.append(solid("Step %d" % (i + 1), [-10, h / 2, 6.6 + 1.2 * i], [4, h, 1.2], RAMP))
    for i, (x, z, s) in enumerate([(5, -6, 1.5), (-6, -8, 1.2), (-4.5, -7.2, 1.0), (13, -12, 1.6)]):
        objects.append(solid("Crate %d" % (i + 1), [x, s / 2, z], [s, s, s], CRATE, [0, 20 * i, 0]))
    for i, (x, z) in enumerate([(0, 6), (-14, -2), (15, 0)]):
        objects.append(solid("Pillar %d" % (i + 1), [x, 1.5, z], [1.2, 3, 1.2], mc.STONE, kind="Cylinder"))
    return objects


def hero(kind):
    figure_parts = [{"type": "Animator", "controller": "axis_hero"},
                    {"type": "PoseModel", "weapon": "sword", "shield": True, "tunic": mc.PLAYER}]
    body = {"type": "CharacterController", "radius": 0.45, "height": 1.9, "center": [0, 0.95, 0]}
    controllers = {
        "click": {"type": "ARPGPlayerMoveNew"},
        "axis_mouse": {"type": "AxisMousePlayerMove"},
        "top_down": {"type": "AxisMouseTopDownPlayerMove"},
        "axis": {"type": "AxisPlayerMove", "myRotationObject": "Hero/Figure"},
        "turn": {"type": "AxisTurnPlayerMove"},
        "twin_stick": {"type": "MobileAxisMousePlayerMove", "leftJoystick": "Canvas/Left stick/Knob",
                       "rightJoystick": "Canvas/Right stick/Knob", "jumpButton": "Canvas/Jump"},
        "one_stick": {"type": "MobileAxisTurnPlayerMove", "joystick": "Canvas/Left stick/Knob",
                      "jumpButton": "Canvas/Jump", "cameraController": "Main Camera"},
    }
    if kind == "axis":
        # The figure turns toward where it goes while the body keeps the camera's heading.
        return mc.obj("Hero", [0, 0.05, -10], tag="Player", layer=7,
                      components=[body, controllers[kind]],
                      children=[mc.obj("Figure", components=figure_parts)])
    return mc.obj("Hero", [0, 0.05, -10], tag="Player", layer=7,
                  components=[body, controllers[kind]] + figure_parts)


def mouse_camera_rig(follow_only):
    normal = {"type": "ARPGCameraController", "target": "Hero", "startingDistance": 14}
    if follow_only:
        normal["enabled"] = False
    return mc.obj("Main Camera", [0, 12, -22], [45, 0, 0], tag="MainCamera", components=[
        {"type": "Camera", "sky": True, "fogStart": 60, "fogEnd": 140},
        normal,
        {"type": "ARPGFollowCameraController", "target": "Hero", "startingDistance": 12,
         "camXAngle": 25}])


def touch_camera_rig():
    return mc.obj("Main Camera", [0, 10, -22], [35, 0, 0], tag="MainCamera", components=[
        {"type": "Camera", "sky": True, "fogStart": 60, "fogEnd": 140},
        {"type": "MobileARPGFollowCameraController", "target": "Hero", "startingDistance": 12,
         "camXAngle": 35, "targetHeight": 1.5, "minDistance": 5, "maxDistance": 24}])


def joystick(name, anchor, pos):
    """A knob of 200 that may move 50 either way, over a base that shows how far."""
    knob = mc.obj("Knob", components=[
        mc.rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (200, 200)),
        {"type": "Image", "color": [0.95, 0.9, 0.75, 0.8], "sprite": "button_frame"},
        {"type": "MyJoystick", "gui": "Canvas/%s/Knob" % name, "deadZone": [0.1, 0.1],
         "normalize": True}])
    return mc.obj(name, components=[mc.rect(anchor, anchor, anchor, pos, (300, 300)),
                                    {"type": "Image", "color": [0.1, 0.08, 0.05, 0.45],
                                     "raycastTarget": False}],
                  children=[knob])


def canvas(scene, header, touch, twin):
    children = [
        mc.panel("Header", [0, -50], [1200, 76], [
            mc.label("Text", header, [0, 0], [1180, 70], 30, mc.TEXT)], anchor=(0.5, 1)),
        mc.button("Title", "Title", [130, -60], [220, 84], [mc.call("Links", "Open", 0)],
                  colour=mc.SECONDARY, anchor=(0, 1), font=30),
    ]
    if touch:
        children.append(joystick("Left stick", (0, 0), (300, 70)))
        if twin:
            children.append(joystick("Right stick", (1, 0), (-60, 70)))
        jump_x = -430 if twin else -120
        children.append(mc.obj("Jump", components=[
            mc.rect((1, 0), (1, 0), (0.5, 0.5), (jump_x, 160), (170, 170)),
            {"type": "Image", "color": mc.BUTTON, "sprite": "button_frame"}],
            children=[mc.obj("Caption", components=[mc.stretch(), {
                "type": "Label", "text": "Jump", "fontSize": 34, "color": mc.TEXT,
                "alignment": 4, "raycastTarget": False}])]))
    c = mc.obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1920, 1080]}],
               children=children)
    front_phone_layout.arrange_demo(c, touch, twin)
    return c


def camera_panel(scene, kind):
    if kind in ("twin_stick", "one_stick"):
        return mc.obj("Camera panel", components=[
            {"type": "MobileCameraUI", "myMobileARPGFollowCameraController": "Main Camera",
             "selGridInt": 1, "currentDescription": 1 if kind == "twin_stick" else 2}])
    if kind == "turn":
        # The turning scheme goes with the follow camera alone; the panel tunes its damping.
        return mc.obj("Camera panel", components=[
            {"type": "CameraUI", "myARPGFollowCameraController": "Main Camera", "selGridInt": 1}])
    return mc.obj("Camera panel", components=[
        {"type": "CameraUI", "camWithBothScriptsTransform": "Main Camera"}])


def demo_scene(scene, header, kind):
    if kind in ("nav", "touch"):
        control_demos_widgets.demo_scene(scene, header, kind, yard, mouse_camera_rig,
                                         touch_camera_rig)
        return
    touch = kind in ("twin_stick", "one_stick")
    rig = touch_camera_rig() if touch else mouse_camera_rig(kind == "turn")
    objects = [rig, mc.obj("Sun", [0, 20, 0], [50, -30, 0], components=[{"type": "DirectionalLight"}])]
    objects += yard()
    objects += [hero(kind), canvas(scene, header, touch, kind == "twin_stick"),
                camera_panel(scene, kind),
                mc.obj("Links", components=[{"type": "DemoSceneLinks", "scenes": ["Title"]}])]
    mc.write("scenes/%s.json" % scene, {
        "name": scene,
        "description": "Control demo: %s. A walled yard with a ramp, steps and crates." % header,
        "objects": objects})


def demo_scenes():
    for scene, header, kind in DEMOS:
        demo_scene(scene, header, kind)
    control_demos_widgets.add_to_build([scene for scene, _, kind in DEMOS if kind in ("nav", "touch")])


def title_extras():
    """The title's "Control demos" button and the dialog of demo scenes it opens: two columns of
    four on a screen lying down, one column standing up (front_phone_layout.py)."""
    buttons = []
    for i, (scene, _, _) in enumerate(DEMOS):
        x = -290 if i < 5 else 290
        buttons.append(mc.button("Demo %d" % i, DEMO_BUTTON_NAMES[scene], [x, 190 - 92 * (i % 5)],
                                 [540, 84], [mc.call("Control demo links", "Open", i)], font=28))
    hide = [mc.call("Canvas/Control demos", "Hide")]
    buttons.append(mc.button("Close", "Close", [290, 190 - 92 * 4], [540, 84], hide,
                             colour=mc.SECONDARY, font=28))
    # A dialog: the title's buttons stay under it until it closes, a press beside it closes it.
    # Five rows a finger apart fit a phone lying down.
    panel = mc.panel("Control demos", [0, 0], [1240, 610],
                     [mc.label("Heading", "Control demos", [0, 262], [1000, 56], 40, mc.GOLD)] + buttons,
                     colour=mc.PANEL_OVER, active=False, extra=[{"type": "PanelToggle"}, mc.modal(hide)])
    opener = mc.button("Controls", "Control demos", [-206, 56], [380, 84],
                       [mc.call("Canvas/Control demos", "Show")], colour=mc.SECONDARY,
                       anchor=(1, 0), font=30)
    links = mc.obj("Control demo links", components=[
        {"type": "DemoSceneLinks", "scenes": [scene for scene, _, _ in DEMOS]}])
    return [opener, panel], links


if __name__ == "__main__":
    demo_scenes()
