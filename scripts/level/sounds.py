#!/usr/bin/env python3
"""Writes the level's sound clips into assets/audio/, synthesised from the recipes below.

    scripts/level/sounds.py            # write the clips
    scripts/level/sounds.py --check    # exit 1 if a committed clip is not what the script makes

Standard library only; the output is stable (fixed seeds), so a clip changes only when its recipe
does. Mono, 16-bit PCM, 22050 Hz.
"""

import argparse
import io
import math
import random
import struct
import sys
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
AUDIO = ROOT / "assets" / "audio"
RATE = 22050


def task_done():
    """A rising two-note chime, 0.6 s: a task is done."""
    samples = []
    for i in range(int(0.6 * RATE)):
        t = i / RATE
        value = 0.0
        for start, freq in ((0.0, 659.25), (0.12, 987.77)):
            if t >= start:
                u = t - start
                env = math.exp(-u * 6.0) * min(1.0, u * 200.0)
                value += env * (math.sin(2 * math.pi * freq * u) + 0.3 * math.sin(4 * math.pi * freq * u))
        samples.append(0.35 * value)
    return samples


def glass():
    """A pane shattering, 0.9 s: a bright crack of noise, then falling shards that ping."""
    rng = random.Random(7)
    n = int(0.9 * RATE)
    samples = [0.0] * n
    last = 0.0
    for i in range(n):
        t = i / RATE
        noise = rng.uniform(-1.0, 1.0)
        bright = noise - last  # a first difference keeps the high end: glass, not a thud
        last = noise
        samples[i] += 0.6 * bright * math.exp(-t * 9.0)
    for _ in range(28):
        start = rng.uniform(0.02, 0.7)
        freq = rng.uniform(2500.0, 6500.0)
        amp = rng.uniform(0.05, 0.18)
        first = int(start * RATE)
        for i in range(first, min(n, first + int(0.15 * RATE))):
            u = (i - first) / RATE
            samples[i] += amp * math.exp(-u * 40.0) * math.sin(2 * math.pi * freq * u)
    return samples


CLIPS = {"task_done.wav": task_done, "glass.wav": glass}


def encode(samples):
    peak = max(1.0, max(abs(s) for s in samples))
    frames = b"".join(struct.pack("<h", int(round(s / peak * 32000))) for s in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="exit 1 if a committed clip differs")
    args = parser.parse_args()
    stale = []
    for name, recipe in CLIPS.items():
        path = AUDIO / name
        data = encode(recipe())
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(name)
            continue
        AUDIO.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print(f"wrote {path.relative_to(ROOT)}")
    if stale:
        print(f"out of date in assets/audio: {', '.join(stale)}: run scripts/level/sounds.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
