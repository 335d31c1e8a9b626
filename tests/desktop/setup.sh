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
