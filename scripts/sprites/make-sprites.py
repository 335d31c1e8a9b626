#!/usr/bin/env python3
"""Draws the HUD's sprites in assets/ui/: icons, buttons, panels and marks, as anti-aliased vector
shapes written to RGBA PNG files, with nothing but Python's standard library.

Every shape is a signed distance field (negative inside, in pixels at the sprite's size); a pixel's
coverage is its distance turned into a one-pixel ramp across the edge, so edges are smooth at any
size. Layers are laid over each other in order. The same script gives the same bytes each run, so
rerunning it leaves git nothing to add; `--check` says whether the committed files are current.

Sprites tinted by the scene (buttons, panels, banners, the pause, task list and close icons, the
power bar) are drawn in white and greys, so the scene's colour shows; the others carry their own.

Usage: scripts/sprites/make-sprites.py [--check] [OUTPUT_DIR]   (default: assets/ui)
"""

import math
import os
import struct
import sys
import tempfile
import zlib

# ---- Shapes: each is a function (x, y) -> signed distance, in the units the sprite is drawn in --


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, r=0.0):
    """A rectangle of half sizes hw, hh around (cx, cy), corners rounded by r."""
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return d


def segment(ax, ay, bx, by, r):
    """A stroke from a to b of radius r with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def d(x, y):
        px, py = x - ax, y - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / length2))
        return math.hypot(px - dx * t, py - dy * t) - r
    return d


def arc(cx, cy, radius, r, start, sweep):
    """A stroke of radius r along a circle, from angle `start` (degrees, y down, so positive turns
    clockwise on screen) through `sweep` degrees, with round ends."""
    a0 = math.radians(start)
    span = math.radians(sweep)
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a0 + span)]

    def d(x, y):
        angle = (math.atan2(y - cy, x - cx) - a0) % (2 * math.pi)
        if angle <= span:
            return abs(math.hypot(x - cx, y - cy) - radius) - r
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - r
    return d


def arc_end(cx, cy, radius, start, sweep):
    """The end point of an arc and the direction it leaves in."""
    a = math.radians(start + sweep)
    return (cx + radius * math.cos(a), cy + radius * math.sin(a)), (-math.sin(a), math.cos(a))


def triangle(p0, p1, p2):
    points = [p0, p1, p2]
    edges = [(points[i], points[(i + 1) % 3]) for i in range(3)]

    def d(x, y):
        best = float("inf")
        sides = []
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            sides.append(ex * wy - ey * wx)
        # Inside when on the same side of all three edges, whichever way the corners wind.
        inside = all(c >= 0 for c in sides) or all(c <= 0 for c in sides)
        return -best if inside else best
    return d


def arrow_head(tip_from, direction, length, half_width):
    """A triangle at `tip_from` pointing along `direction` (a unit vector)."""
    (x, y), (dx, dy) = tip_from, direction
    nx, ny = -dy, dx
    tip = (x + dx * length, y + dy * length)
    back = (x - dx * length * 0.35, y - dy * length * 0.35)
    return triangle(tip, (back[0] + nx * half_width, back[1] + ny * half_width),
                    (back[0] - nx * half_width, back[1] - ny * half_width))


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def outline(shape, width):
    return lambda x, y: abs(shape(x, y)) - width / 2


# ---- Drawing ------------------------------------------------------------------------------------


def rgba(text, alpha=1.0):
    """'#rrggbb' to a colour of floats; `alpha` multiplies."""
    return (int(text[1:3], 16) / 255, int(text[3:5], 16) / 255, int(text[5:7], 16) / 255, alpha)


def grey(level, alpha=1.0):
    return (level, level, level, alpha)


class Sprite:
    """A picture `width` x `height` pixels; shapes are given in units of which the sprite is
    `units` wide (100 for icons, pixels for panels), so a drawing is independent of its size."""

    def __init__(self, width, height, units=None):
        self.width, self.height = width, height
        self.scale = width / units if units else 1.0
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]  # premultiplied

    def fill(self, shape, colour):
        """Lays `shape` over what is there in `colour`: a tuple, or a function (x, y) -> tuple."""
        s = self.scale
        for py in range(self.height):
            y = (py + 0.5) / s
            row = py * self.width
            for px in range(self.width):
                x = (px + 0.5) / s
                cover = 0.5 - shape(x, y) * s
                if cover <= 0.0:
                    continue
                cover = min(cover, 1.0)
                r, g, b, a = colour(x, y) if callable(colour) else colour
                a *= cover
                p = self.pixels[row + px]
                keep = 1.0 - a
                p[0] = r * a + p[0] * keep
                p[1] = g * a + p[1] * keep
                p[2] = b * a + p[2] * keep
                p[3] = a + p[3] * keep

    def png(self):
        raw = bytearray()
        for py in range(self.height):
            raw.append(0)  # no filter
            for p in self.pixels[py * self.width:(py + 1) * self.width]:
                a = p[3]
                if a <= 0.0:
                    raw += b"\0\0\0\0"
                    continue
                raw += bytes(max(0, min(255, round(c / a * 255))) for c in p[:3])
                raw.append(max(0, min(255, round(a * 255))))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


# ---- The sprites ----------------------------------------------------------------------------------

ICON_SIZE = 256
GLYPH = grey(0.1)                  # the dark mark on a tinted chip
WHITE = grey(1.0)
DISC = rgba("#1b1f2a", 0.82)       # the item buttons' disc, the HUD's panel colour
ACCENT = rgba("#f2b84b")           # the HUD's accent, as its titles


def chip(sprite, round_shape=False):
    """The white back of a tinted icon button."""
    back = circle(50, 50, 48) if round_shape else box(50, 50, 48, 48, 22)
    sprite.fill(back, WHITE)


def action_disc(sprite):
    """The back of an item button: a dark disc in an accent ring."""
    sprite.fill(circle(50, 50, 48), DISC)
    sprite.fill(outline(circle(50, 50, 45), 4), ACCENT)


def pause():
    s = Sprite(ICON_SIZE, ICON_SIZE, 100)
    chip(s)
    s.fill(union(box(39, 50, 6.5, 20, 2.5), box(61, 50, 6.5, 20, 2.5)), GLYPH)
    return s


def tasks():
    s = Sprite(ICON_SIZE, ICON_SIZE, 100)
    chip(s)
    rows = (31, 50, 69)
    # The first row ticked, the others open: a list of tasks under way.
    s.fill(union(segment(25, rows[0], 29, rows[0] + 4, 2.8), segment(29, rows[0] + 4, 36, rows[0] - 4, 2.8)), GLYPH)
    for y in rows[1:]:
        s.fill(outline(box(30.5, y, 5, 5, 1.5), 2.6), GLYPH)
    s.fill(union(*(segment(44, y, 75, y, 3.4) for y in rows)), GLYPH)
    return s


def close():
    s = Sprite(ICON_SIZE, ICON_SIZE, 100)
    chip(s, round_shape=True)
    s.fill(union(segment(34, 34, 66, 66, 5.5), segment(66, 34, 34, 66, 5.5)), GLYPH)
    return s


def pickup():
    """An open hand, fingers up, reaching for something."""
    s = Sprite(ICON_SIZE, ICON_SIZE, 100)
    action_disc(s)
    palm = box(52, 62, 15, 13.5, 8)
    fingers = [segment(41.5, 58, 41.5, 33, 4.6), segment(50.5, 56, 50.5, 27, 4.8),
               segment(59.5, 57, 59.5, 30, 4.6), segment(67.5, 60, 67.5, 38, 4.2)]
    thumb = segment(40, 68, 28.5, 53, 4.9)
    s.fill(union(palm, thumb, *fingers), WHITE)
    # The gaps between the fingers, drawn back in the disc's colour so the fingers read apart.
    s.fill(union(*(segment(x, 41, x, 50, 0.7) for x in (46, 55, 63.7))), DISC)
    return s


def throw():
    """A thing leaving the hand along a curve, with an arrow where it lands."""
    s = Sprite(ICON_SIZE, ICON_SIZE, 100)
    action_disc(s)
    cx, cy, radius, start, sweep = 52, 60, 21, 185, 175
    s.fill(arc(cx, cy, radius, 3.6, start, sweep), WHITE)
    end, direction = arc_end(cx, cy, radius, start, sweep)
    s.fill(arrow_head(end, direction, 11, 9), WHITE)
    s.fill(box(30, 67, 8, 6, 1.5), WHITE)  # the brick
    return s


def shuffle():
    """Two arrows chasing each other round: the next item in hand."""
    s = Sprite(ICON_SIZE, ICON_SIZE, 100)
    action_disc(s)
    for start in (200, 20):
        s.fill(arc(50, 50, 23, 4, start, 120), WHITE)
        end, direction = arc_end(50, 50, 23, start, 120)
        s.fill(arrow_head(end, direction, 10, 9), WHITE)
    return s


def power():
    s = Sprite(32, 220)
    s.fill(box(16, 110, 14, 108, 14), WHITE)
    return s


def button():
    """A white pill shaded a little darker toward the bottom, with a slightly darker rim."""
    w, h = 440, 140
    s = Sprite(w, h)
    shape = box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 30)
    s.fill(shape, lambda x, y: grey(1.0 - 0.16 * y / h))
    s.fill(outline(box(w / 2, h / 2, w / 2 - 3.5, h / 2 - 3.5, 28.5), 3), grey(0.72))
    return s


def framed(w, h, radius, fill_level):
    """A rounded panel of `fill_level` grey with a white rim (the scene tints both)."""
    s = Sprite(w, h)
    s.fill(box(w / 2, h / 2, w / 2 - 1.5, h / 2 - 1.5, radius), grey(fill_level))
    s.fill(outline(box(w / 2, h / 2, w / 2 - 2.5, h / 2 - 2.5, radius - 1), 2), WHITE)
    return s


def panel():
    return framed(760, 440, 22, 0.86)


def banner():
    return framed(900, 150, 18, 0.9)


def task_row():
    s = Sprite(708, 56)
    s.fill(box(354, 28, 352.5, 26.5, 10), grey(1.0, 0.07))
    return s


def row_frame():
    s = Sprite(708, 56)
    s.fill(outline(box(354, 28, 352, 26, 10), 1.6), grey(1.0, 0.24))
    return s


def done():
    s = Sprite(128, 128, 100)
    s.fill(box(50, 50, 47, 47, 20), rgba("#3fae5a"))
    s.fill(union(segment(29, 52, 44, 67, 6.5), segment(44, 67, 72, 35, 6.5)), WHITE)
    return s


def open_mark():
    s = Sprite(128, 128, 100)
    s.fill(outline(circle(50, 50, 40), 7), grey(1.0, 0.6))
    return s


def settings():
    """A cog: a ring with eight teeth round a hole."""
    s = Sprite(ICON_SIZE, ICON_SIZE, 100)
    chip(s)
    teeth = [box(50 + 25 * math.cos(a), 50 + 25 * math.sin(a), 5.5, 5.5, 1.5)
             for a in (k * math.pi / 4 for k in range(8))]
    s.fill(union(circle(50, 50, 22), *teeth), GLYPH)
    s.fill(circle(50, 50, 9), WHITE)
    return s


def moon():
    """The dusk sky's moon: a soft glow round a pale disc (carries its own colours)."""
    s = Sprite(192, 192, 100)
    s.fill(circle(50, 50, 46), rgba("#fff3d6", 0.08))
    s.fill(circle(50, 50, 34), rgba("#fff3d6", 0.14))
    s.fill(circle(50, 50, 24), rgba("#f6ecd2"))
    s.fill(circle(42, 44, 5), rgba("#e3d7b8"))
    s.fill(circle(57, 58, 3.5), rgba("#e3d7b8"))
    return s


def star():
    """A five-pointed star, white, for the stars a night earns (tinted where it is shown)."""
    s = Sprite(128, 128, 100)
    points = []
    for k in range(10):
        radius = 47 if k % 2 == 0 else 19
        a = math.radians(-90 + 36 * k)
        points.append((50 + radius * math.cos(a), 53 + radius * math.sin(a)))
    s.fill(union(*[triangle((50, 53), points[k], points[(k + 1) % 10]) for k in range(10)]), WHITE)
    return s


def lock():
    """A padlock over a locked night's button."""
    s = Sprite(128, 128, 100)
    s.fill(arc(50, 42, 17, 4, 180, 180), WHITE)
    s.fill(union(segment(33, 42, 33, 52, 4), segment(67, 42, 67, 52, 4)), WHITE)
    s.fill(box(50, 66, 28, 22, 6), WHITE)
    s.fill(union(circle(50, 62, 5.5), box(50, 71, 2.5, 7)), GLYPH)
    return s


SPRITES = {
    "pause.png": pause,
    "tasks.png": tasks,
    "close.png": close,
    "pickup.png": pickup,
    "throw.png": throw,
    "shuffle.png": shuffle,
    "power.png": power,
    "button.png": button,
    "panel.png": panel,
    "banner.png": banner,
    "task_row.png": task_row,
    "row_frame.png": row_frame,
    "done.png": done,
    "open.png": open_mark,
    "settings.png": settings,
    "moon.png": moon,
    "star.png": star,
    "lock.png": lock,
}


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    for name, draw in SPRITES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(draw().png())


def main(args):
    check = "--check" in args
    rest = [a for a in args if a != "--check"]
    out = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "ui")
    if not check:
        write_all(out)
        return 0
    with tempfile.TemporaryDirectory() as fresh:
        write_all(fresh)
        stale = []
        for name in SPRITES:
            mine = os.path.join(out, name)
            if not os.path.exists(mine) or open(mine, "rb").read() != open(os.path.join(fresh, name), "rb").read():
                stale.append(name)
    if stale:
        print("make-sprites: not as the script draws them: " + ", ".join(stale), file=sys.stderr)
        return 1
    print(f"make-sprites: all {len(SPRITES)} sprites are current")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
