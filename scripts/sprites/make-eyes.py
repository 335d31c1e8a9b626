#!/usr/bin/env python3
"""Draws the HUD's awareness eye in assets/ui/: eye_searching.png (half shut, glancing aside) and
eye_seen.png (wide open, with alarm strokes above), in white and greys over a soft dark halo, so
that the scene's tint (yellow, red) colours them and they read over a bright sky or a dark room.
The shapes and the PNG writer are make-sprites.py's; the same bytes come out each run.

Usage: scripts/sprites/make-eyes.py [--check] [OUTPUT_DIR]   (default: assets/ui)
"""

import importlib.util
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_sprites", os.path.join(HERE, "make-sprites.py"))
sprites = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(sprites)
Sprite, circle, segment, outline, grey = sprites.Sprite, sprites.circle, sprites.segment, sprites.outline, sprites.grey

# Drawn 100 units wide, 70 high; the eye's centre, half width and half height.
WIDTH, HEIGHT = 256, 180
CX, CY, HALF_W, HALF_H = 50.0, 40.0, 40.0, 20.0
WHITE = grey(1.0)
PUPIL = grey(0.12)
HALO = grey(0.05, 0.55)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def grown(shape, by):
    return lambda x, y: shape(x, y) - by


def below(y0):
    """Everything below the line y = y0 (y grows down)."""
    return lambda x, y: y0 - y


def lens():
    """The eye's outline: where two circles of one radius overlap, pointed at both corners."""
    radius = (HALF_W ** 2 + HALF_H ** 2) / (2 * HALF_H)
    upper = circle(CX, CY + radius - HALF_H, radius)
    lower = circle(CX, CY - radius + HALF_H, radius)
    return intersect(upper, lower)


def eye(open_shape, iris_at, iris_r, pupil_r):
    s = Sprite(WIDTH, HEIGHT, 100)
    s.fill(grown(open_shape, 4.5), HALO)
    s.fill(intersect(circle(*iris_at, iris_r), open_shape), WHITE)
    s.fill(intersect(circle(*iris_at, pupil_r), open_shape), PUPIL)
    s.fill(outline(open_shape, 5.0), WHITE)
    return s


def searching():
    """Half shut: a heavy lid lowered over the upper half (its skin faint, so the eye keeps its
    whole shape), the eye turned aside, looking about."""
    lid = CY - 3.0
    s = eye(intersect(lens(), below(lid)), (CX + 9.0, CY + 3.0), 11.0, 4.5)
    s.fill(intersect(lens(), lambda x, y: y - lid), grey(1.0, 0.3))
    s.fill(outline(intersect(lens(), lambda x, y: y - lid), 3.0), grey(1.0, 0.7))
    s.fill(segment(CX - HALF_W + 3.0, lid, CX + HALF_W - 3.0, lid, 3.6), WHITE)
    return s


def seen():
    """Wide open and staring, three short strokes of alarm above it."""
    s = eye(lens(), (CX, CY), 13.0, 5.5)
    for (ax, ay), (bx, by) in (((50, 4), (50, 11)), ((29, 8), (33, 14)), ((71, 8), (67, 14))):
        s.fill(grown(segment(ax, ay, bx, by, 2.4), 2.5), HALO)
        s.fill(segment(ax, ay, bx, by, 2.4), WHITE)
    return s


EYES = {"eye_searching.png": searching, "eye_seen.png": seen}


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    for name, draw in EYES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(draw().png())


def main(args):
    check = "--check" in args
    rest = [a for a in args if a != "--check"]
    out = rest[0] if rest else os.path.join(HERE, "..", "..", "assets", "ui")
    if not check:
        write_all(out)
        return 0
    with tempfile.TemporaryDirectory() as fresh:
        write_all(fresh)
        stale = [name for name in EYES
                 if not os.path.exists(os.path.join(out, name))
                 or open(os.path.join(out, name), "rb").read() != open(os.path.join(fresh, name), "rb").read()]
    if stale:
        print("make-eyes: not as the script draws them: " + ", ".join(stale), file=sys.stderr)
        return 1
    print(f"make-eyes: both eyes are current")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
