#!/usr/bin/env bash
# The rest of the task chain played in a real window by SDL keyboard and mouse events alone, from
# stored progress with tasks 0 to 2 done (the gate open, the glass back door broken), as a player
# who comes back to the game finds it: from the street through the side gate and the back door to
# the spare fuse on the kitchen counter (task 3), the fuse box by the front door (task 4), up the
# stairs to the basement key in the bedroom (task 5), down again to the basement door (task 6) and
# down the basement stairs, through the workshop to the chest in the far room (task 7). Each step is
# seen in the program's screenshots and measured by png_check.py; the log and the store confirm the
# end (the game-complete popup, and the progress wiped for a new game).
#
# The stored progress is written by the program itself (`quietfoot sim` with three prefs-int
# lines), so this run starts where tasks 0 to 2, which desktop.walkthrough plays, leave a player.
#
# Every frame is given 0.025 s of game (play_level in setup.sh), so the legs end where they should
# however loaded the machine is. The route (docs/level.md draws it) is long straight legs. Most end against a wall, which stops
# the body wherever the key was let go (`to_wall`); the few that must end at a doorway's line are
# timed walks at 3 m/s (`walk_m`), each at least 0.25 m from missing it. Seed 3 starts the player
# on the street at (0, -17), facing the house (north); a turn of 750 pixels is 90 degrees.
#
# Usage: chain_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
. "$(dirname "$0")/setup.sh" "$@"

# Tasks 0 to 2 done, nothing else stored.
printf 'prefs-clear\nprefs-int Task0 1\nprefs-int Task1 1\nprefs-int Task2 1\n' >"$work/stored.scn"
"$program" sim --data-dir "$work/data" --assets "$source/assets" "$work/stored.scn" >"$work/stored.log" 2>&1 ||
    { echo "could not write the stored progress:"; cat "$work/stored.log"; exit 1; }

# The run's script, built leg by leg on a running clock (seconds of the run).
args=()
t=0.5
later() { t=$(awk -v a="$t" -v b="$1" 'BEGIN { printf "%.3f", a + b }'); }
seconds_for() { awk -v m="$1" -v v="$2" -v extra="$3" 'BEGIN { printf "%.3f", m / v + extra }'; }
click() { args+=(--click-at "$t" "$1" "$2"); later 0.5; }
shot() { args+=(--screenshot-at "$t" "$work/$1.png"); later 0.05; }
turn() { args+=(--move-at "$t" "$1" 0); later 0.1; }
left() { turn -750; }
right() { turn 750; }
about() { turn 1500; }
# hold KEY SECONDS [sprint] PAUSE: the key held that long, then PAUSE seconds for the body to stop.
hold() {
    args+=(--key-at "$t" "$1" "$2")
    [ "${3:-}" = sprint ] && args+=(--key-at "$t" "Left Shift" "$2")
    later "$2"
    later "$4"
}
# to_wall KEY METRES [sprint]: toward a wall that many metres off; held 0.15 s longer, the wall
# stops the body flush, and it has stopped when the key is let go. Ramps are walked along their
# slope, so their legs count the slope's length.
to_wall() {
    local speed=3
    [ "${3:-}" = sprint ] && speed=5.5
    hold "$1" "$(seconds_for "$2" "$speed" 0.15)" "${3:-}" 0.1
}
# walk_m KEY METRES [sprint]: exactly that far (the speed-up and the stop cancel out), then 0.2 s
# to stop. Sprinted only where the leg may end a metre either way.
walk_m() {
    local speed=3
    [ "${3:-}" = sprint ] && speed=5.5
    hold "$1" "$(seconds_for "$2" "$speed" 0)" "${3:-}" 0.2
}
tap() { args+=(--key-at "$t" "$1" 0.05); later 0.5; }
wait_for() { later "$1"; }

read -r _ _ _ _ _ _ start_x start_y <<<"$(python3 "$checker" rects "$scene" 1280 720 | sed -n 2p)"
click "$start_x" "$start_y"
shot start                  # on the street: the current task is the spare fuse
# From the street into the kitchen: the gate and the back door are open.
to_wall W 10.6 sprint       # north to the front door, (0, -6.4)
right
to_wall W 18.85 sprint      # east along the house to the side hedge, (18.85, -6.4)
left
to_wall W 4 sprint          # north to the fence, (18.85, -2.4)
left
walk_m W 4.85               # west to the open side gate, x 14
right
walk_m W 9.1                # north through it, to z 6.7: behind the house, short of the bush
left
walk_m W 8.5                # west along the house to the back door, x 5.5
left
to_wall W 3.2 sprint        # south through the broken door to the kitchen island, (5.5, 3.5)
left
to_wall W 1.95 sprint       # east to the counter: the fuse is in reach
shot fuse                   # the pickup button and its prompt
tap F
shot fuse_taken             # task 3 done: the banner
# To the fuse box in the hallway's front corner.
left
walk_m W 0.4                # north, clear of the island
left
to_wall W 4.5 sprint        # west to the kitchen's west wall, (2.95, 3.9)
left
walk_m W 0.9                # south to the kitchen door's line, z 3
right
to_wall W 1.85 sprint       # west through it to the side wall of the stairs, (1.1, 3)
left
to_wall W 8.55 sprint       # south along the hallway to the front wall, (1.1, -5.55)
shot hall                   # the banner has gone
right
to_wall W 3.15 sprint       # west to the front corner: the fuse box (task 4) clears the stairs
shot fuse_box
# Up the stairs to the bedroom's bedside table.
about
walk_m W 2.05               # east to the middle of the hallway, x 0
left
to_wall W 12 sprint         # north up the stairs to the upper hall's back wall, (0, 3, 5.55)
right
to_wall W 2.05 sprint       # east to the hall's east wall, (2.05, 5.55)
right
walk_m W 3.55               # south to the bedroom door's line, z 2
left
walk_m W 3.5 sprint         # east through it into the bedroom, x 5.55: between the wardrobe and the bed
left
walk_m W 2.8 sprint         # north, to z 4.8: past the bed's head, short of the wardrobe
right
shot bedroom                # the bedside table ahead, the bed on the right
to_wall W 1.85 sprint       # east to the bedside table: the key is in reach
shot key
tap F
shot key_taken              # task 5 done
# Down again, and along the hallway's west side to the basement door.
about
walk_m W 1.85 sprint        # west, x 5.55
left
walk_m W 2.8                # south to the door's line, z 2
right
to_wall W 4.45 sprint       # west out of the bedroom to the stairs' railing, (1.1, 2)
right
to_wall W 3.55 sprint       # north to the back wall, (1.1, 5.55)
left
walk_m W 1.1                # west to the top of the stairs, x 0
left
to_wall W 12 sprint         # south down the stairs and along the hallway to the front wall
shot hall_down
right
to_wall W 2.05 sprint       # west to the front corner, (-2.05, -5.55)
right
to_wall W 11.1 sprint       # north along the west wall: the basement door (task 6) opens
shot basement_door
# Down to the basement and through it to the far room's chest.
about
walk_m W 1.05               # south to the open door's line, z 4.5
right
to_wall W 7 sprint          # west through it and down the basement stairs to the wall, (-8.05, -3, 4.5)
left
to_wall W 4.05 sprint       # south to the boiler room's wall, (-8.05, 0.45)
left
to_wall W 5.65 sprint       # east to the crates, (-2.4, 0.45)
left
walk_m W 2.55               # north to the middle door's line, z 3
right
to_wall W 10.45 sprint      # east through it and the workshop to the east wall, (8.05, 3)
about
walk_m W 2.05               # west to the far room's door, x 6
left
shot chest_ahead            # the far room's doorway ahead; the banner has gone
to_wall W 7.5 sprint        # south through it: the chest (task 7)
shot chest                  # the last banner, no task left
wait_for 1.2
shot complete               # the game-complete popup
quit=$t

log="$work/chain.log"
# --peaceful: the neighbour walks his route through the house but leaves this run alone; getting
# past him is what npc_catch and npc_hide (and a player) do.
play_level "$log" "$work/data" "${args[@]}" --peaceful --quit-after "$quit"
grep -q "All task Completed" "$log" || { echo "the chain was not completed:"; tail -n 30 "$log"; exit 1; }
if grep -q '^\[error\]' "$log"; then
    echo "errors in the log:"
    grep '^\[error\]' "$log"
    exit 1
fi
python3 "$checker" chain "$scene" "$work" "$work/data/prefs.sqlite"
echo "chain test passed after $quit s of play"
