"""The in-level HUD's icons, drawn from a few shapes into small white RGBA PNGs (tinted by the
UI images that show them). Pure Python, so the build needs nothing beyond the interpreter."""

import math
import struct
import zlib

SIZE = 64
SAMPLES = 4  # per axis, for smooth edges


def _png(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def _render(inside):
    """inside(x, y) -> bool over the unit square (0..1, y down); returns PNG bytes."""
    rgba = bytearray(SIZE * SIZE * 4)
    for py in range(SIZE):
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    hits += 1 if inside(x, y) else 0
            a = round(255 * hits / (SAMPLES * SAMPLES))
            i = (py * SIZE + px) * 4
            rgba[i:i + 4] = bytes((255, 255, 255, a))
    return _png(SIZE, SIZE, rgba)


# ---- shapes over the unit square

def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def arc(cx, cy, r0, r1, a0, a1):
    def f(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not (r0 * r0 <= d2 <= r1 * r1):
            return False
        a = math.degrees(math.atan2(cy - y, x - cx))
        return a0 <= a <= a1
    return f


def segment(x0, y0, x1, y1, w):
    def f(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return f


def polygon(points):
    def f(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                inside = not inside
        return inside
    return f


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(h(x, y) for h in holes)


# ---- the icons

def _speaker():
    return polygon([(0.12, 0.38), (0.3, 0.38), (0.52, 0.18), (0.52, 0.82), (0.3, 0.62), (0.12, 0.62)])


def _reticle():
    return union(ring(0.5, 0.5, 0.26, 0.33), box(0.47, 0.06, 0.53, 0.3), box(0.47, 0.7, 0.53, 0.94),
                 box(0.06, 0.47, 0.3, 0.53), box(0.7, 0.47, 0.94, 0.53), disc(0.5, 0.5, 0.06))


ICONS = {
    "sound_on": union(_speaker(), arc(0.52, 0.5, 0.14, 0.2, -50, 50), arc(0.52, 0.5, 0.28, 0.34, -55, 55)),
    "sound_off": union(_speaker(), segment(0.64, 0.36, 0.9, 0.64, 0.07), segment(0.64, 0.64, 0.9, 0.36, 0.07)),
    "auto_on": union(_reticle(), polygon([(0.62, 0.62), (0.95, 0.62), (0.785, 0.95)])),
    "auto_off": union(minus(_reticle(), segment(0.1, 0.9, 0.9, 0.1, 0.12)), segment(0.12, 0.88, 0.88, 0.12, 0.06)),
    "pause": union(box(0.26, 0.2, 0.42, 0.8), box(0.58, 0.2, 0.74, 0.8)),
    "bullet": union(polygon([(0.38, 0.36), (0.5, 0.08), (0.62, 0.36)]), box(0.38, 0.36, 0.62, 0.8),
                    box(0.34, 0.82, 0.66, 0.92)),
    "target": _reticle(),
    "health": union(box(0.39, 0.14, 0.61, 0.86), box(0.14, 0.39, 0.86, 0.61)),
    "clock": union(ring(0.5, 0.54, 0.3, 0.38), box(0.47, 0.3, 0.53, 0.56), segment(0.5, 0.54, 0.66, 0.64, 0.07),
                   box(0.42, 0.06, 0.58, 0.13)),
    "flag": union(box(0.2, 0.08, 0.27, 0.94), polygon([(0.27, 0.1), (0.84, 0.24), (0.27, 0.5)])),
    "soldier": union(disc(0.5, 0.36, 0.17), polygon([(0.28, 0.3), (0.5, 0.12), (0.72, 0.3)]),
                     box(0.24, 0.3, 0.76, 0.36), polygon([(0.16, 0.94), (0.24, 0.62), (0.5, 0.56), (0.76, 0.62),
                                                          (0.84, 0.94)])),
    "bomb": union(disc(0.44, 0.58, 0.3), box(0.56, 0.2, 0.7, 0.34), segment(0.66, 0.22, 0.82, 0.08, 0.05),
                  disc(0.85, 0.07, 0.05)),
}


def write_icons(folder):
    """Writes icon_<name>.png for every icon into folder; returns the file names."""
    names = []
    for name in sorted(ICONS):
        file = f"icon_{name}.png"
        with open(folder / file, "wb") as out:
            out.write(_render(ICONS[name]))
        names.append(file)
    return names
