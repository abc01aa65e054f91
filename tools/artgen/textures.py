"""The game's surface textures and terrain height maps, drawn from seeded noise.

Each texture is a function returning (size, pixels) with pixels a list of (r, g, b) floats in
0..255, rows top to bottom; every one tiles. Colours are baked in for the grounds and
materials that keep their own look; the "tint" textures are grey so a MeshRenderer colour
paints them (camo_tint takes a team colour).
"""
import math

import noise

SIZE_GROUND = 256  # ground textures repeat every few metres: more pixels keep them from blurring
SIZE_SMALL = 128   # textures on props and characters


def rgb(hex_colour: str):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16))


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def shade(c, f):
    return (c[0] * f, c[1] * f, c[2] * f)


def smoothstep(a, b, x):
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def grass():
    s = SIZE_GROUND
    n = noise.fbm(s, 4, 5, 11)
    patch = noise.fbm(s, 2, 3, 13)
    blade = noise.speckle(s, 12)
    lo, hi, dry = rgb("#4F7A30"), rgb("#78A346"), rgb("#9AA452")
    out = []
    for i in range(s * s):
        c = mix(lo, hi, n[i])
        c = mix(c, dry, smoothstep(0.62, 0.85, patch[i]) * 0.6)
        if blade[i] > 0.92:
            c = shade(c, 1.18)
        elif blade[i] < 0.07:
            c = shade(c, 0.78)
        out.append(c)
    return s, out


def jungle():
    """Forest floor: dark moss with leaf litter."""
    s = SIZE_GROUND
    n = noise.fbm(s, 5, 5, 21)
    dist, ids = noise.cells(s, 18, 22)
    grit = noise.speckle(s, 23)
    moss_lo, moss_hi = rgb("#2F4F1E"), rgb("#4F7430")
    leaf_a, leaf_b = rgb("#6B5A2A"), rgb("#3E6326")
    out = []
    for i in range(s * s):
        c = mix(moss_lo, moss_hi, n[i])
        if dist[i] < 0.26 and (ids[i] * 2654435761) % 5 < 2:
            leaf = leaf_a if ids[i] % 2 else leaf_b
            c = mix(c, leaf, 0.45 - dist[i])
        c = shade(c, 0.92 + grit[i] * 0.16)
        out.append(c)
    return s, out


def sand():
    s = SIZE_GROUND
    warp = noise.fbm(s, 3, 3, 31)
    n = noise.fbm(s, 6, 4, 32)
    grain = noise.speckle(s, 33)
    lo, hi = rgb("#CDA66C"), rgb("#E9CD98")
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        ripple = math.sin(2 * math.pi * (7 * y / s + 2.0 * warp[i] + x / s))
        c = mix(lo, hi, 0.45 + 0.22 * ripple + 0.35 * (n[i] - 0.5))
        if grain[i] > 0.96:
            c = shade(c, 0.85)
        out.append(c)
    return s, out


def snow():
    s = SIZE_GROUND
    n = noise.fbm(s, 3, 5, 41)
    drift = noise.fbm(s, 2, 3, 42)
    sparkle = noise.speckle(s, 43)
    shadow, lit = rgb("#C9D6E6"), rgb("#F4F8FC")
    out = []
    for i in range(s * s):
        c = mix(shadow, lit, 0.55 + 0.5 * (n[i] - 0.5) + 0.3 * (drift[i] - 0.5))
        if sparkle[i] > 0.994:
            c = (255.0, 255.0, 255.0)
        out.append(c)
    return s, out


def dirt():
    s = SIZE_GROUND
    n = noise.fbm(s, 4, 5, 51)
    dist, ids = noise.cells(s, 20, 52)
    grit = noise.speckle(s, 53)
    lo, hi = rgb("#5E4430"), rgb("#85664A")
    stone = rgb("#8E8272")
    out = []
    for i in range(s * s):
        c = mix(lo, hi, n[i])
        pebble = ids[i] % 3 == 0
        if pebble and dist[i] < 0.13:
            c = mix(c, shade(stone, 0.75 + 0.3 * noise.hash01(ids[i], 0, 54)), 0.7)
        elif pebble and dist[i] < 0.17:
            c = shade(c, 0.82)
        c = shade(c, 0.94 + grit[i] * 0.12)
        out.append(c)
    return s, out


def concrete():
    s = SIZE_GROUND
    n = noise.fbm(s, 4, 5, 61)
    stain = noise.fbm(s, 2, 4, 62)
    grit = noise.speckle(s, 63)
    lo, hi = rgb("#85847F"), rgb("#A9A8A2")
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        c = mix(lo, hi, n[i])
        c = shade(c, 1.0 - 0.18 * smoothstep(0.6, 0.9, stain[i]))
        c = shade(c, 0.93 + grit[i] * 0.14)
        if x % (s // 2) < 2 or y % (s // 2) < 2:  # expansion joints between slabs
            c = shade(c, 0.62)
        out.append(c)
    return s, out


def asphalt():
    s = SIZE_GROUND
    n = noise.fbm(s, 4, 4, 71)
    crack = noise.fbm(s, 3, 5, 72)
    grit = noise.speckle(s, 73)
    lo, hi, stone = rgb("#34353A"), rgb("#46474C"), rgb("#6E6E70")
    out = []
    for i in range(s * s):
        c = mix(lo, hi, n[i])
        if grit[i] > 0.88:
            c = mix(c, stone, (grit[i] - 0.88) * 6)
        if abs(crack[i] - 0.5) < 0.004:
            c = shade(c, 0.72)
        out.append(c)
    return s, out


def gravel():
    s = SIZE_GROUND
    dist, ids = noise.cells(s, 40, 81)
    n = noise.fbm(s, 4, 3, 82)
    out = []
    for i in range(s * s):
        tone = noise.hash01(ids[i], 1, 83)
        c = mix(rgb("#6F6A62"), rgb("#A59E92"), tone)
        c = shade(c, 1.1 - 0.7 * max(0.0, dist[i] - 0.25))
        c = shade(c, 0.85 + 0.3 * n[i])
        out.append(c)
    return s, out


def wood_planks():
    s = SIZE_GROUND
    planks = 4
    h = s // planks
    grain = noise.fbm(s, 2, 4, 91, stretch=(1.0, 14.0))
    n = noise.fbm(s, 3, 3, 92)
    lo, hi, gap = rgb("#7A5232"), rgb("#B07C4C"), rgb("#3A2616")
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        p = y // h
        tone = noise.hash01(p, 0, 93)
        seam = int(noise.hash01(p, 1, 94) * s)
        c = mix(lo, hi, 0.25 + 0.5 * tone + 0.35 * (grain[i] - 0.5) + 0.15 * (n[i] - 0.5))
        dy = y % h
        if dy < 2 or (x - seam) % s < 2:
            c = gap
        elif dy == 2:
            c = shade(c, 1.12)
        for nx in (seam + 8, seam - 8):  # a nail on each side of the butt joint
            if (x - nx) % s in (0, 1, s - 1) and dy in (h // 3, h // 3 + 1, 2 * h // 3, 2 * h // 3 + 1):
                c = rgb("#2A2A2A")
        out.append(c)
    return s, out


def metal_plate():
    s = SIZE_SMALL
    panel = s // 2
    brushed = noise.fbm(s, 2, 4, 101, stretch=(1.0, 16.0))
    n = noise.fbm(s, 3, 3, 102)
    lo, hi = rgb("#7C838A"), rgb("#9EA5AC")
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        px, py = x % panel, y % panel
        c = mix(lo, hi, 0.5 + 0.4 * (brushed[i] - 0.5) + 0.3 * (n[i] - 0.5))
        if px < 2 or py < 2:
            c = shade(c, 1.2)  # bevel catching the light
        elif px > panel - 3 or py > panel - 3:
            c = shade(c, 0.6)
        for rx in (6, panel - 7):
            for ry in (6, panel - 7):
                d = math.hypot(px - rx, py - ry)
                if d < 3.2:
                    c = shade(hi, 1.15 if (px - rx) + (py - ry) < 0 else 0.75)
        out.append(c)
    return s, out


def rust():
    s = SIZE_SMALL
    n = noise.fbm(s, 3, 5, 111)
    fleck = noise.speckle(s, 112)
    metal, rust_lo, rust_hi = rgb("#5C6166"), rgb("#6E3A1E"), rgb("#A65A2A")
    out = []
    for i in range(s * s):
        r = smoothstep(0.45, 0.7, n[i])
        c = mix(metal, mix(rust_lo, rust_hi, fleck[i]), r)
        out.append(c)
    return s, out


def brick():
    s = SIZE_GROUND
    bw, bh = 64, 32
    n = noise.fbm(s, 6, 4, 121)
    grit = noise.speckle(s, 122)
    mortar = rgb("#B5AC9C")
    lo, hi = rgb("#833627"), rgb("#B35A3C")
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        row = y // bh
        xo = (x + (bw // 2 if row % 2 else 0)) % s
        col = xo // bw
        dx, dy = xo % bw, y % bh
        if dx < 3 or dy < 3:
            c = shade(mortar, 0.9 + grit[i] * 0.2)
        else:
            tone = noise.hash01(col, row, 123)
            c = mix(lo, hi, 0.2 + 0.6 * tone + 0.3 * (n[i] - 0.5))
            if dy == 3 or dx == 3:
                c = shade(c, 0.8)
            c = shade(c, 0.9 + grit[i] * 0.2)
        out.append(c)
    return s, out


def water():
    s = SIZE_GROUND
    n = noise.fbm(s, 3, 4, 131)
    deep, shallow, foam = rgb("#1F5674"), rgb("#3A86A8"), rgb("#A8DCEC")
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        u, v = x / s, y / s
        w = (math.sin(2 * math.pi * (3 * u + 2 * v + 1.5 * n[i])) +
             math.sin(2 * math.pi * (-2 * u + 5 * v + 1.0 * n[i])) * 0.6)
        c = mix(deep, shallow, 0.5 + 0.3 * w / 1.6 + 0.3 * (n[i] - 0.5))
        if w > 1.35:
            c = mix(c, foam, (w - 1.35) * 2.5)
        out.append(c)
    return s, out


def canvas():
    s = SIZE_SMALL
    n = noise.fbm(s, 3, 3, 141)
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        weave = 1.06 if (x // 2 + y // 2) % 2 else 0.94
        c = shade(mix(rgb("#D8D8D0"), rgb("#F4F4EC"), n[i]), weave)
        out.append(c)
    return s, out


def hazard():
    s = SIZE_SMALL
    grime = noise.fbm(s, 3, 4, 151)
    yellow, black = rgb("#E4B21C"), rgb("#222222")
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        c = yellow if (x + y) % 64 < 32 else black
        c = shade(c, 1.0 - 0.3 * smoothstep(0.55, 0.95, grime[i]))
        out.append(c)
    return s, out


def roof_tiles():
    s = SIZE_SMALL
    rows, tw = 8, 16
    th = s // rows
    n = noise.fbm(s, 4, 3, 161)
    lo, hi = rgb("#8E3E22"), rgb("#C0643A")
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        row = y // th
        xo = (x + (tw // 2 if row % 2 else 0)) % s
        col = xo // tw
        fx = (xo % tw) / tw - 0.5
        fy = (y % th) / th
        tone = noise.hash01(col, row, 162)
        c = mix(lo, hi, 0.3 + 0.5 * tone + 0.3 * (n[i] - 0.5))
        c = shade(c, 0.75 + 0.35 * fy - 0.3 * abs(fx))  # each tile darkens toward its top and sides
        if fy > 0.88 - 0.35 * (0.25 - fx * fx):
            c = shade(c, 0.55)
        out.append(c)
    return s, out


def plaster():
    s = SIZE_SMALL
    n = noise.fbm(s, 4, 5, 171)
    blot = noise.fbm(s, 2, 3, 172)
    out = []
    for i in range(s * s):
        v = 0.86 + 0.1 * n[i] - 0.1 * smoothstep(0.62, 0.9, blot[i])
        out.append((255 * v, 255 * v, 255 * v * 0.98))
    return s, out


def corrugated():
    """Grey ribbed sheet metal (walls, roofs, containers); the part's colour paints it."""
    s = SIZE_SMALL
    grime = noise.fbm(s, 2, 4, 181, stretch=(1.0, 3.0))
    out = []
    for i in range(s * s):
        x = i % s
        ridge = math.sin(2 * math.pi * 8 * x / s)
        v = 0.82 + 0.15 * ridge - 0.07 * smoothstep(0.6, 0.95, grime[i])
        out.append((255 * v, 255 * v, 255 * v))
    return s, out


def chainlink():
    """Wire diamonds on a transparent ground (RGBA)."""
    s = SIZE_SMALL
    cell = s // 4
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        u, v = (x + y) % cell, (x - y) % cell
        d = min(u, cell - u, v, cell - v)
        a = max(0.0, 1.0 - max(0.0, d - 1.6) / 1.2)
        out.append((120.0, 128.0, 134.0, 255 * a))
    return s, out


def facade():
    """A concrete building front, 4 x 4 windows a tile, some of them blown out (city ruins)."""
    s = SIZE_SMALL
    n = noise.fbm(s, 4, 4, 191)
    stain = noise.fbm(s, 2, 3, 192, stretch=(1.0, 3.0))
    cell = s // 4
    out = []
    for i in range(s * s):
        x, y = i % s, i // s
        cx, cy = x // cell, y // cell
        fx, fy = x % cell, y % cell
        c = shade(mix(rgb("#8E8A82"), rgb("#A8A49A"), n[i]), 1.0 - 0.25 * smoothstep(0.6, 0.9, stain[i]))
        if 7 <= fx < cell - 7 and 6 <= fy < cell - 10:
            broken = noise.hash01(cx, cy, 193) < 0.35
            c = rgb("#121416") if broken else mix(rgb("#2C3640"), rgb("#46525C"), fy / cell)
        elif 5 <= fx < cell - 5 and cell - 10 <= fy < cell - 7:
            c = shade(c, 1.15)  # sill
        out.append(c)
    return s, out


# Camouflage: three blob layers over a base. Team camos are coloured; camo_tint is grey so a
# part's colour makes it any team's.
CAMO = {
    "camo_red": ("#8E2A26", "#B8423A", "#5A1A18", "#2E2626"),
    "camo_blue": ("#24407E", "#3A66B4", "#172A52", "#2A2E38"),
    "camo_tint": ("#E6E6E6", "#FFFFFF", "#A8A8A8", "#707070"),
    "camo_woodland": ("#5B6B3A", "#7A7A4A", "#3A4526", "#2A2A22"),
    "camo_desert": ("#C8AE80", "#D8C49A", "#A08058", "#7A6448"),
    "camo_snow": ("#DDE3E8", "#F4F6F8", "#A9B3BC", "#6E7780"),
}


def camo(name: str, seed: int):
    base, light, mid, dark = (rgb(c) for c in CAMO[name])

    def make():
        s = SIZE_SMALL
        a = noise.fbm(s, 3, 4, seed)
        b = noise.fbm(s, 3, 4, seed + 1)
        d = noise.fbm(s, 4, 4, seed + 2)
        out = []
        for i in range(s * s):
            c = base
            if a[i] > 0.56:
                c = light
            if b[i] > 0.6:
                c = mid
            if d[i] > 0.68:
                c = dark
            out.append(c)
        return s, out
    return make


TEXTURES = {
    "grass": grass,
    "jungle": jungle,
    "sand": sand,
    "snow": snow,
    "dirt": dirt,
    "gravel": gravel,
    "concrete": concrete,
    "asphalt": asphalt,
    "wood_planks": wood_planks,
    "metal_plate": metal_plate,
    "rust": rust,
    "brick": brick,
    "water": water,
    "canvas": canvas,
    "hazard": hazard,
    "roof_tiles": roof_tiles,
    "plaster": plaster,
    "corrugated": corrugated,
    "chainlink": chainlink,
    "facade": facade,
}
for _k, _name in enumerate(CAMO):
    TEXTURES[_name] = camo(_name, 200 + 10 * _k)


def height_map(size: int, seed: int, flat_radius: float, rim: float, roughness: float, ridges: bool,
               sea: bool = False):
    """A grey height map: flat (black) inside flat_radius of the centre (as a fraction of the
    half-width), rising to hills of height `rim` (0..1) towards the edges. With `sea` the far
    half (the bottom rows, +Z in the world) stays flat for water."""
    n = noise.fbm(size, 3, 4, seed)
    out = []
    half = (size - 1) / 2
    for i in range(size * size):
        x, y = i % size, i // size
        r = math.hypot(x - half, y - half) / half
        rise = smoothstep(flat_radius, flat_radius + 0.45, r)
        h = n[i]
        if ridges:
            h = 1.0 - abs(2 * h - 1)
        v = rise * rim * ((1 - roughness) + roughness * h)
        if sea:
            v *= 1.0 - smoothstep(0.45, 0.6, y / (size - 1))
        out.append(v * 255.0)
    return size, out
