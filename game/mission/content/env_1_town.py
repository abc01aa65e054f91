"""Environment 1's play area beyond the outpost: walled compounds with flat-roofed houses (some
with a ladder to the roof), the streets between them with cover, the market and the fuel depot
south of the gate, and sand berms round the edge. It names the places the level table uses
(`places()`), the objects levels switch on and off (`switchables()`) and where spawn points may
stand (`spawn_area()`)."""

import math

from gameplay_env_1 import art, block, ladder, mesh, obj, textured, wall_run, LADDER_STANDOFF, SPAWN

# The outpost itself (gameplay_env_1): walls x -20..20, z -12..24, the south gate at x -4..4 and
# the east gate at z 4..12.
OUTPOST = (-20, 20, -12, 24)
# The town inside the berms.
BOUNDS = (-72, 72, -66, 78)

PLASTER = ["#E2D3B5", "#D8C7A4", "#E8DCC4", "#CFBE9C"]

# name, centre x, z, size w (x), d (z), gate side, house (offset x, z, width, depth, height,
# ladder side or None). The gate is a 6 m gap in the middle of that side.
COMPOUNDS = [
    ("W1", -49, -43, 30, 22, "E", (-5, -2, 11, 8, 6.0, "N")),
    ("W2", -49, -7, 30, 22, "E", (-6, 2, 10, 9, 4.5, None)),
    ("W3", -49, 29, 30, 22, "E", (-5, 3, 12, 8, 7.5, "S")),
    ("W4", -49, 63, 30, 22, "S", (4, 4, 10, 8, 5.0, "W")),
    ("E1", 49, -43, 30, 22, "W", (5, 2, 12, 8, 5.0, "S")),
    ("E2", 49, -7, 30, 22, "W", (6, -2, 10, 9, 6.5, "N")),
    ("E3", 49, 29, 30, 22, "W", (5, 3, 11, 8, 4.5, None)),
    ("E4", 49, 63, 30, 22, "S", (-4, 4, 10, 8, 6.0, "E")),
    ("N1", -14, 58, 24, 30, "S", (0, 7, 12, 9, 7.0, "E")),
    ("N2", 14, 58, 24, 30, "S", (0, 6, 11, 10, 5.5, "W")),
]

SIDES = {"N": (0, 1), "S": (0, -1), "E": (1, 0), "W": (-1, 0)}
LADDER_FACING = {"N": 0, "S": 180, "E": 90, "W": -90}


def compound_walls(name, cx, cz, w, d, gate):
    x0, x1, z0, z1 = cx - w / 2, cx + w / 2, cz - d / 2, cz + d / 2
    gap = 3.0
    runs = []
    for side, (ax, az, bx, bz) in {"S": (x0, z0, x1, z0), "N": (x0, z1, x1, z1),
                                   "W": (x0, z0, x0, z1), "E": (x1, z0, x1, z1)}.items():
        if side != gate:
            runs += wall_run(f"{side} Wall", ax, az, bx, bz)
            continue
        mx, mz = (ax + bx) / 2, (az + bz) / 2
        if az == bz:
            runs += wall_run(f"{side} Wall A", ax, az, mx - gap, bz) + wall_run(f"{side} Wall B", mx + gap, az, bx, bz)
        else:
            runs += wall_run(f"{side} Wall A", ax, az, bx, mz - gap) + wall_run(f"{side} Wall B", ax, mz + gap, bx, bz)
    return runs


def house(i, x, z, w, d, h, ladder_side):
    """A flat-roofed plastered house; with a ladder its roof is walkable and has a parapet on the
    other three sides."""
    plaster = textured("Cube", PLASTER[i % len(PLASTER)], "plaster.png", (w / 2.5, h / 2.4))
    roof_look = textured("Cube", "#A39A88", "concrete.png", (w / 2.5, d / 2.5))

    def part(name, pos, size, look=None, tag="concrete"):
        return obj(name, pos, size, comps=[look or plaster, {"type": "BoxCollider"}], tag=tag)

    kids = [part("Body", (0, h / 2, 0), (w, h, d)), part("Roof", (0, h + 0.1, 0), (w, 0.2, d), roof_look)]
    door_side = "S" if ladder_side != "S" else "N"
    dz = -d / 2 - 0.03 if door_side == "S" else d / 2 + 0.03
    kids.append(obj("Door", (0, 1.2, dz), (1.6, 2.4, 0.06), tag="wood",
                    comps=[textured("Cube", "#8A6A48", "wood_planks.png", (1, 2))]))
    for k, wx in enumerate((-w / 3, w / 3)):
        kids.append(obj(f"Window {k + 1}", (wx, min(h - 1.2, 3.2), dz), (1.4, 0.9, 0.06),
                        comps=[mesh("Cube", "#222A30")]))
    if ladder_side:
        py = h + 0.2 + 0.45
        for side, (sx, sz) in SIDES.items():
            if side == ladder_side:
                continue
            if sx:
                kids.append(part(f"Parapet {side}", (sx * w / 2, py, 0), (0.3, 0.9, d + 0.3)))
            else:
                kids.append(part(f"Parapet {side}", (0, py, sz * d / 2), (w + 0.3, 0.9, 0.3)))
        sx, sz = SIDES[ladder_side]
        at = (sx * (w / 2 + LADDER_STANDOFF), 0, sz * (d / 2 + LADDER_STANDOFF))
        kids.append(ladder("Ladder", at, h + 0.2, LADDER_FACING[ladder_side]))
        kids.append(art("Roof Sandbags", "Sandbags", (-sx * w / 4, h + 0.2, -sz * d / 4 + (0.8 if sx else 0)),
                        90 if sz else 0, "Dirt", box=((2.0, 0.55, 0.36), (0, 0.27, 0))))
    return obj("House", (x, 0, z), children=kids)


def yard_cover(i, cx, cz, w, d, hx, hz, hw, hd):
    """A few pieces of cover in the yard, on the side away from the house."""
    ox = -1 if hx > 0 else 1
    pieces = [
        ("Sandbags", (ox * w / 4, -d / 5), 0, ((2.0, 0.55, 0.36), (0, 0.27, 0)), "Dirt"),
        ("ConcreteBarrier", (ox * (w / 4 + 4), d / 6), 90, ((2.0, 1.0, 0.7), (0, 0.5, 0)), "concrete"),
        ("CrateWood", (ox * (w / 2 - 2), -d / 2 + 2), 15 * i, ((1, 1, 1), (0, 0.5, 0)), "wood"),
        ("CrateWood", (ox * (w / 2 - 2), -d / 2 + 3.1), 30 + 15 * i, ((1, 1, 1), (0, 0.5, 0)), "wood"),
    ]
    if i % 2:
        pieces.append(("Jeep", (ox * w / 6, d / 4 - 1), 70 + 20 * i, ((2.4, 1.6, 3.8), (0, 0.8, -0.1)), "metal"))
    else:
        pieces.append(("Tent", (ox * w / 6, d / 4 - 1), 90, ((4.0, 2.5, 5.0), (0, 1.25, 0)), "wood"))
    out = []
    for k, (kind, (x, z), yaw, box, tag) in enumerate(pieces):
        out.append(art(f"{kind} {k + 1}", kind, (x, 0, z), yaw, tag, box=box))
    return out


def compounds():
    out = []
    for i, (name, cx, cz, w, d, gate, (hx, hz, hw, hd, h, lad)) in enumerate(COMPOUNDS):
        kids = compound_walls(name, 0, 0, w, d, gate)
        kids.append(house(i, hx, hz, hw, hd, h, lad))
        kids += yard_cover(i, cx, cz, w, d, hx, hz, hw, hd)
        out.append(obj(f"Compound {name}", (cx, 0, cz), children=kids))
    return out


# Cover along the streets, the market stalls and the fuel depot: kind, x, z, yaw.
STREET_COVER = [
    ("ConcreteBarrier", -27, -30, 90), ("ConcreteBarrier", -28, 12, 80), ("Sandbags", -30, 44, 0),
    ("ConcreteBarrier", 27, -28, 90), ("Sandbags", 29, 12, 90), ("ConcreteBarrier", 28, 45, 100),
    ("CarWreck", -24, -20, 20), ("CarWreck", 25, 30, 200), ("Container", 6, 33, 90), ("Container", -8, 36, 0),
    ("Sandbags", -3, 40, 0), ("ConcreteBarrier", 9, 40, 0), ("Rubble", -6, -24, 0), ("Rubble", 36, -22, 40),
    ("CarWreck", 4, -56, 110), ("ConcreteBarrier", -5, -52, 0), ("Rubble", -38, 12, 10), ("Rubble", 38, 46, 70),
    ("Container", -62, -22, 0), ("Container", 62, 12, 0), ("Sandbags", 0, 76, 0), ("CarWreck", -36, 80 - 10, 60),
]
MARKET = [("TentCommand", -24, -44, 0), ("Tent", -14, -40, 90), ("Tent", -14, -50, 90), ("Table", -19, -38, 0),
          ("Table", -20, -52, 20), ("CrateWood", -27, -36, 10), ("CrateWood", -27, -37.2, 40),
          ("Pallet", -11, -45, 0), ("FenceWood", -28, -47, 90), ("FenceWood", -28, -44, 90)]
DEPOT = [("Container", 16, -40, 0), ("Container", 24, -40, 0), ("Container", 28, -52, 90),
         ("OilDrum", 14, -50, 0), ("OilDrum", 14.8, -50.4, 0), ("OilDrum", 14.3, -49.3, 0),
         ("BarrelExplosive", 19, -55, 0), ("TyreStack", 22, -48, 0), ("CrateMetal", 12, -44, 0)]
BOXES = {
    "ConcreteBarrier": ((2.0, 1.0, 0.7), (0, 0.5, 0)), "Sandbags": ((2.0, 0.55, 0.36), (0, 0.27, 0)),
    "CarWreck": ((2.0, 1.4, 4.2), (0, 0.7, 0)), "Container": ((2.44, 2.59, 6.06), (0, 1.295, 0)),
    "Rubble": ((2.4, 0.6, 2.4), (0, 0.3, 0)), "TentCommand": ((5.0, 3.0, 6.0), (0, 1.5, 0.4)),
    "Tent": ((4.0, 2.5, 5.0), (0, 1.25, 0)), "Table": ((1.6, 0.8, 0.9), (0, 0.4, 0)),
    "CrateWood": ((1, 1, 1), (0, 0.5, 0)), "Pallet": ((1.2, 0.14, 1.12), (0, 0.07, 0)),
    "FenceWood": ((3.0, 1.2, 0.15), (0, 0.6, 0)), "CrateMetal": ((1.04, 1.04, 1.04), (0, 0.5, 0)),
    "OilDrum": ((0.6, 0.9, 0.6), (0, 0.45, 0)), "BarrelExplosive": ((0.6, 0.9, 0.6), (0, 0.45, 0)),
    "TyreStack": ((0.9, 0.8, 0.9), (0, 0.4, 0)),
}
TAGS = {"Container": "metal", "CarWreck": "metal", "OilDrum": "metal", "BarrelExplosive": "metal",
        "CrateMetal": "metal", "TyreStack": "Dirt", "Sandbags": "Dirt", "Rubble": "concrete",
        "ConcreteBarrier": "concrete"}


def placed(group, items):
    return obj(group, (0, 0, 0), children=[
        art(f"{kind} {i + 1}", kind, (x, 0, z), yaw, TAGS.get(kind, "wood"), box=BOXES[kind])
        for i, (kind, x, z, yaw) in enumerate(items)])


def berms():
    x0, x1, z0, z1 = BOUNDS
    sand = textured("Cube", "#C8A26A", "sand.png", (20, 1))
    h = 3.0

    def berm(name, pos, size):
        return obj(name, pos, size, comps=[sand, {"type": "BoxCollider"}], tag="Dirt")

    return obj("Berms", (0, 0, 0), children=[
        berm("Berm South", ((x0 + x1) / 2, h / 2, z0 - 2), (x1 - x0 + 8, h, 4)),
        berm("Berm North", ((x0 + x1) / 2, h / 2, z1 + 2), (x1 - x0 + 8, h, 4)),
        berm("Berm West", (x0 - 2, h / 2, (z0 + z1) / 2), (4, h, z1 - z0)),
        berm("Berm East", (x1 + 2, h / 2, (z0 + z1) / 2), (4, h, z1 - z0)),
    ])


def roads():
    return obj("Roads", (0, 0, 0), children=[
        obj("South Road", (0, 0.012, -39), (8, 0.02, 54), comps=[textured("Cube", "#D8C09A", "dirt.png", (3, 20))]),
        obj("West Street", (-27, 0.012, 6), (9, 0.02, 140), comps=[textured("Cube", "#D8C09A", "dirt.png", (3, 50))]),
        obj("East Street", (27, 0.012, 6), (9, 0.02, 140), comps=[textured("Cube", "#D8C09A", "dirt.png", (3, 50))]),
        obj("Plaza", (0, 0.012, 33), (45, 0.02, 16), comps=[textured("Cube", "#E0D0B0", "gravel.png", (30, 10))]),
    ])


def build():
    """The town's objects, to go under the scene's "Level"."""
    return [obj("Town", (0, 0, 0), children=[
        *compounds(), placed("Street Cover", STREET_COVER), placed("Market", MARKET), placed("Fuel Depot", DEPOT),
        berms(), roads()])]


def switchables():
    """Objects levels switch on at their start (all start off): roadblocks that close a street and
    change the routes, and a burning wreck on the plaza."""
    def barriers(name, points, yaw):
        return obj(name, (0, 0, 0), active=False, children=[
            art(f"Barrier {i + 1}", "ConcreteBarrier", (x, 0, z), yaw, "concrete", box=BOXES["ConcreteBarrier"])
            for i, (x, z) in enumerate(points)])

    return [
        barriers("Roadblock South Road", [(-3, -30), (-1, -30), (1, -30), (3, -30)], 0),
        barriers("Roadblock West Street", [(-30, -20), (-28, -20), (-26, -20), (-24, -20)], 0),
        barriers("Roadblock East Street", [(24, 38), (26, 38), (28, 38), (30, 38)], 0),
        barriers("Roadblock North Alley", [(-1, 45), (1, 45)], 0),
        obj("Burning Wreck", (6, 0, 28), active=False, children=[
            art("Wreck", "CarWreck", (0, 0, 0), 35, "metal", box=BOXES["CarWreck"]),
            obj("Fire", (0, 1.2, 0), rot=(-90, 0, 0), comps=[{"type": "ParticleSystem", "preset": "smoke", "loop": True},
                                           {"type": "Light", "lightType": "Point", "color": "#FF8A30",
                                            "intensity": 2, "range": 10}]),
        ]),
    ]


def places():
    """Named points the level table starts levels and places spawners at: (x, y, z)."""
    p = {
        "outpost.south": tuple(SPAWN), "outpost.yard": (0, 0, 6), "outpost.west": (-11, 0, -3),
        "outpost.east": (14, 0, 6), "outpost.north": (0, 0, 20), "outpost.roof": (-10, 6.2, 14),
        "outpost.tower": (13, 5.08, 18), "outpost.range": (-15, 0, 6),
        "gate.south": (0, 0, -17), "gate.east": (25, 0, 8), "south.road": (0, 0, -36), "south.end": (0, 0, -60),
        "market": (-19, 0, -45), "depot": (20, 0, -46), "plaza": (0, 0, 31), "plaza.west": (-18, 0, 33),
        "plaza.east": (18, 0, 33), "north.alley": (0, 0, 52), "north.end": (6, 0, 75),
        "west.street": (-27, 0, 0), "west.south": (-27, 0, -58), "west.north": (-30, 0, 50),
        "east.street": (27, 0, 0), "east.south": (27, 0, -58), "east.north": (30, 0, 50),
        "nw.corner": (-62, 0, 76), "ne.corner": (62, 0, 76), "sw.corner": (-64, 0, -60), "se.corner": (64, 0, -60),
    }
    for name, cx, cz, w, d, gate, (hx, hz, hw, hd, h, lad) in COMPOUNDS:
        gx, gz = SIDES[gate]
        key = name.lower()
        p[key + ".gate"] = (cx + gx * (w / 2 + 4), 0, cz + gz * (d / 2 + 4))
        # The yard: just inside the gate.
        p[key + ".yard"] = (cx + gx * (w / 2 - 3.5), 0, cz + gz * (d / 2 - 3.5))
        if lad:
            p[key + ".roof"] = (cx + hx, h + 0.2, cz + hz)
    return p


def spawn_area():
    """Candidate spawn point positions: a grid over the town (the level generator drops those that
    touch something solid)."""
    x0, x1, z0, z1 = BOUNDS
    step = 8.0
    out = []
    z = z0 + 3
    while z <= z1 - 3:
        x = x0 + 3
        while x <= x1 - 3:
            out.append((x, 0.0, z))
            x += step
        z += step
    return out


def face(from_xz, to_xz):
    """Yaw in degrees that turns +Z from one point towards another."""
    return round(math.degrees(math.atan2(to_xz[0] - from_xz[0], to_xz[1] - from_xz[1])), 1)
