#!/usr/bin/env bash
# Makes the game's voices and sound effects in assets/audio/: the neighbour's lines spoken by
# espeak-ng, the effects synthesised by sox, all mono 16-bit WAV at 22.05 kHz and normalised: the
# effects short, the night ambience an 8 s loop. sox runs with -R (its noise repeats) and numbers
# are written in the C locale, so the same tools give the same files and rerunning it leaves git
# with nothing to add. docs/audio.md lists the clips.
# Needs the Debian packages espeak-ng and sox (scripts/install-deps.sh), and python3.
# Usage: scripts/audio/make-sounds.sh [OUTPUT_DIR]   (default: assets/audio)
set -euo pipefail
export LC_ALL=C
here=$(dirname "$0")
out=${1:-"$here/../../assets/audio"}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for tool in espeak-ng sox python3; do
    command -v "$tool" >/dev/null || { echo "make-sounds: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

rate=22050
gen() { sox -R -n -r $rate -c 1 -b 16 "$@"; }
fx() { sox -R "$@"; }
calc() { awk "BEGIN { printf \"%.4f\", $* }"; }

# A line in the neighbour's voice: low, a little slow, gruff.
speak() {
    local name=$1 text=$2
    espeak-ng -v en-us+m3 -s 145 -p 30 -w "$tmp/$name.wav" "$text"
    fx "$tmp/$name.wav" -r $rate -c 1 -b 16 "$out/$name.wav" silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse norm -1
}

# An effect from sox's synthesiser, then the shared finish.
effect() {
    local name=$1
    shift
    gen "$tmp/$name.wav" "$@"
    fx "$tmp/$name.wav" "$out/$name.wav" norm -1
}

# Layers mixed at half level each (full level clips where they meet), then normalised to LEVEL dB.
mix_to() {
    local name=$1 level=$2
    shift 2
    local inputs=()
    for layer in "$@"; do inputs+=(-v 0.5 "$layer"); done
    fx -m "${inputs[@]}" "$out/$name.wav" norm "$level"
}

speak neighbour_alert "Hey! Who's there?"
speak neighbour_taunt_1 "I know you're in here."
speak neighbour_taunt_2 "Come out, come out, wherever you are."
speak neighbour_taunt_3 "I can hear you, you know."
speak neighbour_lost "Hmm. Must have been the cat."
speak neighbour_caught "Got you!"

# ---- Noise beds: footstep grains are cut from these at each variant's own offset, so that no
# two steps share their noise and a walk does not tick like a clock.
gen "$tmp/pink.wav" synth 6 pinknoise
gen "$tmp/white.wav" synth 6 whitenoise
gen "$tmp/brown.wav" synth 6 brownnoise

# burst OUT BED OFFSET LENGTH ATTACK [EFFECT...]: LENGTH seconds of BED from OFFSET, filtered
# by the effects, rising over ATTACK seconds and decaying to silence over the rest.
burst() {
    local dest=$1 bed=$2 offset=$3 length=$4 attack=$5
    shift 5
    fx "$tmp/$bed.wav" "$dest" trim "$offset" "$length" "$@" fade l "$attack" "$length" "$(calc "$length - $attack")"
}

# thud OUT FROM TO LENGTH: a falling sine, the body of a foot landing.
thud() {
    gen "$1" synth "$4" sine "$2-$3" fade l 0.002 "$4" "$(calc "$4 - 0.002")"
}

# delayed OUT IN SECONDS: IN, later by SECONDS.
delayed() {
    fx "$2" "$1" pad "$3"
}

# ring_out NAME LEVEL IN: IN with its reverb's quiet tail cut off and faded over 10 ms, normalised.
ring_out() {
    fx "$3" "$tmp/$1-cut.wav" reverse silence 1 0.005 0.3% reverse
    fx "$tmp/$1-cut.wav" "$out/$1.wav" fade t 0 -0 0.01 norm "$2"
}

# ---- Footsteps: four variants on each surface. A step is a heel strike and, a moment later, a
# softer roll onto the toes; the variants differ in grain, pitch and timing. The surfaces are
# normalised to their own loudness (grass is soft, stone rings); the gait scales it further.
for i in 1 2 3 4; do
    k=$(calc "($i - 2.5) * 0.06")         # -0.09 .. 0.09: each variant a little off the middle
    gap=$(calc "0.075 + $k * 0.25")       # heel to toe, seconds
    at=$(calc "0.4 + $i * 0.9")           # where in the noise beds this variant's grains lie
    s="$tmp/step$i"

    # Grass: a brushy swish of blades, hardly any thump.
    burst "$s-g1.wav" pink "$at" 0.12 0.012 highpass "$(calc "900 * (1 + $k)")" lowpass 5200
    burst "$s-g2.wav" pink "$(calc "$at + 0.3")" 0.10 0.012 highpass 1200 lowpass 6000 gain -4
    delayed "$s-g2d.wav" "$s-g2.wav" "$gap"
    thud "$s-g3.wav" 80 55 0.05
    fx "$s-g3.wav" "$s-g3q.wav" gain -16
    mix_to "step_grass_$i" -9 "$s-g1.wav" "$s-g2d.wav" "$s-g3q.wav"

    # Wood: a hollow knock over a low boom, a floorboard's give.
    thud "$s-w1.wav" "$(calc "120 * (1 + $k)")" 60 0.11
    burst "$s-w2.wav" brown "$at" 0.05 0.003 bandpass "$(calc "650 * (1 + $k)")" 1.2o gain 6
    burst "$s-w3.wav" brown "$(calc "$at + 0.3")" 0.04 0.003 bandpass 900 1.2o gain 2
    delayed "$s-w3d.wav" "$s-w3.wav" "$(calc "$gap + 0.01")"
    fx -m -v 0.5 "$s-w1.wav" -v 0.5 "$s-w2.wav" -v 0.5 "$s-w3d.wav" "$s-w.wav" pad 0 0.1 reverb 10 50 15
    ring_out "step_wood_$i" -4 "$s-w.wav"

    # Stone and tile: a hard click with a short ring of the room around it.
    burst "$s-s1.wav" white "$at" 0.03 0.003 highpass "$(calc "2200 * (1 + $k)")" lowpass 7000
    thud "$s-s2.wav" "$(calc "160 * (1 + $k)")" 90 0.05
    fx "$s-s2.wav" "$s-s2q.wav" gain -6
    burst "$s-s3.wav" white "$(calc "$at + 0.3")" 0.025 0.003 highpass 2600 lowpass 7000 gain -3
    delayed "$s-s3d.wav" "$s-s3.wav" "$(calc "$gap - 0.015")"
    fx -m -v 0.5 "$s-s1.wav" -v 0.5 "$s-s2q.wav" -v 0.5 "$s-s3d.wav" "$s-s.wav" pad 0 0.2 reverb 25 40 30 60
    ring_out "step_stone_$i" -3 "$s-s.wav"

    # Gravel and road grit: a crunch of many small grains, the toe crunching on.
    burst "$s-r1.wav" white "$at" 0.16 0.003 bandpass "$(calc "2600 * (1 + $k)")" 1.5o \
        synth sine amod "$(calc "57 * (1 + $k)")" synth sine amod "$(calc "91 * (1 - $k)")"
    burst "$s-r2.wav" white "$(calc "$at + 0.3")" 0.13 0.003 bandpass 3000 1.5o \
        synth sine amod "$(calc "73 * (1 - $k)")" synth sine amod 113 gain -3
    delayed "$s-r2d.wav" "$s-r2.wav" "$(calc "$gap + 0.02")"
    thud "$s-r3.wav" 100 60 0.05
    fx "$s-r3.wav" "$s-r3q.wav" gain -10
    mix_to "step_gravel_$i" -4 "$s-r1.wav" "$s-r2d.wav" "$s-r3q.wav"
done

# ---- The neighbour's own steps: four variants of a heavy boot, whatever the floor. A big man's
# heel lands low and hard, the sole scuffs after it; louder and slower than the player's steps, so
# that he can be heard coming through a wall.
for i in 1 2 3 4; do
    k=$(calc "($i - 2.5) * 0.05")
    at=$(calc "2.1 + $i * 0.7")
    s="$tmp/boot$i"
    thud "$s-1.wav" "$(calc "95 * (1 + $k)")" 45 0.16
    burst "$s-2.wav" brown "$at" 0.07 0.002 bandpass "$(calc "420 * (1 + $k)")" 1o gain 6
    burst "$s-3.wav" pink "$(calc "$at + 0.2")" 0.12 0.02 bandpass "$(calc "1400 * (1 - $k)")" 1.5o gain -6
    delayed "$s-3d.wav" "$s-3.wav" "$(calc "0.06 + $k * 0.2")"
    fx -m -v 0.5 "$s-1.wav" -v 0.5 "$s-2.wav" -v 0.5 "$s-3d.wav" "$s.wav" pad 0 0.1 reverb 15 50 20
    ring_out "neighbour_step_$i" -2 "$s.wav"
done

# ---- Items, doors, glass, the HUD.
effect glass_break synth 0.6 whitenoise gain -6 highpass 2500 fade q 0.002 0.6 0.55 : synth 0.25 sine 3100 sine 4700 fade q 0 0.25 0.24 gain -9
effect pickup synth 0.08 sine 660 : synth 0.12 sine 990 fade q 0.005 0.12 0.1
effect gunshot synth 0.35 whitenoise lowpass 3000 fade q 0.001 0.35 0.33 overdrive 10
effect door_creak synth 0.8 sawtooth 180-120 lowpass 1200 tremolo 14 60 fade q 0.05 0.8 0.3 gain -6

# The shop's guns: a sharp pistol crack, a silenced pistol's soft cough, a shotgun's deep boom.
effect pistol_shot synth 0.3 whitenoise lowpass 4200 highpass 180 fade q 0.001 0.3 0.28 overdrive 14
effect silenced_shot synth 0.14 pinknoise lowpass 900 highpass 120 fade q 0.002 0.14 0.12 gain -8
effect shotgun_shot synth 0.7 brownnoise lowpass 1600 fade q 0.001 0.7 0.66 overdrive 20
# The reward chest opening and paying out: a latch, then coins.
effect chest_open synth 0.06 square 180 lowpass 800 fade q 0.002 0.06 0.05 : synth 0.09 sine 2600 fade l 0.001 0.09 0.08 : synth 0.09 sine 3200 fade l 0.001 0.09 0.08 : synth 0.16 sine 3900 fade l 0.001 0.16 0.15

# A throw: air rushing past, rising as the arm swings through and falling away with the item.
gen "$tmp/throw.wav" synth 0.45 pinknoise highpass 250 lowpass 1600 lowpass 1600 bend 0,500,0.17 0,-700,0.25 \
    fade h 0.16 0.45 0.29
fx "$tmp/throw.wav" "$out/throw.wav" norm -7

# The HUD's buttons: a soft, short tick, well under the game's own sounds.
gen "$tmp/click1.wav" synth 0.03 sine 1700 fade l 0.001 0.03 0.029
burst "$tmp/click2.wav" white 0.1 0.012 0.003 highpass 3000 lowpass 8000 gain -10
mix_to ui_click -10 "$tmp/click1.wav" "$tmp/click2.wav"

# The fuse going into the fuse box: a switch's clack and the catch settling.
burst "$tmp/fuse1.wav" white 2.2 0.03 0.003 lowpass 3500 highpass 400
thud "$tmp/fuse2.wav" 220 90 0.08
burst "$tmp/fuse3.wav" white 2.6 0.02 0.003 bandpass 1800 1o gain -4
delayed "$tmp/fuse3d.wav" "$tmp/fuse3.wav" 0.07
mix_to fuse_clunk -3 "$tmp/fuse1.wav" "$tmp/fuse2.wav" "$tmp/fuse3d.wav"

# Stepping through the broken back door: shards crunching and tinkling underfoot.
burst "$tmp/crunch.wav" white 3.1 0.28 0.003 highpass 3200 synth sine amod 67 synth sine amod 103
gen "$tmp/tink1.wav" synth 0.09 sine 5300 fade l 0.001 0.09 0.088
gen "$tmp/tink2.wav" synth 0.07 sine 6400 fade l 0.001 0.07 0.068 gain -4
delayed "$tmp/tink2d.wav" "$tmp/tink2.wav" 0.11
mix_to glass_crunch -4 "$tmp/crunch.wav" "$tmp/tink1.wav" "$tmp/tink2d.wav"

# ---- The night around the house, a seamless loop of `loop` seconds: distant wind (noise,
# cross-faded end into start over `xfade` seconds) under crickets whose every rhythm divides the
# loop, so that they wrap exactly.
loop=8
xfade=1
gen "$tmp/wind_long.wav" synth "$((loop + xfade))" brownnoise lowpass 420 highpass 50 tremolo 0.125 35
fx "$tmp/wind_long.wav" "$tmp/wind_body.wav" trim "$xfade" "$((loop - xfade))"
fx "$tmp/wind_long.wav" "$tmp/wind_out.wav" trim "$loop" "$xfade" fade q 0 "$xfade" "$xfade"
fx "$tmp/wind_long.wav" "$tmp/wind_in.wav" trim 0 "$xfade" fade q "$xfade"
fx -m -v 1 "$tmp/wind_out.wav" -v 1 "$tmp/wind_in.wav" "$tmp/wind_seam.wav"
fx "$tmp/wind_body.wav" "$tmp/wind_seam.wav" "$tmp/wind.wav"
# cricket OUT CARRIER PULSE_HZ CHIRP_HZ DUTY PHASE LEVEL: a carrier pulsing PULSE_HZ times a
# second in chirps CHIRP_HZ times a second, each DUTY percent of its period long and PHASE percent
# into it; both rates divide the loop.
cricket() {
    local dest=$1 carrier=$2 pulse=$3 chirp=$4 duty=$5 phase=$6 level=$7
    gen "$dest" synth "$loop" sine "$carrier" synth sine amod "$pulse" synth square amod "$chirp" 0 "$phase" "$duty" \
        sinc "$((carrier - 700))-$((carrier + 700))" tremolo 0.25 30 gain "$level"
}
cricket "$tmp/cricket1.wav" 4600 30 2 16 0 -18
cricket "$tmp/cricket2.wav" 4150 25 1.25 12 35 -24
cricket "$tmp/cricket3.wav" 5100 40 0.5 7 60 -28
fx "$tmp/wind.wav" "$tmp/wind_quiet.wav" gain -4
mix_to night_ambience -6 "$tmp/wind_quiet.wav" "$tmp/cricket1.wav" "$tmp/cricket2.wav" "$tmp/cricket3.wav"
python3 "$here/check-loop.py" "$out/night_ambience.wav"

ls -l "$out"
