"""The main menu's level selection: a "Choose a night" button and the panel of night buttons it
opens. Each button shows its night locked, open, or completed with its best time and stars (the
LevelSelection component reads them from the store); an open night's button plays it.

menus.py calls add_level_selection(objects) once, after the menu is built. docs/levels.md
describes the nights; docs/menus.md the menu around them.

Standard library only; imported by menus.py, never run on its own.
"""

import gameplay as g
import menu_parts as m
import nights
from gameplay import comp, obj, rect, stretch, image, label

PANEL = "Menu/LevelSelection"
PANEL_TYPE = "LevelSelectPanel"
CARD = (300, 330)
CARD_GAP = 40
LOCK_SHADE = "#0b0e1ae6"
# One line a card: what the night asks, short enough for the card.
BLURBS = ["He is alone tonight. Beat the clock.", "He called two friends over.",
          "Keep your friend alive."]


def card(i):
    """The button of night i (0-based)."""
    path = f"{PANEL}/Nights/Night{i + 1}"
    stars = [obj(f"Star{k}", components=[rect((56, 56), anchor=(0, 0.5), pivot=(0, 0.5), pos=(k * 66, 0)),
                                         image("ui/star.png", colour=g.ACCENT, raycast=False)])
             for k in range(3)]
    total = len(nights.NIGHTS) * CARD[0] + (len(nights.NIGHTS) - 1) * CARD_GAP
    x = -total / 2 + CARD[0] / 2 + i * (CARD[0] + CARD_GAP)
    kind = "Against the clock" if nights.NIGHTS[i]["kind"] == "LevelTimeTrial" else "No time limit"
    return obj(f"Night{i + 1}", components=[
        rect(CARD, pos=(x, -10)), image("ui/panel.png", colour=g.ROW_COLOUR),
        comp("UiButton", onClick=[m.binding(path, "LevelSelection", "loadLevel")]),
        comp("LevelSelection", levelNo=i, levelTxt=f"{path}/Number", levelLock=f"{path}/Lock",
             starPanel=f"{path}/Stars", star=[f"{path}/Stars/Star{k}" for k in range(3)],
             levelTimeText=f"{path}/Time"),
    ], children=[
        label("Night", "Night", rect((260, 34), anchor=(0.5, 1), pos=(0, -18), pivot=(0.5, 1)), size=24,
              colour="#d7dceb"),
        label("Number", "", rect((260, 80), anchor=(0.5, 1), pos=(0, -50), pivot=(0.5, 1)), size=72, colour=g.ACCENT),
        label("Kind", kind, rect((270, 30), pos=(0, 20)), size=20),
        label("Blurb", BLURBS[i], rect((270, 56), pos=(0, -22)), size=18, colour="#d7dceb"),
        # The three places, dim, under the stars earned: an open night shows it has all three to win.
        obj("StarSlots", components=[rect((188, 56), pos=(0, -82))], children=[
            obj(f"Slot{k}", components=[rect((56, 56), anchor=(0, 0.5), pivot=(0, 0.5), pos=(k * 66, 0)),
                                        image("ui/star.png", colour="#ffffff1f", raycast=False)])
            for k in range(3)]),
        obj("Stars", active=False, components=[rect((188, 56), pos=(0, -82))], children=stars),
        label("Time", "--:--", rect((260, 36), anchor=(0.5, 0), pos=(0, 16), pivot=(0.5, 0)), size=26),
        # Over everything while the night is locked; it takes the presses the button cannot.
        obj("Lock", active=False, components=[stretch(), image("ui/panel.png", colour=LOCK_SHADE)], children=[
            obj("Padlock", components=[rect((110, 110), pos=(0, 20)), image("ui/lock.png", colour="#c9ced9",
                                                                             raycast=False)]),
            label("Caption", "Finish the night before", rect((270, 40), pos=(0, -70)), size=20, colour="#c9ced9"),
        ]),
    ])


def panel():
    close = m.binding(PANEL, PANEL_TYPE, "Close")
    return obj("LevelSelection", active=False, components=[stretch(), image(colour="#05070ef7"), comp(PANEL_TYPE)],
               children=[
                   label("Title", "Choose a night", rect((900, 80), anchor=(0.5, 1), pos=(0, -40), pivot=(0.5, 1)),
                         size=56, colour=g.ACCENT),
                   obj("Nights", components=[stretch()], children=[card(i) for i in range(len(nights.NIGHTS))]),
                   m.button("BackButton", "Back", [close], rect((240, 64), anchor=(0.5, 0), pos=(0, 36),
                                                               pivot=(0.5, 0)), colour=m.QUIET_COLOUR),
               ])


def open_button():
    """On the right, above "Extra content": opens the panel."""
    return m.button("NightsButton", "Choose a night", [m.binding(PANEL, PANEL_TYPE, "Show")],
                    rect((376, 64), anchor=(1, 0), pivot=(1, 0), pos=(-30, 166)), colour="#b8741f", size=28)


def add_level_selection(objects):
    """Fills the menu's level-selection placeholder and adds the button that opens it."""
    menu = g.find(objects, "Menu")
    at = next(i for i, c in enumerate(menu["children"]) if c["name"] == "LevelSelection")
    menu["children"][at] = panel()
    extra = next(i for i, c in enumerate(menu["children"]) if c["name"] == "ExtraContentButton")
    menu["children"].insert(extra + 1, open_button())
    return objects
