#!/usr/bin/env python3
"""Writes the weapon templates under content/templates/weapons/ (and DummyTarget.json) from the
weapon table (content/tables/weapons.json) and the sound set (content/audio/manifest.json):

  weapons/<id>.json          one per slot of the table: pose, model (the art kit's weapon where
                             one fits, else primitives), muzzle with
                             flash and smoke, two audio sources, the behaviour with its
                             tableSlot (the numbers are read from the table at run time) and
                             the family's sounds
  weapons/WeaponHolder.json  the 33 slots in order, the throwing arm and the melee arm
  weapons/effects/*.json     shot line, tracer, bubbles, surface impacts
  weapons/projectiles/*.json rockets, slugs, orbs, arrows, bolts, the molotov and its fire,
                             the remote bomb
  weapons/*.json             the thrown grenade, the blast, the arms, the inventory overlay
  DummyTarget.json           the practice target

Usage: gen_weapon_templates.py CONTENT_DIR [OUTPUT_DIR]   (OUTPUT_DIR defaults to
CONTENT_DIR/templates; the test writes to a fresh folder and compares).
"""
import json
import sys
from pathlib import Path

# ----------------------------------------------------------------------------- output

def compact(value, indent=0):
    """JSON with objects one key per line and short lists on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        simple = all(not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(e, (dict, list)) for e in v)) for v in value.values())
        if simple and len(value) <= 6:
            line = "{" + ", ".join(json.dumps(k) + ": " + compact(v) for k, v in value.items()) + "}"
            if len(line) + len(pad) <= 110:
                return line
        items = [pad + "  " + json.dumps(k) + ": " + compact(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(e, (dict, list)) for e in value):
            line = "[" + ", ".join(compact(e) for e in value) + "]"
            if len(line) + len(pad) <= 110:
                return line
        items = [pad + "  " + compact(e, indent + 1) for e in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(value, float):
        text = f"{value:.4f}".rstrip("0").rstrip(".")
        return text if text not in ("-0", "") else "0"
    return json.dumps(value)


def write(out_dir: Path, name: str, tree):
    path = out_dir / (name + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(compact(tree) + "\n")

# ----------------------------------------------------------------------------- helpers

GUNMETAL = "#2E3135"
DARK = "#1A1B1E"
STEEL = "#6E737A"
WOOD = "#7A4B26"
OLIVE = "#4F5A3A"
TAN = "#A08A62"
ORANGE = "#C8641E"
RED = "#B02A22"
GLOW = "#7FD8FF"


def part(name, primitive, pos, scale, color, rot=None, **extra):
    obj = {"name": name, "position": pos}
    if rot:
        obj["rotation"] = rot
    obj["scale"] = scale
    renderer = {"type": "MeshRenderer", "primitive": primitive, "color": color}
    renderer.update(extra)
    obj["components"] = [renderer]
    return obj


def box(name, pos, size, color, rot=None, **extra):
    return part(name, "Cube", pos, size, color, rot, **extra)


def tube(name, pos, diameter, length, color, **extra):
    """A cylinder along +Z (the primitive is 2 tall along Y)."""
    return part(name, "Cylinder", pos, [diameter, length / 2, diameter], color, [90, 0, 0], **extra)


def ball(name, pos, diameter, color, **extra):
    return part(name, "Sphere", pos, [diameter] * 3, color, **extra)


def muzzle(pos, flash=0.07):
    return {
        "name": "Muzzle", "position": pos,
        "children": [
            {"name": "Flash", "scale": [0, 0, 0], "children": [
                part("Core", "Sphere", [0, 0, flash * 0.6], [flash * 0.5, flash * 0.5, flash * 1.2], "#FFF2C0",
                     lit=False, emission="#FFC050"),
                part("Star", "Quad", [0, 0, flash * 0.3], [flash, flash * 0.35, 1], "#FFD070C0", lit=False,
                     transparent=True, doubleSided=True, emission="#FF9020"),
                part("Star2", "Quad", [0, 0, flash * 0.3], [flash * 0.35, flash, 1], "#FFD070C0", lit=False,
                     transparent=True, doubleSided=True, emission="#FF9020")]},
        ]}

# ----------------------------------------------------------------------------- models
# Each model lies along +Z with its origin at the grip; returns (parts, muzzle position, extras).

def pistol(color=GUNMETAL, long=0.2):
    parts = [box("Frame", [0, 0, 0.05], [0.045, 0.06, long], color),
             box("Slide", [0, 0.042, 0.05], [0.048, 0.032, long + 0.01], DARK),
             box("Grip", [0, -0.07, -0.015], [0.042, 0.11, 0.055], DARK, [-12, 0, 0]),
             box("Magazine", [0, -0.125, -0.03], [0.034, 0.02, 0.04], STEEL),
             box("Sight", [0, 0.064, 0.13], [0.01, 0.012, 0.01], STEEL)]
    return parts, [0, 0.035, 0.05 + long / 2 + 0.01]


def revolver():
    parts = [box("Frame", [0, 0.01, 0.02], [0.045, 0.07, 0.12], STEEL),
             tube("Cylinder", [0, 0.015, 0.03], 0.07, 0.06, DARK),
             tube("Barrel", [0, 0.035, 0.15], 0.03, 0.2, STEEL),
             box("Grip", [0, -0.07, -0.04], [0.04, 0.12, 0.055], WOOD, [-18, 0, 0]),
             box("Sight", [0, 0.058, 0.24], [0.008, 0.014, 0.012], DARK)]
    return parts, [0, 0.035, 0.26]


def smg(color=GUNMETAL, length=0.34, mag=0.16):
    parts = [box("Receiver", [0, 0.02, 0.08], [0.06, 0.08, length], color),
             tube("Barrel", [0, 0.03, 0.08 + length / 2 + 0.05], 0.03, 0.1, DARK),
             box("Grip", [0, -0.06, -0.02], [0.045, 0.11, 0.05], DARK, [-12, 0, 0]),
             box("Magazine", [0, -0.06, 0.1], [0.034, mag, 0.045], STEEL),
             box("Stock", [0, 0.02, -0.16], [0.03, 0.05, 0.16], DARK),
             box("Sight", [0, 0.07, 0.04], [0.012, 0.02, 0.03], DARK)]
    return parts, [0, 0.03, 0.08 + length / 2 + 0.1]


def rifle(color=GUNMETAL, barrel=0.32, scope=False, stock=WOOD):
    parts = [box("Receiver", [0, 0.02, 0.06], [0.06, 0.09, 0.42], color),
             box("Handguard", [0, 0.015, 0.34], [0.065, 0.07, 0.2], DARK),
             tube("Barrel", [0, 0.03, 0.27 + barrel / 2], 0.028, barrel, DARK),
             box("Grip", [0, -0.07, -0.05], [0.045, 0.11, 0.05], DARK, [-15, 0, 0]),
             box("Magazine", [0, -0.085, 0.08], [0.035, 0.17, 0.07], STEEL, [10, 0, 0]),
             box("Stock", [0, 0.0, -0.28], [0.05, 0.1, 0.22], stock)]
    if scope:
        parts.append(tube("Scope", [0, 0.1, 0.08], 0.05, 0.26, DARK))
        parts.append(part("Lens", "Cylinder", [0, 0.1, -0.052], [0.046, 0.004, 0.046], GLOW, [90, 0, 0],
                          emission="#103040"))
    else:
        parts.append(box("Sight", [0, 0.09, 0.0], [0.014, 0.03, 0.04], DARK))
    return parts, [0, 0.03, 0.27 + barrel + 0.02]


def shotgun(color=GUNMETAL, auto=False):
    parts = [box("Receiver", [0, 0.02, 0.04], [0.065, 0.09, 0.3], color),
             tube("Barrel", [0, 0.045, 0.42], 0.04, 0.5, DARK),
             tube("Tube", [0, -0.005, 0.36], 0.036, 0.4, DARK),
             box("Pump", [0, -0.005, 0.34], [0.06, 0.05, 0.14], WOOD if not auto else DARK),
             box("Grip", [0, -0.07, -0.08], [0.045, 0.11, 0.05], DARK, [-15, 0, 0]),
             box("Stock", [0, 0.0, -0.28], [0.055, 0.11, 0.26], WOOD if not auto else DARK)]
    if auto:
        parts.append(box("Magazine", [0, -0.09, 0.06], [0.05, 0.14, 0.09], STEEL))
    return parts, [0, 0.045, 0.68]


def launcher(color=OLIVE, length=0.9, diameter=0.1):
    parts = [tube("Tube", [0, 0.04, 0.15], diameter, length, color),
             box("Grip", [0, -0.06, 0.0], [0.045, 0.11, 0.05], DARK, [-10, 0, 0]),
             box("Trigger", [0, -0.02, 0.0], [0.05, 0.05, 0.08], DARK),
             box("Sight", [-0.06, 0.1, 0.2], [0.02, 0.05, 0.04], DARK)]
    return parts, [0, 0.04, 0.15 + length / 2 + 0.02]


# ----------------------------------------------------------------------------- art kit models
# The art kit's weapons (content/templates/art/weapons) share this convention: grip at the
# origin, muzzle toward +Z, +Y up, metres. Where one fits, the model is an instance of it.

ART = {
    "pistol": ("Pistol", {}), "revolver": ("Revolver", {}), "akimbo": ("DoublePistols", {}),
    "smg": ("SMG", {}), "uzi": ("CompactSMG", {}), "smg3": ("SMG", {"Receiver:MeshRenderer.color": "#4A4638"}),
    "carbine": ("Carbine", {}), "rifle": ("AssaultRifle", {}),
    "m4": ("AssaultRifle", {"Receiver:MeshRenderer.color": "#3A3A34", "Handguard:MeshRenderer.color": "#4F5A3A"}),
    "scopedrifle": ("Carbine", {"Upper:MeshRenderer.color": "#30343A", "Handguard:MeshRenderer.color": "#30343A"}),
    "battlerifle": ("BattleRifle", {}),
    "dmr": ("BattleRifle", {"Receiver:MeshRenderer.color": "#3C3A36", "Handguard:MeshRenderer.color": "#5A4A30"}),
    "sniper": ("SniperRifle", {}), "shotgun": ("Shotgun", {}),
    "autoshotgun": ("Shotgun", {"Receiver:MeshRenderer.color": "#1A1B1E", "Stock:MeshRenderer.color": "#1A1B1E"}),
    "slugger": ("Shotgun", {"Stock:MeshRenderer.color": "#5A3A24", "Pump:MeshRenderer.color": "#5A3A24"}),
    "hmg": ("LMG", {}), "minigun": ("Minigun", {}), "rpg": ("RocketLauncher", {}), "thumper": ("GrenadeLauncher", {}),
    "flamethrower": ("Flamethrower", {}), "bow": ("Bow", {}), "crossbow": ("Crossbow", {}), "knife": ("Knife", {}),
    "bat": ("BaseballBat", {}), "chainsaw": ("Chainsaw", {}), "molotov": ("Molotov", {}), "detonator": ("Detonator", {}),
}
MUZZLE_PARTS = ("Muzzle", "Barrel", "MuzzleBrake", "FlashHider", "Suppressor", "Nozzle", "Bead", "Tube")
CONTENT = None  # set by main


def art_parts(name, offset=(0.0, 0.0, 0.0)):
    """The art template's parts with their positions in the model's space (instances opened)."""
    tree = json.loads((CONTENT / "templates" / "art" / "weapons" / (name + ".json")).read_text())
    out = []
    for c in tree.get("children", []):
        pos = c.get("position") or [0, 0, 0]
        at = [offset[i] + pos[i] for i in range(3)]
        if "template" in c:
            out += [(c.get("name", ""), n, p, sc, rot, prim) for (_, n, p, sc, rot, prim) in
                    art_parts(c["template"].split("/")[-1], at)]
        else:
            prim = next((k.get("primitive", "Cube") for k in c.get("components", []) if k.get("type") == "MeshRenderer"), "Cube")
            out.append(("", c.get("name", ""), at, c.get("scale") or [1, 1, 1], c.get("rotation"), prim))
    return out


def art_muzzles(name, offset):
    """Where the barrel ends, per gun of the model (group name, position): the front of the
    frontmost barrel part."""
    fronts = {}
    for group, part_name, pos, scale, rot, prim in art_parts(name, offset):
        if part_name not in MUZZLE_PARTS:
            continue
        along_z = rot == [90, 0, 0] and prim in ("Cylinder", "Capsule", "Cone")
        front = pos[2] + (scale[1] if along_z else scale[2] / 2)
        if group not in fronts or front > fronts[group][2]:
            fronts[group] = [pos[0], pos[1], round(front + 0.01, 4)]
    return fronts


def art_model(kind):
    name, overrides = ART[kind]
    offset = (0.125, 0.0, 0.0) if kind == "akimbo" else (0.0, 0.0, 0.0)  # the pair centred
    instance = {"template": "art/weapons/" + name, "name": "Art", "position": list(offset)}
    if overrides:
        instance["overrides"] = overrides
    parts = [instance]
    extras = {}
    muzzles = art_muzzles(name, offset)
    if kind == "m4":
        parts.append(tube("Launcher", [0, 0.0, 0.36], 0.05, 0.2, OLIVE))
    if kind == "dmr":
        parts.append(tube("Scope", [0, 0.15, 0.1], 0.045, 0.26, DARK))
    if kind == "autoshotgun":
        parts.append(box("DrumMagazine", [0, -0.02, 0.08], [0.07, 0.12, 0.1], STEEL))
    if kind == "slugger":
        parts.append(tube("Choke", [0, 0.078, muzzles.get("", [0, 0, 0.7])[2]], 0.04, 0.05, STEEL))
    if kind == "minigun":
        extras["barrels"] = "Model/Art/Barrels"
    if kind == "akimbo":
        children = parts + [dict(muzzle(muzzles["Right"]), name="Muzzle"), dict(muzzle(muzzles["Left"]), name="Muzzle2")]
        return children, None, {"muzzle": "Model/Muzzle", "muzzleflash": "Model/Muzzle/Flash",
                                "muzzle2": "Model/Muzzle2",
                                "muzzleflash2": "Model/Muzzle2/Flash"}
    if kind in ("knife", "bat", "chainsaw", "molotov", "detonator") or not muzzles:
        front = {"knife": [0, 0, 0.26], "bat": [0, 0, 0.86], "chainsaw": [0, 0, 0.6], "molotov": [0, 0, 0.2],
                 "detonator": [0, 0.05, 0.05]}.get(kind, [0, 0, 0.3])
        return parts, front, extras
    return parts, muzzles.get("", next(iter(muzzles.values()))), extras


def model_for(kind):
    if kind in ART:
        return art_model(kind)
    extras = {}
    if kind == "pistol":
        parts, m = pistol()
    elif kind == "blaster":
        parts, m = pistol(color="#3B4C6B", long=0.24)
        parts.append(tube("Coil", [0, 0.045, 0.2], 0.05, 0.08, GLOW, emission="#2080B0"))
        m = [0, 0.045, 0.26]
    elif kind == "revolver":
        parts, m = revolver()
    elif kind == "akimbo":
        right, m = pistol()
        left, m2 = pistol()
        parts = [{"name": "Right", "position": [0.14, 0, 0], "children": right + [muzzle(m)]},
                 {"name": "Left", "position": [-0.14, 0, 0], "children": left + [muzzle(m2)]}]
        return parts, None, {"muzzle": "Model/Right/Muzzle", "muzzleflash": "Model/Right/Muzzle/Flash",
                             "muzzle2": "Model/Left/Muzzle",
                             "muzzleflash2": "Model/Left/Muzzle/Flash"}
    elif kind == "smg":
        parts, m = smg()
    elif kind == "uzi":
        parts, m = smg(color=DARK, length=0.26, mag=0.2)
    elif kind == "smg3":
        parts, m = smg(color="#38362F", length=0.38)
    elif kind == "carbine":
        parts, m = rifle(barrel=0.22, stock=DARK)
    elif kind == "rifle":
        parts, m = rifle(color="#2C2F2B")
    elif kind == "m4":
        parts, m = rifle(color="#3A3A34", barrel=0.28, stock=DARK)
        parts.append(tube("Launcher", [0, -0.04, 0.32], 0.05, 0.2, OLIVE))
    elif kind == "scopedrifle":
        parts, m = rifle(color="#30343A", barrel=0.3, scope=True, stock=DARK)
    elif kind == "battlerifle":
        parts, m = rifle(color="#45402F", barrel=0.38)
    elif kind == "dmr":
        parts, m = rifle(color="#3C3A36", barrel=0.42, scope=True)
    elif kind == "sniper":
        parts, m = rifle(color="#2F3A2C", barrel=0.6, scope=True, stock=OLIVE)
        parts.append(box("Bipod", [0, -0.05, 0.55], [0.1, 0.02, 0.02], DARK))
    elif kind == "shotgun":
        parts, m = shotgun()
    elif kind == "autoshotgun":
        parts, m = shotgun(color=DARK, auto=True)
    elif kind == "slugger":
        parts, m = shotgun(color="#5A3A24")
        parts.append(tube("Choke", [0, 0.045, 0.7], 0.055, 0.06, STEEL))
        m = [0, 0.045, 0.74]
    elif kind == "hmg":
        parts, m = rifle(color=DARK, barrel=0.5, stock=DARK)
        parts.append(box("Box", [0.06, -0.05, 0.08], [0.08, 0.1, 0.12], OLIVE))
        parts.append(tube("Shroud", [0, 0.03, 0.45], 0.06, 0.3, GUNMETAL))
    elif kind == "minigun":
        barrels = [tube(f"Barrel{i}", [0.03 * dx, 0.03 * dy, 0.3], 0.02, 0.6, DARK)
                   for i, (dx, dy) in enumerate([(1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)])]
        parts = [box("Body", [0, 0, -0.05], [0.12, 0.14, 0.3], GUNMETAL),
                 box("Handle", [0, 0.11, -0.02], [0.03, 0.06, 0.18], DARK),
                 box("Ammo", [0.09, -0.06, -0.05], [0.08, 0.12, 0.16], OLIVE),
                 {"name": "Barrels", "position": [0, 0, 0.1], "children": barrels}]
        m = [0, 0, 0.72]
        extras["barrels"] = "Model/Barrels"
    elif kind == "rpg":
        parts, m = launcher(length=1.0)
        parts.append(part("Rocket", "Capsule", [0, 0.04, 0.66], [0.09, 0.1, 0.09], OLIVE, [90, 0, 0]))
        extras["rocketModel"] = "Model/Rocket"
    elif kind == "thumper":
        parts, m = launcher(color=GUNMETAL, length=0.55, diameter=0.08)
        parts.append(tube("Drum", [0, -0.02, 0.08], 0.14, 0.1, DARK))
        parts.append(box("Stock", [0, 0.0, -0.26], [0.05, 0.1, 0.24], DARK))
    elif kind == "bfg":
        parts, m = launcher(color="#2F3C52", length=0.7, diameter=0.16)
        parts.append(ball("Core", [0, 0.04, 0.2], 0.14, GLOW, emission="#30A0E0"))
    elif kind == "flamethrower":
        parts, m = launcher(color="#5A4A30", length=0.6, diameter=0.06)
        parts.append(tube("Tank", [0.08, -0.04, -0.02], 0.09, 0.3, RED))
        parts.append(box("Pilot", [0, 0.0, 0.46], [0.02, 0.02, 0.02], "#FF9A30", emission="#FF6A00"))
    elif kind == "bow":
        parts = [box("Riser", [0, 0, 0.1], [0.03, 0.16, 0.04], WOOD),
                 box("UpperLimb", [0, 0.2, 0.06], [0.02, 0.26, 0.025], WOOD, [20, 0, 0]),
                 box("LowerLimb", [0, -0.2, 0.06], [0.02, 0.26, 0.025], WOOD, [-20, 0, 0]),
                 box("String", [0, 0, -0.02], [0.004, 0.6, 0.004], "#D8D0B8"),
                 box("Arrow", [0, 0.0, 0.2], [0.01, 0.01, 0.55], TAN)]
        m = [0, 0, 0.48]
    elif kind == "crossbow":
        parts = [box("Stock", [0, 0, 0.05], [0.05, 0.06, 0.5], WOOD),
                 box("Limbs", [0, 0.02, 0.28], [0.5, 0.025, 0.03], DARK),
                 box("String", [0, 0.02, 0.18], [0.44, 0.004, 0.004], "#D8D0B8"),
                 box("Bolt", [0, 0.045, 0.2], [0.01, 0.01, 0.3], TAN),
                 box("Grip", [0, -0.07, -0.05], [0.04, 0.1, 0.05], DARK, [-15, 0, 0])]
        m = [0, 0.045, 0.36]
    elif kind == "knife":
        parts = [box("Handle", [0, 0, 0], [0.03, 0.035, 0.11], DARK),
                 box("Guard", [0, 0, 0.06], [0.06, 0.02, 0.01], STEEL),
                 box("Blade", [0, 0.005, 0.15], [0.008, 0.035, 0.18], "#C8CCD2")]
        m = [0, 0, 0.24]
    elif kind == "bat":
        parts = [tube("Handle", [0, 0, 0.05], 0.03, 0.25, DARK),
                 tube("Barrel", [0, 0, 0.4], 0.065, 0.5, WOOD)]
        m = [0, 0, 0.66]
    elif kind == "flashlight":
        parts = [tube("Body", [0, 0, 0.1], 0.045, 0.3, DARK),
                 tube("Head", [0, 0, 0.28], 0.07, 0.07, GUNMETAL),
                 part("Lens", "Cylinder", [0, 0, 0.318], [0.06, 0.004, 0.06], "#FFF6D0", [90, 0, 0], emission="#FFF0B0")]
        m = [0, 0, 0.33]
    elif kind == "machete":
        parts = [box("Handle", [0, 0, 0], [0.03, 0.04, 0.12], WOOD),
                 box("Blade", [0, 0.01, 0.26], [0.006, 0.06, 0.4], "#B8BCC2")]
        m = [0, 0, 0.46]
    elif kind == "chainsaw":
        parts = [box("Motor", [0, 0, -0.02], [0.12, 0.14, 0.22], ORANGE),
                 box("Handle", [0, 0.1, -0.04], [0.03, 0.03, 0.16], DARK),
                 box("Bar", [0, -0.01, 0.3], [0.02, 0.07, 0.45], STEEL),
                 box("Chain", [0, -0.01, 0.3], [0.024, 0.075, 0.44], DARK)]
        m = [0, 0, 0.5]
    elif kind == "molotov":
        parts = [part("Bottle", "Capsule", [0, 0, 0.05], [0.07, 0.09, 0.07], "#4E7A3A", transparent=True),
                 tube("Neck", [0, 0, 0.15], 0.03, 0.06, "#4E7A3A"),
                 box("Rag", [0, 0.0, 0.19], [0.03, 0.03, 0.04], "#E0C090", emission="#803010")]
        m = [0, 0, 0.2]
    elif kind == "detonator":
        parts = [box("Box", [0, 0, 0.02], [0.07, 0.11, 0.04], DARK),
                 box("Button", [0, 0.04, 0.045], [0.03, 0.03, 0.012], RED, emission="#601010"),
                 box("Antenna", [0.025, 0.1, 0.02], [0.006, 0.1, 0.006], STEEL)]
        m = [0, 0.05, 0.05]
    elif kind == "shield":
        gun, m = pistol()
        parts = [{"name": "Gun", "position": [0.16, 0, 0], "children": gun + [muzzle(m)]},
                 box("Shield", [-0.2, 0.05, 0.2], [0.45, 0.7, 0.03], "#303846", transparent=True),
                 box("Visor", [-0.2, 0.22, 0.185], [0.3, 0.08, 0.005], "#9CC4E0", transparent=True)]
        return parts, None, {"muzzle": "Model/Gun/Muzzle", "muzzleflash": "Model/Gun/Muzzle/Flash",
                             "shieldObject": "Model/Shield"}
    else:
        raise SystemExit(f"weapon table: no model recipe '{kind}'")
    return parts, m, extras


# Poses local to the weapon holder, which sits at the weapon camera (32 degrees at the hip),
# by the size of the weapon: the narrow view makes long guns sit further off.
POSES = {
    "small": {"normalposition": [0.17, -0.15, 0.72], "aimposition": [0, -0.105, 0.5],
              "retractPos": [0.18, -0.7, 0.55], "runposition": [0.1, -0.21, 0.55]},
    "medium": {"normalposition": [0.25, -0.22, 0.85], "aimposition": [0, -0.09, 0.6],
               "retractPos": [0.25, -0.9, 0.7], "runposition": [0.15, -0.27, 0.75]},
    "long": {"normalposition": [0.3, -0.29, 1.15], "aimposition": [0, -0.15, 0.7],
             "retractPos": [0.3, -1.1, 0.9], "runposition": [0.18, -0.35, 1.0]},
    "shoulder": {"normalposition": [0.3, -0.26, 0.95], "aimposition": [0.1, -0.13, 0.7],
                 "retractPos": [0.3, -1.0, 0.8], "runposition": [0.2, -0.32, 0.85]},
    "centre": {"normalposition": [0, -0.17, 0.7], "aimposition": [0, -0.1, 0.55],
               "retractPos": [0, -0.7, 0.6], "runposition": [0, -0.22, 0.62]},
    # Hand-sized things (knife, torch, bottle) sit higher than the bat and the saw, or only
    # their tips would reach into the picture.
    "melee": {"normalposition": [0.2, -0.14, 0.6], "aimposition": [0.2, -0.14, 0.6],
              "retractPos": [0.24, -0.8, 0.6], "runposition": [0.2, -0.24, 0.6]},
    "melee_large": {"normalposition": [0.24, -0.2, 0.65], "aimposition": [0.24, -0.2, 0.65],
                    "retractPos": [0.24, -0.8, 0.6], "runposition": [0.2, -0.24, 0.6]},
}
POSE_OF = {"pistol": "small", "revolver": "small", "blaster": "small", "uzi": "small", "smg": "medium",
           "smg3": "medium", "akimbo": "centre", "shield": "centre", "bow": "centre", "rpg": "shoulder",
           "minigun": "shoulder", "bfg": "shoulder", "flamethrower": "shoulder", "knife": "melee", "bat": "melee_large",
           "flashlight": "melee", "machete": "melee", "chainsaw": "melee_large", "molotov": "melee", "detonator": "melee"}

MELEE = {"knife", "baseballbat", "flashlight", "meleeWeapon"}

# Aimed, these guns sit with the top of their sights just under the sight line, so the
# crosshair in the middle of the view stays clear (the pose's own height would put the sight
# posts over it).
SIGHTS_BELOW_LINE = {"smg", "smg3", "uzi"}
SIGHT_CLEARANCE = 0.01


def sight_top(kind):
    """The highest point of the model near its centre line (|x| < 3 cm), metres above the grip."""
    top = 0.0
    for _, _, pos, scale, rot, prim in art_parts(ART[kind][0]):
        if abs(pos[0]) >= 0.03:
            continue
        along_z = rot == [90, 0, 0] and prim in ("Cylinder", "Capsule")
        top = max(top, pos[1] + (scale[0] if along_z else scale[1]) / 2)
    return top


def pose_for(kind):
    pose = {k: list(v) for k, v in POSES[POSE_OF.get(kind, "long")].items()}
    if kind in SIGHTS_BELOW_LINE:
        pose["aimposition"][1] = round(-(sight_top(kind) + SIGHT_CLEARANCE), 4)
    if POSE_OF.get(kind, "").startswith("melee"):
        # Nothing to aim along: the weapon camera keeps its field of view, or its zoom would
        # push the weapon held at the side out of the picture.
        pose["weaponaimFOV"] = 32
    return pose


def weapon_template(row, sounds):
    kind = row["model"]
    parts, muzzle_pos, extras = model_for(kind)
    children = list(parts)
    if muzzle_pos is not None:
        children.append(muzzle(muzzle_pos, 0.11 if kind in ("shotgun", "autoshotgun", "hmg", "minigun", "slugger") else 0.07))
    behaviour = {"type": row["behaviour"], "tableSlot": row["slot"]}
    behaviour.update(pose_for(kind))
    if kind not in ("akimbo", "shield") and muzzle_pos is not None:
        behaviour.update({"muzzle": "Model/Muzzle", "muzzleflash": "Model/Muzzle/Flash"})
    behaviour.update(extras)
    behaviour.update({"runXrotation": 20, "runYrotation": -30, "myAudioSource": "Audio", "fireAudioSource": "FireAudio"})
    behaviour.update(sounds)
    if row.get("projectile"):
        behaviour["projectile"] = row["projectile"]
    extra_children = []
    if row["behaviour"] == "flamethrower":
        reach = row["range"]
        extra_children.append({"name": "Flame", "position": muzzle_pos, "components": [
            {"type": "DamageVolume", "radius": reach * 0.35, "offset": [0, 0, reach * 0.5], "burning": False},
            {"type": "ParticleSystem", "preset": "explosion", "loop": True, "playOnAwake": False}]})
    if row["behaviour"] == "chainsaw":
        extra_children.append({"name": "Blade", "position": [0, 0, 0.3], "components": [
            {"type": "DamageVolume", "radius": 0.55, "offset": [0, 0, 0.25], "burning": False, "interval": 0.1}]})
    if row["behaviour"] == "flashlight":
        extra_children.append({"name": "Beam", "position": [0, 0, 0.4], "components": [
            {"type": "Light", "lightType": "Point", "color": "#FFF4D8", "intensity": 1.6, "range": 14}]})
    return {
        "name": row["id"],
        "position": behaviour["normalposition"],
        "components": [behaviour],
        "children": [
            {"name": "Audio", "components": [{"type": "AudioSource", "playOnAwake": False}]},
            {"name": "FireAudio", "components": [{"type": "AudioSource", "playOnAwake": False}]},
            {"name": "Model", "children": children},
        ] + extra_children,
    }

# ----------------------------------------------------------------------------- effects

def impact(name, color, preset, decal=0.09):
    children = []
    if decal:
        children.append(part("Decal", "Quad", [0, 0.004, 0], [decal, decal, 1], color, [90, 0, 0],
                             transparent=True, doubleSided=True))
    children.append({"name": "Burst", "rotation": [-90, 0, 0],
                     "components": [{"type": "ParticleSystem", "preset": preset}]})
    return {"name": name, "components": [{"type": "ImpactEffect", "lifetime": 8}], "children": children}


def effects(out, clips):
    write(out, "weapons/effects/ShotLine", {
        "name": "ShotLine",
        "components": [
            {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 1]], "width": 0.008, "color": "#FFFFFFB0",
             "useWorldSpace": True},
            {"type": "TracerScript", "despawnTime": 0.05}]})
    write(out, "weapons/effects/Tracer", {
        "name": "Tracer",
        "components": [
            {"type": "LineRenderer", "positions": [[0, 0, -4], [0, 0, 0]], "width": 0.035, "color": "#FF6A18F0",
             "useWorldSpace": False},
            {"type": "TracerStreak", "speed": 150, "lifetime": 0.2}]})
    write(out, "weapons/effects/Bubbles", {
        "name": "Bubbles", "components": [{"type": "ImpactEffect", "lifetime": 1.5}],
        "children": [{"name": "Burst", "components": [{"type": "ParticleSystem", "preset": "dust"}]}]})
    for name, color, preset, size in [("ImpactNormal", "#151515D0", "dust", 0.08), ("ImpactConcrete", "#202020D0", "dust", 0.09),
                                      ("ImpactWood", "#2A1A0CD0", "dust", 0.08), ("ImpactBlood", "#5A0808C0", "blood", 0.12),
                                      ("ImpactWater", None, "smoke", 0), ("ImpactMetal", "#303438D0", "sparks", 0.06),
                                      ("ImpactGlass", "#C8DCE8A0", "sparks", 0.11), ("ImpactMelee", None, "dust", 0),
                                      ("ImpactNoDecal", None, "dust", 0)]:
        write(out, "weapons/effects/" + name, impact(name, color, preset, size))
    write(out, "weapons/effects/ArrowStuck", {
        "name": "ArrowStuck", "components": [{"type": "ImpactEffect", "lifetime": 10}],
        "children": [box("Shaft", [0, 0.2, 0], [0.012, 0.45, 0.012], TAN),
                     box("Fletching", [0, 0.4, 0], [0.03, 0.08, 0.004], RED)]})
    write(out, "weapons/effects/PulseBlast", {
        "name": "PulseBlast",
        "components": [{"type": "WeaponExplosion", "radius": 3.5, "power": 900, "damage": 300, "lifetime": 2},
                       {"type": "AudioSource", "playOnAwake": False}],
        "children": [{"name": "Burst", "components": [{"type": "ParticleSystem", "preset": "sparks"}]}]})


def blasts(out, clips):
    explode = [clips[c] for c in ("explosion_0", "explosion_1", "explosion_2")]
    write(out, "weapons/Explosion", {
        "name": "Explosion",
        "components": [{"type": "WeaponExplosion", "radius": 5, "power": 800, "damage": 150, "lifetime": 3,
                        "explodeSounds": explode, "myaudio": "."},
                       {"type": "AudioSource", "playOnAwake": False, "volume": 0.9}],
        "children": [{"name": "Fire", "components": [{"type": "ParticleSystem", "preset": "explosion"}]},
                     {"name": "Smoke", "rotation": [-90, 0, 0], "components": [{"type": "ParticleSystem", "preset": "dust"}]}]})
    write(out, "weapons/Grenade", {
        "name": "Grenade",
        "components": [{"type": "Rigidbody", "mass": 0.4, "angularDrag": 0.5, "collisionDetectionMode": "Continuous"},
                       {"type": "SphereCollider", "radius": 0.06},
                       {"type": "grenade", "explosion": "weapons/Explosion", "waitTime": 2.5, "hitpoints": 100}],
        "children": [ball("Body", [0, 0, 0], 0.11, OLIVE), box("Lever", [0.03, 0.04, 0], [0.015, 0.06, 0.02], STEEL)]})


def projectiles(out, clips):
    P = "weapons/projectiles/"
    write(out, P + "Rocket", {
        "name": "Rocket",
        "components": [{"type": "WeaponProjectile", "explosion": "weapons/Explosion", "lifetime": 6}],
        "children": [part("Body", "Capsule", [0, 0, 0], [0.08, 0.2, 0.08], OLIVE, [90, 0, 0]),
                     {"name": "Trail", "position": [0, 0, -0.2], "rotation": [0, 180, 0],
                      "components": [{"type": "ParticleSystem", "preset": "smoke", "loop": True}]}]})
    write(out, P + "Slug", {
        "name": "Slug",
        "components": [{"type": "WeaponProjectile", "impact": "weapons/effects/ImpactMetal", "lifetime": 3, "force": 1200}],
        "children": [ball("Body", [0, 0, 0], 0.04, STEEL, emission="#806040")]})
    write(out, P + "PulseOrb", {
        "name": "PulseOrb",
        "components": [{"type": "WeaponProjectile", "explosion": "weapons/effects/PulseBlast", "lifetime": 5}],
        "children": [ball("Body", [0, 0, 0], 0.25, GLOW, lit=False, emission="#60C8FF"),
                     {"name": "Glow", "components": [{"type": "Light", "lightType": "Point", "color": "#80D0FF", "intensity": 1.5, "range": 6}]}]})
    for name, gravity, length in (("Arrow", 4.0, 0.6), ("Bolt", 2.0, 0.35)):
        write(out, P + name, {
            "name": name,
            "components": [{"type": "WeaponProjectile", "impact": "weapons/effects/ArrowStuck", "gravity": gravity,
                            "lifetime": 6, "force": 600}],
            "children": [box("Shaft", [0, 0, -length / 2], [0.012, 0.012, length], TAN),
                         box("Fletching", [0, 0, -length + 0.04], [0.004, 0.03, 0.08], RED)]})
    write(out, P + "FirePatch", {
        "name": "FirePatch",
        "components": [{"type": "DamageVolume", "radius": 2.2, "damagePerSecond": 80, "lifetime": 6, "burning": True}],
        "children": [{"name": "Flames", "rotation": [-90, 0, 0],
                      "components": [{"type": "ParticleSystem", "preset": "explosion", "loop": True}]},
                     {"name": "Glow", "position": [0, 0.5, 0],
                      "components": [{"type": "Light", "lightType": "Point", "color": "#FF8830", "intensity": 1.4, "range": 6}]}]})
    write(out, P + "MolotovBottle", {
        "name": "MolotovBottle",
        "components": [{"type": "WeaponProjectile", "explosion": P + "FirePatch", "gravity": 9.81, "lifetime": 5,
                        "alignToFlight": False}],
        "children": [part("Bottle", "Capsule", [0, 0, 0], [0.07, 0.09, 0.07], "#4E7A3A"),
                     box("Rag", [0, 0.1, 0], [0.03, 0.04, 0.03], "#E0C090", emission="#FF6010")]})
    write(out, P + "RemoteBomb", {
        "name": "RemoteBomb",
        "components": [{"type": "RemoteBomb", "explosion": "weapons/Explosion", "damage": 500}],
        "children": [box("Case", [0, 0.06, 0], [0.3, 0.12, 0.2], OLIVE),
                     box("Lamp", [0.1, 0.13, 0.05], [0.03, 0.02, 0.03], RED, emission="#FF2020")]})

# ----------------------------------------------------------------------------- the rig's parts

def arms(out, clips):
    write(out, "weapons/GrenadeThrower", {
        "name": "GrenadeThrower", "active": False, "position": [0.18, -0.12, 0.75],
        "components": [{"type": "throwgrenade", "projectile": "weapons/Grenade", "throwforce": 300, "ejectdelay": 0.35,
                        "throwSound": clips["grenade_throw"], "myAudioSource": ".", "throwTime": 0.8},
                       {"type": "AudioSource", "playOnAwake": False}],
        "children": [{"name": "Model", "children": [
            ball("Hand", [0, -0.05, 0], 0.09, "#C89878"), ball("Grenade", [0, 0, 0.03], 0.1, OLIVE)]}]})
    write(out, "weapons/MeleeArm", {
        "name": "MeleeArm", "active": False, "position": [0.12, -0.2, 0.7],
        "components": [{"type": "MeleeBash", "strikeDelay": 0.15, "strikeTime": 0.45, "myAudioSource": ".",
                        "swingSound": clips["melee_swish"]},
                       {"type": "AudioSource", "playOnAwake": False}],
        "children": [{"name": "Model", "children": [
            box("Fist", [0, 0, 0.05], [0.09, 0.09, 0.11], "#C89878"), box("Sleeve", [0, -0.02, -0.12], [0.11, 0.11, 0.24], OLIVE)]}]})


def holder(out, rows):
    children = [{"template": "weapons/" + r["id"]} for r in rows]
    children += [{"template": "weapons/GrenadeThrower"}, {"template": "weapons/MeleeArm"}]
    write(out, "weapons/WeaponHolder", {"name": "WeaponHolder", "children": children})


def inventory(out):
    write(out, "weapons/InventoryIcon", {
        "name": "InventoryIcon",
        "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                        "sizeDelta": [200, 110]},
                       {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "", "fontSize": 22, "alignment": "MiddleCenter", "color": "#101418",
             "raycastTarget": False}]}]})
    write(out, "weapons/InventoryOverlay", {
        "name": "InventoryOverlay",
        "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortingOrder": 5},
                       {"type": "RectTransform"}],
        "children": [{"name": "Grid", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [-200, 80],
             "sizeDelta": [10, 10]}]}]})


def dummy_target(out):
    write(out, "DummyTarget", {
        "name": "DummyTarget",
        "components": [{"type": "DummyTargetHealth", "maxHealth": 100, "respawnDelay": 3, "pivot": "Stand"}],
        "children": [
            box("Base", [0, 0.05, 0], [0.8, 0.1, 0.5], "#5A5048"),
            {"name": "Stand", "position": [0, 0.1, 0], "children": [
                box("Post", [0, 0.35, 0], [0.08, 0.7, 0.08], "#6A5A48"),
                {"name": "Body", "tag": "HitBox", "layer": 14, "position": [0, 1.05, 0],
                 "components": [{"type": "BoxCollider", "size": [0.5, 0.75, 0.2]}],
                 "children": [box("Torso", [0, 0, 0], [0.5, 0.75, 0.18], "#C8B48C"),
                              part("Ring", "Cylinder", [0, 0.05, -0.095], [0.3, 0.005, 0.3], "#B02A22", [90, 0, 0]),
                              part("Bull", "Cylinder", [0, 0.05, -0.1], [0.1, 0.005, 0.1], "#F0E8D8", [90, 0, 0])]},
                {"name": "Head", "tag": "Headshot", "layer": 14, "position": [0, 1.62, 0],
                 "components": [{"type": "SphereCollider", "radius": 0.15}],
                 "children": [ball("Skull", [0, 0, 0], 0.3, "#C8B48C")]}]}]})

# ----------------------------------------------------------------------------- main

def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    global CONTENT
    content = Path(sys.argv[1])
    CONTENT = content
    out = Path(sys.argv[2]) if len(sys.argv) == 3 else content / "templates"
    table = json.loads((content / "tables" / "weapons.json").read_text())
    manifest = json.loads((content / "audio" / "manifest.json").read_text())
    clips = {c["name"]: "audio/" + c["file"] for c in manifest["clips"]}
    families = {w["family"]: w for w in manifest["weapons"]}
    rows = sorted(table["slots"], key=lambda r: r["slot"])
    if [r["slot"] for r in rows] != list(range(33)):
        raise SystemExit("weapon table: slots must be 0..32, once each")
    for r in rows:
        fam = families.get(r["audio"])
        if not fam:
            raise SystemExit(f"weapon table: slot {r['slot']} names unknown audio family '{r['audio']}'")
        sounds = {"fireSound": clips[fam["fire"]], "readySound": clips[fam["ready"]],
                  "reloadSound": clips[fam["reload"]], "emptySound": clips[fam["empty"]]}
        write(out, "weapons/" + r["id"], weapon_template(r, sounds))
    effects(out, clips)
    blasts(out, clips)
    projectiles(out, clips)
    arms(out, clips)
    holder(out, rows)
    inventory(out)
    dummy_target(out)


if __name__ == "__main__":
    main()
