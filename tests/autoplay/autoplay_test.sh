#!/usr/bin/env bash
# The bot plays the level with the neighbour about, from the start point the seed picks:
#   autoplay_test.sh PROGRAM SOURCE_DIR WORK_DIR finish SEED START   it reaches game complete from START
#   autoplay_test.sh PROGRAM SOURCE_DIR WORK_DIR tape                a run cut short fails, leaves its
#                                                                    tape, and the tape replays headless
set -euo pipefail
program=$1 source=$2 work=$3 what=$4
rm -rf "$work" && mkdir -p "$work"
log="$work/autoplay.log"
case "$what" in
finish)
    seed=$5 start=$6
    if ! "$program" autoplay --assets "$source/assets" --seed "$seed" --tape "$work/failed.qfreplay" >"$log" 2>&1; then
        cat "$log"
        echo "the bot did not finish from seed $seed; its tape: $work/failed.qfreplay"
        exit 1
    fi
    cat "$log"
    grep -q "^  \[00:0.\] start at $start " "$log" || { echo "seed $seed no longer starts at $start"; exit 1; }
    grep -q "\] game complete after" "$log"
    [ "$(grep -c '\] task done:' "$log")" -eq 8 ] || { echo "expected the 8 tasks of the chain in the log"; exit 1; }
    [ ! -e "$work/failed.qfreplay" ] || { echo "a finished run left a tape"; exit 1; }
    ;;
tape)
    tape="$work/short.qfreplay"
    if "$program" autoplay --assets "$source/assets" --seed 0 --minutes 0.4 --tape "$tape" >"$log" 2>&1; then
        cat "$log"; echo "a run of 24 s claimed the game complete"; exit 1
    fi
    cat "$log"
    grep -q "not complete within 0.4 simulated min" "$log"
    [ -s "$tape" ] || { echo "the failed run left no tape"; exit 1; }
    "$program" play --headless --assets "$source/assets" --replay "$tape" >"$work/replay.log" 2>&1 ||
        { grep -v '^\[debug\]' "$work/replay.log"; exit 1; }
    grep "^replay:" "$work/replay.log"
    grep -q "replayed 1440 frames (24 s): every one of the 24 seconds matched, and the end state" "$work/replay.log"
    ;;
*)
    echo "usage: autoplay_test.sh PROGRAM SOURCE_DIR WORK_DIR finish SEED START | tape"; exit 2 ;;
esac
