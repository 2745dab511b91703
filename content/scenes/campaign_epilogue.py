"""The way from the win summary to "End screen": a control on the realm panel that shows with the
summary (Victory!) and hides with its Close, and the loading door it calls.

Hooked into make_campaign.py; the build index of "End screen" comes from content/build.json, so
the control follows the build list when it changes.
"""

import json
import os

import make_campaign as mc
import campaign_stats

REALM = "Canvas/Realm panel"
CONTROL = REALM + "/Epilogue"
DOOR = "Epilogue door"


def end_screen_index():
    with open(os.path.join(mc.CONTENT, "build.json")) as f:
        return json.load(f)["scenes"].index("End screen")


def extend_campaign(objects):
    canvas = campaign_stats.find(objects, "Canvas")["children"]
    realm = campaign_stats.find(canvas, "Realm panel")
    # Between the note and the rank's badge, at the foot of the panel.
    control = mc.button("Epilogue", "Epilogue", [180, -350], [260, 112],
                        [mc.call(DOOR, "LoadSceneEnd", end_screen_index())], "#b8902a",
                        font=30, active=False)
    control["components"].append({"type": "PanelSwitch"})
    realm["children"].append(control)
    victory = campaign_stats.find(campaign_stats.find(canvas, "Top bar")["children"], "Victory")
    victory["components"][-1]["onClick"].append(mc.call(CONTROL, "Show"))
    close = campaign_stats.find(realm["children"], "Close summary")
    close["components"][-1]["onClick"].append(mc.call(CONTROL, "Hide"))
    objects.append(mc.obj(DOOR, components=[{"type": "Demo_LoadScene"}]))
