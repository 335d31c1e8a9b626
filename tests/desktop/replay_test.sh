#!/usr/bin/env bash
# A run recorded in a real window replays headless to the same end state. The window run is driven
# by SDL events alone (a click on the start button, W held to walk, the mouse to turn, Tab for the
# task list and Esc to close it), recorded with --record; the tape must hold that input (keys as
# the axes they hold, the clicks and HUD keys as pointer events at canvas positions, the window's size), and
# `play --replay` without a window must match every second's state hashes and the end's, and so
# must the same replay drawn in a window.
#
# Usage: replay_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
. "$(dirname "$0")/setup.sh" "$@"

read -r _ _ _ _ _ _ start_x start_y <<<"$(python3 "$checker" rects "$scene" 1280 720 | sed -n 2p)"
tape="$work/window.qfreplay"
play_level "$work/record.log" "$work/data" --record "$tape" \
    --click-at 0.5 "$start_x" "$start_y" --key-at 1.0 W 1.2 --move-at 2.4 300 0 --key-at 2.6 W 0.8 \
    --key-at 3.6 Tab 0.05 --key-at 4.2 Escape 0.05 --quit-after 5
for kind in '"screen",1280' '"pointer","down"' '"axis","Vertical"' '"axis","Mouse X"'; do
    grep -q "^\[$kind" "$tape" || { echo "the tape has no [$kind...] line:"; head -40 "$tape"; exit 1; }
done
echo "recorded $(grep -c . "$tape") lines, $(grep -c '^\["state"' "$tape") seconds of state"

if ! "$program" play --headless --assets "$source/assets" --replay "$tape" >"$work/replay.log" 2>&1; then
    echo "the headless replay of the window run differs:"
    grep -v '^\[debug\]' "$work/replay.log"
    exit 1
fi
grep "^replay:" "$work/replay.log"
grep -q "replayed 200 frames (5 s): every one of the 5 seconds matched, and the end state" "$work/replay.log"

# The same tape replayed in a window: drawn as it runs, with the same outcome.
if ! "$program" play --assets "$source/assets" --replay "$tape" >"$work/window-replay.log" 2>&1; then
    echo "the window replay differs:"
    grep -v '^\[debug\]' "$work/window-replay.log"
    exit 1
fi
grep -q "SDL video driver x11" "$work/window-replay.log" || { echo "not replayed in an X window:"; cat "$work/window-replay.log"; exit 1; }
grep -q "every one of the 5 seconds matched, and the end state" "$work/window-replay.log"
echo "replayed in a window too"
