"""The guns: their numbers, names, prices, feel in the hand and models, in one place for the level's
weapon holder (gameplay.py) and the weapon shop (shop.py). docs/economy.md describes them.

Gun N is weapon N of the player's weapon set; weapon 0 is the bare hands, which the player holds
only when he owns no gun at all. Gun 1 is every player's first gun; the others are bought.

Standard library only; imported by the scene scripts, never run on its own.
"""

# Each shot's sound: loud guns are heard by the neighbour (within his listenRange), a silenced one
# is not (silentShots), and it is quiet to the player as well. Against his 100 hit points the
# pistol needs four hits to the body or two to the head (a zone of twice the damage), so a night's
# waves can be cleared by a player who keeps his distance; every loud shot still brings him, and a
# shot breaks the back door's pane (health 4) as the thrown brick does.
GUNS = [
    dict(number=1, name="Service pistol", price=0, clip="audio/pistol_shot.wav", volume=0.9,
         blurb="Reliable and accurate. Loud: he hears every shot.",
         weapon=dict(damage=25, range=60, shotInterval=0.35, spread=1.0, recoilUp=2.0, recoilSide=0.6,
                     readyTime=0.5)),
    dict(number=2, name="Silenced pistol", price=8000, clip="audio/silenced_shot.wav", volume=0.35,
         blurb="Slower and weaker, but he never hears it.",
         weapon=dict(damage=20, range=45, shotInterval=0.5, spread=1.8, recoilUp=1.2, recoilSide=0.4,
                     readyTime=0.6, silentShots=True)),
    dict(number=3, name="Pump shotgun", price=14000, clip="audio/shotgun_shot.wav", volume=1.0,
         blurb="Eight pellets a shot, best up close. Very loud, slow to pump.",
         weapon=dict(damage=8, pellets=8, range=25, shotInterval=1.0, spread=6.0, recoilUp=6.0,
                     recoilSide=1.5, readyTime=0.8, canAim=False)),
]
HANDS = dict(damage=1, range=1.2, shotInterval=0.6, meleeSwingDelay=0.2, canAim=False, silentShots=True)

GUNMETAL = "#3d434d"
STEEL = "#7d848f"
GRIP_BROWN = "#5a3b26"
WOOD = "#7a4f2c"
BLACK = "#16181c"


def _num(x):
    r = round(float(x), 4)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


def _vec(*xs):
    return [_num(x) for x in xs]


def _part(name, shape, at, size, colour, rotation=None):
    """One piece of a model: a primitive at `at` (metres, gun space: +z along the barrel)."""
    o = {"name": name, "position": _vec(*at)}
    if rotation:
        o["rotation"] = _vec(*rotation)
    o["components"] = [{"type": "MeshRenderer", "fields": {"primitive": shape, "size": _vec(*size),
                                                           "colour": colour}}]
    return o


def _barrel(name, at, length, diameter, colour):
    """A round tube along +z (a capsule turned from y onto z)."""
    return _part(name, "Capsule", at, (diameter, length, diameter), colour, rotation=(90, 0, 0))


def _pistol(silenced):
    parts = [
        _part("Slide", "Box", (0, 0.02, 0.03), (0.034, 0.036, 0.19), GUNMETAL),
        _part("Frame", "Box", (0, -0.006, 0.015), (0.03, 0.018, 0.16), STEEL),
        _part("Grip", "Box", (0, -0.06, -0.045), (0.03, 0.1, 0.045), GRIP_BROWN, rotation=(-14, 0, 0)),
        _part("TriggerGuard", "Box", (0, -0.028, 0.012), (0.008, 0.03, 0.05), BLACK),
        _part("Sight", "Box", (0, 0.043, 0.11), (0.008, 0.01, 0.012), BLACK),
    ]
    if silenced:
        parts.append(_barrel("Suppressor", (0, 0.018, 0.2), 0.16, 0.034, BLACK))
    return parts


def _shotgun():
    return [
        _barrel("Barrel", (0, 0.025, 0.18), 0.5, 0.026, GUNMETAL),
        _barrel("Magazine", (0, -0.005, 0.14), 0.36, 0.024, STEEL),
        _part("Pump", "Box", (0, -0.006, 0.17), (0.042, 0.036, 0.12), WOOD),
        _part("Receiver", "Box", (0, 0.012, -0.06), (0.04, 0.06, 0.16), GUNMETAL),
        _part("Grip", "Box", (0, -0.05, -0.11), (0.032, 0.08, 0.04), WOOD, rotation=(-18, 0, 0)),
        _part("Stock", "Box", (0, -0.02, -0.27), (0.036, 0.07, 0.26), WOOD, rotation=(6, 0, 0)),
        _part("TriggerGuard", "Box", (0, -0.025, -0.07), (0.008, 0.028, 0.045), BLACK),
    ]


def model_parts(number):
    """The pieces of gun `number`'s model, in gun space (metres; the barrel points along +z)."""
    return {1: lambda: _pistol(False), 2: lambda: _pistol(True), 3: _shotgun}[number]()


def gun(number):
    return next(g for g in GUNS if g["number"] == number)


def price_text(g):
    return "Owned from the start" if g["price"] == 0 else f"{g['price']} cash"


def stats_text(g):
    w = g["weapon"]
    shots = f"{w['damage']} x {w['pellets']}" if w.get("pellets", 1) > 1 else str(w["damage"])
    heard = "silent" if w.get("silentShots") else "loud"
    return (f"Damage {shots}   Rate {round(60 / w['shotInterval'])}/min\n"
            f"Spread {w['spread']} deg   Range {w['range']} m   Shots: {heard}")


# ---- In the player's hand --------------------------------------------------------------------

# The holder sits right of and below the eye (gameplay.WEAPON_HOLDER); the model a little further
# ahead, so the barrel shows in the lower right of the view.
HAND_OFFSET = (0.0, 0.03, 0.05)


def weapon_holder_children():
    """The weapon holder's weapons, by number: the hands, then one object per gun with its feel,
    its shot sound and its model. Only the drawn one is active."""
    hands = {"name": "Hands", "active": False,
             "components": [{"type": "WeaponBehaviour", "fields": dict(HANDS)}]}
    weapons = [hands]
    for g in GUNS:
        sound = {"type": "AudioSource", "fields": {"clip": g["clip"], "volume": g["volume"], "playOnAwake": False}}
        model = {"name": "Model", "position": _vec(*HAND_OFFSET), "children": model_parts(g["number"])}
        weapons.append({"name": f"Gun{g['number']}", "active": False,
                        "components": [{"type": "WeaponBehaviour", "fields": dict(g["weapon"])}, sound],
                        "children": [model]})
    return weapons


def weapon_order(holder_path):
    return [f"{holder_path}/Hands"] + [f"{holder_path}/Gun{g['number']}" for g in GUNS]


def weapon_holder(position, holder_path):
    """The player's weapon holder: the sway, the weapon set with its weapons by number, and
    GunInHand, which draws the owned gun chosen in the shop when the level starts."""
    return {"name": "WeaponHolder", "position": _vec(*position), "components": [
        {"type": "WeaponSway"},
        {"type": "PlayerWeapons", "fields": {"weaponOrder": weapon_order(holder_path)}},
        {"type": "GunInHand"},
    ], "children": weapon_holder_children()}
