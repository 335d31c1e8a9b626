#!/usr/bin/env bash
# Makes the game's voices and sound effects in assets/audio/: the neighbour's lines spoken by
# espeak-ng, the effects synthesised by sox, all mono 16-bit WAV at 22.05 kHz, short and
# normalised. The same tools give the same files, so rerunning it leaves git with nothing to add.
# Needs the Debian packages espeak-ng and sox.
# Usage: scripts/audio/make-sounds.sh [OUTPUT_DIR]   (default: assets/audio)
set -euo pipefail
out=${1:-"$(dirname "$0")/../../assets/audio"}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for tool in espeak-ng sox; do
    command -v "$tool" >/dev/null || { echo "make-sounds: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done

# A line in the neighbour's voice: low, a little slow, gruff.
speak() {
    local name=$1 text=$2
    espeak-ng -v en-us+m3 -s 145 -p 30 -w "$tmp/$name.wav" "$text"
    sox -R "$tmp/$name.wav" -r 22050 -c 1 -b 16 "$out/$name.wav" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse norm -1
}

# An effect from sox's synthesiser, then the shared finish.
effect() {
    local name=$1
    shift
    sox -R -n -r 22050 -c 1 -b 16 "$tmp/$name.wav" "$@"
    sox -R "$tmp/$name.wav" "$out/$name.wav" norm -1
}

speak neighbour_alert "Hey! Who's there?"
speak neighbour_taunt_1 "I know you're in here."
speak neighbour_taunt_2 "Come out, come out, wherever you are."
speak neighbour_lost "Hmm. Must have been the cat."
speak neighbour_caught "Got you!"

effect footstep synth 0.09 brownnoise lowpass 900 fade q 0.005 0.09 0.07
effect glass_break synth 0.6 whitenoise gain -6 highpass 2500 fade q 0.002 0.6 0.55 : synth 0.25 sine 3100 sine 4700 fade q 0 0.25 0.24 gain -9
effect ui_click synth 0.04 sine 1400 fade q 0.002 0.04 0.03
effect pickup synth 0.08 sine 660 : synth 0.12 sine 990 fade q 0.005 0.12 0.1
effect gunshot synth 0.35 whitenoise lowpass 3000 fade q 0.001 0.35 0.33 overdrive 10
effect door_creak synth 0.8 sawtooth 180-120 lowpass 1200 tremolo 14 60 fade q 0.05 0.8 0.3 gain -6

ls -l "$out"
