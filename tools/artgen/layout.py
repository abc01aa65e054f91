"""Bounding boxes of object entries (templates included), so the gallery can lay things out by
their real size and set weapons down on a table without sinking them into it."""
import meshes
import rig
from scene import PRIMITIVE_SIZE

_mesh_half = {}


def _half_extents(component):
    """Centre and half size of a renderer's mesh in its object's space."""
    if "mesh" in component:
        key = component["mesh"].split("/")[-1][:-4]
        if key not in _mesh_half:
            verts = meshes.MESHES[key]().verts
            lo = [min(v[a] for v in verts) for a in range(3)]
            hi = [max(v[a] for v in verts) for a in range(3)]
            _mesh_half[key] = (tuple((l + h) / 2 for l, h in zip(lo, hi)), tuple((h - l) / 2 for l, h in zip(lo, hi)))
        return _mesh_half[key]
    size = PRIMITIVE_SIZE[component.get("primitive", "Cube")]
    if component.get("primitive") == "Quad":
        size = (1, 1, 0)
    elif component.get("primitive") == "Plane":
        size = (10, 0, 10)
    return (0, 0, 0), tuple(s / 2 for s in size)


def _local(entry):
    pos = entry.get("position", (0, 0, 0))
    rot = rig.from_euler(entry.get("rotation", (0, 0, 0)))
    s = entry.get("scale", (1, 1, 1))
    rs = tuple(tuple(rot[i][j] * s[j] for j in range(3)) for i in range(3))
    return pos, rs


def bounds(entry, templates, parent=None):
    """(min, max) corners of everything drawn under entry, in its parent's space."""
    if parent is None:
        parent = ((0, 0, 0), ((1, 0, 0), (0, 1, 0), (0, 0, 1)))
    if "template" in entry:
        root = dict(templates[entry["template"]])
        for k in ("position", "rotation", "scale"):
            if k in entry:
                root[k] = entry[k]
        return bounds(root, templates, parent)
    pt, pm = parent
    pos, rs = _local(entry)
    t = rig.add(pt, rig.apply(pm, pos))
    m = rig.mul(pm, rs)
    lo, hi = [1e9] * 3, [-1e9] * 3
    for c in entry.get("components", []):
        if c.get("type") != "MeshRenderer":
            continue
        centre, half = _half_extents(c)
        for sx in (-1, 1):
            for sy in (-1, 1):
                for sz in (-1, 1):
                    p = rig.add(t, rig.apply(m, (centre[0] + sx * half[0], centre[1] + sy * half[1],
                                                 centre[2] + sz * half[2])))
                    lo = [min(a, b) for a, b in zip(lo, p)]
                    hi = [max(a, b) for a, b in zip(hi, p)]
    for child in entry.get("children", []):
        clo, chi = bounds(child, templates, (t, m))
        lo = [min(a, b) for a, b in zip(lo, clo)]
        hi = [max(a, b) for a, b in zip(hi, chi)]
    return lo, hi
