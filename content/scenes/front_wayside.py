"""The front end's smaller scenes brought to life: on "End screen" a herald rides up the road and
the realm's fireworks go up when he arrives, under the treasury the war leaves; the battles menu
starts the advertising service each time it opens.

make_campaign.py calls extend_end_screen() while it builds "End screen" and extend_menu() once
menu_scenes.py has written "Menu".
"""

import json
import os

import make_campaign as mc
from campaign_phone_layout import LANDSCAPE, PORTRAIT, centre, find

# The herald rides in from the far end of the field, right of the message, and stops beside the right
# banners.
HERALD_FROM = (12.5, 36)
HERALD_STOP = (12.5, 7)


def fireworks(name, at, colour):
    return mc.obj(name, at, components=[{
        "type": "ParticleSystem", "playOnAwake": True, "duration": 1.5, "looping": True,
        "emissionRate": 0, "bursts": [{"time": 0, "count": 40}], "lifetime": [0.8, 1.4],
        "startSpeed": [3, 5], "direction": [0, 1, 0], "spread": 180, "radius": 0.2,
        "gravity": [0, -2, 0], "startSize": 0.35, "endSize": 0,
        "colourOverLife": [{"time": 0, "colour": colour}, {"time": 1, "colour": [1, 0.9, 0.5, 0]}],
        "maxParticles": 80}])


def herald_and_celebration():
    x, z = HERALD_FROM
    herald = mc.obj("Herald", [x, 0, z], [0, 180, 0], tag="End", components=[
        mc.trigger_box([1.2, 2, 1.2]),
        {"type": "FollowBase", "Speed": 2.6},
        {"type": "Animator", "controller": "march"},
        {"type": "PoseModel", "weapon": "spear", "tunic": mc.PLAYER, "skin": "#e0c0a0"}],
        children=[mc.banner("Pennant", [0.5, 0, 0.2], mc.GOLD, 3.2)])
    sx, sz = HERALD_STOP
    celebration = mc.obj("Celebration", active=False, children=[
        fireworks("Fireworks left", [-9, 9, 12], "#ffe070"),
        fireworks("Fireworks middle", [0, 11, 16], "#ff9a6a"),
        fireworks("Fireworks right", [9, 9, 12], "#a8c8ff")])
    # The herald's arrival shows the celebration; it stays up until the scene ends.
    stop = mc.obj("Herald's stop", [sx, 0, sz], tag="Base", components=[
        mc.trigger_box([3, 3, 3], [0, 1.5, 0]),
        {"type": "Restart", "StartCanvas": "Celebration"}])
    return [herald, stop, celebration]


def treasury_row():
    row = mc.obj("Treasury", components=[mc.rect(pos=(0, -140), size=(960, 44))], children=[
        mc.label("Caption", "Treasury left", [-10, 0], [280, 44], 30, mc.TEXT_DIM, 5,
                 (0.5, 0.5), (1, 0.5)),
        mc.label("Value", "0 $", [10, 0], [280, 44], 30, mc.GOLD, 3, (0.5, 0.5), (0, 0.5))])
    return row


def extend_end_screen(objects):
    canvas = find(objects, "Canvas")
    message = find(canvas["children"], "Message")
    message["children"].append(treasury_row())
    # Standing up the words make room for the treasury under them.
    centre(find(message["children"], "Text"), PORTRAIT, (0, -80), (580, 220))
    centre(find(message["children"], "Treasury"), PORTRAIT, (0, -235), (600, 44))
    treasury = find(message["children"], "Treasury")
    for orientation in (LANDSCAPE,):
        centre(treasury, orientation, (0, -140), (960, 44))
    objects += herald_and_celebration()
    # The treasury as the campaign left it; a player who never rode out holds the 100 he
    # would start with.
    objects.append(mc.obj("Treasury keeper", components=[
        {"type": "GoldManager", "StartMoney": 100,
         "MoneyText": "Canvas/Message/Treasury/Value"}]))


def extend_menu():
    path = os.path.join(mc.CONTENT, "scenes", "Menu.json")
    with open(path) as f:
        scene = json.load(f)
    scene["objects"].append(mc.obj("Advertising", components=[
        {"type": "InitializeAdsScript", "gameId": "5281734", "testMode": True}]))
    mc.write("scenes/Menu.json", scene)
