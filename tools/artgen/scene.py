"""Object entries for templates and scenes (the JSON of engine/core/scene_loader.h), and a
writer that keeps the files readable: one line per object's own properties and per component,
children indented below.
"""
import json

import meshes

# Sizes of the built-in primitives (engine/render/mesh_primitives.h): scale = wanted size / this.
PRIMITIVE_SIZE = {
    "Cube": (1, 1, 1),
    "Sphere": (1, 1, 1),
    "Capsule": (1, 2, 1),
    "Cylinder": (1, 2, 1),
    "Plane": (10, 1, 10),
    "Quad": (1, 1, 1),
}
MODEL_DIR = "models/art"


def num(v):
    if isinstance(v, bool) or isinstance(v, int):
        return v
    r = round(float(v), 4)
    if r == int(r):
        return int(r)
    return r


def vec(v):
    return [num(c) for c in v]


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, **props):
    """A plain object entry; zero positions and rotations and unit scales are left out."""
    e = {"name": name}
    e.update(props)
    if pos is not None and any(abs(c) > 1e-6 for c in pos):
        e["position"] = vec(pos)
    if rot is not None and any(abs(c) > 1e-6 for c in rot):
        e["rotation"] = vec(rot)
    if scale is not None and any(abs(c - 1) > 1e-6 for c in scale):
        e["scale"] = vec(scale)
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def renderer(shape="Cube", color="#FFFFFF", texture=None, tiling=None, lit=True, emission=None,
             static=False, transparent=False, double_sided=False):
    """A MeshRenderer; shape is a primitive name or a mesh of meshes.MESHES."""
    c = {"type": "MeshRenderer"}
    if shape in PRIMITIVE_SIZE:
        if shape != "Cube":
            c["primitive"] = shape
    elif shape in meshes.MESHES:
        c["mesh"] = f"{MODEL_DIR}/{shape}.obj"
    else:
        raise ValueError(f"unknown shape '{shape}'")
    c["color"] = color
    if texture:
        c["texture"] = f"textures/{texture}.png"
    if tiling:
        c["textureScale"] = vec(tiling)
    if not lit:
        c["lit"] = False
    if emission:
        c["emission"] = emission
    if transparent:
        c["transparent"] = True
    if double_sided:
        c["doubleSided"] = True
    if static:
        c["isStatic"] = True
    return c


def part(name, shape, pos, size, color, rot=None, children=None, **look):
    """A visible part: `size` is its real extent in metres along its own axes."""
    base = PRIMITIVE_SIZE.get(shape, (1, 1, 1))
    scale = [s / b for s, b in zip(size, base)]
    return obj(name, pos, rot, scale, [renderer(shape, color, **look)], children)


def joint(name, pos, rot=None, children=None):
    """A pivot with no look of its own: parts hang below it, so rotating it swings them about
    the joint and its own scale stays 1 (a scaled joint would shear what it rotates)."""
    return obj(name, pos, rot, None, None, children)


def instance(template, name, pos=None, rot=None, scale=None, overrides=None):
    e = {"template": template, "name": name}
    if pos is not None and any(abs(c) > 1e-6 for c in pos):
        e["position"] = vec(pos)
    if rot is not None and any(abs(c) > 1e-6 for c in rot):
        e["rotation"] = vec(rot)
    if scale is not None and any(abs(c - 1) > 1e-6 for c in scale):
        e["scale"] = vec(scale)
    if overrides:
        e["overrides"] = overrides
    return e


def light(kind, color, intensity, rng=None):
    c = {"type": "Light", "lightType": kind, "color": color, "intensity": num(intensity)}
    if rng is not None:
        c["range"] = num(rng)
    return c


def _compact(v):
    return json.dumps(v, separators=(", ", ": "))


def dump_entry(e, indent):
    pad = " " * indent
    head = {k: v for k, v in e.items() if k not in ("components", "children")}
    lines = [pad + "{ " + _compact(head)[1:-1]]
    if "components" in e:
        comps = e["components"]
        lines[-1] += ","
        lines.append(pad + '  "components": [')
        for i, c in enumerate(comps):
            lines.append(pad + "    " + _compact(c) + ("," if i + 1 < len(comps) else ""))
        lines.append(pad + "  ]")
    if "children" in e:
        kids = e["children"]
        lines[-1] += ","
        lines.append(pad + '  "children": [')
        for i, k in enumerate(kids):
            lines.append(dump_entry(k, indent + 4) + ("," if i + 1 < len(kids) else ""))
        lines.append(pad + "  ]")
    lines[-1] += " }"
    return "\n".join(lines)


def dump_template(entry):
    return dump_entry(entry, 0) + "\n"


def dump_scene(objects):
    body = ",\n".join(dump_entry(o, 4) for o in objects)
    return '{\n  "objects": [\n' + body + "\n  ]\n}\n"
