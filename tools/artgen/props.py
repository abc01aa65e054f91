"""Props and scenery at real size in metres, standing on y = 0, facing +Z.

Scenery that never moves (walls, trees, buildings) is marked static so a level bakes it into a
few draw calls; things that move, break or get carried (barrels, vehicles, doors, flags) are
not. Moving parts are pivots of their own: Door's Hinge, Jeep's Wheel*, Helicopter's Rotor and
TailRotor, the Flag's Cloth.
"""
import math

import palette as P
from noise import hash01
from scene import instance, joint, light, obj, part

ST = {"static": True}


def sp(name, shape, pos, size, color, rot=None, **look):
    """A static part."""
    return part(name, shape, pos, size, color, rot, static=True, **look)


def crate_wood():
    s, t, dark = 1.0, 0.09, "#7A5430"
    kids = [sp("Box", "Cube", (0, s / 2, 0), (s - 0.02, s - 0.02, s - 0.02), P.WOOD_CRATE, texture="wood_planks")]
    h = s / 2
    for i, (x, z) in enumerate(((-1, -1), (-1, 1), (1, -1), (1, 1))):
        kids.append(sp(f"Post{i + 1}", "Cube", (x * (h - t / 2), h, z * (h - t / 2)), (t, s, t), dark))
    for i, y in enumerate((t / 2, s - t / 2)):
        kids.append(sp(f"RimX{i + 1}a", "Cube", (0, y, h - t / 2), (s, t, t), dark))
        kids.append(sp(f"RimX{i + 1}b", "Cube", (0, y, -h + t / 2), (s, t, t), dark))
        kids.append(sp(f"RimZ{i + 1}a", "Cube", (h - t / 2, y, 0), (t, t, s), dark))
        kids.append(sp(f"RimZ{i + 1}b", "Cube", (-h + t / 2, y, 0), (t, t, s), dark))
    diag = (s - 2 * t) * math.sqrt(2)
    kids.append(sp("BraceFront", "Cube", (0, h, h - 0.005), (diag, t * 0.9, 0.03), dark, rot=(0, 0, 45)))
    kids.append(sp("BraceBack", "Cube", (0, h, -h + 0.005), (diag, t * 0.9, 0.03), dark, rot=(0, 0, -45)))
    kids.append(sp("BraceLeft", "Cube", (-h + 0.005, h, 0), (0.03, t * 0.9, diag), dark, rot=(45, 0, 0)))
    kids.append(sp("BraceRight", "Cube", (h - 0.005, h, 0), (0.03, t * 0.9, diag), dark, rot=(-45, 0, 0)))
    return kids


def crate_metal():
    s = 1.0
    kids = [sp("Box", "Cube", (0, s / 2, 0), (s, s, s), "#9AA6AE", texture="metal_plate")]
    for i, y in enumerate((0.25, 0.75)):
        kids.append(sp(f"Rib{i + 1}", "Cube", (0, y, 0), (s + 0.03, 0.05, s + 0.03), "#5C666E"))
    for i, (x, y, z) in enumerate((x, y, z) for x in (-1, 1) for y in (0, 1) for z in (-1, 1)):
        kids.append(sp(f"Corner{i + 1}", "chamfer_box", (x * 0.47, 0.03 + y * 0.94, z * 0.47), (0.1, 0.1, 0.1),
                       "#3E454C"))
    kids.append(sp("Stencil", "Cube", (0, 0.5, s / 2 + 0.003), (0.5, 0.1, 0.005), "#E2C22A"))
    return kids


def ammo_crate():
    g = "#56603A"
    return [
        part("Box", "chamfer_box", (0, 0.17, 0), (0.62, 0.34, 0.36), g),
        part("Lid", "Cube", (0, 0.35, 0), (0.6, 0.03, 0.34), "#4A5432"),
        part("Stripe", "Cube", (0, 0.2, 0.183), (0.5, 0.05, 0.005), "#E2C22A"),
        part("HandleL", "Cube", (-0.33, 0.22, 0), (0.03, 0.03, 0.14), "#2E3222"),
        part("HandleR", "Cube", (0.33, 0.22, 0), (0.03, 0.03, 0.14), "#2E3222"),
        part("Latch", "Cube", (0, 0.3, 0.185), (0.06, 0.06, 0.02), "#2E3222"),
    ]


def barrel(body, ring, tex=None, hazard=False, lid=None):
    kids = [part("Body", "Cylinder", (0, 0.44, 0), (0.58, 0.88, 0.58), body, texture=tex)]
    for i, y in enumerate((0.02, 0.3, 0.58, 0.86)):
        kids.append(part(f"Rib{i + 1}", "Cylinder", (0, y, 0), (0.6, 0.03, 0.6), ring))
    kids.append(part("Lid", "Cylinder", (0, 0.885, 0), (0.54, 0.01, 0.54), lid or ring))
    kids.append(part("Bung", "Cylinder", (0.16, 0.9, 0.08), (0.06, 0.03, 0.06), "#2A2A2A"))
    if hazard:
        kids.append(part("Label", "Cube", (0, 0.5, 0.292), (0.2, 0.2, 0.01), "#F2D22E", rot=(0, 0, 45)))
        kids.append(part("Symbol", "cone6", (0, 0.5, 0.298), (0.08, 0.1, 0.01), "#1E1E1E"))
    return kids


def oil_drum():
    kids = barrel("#FFFFFF", "#4A3A2E", tex="rust", lid="#3A2E26")
    kids.append(part("Spill", "Cylinder", (0.12, 0.0025, 0.2), (0.7, 0.005, 0.5), "#141414"))
    return kids


def sandbags(length=2.0, rows=4):
    kids, bag_l, bag_h = [], 0.5, 0.2
    tones = ("#B39B6C", "#A68F60", "#BCA676", "#9E8A5E")
    for r in range(rows):
        n = int(length / bag_l) + (0 if r % 2 == 0 else -1)
        x0 = -length / 2 + bag_l / 2 + (0 if r % 2 == 0 else bag_l / 2)
        for i in range(n):
            h = hash01(r, i, 5)
            kids.append(sp(f"Bag{r + 1}_{i + 1}", "sandbag", (x0 + i * bag_l, bag_h / 2 + r * (bag_h - 0.03), 0),
                           (bag_l + 0.04, bag_h, 0.34 - 0.02 * r), tones[int(h * 4)], rot=(0, (h - 0.5) * 8, 0)))
    return kids


def concrete_barrier():
    return [sp("Barrier", "barrier", (0, 0, 0), (2.0, 1.0, 1.0), P.CONCRETE),
            sp("StripeL", "Cube", (-0.55, 0.55, 0.0), (0.3, 0.12, 0.27), "#C23A2E"),
            sp("StripeR", "Cube", (0.55, 0.55, 0.0), (0.3, 0.12, 0.27), "#E8E6E0")]


def wall(texture, color, length, height, thick, cap_color):
    return [sp("Wall", "Cube", (0, height / 2, 0), (length, height, thick), color, texture=texture,
               tiling=(length / (1 if texture == "brick" else 2), height / (1 if texture == "brick" else 2))),
            sp("Cap", "Cube", (0, height + 0.04, 0), (length + 0.04, 0.08, thick + 0.08), cap_color)]


def fence_wood():
    c, dark = "#A07850", "#6E4E30"
    kids = [sp("PostL", "Cube", (-1.45, 0.6, 0), (0.1, 1.2, 0.1), dark), sp("PostR", "Cube", (1.45, 0.6, 0),
                                                                             (0.1, 1.2, 0.1), dark),
            sp("RailLow", "Cube", (0, 0.3, -0.05), (3.0, 0.08, 0.04), dark),
            sp("RailHigh", "Cube", (0, 0.85, -0.05), (3.0, 0.08, 0.04), dark)]
    for i in range(12):
        x = -1.32 + i * 0.24
        kids.append(sp(f"Picket{i + 1}", "Cube", (x, 0.5 + 0.03 * hash01(i, 0, 9), -0.01), (0.1, 1.0, 0.025), c))
        kids.append(sp(f"Tip{i + 1}", "pyramid4", (x, 1.05 + 0.03 * hash01(i, 0, 9), -0.01), (0.1, 0.1, 0.025), c))
    return kids


def fence_chainlink():
    steel = "#7A8288"
    kids = [sp("PostL", "Cylinder", (-1.5, 1.0, 0), (0.06, 2.0, 0.06), steel),
            sp("PostR", "Cylinder", (1.5, 1.0, 0), (0.06, 2.0, 0.06), steel),
            sp("TopRail", "Cylinder", (0, 1.95, 0), (0.04, 3.0, 0.04), steel, rot=(0, 0, 90)),
            part("Mesh", "Quad", (0, 1.0, 0), (3.0, 1.9, 1), "#FFFFFF", texture="chainlink", tiling=(6, 4),
                 transparent=True, double_sided=True, static=True)]
    for i, y in enumerate((2.08, 2.2)):
        kids.append(sp(f"Wire{i + 1}", "Cylinder", (0, y, 0.04), (0.012, 3.0, 0.012), "#4A4E52", rot=(0, 0, 90)))
    kids.append(sp("ArmL", "Cube", (-1.5, 2.12, 0.03), (0.03, 0.3, 0.03), steel, rot=(-30, 0, 0)))
    kids.append(sp("ArmR", "Cube", (1.5, 2.12, 0.03), (0.03, 0.3, 0.03), steel, rot=(-30, 0, 0)))
    return kids


def ladder(height=3.0, color="#8A6038"):
    kids = [part("RailL", "Cube", (-0.22, height / 2, 0), (0.06, height, 0.06), color),
            part("RailR", "Cube", (0.22, height / 2, 0), (0.06, height, 0.06), color)]
    n = int(height / 0.3)
    for i in range(n):
        kids.append(part(f"Rung{i + 1}", "Cylinder", (0, 0.25 + i * 0.3, 0), (0.04, 0.44, 0.04), color,
                         rot=(0, 0, 90)))
    return kids


def door(metal=False):
    leaf_c = "#7E8A92" if metal else "#7A4E2C"
    frame_c = "#4A5258" if metal else "#5A3A22"
    w, h = 0.9, 2.05
    leaf = [part("Leaf", "Cube", (w / 2, h / 2, 0), (w, h, 0.05), leaf_c,
                 texture="metal_plate" if metal else None)]
    if metal:
        leaf += [part("Window", "Cube", (w / 2, 1.55, 0.027), (0.3, 0.3, 0.01), "#2A3A48", emission="#0A141C"),
                 part("PushBar", "Cube", (w / 2, 1.0, 0.045), (0.7, 0.05, 0.04), "#C8C8C0")]
    else:
        for i, (x, y) in enumerate(((0.25, 0.55), (0.65, 0.55), (0.25, 1.45), (0.65, 1.45))):
            leaf.append(part(f"Panel{i + 1}", "Cube", (x, y, 0.027), (0.28, 0.6, 0.012), "#8E5E36"))
    leaf += [part("Handle", "Cube", (w - 0.1, 1.0, 0.05), (0.12, 0.025, 0.04), P.BRASS),
             part("HandleBack", "Cube", (w - 0.1, 1.0, -0.05), (0.12, 0.025, 0.04), P.BRASS)]
    return [
        sp("JambL", "Cube", (-w / 2 - 0.05, h / 2 + 0.05, 0), (0.1, h + 0.1, 0.14), frame_c),
        sp("JambR", "Cube", (w / 2 + 0.05, h / 2 + 0.05, 0), (0.1, h + 0.1, 0.14), frame_c),
        sp("Lintel", "Cube", (0, h + 0.05, 0), (w + 0.2, 0.1, 0.14), frame_c),
        joint("Hinge", (-w / 2, 0, 0), None, leaf),
    ]


def tyre():
    return [part("Tyre", "torus", (0, 0.5, 0), (1, 1, 1), P.RUBBER, rot=(0, 90, 0)),
            part("Hub", "Cylinder", (0, 0.5, 0), (0.4, 0.2, 0.4), "#6E747A", rot=(0, 0, 90))]


def tyre_stack():
    kids = []
    for i in range(3):
        kids.append(part(f"Tyre{i + 1}", "torus", (0.03 * (i % 2), 0.15 + i * 0.29, 0), (1, 1, 1), P.RUBBER,
                         rot=(90, 17 * i, 0), static=True))
    return kids


def wheel(name, pos):
    """A wheel of radius 0.38 m on a pivot at its hub (it spins about its local X)."""
    return joint(name, pos, None, [
        part("Tyre", "torus", (0, 0, 0), (0.76, 0.76, 0.76), P.RUBBER, rot=(0, 90, 0)),
        part("Rim", "Cylinder", (0, 0, 0), (0.32, 0.2, 0.32), "#4E5A38", rot=(0, 0, 90))])


def jeep():
    g, dark = "#55613A", "#3A4228"
    return [
        part("Chassis", "Cube", (0, 0.55, 0), (1.5, 0.25, 3.3), dark),
        part("Body", "chamfer_box", (0, 0.85, -0.25), (1.6, 0.55, 2.5), g),
        part("Hood", "chamfer_box", (0, 0.92, 1.15), (1.5, 0.42, 1.1), g),
        part("Grille", "Cube", (0, 0.85, 1.71), (1.2, 0.4, 0.04), dark),
        part("HeadlightL", "Cylinder", (-0.5, 0.92, 1.73), (0.16, 0.03, 0.16), "#E8E2C8", rot=(90, 0, 0),
             emission="#3A3626"),
        part("HeadlightR", "Cylinder", (0.5, 0.92, 1.73), (0.16, 0.03, 0.16), "#E8E2C8", rot=(90, 0, 0),
             emission="#3A3626"),
        part("Bumper", "Cube", (0, 0.55, 1.78), (1.7, 0.14, 0.12), "#2A2E22"),
        part("FenderFL", "Cube", (-0.8, 0.98, 1.05), (0.28, 0.06, 0.9), g),
        part("FenderFR", "Cube", (0.8, 0.98, 1.05), (0.28, 0.06, 0.9), g),
        part("WindshieldFrame", "Cube", (0, 1.37, 0.58), (1.5, 0.55, 0.05), dark, rot=(-12, 0, 0)),
        part("Windshield", "Cube", (0, 1.37, 0.6), (1.36, 0.42, 0.03), P.GLASS, rot=(-12, 0, 0), transparent=True),
        part("SeatL", "Cube", (-0.38, 1.2, 0.0), (0.5, 0.12, 0.5), "#2A2A24"),
        part("SeatR", "Cube", (0.38, 1.2, 0.0), (0.5, 0.12, 0.5), "#2A2A24"),
        part("SeatBackL", "Cube", (-0.38, 1.45, -0.25), (0.5, 0.5, 0.1), "#2A2A24"),
        part("SeatBackR", "Cube", (0.38, 1.45, -0.25), (0.5, 0.5, 0.1), "#2A2A24"),
        part("Bench", "Cube", (0, 1.2, -1.05), (1.3, 0.12, 0.5), "#2A2A24"),
        part("SteeringWheel", "torus", (-0.38, 1.45, 0.42), (0.5, 0.5, 0.5), "#1E1E1E", rot=(55, 0, 0)),
        part("RollBarL", "Cube", (-0.72, 1.6, -0.55), (0.06, 0.9, 0.06), dark),
        part("RollBarR", "Cube", (0.72, 1.6, -0.55), (0.06, 0.9, 0.06), dark),
        part("RollBarTop", "Cube", (0, 2.03, -0.55), (1.5, 0.06, 0.06), dark),
        part("Star", "Cube", (0, 1.135, 1.2), (0.3, 0.005, 0.3), "#E8E6DA", rot=(0, 45, 0)),
        part("SpareTyre", "torus", (0, 1.0, -1.62), (0.76, 0.76, 0.76), P.RUBBER),
        part("JerryCan", "Cube", (0.55, 1.0, -1.6), (0.18, 0.34, 0.12), "#4E5A34"),
        wheel("WheelFL", (-0.78, 0.38, 1.05)), wheel("WheelFR", (0.78, 0.38, 1.05)),
        wheel("WheelBL", (-0.78, 0.38, -1.05)), wheel("WheelBR", (0.78, 0.38, -1.05)),
    ]


def watchtower():
    wood, dark = "#8A6A44", "#5E4428"
    kids = []
    for i, (x, z) in enumerate(((-1, -1), (-1, 1), (1, -1), (1, 1))):
        kids.append(sp(f"Leg{i + 1}", "Cube", (x * 1.3, 2.6, z * 1.3), (0.2, 5.3, 0.2), dark,
                       rot=(z * 2.5, 0, -x * 2.5)))
    for i, y in enumerate((1.2, 3.2)):
        for j, (axis, sgn) in enumerate((("x", 1), ("x", -1), ("z", 1), ("z", -1))):
            if axis == "x":
                kids.append(sp(f"Brace{i + 1}{j + 1}", "Cube", (0, y, sgn * 1.33), (3.6, 0.12, 0.08), wood,
                               rot=(0, 0, 33 * (1 if (i + j) % 2 else -1))))
            else:
                kids.append(sp(f"Brace{i + 1}{j + 1}", "Cube", (sgn * 1.33, y, 0), (0.08, 0.12, 3.6), wood,
                               rot=(33 * (1 if (i + j) % 2 else -1), 0, 0)))
    kids.append(sp("Platform", "Cube", (0, 5.0, 0), (3.4, 0.16, 3.4), "#E0C8A0", texture="wood_planks",
                   tiling=(3, 3)))
    for i, (x, z, w, d) in enumerate(((0, 1.65, 3.4, 0.08), (0, -1.65, 3.4, 0.08), (1.65, 0, 0.08, 3.4),
                                      (-1.65, 0, 0.08, 3.4))):
        kids.append(sp(f"Rail{i + 1}", "Cube", (x, 6.0, z), (w, 0.1, d), wood))
        wall_w = w if w > 1 else 0.06
        wall_d = d if d > 1 else 0.06
        if i != 0:  # the side facing +Z stays open above the rail
            kids.append(sp(f"Planks{i + 1}", "Cube", (x, 5.5, z), (wall_w, 0.9, wall_d), "#D8C098",
                           texture="wood_planks", tiling=(3, 1)))
        else:
            kids.append(sp("Sandbags", "Cube", (x, 5.35, z), (wall_w, 0.5, 0.3), "#A8925F"))
    for i, (x, z) in enumerate(((-1, -1), (-1, 1), (1, -1), (1, 1))):
        kids.append(sp(f"RoofPost{i + 1}", "Cube", (x * 1.6, 6.4, z * 1.6), (0.1, 2.6, 0.1), dark))
    kids.append(sp("Roof", "pyramid4", (0, 8.15, 0), (4.0, 1.0, 4.0), "#6E7670"))
    kids.append(instance("art/props/Ladder", "Ladder", pos=(0.0, 0, 2.0), rot=(-14, 0, 0),
                         scale=(1, 1.75, 1)))
    kids.append(part("Searchlight", "Cylinder", (1.4, 6.3, 1.4), (0.3, 0.35, 0.3), "#2E3236", rot=(70, 30, 0)))
    kids.append(part("SearchlightLens", "Cylinder", (1.47, 6.25, 1.57), (0.26, 0.02, 0.26), "#FFF4D0",
                     rot=(70, 30, 0), emission="#C8B890", lit=False))
    return kids


def tent():
    c, dark = P.CANVAS_OLIVE, "#24261C"
    kids = [sp("Canvas", "wedge", (0, 1.25, 0), (4.0, 2.5, 5.0), c),
            sp("Opening", "wedge", (0, 0.8, 2.49), (1.6, 1.6, 0.04), dark),
            sp("FlapL", "Cube", (-0.7, 0.9, 2.6), (0.9, 1.6, 0.03), "#5E6040", rot=(0, 35, 28)),
            sp("RidgePole", "Cylinder", (0, 2.55, 0), (0.06, 5.4, 0.06), "#5E4428", rot=(90, 0, 0))]
    for i, (x, z) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        kids.append(sp(f"Rope{i + 1}", "Cube", (x * 2.55, 0.75, z * 2.0), (0.015, 1.9, 0.015), "#C8BC98",
                       rot=(0, 0, x * 55)))
        kids.append(sp(f"Peg{i + 1}", "Cube", (x * 3.3, 0.08, z * 2.0), (0.05, 0.16, 0.05), "#5E4428"))
    return kids


def tent_command():
    c = "#7A7A54"
    return [sp("Walls", "Cube", (0, 1.0, 0), (5.0, 2.0, 6.0), c, texture="canvas", tiling=(2, 1)),
            sp("Roof", "wedge", (0, 2.6, 0), (5.3, 1.2, 6.3), "#6A6A48"),
            sp("Doorway", "Cube", (0, 0.95, 3.005), (1.3, 1.9, 0.02), "#22241A"),
            sp("Awning", "Cube", (0, 2.1, 3.6), (1.8, 0.04, 1.2), c, rot=(-12, 0, 0)),
            sp("AwningPoleL", "Cylinder", (-0.85, 1.05, 4.15), (0.05, 2.1, 0.05), "#5E4428"),
            sp("AwningPoleR", "Cylinder", (0.85, 1.05, 4.15), (0.05, 2.1, 0.05), "#5E4428"),
            sp("Sign", "Cube", (1.4, 1.6, 3.02), (0.6, 0.35, 0.02), "#E8E2D0"),
            sp("SignCross", "Cube", (1.4, 1.6, 3.035), (0.25, 0.08, 0.01), P.TEAM_RED)]


def tree_pine(snow=False):
    kids = [sp("Trunk", "prism6", (0, 1.1, 0), (0.36, 2.2, 0.36), P.BARK)]
    tiers = ((3.2, 2.6, 2.2), (2.5, 2.2, 3.6), (1.8, 1.9, 4.8), (1.0, 1.5, 5.9))
    for i, (d, h, y) in enumerate(tiers):
        kids.append(sp(f"Tier{i + 1}", "cone8", (0, y + h / 2, 0), (d, h, d), P.FOLIAGE[i % 2], rot=(0, 22 * i, 0)))
        if snow:
            kids.append(sp(f"Snow{i + 1}", "cone8", (0, y + h * 0.72, 0), (d * 0.56, h * 0.46, d * 0.56),
                           "#EEF3F8", rot=(0, 22 * i, 0)))
    return kids


def tree_palm():
    kids, y, x, lean = [], 0.0, 0.0, 0.0
    seg_h = 1.1
    for i in range(6):
        lean += 3.5
        w = 0.34 - i * 0.03
        kids.append(sp(f"Trunk{i + 1}", "prism6", (x, y + seg_h / 2, 0), (w, seg_h + 0.05, w), "#8A6E4B",
                       rot=(0, 0, -lean)))
        y += seg_h * math.cos(math.radians(lean))
        x += seg_h * math.sin(math.radians(lean))
    for k in range(8):
        kids.append(part(f"Frond{k + 1}", "frond", (x, y, 0), (2.4, 2.2, 2.6), P.FOLIAGE[2 + k % 2],
                         rot=(-12 + 10 * hash01(k, 0, 3), 45 * k + 10, 0), double_sided=True, static=True))
    for k in range(3):
        a = 2 * math.pi * k / 3
        kids.append(sp(f"Coconut{k + 1}", "Sphere", (x + 0.15 * math.cos(a), y - 0.15, 0.15 * math.sin(a)),
                       (0.18, 0.18, 0.18), "#5A4026"))
    return kids


def tree_leafy():
    kids = [sp("Trunk", "frustum8", (0, 1.4, 0), (0.55, 2.8, 0.55), P.BARK),
            sp("BranchL", "prism6", (-0.45, 2.9, 0.1), (0.18, 1.3, 0.18), P.BARK, rot=(0, 0, 40)),
            sp("BranchR", "prism6", (0.4, 3.1, -0.1), (0.16, 1.2, 0.16), P.BARK, rot=(10, 0, -35))]
    blobs = ((0, 4.4, 0, 3.0, "leaves_a"), (-1.1, 3.8, 0.3, 2.0, "leaves_b"), (1.1, 4.0, -0.2, 2.2, "leaves_a"),
             (0.2, 5.3, 0.2, 1.8, "leaves_b"), (-0.3, 4.0, -1.0, 1.9, "leaves_b"))
    for i, (x, y, z, s, m) in enumerate(blobs):
        kids.append(sp(f"Leaves{i + 1}", m, (x, y, z), (s, s * 0.85, s), P.FOLIAGE[2 + i % 3]))
    return kids


def rock(mesh, size, color):
    return [sp("Rock", mesh, (0, size[1] * 0.2, 0), size, color)]


def rock_cluster():
    return [sp("RockA", "rock_b", (0, 0.5, 0), (2.4, 1.6, 2.0), P.ROCK[1]),
            sp("RockB", "rock_a", (1.4, 0.25, 0.7), (1.0, 0.8, 1.1), P.ROCK[0], rot=(0, 40, 0)),
            sp("RockC", "rock_c", (-1.3, 0.15, 0.8), (0.7, 0.5, 0.6), P.ROCK[2], rot=(0, 70, 0))]


def bush(colors):
    return [sp("LeavesA", "leaves_b", (0, 0.45, 0), (1.3, 1.0, 1.2), colors[0]),
            sp("LeavesB", "leaves_a", (0.5, 0.35, 0.3), (0.9, 0.75, 0.9), colors[1]),
            sp("LeavesC", "leaves_b", (-0.45, 0.3, -0.25), (0.8, 0.65, 0.8), colors[2])]


def cactus():
    g = "#5E8A48"
    return [sp("Stem", "prism8", (0, 1.3, 0), (0.4, 2.6, 0.4), g),
            sp("StemTop", "dome", (0, 2.6, 0), (0.4, 0.3, 0.4), g),
            sp("ArmLLow", "prism8", (-0.38, 1.1, 0), (0.24, 0.5, 0.24), g, rot=(0, 0, 90)),
            sp("ArmLUp", "prism8", (-0.55, 1.5, 0), (0.24, 0.8, 0.24), g),
            sp("ArmLTop", "dome", (-0.55, 1.9, 0), (0.24, 0.2, 0.24), g),
            sp("ArmRLow", "prism8", (0.36, 1.6, 0), (0.22, 0.45, 0.22), g, rot=(0, 0, 90)),
            sp("ArmRUp", "prism8", (0.52, 1.95, 0), (0.22, 0.7, 0.22), g),
            sp("ArmRTop", "dome", (0.52, 2.3, 0), (0.22, 0.2, 0.22), g)]


def window(name, pos, rot_y=0.0, size=(1.0, 1.1)):
    w, h = size
    return joint(name, pos, (0, rot_y, 0), [
        sp("Glass", "Cube", (0, 0, 0), (w - 0.1, h - 0.1, 0.04), "#2E4A5E", emission="#0A1218"),
        sp("Frame", "Cube", (0, 0, -0.01), (w, h, 0.05), "#E8E2D4"),
        sp("Sill", "Cube", (0, -h / 2 - 0.04, 0.05), (w + 0.14, 0.08, 0.14), "#C8C0B0"),
        sp("ShutterL", "Cube", (-w / 2 - 0.23, 0, 0.03), (0.42, h, 0.04), "#3E6E8A"),
        sp("ShutterR", "Cube", (w / 2 + 0.23, 0, 0.03), (0.42, h, 0.04), "#3E6E8A")])


def house():
    L, W, H = 6.0, 5.0, 3.0
    pitch = math.degrees(math.atan2(1.6, W / 2))
    slope = math.hypot(1.6, W / 2) + 0.35
    return [
        sp("Walls", "Cube", (0, H / 2, 0), (L, H, W), "#EDE3D0", texture="plaster", tiling=(3, 1.5)),
        sp("Plinth", "Cube", (0, 0.2, 0), (L + 0.1, 0.4, W + 0.1), "#8A8478", texture="concrete"),
        sp("Attic", "wedge", (0, H + 0.8, 0), (W, 1.6, L), "#E4D8C2", rot=(0, 90, 0)),
        sp("RoofFront", "Cube", (0, H + 0.85, W / 4 + 0.12), (L + 0.5, 0.12, slope), "#FFFFFF", texture="roof_tiles",
           tiling=(4, 2), rot=(pitch, 0, 0)),
        sp("RoofBack", "Cube", (0, H + 0.85, -W / 4 - 0.12), (L + 0.5, 0.12, slope), "#FFFFFF", texture="roof_tiles",
           tiling=(4, 2), rot=(-pitch, 0, 0)),
        sp("Chimney", "Cube", (1.6, H + 1.7, -0.9), (0.5, 1.4, 0.5), "#FFFFFF", texture="brick", tiling=(0.5, 1)),
        instance("art/props/Door", "Door", pos=(-1.2, 0.0, W / 2 + 0.02)),
        window("WindowFront", (1.2, 1.6, W / 2 + 0.02)),
        window("WindowLeft", (-L / 2 - 0.02, 1.6, 0), rot_y=-90),
        window("WindowRight", (L / 2 + 0.02, 1.6, 0), rot_y=90),
        sp("Step", "Cube", (-1.2, 0.1, W / 2 + 0.3), (1.3, 0.2, 0.5), "#8A8478"),
    ]


def warehouse():
    L, W, H, t = 24.0, 16.0, 7.0, 0.3
    c = "#A4AEB4"
    look = dict(texture="corrugated")
    door_w, door_h = 6.0, 5.0
    side = (W - door_w) / 2
    kids = [
        sp("WallBack", "Cube", (0, H / 2, -L / 2), (W, H, t), c, tiling=(W / 3, 2), **look),
        sp("WallLeft", "Cube", (-W / 2, H / 2, 0), (t, H, L), c, tiling=(L / 3, 2), **look),
        sp("WallRight", "Cube", (W / 2, H / 2, 0), (t, H, L), c, tiling=(L / 3, 2), **look),
        sp("WallFrontL", "Cube", (-(door_w / 2 + side / 2), H / 2, L / 2), (side, H, t), c, tiling=(side / 3, 2),
           **look),
        sp("WallFrontR", "Cube", (door_w / 2 + side / 2, H / 2, L / 2), (side, H, t), c, tiling=(side / 3, 2),
           **look),
        sp("Lintel", "Cube", (0, door_h + (H - door_h) / 2, L / 2), (door_w, H - door_h, t), c, tiling=(2, 0.6),
           **look),
        sp("Gable", "wedge", (0, H + 1.0, 0), (W, 2.0, L), c),
        sp("RoofL", "Cube", (-W / 4, H + 1.05, 0), (W / 2 + 0.8, 0.15, L + 0.6), "#7E868C", texture="corrugated",
           tiling=(6, 8), rot=(0, 0, 14)),
        sp("RoofR", "Cube", (W / 4, H + 1.05, 0), (W / 2 + 0.8, 0.15, L + 0.6), "#7E868C", texture="corrugated",
           tiling=(6, 8), rot=(0, 0, -14)),
        sp("Floor", "Cube", (0, 0.02, 0), (W - 0.1, 0.04, L - 0.1), "#FFFFFF", texture="concrete", tiling=(4, 6)),
        part("SlidingDoor", "Cube", (door_w * 0.75, door_h / 2, L / 2 + 0.3), (door_w * 0.5, door_h, 0.1), "#C8A03A",
             texture="corrugated", tiling=(1, 2)),
        sp("DoorRail", "Cube", (0, door_h + 0.1, L / 2 + 0.3), (door_w * 2, 0.15, 0.15), "#3A3E42"),
        sp("Sign", "Cube", (0, H - 0.6, L / 2 + 0.17), (4.0, 0.9, 0.05), "#2F5E8E"),
        sp("SignStripe", "Cube", (0, H - 0.6, L / 2 + 0.2), (3.4, 0.2, 0.02), "#E8E6DA"),
    ]
    for i in range(5):
        z = -L / 2 + 2 + i * (L - 4) / 4
        kids.append(sp(f"Beam{i + 1}", "Cube", (0, H - 0.2, z), (W - 0.4, 0.25, 0.2), "#4A5258"))
    for i, z in enumerate((-6, 6)):
        kids.append(joint(f"Lamp{i + 1}", (0, H - 0.6, z), None, [
            part("Shade", "cone8", (0, 0, 0), (0.6, 0.3, 0.6), "#2E3236"),
            part("Bulb", "Sphere", (0, -0.15, 0), (0.2, 0.2, 0.2), "#FFF0C8", emission="#FFE0A0", lit=False)]))
    return kids


def street_lamp():
    pole = "#3A3E42"
    return [sp("Base", "frustum8", (0, 0.25, 0), (0.35, 0.5, 0.35), pole),
            sp("Pole", "Cylinder", (0, 2.6, 0), (0.12, 4.6, 0.12), pole),
            sp("Arm", "Cube", (0, 4.85, 0.45), (0.08, 0.08, 1.0), pole),
            sp("Head", "chamfer_box", (0, 4.8, 0.95), (0.32, 0.14, 0.55), pole),
            part("Bulb", "Cube", (0, 4.72, 0.95), (0.24, 0.03, 0.42), "#FFF2C8", emission=P.LAMP_GLOW, lit=False),
            obj("Light", (0, 4.4, 0.95), components=[light("Point", "#FFD28A", 1.2, 11)])]


def mine():
    return [part("Casing", "Cylinder", (0, 0.035, 0), (0.3, 0.07, 0.3), "#4E5636"),
            part("Rim", "Cylinder", (0, 0.06, 0), (0.26, 0.02, 0.26), "#3A4028"),
            part("Plate", "Cylinder", (0, 0.075, 0), (0.12, 0.02, 0.12), "#2A2E22"),
            part("Led", "Sphere", (0.09, 0.07, 0.0), (0.025, 0.025, 0.025), "#601010", emission="#FF2A20",
                 lit=False)]


def helicopter():
    g, dark, glass = "#4E5A3A", "#2E3424", P.GLASS
    blades = [part(f"Blade{i + 1}", "Cube", (0, 0, 0), (12.0, 0.05, 0.38), "#22262A", rot=(0, 90 * i + 45, 0))
              for i in range(2)]
    tail_blades = [part(f"Blade{i + 1}", "Cube", (0, 0, 0), (0.04, 2.2, 0.2), "#22262A", rot=(90 * i, 0, 0))
                   for i in range(2)]
    return [
        part("Cabin", "chamfer_box", (0, 1.55, 0), (2.3, 2.0, 4.6), g),
        part("Nose", "Sphere", (0, 1.4, 2.2), (2.1, 1.7, 2.2), g),
        part("Cockpit", "Sphere", (0, 1.75, 2.55), (1.9, 1.3, 1.5), glass, transparent=True),
        part("DoorOpening", "Cube", (1.152, 1.45, -0.2), (0.02, 1.3, 1.6), "#16181A"),
        part("Stripe", "Cube", (0, 1.1, -0.3), (2.32, 0.12, 3.4), "#D8D2B0"),
        part("Engine", "chamfer_box", (0, 2.75, -0.6), (1.3, 0.55, 2.4), dark),
        part("Exhaust", "Cylinder", (0, 2.8, -1.9), (0.4, 0.5, 0.4), "#1E1E1E", rot=(90, 0, 0)),
        part("TailBoom", "frustum8", (0, 2.05, -5.2), (0.9, 6.5, 0.9), g, rot=(-87, 0, 0)),
        part("TailFin", "Cube", (0, 2.8, -8.3), (0.12, 1.6, 0.9), g, rot=(-20, 0, 0)),
        part("Stabilizer", "Cube", (0, 2.2, -7.6), (1.8, 0.08, 0.5), g),
        part("Mast", "Cylinder", (0, 3.25, 0), (0.22, 0.5, 0.22), "#2A2E22"),
        joint("Rotor", (0, 3.5, 0), None, [part("Hub", "Cylinder", (0, 0, 0), (0.5, 0.16, 0.5), "#2A2E22")] + blades),
        joint("TailRotor", (0.2, 3.0, -8.4), None,
              [part("Hub", "Cylinder", (0, 0, 0), (0.2, 0.1, 0.2), "#2A2E22", rot=(0, 0, 90))] + tail_blades),
        part("SkidL", "Cylinder", (-1.1, 0.08, 0.3), (0.1, 4.2, 0.1), "#2A2E22", rot=(90, 0, 0)),
        part("SkidR", "Cylinder", (1.1, 0.08, 0.3), (0.1, 4.2, 0.1), "#2A2E22", rot=(90, 0, 0)),
        part("StrutFL", "Cube", (-0.95, 0.35, 1.2), (0.08, 0.6, 0.08), "#2A2E22", rot=(0, 0, -25)),
        part("StrutFR", "Cube", (0.95, 0.35, 1.2), (0.08, 0.6, 0.08), "#2A2E22", rot=(0, 0, 25)),
        part("StrutBL", "Cube", (-0.95, 0.35, -0.9), (0.08, 0.6, 0.08), "#2A2E22", rot=(0, 0, -25)),
        part("StrutBR", "Cube", (0.95, 0.35, -0.9), (0.08, 0.6, 0.08), "#2A2E22", rot=(0, 0, 25)),
        part("BeaconRed", "Sphere", (0, 3.1, -1.3), (0.12, 0.12, 0.12), "#601010", emission="#FF2A20", lit=False),
    ]


def flag(color):
    return [
        part("Base", "frustum8", (0, 0.1, 0), (0.7, 0.2, 0.7), "#4A4E52"),
        part("BaseRing", "Cylinder", (0, 0.01, 0), (2.4, 0.02, 2.4), color),
        part("Pole", "Cylinder", (0, 1.6, 0), (0.06, 3.0, 0.06), "#C8CCD0"),
        part("Finial", "Sphere", (0, 3.12, 0), (0.12, 0.12, 0.12), P.BRASS),
        joint("Cloth", (0, 2.6, 0), None, [
            part("Banner", "Quad", (0.62, 0.0, 0), (1.2, 0.8, 1), color, double_sided=True),
            part("EmblemFront", "Quad", (0.62, 0.0, 0.01), (0.36, 0.36, 1), "#F2F2EA", rot=(0, 0, 45)),
            part("EmblemBack", "Quad", (0.62, 0.0, -0.01), (0.36, 0.36, 1), "#F2F2EA", rot=(0, 180, 45))]),
    ]


def bomb():
    block = "#B8B09A"
    kids = []
    for i, z in enumerate((-0.075, 0.0, 0.075)):
        kids.append(part(f"Charge{i + 1}", "Cube", (0, 0.035, z), (0.3, 0.07, 0.07), block))
    for i, x in enumerate((-0.09, 0.09)):
        kids.append(part(f"Tape{i + 1}", "Cube", (x, 0.036, 0), (0.04, 0.074, 0.23), "#1E1E1E"))
    kids += [part("Case", "chamfer_box", (0, 0.1, 0.0), (0.2, 0.06, 0.16), "#3A3E36"),
             part("Display", "Cube", (0, 0.131, -0.04), (0.12, 0.004, 0.045), "#300808", emission="#FF3020",
                  lit=False),
             part("Keypad", "Cube", (0, 0.132, 0.035), (0.12, 0.004, 0.07), "#202220")]
    for r in range(4):
        for c in range(3):
            kids.append(part(f"Key{r * 3 + c + 1}", "Cube", (-0.036 + 0.036 * c, 0.136, 0.012 + 0.016 * r),
                             (0.026, 0.006, 0.011), "#D8D8D0" if r < 3 else "#C8302A"))
    for i, (x, col) in enumerate(((-0.06, "#D02A20"), (0.0, "#2A60D0"), (0.06, "#E0C020"))):
        kids.append(part(f"Wire{i + 1}", "Cylinder", (x, 0.09, -0.1), (0.008, 0.08, 0.008), col, rot=(60, 0, 0)))
    kids.append(part("Light", "Sphere", (0.08, 0.135, -0.06), (0.014, 0.014, 0.014), "#600808", emission="#FF2010",
                     lit=False))
    return kids


def table():
    top = [sp("Top", "Cube", (0, 0.86, 0), (2.0, 0.06, 0.8), "#E0C8A0", texture="wood_planks", tiling=(2, 1))]
    legs = [sp(f"Leg{i + 1}", "Cube", (x * 0.92, 0.42, z * 0.33), (0.07, 0.84, 0.07), "#5E3E24")
            for i, (x, z) in enumerate(((-1, -1), (-1, 1), (1, -1), (1, 1)))]
    return top + legs + [sp("Brace", "Cube", (0, 0.2, 0), (1.84, 0.05, 0.05), "#5E3E24")]


def pallet():
    kids = []
    for i in range(5):
        kids.append(sp(f"Board{i + 1}", "Cube", (0, 0.13, -0.5 + i * 0.25), (1.2, 0.025, 0.12), "#B89466"))
    for i, x in enumerate((-0.55, 0, 0.55)):
        kids.append(sp(f"Block{i + 1}", "Cube", (x, 0.06, 0), (0.1, 0.1, 1.1), "#9A7A52"))
    return kids


def container():
    L, W, H = 6.06, 2.44, 2.59
    c = "#B8452E"
    return [sp("Body", "Cube", (0, H / 2, 0), (W, H, L), c, texture="corrugated", tiling=(2, 1)),
            sp("DoorEnd", "Cube", (0, H / 2, L / 2 + 0.01), (W - 0.1, H - 0.1, 0.02), "#A63C28", texture="corrugated",
               tiling=(1, 1)),
            sp("Lock1", "Cube", (-0.3, H / 2, L / 2 + 0.03), (0.05, H - 0.2, 0.04), "#3A3E42"),
            sp("Lock2", "Cube", (0.3, H / 2, L / 2 + 0.03), (0.05, H - 0.2, 0.04), "#3A3E42"),
            sp("Frame", "Cube", (0, 0.06, 0), (W + 0.04, 0.12, L + 0.04), "#3A3E42"),
            sp("FrameTop", "Cube", (0, H - 0.06, 0), (W + 0.04, 0.12, L + 0.04), "#3A3E42"),
            sp("Logo", "Cube", (W / 2 + 0.012, H * 0.6, 0), (0.02, 0.5, 2.2), "#E8E2D4")]


def rubble():
    kids = []
    for i in range(9):
        h = hash01(i, 1, 17)
        x = (hash01(i, 2, 17) - 0.5) * 3.0
        z = (hash01(i, 3, 17) - 0.5) * 2.4
        s = 0.4 + 0.7 * h
        kids.append(sp(f"Chunk{i + 1}", "chamfer_box" if i % 3 else "rock_c", (x, s * 0.3, z), (s * 1.3, s * 0.7, s),
                       "#8A8880" if i % 2 else "#76736C", rot=(20 * h - 10, 97 * i, 15 * hash01(i, 4, 17) - 7)))
    for i in range(3):
        kids.append(sp(f"Rebar{i + 1}", "Cylinder", (0.3 * i - 0.4, 0.5, 0.2 * i), (0.03, 1.4, 0.03), "#6A3E26",
                       rot=(30 + 20 * i, 60 * i, 25)))
    kids.append(sp("Slab", "Cube", (0.2, 0.4, -0.3), (2.2, 0.18, 1.4), "#B8B6AE", texture="concrete",
                   rot=(0, 20, 18)))
    return kids


def car_wreck():
    burnt, rust = "#3A3430", "#6A4030"
    return [sp("Body", "chamfer_box", (0, 0.6, 0), (1.75, 0.7, 4.2), rust, rot=(0, 0, 3)),
            sp("Cabin", "chamfer_box", (0, 1.15, -0.3), (1.55, 0.6, 2.0), burnt, rot=(0, 0, 3)),
            sp("WindowHole", "Cube", (0, 1.17, 0.72), (1.3, 0.4, 0.04), "#141414", rot=(-20, 0, 3)),
            sp("TyreFL", "torus", (-0.85, 0.36, 1.35), (0.75, 0.75, 0.75), P.RUBBER, rot=(0, 90, 0)),
            sp("TyreBR", "torus", (0.85, 0.36, -1.35), (0.75, 0.75, 0.75), P.RUBBER, rot=(0, 90, 0)),
            sp("RimFR", "Cylinder", (0.9, 0.28, 1.35), (0.4, 0.12, 0.4), "#4A4440", rot=(0, 0, 90)),
            sp("RimBL", "Cylinder", (-0.9, 0.28, -1.35), (0.4, 0.12, 0.4), "#4A4440", rot=(0, 0, 90))]


# name: (builder, static root?)
PROPS = {
    "CrateWood": crate_wood,
    "CrateMetal": crate_metal,
    "AmmoCrate": ammo_crate,
    "BarrelExplosive": lambda: barrel(P.RUST_RED, "#8E2A20", hazard=True),
    "BarrelBlue": lambda: barrel(P.DRUM_BLUE, "#245A9E"),
    "OilDrum": oil_drum,
    "Sandbags": sandbags,
    "ConcreteBarrier": concrete_barrier,
    "WallConcrete": lambda: wall("concrete", "#FFFFFF", 4.0, 3.0, 0.25, "#8E8C86"),
    "WallBrick": lambda: wall("brick", "#FFFFFF", 4.0, 2.5, 0.3, "#A8A29A"),
    "FenceWood": fence_wood,
    "FenceChainlink": fence_chainlink,
    "Ladder": ladder,
    "Door": door,
    "DoorMetal": lambda: door(metal=True),
    "Tyre": tyre,
    "TyreStack": tyre_stack,
    "Jeep": jeep,
    "Watchtower": watchtower,
    "Tent": tent,
    "TentCommand": tent_command,
    "TreePine": tree_pine,
    "TreePineSnow": lambda: tree_pine(snow=True),
    "TreePalm": tree_palm,
    "TreeLeafy": tree_leafy,
    "RockSmall": lambda: rock("rock_a", (0.9, 0.7, 0.8), P.ROCK[0]),
    "RockLarge": lambda: rock("rock_b", (3.0, 2.0, 2.6), P.ROCK[1]),
    "RockCluster": rock_cluster,
    "Bush": lambda: bush(("#3E6E30", "#4E7F38", "#37602A")),
    "BushDry": lambda: bush(("#8A8A4A", "#9E9656", "#7A7440")),
    "Cactus": cactus,
    "House": house,
    "Warehouse": warehouse,
    "StreetLamp": street_lamp,
    "Mine": mine,
    "Helicopter": helicopter,
    "FlagRed": lambda: flag(P.TEAM_RED),
    "FlagBlue": lambda: flag(P.TEAM_BLUE),
    "Bomb": bomb,
    "Table": table,
    "Pallet": pallet,
    "Container": container,
    "Rubble": rubble,
    "CarWreck": car_wreck,
}


def templates():
    return {"props/" + name: obj(name, children=build()) for name, build in PROPS.items()}
