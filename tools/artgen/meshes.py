"""Small low-poly OBJ meshes for shapes the built-in primitives lack (cones, wedges, rocks,
domes, a tyre). Faces are flat-shaded by the loader (no normals are written), wound
counter-clockwise seen from outside like the primitives. Each shape is centred on its own
origin unless its entry says otherwise, so templates place and scale it like a primitive.
"""
import math

import noise


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Obj:
    def __init__(self):
        self.verts, self.faces = [], []

    def v(self, p):
        self.verts.append(tuple(p))
        return len(self.verts) - 1

    def face(self, idx, outward):
        """Adds a polygon, reversed if needed so its normal agrees with `outward` (a direction,
        or a function of the face centre giving one)."""
        pts = [self.verts[i] for i in idx]
        n = (0.0, 0.0, 0.0)
        for k in range(1, len(pts) - 1):
            c = _cross(_sub(pts[k], pts[0]), _sub(pts[k + 1], pts[0]))
            n = (n[0] + c[0], n[1] + c[1], n[2] + c[2])
        if _dot(n, n) < 1e-14:
            return  # degenerate (a pole's sliver)
        centre = tuple(sum(p[a] for p in pts) / len(pts) for a in range(3))
        ref = outward(centre) if callable(outward) else outward
        self.faces.append(list(idx) if _dot(n, ref) >= 0 else list(reversed(idx)))

    def text(self, title):
        lines = [f"# {title} (tools/artgen)"]
        for p in self.verts:
            lines.append("v %s %s %s" % tuple(_num(c) for c in p))
        for f in self.faces:
            lines.append("f " + " ".join(str(i + 1) for i in f))
        return "\n".join(lines) + "\n"


def _num(c):
    s = f"{c:.4f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _from_centre(c):
    return lambda p: _sub(p, c)


def prism(sides, radius_bottom=0.5, radius_top=0.5, height=1.0, twist=0.0):
    """A flat-sided cylinder or (top radius 0) cone along Y, centred."""
    o = Obj()
    y0, y1 = -height / 2, height / 2
    bottom, top = [], []
    for k in range(sides):
        a = 2 * math.pi * k / sides + twist
        bottom.append(o.v((radius_bottom * math.sin(a), y0, radius_bottom * math.cos(a))))
        if radius_top > 0:
            top.append(o.v((radius_top * math.sin(a), y1, radius_top * math.cos(a))))
    out = _from_centre((0, 0, 0))
    if radius_top > 0:
        for k in range(sides):
            j = (k + 1) % sides
            o.face([bottom[k], bottom[j], top[j], top[k]], out)
        o.face(top, (0, 1, 0))
    else:
        apex = o.v((0, y1, 0))
        for k in range(sides):
            o.face([bottom[k], bottom[(k + 1) % sides], apex], out)
    o.face(bottom, (0, -1, 0))
    return o


def wedge():
    """A triangular prism: base 1 x 1 at y = -0.5, ridge along Z at y = 0.5 (roofs, tents)."""
    o = Obj()
    pts = {}
    for z in (-0.5, 0.5):
        pts[z] = [o.v((-0.5, -0.5, z)), o.v((0.5, -0.5, z)), o.v((0, 0.5, z))]
    out = _from_centre((0, -1 / 6, 0))
    a, b = pts[-0.5], pts[0.5]
    o.face(a, (0, 0, -1))
    o.face(b, (0, 0, 1))
    for i in range(3):
        j = (i + 1) % 3
        o.face([a[i], a[j], b[j], b[i]], out)
    return o


def chamfer_box(c=0.18):
    """A unit cube with its edges cut at 45 degrees (sandbags, tyres' treads, soft crates)."""
    o = Obj()
    h = 0.5
    idx = {}
    # The 24 corner points: each cube corner split into three, one pulled in along each pair of axes.
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                for axis in range(3):
                    p = [sx * h, sy * h, sz * h]
                    for a in range(3):
                        if a != axis:
                            p[a] -= (sx, sy, sz)[a] * c
                    idx[(sx, sy, sz, axis)] = o.v(p)
    out = _from_centre((0, 0, 0))
    signs = (-1, 1)
    for axis in range(3):  # the six big faces
        for s in signs:
            quad = []
            for u in signs:
                for w in (signs if u < 0 else signs[::-1]):
                    key = [0, 0, 0]
                    key[axis] = s
                    others = [a for a in range(3) if a != axis]
                    key[others[0]], key[others[1]] = u, w
                    quad.append(idx[(key[0], key[1], key[2], axis)])
            n = [0, 0, 0]
            n[axis] = s
            o.face(quad, tuple(n))
    for a in range(3):  # the twelve edge bevels
        b, d = [x for x in range(3) if x != a]
        for sb in signs:
            for sd in signs:
                quad = []
                for sa in signs:
                    for axis in (b, d) if sa < 0 else (d, b):
                        key = [0, 0, 0]
                        key[a], key[b], key[d] = sa, sb, sd
                        quad.append(idx[(key[0], key[1], key[2], axis)])
                n = [0, 0, 0]
                n[b], n[d] = sb, sd
                o.face(quad, tuple(n))
    for sx in signs:  # the eight corner triangles
        for sy in signs:
            for sz in signs:
                o.face([idx[(sx, sy, sz, a)] for a in range(3)], (sx, sy, sz))
    return o


def _icosahedron():
    t = (1 + 5 ** 0.5) / 2
    v = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
         (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    f = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
         (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
         (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    return [tuple(c / math.sqrt(1 + t * t) for c in p) for p in v], f


def _subdivide(verts, faces):
    verts = list(verts)
    cache, out = {}, []

    def mid(a, b):
        key = (min(a, b), max(a, b))
        if key not in cache:
            p = [(verts[a][k] + verts[b][k]) / 2 for k in range(3)]
            l = math.sqrt(sum(c * c for c in p))
            verts.append(tuple(c / l for c in p))
            cache[key] = len(verts) - 1
        return cache[key]
    for a, b, c in faces:
        ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
        out += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
    return verts, out


def blob(seed, detail=0, jitter=0.18, flatten_below=None, squash=1.0):
    """A lumpy ball of diameter ~1 (rocks, bushes, leaf clusters): an icosahedron (subdivided
    `detail` times) with each corner pushed in or out by a seeded amount."""
    verts, faces = _icosahedron()
    for _ in range(detail):
        verts, faces = _subdivide(verts, faces)
    o = Obj()
    for i, p in enumerate(verts):
        r = 0.5 * (1 - jitter + 2 * jitter * noise.hash01(i, seed, 7))
        q = [p[0] * r, p[1] * r * squash, p[2] * r]
        if flatten_below is not None and q[1] < flatten_below:
            q[1] = flatten_below
        o.v(q)
    for f in faces:
        o.face(list(f), _from_centre((0, 0, 0)))
    return o


def dome(segments=10, rings=3, brim=0.0):
    """Half a sphere of radius 0.5 on y = 0 (helmets, hoods, tank ends); brim > 0 adds a flat
    rim that far out."""
    o = Obj()
    rows = []
    for r in range(rings + 1):
        phi = (math.pi / 2) * r / rings
        y, rad = 0.5 * math.sin(phi), 0.5 * math.cos(phi)
        if r == rings:
            rows.append([o.v((0, 0.5, 0))])
            break
        rows.append([o.v((rad * math.sin(2 * math.pi * k / segments), y,
                          rad * math.cos(2 * math.pi * k / segments))) for k in range(segments)])
    out = _from_centre((0, 0, 0))
    for r in range(rings):
        lo, hi = rows[r], rows[r + 1]
        for k in range(segments):
            j = (k + 1) % segments
            if len(hi) == 1:
                o.face([lo[k], lo[j], hi[0]], out)
            else:
                o.face([lo[k], lo[j], hi[j], hi[k]], out)
    if brim > 0:
        rim = [o.v(((0.5 + brim) * math.sin(2 * math.pi * k / segments), 0,
                    (0.5 + brim) * math.cos(2 * math.pi * k / segments))) for k in range(segments)]
        for k in range(segments):
            j = (k + 1) % segments
            o.face([rows[0][k], rim[k], rim[j], rows[0][j]], (0, 1, 0))
        o.face(rim, (0, -1, 0))
    else:
        o.face(rows[0], (0, -1, 0))
    return o


def torus(major=0.35, minor=0.15, seg=12, sides=6):
    """A ring in the XY plane around Z (a tyre standing up, facing +Z)."""
    o = Obj()
    grid = []
    for i in range(seg):
        a = 2 * math.pi * i / seg
        row = []
        for j in range(sides):
            b = 2 * math.pi * j / sides
            r = major + minor * math.cos(b)
            row.append(o.v((r * math.cos(a), r * math.sin(a), minor * math.sin(b))))
        grid.append(row)

    def out(p):
        l = math.hypot(p[0], p[1]) or 1
        return (p[0] - major * p[0] / l, p[1] - major * p[1] / l, p[2])
    for i in range(seg):
        for j in range(sides):
            i2, j2 = (i + 1) % seg, (j + 1) % sides
            o.face([grid[i][j], grid[i2][j], grid[i2][j2], grid[i][j2]], out)
    return o


def arc(radius, degrees, width, depth, seg=10):
    """A bent bar: a width x depth section swept along a circle of `radius` in the YZ plane,
    spanning `degrees` symmetric about +Z, with the circle's centre at the origin (bow limbs)."""
    o = Obj()
    half = math.radians(degrees) / 2
    rings = []
    for i in range(seg + 1):
        a = -half + 2 * half * i / seg
        cy, cz = math.sin(a), math.cos(a)
        ring = []
        for dr, dx in ((-depth / 2, -width / 2), (-depth / 2, width / 2), (depth / 2, width / 2),
                       (depth / 2, -width / 2)):
            r = radius + dr
            ring.append(o.v((dx, r * cy, r * cz)))
        rings.append(ring)

    def out(p):
        l = math.hypot(p[1], p[2]) or 1
        return (p[0], p[1] - radius * p[1] / l, p[2] - radius * p[2] / l)
    for i in range(seg):
        for k in range(4):
            k2 = (k + 1) % 4
            o.face([rings[i][k], rings[i][k2], rings[i + 1][k2], rings[i + 1][k]], out)
    a0, a1 = -half, half
    o.face(rings[0], (0, -math.cos(a0), math.sin(a0)))
    o.face(rings[-1], (0, math.cos(a1), -math.sin(a1)))
    return o


def frond(length=1.0, width=0.22, droop=0.45, seg=5):
    """A palm leaf from the origin along +Z, drooping; one-sided (draw it double-sided)."""
    o = Obj()
    left, right, mid = [], [], []
    for i in range(seg + 1):
        t = i / seg
        z = length * t
        y = -droop * t * t
        w = width * math.sin(math.pi * min(1.0, 0.15 + t)) * (1 - 0.6 * t)
        mid.append(o.v((0, y + 0.04 * (1 - t), z)))
        left.append(o.v((-w, y - 0.02, z)))
        right.append(o.v((w, y - 0.02, z)))
    for i in range(seg):
        o.face([mid[i], left[i], left[i + 1], mid[i + 1]], (0, 1, 0))
        o.face([right[i], mid[i], mid[i + 1], right[i + 1]], (0, 1, 0))
    return o


def barrier_profile():
    """A concrete road barrier's cross-section (wide foot, sloped lower face, narrow top) swept
    along X, 1 long, 0.8 tall from y = 0, 0.6 deep."""
    o = Obj()
    prof = [(-0.3, 0.0), (0.3, 0.0), (0.3, 0.08), (0.16, 0.25), (0.09, 0.8), (-0.09, 0.8), (-0.16, 0.25),
            (-0.3, 0.08)]
    a = [o.v((-0.5, y, z)) for z, y in prof]
    b = [o.v((0.5, y, z)) for z, y in prof]
    n = len(prof)
    out = _from_centre((0, 0.3, 0))
    for i in range(n):
        j = (i + 1) % n
        o.face([a[i], a[j], b[j], b[i]], out)
    o.face(a, (-1, 0, 0))
    o.face(b, (1, 0, 0))
    return o


def blade():
    """A knife blade along +Z from z = 0 to 1: a spine at the top, an edge below, a point."""
    o = Obj()
    # (z, top y, bottom y) along the blade; the cross-section is a flat diamond.
    stations = [(0.0, 0.5, -0.5), (0.6, 0.5, -0.5), (0.85, 0.35, -0.35), (1.0, 0.3, 0.3)]
    rows = []
    for z, top, bot in stations:
        rows.append([o.v((0, top, z)), o.v((0.5, (top + bot) / 2 + 0.15, z)), o.v((0, bot, z)),
                     o.v((-0.5, (top + bot) / 2 + 0.15, z))])
    out = _from_centre((0, 0, 0.5))
    for i in range(len(rows) - 1):
        for k in range(4):
            k2 = (k + 1) % 4
            o.face([rows[i][k], rows[i][k2], rows[i + 1][k2], rows[i + 1][k]], out)
    o.face(rows[0], (0, 0, -1))
    return o


MESHES = {
    "cone8": lambda: prism(8, 0.5, 0.0),
    "cone6": lambda: prism(6, 0.5, 0.0),
    "pyramid4": lambda: prism(4, 0.5 * math.sqrt(2), 0.0, twist=math.pi / 4),
    "prism6": lambda: prism(6),
    "prism8": lambda: prism(8),
    "frustum8": lambda: prism(8, 0.5, 0.32),
    "wedge": wedge,
    "chamfer_box": chamfer_box,
    "sandbag": lambda: chamfer_box(0.22),
    "rock_a": lambda: blob(1, 0, 0.22, flatten_below=-0.2),
    "rock_b": lambda: blob(2, 1, 0.16, flatten_below=-0.25, squash=0.7),
    "rock_c": lambda: blob(3, 0, 0.28, flatten_below=-0.1),
    "leaves_a": lambda: blob(11, 1, 0.14),
    "leaves_b": lambda: blob(12, 0, 0.2),
    "dome": dome,
    "dome_brim": lambda: dome(brim=0.12),
    "torus": torus,
    "bow_arc": lambda: arc(1.0, 70, 0.03, 0.035, seg=12),
    "prod_arc": lambda: arc(0.5, 80, 0.035, 0.03, seg=8),
    "frond": frond,
    "barrier": barrier_profile,
    "blade": blade,
}
