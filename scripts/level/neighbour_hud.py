"""The level HUD's neighbour pieces, added to the Gameplay scene that gameplay.py builds: the
awareness eye at the top, the caption bar for his voice at the bottom, the line on the game-over
popup that says how he found the player, and the Room boxes of the places outside the house
that line names (the house's rooms get theirs from gameplay.room()). docs/hud.md explains them.

Standard library only; imported by gameplay.py, never run on its own.
"""

import gameplay as g
from gameplay import comp, obj, rect, stretch, image, label, vec

EYE_SEARCHING = "ui/eye_searching.png"
EYE_SEEN = "ui/eye_seen.png"
EYE_SIZE = (150, 105)  # the sprites' 256 x 180 shape
CAPTION_COLOUR = "#fff4e0"
REASON_COLOUR = "#ffb4a8"

# Where the catch line's sentence needs other words than the group's name gives.
ROOM_LABELS = {
    "House/Basement/StairFoot": "the basement",
    "House/UpperFloor/UpperHall": "the upstairs hall",
}

# Places outside the house's rooms: (path, centre in the group's space, size, label or None).
# The smallest box holding the player names the place, so a room beats the house and the house
# beats the garden round it.
PLOT_Y0, PLOT_Y1 = -0.5, 6.0
OUTDOOR_PLACES = [
    ("House", (0, (g.BASEMENT_Y + 2 * g.STOREY) / 2, 0), (2 * g.HOUSE_X, 3 * g.STOREY, 2 * g.HOUSE_Z), "the house"),
    ("Garden", (0, (PLOT_Y0 + PLOT_Y1) / 2, (g.STREET_Z + g.PLOT) / 2),
     (2 * g.PLOT + 1, PLOT_Y1 - PLOT_Y0, g.PLOT - g.STREET_Z), "the garden"),
    ("Garden/FrontGarden", (0, (PLOT_Y0 + PLOT_Y1) / 2, (g.STREET_Z + g.SIDE_FENCE_Z) / 2),
     (2 * g.PLOT + 1, PLOT_Y1 - PLOT_Y0, g.SIDE_FENCE_Z - g.STREET_Z), "the front garden"),
    ("Garden/Shed", ((g.SHED[0] + g.SHED[1]) / 2, 1.25, (g.SHED[2] + g.SHED[3]) / 2),
     (g.SHED[1] - g.SHED[0], 2.5, g.SHED[3] - g.SHED[2]), None),
]


def _room_of(o):
    return next(c for c in o["components"] if c["type"] == "Room")


def places(objects):
    for path, text in ROOM_LABELS.items():
        _room_of(g.find(objects, path))["fields"]["label"] = text
    for path, centre, size, text in OUTDOOR_PLACES:
        fields = {"center": vec(*centre), "size": vec(*size)}
        if text:
            fields["label"] = text
        g.add_components(g.find(objects, path), comp("Room", **fields))


def awareness():
    """The eye, top centre, between the pause and task-list buttons; shown only while he is after
    the player, never taking a press."""
    return obj("Awareness", components=[
        rect((180, 130), anchor=(0.5, 1), pos=(0, -10)),
        comp("AwarenessIndicator", registry="NPC Manager", eye="HUD/Awareness/Eye",
             searchingSprite=EYE_SEARCHING, seenSprite=EYE_SEEN),
    ], children=[obj("Eye", active=False, components=[rect(EYE_SIZE), image(EYE_SEARCHING, raycast=False)])])


def caption_bar():
    """His words, bottom centre: above the current task's line, clear of the item buttons and of
    the night's clock at the bottom left."""
    return obj("Captions", components=[
        rect((540, 64), anchor=(0.5, 0), pos=(0, 88)),
        comp("CaptionLine", panel="HUD/Captions/Panel", label="HUD/Captions/Panel/Text"),
    ], children=[obj("Panel", active=False, components=[stretch(), image(colour=g.KEY_BACKING, raycast=False)],
                     children=[label("Text", "", stretch(10), size=26, colour=CAPTION_COLOUR)])])


def catch_line(objects):
    """Under the hint on the game-over popup: the hint's box gives up a little of its height."""
    panel = g.find(objects, "HUD/PopupGameOver/Panel")
    message = next(c for c in g.find(objects, "HUD/PopupGameOver/Panel/Message")["components"]
                   if c["type"] == "UiRect")["fields"]
    message["sizeDelta"], message["anchoredPosition"] = vec(680, 120), vec(0, 26)
    panel["children"].append(label("Reason", "", rect((680, 32), pos=(0, -50)), size=22, colour=REASON_COLOUR,
                                   active=False))
    g.add_components(g.find(objects, "HUD"), comp("CatchExplanation", line="HUD/PopupGameOver/Panel/Reason"))


def install(objects):
    places(objects)
    hud = g.find(objects, "HUD")
    # Over the HUD's banners, under its popups.
    at = next(i for i, child in enumerate(hud["children"]) if child["name"] == "PopupTasks")
    hud["children"][at:at] = [caption_bar(), awareness()]
    catch_line(objects)
    return objects
