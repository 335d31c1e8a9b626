#!/usr/bin/env python3
"""Writes the level's surface textures (assets/textures/*.png): small tiles that repeat over
walls, floors and the ground, made from seeded noise so every run gives the same bytes.

    scripts/textures/make-textures.py           # rewrite them
    scripts/textures/make-textures.py --check   # exit 1 if a committed one differs

Standard library only. Each tile wraps at its edges (the noise is periodic), so it repeats
without a seam. Most are near-white detail (the MeshRenderer's colour gives the hue); brick,
roof and wood carry their own colours and are drawn with a white or light tint.
"""

import argparse
import math
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "textures"
SIZE = 128


# ---- Noise ------------------------------------------------------------------------------------


def hash01(x, y, seed):
    """A stable pseudo-random value in [0, 1) for an integer lattice point."""
    h = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(1 << 24)


def value_noise(u, v, cells, seed):
    """Smooth noise over [0, 1)^2 with `cells` lattice steps, wrapping at the edges."""
    x, y = u * cells, v * cells
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - x0, y - y0
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(i, j):
        return hash01((x0 + i) % cells, (y0 + j) % cells, seed)

    top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx
    bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx
    return top + (bottom - top) * sy


def fbm(u, v, seed, base=4, octaves=4):
    """Noise of several scales summed: big soft patches with finer grain, about 0..1."""
    total, weight, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += weight * value_noise(u, v, base << o, seed + o)
        norm += weight
        weight *= 0.5
    return total / norm


def clamp(x, lo=0.0, hi=1.0):
    return lo if x < lo else hi if x > hi else x


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def grey(level):
    return (level, level, level)


# ---- Surfaces (each maps u, v in [0, 1) to an RGB colour in 0..1) -----------------------------


def plaster(u, v):
    n = fbm(u, v, 11, base=4, octaves=5)
    return grey(0.84 + 0.16 * n)


def brick(u, v):
    """Twelve courses of four bricks, every other course shifted by half a brick."""
    courses, per_row = 12, 4
    row = int(v * courses)
    shift = 0.5 if row % 2 else 0.0
    along = (u * per_row + shift) % per_row
    col = int(along)
    fu, fv = along - col, v * courses - row
    mortar = fu < 0.06 or fv < 0.14
    grain = fbm(u, v, 23, base=8, octaves=3)
    if mortar:
        return grey(0.62 + 0.12 * grain)
    tone = hash01(col + 7 * row, row, 5)
    red = mix((0.62, 0.27, 0.19), (0.74, 0.38, 0.26), tone)
    return tuple(c * (0.82 + 0.22 * grain) for c in red)


def planks(u, v, boards, seed, light, dark):
    """Boards along v (`boards` across u), each its own tone, with a grain along its length and
    dark joints between boards and where a board ends."""
    along = u * boards
    board = int(along)
    fu = along - board
    end = (v + hash01(board, 0, seed)) % 1.0
    joint = fu < 0.05 or end < 0.012
    tone = hash01(board, 1, seed)
    grain = value_noise((u * boards % 1.0) / boards + board / boards, v, 32, seed + 3)
    streak = 0.5 + 0.5 * math.sin((fu * 9 + grain * 3) * math.pi)
    c = mix(dark, light, clamp(0.35 + 0.4 * tone + 0.25 * streak))
    return tuple(x * 0.55 for x in c) if joint else c


def wood_floor(u, v):
    return planks(u, v, 8, 31, (0.80, 0.60, 0.40), (0.55, 0.37, 0.22))


def fence_boards(u, v):
    # Vertical boards on a fence face (v runs up it), weathered grey-brown.
    return planks(u, v, 8, 37, (0.70, 0.60, 0.48), (0.46, 0.38, 0.30))


def wood(u, v):
    # Furniture and doors: finer, lighter, tinted by the renderer's colour.
    c = planks(u, v, 4, 41, (1.0, 0.93, 0.84), (0.78, 0.68, 0.58))
    return c


def grass(u, v):
    n = fbm(u, v, 51, base=4, octaves=5)
    blade = hash01(int(u * SIZE), int(v * SIZE), 53)
    level = 0.70 + 0.22 * n + 0.10 * (blade - 0.5)
    return (level * 0.95, level, level * 0.88)


def leaves(u, v):
    n = fbm(u, v, 61, base=8, octaves=3)
    clumps = value_noise(u, v, 16, 67)
    level = clamp(0.55 + 0.35 * n + 0.25 * (clumps - 0.5) * 2)
    return (level * 0.92, level, level * 0.85)


def asphalt(u, v):
    n = fbm(u, v, 71, base=4, octaves=4)
    speck = hash01(int(u * SIZE), int(v * SIZE), 73)
    level = 0.72 + 0.16 * n + (0.14 if speck > 0.93 else 0.0) - (0.10 if speck < 0.05 else 0.0)
    return grey(clamp(level))


def concrete(u, v):
    n = fbm(u, v, 81, base=4, octaves=5)
    seam = (u % 0.5) < 0.008 or (v % 0.5) < 0.008
    level = 0.80 + 0.16 * n - (0.18 if seam else 0.0)
    return grey(level)


def roof_tiles(u, v):
    """Overlapping rows of tiles: each row darkens toward its lower edge."""
    rows, per_row = 8, 6
    row = int(v * rows)
    fv = v * rows - row
    along = (u * per_row + (0.5 if row % 2 else 0.0)) % per_row
    fu = along - int(along)
    tone = hash01(int(along) + 11 * row, row, 91)
    base = mix((0.36, 0.22, 0.20), (0.48, 0.30, 0.25), tone)
    shade = 0.65 + 0.35 * fv
    if fu < 0.04:
        shade *= 0.6
    n = fbm(u, v, 93, base=8, octaves=2)
    return tuple(c * shade * (0.9 + 0.2 * n) for c in base)


TEXTURES = {
    "plaster": plaster,
    "brick": brick,
    "wood_floor": wood_floor,
    "fence": fence_boards,
    "wood": wood,
    "grass": grass,
    "leaves": leaves,
    "asphalt": asphalt,
    "concrete": concrete,
    "roof": roof_tiles,
}


# ---- PNG --------------------------------------------------------------------------------------


def png(width, height, rows):
    """An 8-bit RGB PNG from rows of (r, g, b) byte triples."""
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + \
        chunk(b"IEND", b"")


def render(surface):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r, g, b = surface((x + 0.5) / SIZE, (y + 0.5) / SIZE)
            row.append(tuple(int(round(clamp(c) * 255)) for c in (r, g, b)))
        rows.append(row)
    return png(SIZE, SIZE, rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="exit 1 if a committed texture differs")
    args = parser.parse_args()
    OUT.mkdir(parents=True, exist_ok=True)
    stale = []
    for name, surface in TEXTURES.items():
        path = OUT / f"{name}.png"
        data = render(surface)
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.relative_to(ROOT))
            continue
        path.write_bytes(data)
        print(f"wrote {path.relative_to(ROOT)}")
    for path in stale:
        print(f"{path} is out of date: run scripts/textures/make-textures.py", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
