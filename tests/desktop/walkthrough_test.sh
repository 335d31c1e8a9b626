#!/usr/bin/env bash
# The first tasks of the level played in a real window by SDL keyboard and mouse events alone, as a
# new player would: the start button clicked, walking by held keys (W, Left Shift to sprint),
# turning by mouse motion, F to pick up, G held and let go to throw. From the start popup to the
# gate key (task 0), through the side gate (task 1) to the brick in the shed, and back to the glass
# back door, which the thrown brick breaks, and in through it (task 2). Each step is seen in the program's own screenshots and
# measured by png_check.py; the stored progress and the log confirm what the screen shows. Then
# two short runs start the same way by fingers and by a (virtual) gamepad.
#
# Every frame is given 0.025 s of game (play_level in setup.sh), so the route ends where it should
# however loaded the machine is. The route is a few long straight legs (docs/level.md has the map). Seed 3 starts the player on
# the street at (0, -17), facing the house (north). Walking is 3 m/s, sprinting 5.5 m/s, and a
# turn of N pixels is 0.12 N degrees.
#
# Usage: walkthrough_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
. "$(dirname "$0")/setup.sh" "$@"

# The run's script, built leg by leg on a running clock (seconds of the run).
args=()
t=0.5
later() { t=$(awk -v a="$t" -v b="$1" 'BEGIN { printf "%.3f", a + b }'); }
click() { args+=(--click-at "$t" "$1" "$2"); later 0.5; }
shot() { args+=(--screenshot-at "$t" "$work/$1.png"); later 0.1; }
turn() { args+=(--move-at "$t" "$1" 0); later 0.2; }
# walk KEY SECONDS [sprint]: hold the key that long, then give the body 0.4 s to stop.
walk() {
    args+=(--key-at "$t" "$1" "$2")
    [ "${3:-}" = sprint ] && args+=(--key-at "$t" "Left Shift" "$2")
    later "$2"
    later 0.4
}
tap() { args+=(--key-at "$t" "$1" 0.05); later 0.6; }
hold() { args+=(--key-at "$t" "$1" "$2"); later "$2"; later 0.1; }
wait_for() { later "$1"; }

read -r _ _ _ _ _ _ start_x start_y <<<"$(python3 "$checker" rects "$scene" 1280 720 | sed -n 2p)"
click "$start_x" "$start_y"
shot play             # the level, the crosshair and the current task's line
walk W 0.727 sprint   # 4 m north, through the gap in the hedge, to (0, -13)
turn -182             # 21.84 degrees left: toward the key beside the red flower pot
walk W 1.049 sprint   # 5.77 m to (-2.15, -7.65): in the key's reach
shot key              # the pickup button and its prompt
tap F
shot taken            # task 0 done: the task-complete banner; the button gone
turn 932              # to face east
walk W 2.936 sprint   # 16.15 m east to (14, -7.65), in front of the side gate
wait_for 1.2          # the banner of task 0 goes
shot gate_shut
turn -750             # north
walk W 0.955 sprint   # 5.25 m to (14, -2.4): into the gate's reach; it opens (task 1)
shot gate_open
walk W 2.982 sprint   # 16.4 m north through the gateway and the garden into the shed, to (14, 14)
turn -750             # west, toward the shelf
walk W 0.6            # 1.8 m, stopped by the shelf after 1.1 m: the brick is in reach
shot shelf            # the pickup button offers the brick
tap F
shot carried          # the brick in the hand; the throw button up
walk S 0.367          # 1.1 m back east, in line with the shed's door
turn -750             # south
walk W 0.836 sprint   # 4.6 m out of the shed to (14, 9.4), clear of the bush at (10, 8)
turn 750              # west
walk W 1.664 sprint   # 9.15 m to (4.85, 9.4)
turn -750             # south: the glass back door 3.4 m ahead
wait_for 0.8          # the view settles from the walk's bob
shot aim
hold G 1.3            # a full charge (1.2 s), then the throw
wait_for 1.0
shot broken           # the pane is gone; the shards lie inside
walk A 0.217          # 0.65 m sideways east, onto the doorway's line (x 5.5)
walk W 1.2 sprint     # 6.6 m south through it, over the shards, to the kitchen island: task 2
shot inside           # the banner of task 2
quit=$t

log="$work/walk.log"
play_level "$log" "$work/data" "${args[@]}" --quit-after "$quit"
grep -q "breakable: GlassPane broke" "$log" || { echo "the pane did not break:"; tail -n 30 "$log"; exit 1; }
python3 "$checker" walk "$scene" "$work" "$work/data/prefs.sqlite"

# The same start by fingers (SDL touch events): a tap on the start button, the move stick held
# forward (a finger on the left, slid up by the stick's full 90 pixels), a look finger on the right
# slid 90 pixels left (22.5 degrees), and a tap on the pickup button.
read -r _ _ _ _ _ _ pickup_x pickup_y <<<"$(python3 "$checker" rect "$scene" HUD/PickupButton 1280 720)"
touch_log="$work/touch.log"
play_level "$touch_log" "$work/touch-data" --touch-at 0.5 "$start_x" "$start_y" 0 0 0.05 \
    --touch-at 1.0 200 500 0 -90 1.333 --screenshot-at 2.0 "$work/touch_walk.png" \
    --touch-at 3.0 900 300 -90 0 0.1 \
    --touch-at 3.4 200 500 0 -90 1.922 --screenshot-at 5.8 "$work/touch_key.png" \
    --touch-at 6.0 "$pickup_x" "$pickup_y" 0 0 0.05 --screenshot-at 6.5 "$work/touch_taken.png" \
    --quit-after 6.6
python3 "$checker" touch "$scene" "$work" "$work/touch-data/prefs.sqlite"

# And by a gamepad: a virtual one that SDL maps as a game controller (--pad-at), so its presses
# take the path a real pad's take. South (a) presses Start, the left stick pushed away walks,
# Start pauses, the d-pad chooses Replay (framed) and back up to Resume, and South resumes.
pad_log="$work/pad.log"
play_level "$pad_log" "$work/pad-data" --pad-at 0.5 a 1 0.1 --screenshot-at 1.0 "$work/pad_started.png" \
    --pad-at 1.1 lefty -32768 1.0 --screenshot-at 2.5 "$work/pad_walked.png" \
    --pad-at 2.6 start 1 0.1 --pad-at 3.0 dpdown 1 0.1 --pad-at 3.3 dpdown 1 0.1 \
    --screenshot-at 3.6 "$work/pad_chosen.png" --pad-at 3.7 dpup 1 0.1 --pad-at 4.0 a 1 0.1 \
    --screenshot-at 4.5 "$work/pad_resumed.png" --quit-after 4.6
grep -q 'input: gamepad "Virtual Controller" connected' "$pad_log" || { echo "no gamepad:"; cat "$pad_log"; exit 1; }
python3 "$checker" pad "$scene" "$work"
echo "walkthrough test passed"
