"""Menu pieces shared by the menu scenes (menus.py) and the level's pause menu (gameplay.py): a
button bound to any component's handler, popups, the settings popup, the new-game confirmation
and the loading overlay. Built from gameplay.py's scene helpers, in the HUD's look.

Standard library only; imported by the scene scripts, never run on its own.
"""

import gameplay as g
from gameplay import comp, obj, rect, stretch, image, label, vec

WHITE, DARK, ACCENT = g.WHITE, g.DARK, g.ACCENT
BUTTON_COLOUR = g.BUTTON_COLOUR
QUIET_COLOUR = "#34495f"  # secondary buttons: no, cancel, close
DANGER_COLOUR = "#9e4a3d"  # a button that wipes something
SOLID = "#1b1f2af5"  # a panel that opens over another (the settings over the pause menu)


def target(path, type_name):
    return {"path": path, "type": type_name}


def binding(path, type_name, handler, argument=None):
    b = {"target": target(path, type_name), "handler": handler}
    if argument is not None:
        b["argument"] = argument
    return b


def button(name, caption, bindings, r, colour=BUTTON_COLOUR, size=26, active=True, children=()):
    """A pill button with a caption; `bindings` from binding()."""
    return obj(name, active=active,
               components=[r, image("ui/button.png", colour=colour), comp("UiButton", onClick=list(bindings))],
               children=[label("Caption", caption, stretch(), size=size), *children])


def icon_button(name, sprite, bindings, r, colour=g.ICON_COLOUR):
    return obj(name, components=[r, image(sprite, colour=colour), comp("UiButton", onClick=list(bindings))])


def popup(name, size, children, components=(), active=False, title=None, panel_colour=DARK):
    """A full-screen dimmer that takes every press, with a centred panel; `components` go on the
    popup's own object (the one shown and hidden)."""
    inner = []
    if title:
        inner.append(label("Title", title, rect((size[0] - 60, 70), anchor=(0.5, 1), pos=(0, -24), pivot=(0.5, 1)),
                           size=40, colour=ACCENT))
    return obj(name, active=active, components=[stretch(), image(colour="#000000a6"), *components], children=[
        obj("Panel", components=[rect(size), image("ui/panel.png", colour=panel_colour)],
            children=inner + list(children)),
    ])


def message(text, y, height=120, width=620, size=26):
    return label("Message", text, rect((width, height), pos=(0, y)), size=size)


def yes_no(path, type_name, y, yes=("Yes", "btnYes"), no=("No", "btnNo"), yes_colour=BUTTON_COLOUR, width=220):
    """A row of two buttons on a component of the popup at `path`."""
    gap = 30
    return [
        button("YesButton", yes[0], [binding(path, type_name, yes[1])],
               rect((width, 70), pos=(-(width + gap) / 2, y)), colour=yes_colour),
        button("NoButton", no[0], [binding(path, type_name, no[1])],
               rect((width, 70), pos=((width + gap) / 2, y)), colour=QUIET_COLOUR),
    ]


# ---- Settings ---------------------------------------------------------------------------------

SETTING_ROWS = [  # (row name, caption, handler argument or switch)
    ("Master", "Master volume", "master"),
    ("Effects", "Effects volume", "effects"),
    ("Voice", "Voice volume", "voice"),
    ("Look", "Look sensitivity", "look"),
    ("Invert", "Invert look", "invertLook"),
    ("Subtitles", "Subtitles", "subtitles"),
]
ROW_H, ROW_GAP = 52, 8
SWITCHES = ("invertLook", "subtitles")


def settings_row(path, i, name, caption, setting):
    """One row: its caption on the left, its value and - / + (or a switch) on the right."""
    y = 150 - i * (ROW_H + ROW_GAP)
    row = f"{path}/Panel/{name}"
    on_right = dict(anchor=(1, 0.5), pivot=(1, 0.5))
    if setting in SWITCHES:
        controls = [button("Switch", "Change", [binding(path, "SettingsPopup", "Toggle", setting)],
                           rect((150, 46), pos=(-20, 0), **on_right), size=22)]
        value_x = -190
    else:
        controls = [
            button("Lower", "-", [binding(path, "SettingsPopup", "Lower", setting)],
                   rect((56, 46), pos=(-196, 0), **on_right), size=30),
            button("Raise", "+", [binding(path, "SettingsPopup", "Raise", setting)],
                   rect((56, 46), pos=(-20, 0), **on_right), size=30),
        ]
        value_x = -80
    return obj(name, components=[comp("UiRect", anchorMin=[0, 0.5], anchorMax=[1, 0.5], pivot=[0.5, 0.5],
                                       anchoredPosition=vec(0, y), sizeDelta=vec(-60, ROW_H)),
                                 image("ui/task_row.png", colour=g.ROW_COLOUR, raycast=False)], children=[
        label("Caption", caption, rect((360, ROW_H), anchor=(0, 0.5), pos=(20, 0), pivot=(0, 0.5)), size=24,
              align="MiddleLeft"),
        label("Value", "", rect((110, ROW_H), pos=(value_x, 0), **on_right), size=24, colour=ACCENT),
        *controls,
    ]), f"{row}/Value"


def settings_popup(path, reset_path):
    """The settings popup at scene path `path` (its last step is its name); "Reset progress" opens
    the new-game confirmation at `reset_path`."""
    name = path.rsplit("/", 1)[-1]
    rows, values = [], {}
    for i, (row_name, caption, setting) in enumerate(SETTING_ROWS):
        row, value_path = settings_row(path, i, row_name, caption, setting)
        rows.append(row)
        values[row_name] = value_path
    fields = dict(masterValue=values["Master"], effectsValue=values["Effects"], voiceValue=values["Voice"],
                  lookValue=values["Look"], invertValue=values["Invert"], subtitlesValue=values["Subtitles"],
                  popupResetGame=reset_path)
    return popup(name, (760, 600), [
        *rows,
        button("ResetButton", "Reset progress", [binding(path, "SettingsPopup", "ResetProgress")],
               rect((300, 64), pos=(-170, -245)), colour=DANGER_COLOUR),
        button("CloseButton", "Done", [binding(path, "SettingsPopup", "Close")],
               rect((300, 64), pos=(170, -245))),
    ], components=[comp("SettingsPopup", **fields)], title="Settings", panel_colour=SOLID)


def reset_popup(path, loading_path):
    """The new-game confirmation: continue wipes every stored value and enters the level afresh."""
    name = path.rsplit("/", 1)[-1]
    return popup(name, (700, 380), [
        message("Start a new game? Your progress, cash, coins and settings are wiped, and the game asks "
                "about personalised ads again at the next launch.", 20, height=150),
        *yes_no(path, "ResetPopup", -120, yes=("New game", "btnContinue"), no=("Cancel", "btnCancel"),
                yes_colour=DANGER_COLOUR),
    ], components=[comp("ResetPopup", Loadingpopup=loading_path)], title="New game", panel_colour=SOLID)


def loading_overlay(path, hint):
    """The loading overlay: inactive until asked; a bar and a percentage follow the load."""
    name = path.rsplit("/", 1)[-1]
    return obj(name, active=False, components=[
        stretch(), image(colour="#0d1020f2"),
        comp("Loading", loadingBar=f"{path}/Bar/Fill", LoadingCounter=f"{path}/Counter"),
    ], children=[
        label("Title", "Loading", rect((800, 80), pos=(0, 90)), size=48, colour=ACCENT),
        label("Hint", hint, rect((900, 60), pos=(0, 20)), size=24),
        obj("Bar", components=[rect((720, 28), pos=(0, -50)), image("ui/power.png", colour="#ffffff22",
                                                                    raycast=False)], children=[
            obj("Fill", components=[stretch(3), comp("UiImage", sprite="ui/power.png", colour=ACCENT, fillAmount=0,
                                                     fillMethod="Horizontal", fillOrigin="Left",
                                                     raycastTarget=False)]),
        ]),
        label("Counter", "0 %", rect((300, 50), pos=(0, -100)), size=28),
    ])
