"""The main menu's weapon shop and reward chest (docs/economy.md), for menus.py: the chest widget on
the right of the menu with the button that opens the shop, and the shop screen itself, where each
gun of guns.py shows as a model floating in front of the menu's camera beside its name, feel,
price and buy or play button.

Standard library only; imported by menus.py, never run on its own.
"""

import math

import guns
import gameplay as g
import menu_parts as m
from gameplay import comp, obj, rect, stretch, image, label, vec
from menu_parts import ACCENT, binding, button, popup, message

MENU = "Menu"
SHOP = f"{MENU}/Shop"
SCREEN = f"{SHOP}/Screen"
MAIN = f"{SCREEN}/Main"
CHEST = f"{MENU}/Chest"
MANAGER = "MenuManager"

CHEST_REWARD = 1000  # cash per opening
CHEST_HOURS = 3.0  # the wait after each collection
PANEL_COLOUR = "#12151ff2"

# The menu's camera (menus.main_menu's dusk view): where it stands and how it is turned, so the
# shop's models can float in front of it, right of the shop's left panel.
CAMERA_AT = (-9, 1.7, -29)
CAMERA_TURN = (-5, -9, 0)
MODEL_DISTANCE = 1.0  # m ahead of the camera
MODEL_OFFSET = (0.36, 0.15)  # m right and up of the view's centre
MODEL_SCALE = {1: 1.8, 2: 1.6, 3: 0.9}
# The menu's elements in front of the models, put away while the shop is open.
COVERED = [CHEST, f"{MENU}/ShopButton", f"{MENU}/NightsButton", f"{MENU}/ExtraContentButton", f"{MENU}/RateButton",
           f"{MENU}/MoreGamesButton", f"{MENU}/PrivacyButton", f"{MENU}/CommunityButton"]


def sounds():
    return binding(SHOP, "WeaponSelection", "sounds")


def _camera_axes():
    """Right, up and forward of the menu camera (yaw, then pitch, as the engine turns: Math.h)."""
    pitch, yaw = math.radians(CAMERA_TURN[0]), math.radians(CAMERA_TURN[1])
    forward = (math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch))
    right = (math.cos(yaw), 0.0, -math.sin(yaw))
    up = (math.sin(yaw) * math.sin(pitch), math.cos(pitch), math.cos(yaw) * math.sin(pitch))
    return right, up, forward


def model_place():
    right, up, forward = _camera_axes()
    x, y = MODEL_OFFSET
    return tuple(CAMERA_AT[i] + forward[i] * MODEL_DISTANCE + right[i] * x + up[i] * y for i in range(3))


def shop_model(number):
    """The gun seen from its side, barrel to the right, turning slowly to and fro. Its node is in
    world space: the UI objects above it leave their nodes where they are."""
    side_on = CAMERA_TURN[1] + 90
    s = MODEL_SCALE[number]
    return obj("Model", position=model_place(), rotation=(0, side_on - 45, 0), scale=(s, s, s),
               components=[comp("SimpleRotate", time=4.0, easeType="InOutSine")],
               children=guns.model_parts(number))


# ---- The shop screen --------------------------------------------------------------------------


def gun_display(gun):
    """guns[N] of the shop: the model, the name and feel, and the price with buy, or play once owned."""
    n = gun["number"]
    path = f"{MAIN}/Gun{n}"
    right = dict(anchor=(1, 0), pivot=(1, 0))
    info = obj("Info", components=[rect((700, 170), pos=(-40, 116), **right), image("ui/panel.png", colour=PANEL_COLOUR,
                                                                                      raycast=False)], children=[
        label("Name", gun["name"], rect((640, 56), anchor=(0.5, 1), pos=(0, -14), pivot=(0.5, 1)), size=36,
              colour=ACCENT),
        label("Blurb", gun["blurb"], rect((640, 36), pos=(0, 4)), size=22),
        label("Stats", guns.stats_text(gun), rect((640, 56), pos=(0, -52)), size=20, colour="#c9d1e4"),
    ])
    price = obj("Price", components=[rect((300, 64), pos=(-380, 36), **right), image("ui/panel.png",
                                                                                     colour="#0b0e1af2",
                                                                                     raycast=False)],
                children=[label("Text", guns.price_text(gun), stretch(), size=28, colour=ACCENT)])
    buy = button("BuyButton", "Buy", [sounds(), binding(SHOP, "WeaponSelection", "OnClickBuy")],
                 rect((300, 64), pos=(-40, 36), **right), colour="#b8741f", size=30)
    play = button("PlayButton", "Play with it", [sounds(), binding(MANAGER, "MainUIController", "OnClickPlay")],
                  rect((300, 64), pos=(-40, 36), **right), colour="#3f8a4f", size=30)
    return obj(f"Gun{n}", active=False, components=[
        stretch(),
        comp("WeaponStatus", gunID=n, gunPrice=gun["price"], buyBtn=f"{path}/BuyButton", playBtn=f"{path}/PlayButton",
             pricePanel=f"{path}/Price"),
    ], children=[shop_model(n), info, price, buy, play]), path


def left_panel():
    left = dict(anchor=(0, 1), pivot=(0, 1))
    gun_buttons = [button(f"Gun{gun['number']}Button", gun["name"],
                          [sounds(), binding(SHOP, "WeaponSelection", "OnClickGunButton", gun["number"])],
                          rect((400, 64), pos=(50, -250 - i * 80), **left), size=26)
                   for i, gun in enumerate(guns.GUNS)]
    return obj("LeftPanel", components=[
        comp("UiRect", anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], anchoredPosition=[0, 0],
             sizeDelta=[520, 0]),
        image(colour="#0b0e1a"),
    ], children=[
        label("Title", "Weapon shop", rect((420, 80), pos=(50, -40), **left), size=52, colour=ACCENT,
              align="MiddleLeft"),
        label("CashCaption", "Your cash", rect((200, 50), pos=(50, -140), **left), size=26, align="MiddleLeft"),
        label("Cash", "", rect((200, 50), pos=(250, -140), **left), size=34, colour=ACCENT, align="MiddleRight"),
        *gun_buttons,
        label("Hint", "Earn cash from the reward chest on the menu.", rect((400, 60), pos=(50, -500), **left),
              size=20, colour="#aab3c8"),
        button("BackButton", "Back", [sounds(), binding(SHOP, "ShopScreen", "Close")],
               rect((400, 64), anchor=(0, 0), pos=(50, 40), pivot=(0, 0)), colour=m.QUIET_COLOUR, size=28),
    ])


def shop_popups():
    buy = popup("BuyPopup", (640, 320), [
        message("Buy the gun on show? Its price comes off your cash.", 20),
        button("YesButton", "Buy", [sounds(), binding(SHOP, "WeaponSelection", "OnClickYes")],
               rect((220, 70), pos=(-125, -100)), colour="#b8741f"),
        button("NoButton", "Not now", [sounds(), binding(SHOP, "WeaponSelection", "OnClickNo")],
               rect((220, 70), pos=(125, -100)), colour=m.QUIET_COLOUR),
    ], title="Buy this gun?")
    short = popup("NotEnoughCashPopup", (640, 320), [
        message("You do not have enough cash for this gun yet. Open the reward chest when it is ready.", 20),
        button("OkButton", "OK", [sounds(), binding(SHOP, "WeaponSelection", "OnClickNotEnoughCashOK")],
               rect((220, 70), pos=(0, -100))),
    ], title="Not enough cash")
    return [buy, short]


def shop():
    displays = [gun_display(gun) for gun in guns.GUNS]
    gun_paths = [None] * (max(gun["number"] for gun in guns.GUNS) + 1)  # gun 0 is no gun
    for gun, (_, path) in zip(guns.GUNS, displays):
        gun_paths[gun["number"]] = path
    main = obj("Main", components=[stretch(), comp("CanvasGroup")],
               children=[left_panel(), *[d for d, _ in displays]])
    # The screen takes every press the shop's own buttons do not; its UiClickSound has no source,
    # so the menu's click stays quiet here and the shop's own click (under "Sounds") sounds instead.
    screen = obj("Screen", active=False, components=[stretch(), image(colour="#00000000"), comp("UiClickSound")],
                 children=[main, *shop_popups()])
    return obj("Shop", components=[
        stretch(),
        comp("AudioSource", clip="audio/ui_click.wav", volume=g.CLICK_VOLUME, playOnAwake=False),
        comp("WeaponSelection", guns=gun_paths, totalCash=f"{MAIN}/LeftPanel/Cash", mainCanvas=MAIN,
             gunBuyPopUp=f"{SCREEN}/BuyPopup", notEnoughCash=f"{SCREEN}/NotEnoughCashPopup",
             clicksound="audio/ui_click.wav"),
        comp("ShopScreen", screen=SCREEN, covered=COVERED),
    ], children=[screen])


# ---- The reward chest -------------------------------------------------------------------------


def chest_icon(opened):
    """A chest drawn in flat panels: closed with its lock, or open with the coins showing."""
    wood, band, gold = "#7a4a26", "#3b2a1e", "#f2c230"
    parts = [obj("Body", components=[rect((120, 64), pos=(0, -22)), image(colour=wood, raycast=False)]),
             obj("Band", components=[rect((124, 10), pos=(0, -8)), image(colour=band, raycast=False)])]
    if opened:
        parts += [obj("Coins", components=[rect((104, 26), pos=(0, 16)), image(colour=gold, raycast=False)]),
                  obj("Lid", components=[rect((124, 20), pos=(0, 52)), image(colour=wood, raycast=False)])]
    else:
        parts += [obj("Lid", components=[rect((124, 34), pos=(0, 26)), image(colour=wood, raycast=False)]),
                  obj("Lock", components=[rect((20, 24), pos=(0, 0)), image(colour=gold, raycast=False)])]
    return obj("Icon", components=[rect((130, 130), pos=(-95, 0))], children=parts)


def countdown():
    cells = []
    for i, (name, unit) in enumerate([("Hours", "h"), ("Minutes", "min"), ("Seconds", "s")]):
        x = 20 + i * 62
        cells += [label(name, "", rect((58, 44), pos=(x, 22)), size=34, colour=ACCENT),
                  label(f"{name}Unit", unit, rect((58, 24), pos=(x, -10)), size=18, colour="#aab3c8")]
    return cells


def chest():
    locked = obj("Locked", components=[stretch()], children=[chest_icon(False), *countdown()])
    collect = [binding(CHEST, "ChestByTime", "GetReward"), binding(CHEST, "AudioSource", "Play")]
    unlocked = obj("Unlocked", active=False, components=[stretch()], children=[
        chest_icon(True),
        label("Amount", "", rect((190, 50), pos=(82, 30)), size=38, colour=ACCENT),
        label("Received", "", rect((190, 30), pos=(82, -8)), size=18),
        button("CollectButton", "Collect", collect, rect((170, 52), pos=(82, -46)), colour="#3f8a4f", size=24),
    ])
    return obj("Chest", components=[
        rect((376, 250), anchor=(1, 0.5), pos=(-30, 85), pivot=(1, 0.5)),
        image("ui/panel.png", colour=PANEL_COLOUR),
        comp("AudioSource", clip="audio/chest_open.wav", volume=0.8, playOnAwake=False),
        comp("ChestByTime", rewardCash=CHEST_REWARD, timeInHours=CHEST_HOURS, lockedObject=f"{CHEST}/Locked",
             unlockedObject=f"{CHEST}/Unlocked", cashDisplayerText=f"{CHEST}/Unlocked/Amount",
             hours=f"{CHEST}/Locked/Hours", min=f"{CHEST}/Locked/Minutes", sec=f"{CHEST}/Locked/Seconds",
             chestInfo=f"{CHEST}/Info", recievedCash=f"{CHEST}/Unlocked/Received"),
    ], children=[
        label("Title", "Reward chest", rect((320, 44), anchor=(0.5, 1), pos=(0, -14), pivot=(0.5, 1)), size=28,
              colour=ACCENT),
        locked,
        unlocked,
        label("Info", "", rect((330, 36), anchor=(0.5, 0), pos=(0, 16), pivot=(0.5, 0)), size=18),
    ])


def shop_button():
    """Under the chest, above the night selection's button."""
    return button("ShopButton", "Weapon shop", [binding(SHOP, "ShopScreen", "Open")],
                  rect((376, 64), anchor=(1, 0.5), pos=(-30, -75), pivot=(1, 0.5)), colour="#b8741f", size=28)


def menu_panels():
    """The menu's children for the shop and the chest: the chest widget, the button that opens
    the shop, and the shop (last, so its screen covers the rest of the menu)."""
    return [chest(), shop_button(), shop()]
