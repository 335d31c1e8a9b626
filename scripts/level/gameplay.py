#!/usr/bin/env python3
"""Writes assets/scenes/Gameplay.json, the level scene, from the layout below.

    scripts/level/gameplay.py            # regenerate the scene
    scripts/level/gameplay.py --check    # exit 1 if the committed scene differs from the script
    scripts/level/gameplay.py --stdout   # print it instead

Standard library only. Units are metres; +x right (east), +y up, +z forward (north, from the
street toward the back garden). The street lies at z = -20, the house's front wall at z = -6.
docs/level.md is the map of what this builds.
"""

import argparse
import fnmatch
import json
import math
import sys
from pathlib import Path

import guns

ROOT = Path(__file__).resolve().parents[2]
SCENE = ROOT / "assets" / "scenes" / "Gameplay.json"

WALL = 0.2  # wall thickness
STOREY = 3.0  # floor to floor
SLAB = 0.2  # floor slab thickness
DOOR_W = 1.2
DOOR_H = 2.1
FENCE_H = 2.0

HALL = 2.5  # the hallway spans x in [-HALL, HALL]
HOUSE_X = 8.5  # the house spans x in [-HOUSE_X, HOUSE_X]
HOUSE_Z = 6.0  # and z in [-HOUSE_Z, HOUSE_Z]
PLOT = 19.5  # fences at +-PLOT; the whole plot is 40 x 40 m

GROUND_Y = 0.0
UPPER_Y = STOREY
BASEMENT_Y = -STOREY

# Layers the neighbour's sight ray tests (0, 10, 11, 13, 20) block his view; hiding zones sit on
# a layer of their own so that a zone never hides a player standing behind it.
WALLS, FURNITURE, DOORS, GROUND, ZONES = "Walls", "Furniture", "Doors", "Ground", "HidingZones"

SPRITE_DONE = "ui/done.png"
SPRITE_OPEN = "ui/open.png"

# The flight of the neighbour camera (CAMERA_START to CAMERA_END, by the neighbour): 3.69 m, a
# step of 3.69 / 40 * CAMERA_SPEED = 0.023 a frame, so the flight takes 44 frames (3/4 s at 60
# frames per second).
CAMERA_SPEED = 0.25


# ---- Numbers and objects ----------------------------------------------------------------------


def num(x):
    """A stable JSON number: rounded to 0.1 mm, integral values without a fraction."""
    r = round(float(x), 4)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


def vec(*xs):
    return [num(x) for x in xs]


def obj(name, position=None, rotation=None, scale=None, tag=None, layer=None, active=True, components=(),
        children=()):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if position is not None and any(num(p) != 0 for p in position):
        o["position"] = vec(*position)
    if rotation is not None and any(num(r) != 0 for r in rotation):
        o["rotation"] = vec(*rotation)
    if scale is not None:
        o["scale"] = vec(*scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def box_collider(size, trigger=False, center=None):
    fields = {"size": vec(*size)}
    if center is not None:
        fields["center"] = vec(*center)
    if trigger:
        fields["isTrigger"] = True
    return comp("BoxCollider", **fields)


# What each layer looks like: dusk colours, light walls, green floors and grounds, brown doors.
LAYER_COLOURS = {WALLS: "#d1c7b3", GROUND: "#5c8052", FURNITURE: "#6b854d", DOORS: "#8c5438"}
GLASS_COLOUR = "#a6d1f259"
TASK_COLOUR = "#f2c230"
BRICK_COLOUR = "#b5452f"


def box_mesh(size, colour, center=None):
    fields = {"primitive": "Box", "size": vec(*size), "colour": colour}
    if center is not None:
        fields["center"] = vec(*center)
    return comp("MeshRenderer", **fields)


# The doors the tasks open: the neighbour has the keys, so his navigation mesh runs through them
# whether they stand or not.
NAV_DOOR = {"type": "NavArea", "fields": {"kind": "Door"}}
NAV_LEFT_OUT = {"type": "NavArea", "fields": {"kind": "LeftOut"}}


def solid(name, center, size, layer, rotation=None, children=(), components=(), **kw):
    """A static box: its node at `center`, a BoxCollider of `size` around it, drawn in its
    layer's colour."""
    look = [box_mesh(size, LAYER_COLOURS[layer])] if layer in LAYER_COLOURS else []
    return obj(name, position=center, rotation=rotation, layer=layer,
               components=[box_collider(size), *look, *components], children=children, **kw)


def extent_box(name, x0, x1, y0, y1, z0, z1, layer, **kw):
    """A static box given by its extents."""
    return solid(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0, y1 - y0, z1 - z0), layer, **kw)


def group(name, children, position=None, **kw):
    return obj(name, position=position, children=children, **kw)


# ---- Walls, slabs and ramps -------------------------------------------------------------------


def _wall_pieces(a0, a1, y0, height, openings):
    """Solid spans and lintels of a wall from a0 to a1 along its axis, with openings
    (centre, width, height) cut from its foot."""
    pieces = []
    cursor = a0
    for i, (centre, width, open_h) in enumerate(sorted(openings)):
        lo, hi = centre - width / 2, centre + width / 2
        assert a0 <= lo and hi <= a1 and lo >= cursor, f"opening at {centre} does not fit"
        if lo > cursor:
            pieces.append(("Span", cursor, lo, y0, y0 + height))
        if open_h < height:
            pieces.append(("Lintel", lo, hi, y0 + open_h, y0 + height))
        cursor = hi
    if cursor < a1:
        pieces.append(("Span", cursor, a1, y0, y0 + height))
    return pieces


def _numbered(pieces):
    counts = {}
    for kind, *rest in pieces:
        counts[kind] = counts.get(kind, 0) + 1
        yield f"{kind}{counts[kind] - 1}", rest


def _wall(name, pieces):
    """A wall without openings is one box; one with openings a group of its spans and lintels."""
    if len(pieces) == 1:
        return dict(pieces[0], name=name)
    return group(name, pieces)


def wall_x(name, z, x0, x1, y0=0.0, height=STOREY, doors=(), layer=WALLS, thickness=WALL):
    """A wall running along x at depth z; `doors` are x centres of 1.2 m doorways, or
    (centre, width, height) tuples."""
    openings = [d if isinstance(d, tuple) else (d, DOOR_W, DOOR_H) for d in doors]
    pieces = [extent_box(label, a, b, lo, hi, z - thickness / 2, z + thickness / 2, layer)
              for label, (a, b, lo, hi) in _numbered(_wall_pieces(x0, x1, y0, height, openings))]
    return _wall(name, pieces)


def wall_z(name, x, z0, z1, y0=0.0, height=STOREY, doors=(), layer=WALLS, thickness=WALL):
    """A wall running along z at x; `doors` as for wall_x, as z centres."""
    openings = [d if isinstance(d, tuple) else (d, DOOR_W, DOOR_H) for d in doors]
    pieces = [extent_box(label, x - thickness / 2, x + thickness / 2, lo, hi, a, b, layer)
              for label, (a, b, lo, hi) in _numbered(_wall_pieces(z0, z1, y0, height, openings))]
    return _wall(name, pieces)


def slab(name, x0, x1, z0, z1, top, layer=GROUND, thickness=SLAB):
    return extent_box(name, x0, x1, top - thickness, top, z0, z1, layer)


def ramp(name, foot, head, width, thickness=0.2, layer=GROUND):
    """A straight ramp whose walking surface runs from `foot` to `head` (points on the surface's
    centre line): a box tilted about its width."""
    dx, dy, dz = (head[i] - foot[i] for i in range(3))
    run = math.hypot(dx, dz)
    length = math.hypot(run, dy)
    yaw = math.atan2(dx, dz)
    pitch = -math.atan2(dy, run)  # a positive pitch turns forward toward -y
    up = (math.sin(pitch) * math.sin(yaw), math.cos(pitch), math.sin(pitch) * math.cos(yaw))
    centre = [(foot[i] + head[i]) / 2 - up[i] * thickness / 2 for i in range(3)]
    return solid(name, centre, (width, thickness, length), layer,
                 rotation=(math.degrees(pitch), math.degrees(yaw), 0))


def room(name, x0, x1, z0, z1, floor_y, children=()):
    """A room: a named group at the centre of its floor; its children are placed from there. Its
    Room box, the storey above the floor, names it where the player is caught (docs/hud.md)."""
    return group(name, list(children), position=((x0 + x1) / 2, floor_y, (z0 + z1) / 2),
                 components=[comp("Room", center=vec(0, STOREY / 2, 0), size=vec(x1 - x0, STOREY, z1 - z0))])


# ---- The house --------------------------------------------------------------------------------

# Ground floor, x from west (-8.5) to east (8.5), z from front (-6) to back (6):
#   LivingRoom  [-8.5,-2.5] x [-6, 0]      Hallway [-2.5, 2.5] x [-6, 6]    DiningRoom [2.5, 8.5] x [-6, 0]
#   Pantry      [-8.5,-4.5] x [ 0, 3]      (stairs up in its middle)        Kitchen    [2.5, 8.5] x [ 0, 6]
#   Closet      [-4.5,-2.5] x [ 0, 3]
#   BasementStairs [-8.5,-2.5] x [3, 6]
FRONT_DOOR_X = 0.0
BACK_DOOR_X = 5.5
BASEMENT_DOOR_Z = 4.5
CLOSET_DOOR_Z = 1.5
STAIRS_FOOT_Z, STAIRS_HEAD_Z = -1.5, 4.5  # the stairs up run along the hallway's middle
STAIRS_W = 1.2
STAIR_SIDE_X = 0.7  # the stairs' side walls, one each side
BASEMENT_STAIRS = ((-2.7, GROUND_Y, BASEMENT_DOOR_Z), (-7.9, BASEMENT_Y, BASEMENT_DOOR_Z))
BASEMENT_HOLE = (-HOUSE_X + WALL / 2, -HALL - WALL / 2, 3.0 + WALL / 2, HOUSE_Z - WALL / 2)


def outer_walls(y0, front_doors=(), back_doors=()):
    return group("OuterWalls", [
        wall_x("Front", -HOUSE_Z, -HOUSE_X, HOUSE_X, y0, doors=front_doors),
        wall_x("Back", HOUSE_Z, -HOUSE_X, HOUSE_X, y0, doors=back_doors),
        wall_z("West", -HOUSE_X, -HOUSE_Z + WALL / 2, HOUSE_Z - WALL / 2, y0),
        wall_z("East", HOUSE_X, -HOUSE_Z + WALL / 2, HOUSE_Z - WALL / 2, y0),
    ])


def stair_sides():
    """Side walls along the stairs up, from the ground floor to railing height upstairs: nobody
    climbs on from the side or falls off, so the stairs are reached only at their foot."""
    top = UPPER_Y + 1.0
    return group("StairSides", [
        extent_box(f"{side}", x - 0.05, x + 0.05, GROUND_Y, top, STAIRS_FOOT_Z, STAIRS_HEAD_Z, WALLS)
        for side, x in (("West", -STAIR_SIDE_X), ("East", STAIR_SIDE_X))
    ])


def task_blockers():
    """What tasks hide in the hallway: the fuse-box task the shelf, the basement-door task the door."""
    return [
        # Lies across the foot of the stairs up, between their side walls; the neighbour steps over
        # it, so it is no obstacle on his navigation mesh.
        solid("FallenShelf", (0.0, 0.6, STAIRS_FOOT_Z + 0.6), (STAIRS_W + 0.2, 1.2, 0.4), FURNITURE,
              components=[NAV_LEFT_OUT]),
        solid("BasementDoor", (-HALL, DOOR_H / 2, BASEMENT_DOOR_Z), (0.08, DOOR_H, DOOR_W), DOORS,
              components=[NAV_DOOR]),
    ]


# The pane fills the back doorway. A thrown item deals 3 damage per m/s of its speed as the physics
# reports the hit, and that is often the speed left after the pane has stopped it: a full charge
# from 2.1 to 4.6 m reports 1.35 to 4.3 m/s (some hits report the whole 8 to 9 m/s), while a brick
# that lands short and slides in reported 1.2 m/s or less in the throws tried. Health 4 breaks on
# every throw that reaches the pane in flight and on none that only slides into it. 10 cm thick,
# so that a brick at 8 m/s (16 cm a physics step) cannot pass it between two steps.
GLASS_THICKNESS = 0.1
GLASS_HEALTH = 4.0
BACK_DOOR_PATH = "House/GroundFloor/Kitchen/BackDoor"
GLASS_PATH = BACK_DOOR_PATH + "/GlassPane"


def glass_pane():
    """The pane, solid until broken; then its collider goes, the shards show and the intact look
    hides. The shards lie beside it, so that the pane can go (the task inside the door hides it,
    which keeps the way in open on a later load) and the shards stay."""
    pane = obj("GlassPane", position=(0, DOOR_H / 2, 0), tag="Glass", layer=DOORS, components=[
        box_collider((DOOR_W, DOOR_H, GLASS_THICKNESS)),
        sound(CLIP_GLASS),
        comp("BreakableObject", health=GLASS_HEALTH, brokenParts=[BACK_DOOR_PATH + "/Shards"],
             intactLook=GLASS_PATH + "/Intact"),
        NAV_DOOR,
    ], children=[obj("Intact", components=[box_mesh((DOOR_W, DOOR_H, GLASS_THICKNESS), GLASS_COLOUR)])])
    # On the kitchen floor, where the pane falls.
    shards = obj("Shards", position=(0, 0, -0.3), active=False,
                 components=[box_mesh((DOOR_W * 0.8, 0.02, 0.5), GLASS_COLOUR)])
    return [pane, shards]


def ground_floor():
    y = GROUND_Y
    hx0, hx1, hz0, hz1 = BASEMENT_HOLE
    slabs = group("Floor", [
        slab("Front", -HOUSE_X, HOUSE_X, -HOUSE_Z, hz0, y),
        slab("Back", hx1, HOUSE_X, hz0, HOUSE_Z, y),
    ])
    walls = group("Walls", [
        outer_walls(y, front_doors=[FRONT_DOOR_X], back_doors=[BACK_DOOR_X]),
        wall_z("HallWest", -HALL, -HOUSE_Z + WALL / 2, HOUSE_Z - WALL / 2, y,
               doors=[-3.0, CLOSET_DOOR_Z, BASEMENT_DOOR_Z]),
        wall_z("HallEast", HALL, -HOUSE_Z + WALL / 2, HOUSE_Z - WALL / 2, y, doors=[-3.0, 3.0]),
        wall_x("LivingNorth", 0.0, -HOUSE_X + WALL / 2, -HALL - WALL / 2, y, doors=[-6.5]),
        wall_z("PantryCloset", -4.5, 0.1, 2.9, y),
        wall_x("StairsSouth", 3.0, -HOUSE_X + WALL / 2, -HALL - WALL / 2, y),
        wall_x("DiningNorth", 0.0, HALL + WALL / 2, HOUSE_X - WALL / 2, y, doors=[5.5]),
    ])
    hallway = room("Hallway", -HALL, HALL, -HOUSE_Z, HOUSE_Z, y, [
        ramp("StairsUp", (0, y, STAIRS_FOOT_Z), (0, UPPER_Y, STAIRS_HEAD_Z), STAIRS_W),
        # Front door: locked; the way in is the glass back door.
        solid("FrontDoor", (FRONT_DOOR_X, DOOR_H / 2, -HOUSE_Z), (DOOR_W, DOOR_H, 0.08), DOORS),
        solid("CoatRack", (1.9, 0.9, -4.8), (0.5, 1.8, 0.4), FURNITURE),
        *task_blockers(),
    ])
    # Hallway's children are placed from its centre (0, 0, 0), so hallway-local is world here.
    living = room("LivingRoom", -HOUSE_X, -HALL, -HOUSE_Z, 0.0, y, [
        solid("Sofa", (0.0, 0.45, -1.9), (2.4, 0.9, 0.9), FURNITURE),
        solid("CoffeeTable", (0.0, 0.25, -0.2), (1.2, 0.5, 0.7), FURNITURE),
        solid("TvCabinet", (1.2, 0.4, 2.6), (1.8, 0.8, 0.5), FURNITURE),  # clear of the pantry doorway
    ])
    pantry = room("Pantry", -HOUSE_X, -4.5, 0.0, 3.0, y, [
        solid("Shelves", (-1.6, 1.0, 0.0), (0.5, 2.0, 2.6), FURNITURE),
    ])
    closet = room("Closet", -4.5, -HALL, 0.0, 3.0, y, [
        solid("CoatRail", (-0.5, 1.9, 0.0), (0.05, 0.05, 2.6), FURNITURE),
    ])
    basement_stairs = room("BasementStairs", -HOUSE_X, -HALL, 3.0, HOUSE_Z, y, [
        ramp("StairsDown", *[(p[0] + 5.5, p[1], p[2] - 4.5) for p in BASEMENT_STAIRS],
             hz1 - hz0),
    ])
    dining = room("DiningRoom", HALL, HOUSE_X, -HOUSE_Z, 0.0, y, [
        solid("DiningTable", (0.0, 0.4, 0.0), (2.0, 0.8, 1.0), FURNITURE),
        solid("Sideboard", (2.6, 0.45, -1.5), (0.5, 0.9, 1.8), FURNITURE),
    ])
    kitchen = room("Kitchen", HALL, HOUSE_X, 0.0, HOUSE_Z, y, [
        solid("CounterEast", (2.6, 0.45, 0.0), (0.6, 0.9, 4.0), FURNITURE),
        solid("Island", (-0.5, 0.45, -0.3), (1.6, 0.9, 0.9), FURNITURE),
        solid("Fridge", (-2.4, 0.9, 2.5), (0.7, 1.8, 0.7), FURNITURE),
        # The glass back door: the pane breaks under a thrown brick (tag Glass).
        group("BackDoor", glass_pane(), position=(BACK_DOOR_X - 5.5, 0, HOUSE_Z - 3.0)),
    ])
    return group("GroundFloor", [slabs, walls, hallway, living, pantry, closet, basement_stairs, dining,
                                 kitchen])


# Upper floor (y = 3): UpperHall over the hallway, GuestRoom and StoreRoom west, Bathroom and
# Bedroom east. The stairs arrive at the back of the hall.
BEDROOM_DOOR_Z = 2.0


def upper_floor():
    y = UPPER_Y
    hole_x = STAIR_SIDE_X - 0.05
    slabs = group("Floor", [
        slab("West", -HOUSE_X, -hole_x, -HOUSE_Z, HOUSE_Z, y),
        slab("East", hole_x, HOUSE_X, -HOUSE_Z, HOUSE_Z, y),
        slab("FrontOfStairs", -hole_x, hole_x, -HOUSE_Z, STAIRS_FOOT_Z, y),
        slab("Landing", -hole_x, hole_x, STAIRS_HEAD_Z, HOUSE_Z, y),
    ])
    walls = group("Walls", [
        outer_walls(y),
        wall_z("HallWest", -HALL, -HOUSE_Z + WALL / 2, HOUSE_Z - WALL / 2, y, doors=[-3.0, 2.0]),
        wall_z("HallEast", HALL, -HOUSE_Z + WALL / 2, HOUSE_Z - WALL / 2, y, doors=[-3.0, BEDROOM_DOOR_Z]),
        wall_x("WestRooms", 0.0, -HOUSE_X + WALL / 2, -HALL - WALL / 2, y),
        wall_x("EastRooms", 0.0, HALL + WALL / 2, HOUSE_X - WALL / 2, y),
        # Across the open end of the stairwell, above the foot of the stairs.
        extent_box("StairwellRail", -STAIR_SIDE_X, STAIR_SIDE_X, y, y + 1.0, STAIRS_FOOT_Z - 0.1,
                   STAIRS_FOOT_Z, WALLS),
    ])
    hall = room("UpperHall", -HALL, HALL, -HOUSE_Z, HOUSE_Z, y, [
        solid("Bookcase", (-1.9, 1.0, -4.5), (0.5, 2.0, 1.4), FURNITURE),
    ])
    guest = room("GuestRoom", -HOUSE_X, -HALL, -HOUSE_Z, 0.0, y, [
        solid("GuestBed", (-1.9, 0.3, -1.0), (1.8, 0.6, 1.0), FURNITURE),
    ])
    store = room("StoreRoom", -HOUSE_X, -HALL, 0.0, HOUSE_Z, y, [
        solid("Boxes", (-2.2, 0.6, 1.8), (1.2, 1.2, 2.0), FURNITURE),
    ])
    bath = room("Bathroom", HALL, HOUSE_X, -HOUSE_Z, 0.0, y, [
        solid("Bathtub", (2.1, 0.3, -1.0), (1.6, 0.6, 0.8), FURNITURE),
    ])
    # Bedroom [2.5, 8.5] x [0, 6]: a high bed against the east wall (room to crawl under), the
    # wardrobe in the north-west corner beside the door, the key on the bedside table.
    bedroom = room("Bedroom", HALL, HOUSE_X, 0.0, HOUSE_Z, y, [
        group("Bed", [
            # 1.1 m of room beneath: a crouching player fits under it.
            solid("Mattress", (0, 1.25, 0), (1.6, 0.3, 2.2), FURNITURE),
            solid("Headboard", (0.75, 1.0, 0), (0.1, 2.0, 2.2), FURNITURE),
        ], position=(2.1, 0, 0)),
        solid("BedsideTable", (2.5, 0.3, 1.6), (0.5, 0.6, 0.5), FURNITURE),
        # Open to the south; the hall wall is its west side, the outer wall its back.
        group("Wardrobe", [
            solid("Side", (0.8, 1.1, 0), (0.05, 2.2, 1.0), FURNITURE),
            solid("Top", (0, 2.225, 0), (1.6, 0.05, 1.0), FURNITURE),
        ], position=(-2.1, 0, 2.4)),
    ])
    return group("UpperFloor", [slabs, walls, stair_sides(), hall, guest, store, bath, bedroom])


# Basement (y = -3): StairFoot and BoilerRoom west, Workshop and the locked SecretRoom east.
SECRET_DOOR_X = 6.0


def basement():
    y = BASEMENT_Y
    walls = group("Walls", [
        outer_walls(y),
        wall_x("WestSplit", 0.0, -HOUSE_X + WALL / 2, -WALL / 2, y, doors=[-4.0]),
        wall_z("Middle", 0.0, -HOUSE_Z + WALL / 2, HOUSE_Z - WALL / 2, y, doors=[3.0]),
        wall_x("EastSplit", 0.0, WALL / 2, HOUSE_X - WALL / 2, y, doors=[SECRET_DOOR_X]),
    ])
    return group("Basement", [
        group("Floor", [slab("Slab", -HOUSE_X, HOUSE_X, -HOUSE_Z, HOUSE_Z, y, thickness=0.3)]),
        walls,
        room("StairFoot", -HOUSE_X, 0.0, 0.0, HOUSE_Z, y, [
            solid("Crates", (2.8, 0.5, -2.2), (1.2, 1.0, 1.0), FURNITURE),
        ]),
        room("BoilerRoom", -HOUSE_X, 0.0, -HOUSE_Z, 0.0, y, [
            solid("Boiler", (-3.4, 1.0, -2.2), (1.0, 2.0, 1.0), FURNITURE),
        ]),
        room("Workshop", 0.0, HOUSE_X, 0.0, HOUSE_Z, y, [
            solid("Workbench", (0.0, 0.45, 2.5), (2.5, 0.9, 0.8), FURNITURE),
        ]),
        room("SecretRoom", 0.0, HOUSE_X, -HOUSE_Z, 0.0, y, [
            solid("Shelf", (-3.6, 1.0, 0.0), (0.5, 2.0, 3.0), FURNITURE),
        ]),
    ])


def house():
    roof = slab("Roof", -HOUSE_X, HOUSE_X, -HOUSE_Z, HOUSE_Z, 2 * STOREY + SLAB, layer=WALLS)
    return group("House", [ground_floor(), upper_floor(), basement(), roof, house_props()])


# ---- Garden -----------------------------------------------------------------------------------

STREET_Z = -15.0  # the front garden ends at the pavement here
GATE_X = 14.0
SIDE_FENCE_Z = -2.0  # the fences close the back garden off level with the house's middle
SHED = (12.0, 16.0, 12.0, 16.0)  # x0, x1, z0, z1
SHED_DOOR_X = 14.0


def lawn():
    t = 0.3
    return group("Lawn", [
        slab("Front", -20, 20, STREET_Z, -HOUSE_Z, 0, thickness=t),
        slab("Back", -20, 20, HOUSE_Z, 20, 0, thickness=t),
        slab("West", -20, -HOUSE_X, -HOUSE_Z, HOUSE_Z, 0, thickness=t),
        slab("East", HOUSE_X, 20, -HOUSE_Z, HOUSE_Z, 0, thickness=t),
    ])


def fence():
    h = FENCE_H
    return group("Fence", [
        wall_x("EastSide", SIDE_FENCE_Z, HOUSE_X, PLOT, height=h, doors=[(GATE_X, DOOR_W, h)], thickness=0.1),
        wall_x("WestSide", SIDE_FENCE_Z, -PLOT, -HOUSE_X, height=h, thickness=0.1),
        wall_z("East", PLOT, SIDE_FENCE_Z, PLOT, height=h, thickness=0.1),
        wall_z("West", -PLOT, SIDE_FENCE_Z, PLOT, height=h, thickness=0.1),
        wall_x("Back", PLOT, -PLOT, PLOT, height=h, thickness=0.1),
        # The locked gate; the gate task hides it.
        solid("Gate", (GATE_X, h / 2, SIDE_FENCE_Z), (DOOR_W, h, 0.08), DOORS, components=[NAV_DOOR]),
    ])


def shed():
    x0, x1, z0, z1 = SHED
    h = 2.4
    return group("Shed", [
        wall_x("Front", z0, x0, x1, height=h, doors=[SHED_DOOR_X], thickness=0.1),
        wall_x("Back", z1, x0, x1, height=h, thickness=0.1),
        wall_z("West", x0, z0 + 0.05, z1 - 0.05, height=h, thickness=0.1),
        wall_z("East", x1, z0 + 0.05, z1 - 0.05, height=h, thickness=0.1),
        slab("Roof", x0, x1, z0, z1, h + 0.1, layer=WALLS, thickness=0.1),
        # The brick lies on this shelf, along the west wall.
        extent_box("Shelf", x0 + 0.05, x0 + 0.55, 0.0, 0.9, z0 + 1.0, z0 + 3.0, FURNITURE),
        # A tall rack screens the hiding corner (north-east) from the door.
        extent_box("Rack", x1 - 1.55, x1 - 1.45, 0.0, 2.0, z1 - 1.6, z1 - 0.05, FURNITURE),
    ])


def garden():
    bushes = group("Bushes", [
        solid(f"Bush{i}", (x, 0.6, z), (1.4, 1.2, 1.4), FURNITURE)
        for i, (x, z) in enumerate([(-6.0, 11.0), (4.0, 14.0), (10.0, 8.0), (-12.0, 16.0)])
    ])
    front = group("FrontGarden", [
        extent_box("HedgeWest", -PLOT, -1.0, 0.0, 1.0, STREET_Z + 0.4, STREET_Z + 1.0, FURNITURE),
        extent_box("HedgeEast", 1.0, PLOT, 0.0, 1.0, STREET_Z + 0.4, STREET_Z + 1.0, FURNITURE),
        extent_box("SideHedgeWest", -PLOT - 0.3, -PLOT + 0.3, 0.0, 1.4, STREET_Z + 1.0, SIDE_FENCE_Z, FURNITURE),
        extent_box("SideHedgeEast", PLOT - 0.3, PLOT + 0.3, 0.0, 1.4, STREET_Z + 1.0, SIDE_FENCE_Z, FURNITURE),
        # The key lies beside the red flower pot at the front steps (Tasks/GateKey).
        solid("RedFlowerPot", (-1.6, 0.3, -7.0), (0.6, 0.6, 0.6), FURNITURE, children=[flower_pot_plant()]),
        solid("Mailbox", (1.5, 0.6, -13.5), (0.4, 1.2, 0.3), FURNITURE),
    ])
    return group("Garden", [lawn(), front, fence(), shed(), bushes])


def surroundings():
    """What lies outside the plot: the street and the houses across it. Inactive in the file; the
    task manager switches it on as the level starts."""
    return group("Enviroment", [
        slab("Street", -20, 20, -20, STREET_Z, 0, thickness=0.3),
        solid("HouseAcrossWest", (-12.0, 4.0, -26.0), (10.0, 8.0, 8.0), WALLS),
        solid("HouseAcrossEast", (12.0, 4.0, -26.0), (10.0, 8.0, 8.0), WALLS),
        group("StreetLamps", [obj(f"Lamp{i}", position=(x, 0, -15.6)) for i, x in enumerate((-14, 0, 14))]),
    ], active=False)


# ---- The level's edge -------------------------------------------------------------------------

# Invisible walls round the street and the plot, so that neither the player nor a thrown item
# leaves the 40 x 40 m the level is built on: the street and the front garden are open to the
# sides, the street to the south. They stand on the edge, reach below the street's slab and well
# above any throw (a full charge from the upper floor peaks below 9 m), and sit on the walls'
# layer, so that the third-person view stops at them too.
EDGE = 20.0
EDGE_THICKNESS = 0.4
EDGE_FOOT, EDGE_TOP = -1.0, 12.0
# Below this (the basement floor is at -3) the player or a thrown item has fallen out of the level:
# the player goes back to a start point, a task item back to where it lay.
FALL_OUT_Y = -10.0


def level_bounds():
    half, t = EDGE, EDGE_THICKNESS
    length = 2 * half + t
    height = EDGE_TOP - EDGE_FOOT
    y = (EDGE_FOOT + EDGE_TOP) / 2

    def edge(name, at, size):
        return obj(name, position=at, layer=WALLS, components=[box_collider(size)])

    return obj("LevelBounds", components=[comp("FallOutRecovery", fallOutHeight=FALL_OUT_Y)], children=[
        edge("North", (0, y, half), (length, height, t)),
        edge("South", (0, y, -half), (length, height, t)),
        edge("East", (half, y, 0), (t, height, length)),
        edge("West", (-half, y, 0), (t, height, length)),
    ])


# ---- The task chain ---------------------------------------------------------------------------

# Each task: its record for the task manager (description and hint) and its object under
# `Tasks`: kind, dependencies (earlier tasks only) and what it hides on completion.
TASKS = [
    dict(object="GateKey", kind="pickup", at=(-2.15, 0.05, -7.0), size=(1.0, 1.0, 1.0),
         task="Find the gate key: it lies beside the red flower pot at the front steps.",
         hint="The gate key lies beside the red flower pot, left of the front steps. The front garden is "
              "open ground: take it and move on to the side gate."),
    dict(object="GateLock", kind="touch", at=(GATE_X, 1.0, SIDE_FENCE_Z - 0.4), size=(1.2, 2.0, 0.6),
         depends=[0], hides=["Garden/Fence/Gate"],
         task="Unlock the side gate on the right of the house with the key.",
         hint="The side gate is in the fence on the right (east) side of the house. He walks the back "
              "garden: open it when he has gone inside."),
    # It also hides the (broken) pane, so that a later load, after a catch, finds the way in open.
    dict(object="BackDoorInside", kind="touch", at=(BACK_DOOR_X, 1.0, HOUSE_Z - 0.9), size=(1.2, 2.0, 0.6),
         depends=[1], hides=[GLASS_PATH], sound="audio/glass_crunch.wav",
         task="Break into the kitchen: take the brick from the shed, throw it through the glass back "
              "door and step inside.",
         hint="The brick is on the shelf inside the shed at the back of the garden. Hold the throw "
              "button a moment for a hard throw, and throw while he is upstairs: glass is loud."),
    dict(object="SpareFuse", kind="pickup", at=(HOUSE_X - 0.3, 0.95, 3.0), size=(1.8, 1.2, 1.0),
         depends=[2],
         task="Take the spare fuse from the kitchen counter by the east wall.",
         hint="The fuse is on the counter along the kitchen's east wall. He comes through the kitchen "
              "on every round: hide in the hall closet if you hear him."),
    dict(object="FuseBox", kind="touch", at=(-HALL + 0.3, 1.2, -5.0), size=(1.0, 1.6, 1.0),
         depends=[3], hides=["House/GroundFloor/Hallway/FallenShelf"], sound="audio/fuse_clunk.wav",
         task="Fit the fuse in the fuse box by the front door to light the stairs, then climb past "
              "the fallen shelf.",
         hint="The fuse box is on the hallway wall by the front door, across from the coat rack. The "
              "closet off the hallway is the place to wait while he passes."),
    dict(object="BasementKey", kind="pickup", at=(HOUSE_X - 0.4, UPPER_Y + 0.7, 4.6), size=(1.8, 1.2, 1.0),
         depends=[4],
         task="Go upstairs and take the basement key from the bedside table in the bedroom.",
         hint="The basement key is on the bedside table in the bedroom, the first door on the right at "
              "the top of the stairs. He checks the bedroom on every round: hide in the wardrobe or "
              "under the bed."),
    dict(object="BasementDoorLock", kind="touch", at=(-HALL + 0.4, 1.0, BASEMENT_DOOR_Z), size=(0.6, 2.0, 1.2),
         depends=[5], hides=["House/GroundFloor/Hallway/BasementDoor"],
         task="Unlock the basement door in the hallway, past the closet on the left.",
         hint="The basement door is on the left of the hallway, just past the closet. Crouch on the "
              "way: he hears you running."),
    dict(object="SecretChest", kind="touch", at=(6.5, BASEMENT_Y + 0.5, -4.5), size=(1.2, 1.0, 0.8),
         depends=[6],
         task="Go down to the basement and open the chest in the locked room at the far end.",
         hint="Go down the basement stairs, through the workshop on the right and into the far room. "
              "The stairs are in sight of the hallway: go down when he is upstairs."),
]

# The carried brick belongs to no task (taskNumber -1); thrown, it breaks the glass back door. It
# rests on the shed's shelf (top 0.9 m). Its solid box comes first: that is the collider a pickup
# switches off; the larger trigger lets the player reach it from the floor.
BRICK = dict(object="Brick", kind="carried", at=(SHED[0] + 0.3, 0.935, SHED[2] + 2.0), size=(1.6, 1.0, 1.0),
             body=(0.22, 0.07, 0.11), mass=2.5)

# The brick's grip (LandingGrip). A pane breaks from the speed the brick keeps once the hit is
# resolved, mostly its fall, and friction at the pane takes that away; on the ground the same low
# friction let a full charge slide 29 m on after landing 4.3 m out. So it slips while carried and
# thrown, in the air and against glass (0.2, times a static collider's 0.5), and grips from its
# first touch of anything else (2, times 0.5: 1): a full charge then comes to rest within a metre
# of where it lands. A little spin damping stops it tumbling on.
BRICK_FLIGHT_FRICTION = 0.2
BRICK_LANDED_FRICTION = 2.0
BRICK_ANGULAR_DRAG = 0.5
BRICK_LANDED_DRAG = 4.0


def brick_physics():
    return [
        comp("Rigidbody", mass=BRICK["mass"], friction=BRICK_FLIGHT_FRICTION, angularDrag=BRICK_ANGULAR_DRAG),
        comp("LandingGrip", flightFriction=num(BRICK_FLIGHT_FRICTION), landedFriction=num(BRICK_LANDED_FRICTION),
             landedDrag=num(BRICK_LANDED_DRAG)),
    ]


# Task object flags by kind: picupItem, showItemOnPlayerHand.
KINDS = {"touch": (False, False), "pickup": (True, False), "carried": (True, True)}

# Clips from scripts/audio/make-sounds.sh. A task object sounds as it completes: a taken item
# chimes, a door or lid that opens creaks; `sound` in TASKS picks another.
CLIP_PICKUP = "audio/pickup.wav"
CLIP_CREAK = "audio/door_creak.wav"
CLIP_GLASS = "audio/glass_break.wav"  # the back door's pane shattering
SOUND_BY_KIND = {"pickup": CLIP_PICKUP, "touch": CLIP_CREAK}


def sound(clip):
    """A source that sounds when asked (a clip of None leaves it to the component that plays it)."""
    return comp("AudioSource", clip=clip, playOnAwake=False) if clip else comp("AudioSource", playOnAwake=False)


def task_object(t, number):
    pick, in_hand = KINDS[t["kind"]]
    for d in t.get("depends", []):
        assert 0 <= d < number, f"{t['object']}: task {number} may depend on earlier tasks only, not {d}"
    task = comp("Task", taskNumber=number, dependsOnTask=t.get("depends", []),
                disableObjectsOnCompletion=t.get("hides", []), picupItem=pick, showItemOnPlayerHand=in_hand)
    # Each task object is a trigger the player walks into, sized to reach where he stands (an
    # item on a counter or a shelf is out of reach of his body otherwise).
    reach = box_collider(t["size"], trigger=True)
    if "body" in t:
        components = [box_collider(t["body"]), box_mesh(t["body"], BRICK_COLOUR), reach, *brick_physics(), task]
    else:
        # A small marker where the task is, so the player can spot it.
        marker = box_mesh((0.25, 0.25, 0.25), TASK_COLOUR)
        marker["fields"]["lit"] = False  # it glows a little, to be spotted at dusk
        components = [reach, marker, sound(t.get("sound", SOUND_BY_KIND[t["kind"]])), task]
    return obj(t["object"], position=t["at"], components=components)


def tasks():
    import task_names  # the places each task's texts name, for the checker
    return group("Tasks", task_names.with_names([task_object(t, i) for i, t in enumerate(TASKS)] +
                                                [task_object(BRICK, -1)]))


# ---- Hiding zones -----------------------------------------------------------------------------


def hiding_zone(name, centre, size):
    return obj(name, position=centre, layer=ZONES,
               components=[box_collider(size, trigger=True), comp("InvisiblePlayer")])


def hiding_zones():
    sx1, sz1 = SHED[1], SHED[3]
    return group("HidingZones", [
        hiding_zone("Wardrobe", (HALL + 1.0, UPPER_Y + 1.1, HOUSE_Z - 0.6), (1.2, 2.1, 0.9)),
        hiding_zone("UnderBed", (HOUSE_X - 0.9, UPPER_Y + 0.55, 3.0), (1.8, 1.1, 2.4)),
        hiding_zone("ShedCorner", (sx1 - 0.75, 1.0, sz1 - 0.8), (1.3, 2.0, 1.4)),
        hiding_zone("FenceBush", (-PLOT + 1.2, 1.0, 10.0), (2.0, 2.0, 2.0)),
        hiding_zone("HallCloset", (-3.5, 1.1, 1.5), (1.6, 2.2, 2.6)),
    ])


# ---- Start points, player, neighbour, cameras -------------------------------------------------

START_POINTS = [(-6.0, 0.0, -17.0), (0.0, 0.0, -17.0), (6.0, 0.0, -17.0)]


def start_points():
    # Rotation zero faces +z: toward the house.
    return group("StartPoints", [obj(f"Start{i}", position=p) for i, p in enumerate(START_POINTS)])


# The rig as the kit and the camera expect it (docs/player.md): the body, input and bob on the root,
# whose origin is the feet; the look on the camera's parent at eye height; what the player holds on
# a hand rig of its own, which the camera keeps at the view (docs/camera.md).
PLAYER_RADIUS = 0.35
EYE_HEIGHT = 1.6
# Layers that keep the third-person view out of the scenery: walls, furniture, doors, ground. The
# player (layer 0), triggers and carried items (22) are left out.
CAMERA_CLIP_LAYERS = (10, 11, 13, 20)
# Of the live cameras the deepest draws last, over the others: switched on at a catch, the
# neighbour camera takes the screen over.
PLAYER_VIEW_DEPTH = 0
CATCH_VIEW_DEPTH = 1
PLAYER_PATH = "Player"
CAMERA_PATH = "Player/CameraRig/MainCamera"
HAND_RIG_PATH = PLAYER_PATH + "/HandRig"
HAND_PATH = HAND_RIG_PATH + "/HandAnchor"
WEAPONS_PATH = HAND_RIG_PATH + "/WeaponHolder"


# From the view: left, down and ahead, far enough that a throw in the open starts clear of the
# capsule (0.5 m against its 0.35 m). Against a wall that is inside the wall: the anchor's guard
# and the throw pull the item back toward the body until it is clear.
HAND_ANCHOR = (-0.25, -0.25, 0.5)
WEAPON_HOLDER = (0.25, -0.2, 0.4)


def hand_rig():
    """What the player holds. In first person the camera gives it its own pose; in third person,
    with the camera orbiting metres behind, it stays at the eye and turns with the view, so the
    carried item and the weapon stay with the player and a throw starts from his hand. It comes
    after the camera rig, so the anchor's guard runs after the camera has placed it."""
    return obj("HandRig", position=(0, EYE_HEIGHT, 0), children=[
        guns.weapon_holder(WEAPON_HOLDER, WEAPONS_PATH),
        obj("HandAnchor", position=HAND_ANCHOR, components=[comp("CarriedItemGuard")]),
    ])


def player():
    camera = obj("MainCamera", tag="MainCamera", components=[
        comp("CameraControl", playerObj=PLAYER_PATH, weaponObj=WEAPONS_PATH, handRig=HAND_RIG_PATH,
             PlayerCharacterComponent=PLAYER_PATH,
             clipMask=sum(1 << layer for layer in CAMERA_CLIP_LAYERS)),
        comp("Camera", depth=PLAYER_VIEW_DEPTH),
    ])
    # The look pivot: the task manager's playerMainCamera, whose first child is the camera.
    rig = obj("CameraRig", position=(0, EYE_HEIGHT, 0),
              components=[comp("PlayerLookController"), comp("CameraAnimationCarrier")], children=[camera])
    return obj("Player", tag="Player", active=False, components=[
        comp("PlayerVitals", weaponObj=WEAPONS_PATH),
        comp("PlayerUseAction"),
        comp("PlayerInputController"),
        # The body that walks into task triggers: on the object tagged Player, as they require.
        comp("CapsuleCollider", center=vec(0, 0.9, 0), radius=PLAYER_RADIUS, height=1.8, direction=1),
        comp("Rigidbody", mass=70, freezeRotationX=True, freezeRotationY=True, freezeRotationZ=True),
        comp("PlayerBodyController", leanPoint="Player/LeanPoint", standingEyeHeight=EYE_HEIGHT),
        comp("AimAndBob"),
        comp("ThirdPersonModel", model=PLAYER_PATH + "/Body"),
    ], children=[
        obj("LeanPoint", position=(0, EYE_HEIGHT, 0)),
        rig,
        hand_rig(),
        player_body(),
    ])


NEIGHBOUR_AT = (0.0, 0.0, 10.0)  # in the back garden, facing the house (-z)
NEIGHBOUR_GROUP = "Neighbour"
NEIGHBOUR_PATH = NEIGHBOUR_GROUP + "/NPC"
ROUTE_PATH = NEIGHBOUR_GROUP + "/Route"

# Ping-pong route: back garden, in through the back door, kitchen, hallway, up the stairs, bedroom.
# It passes where the chain sends the player: the glass back door (task 2), the kitchen counter
# (3), the hallway with the fuse box (4) and the bedroom's bedside table (5).
ROUTE = [
    ("Garden0", (-8.0, 0, 14.0)), ("Garden1", (0.0, 0, 12.0)), ("Garden2", (8.0, 0, 9.0)),
    ("BackDoor", (BACK_DOOR_X, 0, 7.5)), ("Kitchen", (5.5, 0, 3.0)), ("KitchenDoor", (1.6, 0, 3.0)),
    ("StairsFoot", (0.0, 0, -2.2)), ("StairsTop", (0.0, UPPER_Y, 5.2)), ("UpperHall", (1.6, UPPER_Y, 2.0)),
    ("Bedroom", (5.0, UPPER_Y, 2.5)),
]
FIRST_WAYPOINT = 2  # counted from 1: Garden1, two metres behind where he stands

# His tuning (docs/npc.md): hostile, so he notices the player unprovoked; sight well under the
# default 30 m; a grab's reach instead of a gunman's range; a walk slower than the player's 3 m/s
# and a run a little slower than his 5.5 m/s sprint. Shots are loud: he hears them from 30 m.
NEIGHBOUR_TUNING = dict(
    factionNum=2, walkSpeed=1.6, runSpeed=5.0, attackRange=15, listenRange=30, shootRange=1.5, shootAngle=10,
    eyeHeight=1.65, pickNextDestDist=1.0, walkStepTime=0.6, runStepTime=0.35, footStepVol=0.8,
    tauntDelay=4, tauntChance=0.35,
)
NEIGHBOUR_VOICE = dict(
    alertSnds=["audio/neighbour_alert.wav"],
    tauntSnds=[f"audio/neighbour_taunt_{i}.wav" for i in (1, 2, 3)],
    footSteps=[f"audio/neighbour_step_{i}.wav" for i in (1, 2, 3, 4)],
)
NEIGHBOUR_BODY = dict(radius=0.3, height=1.45)  # to the shoulders; the head has a zone of its own
NEIGHBOUR_HEAD = (0.0, 1.62, 0.05)
GRAB_REACH = 2.4  # m from his eyes to the player's middle: a grab at 1.5 m and a little more

# The catch camera's flight: from behind his right shoulder to ahead of him and to his right,
# where his face and the player he grabbed (about shootRange ahead of him) are both in view; it
# looks at the player's eyes. Both points are his own children, so they follow him.
CAMERA_START = (0.5, 1.8, -1.0)
CAMERA_END = (1.3, 1.7, 2.6)
CAMERA_LOOK_AT = PLAYER_PATH + "/CameraRig"


def neighbour():
    """The neighbour and his route under one parent. He carries the agent with its navigation
    agent, grab and health; his model is a child with its own yaw and animator. His capsule is
    left out of the navigation mesh: he moves, he is no obstacle to himself."""
    model = obj("Model", components=[
        comp("Animator", controller="animation/humanoid.json"),
        comp("HumanoidFigure", height=1.85, shirtColour="#5d6b3a", trousersColour="#4a3b2c", hairColour="#8a8580"),
    ])
    head = obj("Head", position=NEIGHBOUR_HEAD, components=[
        comp("SphereCollider", radius=0.16), comp("DamageZone", isHead=True, damageScale=2)])
    npc = obj("NPC", position=NEIGHBOUR_AT, rotation=(0, 180, 0), components=[
        comp("CapsuleCollider", center=vec(0, NEIGHBOUR_BODY["height"] / 2, 0), direction=1, **NEIGHBOUR_BODY),
        comp("NavArea", kind="LeftOut"),
        comp("NavAgent", radius=0.35, height=1.8),
        comp("NpcAttack", reach=GRAB_REACH),
        comp("DamageReceiver"),
        comp("AI", waypointGroup=ROUTE_PATH, firstWaypoint=FIRST_WAYPOINT, objectWithAnims=NEIGHBOUR_PATH + "/Model",
             **NEIGHBOUR_TUNING, **NEIGHBOUR_VOICE),
    ], children=[
        model,
        head,
        obj("CameraStart", position=CAMERA_START),
        obj("CameraEnd", position=CAMERA_END),
    ])
    names = [f"Waypoint{i}_{name}" for i, (name, _) in enumerate(ROUTE)]
    route = obj("Route", components=[comp("WaypointGroup", waypoints=[f"{ROUTE_PATH}/{n}" for n in names])],
                children=[obj(n, position=p) for n, (_, p) in zip(names, ROUTE)])
    return group(NEIGHBOUR_GROUP, [npc, route])


def npc_manager():
    return obj("NPC Manager", components=[comp("NpcRegistry")])


def neighbour_camera():
    at = (NEIGHBOUR_AT[0] - CAMERA_START[0], CAMERA_START[1], NEIGHBOUR_AT[2] - CAMERA_START[2])
    return obj("NeighbourCamera", active=False, position=at,
               components=[comp("GameoverCameraAnim", startPoint=NEIGHBOUR_PATH + "/CameraStart",
                                endPoint=NEIGHBOUR_PATH + "/CameraEnd", Speed=CAMERA_SPEED,
                                lookAtObject=CAMERA_LOOK_AT),
                           comp("Camera", depth=CATCH_VIEW_DEPTH)])


def managers():
    return obj("Managers", components=[comp(
        "TaskManager",
        player="Player",
        playerStartPosition=[f"StartPoints/Start{i}" for i in range(len(START_POINTS))],
        playerMainCamera="Player/CameraRig",
        NeighbourCamera="NeighbourCamera",
        enviroment="Enviroment",
        taskInfo=[{"taskDefination": t["task"], "taskHint": t["hint"]} for t in TASKS],
    )])


# ---- HUD --------------------------------------------------------------------------------------

HUD_TARGET = {"path": "HUD", "type": "UIController"}
WHITE, DARK, ACCENT = "#ffffff", "#1b1f2acc", "#f2b84b"


def rect(size=(100, 100), anchor=(0.5, 0.5), pos=(0, 0), pivot=None, anchor_max=None):
    return comp("UiRect", anchorMin=vec(*anchor), anchorMax=vec(*(anchor_max or anchor)),
                pivot=vec(*(pivot or anchor)), anchoredPosition=vec(*pos), sizeDelta=vec(*size))


def stretch(inset=0):
    return comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
                sizeDelta=vec(-2 * inset, -2 * inset))


def image(sprite=None, colour=None, raycast=None):
    fields = {}
    if sprite:
        fields["sprite"] = sprite
    if colour:
        fields["colour"] = colour
    if raycast is not None:
        fields["raycastTarget"] = raycast
    return comp("UiImage", **fields)


def text(value, size=24, align="MiddleCenter", colour=WHITE):
    return comp("UiText", text=value, fontSize=size, alignment=align, colour=colour)


def label(name, value, r, size=24, align="MiddleCenter", colour=WHITE, active=True):
    return obj(name, active=active, components=[r, text(value, size, align, colour)])


BUTTON_COLOUR = "#3d6e9e"
ROW_COLOUR = "#2b3344"
ICON_COLOUR = "#5a6f82"


def button(name, caption, handler, r, sprite="ui/button.png", active=True):
    """A button with a caption; `handler` is a UIController handler, or None for no binding."""
    bindings = [{"target": HUD_TARGET, "handler": handler}] if handler else []
    return obj(name, active=active,
               components=[r, image(sprite, colour=BUTTON_COLOUR), comp("UiButton", onClick=bindings)],
               children=[label("Caption", caption, stretch(), size=26)] if caption else [])


def icon_button(name, sprite, handler, r, active=True, key=None):
    bindings = [{"target": HUD_TARGET, "handler": handler}] if handler else []
    return obj(name, active=active,
               components=[r, image(sprite, colour=ICON_COLOUR), comp("UiButton", onClick=bindings)],
               children=[key_badge(key)] if key else [])


KEY_BACKING = "#101418d9"


def key_badge(key, corner=(0, 1)):
    """The desktop key of a HUD button, on a dark tab in one of its corners; never takes a press."""
    width = 22 + 13 * len(key)
    return obj("Key", components=[rect((width, 30), anchor=corner, pos=(0, 0)), image(colour=KEY_BACKING, raycast=False)],
               children=[label("Text", key, stretch(), size=20, colour=ACCENT)])


def popup(name, panel_size, children, active=False):
    """A full-screen dimmer that catches presses, with a centred panel."""
    return obj(name, active=active, components=[stretch(), image(colour="#00000099")], children=[
        obj("Panel", components=[rect(panel_size), image("ui/panel.png", colour=DARK)], children=children),
    ])


def row_of_buttons(buttons, y, width=220, gap=30):
    """Buttons side by side, centred, `y` pixels from the panel's centre."""
    n = len(buttons)
    total = n * width + (n - 1) * gap
    return [button(name, caption, handler, rect((width, 70), pos=(-total / 2 + width / 2 + i * (width + gap), y)))
            for i, (name, caption, handler) in enumerate(buttons)]


def hud():
    start = popup("PopupGameStart", (760, 440), [
        label("Title", "Quietfoot", rect((700, 80), pos=(0, 150)), size=52, colour=ACCENT),
        label("Briefing", "Your neighbour hides something in his basement. Get in unseen and find out what. "
                          "First: " + TASKS[0]["task"], rect((680, 170), pos=(0, 30)), size=26),
        *row_of_buttons([("StartButton", "Start", "OnCLickLevelStart")], -140),
    ], active=True)
    pause = popup("PopupPause", (560, 420), [
        label("Title", "Paused", rect((500, 70), pos=(0, 150)), size=44, colour=ACCENT),
        obj("ResumeButton", components=[rect((300, 70), pos=(0, 50)), image("ui/button.png", colour=BUTTON_COLOUR),
                                        comp("UiButton", onClick=[{"target": HUD_TARGET, "handler": "OnCLickUnPause"}])],
            children=[label("Caption", "Resume", stretch(), size=26), key_badge("Esc")]),
        button("ReplayButton", "Replay", "OnCLickReplay", rect((300, 70), pos=(0, -40))),
        button("HomeButton", "Home", "OnCLickHome", rect((300, 70), pos=(0, -130))),
    ])
    game_over = popup("PopupGameOver", (760, 440), [
        label("Title", "Caught!", rect((700, 80), pos=(0, 150)), size=52, colour="#ff6b5b"),
        label("Hint", "Hint", rect((680, 40), pos=(0, 85)), size=22, colour=ACCENT),
        label("Message", "", rect((680, 150), pos=(0, 0)), size=26),
        *row_of_buttons([("ReplayButton", "Replay", "OnCLickReplay"), ("HomeButton", "Home", "OnCLickHome")], -145),
    ])
    # A banner across the top that does not pause or block the level; the two texts show the
    # same next task, one as the other's shadow.
    banner = image("ui/banner.png", DARK, raycast=False)
    task_complete = obj("PopupTaskComplete", active=False,
                        components=[rect((900, 150), anchor=(0.5, 1), pos=(0, -20)), banner],
                        children=[
                            label("Title", "Task complete!", rect((860, 50), pos=(0, 40)), size=34, colour=ACCENT),
                            label("TxtTaskDone", "", rect((860, 70), pos=(2, -32)), size=26, colour="#000000aa"),
                            label("TxtNextTask", "", rect((860, 70), pos=(0, -30)), size=26),
                        ])
    game_complete = popup("PopupGameComplete", (760, 440), [
        label("Title", "You found it!", rect((700, 80), pos=(0, 150)), size=52, colour=ACCENT),
        label("Message", "The neighbour's secret is out. Your progress starts afresh for a new game.",
              rect((680, 150), pos=(0, 20)), size=26),
        *row_of_buttons([("ReplayButton", "Play again", "OnCLickReplay"), ("HomeButton", "Home", "OnCLickHome")],
                        -145),
    ])
    task_list = popup("PopupTasks", (760, 600), [
        label("Title", "Tasks", rect((600, 60), anchor=(0.5, 1), pos=(0, -20)), size=40, colour=ACCENT),
        icon_button("CloseButton", "ui/close.png", "OnClickHideTaskPanel",
                    rect((64, 64), anchor=(1, 1), pos=(-16, -16)), key="Tab"),
        # The HUD adds one row per task; nothing else may live here. The layout stacks them: eight
        # rows of 56 px, 4 px apart, fit its 490 px.
        obj("TaskContainer", components=[comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 1],
                                              anchoredPosition=[0, -90], sizeDelta=[-40, -110]),
                                         comp("UiListLayout", spacing=4, padding=6)]),
    ])
    need_to_complete = obj("TaskNeedToComplete", active=False,
                           components=[rect((820, 90), anchor=(0.5, 1), pos=(0, -190)), banner],
                           children=[label("Message", "", stretch(12), size=24)])
    return obj("HUD", components=[
        comp("Canvas", referenceSize=[1280, 720], scaleMode="MatchHeight"),
        comp("UIController",
             popupGameStart="HUD/PopupGameStart", popupPause="HUD/PopupPause", popupGameOver="HUD/PopupGameOver",
             gameOverMessage="HUD/PopupGameOver/Panel/Message",
             popupTaskComplete="HUD/PopupTaskComplete",
             txtNextTask="HUD/PopupTaskComplete/TxtNextTask", txtTaskDone="HUD/PopupTaskComplete/TxtTaskDone",
             popupGameComplete="HUD/PopupGameComplete", popupTasks="HUD/PopupTasks",
             taskcontainer="HUD/PopupTasks/Panel/TaskContainer", taskPrefab="$TaskRow",
             completedAct=SPRITE_DONE, UncompleteAct=SPRITE_OPEN,
             taskNeedToComplete="HUD/TaskNeedToComplete",
             pickupButtun="HUD/PickupButton", dropButtun="HUD/DropButton", ShuffleButton="HUD/ShuffleButton",
             currentTaskLine="HUD/CurrentTask"),
    ], children=[
        # Drawn in this order: the always-there parts first, the popups over them.
        crosshair(),
        current_task(),
        icon_button("PauseButton", "ui/pause.png", "OnCLickPause", rect((80, 80), anchor=(1, 1), pos=(-24, -24)),
                    key="Esc"),
        icon_button("TaskListButton", "ui/tasks.png", "OnClickShowTaskPanel",
                    rect((80, 80), anchor=(0, 1), pos=(24, -24)), key="Tab"),
        # The item buttons; the task objects and the items show and hide them.
        *item_buttons(),
        need_to_complete,
        task_complete,
        task_list,
        pause,
        game_over,
        game_complete,
        start,
    ])


def crosshair():
    """A small cross at the middle of the screen; it takes no presses, so the middle stays free for
    the check that tells a popup is up (a popup's backdrop covers it)."""
    mark = "#ffffffcc"
    return obj("Crosshair", components=[rect((22, 22))], children=[
        obj("Across", components=[rect((22, 2)), image(colour=mark, raycast=False)]),
        obj("Down", components=[rect((2, 22)), image(colour=mark, raycast=False)]),
    ])


def current_task():
    """The task to do now, one line in the bottom-left corner; the HUD writes it."""
    return obj("CurrentTask", components=[rect((820, 44), anchor=(0, 0), pos=(24, 24)),
                                          image(colour=KEY_BACKING, raycast=False)], children=[
        label("Text", "", stretch(12), size=22, align="MiddleLeft"),
    ])


# The throw's charge: the drop button held for 0.2 s per step, from the minimum to the maximum
# (N s). The brick (2.5 kg) leaves at force / mass: 2 m/s at the minimum, 8 m/s at full charge,
# reached after 1.2 s of holding.
THROW_MIN_FORCE = 5.0
THROW_MAX_FORCE = 20.0
THROW_INCREMENT = 2.5


def item_buttons():
    """Pickup, drop (hold to charge, release to throw) and shuffle, bottom right; all start hidden."""
    corner = (1, 0)

    def caption(value):
        return label("Caption", value, rect((130, 30), anchor=(0.5, 0), pos=(0, 8)), size=20)

    # Beside the pickup button, what it offers ("F  Pick up the brick"); it shows with the button.
    prompt = obj("Prompt", components=[rect((460, 56), anchor=(0, 0.5), pos=(-16, 0), pivot=(1, 0.5)),
                                       image(colour=KEY_BACKING, raycast=False), comp("UiText", text="", fontSize=26,
                                                                                       alignment="MiddleCenter",
                                                                                       colour=WHITE),
                                       comp("PickupPrompt", keyCaption="F")])
    pickup = obj("PickupButton", active=False, components=[
        rect((130, 130), anchor=corner, pos=(-60, 200), pivot=(1, 0)),
        image("ui/pickup.png", colour=BUTTON_COLOUR),
        comp("pickupItem", playerCenterPoint=HAND_PATH),
        comp("UiButton", onClick=[{"target": {"path": "HUD/PickupButton", "type": "pickupItem"},
                                   "handler": "btnPickupItem"}]),
    ], children=[caption("Pick up"), key_badge("F"), prompt])
    # The press and release reach Dropitem as pointer events; the button (with no click binding)
    # makes a press on the bar count as one on the button.
    drop = obj("DropButton", active=False, components=[
        rect((130, 130), anchor=corner, pos=(-200, 60), pivot=(1, 0)),
        image("ui/throw.png", colour=BUTTON_COLOUR),
        comp("UiButton"),
        comp("Dropitem", powerDisPlayer="HUD/DropButton/PowerBar", minimumForce=THROW_MIN_FORCE,
             MaxForce=THROW_MAX_FORCE, increment=THROW_INCREMENT),
    ], children=[
        obj("PowerBar", components=[
            rect((16, 110), anchor=(0, 0.5), pos=(-10, 0), pivot=(1, 0.5)),
            comp("UiImage", sprite="ui/power.png", colour=ACCENT, fillAmount=0, fillMethod="Vertical",
                 fillOrigin="Bottom", raycastTarget=False),
        ]),
        caption("Throw"),
        key_badge("Hold G"),
    ])
    shuffle = obj("ShuffleButton", active=False, components=[
        rect((100, 100), anchor=corner, pos=(-60, 60), pivot=(1, 0)),
        image("ui/shuffle.png", colour=BUTTON_COLOUR),
        comp("shuffleItem"),
        comp("UiButton", onClick=[{"target": {"path": "HUD/ShuffleButton", "type": "shuffleItem"},
                                   "handler": "NextItem"}]),
    ], children=[caption("Shuffle"), key_badge("R")])
    return [pickup, drop, shuffle]


def task_row():
    """One row of the task list: the HUD fills child 1 (description), child 2 (number) and child
    4 (status mark), and marks the row's own image when the task completes during the level. Dark
    tints keep its white texts readable over any row art, and without it."""
    return obj("TaskRow", components=[
        comp("UiRect", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 0],
             sizeDelta=[0, 56]),
        image("ui/task_row.png", colour=ROW_COLOUR, raycast=False),
    ], children=[
        obj("Frame", components=[stretch(), image("ui/row_frame.png", colour="#ffffff14", raycast=False)]),
        label("Description", "", rect((580, 52), anchor=(0, 0.5), pos=(70, 0), pivot=(0, 0.5)), size=18,
              align="MiddleLeft"),
        label("Number", "", rect((48, 48), anchor=(0, 0.5), pos=(12, 0), pivot=(0, 0.5)), size=24),
        obj("Divider", components=[rect((2, 44), anchor=(0, 0.5), pos=(62, 0)), image(colour="#ffffff40",
                                                                                       raycast=False)]),
        obj("StatusMark", active=False,
            components=[rect((44, 44), anchor=(1, 0.5), pos=(-12, 0), pivot=(1, 0.5)),
                        image(colour=ACCENT, raycast=False)]),
    ])


# ---- Sound ------------------------------------------------------------------------------------
# Everything here is added to the objects built above, by path: what each ground is made of (for
# the footsteps), the player's footsteps, the night ambience, the HUD's click, and the sounds of
# taking and throwing the brick. Clips come from scripts/audio/make-sounds.sh (docs/audio.md).

# Ground that is not listed sounds like stone (the footsteps' default).
GROUND_SURFACES = {
    "Garden/Lawn": "Grass",
    "House/GroundFloor/Floor": "Wood",
    "House/GroundFloor/Hallway/StairsUp": "Wood",
    "House/GroundFloor/BasementStairs/StairsDown": "Wood",
    "House/UpperFloor/Floor": "Wood",
    "House/Basement/Floor": "Stone",
    "Enviroment/Street": "Gravel",
}
AMBIENCE_VOLUME = 0.35  # the night stays under everything the player does
CLICK_VOLUME = 0.6


def find(objects, path):
    """The object at `path` ("A/B/C") among `objects` and their children."""
    head, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == head:
            return find(o.get("children", []), rest) if rest else o
    raise KeyError(f"no object {path} to give a sound to")


def add_components(o, *components):
    o.setdefault("components", []).extend(components)


def sounds(objects):
    for path, kind in GROUND_SURFACES.items():
        add_components(find(objects, path), comp("GroundSurface", kind=kind))
    # The player hears his own steps flat, wherever the camera is.
    add_components(find(objects, PLAYER_PATH), sound(None), comp("PlayerFootsteps"))
    add_components(find(objects, "HUD"),
                   comp("AudioSource", clip="audio/ui_click.wav", volume=CLICK_VOLUME, playOnAwake=False),
                   comp("UiClickSound"))
    # The brick chimes as it is taken; the drop button's throw whooshes from it as it leaves the hand.
    add_components(find(objects, "Tasks/" + BRICK["object"]), sound(CLIP_PICKUP))
    drop = next(c for c in find(objects, "HUD/DropButton")["components"] if c["type"] == "Dropitem")
    drop["fields"]["throwSound"] = "audio/throw.wav"
    # Crickets and a distant wind, looping from the moment the level loads.
    objects.append(obj("Ambience", components=[comp(
        "AudioSource", clip="audio/night_ambience.wav", volume=AMBIENCE_VOLUME, loop=True, playOnAwake=True)]))
    return objects


# ---- The look: materials, light, sky and props ------------------------------------------------
#
# The geometry above draws every box in its layer's colour; `dress` then gives each a surface by
# its path (the first rule that matches), and the props add what the task texts point at. Kept
# apart from the layout so a change to either leaves the other alone.

# Surface: texture (scripts/textures/make-textures.py), metres per repeat, tint.
SURFACES = {
    "plaster": ("plaster", 2.0, "#e8dcc8"),
    "plaster_warm": ("plaster", 2.0, "#e9cfa9"),
    "brick": ("brick", 1.0, "#ffffff"),
    "wood_floor": ("wood_floor", 2.0, "#ffffff"),
    "concrete": ("concrete", 2.0, "#b3aea6"),
    "grass": ("grass", 2.5, "#7aa35a"),
    "leaves": ("leaves", 1.2, "#4e7d3a"),
    "fence": ("fence", 1.6, "#ffffff"),
    "wood": ("wood", 1.0, "#a87553"),
    "door": ("wood", 1.2, "#7a4a30"),
    "asphalt": ("asphalt", 4.0, "#5c5b63"),
    "roof": ("roof", 2.0, "#ffffff"),
}

# (path pattern, surface or plain colour); patterns match the object's full path.
DRESS_RULES = [
    ("Enviroment/Street", "asphalt"),
    ("Enviroment/HouseAcrossWest", "brick"),
    ("Enviroment/HouseAcrossEast", "plaster_warm"),
    ("Garden/Lawn/*", "grass"),
    ("Garden/Fence/Gate", "door"),
    ("Garden/Fence/*", "fence"),
    ("Garden/Shed/Roof", "roof"),
    ("Garden/Shed/*", "fence"),
    ("Garden/Bushes/*", "leaves"),
    ("Garden/FrontGarden/*Hedge*", "leaves"),
    ("Garden/FrontGarden/RedFlowerPot", "#b8432c"),
    ("Garden/FrontGarden/Mailbox", "#2f4f6f"),
    ("House/Roof", "roof"),
    ("House/Basement/Floor/*", "concrete"),
    ("House/Basement/Walls/*", "concrete"),
    ("House/Props/FrontSteps/*", "concrete"),
    ("House/*/FrontDoor", "door"),
    ("House/*/BasementDoor", "door"),
    ("House/*/Floor/*", "wood_floor"),
    ("House/GroundFloor/Walls/OuterWalls/*", "brick"),
    ("House/UpperFloor/Walls/OuterWalls/*", "brick"),
    ("House/*/Walls/*", "plaster"),
    ("House/*/Stairs*", "wood_floor"),
    ("House/*/StairSides/*", "plaster"),
    ("House/*/Sofa", "#6a4d6e"),
    ("House/*/Fridge", "#dedbd4"),
    ("House/*/Bathtub", "#e6e4de"),
    ("House/*/Mattress", "#c7c1d8"),
    ("House/*/Boiler", "#8c8f94"),
    ("House/*/CounterEast", "#c9c2b6"),
    ("House/*/Island", "#c9c2b6"),
    ("*", None),  # the rest keep their layer's look
]
LAYER_SURFACES = {FURNITURE: "wood", DOORS: "door"}


def surface_fields(look):
    """MeshRenderer fields for a surface name or a plain "#rrggbb" colour."""
    if look.startswith("#"):
        return {"colour": look}
    texture, tiling, tint = SURFACES[look]
    return {"colour": tint, "texture": f"textures/{texture}.png", "tiling": tiling}


def dress(objects, where=""):
    """Gives each drawn box its surface, by path (DRESS_RULES) or else by layer."""
    for o in objects:
        path = f"{where}/{o['name']}" if where else o["name"]
        look = next(rule for pattern, rule in DRESS_RULES if fnmatch.fnmatchcase(path, pattern))
        look = look or LAYER_SURFACES.get(o.get("layer"))
        for c in o.get("components", []):
            fields = c.get("fields", {})
            if c["type"] == "MeshRenderer" and look and fields.get("colour") in LAYER_COLOURS.values():
                fields.update(surface_fields(look))
        dress(o.get("children", []), path)
    return objects


def plaster_lining(objects, where=""):
    """The house's outer walls above ground are brick (dress); inside, each piece gets a 2 cm
    plaster lining a millimetre in front of its inner face, on the same object and without a
    collider of its own. From outside the lining lies wholly behind the brick and is not drawn;
    a brick face with plaster behind it would be drawn twice over the whole front."""
    outward = {"Front": (0, 0, -1), "Back": (0, 0, 1), "West": (-1, 0, 0), "East": (1, 0, 0)}
    for o in objects:
        path = f"{where}/{o['name']}" if where else o["name"]
        parts = path.split("/")
        if len(parts) >= 4 and parts[0] == "House" and parts[1] != "Basement" and parts[3] == "OuterWalls":
            side = parts[4] if len(parts) > 4 else None
            box = next((c for c in o.get("components", []) if c["type"] == "BoxCollider"), None)
            if side in outward and box:
                o["components"].append(lining_for(box["fields"]["size"], outward[side]))
        plaster_lining(o.get("children", []), path)
    return objects


GROUND_TILE = 5.0  # metres: the lawn and the street are drawn in tiles this size at most


def tile_ground(objects, where=""):
    """Draws the lawn's and the street's big slabs as tiles, a renderer each on the slab's own
    object: a tile wholly behind a hedge or the house is then left out, not the whole lawn
    drawn for the strip of it that shows."""
    for o in objects:
        path = f"{where}/{o['name']}" if where else o["name"]
        if fnmatch.fnmatchcase(path, "Garden/Lawn/*") or path == "Enviroment/Street":
            look = next(c for c in o["components"] if c["type"] == "MeshRenderer")
            sx, sy, sz = look["fields"]["size"]
            nx, nz = math.ceil(sx / GROUND_TILE), math.ceil(sz / GROUND_TILE)
            tiles = []
            for i in range(nx):
                for k in range(nz):
                    fields = dict(look["fields"], size=vec(sx / nx, sy, sz / nz),
                                  center=vec(-sx / 2 + (i + 0.5) * sx / nx, 0, -sz / 2 + (k + 0.5) * sz / nz))
                    tiles.append(comp("MeshRenderer", **fields))
            o["components"] = [c for c in o["components"] if c is not look] + tiles
        tile_ground(o.get("children", []), path)
    return objects


def plaster_ceilings(objects, where=""):
    """Under the upper floor's slabs and the roof, a 2 cm plaster box a millimetre below: the
    rooms' ceilings, which would otherwise show the floorboards or the tiles above them."""
    for o in objects:
        path = f"{where}/{o['name']}" if where else o["name"]
        if fnmatch.fnmatchcase(path, "House/UpperFloor/Floor/*") or path == "House/Roof":
            box = next(c for c in o["components"] if c["type"] == "BoxCollider")
            x, y, z = box["fields"]["size"]
            o["components"].append(comp("MeshRenderer", primitive="Box", center=vec(0, -(y / 2 + 0.011), 0),
                                        size=vec(x, 0.02, z), **surface_fields("plaster")))
        plaster_ceilings(o.get("children", []), path)
    return objects


def lining_for(size, out):
    axis = 0 if out[0] else 2  # the axis the wall faces along
    centre, extent = [0.0, 0.0, 0.0], list(size)
    centre[axis] = -out[axis] * (size[axis] / 2 + 0.011)
    extent[axis] = 0.02
    return comp("MeshRenderer", primitive="Box", center=vec(*centre), size=vec(*extent),
                **surface_fields("plaster"))


def plain_box(size, colour, center=None, lit=True, primitive="Box"):
    fields = {"primitive": primitive, "size": vec(*size), "colour": colour}
    if center is not None:
        fields["center"] = vec(*center)
    if not lit:
        fields["lit"] = False
    return comp("MeshRenderer", **fields)


# Windows on the outside of the house: (wall, storey floor, position along the wall, lit).
WINDOW_W, WINDOW_H, WINDOW_SILL = 1.1, 1.2, 0.9
WINDOWS = [
    ("Front", GROUND_Y, -6.5, True), ("Front", GROUND_Y, -4.2, True), ("Front", GROUND_Y, 4.2, False),
    ("Front", GROUND_Y, 6.5, True), ("Front", UPPER_Y, -5.5, False), ("Front", UPPER_Y, 0.0, True),
    ("Front", UPPER_Y, 5.5, True), ("Back", GROUND_Y, 3.4, True), ("Back", GROUND_Y, -5.5, False),
    ("Back", UPPER_Y, -5.5, True), ("Back", UPPER_Y, 5.5, False), ("West", GROUND_Y, -3.0, True),
    ("West", UPPER_Y, 3.0, False), ("East", GROUND_Y, -3.0, False), ("East", UPPER_Y, 3.0, True),
]
LIT_WINDOW, DARK_WINDOW, WINDOW_FRAME = "#ffcf86", "#2c3550", "#ece6da"


def window(name, wall, floor_y, along, lit):
    """A curtained window on the brick: a frame, the pane (warm when the room behind is lit) and
    its cross bars, all a few centimetres proud of the wall, drawn only."""
    face = {"Front": (0, -1), "Back": (0, 1), "West": (-1, 0), "East": (1, 0)}[wall]
    out = WALL / 2 + 0.02  # on the brick
    x = face[0] * (HOUSE_X + out) if face[0] else along
    z = face[1] * (HOUSE_Z + out) if face[1] else along
    y = floor_y + WINDOW_SILL + WINDOW_H / 2

    def flat(w, h, depth):  # a box lying on the wall: w along it, h up, depth out of it
        return (depth, h, w) if face[0] else (w, h, depth)

    def proud(d):  # centre offset out of the wall
        return (face[0] * d, 0, face[1] * d)

    pane = LIT_WINDOW if lit else DARK_WINDOW
    return obj(name, position=(x, y, z), components=[
        plain_box(flat(WINDOW_W + 0.16, WINDOW_H + 0.16, 0.04), WINDOW_FRAME),
        plain_box(flat(WINDOW_W, WINDOW_H, 0.04), pane, center=proud(0.01), lit=not lit),
        plain_box(flat(0.06, WINDOW_H, 0.04), WINDOW_FRAME, center=proud(0.02)),
        plain_box(flat(WINDOW_W, 0.06, 0.04), WINDOW_FRAME, center=proud(0.02)),
    ])


def house_props():
    """What the task texts name around and in the house: the front steps, the windows, the
    porch lamp, the fuse box, the chest in the secret room."""
    front = -HOUSE_Z - WALL / 2
    steps = group("FrontSteps", [
        extent_box("Lower", -1.2, 1.2, 0.0, 0.08, front - 0.9, front, GROUND),
        extent_box("Upper", -0.9, 0.9, 0.08, 0.16, front - 0.45, front, GROUND),
    ])
    path = obj("FrontPath", position=(0, 0.005, (front - 0.9 + STREET_Z) / 2),
               components=[comp("MeshRenderer", primitive="Box", size=vec(1.4, 0.01, front - 0.9 - STREET_Z),
                                **surface_fields("concrete"))])
    lamp = obj("PorchLamp", position=(0, DOOR_H + 0.35, front - 0.08),
               components=[plain_box((0.22, 0.3, 0.16), "#ffe0a0", lit=False)])
    fuse_box = obj("FuseBox", position=(-HALL + WALL / 2 + 0.04, 1.45, -5.0),
                   components=[plain_box((0.08, 0.5, 0.4), "#7d848c")])
    chest = obj("Chest", position=(6.5, BASEMENT_Y + 0.3, -5.0), layer=FURNITURE, components=[
        box_collider((1.0, 0.6, 0.6)),
        comp("MeshRenderer", primitive="Box", size=vec(1.0, 0.6, 0.6), **surface_fields("door")),
        plain_box((1.04, 0.08, 0.64), "#3a3430", center=(0, 0.18, 0)),
    ])
    windows = group("Windows", [window(f"{wall}{i}", wall, y, along, lit)
                                for i, (wall, y, along, lit) in enumerate(WINDOWS)])
    return group("Props", [steps, path, lamp, fuse_box, chest, windows])


def flower_pot_plant():
    """The red flower pot's flowers: a green mound with red blooms, so it reads from the path."""
    blooms = [(-0.12, 0.05, 0.1), (0.13, 0.08, -0.05), (0.0, 0.12, -0.12), (0.05, 0.02, 0.16), (-0.14, 0.1, -0.1)]
    return obj("Plant", position=(0, 0.42, 0), components=[
        plain_box((0.62, 0.4, 0.62), "#3f7a34", primitive="Sphere"),
        *[plain_box((0.14, 0.14, 0.14), "#e0322a", center=(x, y + 0.12, z), primitive="Sphere")
          for x, y, z in blooms],
    ])


def lighting():
    """A low sun in the south-west behind the street, a dusk sky and its haze."""
    return obj("Lighting", components=[
        comp("DirectionalLight", direction=vec(0.42, -0.34, 0.84), colour="#ffb27a", intensity=0.95,
             ambient="#6a6f90", groundAmbient="#5e5455"),
        comp("Sky", zenith="#1d2350", horizon="#e0926c", below="#3a3040", fogDensity=0.014),
    ])


# The player as others see him, shown only in third person (ThirdPersonModel drives its Animator
# from his body): feet at the object's origin, 1.8 m tall like the capsule, facing +z as he does.
def player_body():
    return obj("Body", active=False, components=[
        comp("Animator", controller="animation/humanoid.json"),
        comp("HumanoidFigure", height=1.8, shirtColour="#2f6152", trousersColour="#33466e",
             skinColour="#d6a583", hairColour="#2a2522", shoeColour="#26221f"),
    ])


# ---- The scene --------------------------------------------------------------------------------


def scene():
    return {
        "objects": sounds([
            lighting(),
            surroundings(),
            start_points(),
            garden(),
            house(),
            tasks(),
            hiding_zones(),
            neighbour(),
            npc_manager(),
            player(),
            neighbour_camera(),
            managers(),
            hud(),
            level_bounds(),
        ]),
        "templates": [task_row()],
    }


# ---- Output: pretty, stable, short lines where they fit ---------------------------------------

WIDTH = 120


def dumps(value, indent=0):
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    expandable = isinstance(value, (dict, list)) and value
    has_tree = isinstance(value, dict) and "children" in value
    if not expandable or (len(flat) + indent <= WIDTH and not has_tree):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def check_plot(objects, offset=(0.0, 0.0, 0.0), where=""):
    """Everything but the surroundings lies on the 40 x 40 m plot. Parents here are only moved,
    never turned, except the neighbour, whose children stay within a metre of him."""
    for o in objects:
        path = f"{where}/{o['name']}" if where else o["name"]
        if path == "Enviroment" or path == "HUD":
            continue
        at = [offset[i] + o.get("position", [0, 0, 0])[i] for i in range(3)]
        assert abs(at[0]) <= 20 and abs(at[2]) <= 20, f"{path} at {at} lies off the plot"
        check_plot(o.get("children", []), at, path)


# ---- Motion on the HUD's popups (docs/ui-motion.md) ------------------------------------------

# Only motion that never stands between a click and its button: the buttons and titles pulse in
# place (clicks are tested against the unscaled rectangle), in real time, so the paused game's
# popups move too.
HUD_MOTION = {
    "HUD/PopupGameStart/Panel/StartButton": comp("SimpleScale", finalSize=[1.05, 1.05, 1], time=0.8,
                                                 easeType="InOutSine"),
    "HUD/PopupGameOver/Panel/Title": comp("SimpleScale", finalSize=[1.08, 1.08, 1], time=0.6, easeType="InOutSine"),
    "HUD/PopupGameComplete/Panel/Title": comp("SimpleScale", finalSize=[1.08, 1.08, 1], time=0.6,
                                              easeType="InOutSine"),
    "HUD/PopupPause/Panel/Title": comp("SimpleScale", finalSize=[1.06, 1.06, 1], time=1.0, easeType="InOutSine"),
}


def hud_motion(objects, where=""):
    for o in objects:
        path = f"{where}/{o['name']}" if where else o["name"]
        if path in HUD_MOTION:
            o.setdefault("components", []).append(HUD_MOTION[path])
        hud_motion(o.get("children", []), path)
    return objects


# ---- Settings in the pause menu -----------------------------------------------------------------
# The pause popup grows a Settings button; the settings popup, the new-game confirmation its
# "Reset progress" opens, and the loading overlay that confirmation enters the level by join the
# HUD over the pause popup. The pieces are the main menu's (menu_parts.py).

PAUSE_SETTINGS = "HUD/PopupSettings"
PAUSE_RESET = "HUD/PopupResetGame"
PAUSE_LOADING = "HUD/Loading"


def settings_in_pause(objects):
    import menu_parts  # it builds on this file's helpers, so only once they are all defined

    pause = find(objects, "HUD/PopupPause/Panel")
    next(c for c in pause["components"] if c["type"] == "UiRect")["fields"]["sizeDelta"] = vec(560, 510)
    for child in pause["children"]:
        at = next(c for c in child["components"] if c["type"] == "UiRect")["fields"]
        at["anchoredPosition"] = vec(at["anchoredPosition"][0], at["anchoredPosition"][1] + 45)
    pause["children"].append(menu_parts.button(
        "SettingsButton", "Settings", [menu_parts.binding(PAUSE_SETTINGS, "SettingsPopup", "Show")],
        rect((300, 70), pos=(0, -175))))
    hud = find(objects, "HUD")
    hud["children"] += [
        menu_parts.settings_popup(PAUSE_SETTINGS, PAUSE_RESET),
        menu_parts.reset_popup(PAUSE_RESET, PAUSE_LOADING),
        menu_parts.loading_overlay(PAUSE_LOADING, "A new game: the gate key lies by the front steps."),
    ]
    return objects


def render():
    content = scene()
    hud_motion(content["objects"])
    tile_ground(plaster_ceilings(plaster_lining(dress(content["objects"]))))
    settings_in_pause(content["objects"])
    import neighbour_hud  # builds on this file's helpers, so only once they are all defined
    neighbour_hud.install(content["objects"])
    import nights  # it builds on this file's helpers, as menu_parts does

    nights.add_nights(content["objects"], content["templates"])
    check_plot(content["objects"])
    return dumps(content) + "\n"


def generate(scene_path, render_scene, script, description):
    """The command line of a scene generator: writes the scene, prints it (--stdout) or says
    whether the committed one is current (--check, exit 1 if not)."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="exit 1 if the committed scene differs")
    parser.add_argument("--stdout", action="store_true", help="print the scene instead of writing it")
    args = parser.parse_args()
    text_out = render_scene()
    if args.stdout:
        sys.stdout.write(text_out)
        return 0
    if args.check:
        current = scene_path.read_text(encoding="utf-8") if scene_path.exists() else None
        if current != text_out:
            print(f"{scene_path.relative_to(ROOT)} is out of date: run {script}", file=sys.stderr)
            return 1
        return 0
    scene_path.write_text(text_out, encoding="utf-8")
    print(f"wrote {scene_path.relative_to(ROOT)}")
    return 0


def main():
    return generate(SCENE, render, "scripts/level/gameplay.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
