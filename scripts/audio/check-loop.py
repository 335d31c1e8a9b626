#!/usr/bin/env python3
"""Checks that a mono 16-bit WAV loops without an audible seam: the jump from its last sample
back to its first is no bigger than the clip's own larger steps between neighbouring samples, and
its loudness just before the end matches that just after the start.

    scripts/audio/check-loop.py assets/audio/night_ambience.wav

Exit 0 when it loops cleanly, 1 with a line saying why not. Standard library only.
"""

import array
import math
import sys
import wave

EDGE_SECONDS = 0.25  # the stretch either side of the seam whose loudness must match
MAX_LEVEL_STEP_DB = 1.5


def samples(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError(f"{path}: mono 16-bit expected, got {w.getnchannels()} channels of "
                             f"{8 * w.getsampwidth()} bits")
        data = array.array("h", w.readframes(w.getnframes()))
        if sys.byteorder == "big":
            data.byteswap()
        return data, w.getframerate()


def rms(xs):
    return math.sqrt(sum(x * x for x in xs) / max(len(xs), 1))


def seam_problem(xs, rate):
    edge = int(EDGE_SECONDS * rate)
    if len(xs) < 4 * edge:
        return f"too short to loop: {len(xs)} samples"
    steps = sorted(abs(xs[i + 1] - xs[i]) for i in range(len(xs) - 1))
    usual = steps[int(0.999 * (len(steps) - 1))]
    seam = abs(xs[0] - xs[-1])
    if seam > usual:
        return f"the seam jumps {seam} where the clip's steps stay within {usual}"
    head, tail = rms(xs[:edge]), rms(xs[-edge:])
    if head == 0 or tail == 0:
        return "silence at the seam"
    level_step = abs(20 * math.log10(head / tail))
    if level_step > MAX_LEVEL_STEP_DB:
        return f"the loudness steps {level_step:.1f} dB at the seam"
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    path = sys.argv[1]
    try:
        xs, rate = samples(path)
    except (OSError, ValueError, wave.Error) as e:
        print(f"check-loop: {e}", file=sys.stderr)
        return 1
    problem = seam_problem(xs, rate)
    if problem:
        print(f"check-loop: {path}: {problem}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
