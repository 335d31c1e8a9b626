"""The nights of the Gameplay scene: three levels in the one house, their level controller, the
night's part of the HUD (clock, stars, the level-complete and level-failed popups, a fire button
for touch) and, while the weapon shop has not given the player his guns, a pair of them.

gameplay.py calls add_nights(objects, templates) once, after the rest of the scene is built.
docs/levels.md is the level author's page about what this builds.

Standard library only; imported by gameplay.py, never run on its own.
"""

import copy

import gameplay as g
from gameplay import comp, obj, rect, stretch, image, label, vec

LEVELS = "Levels"
HUD_LEVEL = "HUD/Night"
CONTROLLER = {"path": LEVELS, "type": "LevelsController"}
LEVEL_HUD = {"path": HUD_LEVEL, "type": "LevelHud"}
STAR_COLOUR = g.ACCENT
HELPER = "Helper"

# The nights, in play order. Star times are clock values: on a time-trial night the seconds left
# at which a star is lost, on a free-time night the seconds spent. Waves after the first are
# (name, helpers from the spawner, friends standing by); the first is always the neighbour.
NIGHTS = [
    dict(name="Night1", kind="LevelTimeTrial", start=None,
         message="Night 1: he is alone tonight. Stop him before the four minutes are up.",
         limit=240, star3=150, star2=60, headshots=0, later_waves=[]),
    dict(name="Night2", kind="LevelFreeTime", start=((15.5, 0.0, -12.0), 0),
         message="Night 2: he has two friends over. Beat all three, one with a headshot.",
         star3=150, star2=300, headshots=1, later_waves=[("Helpers", 2, 0)]),
    dict(name="Night3", kind="LevelTimeTrial", start=((-15.5, 0.0, -12.0), 90),
         message="Night 3: keep your friend in the garden alive; land two headshots.",
         limit=300, star3=180, star2=90, headshots=2, later_waves=[("Visitors", 2, 1)]),
]
# Night 1 has no start point of its own: the player starts where the task chain puts him, at one
# of the street's start points. Where the helpers come in (the back gate corner) and where the friend stands watch.
SPAWN_AT = (-12.0, 0.0, 17.5)
FRIEND_AT = (-14.0, 0.0, 8.0)
HELPER_SHIRTS = ["#6b3a3a", "#3a4f6b"]


# ---- The level records and the controller --------------------------------------------------------


def wave_objects(night):
    """The night's later waves: a parent each, with a spawner for the helpers and the friends."""
    out = []
    for wave, helpers, friends in night["later_waves"]:
        where = f"{LEVELS}/{night['name']}/{wave}"
        children = []
        if helpers:
            children.append(obj("Spawner", position=SPAWN_AT, rotation=(0, 150, 0), components=[
                comp("NpcSpawner", NPCPrefab=f"${HELPER}", huntPlayer=True, waypointGroup=g.ROUTE_PATH),
                comp("WaveSpawn", count=helpers),
            ]))
        for i in range(friends):
            children.append(friend(f"{where}/Friend{i}", f"Friend{i}", (FRIEND_AT[0] + 2 * i, 0, FRIEND_AT[2])))
        out.append(obj(wave, active=False, children=children))
    return out


def level_record(night):
    waves = [{"waveParent": g.NEIGHBOUR_GROUP, "levelsEnemy": 1, "levelsFriendly": 0}]
    for wave, helpers, friends in night["later_waves"]:
        waves.append({"waveParent": f"{LEVELS}/{night['name']}/{wave}", "levelsEnemy": helpers,
                      "levelsFriendly": friends})
    fields = dict(LevelStartMessage=night["message"], levelsWave=waves, headShotCount=night["headshots"],
                  cashFor1Star=100, timeFor3Star=night["star3"], timeFor2Star=night["star2"])
    if night["start"]:
        fields["playerStartPosition"] = f"{LEVELS}/{night['name']}/Start"
    if night["kind"] == "LevelTimeTrial":
        fields["levelsTime"] = night["limit"]
    return comp(night["kind"], **fields)


def levels():
    def start(night):
        return [obj("Start", position=night["start"][0], rotation=(0, night["start"][1], 0))] if night["start"] else []

    nights = [obj(n["name"], active=False, components=[level_record(n)], children=[*start(n), *wave_objects(n)])
              for n in NIGHTS]
    return obj(LEVELS, components=[comp(
        "LevelsController", levels=[f"{LEVELS}/{n['name']}" for n in NIGHTS], _UIController="HUD",
        player=g.WEAPONS_PATH, ourPlayer=g.PLAYER_PATH)], children=nights)


# ---- The helpers and the friend --------------------------------------------------------------------


def neighbour_npc():
    return copy.deepcopy(next(c for c in g.neighbour()["children"] if c["name"] == "NPC"))


def fields_of(o, type_name):
    return next(c for c in o["components"] if c["type"] == type_name).setdefault("fields", {})


def helper_template():
    """The neighbour's body, voice and grab in another shirt, hunting the player from the start;
    without the catch camera's points, which follow the neighbour only."""
    npc = neighbour_npc()
    npc["name"] = HELPER
    npc.pop("position", None)
    npc.pop("rotation", None)
    npc["children"] = [c for c in npc["children"] if c["name"] in ("Model", "Head")]
    fields_of(npc, "AI")["objectWithAnims"] = f"${HELPER}/Model"
    fields_of(npc["children"][0], "HumanoidFigure")["shirtColour"] = HELPER_SHIRTS[0]
    return npc


def friend(path, name, at):
    """Someone on the player's side, standing watch: hostile NPCs may go for him, and his death costs
    the player a star. His grab is a feeble one."""
    npc = neighbour_npc()
    npc["name"] = name
    npc["position"] = vec(*at)
    npc["rotation"] = vec(0, 90, 0)
    fields_of(npc, "NpcAttack")["damage"] = 10
    npc["children"] = [c for c in npc["children"] if c["name"] in ("Model", "Head")]
    ai = fields_of(npc, "AI")
    ai.update(factionNum=1, standWatch=True, objectWithAnims=f"{path}/Model")
    fields_of(npc, "DamageReceiver")["friendly"] = True
    figure = fields_of(npc["children"][0], "HumanoidFigure")
    figure.update(shirtColour="#2f7fa8", hairColour="#c9a15a", height=1.75)
    return npc


# ---- The player's guns, until the shop hands them over ---------------------------------------------


def guns():
    """Bare hands (a short shove) and a pistol, as the weapon set's weapons 0 and 1; the stored
    selected gun (1 when none is stored) is drawn."""
    shot = comp("AudioSource", clip="audio/gunshot.wav", volume=0.7, playOnAwake=False)
    return [
        obj("Hands", active=False, components=[comp("WeaponBehaviour", damage=10, range=1.6, meleeSwingDelay=0.25,
                                                     shotInterval=0.6, canAim=False)]),
        obj("Pistol", active=False, components=[
            comp("WeaponBehaviour", damage=25, range=60, shotInterval=0.3, readyTime=0.5, hitMask=-1), shot,
        ], children=[
            obj("Body", components=[g.plain_box((0.035, 0.06, 0.17), "#2a2d33", center=(0, 0, 0.12))]),
            obj("Grip", components=[g.plain_box((0.03, 0.08, 0.045), "#3a2f28", center=(0, -0.06, 0.06))]),
        ]),
    ]


def give_guns(objects):
    holder = g.find(objects, g.WEAPONS_PATH)
    if not holder.get("children"):
        holder["children"] = guns()


# ---- The HUD ----------------------------------------------------------------------------------------


def star_row(name, count, size, gap, y=0, colour=STAR_COLOUR):
    width = count * size + (count - 1) * gap
    return obj(name, components=[rect((width, size), pos=(0, y))], children=[
        obj(f"Star{i}", components=[rect((size, size), anchor=(0, 0.5), pivot=(0, 0.5), pos=(i * (size + gap), 0)),
                                    image("ui/star.png", colour=colour, raycast=False)])
        for i in range(count)])


def hud_button(name, caption, handler_target, handler, r):
    return obj(name, components=[r, image("ui/button.png", colour=g.BUTTON_COLOUR),
                                 comp("UiButton", onClick=[{"target": handler_target, "handler": handler}])],
               children=[label("Caption", caption, stretch(), size=26)])


def clock():
    """Bottom left, over the current task's line: the night, its clock and the stars still held.
    Clear of the banners at the top, which the task chain shows."""
    return obj("Night", components=[stretch()], children=[
        obj("Clock", components=[rect((330, 64), anchor=(0, 0), pos=(24, 80), pivot=(0, 0)),
                                 image(colour=g.KEY_BACKING, raycast=False)], children=[
            label("Text", "", rect((200, 64), anchor=(0, 0.5), pos=(14, 0), pivot=(0, 0.5)), size=26,
                  align="MiddleLeft"),
            obj("Stars", components=[rect((112, 32), anchor=(1, 0.5), pos=(-14, 0), pivot=(1, 0.5))], children=[
                obj(f"Star{i}", components=[rect((32, 32), anchor=(0, 0.5), pivot=(0, 0.5), pos=(i * 40, 0)),
                                            image("ui/star.png", colour=STAR_COLOUR, raycast=False)])
                for i in range(3)]),
        ]),
    ])


def complete_popup():
    buttons = [("NextButton", "Next night", LEVEL_HUD, "OnClickNextLevel"),
               ("ReplayButton", "Replay", g.HUD_TARGET, "OnCLickReplay"),
               ("HomeButton", "Home", g.HUD_TARGET, "OnCLickHome")]
    width, gap = 220, 30
    left = -(len(buttons) * width + (len(buttons) - 1) * gap) / 2 + width / 2
    return g.popup("PopupLevelComplete", (820, 460), [
        label("Title", "Night complete", rect((760, 80), pos=(0, 165)), size=50, colour=g.ACCENT),
        star_row("Stars", 3, 84, 24, y=70),
        label("Time", "", rect((700, 44), pos=(0, -20)), size=30),
        label("Best", "", rect((700, 40), pos=(0, -68)), size=24, colour="#d7dceb"),
        *[hud_button(name, caption, target, handler, rect((width, 70), pos=(left + i * (width + gap), -160)))
          for i, (name, caption, target, handler) in enumerate(buttons)],
    ])


def failed_popup():
    return g.popup("PopupLevelFailed", (760, 400), [
        label("Title", "Night failed", rect((700, 80), pos=(0, 130)), size=50, colour="#ff6b5b"),
        label("Reason", "", rect((680, 120), pos=(0, 10)), size=28),
        *g.row_of_buttons([("ReplayButton", "Try again", "OnCLickReplay"), ("HomeButton", "Home", "OnCLickHome")],
                          -125),
    ])


def fire_button():
    """For touch: holds "Fire" while pressed (the left mouse button does it on the desktop)."""
    return obj("FireButton", components=[
        rect((110, 110), anchor=(1, 0.5), pos=(-60, 60), pivot=(1, 0.5)),
        image("ui/button.png", colour="#3d6e9eb3"), comp("UiButton"), comp("HoldInputButton", inputName="Fire"),
    ], children=[label("Caption", "Fire", stretch(), size=28), g.key_badge("Click")])


def level_hud_component():
    base = "HUD/Night/Clock"
    done = "HUD/PopupLevelComplete/Panel"
    return comp("LevelHud", clockPanel=base, clockText=f"{base}/Text",
                clockStars=[f"{base}/Stars/Star{i}" for i in range(3)],
                popupLevelComplete="HUD/PopupLevelComplete", completeTitle=f"{done}/Title",
                completeStars=[f"{done}/Stars/Star{i}" for i in range(3)], completeTime=f"{done}/Time",
                completeBest=f"{done}/Best", nextButton=f"{done}/NextButton",
                popupLevelFailed="HUD/PopupLevelFailed", failedReason="HUD/PopupLevelFailed/Panel/Reason",
                caughtNote="HUD/PopupGameOver/Panel/NightNote",
                nightBriefing="HUD/PopupGameStart/Panel/NightBriefing")


def add_to_hud(objects):
    hud = g.find(objects, "HUD")
    children = hud["children"]
    after_tasks = next(i for i, c in enumerate(children) if c["name"] == "TaskListButton") + 1
    night = clock()
    night["components"].append(level_hud_component())
    children[after_tasks:after_tasks] = [night, fire_button()]
    # The outcome popups go under the start popup, which is drawn last.
    start_at = next(i for i, c in enumerate(children) if c["name"] == "PopupGameStart")
    children[start_at:start_at] = [complete_popup(), failed_popup()]
    g.find(objects, "HUD/PopupGameOver/Panel")["children"].append(
        label("NightNote", "", rect((680, 32), pos=(0, -80)), size=22, colour="#ff9b8f"))
    g.find(objects, "HUD/PopupGameStart/Panel")["children"].append(
        label("NightBriefing", "", rect((680, 44), pos=(0, -82)), size=22, colour=g.ACCENT))
    # The start button starts the night's clock too.
    start = g.find(objects, "HUD/PopupGameStart/Panel/StartButton")
    fields_of(start, "UiButton")["onClick"].append({"target": CONTROLLER, "handler": "StartLevelClock"})


def add_nights(objects, templates):
    """Adds the nights to the scene: after the task manager, which places the player first."""
    give_guns(objects)
    add_to_hud(objects)
    after_hud = next(i for i, o in enumerate(objects) if o["name"] == "HUD") + 1
    objects.insert(after_hud, levels())
    templates.append(helper_template())
    return objects
