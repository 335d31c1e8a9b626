#!/usr/bin/env bash
# The night selection by mouse, in a real window: the main menu's "Choose a night" opens the
# panel, whose cards show night 1 completed (its two stars), night 2 open (no stars) and night 3
# locked (the padlock); a press on the locked card does nothing, one on night 2 plays it. In the
# level, Start starts night 2's clock with its three stars held. The store says night 2 is the
# current level afterwards.
#
# Usage: nights_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
. "$(dirname "$0")/setup.sh" "$@"
menu="$source/assets/scenes/Main.json"
centre() { # SCENE PATH: the window pixel at the middle of the object's rect
    python3 "$checker" rect "$1" "$2" 1280 720 | awk '{print $7, $8}'
}
read -r nx ny <<<"$(centre "$menu" Menu/NightsButton)"
read -r lx ly <<<"$(centre "$menu" Menu/LevelSelection/Nights/Night3)"
read -r cx cy <<<"$(centre "$menu" Menu/LevelSelection/Nights/Night2)"
read -r sx sy <<<"$(centre "$scene" HUD/PopupGameStart/Panel/StartButton)"

cat >"$work/progress.scn" <<'SCN'
prefs-string CurrentLevel0Status Unlocked
prefs-string Level0CompleteStatus Completed
prefs-int Level0Stars 2
prefs-int Level0BestTime 45
prefs-string CurrentLevel1Status Unlocked
SCN
"$program" sim --assets "$source/assets" --data-dir "$work/data" "$work/progress.scn"

# Every frame 0.025 s of game: the panel at 0.5, the locked card at 1.2, night 2 at 1.5, Start at 3.2.
play "$work/run.log" "$work/data" --assets "$source/assets" --scene Main --window 1280x720 --fixed-frame 0.025 \
    --click-at 0.5 "$nx" "$ny" --screenshot-at 1.0 "$work/select.png" --click-at 1.2 "$lx" "$ly" \
    --screenshot-at 1.4 "$work/still.png" --click-at 1.5 "$cx" "$cy" \
    --screenshot-at 3.0 "$work/level.png" --click-at 3.2 "$sx" "$sy" --screenshot-at 5.5 "$work/clock.png" \
    --quit-after 5.6
grep -q "SDL video driver x11" "$work/run.log" || { echo "not drawn in an X window:"; cat "$work/run.log"; exit 1; }
order=$(sed -n 's/.*scene: loading "\([A-Za-z]*\)".*/\1/p' "$work/run.log" | tr '\n' ' ')
echo "scenes: $order"
[ "$order" = "Main Gameplay " ] || { echo "expected Main Gameplay"; cat "$work/run.log"; exit 1; }

python3 - "$checker" "$menu" "$scene" "$work" <<'PY'
import os, sys
sys.path.insert(0, os.path.dirname(sys.argv[1]))
import png_check as pc
menu, level, work = sys.argv[2:5]
cards = "Menu/LevelSelection/Nights"

def shot(name):
    return pc.read_png(f"{work}/{name}.png")[2]

def box(scene, path):
    return pc.window_rect(scene, path, 1280, 720)

def expect(what, value, low=None, high=None):
    print(f"{what}: {value:.2f}" + (f" (at least {low})" if low is not None else "")
          + (f" (at most {high})" if high is not None else ""))
    if (low is not None and value < low) or (high is not None and value > high):
        sys.exit(f"FAILED {what}")

amber = lambda s, scene, path: pc.share(shot(s), box(scene, path), pc.amber)
grey = lambda p: min(p) > 170 and max(p) - min(p) < 40
for k, earned in ((0, True), (1, True), (2, False)):
    value = amber("select", menu, f"{cards}/Night1/Stars/Star{k}")
    expect(f"night 1's star {k + 1} {'earned' if earned else 'not earned'}", value,
           *((0.2, None) if earned else (None, 0.02)))
expect("night 2 has no stars", amber("select", menu, f"{cards}/Night2/Stars/Star0"), None, 0.02)
expect("night 3 shows its padlock", pc.share(shot("select"), box(menu, f"{cards}/Night3/Lock/Padlock"), grey), 0.15)
expect("night 2 shows no padlock", pc.share(shot("select"), box(menu, f"{cards}/Night2/Lock"), grey), None, 0.05)
expect("the locked card left the panel up", pc.share(shot("still"), box(menu, "Menu/LevelSelection/Title"), pc.amber),
       0.02)
expect("the level's start popup has its blue button",
       pc.share(shot("level"), box(level, "HUD/PopupGameStart/Panel/StartButton"), pc.button_blue), 0.8)
for k in range(3):
    expect(f"the clock holds star {k + 1}", amber("clock", level, f"HUD/Night/Clock/Stars/Star{k}"), 0.2)
PY

cat >"$work/stored.scn" <<'SCN'
expect pref-int CurrentLevel 1
SCN
"$program" sim --assets "$source/assets" --data-dir "$work/data" "$work/stored.scn"
echo "nights test passed"
