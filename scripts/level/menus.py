#!/usr/bin/env python3
"""Writes the scenes around the level: assets/scenes/Boot.json (the first scene: the advertising
manager, the consent prompt and the generic popup), Splash.json (two seconds of title, then the
menu) and Main.json (the main menu with its popups, the settings, the free-cash offer and the
loading overlay), over a dusk view of the neighbour's house.

    scripts/level/menus.py            # regenerate the three scenes
    scripts/level/menus.py --check    # exit 1 if a committed scene differs from the script

Standard library only. The page addresses come from the "links" block of assets/project.json.
docs/menus.md describes what this builds.
"""

import argparse
import json
import sys
from pathlib import Path

import gameplay as g
import levelselect
import menu_parts as m
import shop
from gameplay import comp, obj, rect, stretch, image, label, vec
from menu_parts import ACCENT, WHITE, binding, button, popup, message, yes_no

ROOT = Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "scenes"
LINKS = json.loads((ROOT / "assets" / "project.json").read_text(encoding="utf-8")).get("links", {})

CANVAS = comp("Canvas", referenceSize=[1280, 720], scaleMode="MatchHeight")
TITLE = "QUIETFOOT"
TAGLINE = "Sneak in. Find out what he hides. Get out unseen."
NIGHT_BLUE = "#0d1020"
PLAY_COLOUR = "#b8741f"

# Seconds: how long a later launch shows the first scene before the splash.
BOOT_WAIT = 3
FREE_CASH_REWARD = 500


def click_sound():
    return [comp("AudioSource", clip="audio/ui_click.wav", volume=g.CLICK_VOLUME, playOnAwake=False),
            comp("UiClickSound")]


# ---- The dusk view behind the splash and the menu ----------------------------------------------


def box(name, at, size, colour=None, look=None, lit=True, primitive="Box"):
    fields = {"primitive": primitive, "size": vec(*size)}
    fields.update(g.surface_fields(look) if look else {"colour": colour})
    if not lit:
        fields["lit"] = False
    return obj(name, position=at, components=[comp("MeshRenderer", **fields)])


def house_front():
    """The neighbour's house seen from the street: brick, a tiled roof, a lit window or two."""
    w, h, d, z = 17.0, 6.2, 12.0, 0.0
    windows = []
    for i, (x, y, lit) in enumerate([(-6.5, 1.5, True), (-4.2, 1.5, False), (4.2, 1.5, True), (6.5, 1.5, False),
                                     (-5.5, 4.5, False), (0.0, 4.5, True), (5.5, 4.5, False)]):
        windows.append(box(f"Window{i}", (x, y, z - d / 2 - 0.03), (1.1, 1.2, 0.04),
                           colour=g.LIT_WINDOW if lit else g.DARK_WINDOW, lit=not lit))
    return g.group("House", [
        box("Walls", (0, h / 2, z), (w, h, d), look="brick"),
        box("Roof", (0, h + 0.15, z), (w + 0.6, 0.3, d + 0.6), look="roof"),
        box("Attic", (0, h + 1.3, z), (w - 4, 2.0, d - 4), look="roof"),
        box("Door", (0, 1.05, z - d / 2 - 0.03), (1.2, 2.1, 0.06), look="door"),
        box("PorchLamp", (0, 2.45, z - d / 2 - 0.1), (0.22, 0.3, 0.16), colour="#ffe0a0", lit=False),
        box("Steps", (0, 0.08, z - d / 2 - 0.45), (2.4, 0.16, 0.9), look="concrete"),
        *windows,
    ])


def tree(name, x, z, height):
    return g.group(name, [
        box("Trunk", (0, height * 0.3, 0), (0.35, height * 0.6, 0.35), colour="#4a3426"),
        box("Crown", (0, height * 0.72, 0), (height * 0.7, height * 0.6, height * 0.7), look="leaves",
            primitive="Sphere"),
    ], position=(x, 0, z))


def dusk_view(camera_at, camera_turn):
    """Lit as the level is at dusk; the camera stands on the street."""
    ground = [
        box("Lawn", (0, -0.05, 0), (60, 0.1, 40), look="grass"),
        box("Street", (0, -0.04, -30), (90, 0.1, 32), look="asphalt"),
        box("Path", (0, 0.0, -10.5), (1.4, 0.02, 9), look="concrete"),
        box("Hedge", (-10.5, 0.5, -13.6), (19, 1.0, 0.6), look="leaves"),
        box("HedgeEast", (10.5, 0.5, -13.6), (19, 1.0, 0.6), look="leaves"),
        box("AcrossWest", (-22, 4, 28), (10, 8, 8), look="plaster_warm"),
        box("AcrossEast", (24, 5, 24), (12, 10, 8), look="brick"),
    ]
    lamps = [g.group(f"StreetLamp{i}", [
        box("Post", (0, 2.0, 0), (0.12, 4.0, 0.12), colour="#2d3036"),
        box("Light", (0, 4.1, 0), (0.45, 0.3, 0.45), colour="#ffd58a", lit=False),
    ], position=(x, 0, -14.6)) for i, x in enumerate((-12, 12))]
    trees = [tree(f"Tree{i}", x, z, h) for i, (x, z, h) in enumerate([(-12, 2, 7), (13, -3, 6), (-16, -8, 5)])]
    camera = obj("MainCamera", tag="MainCamera", position=camera_at, rotation=camera_turn,
                 components=[comp("Camera", fieldOfView=55)])
    return [g.lighting(), camera, g.group("Scenery", [*ground, house_front(), *lamps, *trees])]


# ---- Boot --------------------------------------------------------------------------------------

POPUPS = "Popups"


def message_panel(name, heading_colour, effect):
    """A named panel of the generic popup: heading, description, OK, and an effect shown with it."""
    path = f"{POPUPS}/{name}"
    effect_obj = obj("Effect", active=False, components=[rect((120, 120), pos=(0, 205)),
                                                         image(effect, raycast=False)])
    return obj(name, active=False, components=[stretch(), image(colour="#000000a6")], children=[
        obj("Panel", components=[rect((640, 340)), image("ui/panel.png", colour=g.DARK)], children=[
            label("Heading", "", rect((580, 70), pos=(0, 110)), size=40, colour=heading_colour),
            label("Description", "", rect((580, 120), pos=(0, 10)), size=26),
            button("OkButton", "OK", [], rect((220, 66), pos=(0, -110))),
        ]),
        effect_obj,
    ]), path


def generic_popup():
    complete, complete_path = message_panel("Complete", ACCENT, "ui/done.png")
    fail, fail_path = message_panel("Fail", "#ff6b5b", "ui/close.png")

    def entry(name, path, clip):
        return {"popupName": name, "panel": path, "heading": f"{path}/Panel/Heading",
                "description": f"{path}/Panel/Description", "audio": clip, "btn_ok": f"{path}/Panel/OkButton",
                "additionalObjs": [f"{path}/Effect"]}

    return obj(POPUPS, components=[
        CANVAS,
        comp("AudioSource", playOnAwake=False),
        comp("GenericPopup", startAudioSource=POPUPS, popups=[
            entry("complete", complete_path, "audio/pickup.wav"),
            entry("fail", fail_path, "audio/ui_click.wav"),
        ]),
    ], children=[complete, fail])


def consent_prompt():
    path = "Consent/ConsentPopup"
    text = ("Quietfoot is free and offers short videos for in-game cash. May we use what we know about "
            "your play to pick the videos? Either way the game is the same. A new game asks again.")
    prompt = popup("ConsentPopup", (760, 440), [
        message(text, 20, height=200, width=680),
        button("AcceptButton", "Accept", [binding("AdsManager", "AdsManager", "AcceptConsent")],
               rect((250, 70), pos=(-140, -150))),
        button("RejectButton", "No, thanks", [binding("AdsManager", "AdsManager", "RejectConsent")],
               rect((250, 70), pos=(140, -150)), colour=m.QUIET_COLOUR),
    ], title="Your privacy")
    return obj("Consent", components=[CANVAS, *click_sound()], children=[prompt]), path


def boot():
    consent, consent_path = consent_prompt()
    screen = obj("BootScreen", components=[CANVAS], children=[
        obj("Backdrop", components=[stretch(), image(colour=NIGHT_BLUE)]),
        label("Title", TITLE, rect((900, 110), pos=(0, 30)), size=80, colour=ACCENT),
        label("Note", "an offline game", rect((900, 40), pos=(0, -40)), size=24, colour="#aab3c8"),
    ])
    manager = obj("AdsManager", components=[comp(
        "AdsManager", moreGamesLink=LINKS.get("developer", ""), PrivacyPolicyLink=LINKS.get("privacyPolicy", ""),
        adsConcentPopup=consent_path, nextSceneName="Splash", timeToLoadNextScene=BOOT_WAIT)])
    return {"objects": [screen, consent, manager, obj("AddsManager", components=[comp("AddsManager")]),
                        generic_popup()]}


# ---- Splash ------------------------------------------------------------------------------------


def splash():
    canvas = obj("SplashCanvas", components=[CANVAS], children=[
        obj("Shade", components=[stretch(), image(colour="#0b0e1a66")]),  # a screen of its own: the pointer is free
        label("Title", TITLE, rect((1000, 130), pos=(0, 250)), size=104, colour=ACCENT),
        label("Tagline", TAGLINE, rect((1000, 50), pos=(0, 175)), size=28),
    ])
    return {"objects": [*dusk_view((0, 1.6, -27), (-2, 0, 0)), canvas,
                        obj("Splash", components=[comp("loadScene")])]}


# ---- Main --------------------------------------------------------------------------------------

MENU = "Menu"
POP = f"{MENU}/Popups"
MANAGER = "MenuManager"


def menu_column():
    """The menu's buttons down the left, over a dark strip that keeps them readable."""
    left = dict(anchor=(0, 0.5), pivot=(0, 0.5))
    items = [
        ("PlayButton", "Play", binding(MANAGER, "MainUIController", "OnClickPlay"), PLAY_COLOUR),
        ("NewGameButton", "New game", binding(MANAGER, "MainUIController", "OnClickNewGame"), m.BUTTON_COLOUR),
        ("SettingsButton", "Settings", binding(f"{POP}/PopupSettings", "SettingsPopup", "Show"), m.BUTTON_COLOUR),
        ("FreeCashButton", "Free cash", binding(MANAGER, "MainMenuButton", "OnClickbtnFreeCash"), m.BUTTON_COLOUR),
        ("ExitButton", "Exit", binding(MANAGER, "MainMenuButton", "OnClickExit"), m.QUIET_COLOUR),
    ]
    buttons = [button(name, caption, [b], rect((340, 68), pos=(90, 70 - i * 84), **left), colour=colour, size=30)
               for i, (name, caption, b, colour) in enumerate(items)]
    # Takes every press the buttons do not: the menu is a screen of its own, so the window frees
    # the pointer over it rather than turning a view with it.
    backdrop = obj("Backdrop", components=[stretch(), image(colour="#00000000")])
    strip = obj("Strip", components=[comp("UiRect", anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5],
                                          anchoredPosition=[0, 0], sizeDelta=[520, 0]),
                                     image(colour="#0b0e1acc", raycast=False)])
    title = [
        label("Title", TITLE, rect((640, 110), anchor=(0, 1), pos=(86, -60), pivot=(0, 1)), size=84, colour=ACCENT,
              align="MiddleLeft"),
        label("Tagline", TAGLINE, rect((440, 70), anchor=(0, 1), pos=(90, -165), pivot=(0, 1)), size=22,
              align="MiddleLeft", colour="#d7dceb"),
    ]
    return [backdrop, strip, *title, *buttons]


def link_row():
    """Small buttons along the bottom right: rate, more games, privacy, the community page."""
    corner = dict(anchor=(1, 0), pivot=(1, 0))
    items = [
        ("RateButton", "Rate us", "OnClickRateus"),
        ("MoreGamesButton", "More games", "OnClickMoreGames"),
        ("PrivacyButton", "Privacy", "OnClickPrivcyPolicy"),
        ("CommunityButton", "Community", "OnclickFacebook"),
    ]
    return [button(name, caption, [binding(MANAGER, "MainMenuButton", handler)],
                   rect((180, 54), pos=(-30 - (len(items) - 1 - i) * 196, 30), **corner), colour=m.QUIET_COLOUR,
                   size=22)
            for i, (name, caption, handler) in enumerate(items)]


EXIT_LINES = [
    "Leaving already? He will still be there tomorrow.",
    "The basement stays locked until you come back.",
    "Quit now? Your finished tasks are kept.",
]


def page_popup(name, type_name, title, text, yes="Open"):
    path = f"{POP}/{name}"
    return popup(name, (680, 360), [message(text, 20), *yes_no(path, type_name, -110, yes=(yes, "btnYes"))],
                 components=[comp(type_name)], title=title)


def free_cash():
    path = f"{POP}/PopupFreeCash"
    part = lambda name: f"{path}/Panel/{name}"  # noqa: E731
    close = binding(path, "FreeCash", "btnClosePopup")
    offer = obj("Offer", children=[
        message(f"Watch a short video and get {FREE_CASH_REWARD} cash to spend.", 30),
        button("WatchButton", "Watch", [binding(path, "FreeCash", "btnViewAdd")], rect((220, 70), pos=(-125, -110)),
               colour=PLAY_COLOUR),
        button("LaterButton", "Later", [close], rect((220, 70), pos=(125, -110)), colour=m.QUIET_COLOUR),
    ])
    coming = obj("Coming", active=False, children=[
        message("Your video is starting. When it has played to the end, this is yours:", 50, height=90),
        label("Cash", "", rect((300, 60), pos=(0, -20)), size=44, colour=ACCENT),
        button("OkButton", "OK", [close], rect((220, 70), pos=(0, -110))),
    ])
    none = obj("NotAvailable", active=False, children=[
        message("No video is available right now. Please try again later.", 30),
        button("OkButton", "OK", [close], rect((220, 70), pos=(0, -110))),
    ])
    return popup("PopupFreeCash", (680, 380), [offer, coming, none], components=[comp(
        "FreeCash", reward=FREE_CASH_REWARD, popupViewAddsConfirmation=part("Offer"), popupGetReward=part("Coming"),
        popupRewardNotAvailble=part("NotAvailable"), cash=part("Coming/Cash"))], title="Free cash")


def menu_popups():
    exit_path = f"{POP}/PopupExit"
    exit_popup = popup("PopupExit", (680, 360), [
        message(EXIT_LINES[0], 20),
        *yes_no(exit_path, "popupExit", -110, yes=("Quit", "btnYes"), no=("Stay", "btnNo")),
    ], components=[comp("popupExit", descritions=EXIT_LINES, showRandomDescriptions=True,
                        descriptionText=f"{exit_path}/Panel/Message")], title="Quit the game?")
    return obj("Popups", components=[stretch()], children=[
        exit_popup,
        m.reset_popup(f"{POP}/PopupResetGame", f"{MENU}/Loading"),
        page_popup("PopupMoreGames", "_MoreGames", "More games", "See the other games we make, in your browser?"),
        page_popup("PopupPrivacyPolicy", "PrivacyPolicy", "Privacy policy",
                   "Read how the game treats your data, in your browser?"),
        page_popup("PopupCommunity", "facebook", "Community", "Visit our community page for news and tips?",
                   yes="Visit"),
        free_cash(),
        m.settings_popup(f"{POP}/PopupSettings", f"{POP}/PopupResetGame"),
    ])


def rate_us():
    """The rate-us prompt; it stays for the whole run, so the level can offer it after a catch."""
    path = "RateUs/PopupRateUs"
    prompt = popup("PopupRateUs", (680, 360), [
        message("Enjoying Quietfoot? A rating helps other sneaks find it.", 20),
        button("RateButton", "Rate now", [binding("RateUs", "RateUS_Popup", "btnRateClick")],
               rect((220, 70), pos=(-125, -110)), colour=PLAY_COLOUR),
        button("NoButton", "Not now", [binding("RateUs", "RateUS_Popup", "btnNoClick")],
               rect((220, 70), pos=(125, -110)), colour=m.QUIET_COLOUR),
    ], title="Rate us")
    return obj("RateUs", components=[CANVAS, *click_sound(), comp("RateUS_Popup", popUp=path)], children=[prompt])


def main_menu():
    menu = obj(MENU, components=[CANVAS, *click_sound()], children=[
        *menu_column(),
        obj("Moon", components=[rect((130, 130), anchor=(1, 1), pos=(-120, -80)), image("ui/moon.png", raycast=False)]),
        *link_row(),
        extra_content_button(),
        # The shop and the chest; the level selection's panel, filled by levelselect.py, draws over them.
        *shop.menu_panels(),
        obj("LevelSelection", active=False, components=[stretch()]),
        menu_popups(),
        m.loading_overlay(f"{MENU}/Loading", "Keep to the shadows. He hears you run."),
    ])
    manager = obj(MANAGER, components=[
        comp("SceneLink"),
        comp("MainUIController", loading=f"{MENU}/Loading", quitDialog=f"{POP}/PopupExit",
             popupResetGame=f"{POP}/PopupResetGame"),
        comp("MainMenuButton", popupMoreGame=f"{POP}/PopupMoreGames", popupPrivcyPolicy=f"{POP}/PopupPrivacyPolicy",
             popupFacebook=f"{POP}/PopupCommunity", popupFreeCash=f"{POP}/PopupFreeCash", popupExit=f"{POP}/PopupExit"),
    ])
    ambience = obj("Ambience", components=[comp("AudioSource", clip="audio/night_ambience.wav",
                                                volume=g.AMBIENCE_VOLUME, loop=True, playOnAwake=True)])
    objects = [*dusk_view((-9, 1.7, -29), (-5, -9, 0)), menu, manager, rate_us(), ambience]
    return {"objects": menu_motion(levelselect.add_level_selection(objects))}


# ---- Extra content and motion (docs/packages.md, docs/ui-motion.md) ------------------------------

def extra_content_button():
    """Above the link row: the scene that fetches the extra content packages."""
    return button("ExtraContentButton", "Extra content", [binding(MANAGER, "SceneLink", "LoadScene", "Packages")],
                  rect((376, 54), anchor=(1, 0), pivot=(1, 0), pos=(-30, 96)), colour=m.QUIET_COLOUR, size=22)


# Each popup fades in as it opens; Play pulses and the moon swings. All in real time and in place,
# so a click lands where the button's rectangle says.
MENU_MOTION = {
    f"{MENU}/PlayButton": [comp("SimpleScale", finalSize=[1.04, 1.04, 1], time=0.9, easeType="InOutSine")],
    f"{MENU}/Moon": [comp("SimpleRotate", time=3.0, easeType="InOutSine")],
}
POPUP_FADE = [comp("CanvasGroup"), comp("SimpleFade", time=0.25, easeType="OutQuad")]


def menu_motion(objects, where=""):
    for o in objects:
        path = f"{where}/{o['name']}" if where else o["name"]
        motion = MENU_MOTION.get(path, POPUP_FADE if where in (POP, "RateUs") else [])
        if motion:
            o.setdefault("components", []).extend(motion)
        menu_motion(o.get("children", []), path)
    return objects


# ---- Output ------------------------------------------------------------------------------------

BUILDERS = {"Boot": boot, "Splash": splash, "Main": main_menu}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="exit 1 if a committed scene differs")
    args = parser.parse_args()
    stale = []
    for name, build in BUILDERS.items():
        path = SCENES / f"{name}.json"
        text_out = g.dumps(build()) + "\n"
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text_out:
                stale.append(str(path.relative_to(ROOT)))
            continue
        path.write_text(text_out, encoding="utf-8")
        print(f"wrote {path.relative_to(ROOT)}")
    if stale:
        print(", ".join(stale) + " out of date: run scripts/level/menus.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
