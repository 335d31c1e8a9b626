#!/usr/bin/env bash
# The Packages scene in a real window: the shipped NightProps package fetched from the project's
# package server on a free 127.0.0.1 port and, in a second run, from a file:// address; each run
# shows the three props in the yard and the way back to the menu. A third run, with the server
# gone, shows the error panel with its Retry button. The scene is the shipped one with only its
# package address changed.
#
# Usage: packages_test.sh PROGRAM SOURCE_DIR WORK_DIR PACKAGES_DIR
set -euo pipefail
packages=$4
. "$(dirname "$0")/setup.sh" "$@"
shipped="$source/assets/scenes/Packages.json"
[ -f "$packages/NightProps.qfpk" ] || { echo "no $packages/NightProps.qfpk: the build makes it"; exit 1; }

server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        for _ in $(seq 20); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
        server_pid=
    fi
}
trap 'stop_server; stop_xvfb' EXIT
/usr/bin/python3 "$source/scripts/packages/serve.py" "$packages" --port 0 --exit-with-parent >"$work/port" &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(head -1 "$work/port")

# run NAME ADDRESS: the Packages scene fetching from ADDRESS, a screenshot after 2 s.
run() {
    sed "s#http://127.0.0.1:8765/NightProps.qfpk#$2#" "$shipped" >"$work/$1.json"
    play "$work/$1.log" "$work/$1-data" --assets "$source/assets" --window 1280x720 --fixed-frame 0.025 \
        --scene "$work/$1.json" --screenshot-at 2.0 "$work/$1.png" --quit-after 2.1
    grep -q "SDL video driver x11" "$work/$1.log" || { echo "not drawn in an X window:"; cat "$work/$1.log"; exit 1; }
}
spawned() {
    for line in "AssetBundleObj: Lantern" "AssetBundleObj: Pumpkin" "AssetBundleObj: Scarecrow" "BundleName: NightProps"; do
        grep -q "$line" "$work/$1.log" || { echo "$1: no \"$line\" in the log:"; cat "$work/$1.log"; exit 1; }
    done
}

run http "http://127.0.0.1:$port/NightProps.qfpk"
spawned http
run file "file://$packages/NightProps.qfpk"
spawned file
stop_server
run down "http://127.0.0.1:$port/NightProps.qfpk"
grep -q "download of http://127.0.0.1:$port/NightProps.qfpk failed" "$work/down.log" ||
    { echo "the failed download is not in the log:"; cat "$work/down.log"; exit 1; }

python3 - "$checker" "$work" <<'PY'
import importlib.util, sys
spec = importlib.util.spec_from_file_location("png_check", sys.argv[1])
pc = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pc)
work = sys.argv[2]

def expect(what, value, at_least):
    print(f"{what}: {value:.2f} (at least {at_least})")
    if value < at_least:
        sys.exit(f"{what}: {value:.2f}, expected at least {at_least}")

orange = lambda p: p[0] > 170 and p[0] > p[2] + 90
blue = lambda p: p[2] > 110 and p[2] > p[0] + 40
for run in ("http", "file"):
    rows = pc.read_png(f"{work}/{run}.png")[2]
    expect(f"{run}: the pumpkin stands in the yard", pc.share(rows, (615, 500, 665, 540), orange), 0.6)
    expect(f"{run}: the way back to the menu has slid up", pc.share(rows, (500, 600, 780, 645), blue), 0.7)
rows = pc.read_png(f"{work}/down.png")[2]
expect("without the server the error panel offers Retry", pc.share(rows, (400, 450, 600, 495), blue), 0.7)
expect("and no pumpkin came", 1.0 - pc.share(rows, (615, 500, 665, 540), orange), 0.9)
PY
echo "packages test passed"
