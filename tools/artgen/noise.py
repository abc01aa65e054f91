"""Seeded, tileable noise fields for the texture generator.

Every field is a flat list of size*size floats, row by row, that wraps at its edges so a
texture made from it tiles. Randomness comes from an integer hash of the lattice point and a
seed, never from a global generator, so each texture is reproducible on its own.
"""
import math


def hash01(x: int, y: int, seed: int) -> float:
    """A float in [0, 1) for a lattice point and seed."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return h / 4294967296.0


def _smooth(t: float) -> float:
    return t * t * (3.0 - 2.0 * t)


def value(size: int, cells: int, seed: int, stretch=(1.0, 1.0)) -> list:
    """Smooth value noise with `cells` lattice cells across (it repeats every size pixels).

    stretch scales the cell count along x and y (grain along wood: (1, 6))."""
    cx = max(1, int(round(cells * stretch[0])))
    cy = max(1, int(round(cells * stretch[1])))
    grid = [[hash01(i, j, seed) for i in range(cx)] for j in range(cy)]
    xs = []
    for x in range(size):
        fx = x * cx / size
        i = int(fx)
        xs.append((i % cx, (i + 1) % cx, _smooth(fx - i)))
    out = []
    for y in range(size):
        fy = y * cy / size
        j = int(fy)
        ty = _smooth(fy - j)
        row0, row1 = grid[j % cy], grid[(j + 1) % cy]
        for i0, i1, tx in xs:
            a = row0[i0] + (row0[i1] - row0[i0]) * tx
            b = row1[i0] + (row1[i1] - row1[i0]) * tx
            out.append(a + (b - a) * ty)
    return out


def fbm(size: int, cells: int, octaves: int, seed: int, gain: float = 0.5, stretch=(1.0, 1.0)) -> list:
    """Octaves of value noise, each twice as fine and `gain` times as strong, scaled to 0..1."""
    total = [0.0] * (size * size)
    weight, amp = 0.0, 1.0
    for o in range(octaves):
        layer = value(size, cells << o, seed * 31 + o, stretch)
        total = [t + v * amp for t, v in zip(total, layer)]
        weight += amp
        amp *= gain
    return normalize([t / weight for t in total])


def normalize(field: list) -> list:
    lo, hi = min(field), max(field)
    span = (hi - lo) or 1.0
    return [(v - lo) / span for v in field]


def cells(size: int, count: int, seed: int):
    """Worley noise: for each pixel, the distance to the nearest of count x count jittered
    points (in cell units, 0..~1.2) and the id of that point."""
    pts = {}
    for j in range(count):
        for i in range(count):
            pts[(i, j)] = (i + hash01(i, j, seed), j + hash01(i, j, seed + 977))
    dist, ids = [], []
    scale = count / size
    for y in range(size):
        fy = y * scale
        j = int(fy)
        for x in range(size):
            fx = x * scale
            i = int(fx)
            best, best_id = 9.0, 0
            for dj in (-1, 0, 1):
                for di in (-1, 0, 1):
                    ci, cj = i + di, j + dj
                    px, py = pts[(ci % count, cj % count)]
                    px += ci - ci % count
                    py += cj - cj % count
                    d = math.hypot(px - fx, py - fy)
                    if d < best:
                        best, best_id = d, (ci % count) * 7919 + (cj % count)
            dist.append(best)
            ids.append(best_id)
    return dist, ids


def speckle(size: int, seed: int) -> list:
    """Independent per-pixel noise in [0, 1) (grit, sparkle)."""
    return [hash01(i % size, i // size, seed) for i in range(size * size)]
