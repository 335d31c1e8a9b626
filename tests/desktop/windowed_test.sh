#!/usr/bin/env bash
# The desktop front end end to end, in a real window: the level behind its start popup, a click
# beside the start button (nothing happens) and one on it (the popup goes), W held (the view
# walks forward) and Esc (the pause popup comes), each seen in the program's own screenshots and
# measured by png_check.py; then the sound path, heard through SDL's
# dummy driver: a clip near the listener and the same clip 10 m away, whose loudest samples must
# differ by the roll-off. Without a display it starts a virtual one (Xvfb) and stops it at the end.
#
# Usage: windowed_test.sh PROGRAM SOURCE_DIR WORK_DIR
set -euo pipefail
. "$(dirname "$0")/setup.sh" "$@"

# 1. The start popup, then keys. Click positions come from the scene, so the test follows the level.
rects=$(python3 "$checker" rects "$scene" 1280 720)
read -r _ left top right bottom _ <<<"$(sed -n 1p <<<"$rects")"
read -r _ _ _ _ _ _ bx by <<<"$(sed -n 2p <<<"$rects")"
beside_x=$((left / 2))
beside_y=$(((top + bottom) / 2))
echo "start button at $bx,$by; a click beside it at $beside_x,$beside_y"
play "$work/popup.log" "$work/data" --assets "$source/assets" --scene Gameplay --window 1280x720 \
    --screenshot-at 0.8 "$work/start.png" --click-at 1.0 "$beside_x" "$beside_y" \
    --screenshot-at 1.3 "$work/still.png" --click-at 1.5 "$bx" "$by" \
    --screenshot-at 2.3 "$work/after.png" --screenshot-at 2.38 "$work/rest.png" --key-at 2.4 W 1.0 --screenshot-at 3.6 "$work/walked.png" \
    --key-at 3.7 Escape 0 --screenshot-at 4.3 "$work/paused.png" --quit-after 4.4 --stats
grep -q "SDL video driver x11" "$work/popup.log" || { echo "not drawn in an X window:"; cat "$work/popup.log"; exit 1; }
grep "frames: median" "$work/popup.log"
python3 "$checker" popup "$scene" "$work/start.png" "$work/still.png" "$work/after.png"
python3 "$checker" keys "$scene" "$work/after.png" "$work/rest.png" "$work/walked.png" "$work/paused.png"

# 2. Sound: a half-second tone near the listener, then 10 m in front of it (logarithmic roll-off:
# a tenth as loud). An audio driver that does not exist must fall back to the dummy one.
assets="$work/sound-assets"
mkdir -p "$assets/scenes" "$assets/audio"
python3 - "$assets/audio/tone.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(16384 * math.sin(2 * math.pi * 440 * i / 22050)))
                           for i in range(11025)))
PY
echo '{"buildScenes": ["Near", "Far"]}' >"$assets/project.json"
for place in Near:0.5 Far:10; do
    cat >"$assets/scenes/${place%%:*}.json" <<JSON
{"objects": [
  {"name": "Listener", "tag": "MainCamera"},
  {"name": "Speaker", "position": [0, 0, ${place##*:}], "components": [
    {"type": "AudioSource", "fields": {"clip": "audio/tone.wav", "spatialBlend": 1}}]}
]}
JSON
done
peak() {
    sed -n 's/.*voice(s) started, [0-9]* frames mixed, peak \([0-9.e-]*\).*/\1/p' "$1"
}
play "$work/near.log" "$work/data" --assets "$assets" --scene Near --window 320x240 --quit-after 0.7 --stats
SDL_AUDIODRIVER=nosuchdriver play "$work/far.log" "$work/data" --assets "$assets" --scene Far --window 320x240 \
    --quit-after 0.7 --stats
grep "sound through" "$work/near.log" "$work/far.log"
grep -q "dummy driver: 1 voice(s) started" "$work/near.log" || { echo "the near tone did not start"; exit 1; }
grep -q "dummy driver: 1 voice(s) started" "$work/far.log" ||
    { echo "no fall-back to the dummy driver, or the far tone did not start"; exit 1; }
python3 - "$(peak "$work/near.log")" "$(peak "$work/far.log")" <<'PY'
import sys
near, far = float(sys.argv[1]), float(sys.argv[2])
print(f"peak near {near:.3f}, far {far:.4f}")
if not 0.45 <= near <= 0.55:
    sys.exit(f"the near tone peaks at {near}, expected about 0.5 (its own level)")
if not 0.09 <= far / near <= 0.11:
    sys.exit(f"10 m away the tone is {far / near:.3f} as loud, expected about 0.1")
PY
echo "windowed test passed"
