#!/usr/bin/env bash
# Screenshots of the humanoid figure idle, walking, running and attacking (figures.json), for
# looking at the poses: shoot.sh PROGRAM OUT_DIR [SECONDS...]. The scene runs from a scratch
# assets folder that links the project's assets and lists only this scene to build (SCENE=FILE
# shoots another scene file instead).
set -euo pipefail
program=$1
out=$2
shift 2
times=("$@")
[ ${#times[@]} -gt 0 ] || times=(0.3 0.45 0.6 1.2)
here=$(cd "$(dirname "$0")" && pwd)
assets=$(cd "$here/../../../../assets" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for entry in "$assets"/*; do
  name=$(basename "$entry")
  [ "$name" = project.json ] || [ "$name" = scenes ] || ln -s "$entry" "$scratch/$name"
done
mkdir -p "$scratch/scenes" "$out"
cp "${SCENE:-$here/figures.json}" "$scratch/scenes/Figures.json"
python3 - "$assets/project.json" "$scratch/project.json" <<'PY'
import json, sys
project = json.load(open(sys.argv[1]))
project["buildScenes"] = ["Figures"]
json.dump(project, open(sys.argv[2], "w"), indent=2)
PY
shots=()
last=0
for t in "${times[@]}"; do
  shots+=(--screenshot-at "$t" "$out/figures-$t.png")
  last=$t
done
xvfb-run -a "$program" play --assets "$scratch" --data-dir "$scratch/data" --scene Figures --window 1280x720 \
  "${shots[@]}" --quit-after "$(python3 -c "print($last + 0.3)")"
