"""Rotation maths in the engine's convention (engine/core/transform.h: Euler degrees applied
Z, then X, then Y, i.e. R = Ry * Rx * Rz), and a two-bone solver that poses arms so the hands
reach a weapon's grips.

Matrices are 3x3 row-major tuples of rows; vectors are 3-tuples.
"""
import math


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def transpose(m):
    return tuple(tuple(m[j][i] for j in range(3)) for i in range(3))


def from_euler(e):
    return mul(rot_y(e[1]), mul(rot_x(e[0]), rot_z(e[2])))


def to_euler(m):
    """Euler degrees (x, y, z) of a rotation, each in (-180, 180]."""
    sx = max(-1.0, min(1.0, -m[1][2]))
    if abs(sx) < 0.99999:
        x = math.asin(sx)
        y = math.atan2(m[0][2], m[2][2])
        z = math.atan2(m[1][0], m[1][1])
    else:
        x = math.copysign(math.pi / 2, sx)
        y = math.atan2(-m[2][0], m[0][0])
        z = 0.0
    return tuple(math.degrees(a) for a in (x, y, z))


def from_axes(x, y, z):
    """The rotation whose columns are the given (orthonormal) axes."""
    return ((x[0], y[0], z[0]), (x[1], y[1], z[1]), (x[2], y[2], z[2]))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    l = length(a)
    return scale(a, 1 / l) if l > 1e-9 else (0.0, 0.0, 0.0)


def frame_along(down, toward):
    """A rotation whose -Y runs along `down` and whose +Z leans toward `toward` (a limb's bone
    and the way its next joint bends)."""
    y = norm(scale(down, -1))
    z = sub(toward, scale(y, dot(toward, y)))
    if length(z) < 1e-6:
        z = sub((0, 0, 1), scale(y, y[2]))
        if length(z) < 1e-6:
            z = (1, 0, 0)
    z = norm(z)
    x = cross(y, z)
    return from_axes(x, y, z)


def solve_arm(shoulder, target, upper, lower, pole, parent_rot):
    """Two-bone reach from `shoulder` to `target` (both in the parent's frame of reference,
    world axes), bending the elbow toward `pole`. Returns (shoulder local rotation, elbow local
    rotation, elbow world rotation, elbow position). The elbow turns about its local X only."""
    d_vec = sub(target, shoulder)
    d = min(length(d_vec), (upper + lower) * 0.999)
    u = norm(d_vec)
    cos_a = (upper * upper + d * d - lower * lower) / (2 * upper * d)
    cos_a = max(-1.0, min(1.0, cos_a))
    sin_a = math.sqrt(1 - cos_a * cos_a)
    p = sub(pole, scale(u, dot(pole, u)))
    p = norm(p) if length(p) > 1e-6 else norm(cross(u, (1, 0, 0)))
    elbow = add(shoulder, scale(add(scale(u, cos_a), scale(p, sin_a)), upper))
    wrist = add(shoulder, scale(u, d))
    up_dir = sub(elbow, shoulder)
    fore_dir = sub(wrist, elbow)
    arm_world = frame_along(up_dir, fore_dir)
    shoulder_local = mul(transpose(parent_rot), arm_world)
    # Bend about local X: the forearm's direction in the upper arm's frame is (0, -cos b, sin b).
    local_fore = apply(transpose(arm_world), norm(fore_dir))
    bend = math.degrees(math.atan2(local_fore[2], -local_fore[1]))
    elbow_local = rot_x(-bend)
    elbow_world = mul(arm_world, elbow_local)
    return shoulder_local, elbow_local, elbow_world, elbow
