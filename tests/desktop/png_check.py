#!/usr/bin/env python3
"""Measures the program's own screenshots for the windowed test (Python standard library only).

  png_check.py rects SCENE.json W H            the start popup's panel and start button, in window pixels
  png_check.py popup SCENE.json START STILL AFTER
      START: the level behind its start popup; STILL: after a click beside the start button;
      AFTER: after a click on the start button.
  png_check.py keys SCENE.json AFTER REST WALKED PAUSED
      REST: a little after AFTER, no key held; WALKED: after holding W; PAUSED: after Esc.
  png_check.py rect SCENE.json PATH W H         one object's rect, in window pixels
  png_check.py walk SCENE.json DIR PREFS.sqlite
      the screenshots of walkthrough_test.sh in DIR (see check_walk), and the stored progress.
  png_check.py touch SCENE.json DIR PREFS.sqlite
      the screenshots of its run by fingers (see check_touch), and the stored progress.
  png_check.py pad SCENE.json DIR
      the screenshots of its run by a gamepad (see check_pad).
  png_check.py chain SCENE.json DIR PREFS.sqlite
      the screenshots of chain_test.sh in DIR (see check_chain), and the store after it.
Each check prints its measurements and exits 1 naming each one that failed.

Rects come from the scene file itself (the same anchor arithmetic as UiRect::placeIn), so the test
follows the level as it is re-arranged.
"""
import json
import multiprocessing
import sqlite3
import struct
import sys
import zlib

PANEL = "HUD/PopupGameStart/Panel"
PAUSE_PANEL = "HUD/PopupPause/Panel"
BUTTON = "HUD/PopupGameStart/Panel/StartButton"


def read_png(path):
    """(width, height, rows of (r, g, b) tuples), for 8-bit RGB or RGBA files."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    if depth != 8 or colour not in (2, 6):
        raise SystemExit(f"{path}: expected 8-bit RGB or RGBA, got depth {depth} colour type {colour}")
    step = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 0 or kind == 2:
            if kind == 2:
                line = bytearray((u + v) & 255 for u, v in zip(line, previous))
            rows.append([tuple(line[i:i + 3]) for i in range(0, stride, step)])
            previous = line
            continue
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, step)])
        previous = line
    return width, height, rows


def canvas_size(canvas, width, height):
    # As Canvas: by the smaller ratio, whatever the scale mode, so the reference area fits whole.
    ref = canvas.get("referenceSize", [1280, 720])
    scale = min(width / ref[0], height / ref[1])
    return scale, (width / scale, height / scale)


def place(rect, parent):
    (pminx, pminy), (pmaxx, pmaxy) = parent
    get = lambda key, default: rect.get(key, default)
    amin, amax = get("anchorMin", [0.5, 0.5]), get("anchorMax", [0.5, 0.5])
    pivot, pos, delta = get("pivot", [0.5, 0.5]), get("anchoredPosition", [0, 0]), get("sizeDelta", [100, 100])
    size = (pmaxx - pminx, pmaxy - pminy)
    box_min = [[pminx, pminy][i] + amin[i] * size[i] for i in range(2)]
    box_max = [[pminx, pminy][i] + amax[i] * size[i] for i in range(2)]
    own = [box_max[i] - box_min[i] + delta[i] for i in range(2)]
    at = [box_min[i] + (box_max[i] - box_min[i]) * pivot[i] + pos[i] for i in range(2)]
    low = [at[i] - own[i] * pivot[i] for i in range(2)]
    return (low[0], low[1]), (low[0] + own[0], low[1] + own[1])


def window_rect(scene_file, path, width, height):
    """The rect of the object at `path` in window pixels: (left, top, right, bottom), y down."""
    scene = json.load(open(scene_file))
    objects, rect, scale = scene["objects"], None, 1.0
    for step in path.split("/"):
        match = [o for o in objects if o["name"] == step]
        if not match:
            raise SystemExit(f"{scene_file}: no object {step} on the way to {path}")
        fields = {c["type"]: c.get("fields", {}) for c in match[0].get("components", [])}
        if "Canvas" in fields:
            scale, size = canvas_size(fields["Canvas"], width, height)
            rect = ((0.0, 0.0), size)
        elif "UiRect" in fields:
            rect = place(fields["UiRect"], rect)
        objects = match[0].get("children", [])
    (minx, miny), (maxx, maxy) = rect
    return (minx * scale, height - maxy * scale, maxx * scale, height - miny * scale)


def pixels_in(rows, box, inset=0):
    left, top, right, bottom = (int(round(v)) for v in box)
    for y in range(max(top + inset, 0), min(bottom - inset, len(rows))):
        for x in range(max(left + inset, 0), min(right - inset, len(rows[0]))):
            yield x, y, rows[y][x]


def ring(rows, box, inner, outer):
    """Pixels between `inner` and `outer` pixels outside the box's edges (negative: inside)."""
    left, top, right, bottom = box
    out = []
    ys = range(max(int(top) - outer, 0), min(int(bottom) + outer + 1, len(rows)))
    xs = range(max(int(left) - outer, 0), min(int(right) + outer + 1, len(rows[0])))
    for y in ys:
        for x in xs:
            dx = max(left - x, x - right)
            dy = max(top - y, y - bottom)
            d = max(dx, dy)
            if inner <= d < outer:
                out.append(rows[y][x])
    return out


def mean(pixels):
    n = max(len(pixels), 1)
    return tuple(sum(p[i] for p in pixels) / n for i in range(3))


def distinct(pixels, shift=4):
    return len({(r >> shift, g >> shift, b >> shift) for r, g, b in pixels})


def differs(a, b, by=24):
    return max(abs(a[i] - b[i]) for i in range(3)) > by


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, ok, what):
        print(("ok     " if ok else "FAILED ") + what)
        if not ok:
            self.failures.append(what)


def expect_panel(checks, name, shown, behind, panel):
    """The popup's panel in `shown` lies where `panel` says, over the level that `behind` shows."""
    inner, outer = ring(shown, panel, -14, -4), ring(shown, panel, 4, 14)
    inner_mean = mean(inner)
    flat = sum(not differs(p, inner_mean, 18) for p in inner) / max(len(inner), 1)
    checks.expect(flat >= 0.9, f"{flat:.0%} of a band inside the {name}'s edge is the panel's colour (at least 90%)")
    level = mean(ring(behind, panel, 4, 14))
    outer_mean = mean(outer)
    ratios = [outer_mean[i] / level[i] for i in range(3) if level[i] > 8]
    dimmed = bool(ratios) and all(0.2 <= r <= 0.6 for r in ratios)
    checks.expect(dimmed, f"just outside the {name} the level is dimmed: {['%.2f' % r for r in ratios]} "
                          "of its light (0.2 to 0.6)")
    return inner_mean


def changed(a, b):
    pairs = list(zip((p for row in a for p in row), (p for row in b for p in row)))
    return sum(differs(x, y) for x, y in pairs) / len(pairs)


def check_keys(scene_file, after_file, rest_file, walked_file, paused_file):
    w, h, after = read_png(after_file)
    _, _, rest = read_png(rest_file)
    _, _, walked = read_png(walked_file)
    _, _, paused = read_png(paused_file)
    checks = Checks()
    still = changed(after, rest)
    checks.expect(still <= 0.02, f"{still:.1%} of the view changed with no key held (at most 2%)")
    moved = changed(rest, walked)
    checks.expect(moved >= 0.1, f"{moved:.0%} of the view changed after walking forward (at least 10%)")
    expect_panel(checks, "pause panel", paused, walked, window_rect(scene_file, PAUSE_PANEL, w, h))
    return 1 if checks.failures else 0


def check_popup(scene_file, start_file, still_file, after_file):
    w, h, start = read_png(start_file)
    _, _, still = read_png(still_file)
    _, _, after = read_png(after_file)
    panel = window_rect(scene_file, PANEL, w, h)
    checks = Checks()
    expect = checks.expect

    # The scene behind is drawn, not a flat clear colour.
    whole = [p for row in after for p in row]
    colours = distinct(whole)
    expect(colours >= 8, f"the level shows {colours} distinct colours (at least 8)")
    # Inside the panel the popup covers the scene; beside it only the dimmer does.
    inside = [(s, a) for (_, _, s), (_, _, a) in zip(pixels_in(start, panel, 6), pixels_in(after, panel, 6))]
    changed = sum(differs(s, a) for s, a in inside) / max(len(inside), 1)
    expect(changed >= 0.8, f"{changed:.0%} of the panel's pixels differ from the level behind it (at least 80%)")
    inner_mean = expect_panel(checks, "start panel", start, after, panel)
    # A click beside the button leaves the popup up; one on the button takes it away.
    kept = sum(not differs(s, t, 12) for (_, _, s), (_, _, t) in zip(pixels_in(start, panel, 6), pixels_in(still, panel, 6)))
    kept /= max(len(inside), 1)
    expect(kept >= 0.95, f"{kept:.0%} of the panel is unchanged after a click beside the button (at least 95%)")
    gone = sum(not differs(a, inner_mean, 18) for _, _, a in pixels_in(after, panel, 6)) / max(len(inside), 1)
    expect(gone <= 0.2, f"{gone:.0%} of the panel's area still looks like the panel after the start click (at most 20%)")
    brighter = [mean(whole)[i] / max(mean([p for row in start for p in row])[i], 1) for i in range(3)]
    expect(min(brighter) >= 1.5, f"the level is {min(brighter):.2f} times brighter without the dimmer (at least 1.5)")
    return 1 if checks.failures else 0


def share(rows, box, test, inset=4):
    pixels = [p for _, _, p in pixels_in(rows, box, inset)]
    return sum(test(p) for p in pixels) / max(len(pixels), 1)


def dark(p):
    return max(p) < 60


def panel_dark(p):
    """A HUD panel is dark but a little see-through: over a lit plaster wall it reads up to ~75."""
    return max(p) < 90


def bright(p):
    return min(p) > 190


def brick_red(p):
    return p[0] > 110 and p[1] < 90 and p[2] < 80 and p[0] > p[1] + 40


def changed_in(a, b, box, by=24):
    pairs = [(p, q) for (_, _, p), (_, _, q) in zip(pixels_in(a, box, 4), pixels_in(b, box, 4))]
    return sum(differs(p, q, by) for p, q in pairs) / max(len(pairs), 1)


# Where the walkthrough's throw stands, the glass back door fills this part of the window
# (window pixels, left top right bottom): 3.4 m ahead, a little left of the middle. The pane is a
# faint tint over the kitchen behind it, so its going is a small change, measured finely.
PANE_BOX = (430, 290, 620, 590)
# The carried brick hangs low on the left, above the current task's line.
HAND_BOX = (140, 600, 480, 650)


def check_walk(scene_file, folder, prefs_file):
    """The walkthrough's screenshots, in the order they were taken:
    play      the level in play: the current task's line (dark, with text) and the crosshair
    key       at the gate key: the pickup button shows, its prompt beside it has text
    taken     after F: the button and the prompt are gone, the task-complete banner is up
    gate_shut before the gate: the banner has gone again
    gate_open in the gateway: the banner is back (the gate's task)
    shelf     at the brick: the pickup button shows again
    carried   after F: the pickup button gone, the throw button up, the brick red in the hand
    aim       facing the glass back door
    broken    after G held and let go: the pane is gone and nothing is left to throw
    inside    through the broken door into the kitchen: the banner is up again (task 2)"""
    shots = {}
    for name in ("play", "key", "taken", "gate_shut", "gate_open", "shelf", "carried", "aim", "broken", "inside"):
        w, h, shots[name] = read_png(f"{folder}/{name}.png")
    box = {name: window_rect(scene_file, "HUD/" + name, w, h)
           for name in ("PickupButton", "PickupButton/Prompt", "DropButton", "PopupTaskComplete", "CurrentTask",
                        "Crosshair")}
    checks = Checks()
    expect = checks.expect

    def measure(what, value, low=None, high=None):
        ok = (low is None or value >= low) and (high is None or value <= high)
        bounds = " and ".join(filter(None, [low is not None and f"at least {low:.0%}",
                                            high is not None and f"at most {high:.0%}"]))
        expect(ok, f"{what}: {value:.0%} ({bounds})")

    line, prompt, banner = box["CurrentTask"], box["PickupButton/Prompt"], box["PopupTaskComplete"]
    pickup, drop = box["PickupButton"], box["DropButton"]
    measure("play: the current task's line is dark", share(shots["play"], line, dark), 0.6)
    measure("play: the line has text", share(shots["play"], line, bright), 0.01)
    measure("play: the crosshair is bright", share(shots["play"], box["Crosshair"], bright, 0), 0.1)
    measure("key: the pickup button came", changed_in(shots["play"], shots["key"], pickup), 0.6)
    measure("key: the prompt is dark", share(shots["key"], prompt, dark), 0.6)
    measure("key: the prompt has text", share(shots["key"], prompt, bright), 0.015)
    measure("key: no banner yet", share(shots["key"], banner, dark), None, 0.3)
    measure("taken: the pickup button went", changed_in(shots["key"], shots["taken"], pickup), 0.6)
    measure("taken: the prompt went", changed_in(shots["key"], shots["taken"], prompt), 0.5)
    measure("taken: the task-complete banner is up", share(shots["taken"], banner, panel_dark), 0.6)
    measure("taken: the banner has text", share(shots["taken"], banner, bright), 0.01)
    measure("gate_shut: the banner went", share(shots["gate_shut"], banner, dark), None, 0.3)
    measure("gate_open: the banner is back", share(shots["gate_open"], banner, dark), 0.6)
    measure("shelf: the pickup button came", changed_in(shots["gate_open"], shots["shelf"], pickup), 0.6)
    measure("shelf: the prompt has text", share(shots["shelf"], prompt, bright), 0.015)
    measure("carried: the pickup button went", changed_in(shots["shelf"], shots["carried"], pickup), 0.6)
    measure("carried: the throw button came", changed_in(shots["shelf"], shots["carried"], drop), 0.6)
    measure("carried: the brick is in the hand", share(shots["carried"], HAND_BOX, brick_red, 0), 0.4)
    measure("shelf: not yet in the hand", share(shots["shelf"], HAND_BOX, brick_red, 0), None, 0.1)
    measure("broken: the pane changed", changed_in(shots["aim"], shots["broken"], PANE_BOX, 8), 0.25)
    measure("broken: the throw button went", changed_in(shots["aim"], shots["broken"], drop), 0.6)
    title = window_rect(scene_file, "HUD/PopupTaskComplete/Title", w, h)
    measure("broken: no banner title", share(shots["broken"], title, amber), None, 0.002)
    measure("inside: the task-complete banner is up", share(shots["inside"], banner, panel_dark), 0.6)
    measure("inside: its amber title", share(shots["inside"], title, amber), 0.015)
    stored = stored_tasks(prefs_file)
    expect(stored == {"Task0": 1, "Task1": 1, "Task2": 1}, f"stored progress: tasks 0 to 2 done, no other ({stored})")
    return 1 if checks.failures else 0


def button_blue(p):
    """The item buttons' blue (#3d6e9e), which nothing in the level shares."""
    return p[2] > 110 and p[2] > p[0] + 40


def check_chain(scene_file, folder, prefs_file):
    """The screenshots of the rest of the chain, in the order they were taken:
    start          on the street: the current task's line (the spare fuse), no banner
    fuse           at the kitchen counter: the pickup button and its prompt
    fuse_taken     after F: the button gone, the banner up, the task line changed
    hall           at the hallway's front wall: the banner gone
    fuse_box       in the front corner: the banner up (task 4), the task line changed
    bedroom        upstairs in the bedroom, short of the table: no pickup button yet, no banner
    key            at the bedside table: the pickup button and its prompt
    key_taken      after F: the button gone, the banner up, the task line changed
    hall_down      back down at the front wall: the banner gone
    basement_door  at the far end of the west side: the banner up (task 6), the task line changed
    chest_ahead    in the basement, before the far room: the banner gone
    chest          the chest: the banner up, and no task left on the line (no text where it was)
    complete       the game-complete popup over the level
    The store is wiped at game complete: no task is left in it."""
    names = ("start", "fuse", "fuse_taken", "hall", "fuse_box", "bedroom", "key", "key_taken", "hall_down",
             "basement_door", "chest_ahead", "chest", "complete")
    # Thirteen full-window PNGs take seconds to decode one after the other.
    with multiprocessing.Pool(4) as pool:
        decoded = pool.map(read_png, [f"{folder}/{name}.png" for name in names])
    shots = {name: rows for name, (_, _, rows) in zip(names, decoded)}
    w, h = decoded[0][0], decoded[0][1]
    box = {name: window_rect(scene_file, "HUD/" + name, w, h)
           for name in ("PickupButton", "PickupButton/Prompt", "PopupTaskComplete", "PopupTaskComplete/Title",
                        "PopupTaskComplete/TxtNextTask", "CurrentTask", "Crosshair", "PopupGameComplete/Panel")}
    checks = Checks()

    def measure(what, value, low=None, high=None):
        ok = (low is None or value >= low) and (high is None or value <= high)
        bounds = " and ".join(filter(None, [low is not None and f"at least {low:.1%}",
                                            high is not None and f"at most {high:.1%}"]))
        checks.expect(ok, f"{what}: {value:.1%} ({bounds})")

    line, prompt, banner, pickup = box["CurrentTask"], box["PickupButton/Prompt"], box["PopupTaskComplete"], \
        box["PickupButton"]
    title, next_task = box["PopupTaskComplete/Title"], box["PopupTaskComplete/TxtNextTask"]
    measure("start: the current task's line is dark", share(shots["start"], line, dark), 0.6)
    measure("start: the line has text", share(shots["start"], line, bright), 0.01)
    measure("start: the crosshair is bright", share(shots["start"], box["Crosshair"], bright, 0), 0.1)
    # A pickup: the button comes with its prompt, F takes it away and brings the banner.
    # (The button's blue, not a change: the level behind it may be as dark as the button.)
    for before, at, taken in (("start", "fuse", "fuse_taken"), ("bedroom", "key", "key_taken")):
        measure(f"{before}: no pickup button", share(shots[before], pickup, button_blue), None, 0.01)
        measure(f"{at}: the pickup button came", share(shots[at], pickup, button_blue), 0.1)
        measure(f"{at}: the prompt is dark", share(shots[at], prompt, dark), 0.6)
        measure(f"{at}: the prompt has text", share(shots[at], prompt, bright), 0.015)
        measure(f"{taken}: the pickup button went", share(shots[taken], pickup, button_blue), None, 0.01)
    # Each task's banner, its amber title and the next task, comes with a new task on the line and
    # has gone before the next one. (Inside, the house is dark: a dark box alone is no banner.)
    for before, done in (("start", "fuse_taken"), ("hall", "fuse_box"), ("bedroom", "key_taken"),
                         ("hall_down", "basement_door"), ("chest_ahead", "chest")):
        measure(f"{before}: no banner title", share(shots[before], title, amber), None, 0.002)
        measure(f"{done}: the task-complete banner is up", share(shots[done], banner, panel_dark), 0.6)
        measure(f"{done}: its amber title", share(shots[done], title, amber), 0.015)
    for before, done in (("fuse", "fuse_taken"), ("hall", "fuse_box"), ("key", "key_taken"),
                         ("hall_down", "basement_door")):
        measure(f"{done}: the banner names the next task", share(shots[done], next_task, bright), 0.01)
        measure(f"{done}: the current task's line changed", changed_in(shots[before], shots[done], line, 40), 0.01)
        measure(f"{done}: the line has text", share(shots[done], line, bright), 0.01)
    measure("chest: the banner names no next task", share(shots["chest"], next_task, bright), None, 0.002)
    measure("chest: no task left on the line", share(shots["chest"], line, bright), None, 0.002)
    expect_panel(checks, "game-complete panel", shots["complete"], shots["chest"], box["PopupGameComplete/Panel"])
    stored = stored_tasks(prefs_file)
    checks.expect(stored == {}, f"stored progress: wiped at game complete ({stored})")
    return 1 if checks.failures else 0


def stored_tasks(prefs_file):
    rows = sqlite3.connect(prefs_file).execute("select key, value from prefs").fetchall()
    return {k: v for k, v in rows if k.startswith("Task")}


# The move stick as the touch run holds it: centred where the finger landed (window 200, 500),
# its ring 90 canvas pixels across each way.
STICK_BOX = (110, 410, 290, 590)


def check_touch(scene_file, folder, prefs_file):
    """touch_walk: the stick drawn while a finger holds it (its translucent white ring greys the
    lawn and the brick behind it);
    touch_key: the pickup button at the key; touch_taken: after a tap on it, the banner is up."""
    shots = {}
    for name in ("touch_walk", "touch_key", "touch_taken"):
        w, h, shots[name] = read_png(f"{folder}/{name}.png")
    checks = Checks()
    pickup = window_rect(scene_file, "HUD/PickupButton", w, h)
    banner = window_rect(scene_file, "HUD/PopupTaskComplete", w, h)
    ring = share(shots["touch_walk"], STICK_BOX, lambda p: max(p) - min(p) < 45 and min(p) > 80, 0)
    checks.expect(ring >= 0.25, f"touch_walk: the stick is drawn: {ring:.0%} of its box is light grey (at least 25%)")
    came = changed_in(shots["touch_walk"], shots["touch_key"], pickup)
    checks.expect(came >= 0.6, f"touch_key: the pickup button came: {came:.0%} (at least 60%)")
    up = share(shots["touch_taken"], banner, panel_dark)
    checks.expect(up >= 0.6, f"touch_taken: the task-complete banner is up: {up:.0%} (at least 60%)")
    stored = stored_tasks(prefs_file)
    checks.expect(stored == {"Task0": 1}, f"stored progress: task 0 done, no other ({stored})")
    return 1 if checks.failures else 0


def amber(p):
    return p[0] > 200 and 140 < p[1] < 215 and p[2] < 120


def check_pad(scene_file, folder):
    """pad_started: South pressed Start, the start panel is gone; pad_walked: the view moved;
    pad_chosen: paused, and the amber frame is round Replay, not Resume; pad_resumed: the pause
    panel is gone."""
    shots = {}
    for name in ("pad_started", "pad_walked", "pad_chosen", "pad_resumed"):
        w, h, shots[name] = read_png(f"{folder}/{name}.png")
    checks = Checks()
    start_panel, pause_panel = window_rect(scene_file, PANEL, w, h), window_rect(scene_file, PAUSE_PANEL, w, h)
    gone = share(shots["pad_started"], start_panel, dark)
    checks.expect(gone <= 0.5, f"pad_started: the start panel went: {gone:.0%} of it dark (at most 50%)")
    moved = changed(shots["pad_started"], shots["pad_walked"])
    checks.expect(moved >= 0.1, f"pad_walked: {moved:.0%} of the view changed (at least 10%)")
    paused = share(shots["pad_chosen"], pause_panel, dark)
    checks.expect(paused >= 0.6, f"pad_chosen: the pause panel is up: {paused:.0%} dark (at least 60%)")
    for name, lo, hi in (("ReplayButton", 0.6, None), ("ResumeButton", None, 0.1)):
        box = window_rect(scene_file, "HUD/PopupPause/Panel/" + name, w, h)
        framed = sum(amber(p) for p in ring(shots["pad_chosen"], box, 1, 4)) / max(len(ring(shots["pad_chosen"], box, 1, 4)), 1)
        ok = (lo is None or framed >= lo) and (hi is None or framed <= hi)
        checks.expect(ok, f"pad_chosen: {framed:.0%} of a band round {name} is the frame's amber "
                          f"({'at least 60%' if lo else 'at most 10%'})")
    resumed = share(shots["pad_resumed"], pause_panel, dark)
    checks.expect(resumed <= 0.5, f"pad_resumed: the pause panel went: {resumed:.0%} dark (at most 50%)")
    return 1 if checks.failures else 0


def main(argv):
    if len(argv) == 5 and argv[1] == "rects":
        w, h = int(argv[3]), int(argv[4])
        for path in (PANEL, BUTTON):
            l, t, r, b = window_rect(argv[2], path, w, h)
            print(f"{path} {l:.0f} {t:.0f} {r:.0f} {b:.0f} centre {(l + r) / 2:.0f} {(t + b) / 2:.0f}")
        return 0
    if len(argv) == 6 and argv[1] == "popup":
        return check_popup(*argv[2:])
    if len(argv) == 7 and argv[1] == "keys":
        return check_keys(*argv[2:])
    if len(argv) == 6 and argv[1] == "rect":
        l, t, r, b = window_rect(argv[2], argv[3], int(argv[4]), int(argv[5]))
        print(f"{argv[3]} {l:.0f} {t:.0f} {r:.0f} {b:.0f} centre {(l + r) / 2:.0f} {(t + b) / 2:.0f}")
        return 0
    if len(argv) == 5 and argv[1] == "walk":
        return check_walk(*argv[2:])
    if len(argv) == 5 and argv[1] == "touch":
        return check_touch(*argv[2:])
    if len(argv) == 5 and argv[1] == "chain":
        return check_chain(*argv[2:])
    if len(argv) == 4 and argv[1] == "pad":
        return check_pad(*argv[2:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
