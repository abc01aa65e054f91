#!/usr/bin/env python3
"""Writes the enemy templates content/templates/ai/<Name>.json from the table below: one body
plan (flat bones under the root, each a kinematic Rigidbody with a hit volume on layer 14 and a
joint to its parent bone, for the ragdoll), dressed and armed per enemy type.

Usage: make_enemy_templates.py CONTENT_DIR [OUTPUT_DIR]   (OUTPUT_DIR defaults to
CONTENT_DIR/templates/ai)
"""
import json
import sys
from pathlib import Path

ENEMY_LAYER = 14
SKIN = "#D9AD8C"

# The enemy types in the order the game indexes them.
ENEMIES = [
    {
        "name": "PistolEnemy", "scale": 1.0, "shirt": "#C2B080", "pants": "#6B4F32", "boots": "#3A2A1C",
        "hat": {"kind": "cap", "color": "#D8C9A0"},
        "health": 100,
        "fighter": {"difficulty": 0.3, "attackRange": 22, "noticeDistance": 30, "walkSpeed": 1.8,
                    "runSpeed": 3.8, "coverChance": 0.4},
        "gun": {"damage": 8, "range": 40, "pellets": 1, "pelletSpread": 0, "fireInterval": 0.45,
                "burstLength": 2, "burstPause": 1.2, "magazineSize": 12, "reloadTime": 1.6,
                "sound": "audio/sfx/fire_pistol.wav", "model": [0.06, 0.12, 0.22], "color": "#2B2B2B"},
    },
    {
        "name": "ShotgunEnemy", "scale": 1.0, "shirt": "#8C2A1F", "pants": "#2A2F45", "boots": "#1C1C1C",
        "hat": {"kind": "beanie", "color": "#1E1E1E"},
        "health": 130,
        "fighter": {"difficulty": 0.4, "attackRange": 10, "noticeDistance": 30, "walkSpeed": 1.9,
                    "runSpeed": 4.4, "coverChance": 0.2},
        "gun": {"damage": 5, "range": 18, "pellets": 6, "pelletSpread": 4, "fireInterval": 0.9,
                "burstLength": 1, "burstPause": 0.9, "magazineSize": 6, "reloadTime": 2.5,
                "sound": "audio/sfx/fire_shotgun.wav", "model": [0.09, 0.1, 0.7], "color": "#4A3520"},
    },
    {
        "name": "AssaultEnemy", "scale": 1.0, "shirt": "#55663A", "pants": "#3B4629", "boots": "#2A2A22",
        "hat": {"kind": "helmet", "color": "#46552F"}, "vest": "#2F3824",
        "health": 120,
        "fighter": {"difficulty": 0.5, "attackRange": 28, "noticeDistance": 32, "walkSpeed": 1.8,
                    "runSpeed": 4.0, "coverChance": 0.6},
        "gun": {"damage": 7, "range": 50, "pellets": 1, "pelletSpread": 0, "fireInterval": 0.12,
                "burstLength": 4, "burstPause": 0.7, "magazineSize": 30, "reloadTime": 2.2,
                "sound": "audio/sfx/fire_assault_rifle.wav", "model": [0.07, 0.14, 0.75], "color": "#262626"},
    },
    {
        "name": "BossEnemy", "scale": 1.3, "shirt": "#1F1F24", "pants": "#2B2B30", "boots": "#111111",
        "hat": {"kind": "visor", "color": "#2A2A2E", "glow": "#FF2A1A"}, "vest": "#5A5A60",
        "shoulders": "#8A8A90", "shield": {"capacity": 150, "color": "#6FA8FF80"},
        "health": 600,
        "fighter": {"difficulty": 0.7, "attackRange": 30, "noticeDistance": 35, "walkSpeed": 1.5,
                    "runSpeed": 3.0, "coverChance": 0.0, "useCover": False},
        "gun": {"damage": 12, "range": 50, "pellets": 1, "pelletSpread": 1.5, "fireInterval": 0.1,
                "burstLength": 8, "burstPause": 1.0, "magazineSize": 60, "reloadTime": 3.0,
                "sound": "audio/sfx/fire_heavy_mg.wav", "model": [0.14, 0.18, 0.9], "color": "#3A3A3A"},
    },
    {
        "name": "RifleEnemy", "scale": 1.0, "shirt": "#5A6B7D", "pants": "#414C57", "boots": "#262B30",
        "hat": {"kind": "hood", "color": "#4A5866"}, "scope": True,
        "health": 90,
        "fighter": {"difficulty": 0.8, "attackRange": 60, "noticeDistance": 45, "walkSpeed": 1.7,
                    "runSpeed": 3.6, "coverChance": 0.7, "aimSpreadHard": 0.8},
        "gun": {"damage": 25, "range": 90, "pellets": 1, "pelletSpread": 0, "fireInterval": 1.6,
                "burstLength": 1, "burstPause": 1.6, "magazineSize": 5, "reloadTime": 3.0,
                "sound": "audio/sfx/fire_sniper.wav", "model": [0.06, 0.12, 1.1], "color": "#1F2A1F"},
    },
]


def r(v):
    """Rounded for stable text."""
    return round(v, 4)


def vec(*v):
    return [r(x) for x in v]


def look(name, primitive, color, position, scale, rotation=None, **extra):
    entry = {"name": name, "position": vec(*position), "scale": vec(*scale)}
    if rotation:
        entry["rotation"] = vec(*rotation)
    renderer = {"type": "MeshRenderer", "primitive": primitive, "color": color}
    renderer.update(extra)
    entry["components"] = [renderer]
    return entry


def bone(name, tag, position, collider, mass, joint=None, rotation=None, looks=(), children=(), multiplier=1.0):
    components = [{"type": "Rigidbody", "mass": mass, "isKinematic": True}, collider,
                  {"type": "AIHitBox", "damageMultiplier": multiplier}]
    if joint:
        components.append(joint)
    entry = {"name": name, "tag": tag, "layer": ENEMY_LAYER, "position": vec(*position)}
    if rotation:
        entry["rotation"] = vec(*rotation)
    entry["components"] = components
    kids = list(looks) + list(children)
    if kids:
        entry["children"] = kids
    return entry


def joint(parent, anchor, twist=30, swing1=40, swing2=40):
    return {"type": "CharacterJoint", "connectedBody": parent, "anchor": vec(*anchor),
            "twistLimit": twist, "swing1Limit": swing1, "swing2Limit": swing2}


def hat_looks(hat, s):
    kind, color = hat["kind"], hat["color"]
    if kind == "cap":
        return [look("Cap", "Cylinder", color, (0, 0.09 * s, 0), (0.3 * s, 0.05 * s, 0.3 * s)),
                look("Brim", "Cube", color, (0, 0.07 * s, 0.15 * s), (0.22 * s, 0.02 * s, 0.12 * s))]
    if kind == "beanie":
        return [look("Beanie", "Sphere", color, (0, 0.06 * s, -0.01 * s), (0.3 * s, 0.22 * s, 0.3 * s))]
    if kind == "helmet":
        return [look("Helmet", "Sphere", color, (0, 0.06 * s, 0), (0.33 * s, 0.24 * s, 0.34 * s)),
                look("Rim", "Cylinder", color, (0, 0.03 * s, 0), (0.36 * s, 0.02 * s, 0.37 * s))]
    if kind == "visor":
        return [look("Helmet", "Sphere", color, (0, 0.02 * s, 0), (0.32 * s, 0.32 * s, 0.32 * s)),
                look("Visor", "Cube", "#000000", (0, 0.02 * s, 0.13 * s), (0.22 * s, 0.06 * s, 0.06 * s),
                     emission=hat["glow"])]
    if kind == "hood":
        return [look("Hood", "Sphere", color, (0, 0.02 * s, -0.03 * s), (0.33 * s, 0.33 * s, 0.33 * s)),
                look("Mask", "Cube", "#2E3640", (0, -0.05 * s, 0.12 * s), (0.2 * s, 0.08 * s, 0.06 * s))]
    raise SystemExit(f"unknown hat '{kind}'")


def gun_object(e, s, arm_rotation):
    g = e["gun"]
    w, h, length = (x * s for x in g["model"])
    model = [look("Model", "Cube", g["color"], (0, 0, length / 2), (w, h, length))]
    if e.get("scope"):
        model.append(look("Scope", "Cylinder", "#111111", (0, h * 0.9, length * 0.45),
                          (0.05 * s, 0.12 * s, 0.05 * s), rotation=(90, 0, 0)))
    tracer = {"name": "Tracer", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 0]],
                                                "width": 0.03, "color": "#FFE08A", "additive": True}]}
    muzzle = {"name": "Muzzle", "position": vec(0, 0, length)}
    gun = {"type": "AIGun", "muzzle": "ArmR/Gun/Muzzle", "tracer": "ArmR/Gun/Tracer", "shotSound": g["sound"]}
    for key in ("damage", "range", "pellets", "pelletSpread", "fireInterval", "burstLength", "burstPause",
                "magazineSize", "reloadTime"):
        gun[key] = g[key]
    # The arm points forward and down; the gun looks straight ahead from the hand.
    return {"name": "Gun", "position": vec(0, 0.3 * s, 0), "rotation": vec(-arm_rotation, 0, 0),
            "components": [gun, {"type": "AudioSource", "playOnAwake": False, "volume": 0.7}],
            "children": model + [muzzle, tracer]}


def build(e):
    s = e["scale"]
    arm_tilt = 105  # degrees about X: the arm's +Y axis points forward, a little down
    hips = bone("Hips", "HitBox", (0, 0.95 * s, 0),
                {"type": "BoxCollider", "size": vec(0.36 * s, 0.24 * s, 0.24 * s)}, 12,
                looks=[look("Look", "Cube", e["pants"], (0, 0, 0), (0.36 * s, 0.24 * s, 0.24 * s))])
    chest_looks = [look("Look", "Cube", e["shirt"], (0, 0, 0), (0.44 * s, 0.48 * s, 0.26 * s))]
    if e.get("vest"):
        chest_looks.append(look("Vest", "Cube", e["vest"], (0, -0.02 * s, 0), (0.47 * s, 0.36 * s, 0.3 * s)))
    if e.get("shoulders"):
        for side, x in (("L", -1), ("R", 1)):
            chest_looks.append(look("Pad" + side, "Sphere", e["shoulders"], (x * 0.24 * s, 0.2 * s, 0),
                                    (0.2 * s, 0.14 * s, 0.24 * s)))
    chest = bone("Chest", "HitBox", (0, 1.31 * s, 0),
                 {"type": "BoxCollider", "size": vec(0.44 * s, 0.48 * s, 0.26 * s)}, 18,
                 joint=joint("Hips", (0, -0.24 * s, 0), 20, 25, 25), looks=chest_looks)
    head = bone("Head", "Headshot", (0, 1.7 * s, 0), {"type": "SphereCollider", "radius": r(0.14 * s)}, 5,
                joint=joint("Chest", (0, -0.15 * s, 0), 40, 35, 35), multiplier=2.0,
                looks=[look("Look", "Sphere", SKIN, (0, 0, 0), (0.28 * s, 0.28 * s, 0.28 * s))]
                + hat_looks(e["hat"], s))
    arm_collider = {"type": "CapsuleCollider", "radius": r(0.07 * s), "height": r(0.6 * s), "direction": 1}
    arm_look = lambda: look("Look", "Capsule", e["shirt"], (0, 0, 0), (0.14 * s, 0.3 * s, 0.14 * s))
    hand_look = lambda: look("Hand", "Sphere", SKIN, (0, 0.3 * s, 0), (0.1 * s, 0.1 * s, 0.1 * s))
    arm_l = bone("ArmL", "HitBox", (-0.2 * s, 1.4 * s, 0.2 * s), arm_collider, 3,
                 joint=joint("Chest", (0, -0.3 * s, 0)), rotation=(arm_tilt, 20, 0), looks=[arm_look(), hand_look()])
    arm_r = bone("ArmR", "HitBox", (0.26 * s, 1.4 * s, 0.2 * s), arm_collider, 3,
                 joint=joint("Chest", (0, -0.3 * s, 0)), rotation=(arm_tilt, 0, 0),
                 looks=[arm_look(), hand_look()], children=[gun_object(e, s, arm_tilt)])
    leg_collider = {"type": "CapsuleCollider", "radius": r(0.08 * s), "height": r(0.9 * s), "direction": 1}
    legs = []
    for side, x in (("L", -1), ("R", 1)):
        legs.append(bone("Leg" + side, "HitBox", (x * 0.1 * s, 0.47 * s, 0), leg_collider, 6,
                         joint=joint("Hips", (0, 0.42 * s, 0), 10, 45, 20),
                         looks=[look("Look", "Capsule", e["pants"], (0, 0.05 * s, 0), (0.16 * s, 0.4 * s, 0.16 * s)),
                                look("Boot", "Cube", e["boots"], (0, -0.4 * s, 0.04 * s),
                                     (0.15 * s, 0.1 * s, 0.24 * s))]))
    children = [hips, chest, head, arm_l, arm_r] + legs
    if e.get("shield"):
        sh = e["shield"]
        children.append({
            "name": "Shield", "tag": "HitBox", "layer": ENEMY_LAYER, "position": vec(-0.32 * s, 1.15 * s, 0.42 * s),
            "components": [{"type": "Rigidbody", "mass": 8, "isKinematic": True},
                           {"type": "BoxCollider", "size": vec(0.6 * s, 1.0 * s, 0.06 * s)},
                           {"type": "AIShield", "capacity": sh["capacity"], "absorbFraction": 1, "regenRate": 0}],
            "children": [look("Look", "Cube", sh["color"], (0, 0, 0), (0.6 * s, 1.0 * s, 0.06 * s),
                              transparent=True)]})

    fighter = {"type": "AIFighter", "idleBehaviour": "StandWatch", "eyeHeight": r(1.7 * s),
               "aimSpreadEasy": 8, "aimSpreadHard": 1.5, "useCover": True}
    fighter.update(e["fighter"])
    root_components = [
        {"type": "NavMeshAgent", "speed": e["fighter"]["walkSpeed"], "angularSpeed": 360, "acceleration": 12,
         "stoppingDistance": 0.2, "radius": r(0.4 * s), "height": r(1.9 * s)},
        {"type": "AITarget", "team": 1, "aimOffset": vec(0, 1.3 * s, 0)},
        {"type": "AIHealth", "health": e["health"], "maxHealth": e["health"], "destroyDelay": 8},
        {"type": "AIRagdoll", "deathImpulse": 40},
        fighter,
    ]
    return {"name": e["name"], "layer": ENEMY_LAYER, "components": root_components, "children": children}


def write_entry(entry, indent=0):
    """One object per block, one component per line: the house style of template files."""
    pad = " " * indent
    lines = [pad + "{"]
    keys = [k for k in entry if k not in ("components", "children")]
    parts = [f'{pad}  "{k}": {json.dumps(entry[k])}' for k in keys]
    if "components" in entry:
        comps = ",\n".join(f"{pad}    {json.dumps(c)}" for c in entry["components"])
        parts.append(f'{pad}  "components": [\n{comps}\n{pad}  ]')
    if "children" in entry:
        kids = ",\n".join(write_entry(c, indent + 4) for c in entry["children"])
        parts.append(f'{pad}  "children": [\n{kids}\n{pad}  ]')
    lines.append(",\n".join(parts))
    lines.append(pad + "}")
    return "\n".join(lines)


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    content = Path(sys.argv[1])
    out = Path(sys.argv[2]) if len(sys.argv) == 3 else content / "templates" / "ai"
    out.mkdir(parents=True, exist_ok=True)
    for e in ENEMIES:
        sound = content / e["gun"]["sound"]
        if not sound.is_file():
            raise SystemExit(f"{e['name']}: no sound file {sound}")
        (out / f"{e['name']}.json").write_text(write_entry(build(e)) + "\n")


if __name__ == "__main__":
    main()
