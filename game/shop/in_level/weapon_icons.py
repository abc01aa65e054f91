"""Weapon silhouettes and the screen's small glyphs, drawn from boxes, polygons and discs into
white RGBA PNGs (the UI images tint them). Pure Python: the build needs only the interpreter.

A weapon icon is 3 units wide and 1 high (y down), muzzle to the right."""

import struct
import zlib

SAMPLES = 3  # per axis, for smooth edges


def png(width, height, alpha):
    rows = []
    for y in range(height):
        row = bytearray(b"\x00")
        for a in alpha[y * width:(y + 1) * width]:
            row += bytes((255, 255, 255, a))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


# ---- shapes: (x0, y0, x1, y1) bounds and an inside test, in icon units

def box(x0, y0, x1, y1):
    return ((x0, y0, x1, y1), lambda x, y: True)


def poly(*points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]

    def inside(x, y):
        hit = False
        for i in range(len(points)):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % len(points)]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                hit = not hit
        return hit
    return ((min(xs), min(ys), max(xs), max(ys)), inside)


def disc(cx, cy, r, hole=0.0):
    return ((cx - r, cy - r, cx + r, cy + r), lambda x, y: hole * hole <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def moved(shapes, dx, dy, s=1.0):
    """The shapes scaled by s about the origin, then moved."""
    out = []
    for (x0, y0, x1, y1), test in shapes:
        out.append(((x0 * s + dx, y0 * s + dy, x1 * s + dx, y1 * s + dy),
                    lambda x, y, t=test: t((x - dx) / s, (y - dy) / s)))
    return out


def render(shapes, width, height, units_w, units_h, cut=()):
    """Union of shapes minus the cut shapes, over a units_w x units_h area, as PNG bytes."""
    sw, sh = width * SAMPLES, height * SAMPLES
    grid = bytearray(sw * sh)
    for value, group in ((1, shapes), (0, cut)):
        for (x0, y0, x1, y1), test in group:
            gx0, gx1 = max(0, int(x0 / units_w * sw)), min(sw, int(x1 / units_w * sw) + 1)
            gy0, gy1 = max(0, int(y0 / units_h * sh)), min(sh, int(y1 / units_h * sh) + 1)
            for gy in range(gy0, gy1):
                y = (gy + 0.5) / sh * units_h
                if not y0 <= y <= y1:
                    continue
                base = gy * sw
                for gx in range(gx0, gx1):
                    x = (gx + 0.5) / sw * units_w
                    if x0 <= x <= x1 and test(x, y):
                        grid[base + gx] = value
    alpha = bytearray(width * height)
    full = SAMPLES * SAMPLES
    for py in range(height):
        for px in range(width):
            hits = 0
            for sy in range(SAMPLES):
                row = (py * SAMPLES + sy) * sw + px * SAMPLES
                hits += sum(grid[row:row + SAMPLES])
            alpha[py * width + px] = round(255 * hits / full)
    return png(width, height, alpha)


# ---- weapon parts

def long_gun(barrel=(2.3, 2.9), stock="solid", mag=None, scope=False, drum=False, handguard=True, bulk=0.0,
             launcher=False):
    """A rifle-like silhouette: stock, receiver, barrel, grip, optional magazine and scope."""
    top, bottom = 0.36 - bulk, 0.56 + bulk
    s = [box(0.75, top, 2.0, bottom),                               # receiver
         poly((1.0, bottom - 0.02), (1.22, bottom - 0.02), (1.12, 0.9), (0.92, 0.9))]  # grip
    b0, b1 = barrel
    s.append(box(1.9, 0.4 - bulk * 0.5, b1, 0.48 + bulk * 0.5))      # barrel
    if handguard:
        s.append(box(1.95, top + 0.03, b0, bottom - 0.02))
    if stock == "solid":
        s.append(poly((0.1, 0.34), (0.78, top + 0.02), (0.78, bottom), (0.1, 0.74)))
    elif stock == "frame":
        s += [box(0.15, 0.36, 0.8, 0.42), box(0.15, 0.36, 0.24, 0.72), box(0.15, 0.64, 0.8, 0.7)]
    if mag == "straight":
        s.append(box(1.35, bottom - 0.02, 1.55, 0.92))
    elif mag == "curved":
        s.append(poly((1.32, bottom - 0.02), (1.56, bottom - 0.02), (1.68, 0.9), (1.46, 0.94)))
    elif mag == "long":
        s.append(box(1.4, bottom - 0.02, 1.56, 0.98))
    if scope:
        s += [box(1.05, 0.2, 1.8, 0.3), box(0.98, 0.17, 1.1, 0.33), box(1.72, 0.17, 1.86, 0.33),
              box(1.2, 0.28, 1.28, top + 0.02), box(1.55, 0.28, 1.63, top + 0.02)]
    if drum:
        s.append(disc(1.5, 0.72, 0.2))
    if launcher:
        s += [box(0.3, 0.3, 2.8, 0.5), box(2.7, 0.26, 2.95, 0.54), box(0.15, 0.28, 0.4, 0.52)]
    return s


def pistol():
    return [box(0.9, 0.26, 2.1, 0.44), box(1.0, 0.44, 2.0, 0.52),
            poly((1.0, 0.48), (1.42, 0.48), (1.28, 0.92), (0.84, 0.92)),
            poly((1.42, 0.52), (1.7, 0.52), (1.62, 0.62), (1.42, 0.62))]


def smg(long_barrel=False, stock=None):
    s = [box(1.0, 0.32, 2.0, 0.54), box(1.95, 0.38, 2.5 if long_barrel else 2.25, 0.46),
         poly((1.15, 0.52), (1.4, 0.52), (1.3, 0.9), (1.08, 0.9)), box(1.55, 0.52, 1.72, 0.98)]
    if stock == "frame":
        s += [box(0.35, 0.34, 1.02, 0.4), box(0.35, 0.34, 0.44, 0.64)]
    elif stock == "solid":
        s.append(poly((0.35, 0.34), (1.02, 0.34), (1.02, 0.54), (0.35, 0.68)))
    return s


FAMILIES = {
    "pistol": lambda: pistol(),
    "akimbo": lambda: moved(pistol(), -0.45, -0.1, 0.82) + moved(pistol(), 0.45, 0.16, 0.82),
    "carbine": lambda: long_gun(barrel=(2.2, 2.75), mag="straight"),
    "assault": lambda: long_gun(barrel=(2.35, 2.9), mag="curved", stock="frame"),
    "battle": lambda: long_gun(barrel=(2.4, 2.95), mag="straight", scope=True),
    "smg": lambda: smg(stock="frame"),
    "compact": lambda: smg(long_barrel=True, stock="solid"),
    "uzi": lambda: smg(),
    "shotgun": lambda: long_gun(barrel=(2.4, 2.95), stock="solid", handguard=True) + [box(1.95, 0.5, 2.6, 0.58)],
    "autoshotgun": lambda: long_gun(barrel=(2.35, 2.9), mag="long", drum=False) + [box(1.95, 0.5, 2.5, 0.58)],
    "sniper": lambda: long_gun(barrel=(2.2, 2.98), scope=True, handguard=False, mag="straight"),
    "marksman": lambda: long_gun(barrel=(2.3, 2.95), scope=True, mag="curved", stock="frame"),
    "hmg": lambda: long_gun(barrel=(2.3, 2.95), drum=True, bulk=0.05) + [box(2.3, 0.56, 2.36, 0.8),
                                                                         box(2.2, 0.76, 2.5, 0.82)],
    "minigun": lambda: long_gun(barrel=(1.95, 2.95), stock=None, bulk=0.07) + [box(1.9, 0.32, 2.95, 0.36),
                                                                              box(1.9, 0.52, 2.95, 0.56)],
    "rocket": lambda: long_gun(stock=None, handguard=False, barrel=(2.0, 2.0), launcher=True)
    + [poly((2.95, 0.28), (3.0, 0.4), (2.95, 0.52))],
    "grenade": lambda: long_gun(barrel=(2.1, 2.6), stock="solid", drum=True, bulk=0.06),
    "blaster": lambda: long_gun(barrel=(2.2, 2.8), stock="frame", bulk=0.04) + [disc(2.45, 0.44, 0.16, 0.08)],
    "cannon": lambda: long_gun(barrel=(2.4, 2.95), stock=None, bulk=0.12) + [disc(1.4, 0.44, 0.22, 0.12)],
}


def weapon_icon(family):
    return render(FAMILIES[family](), 192, 64, 3.0, 1.0)


# ---- glyphs on a 1 x 1 square

GLYPHS = {
    "coin": lambda: ([disc(0.5, 0.5, 0.46)], [disc(0.5, 0.5, 0.34, 0.28), box(0.46, 0.3, 0.54, 0.7)]),
    "lock": lambda: ([box(0.18, 0.44, 0.82, 0.92), disc(0.5, 0.42, 0.28, 0.17)],
                     [box(0.0, 0.42, 1.0, 0.44), disc(0.5, 0.64, 0.07), box(0.46, 0.64, 0.54, 0.8)]),
    "arrow_left": lambda: ([poly((0.66, 0.1), (0.76, 0.2), (0.46, 0.5), (0.76, 0.8), (0.66, 0.9), (0.26, 0.5))], []),
    "arrow_right": lambda: ([poly((0.34, 0.1), (0.74, 0.5), (0.34, 0.9), (0.24, 0.8), (0.54, 0.5), (0.24, 0.2))],
                            []),
    "close": lambda: ([poly((0.2, 0.12), (0.88, 0.8), (0.8, 0.88), (0.12, 0.2)),
                       poly((0.8, 0.12), (0.88, 0.2), (0.2, 0.88), (0.12, 0.8))], []),
    "crate": lambda: ([box(0.08, 0.28, 0.92, 0.9), box(0.2, 0.1, 0.8, 0.3)],
                      [box(0.16, 0.36, 0.84, 0.56), box(0.16, 0.62, 0.84, 0.82), box(0.3, 0.16, 0.7, 0.24)]),
}


def glyph_icon(name):
    shapes, cut = GLYPHS[name]()
    return render(shapes, 64, 64, 1.0, 1.0, cut)
