# Sourced by the windowed tests with their arguments, PROGRAM SOURCE_DIR WORK_DIR: names them,
# starts on an empty work folder, keeps out what is not the game's, and finds a display.
program=$1
source=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
checker="$source/tests/desktop/png_check.py"
scene="$source/assets/scenes/Gameplay.json"

# Mesa's software renderer and the X client libraries keep allocations until exit that
# LeakSanitizer reports as leaks; they are not the game's, whose own leaks the headless tests catch.
export ASAN_OPTIONS=detect_leaks=0
export SDL_AUDIODRIVER=dummy

. "$source/tests/desktop/display.sh"

# play LOG DATA ARGS...: the program's play verb on the store in DATA, its output in LOG; a run
# that fails prints its log and ends the test.
play() {
    local log=$1 data=$2
    shift 2
    if ! "$program" play --data-dir "$data" "$@" >"$log" 2>&1; then
        echo "quietfoot play failed ($log):"
        cat "$log"
        exit 1
    fi
}

# play_level LOG DATA ARGS...: the level at 1280x720 from seed 3's start point (the street, facing
# the house), drawn in an X window, every frame given 0.025 s of game (--fixed-frame), so a
# scripted route ends where it should however loaded the machine is.
play_level() {
    local log=$1
    play "$@" --seed 3 --fixed-frame 0.025 --assets "$source/assets" --scene Gameplay --window 1280x720
    grep -q "SDL video driver x11" "$log" || { echo "not drawn in an X window:"; cat "$log"; exit 1; }
}
