#!/usr/bin/env python3
"""Writes the game's fighter and bystander templates, content/templates/enemies/:

- the five enemies the level manager indexes (0 PistolEnemy, 1 ShotgunEnemy, 2 AssaultEnemy,
  3 BossEnemy, 4 RifleEnemy): the AI kit's bodies from its own table (kits/ai), with the game's
  FighterHealth in place of the kit's health, the EnemyWrapperScript, a floating health bar, two
  coin bursts, the death blast, a weapon that can fall as a free body and a minimap dot;
- DeathBlast, the blast spawned where a fighter dies;
- bystanders: Civilian and Goat walk between waypoints (set in the scene), Camel stands and
  startles; their hit volumes are tagged "Animal".

Template instances cannot drop a component, so the enemies are built from the kit's table rather
than nested on its templates.

Usage: gen_enemy_templates.py CONTENT_DIR [OUTPUT_CONTENT_DIR]   (output defaults to CONTENT_DIR)
"""
import copy
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[3]
sys.path.insert(0, str(ROOT / "kits" / "ai"))
import make_enemy_templates as kit  # noqa: E402

OUT = "templates/enemies"
LIST = OUT + "/generated.txt"
CAMEL_CONTROLLER = OUT + "/anim/camel.controller"

# What each enemy adds to the kit's body: a badge on the chest so types read apart at a glance,
# and its coins.
DRESS = {
    "PistolEnemy": {"badge": "#E0C040", "coins": 10},
    "ShotgunEnemy": {"badge": "#F06030", "coins": 12},
    "AssaultEnemy": {"badge": "#90D050", "coins": 14},
    "BossEnemy": {"badge": "#FF2A1A", "coins": 30},
    "RifleEnemy": {"badge": "#60B0FF", "coins": 14},
}
COIN_GOLD = "#FFC72C"
HEALTH_BAR_BACK = "#1A1A1A"
HEALTH_BAR_FILL = "#E53935"
MARKER_ENEMY = "#FF3B30"


def r(v):
    return round(v, 4)


def child(entry, name):
    for c in entry.get("children", []):
        if c["name"] == name:
            return c
    raise SystemExit(f"{entry['name']}: no child '{name}'")


def health_bar(s):
    """Two flat boxes above the head, hidden until a hit; the fill shrinks to its left end."""
    look = lambda name, color, pos, scale: {
        "name": name, "position": list(pos), "scale": list(scale),
        "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": color, "lit": False}]}
    return {"name": "HealthBar", "active": False, "position": [0, r(2.15 * s), 0], "children": [
        look("Back", HEALTH_BAR_BACK, (0, 0, 0.01), (0.8, 0.11, 0.01)),
        look("Fill", HEALTH_BAR_FILL, (0, 0, 0), (0.76, 0.08, 0.012)),
    ]}


def coins(name, count, s):
    return {"name": name, "active": False, "position": [0, r(1.2 * s), 0], "components": [
        {"type": "PieceBurst", "color": COIN_GOLD, "count": count, "size": 0.14, "speed": 3.2,
         "shape": "Cylinder"},
        {"type": "ParticleSystem", "preset": "sparks"},
        {"type": "AudioSource", "clip": "audio/sfx/coin_burst.wav", "volume": 0.8},
    ]}


def enemy(index, e):
    t = kit.build(e)
    s = e["scale"]
    dress = DRESS[e["name"]]
    comps = []
    for c in t["components"]:
        if c["type"] == "AIHealth":
            c = dict(c, type="FighterHealth")
        comps.append(c)
    comps += [
        {"type": "EnemyWrapperScript", "id": index, "HBCanvas": "HealthBar", "hBar": "HealthBar/Fill",
         "explosionObject": "enemies/DeathBlast", "coinExplosion": "Coins", "coinExplosion2": "CoinsSmall",
         "coinSpawnPoint": "Coins", "isPrticle": True, "enemyWeapon": "ArmR/Gun", "Enemy": "."},
        {"type": "FloatingDamageNumbers"},
        {"type": "MiniMapMarker", "color": MARKER_ENEMY, "size": 12},
    ]
    t["components"] = comps

    chest = child(t, "Chest")
    chest["children"].append(kit.look("Badge", "Cube", dress["badge"], (0.1 * s, 0.1 * s, 0.14 * s),
                                      (0.1 * s, 0.1 * s, 0.02 * s), emission=dress["badge"]))
    # The gun is a body that falls free at death; its collider waits for that moment.
    gun = child(child(t, "ArmR"), "Gun")
    gun["components"].append({"type": "Rigidbody", "mass": 2, "isKinematic": True})
    model = child(gun, "Model")
    model["components"].append({"type": "BoxCollider", "enabled": False})

    t["children"] += [health_bar(s), coins("Coins", dress["coins"], s), coins("CoinsSmall", dress["coins"] // 2, s)]
    return t


def death_blast():
    return {"name": "DeathBlast", "components": [
        {"type": "AudioSource", "clip": "audio/sfx/explosion_small.wav", "volume": 0.8}],
        "children": [
            {"name": "Fire", "components": [{"type": "ParticleSystem", "preset": "explosion"}]},
            {"name": "Dust", "rotation": [-90, 0, 0], "components": [{"type": "ParticleSystem", "preset": "dust"}]},
        ]}


def part(name, primitive, color, pos, scale, rot=None):
    return kit.look(name, primitive, color, pos, scale, rot)


def smoke():
    return {"name": "Smoke", "active": False, "position": [0, 0.6, 0],
            "components": [{"type": "ParticleSystem", "preset": "dust"}]}


def bystander(name, body, looks, controller, agent_speed, radius, height, extra=()):
    """A root that walks (agent) and reacts (controller), with one hit volume tagged "Animal"."""
    hit = dict(body, tag="Animal")
    # Kinematic: the volume moves with the walker without the physics treating it as scenery.
    hit["components"] = [{"type": "Rigidbody", "mass": 40, "isKinematic": True}, *body["components"],
                         {"type": "AnimalCharacterDamage"}]
    comps = [
        {"type": "NavMeshAgent", "speed": agent_speed, "angularSpeed": 240, "acceleration": 6,
         "stoppingDistance": 0.5, "radius": radius, "height": height},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.8},
        dict(controller, type="MyAnimalController", audioSource=".", smoke="Smoke"),
        *extra,
    ]
    return {"name": name, "components": comps, "children": [hit, *looks, smoke()]}


def civilian():
    shirt, pants, skin = "#3C7DBE", "#3A3A48", kit.SKIN
    body = {"name": "Body", "position": [0, 0.9, 0],
            "components": [{"type": "CapsuleCollider", "radius": 0.28, "height": 1.8, "direction": 1}]}
    looks = [
        part("Torso", "Capsule", shirt, (0, 1.15, 0), (0.46, 0.42, 0.3)),
        part("Legs", "Capsule", pants, (0, 0.48, 0), (0.34, 0.48, 0.26)),
        part("Head", "Sphere", skin, (0, 1.68, 0), (0.26, 0.28, 0.26)),
        part("Hair", "Sphere", "#2B1D12", (0, 1.75, -0.02), (0.27, 0.18, 0.27)),
        part("Bag", "Cube", "#8C5A2B", (0.26, 0.95, 0), (0.08, 0.3, 0.22)),
    ]
    controller = {"wanderingAI": True, "HumanAI": True,
                  "CivillianMaleClips": ["audio/sfx/ui_no.wav", "audio/sfx/stickman_hit.wav"]}
    return bystander("Civilian", body, looks, controller, 1.2, 0.35, 1.8)


def goat():
    coat, horn = "#E8E2D4", "#6B5A45"
    body = {"name": "Body", "position": [0, 0.55, 0],
            "components": [{"type": "BoxCollider", "size": [0.4, 0.5, 0.95]}]}
    looks = [part("Coat", "Cube", coat, (0, 0.55, 0), (0.38, 0.36, 0.8)),
             part("Head", "Cube", coat, (0, 0.82, 0.5), (0.2, 0.24, 0.3)),
             part("Horns", "Cube", horn, (0, 0.98, 0.44), (0.22, 0.06, 0.06))]
    for x in (-0.13, 0.13):
        for z in (-0.3, 0.3):
            looks.append(part(f"Leg {x:+.2f} {z:+.2f}", "Cube", "#9A8E78", (x, 0.19, z), (0.07, 0.38, 0.07)))
    controller = {"wanderingAI": True}
    return bystander("Goat", body, looks, controller, 0.9, 0.35, 1.0)


def camel():
    coat = "#C9A36A"
    body = {"name": "Body", "position": [0, 1.4, 0],
            "components": [{"type": "BoxCollider", "size": [0.6, 1.0, 1.7]}]}
    looks = [part("Trunk", "Capsule", coat, (0, 1.45, 0), (0.6, 0.8, 0.6), (90, 0, 0)),
             part("Hump", "Sphere", coat, (0, 1.9, -0.1), (0.45, 0.4, 0.6)),
             part("Neck", "Capsule", coat, (0, 1.95, 0.75), (0.22, 0.45, 0.22), (35, 0, 0)),
             part("Head", "Cube", coat, (0, 2.35, 1.0), (0.22, 0.22, 0.42))]
    for x in (-0.2, 0.2):
        for z in (-0.55, 0.55):
            looks.append(part(f"Leg {x:+.2f} {z:+.2f}", "Capsule", "#B08C58", (x, 0.55, z), (0.12, 0.55, 0.12)))
    controller = {"idleAI": True, "myanim": "."}
    extra = [{"type": "Animator", "controller": CAMEL_CONTROLLER}]
    return bystander("Camel", body, looks, controller, 0.6, 0.6, 2.4, extra=extra)


def camel_controller():
    """The startle runs through "State" 0.3, 0.6, 0.8, 1.1 and back to 0: one state per step."""
    steps = [("Stand", None), ("Alert", 0.2), ("Snort", 0.5), ("Shake", 0.7), ("Settle", 1.0)]
    transitions = []
    for i, (name, threshold) in enumerate(steps[1:], start=1):
        transitions.append({"from": "*", "to": name, "conditions": [
            {"parameter": "State", "mode": "greater", "threshold": threshold}] + (
            [{"parameter": "State", "mode": "less", "threshold": steps[i + 1][1]}] if i + 1 < len(steps) else [])})
    transitions.append({"from": "*", "to": "Stand", "conditions": [
        {"parameter": "State", "mode": "less", "threshold": 0.1}]})
    return {"parameters": [{"name": "State", "type": "float", "default": 0}],
            "defaultState": "Stand", "states": [{"name": n} for n, _ in steps], "transitions": transitions}


def write_json(path, data, pretty_entry=True):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = kit.write_entry(data) if pretty_entry else json.dumps(data, indent=1)
    path.write_text(text + "\n")


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    content = Path(sys.argv[1])
    out = Path(sys.argv[2]) if len(sys.argv) == 3 else content
    written = []

    def emit(rel, data, pretty_entry=True):
        write_json(out / rel, data, pretty_entry)
        written.append(rel)

    for i, e in enumerate(kit.ENEMIES):
        emit(f"{OUT}/{e['name']}.json", enemy(i, copy.deepcopy(e)))
    emit(f"{OUT}/DeathBlast.json", death_blast())
    for make in (civilian, goat, camel):
        t = make()
        emit(f"{OUT}/{t['name']}.json", t)
    emit(CAMEL_CONTROLLER, camel_controller(), pretty_entry=False)
    for rel in written:
        for ref in ("audio/sfx/coin_burst.wav", "audio/sfx/explosion_small.wav"):
            if not (content / ref).is_file():
                raise SystemExit(f"no sound file {content / ref}")
    lst = out / LIST
    lst.write_text("# Written by game/mission/enemy/content/gen_enemy_templates.py\n" + "\n".join(written) + "\n")


if __name__ == "__main__":
    main()
