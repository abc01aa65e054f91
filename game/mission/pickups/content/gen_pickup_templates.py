"""Writes the templates of the level pickups and hazards, and the pickup yard scene kept beside
their tests:

    templates/level/Mine.json, MineField.json, MineExplosion.json
    templates/level/ExplosiveBarrel.json, BarrelExplosion.json
    templates/level/AmmoPickup.json, GrenadePickup.json, WeaponPickup.json,
        KitWeaponPickup.json, WeaponDropPickup.json
    templates/level/HoldPickupItem.json (with its hold button and fill ring)
    templates/level/KillZone.json
    templates/level/pickups_generated.txt   the list of the above

Usage: gen_pickup_templates.py CONTENT_DIR [OUT_DIR] [--yard YARD_FILE]
Without OUT_DIR the files go into CONTENT_DIR; with it, into OUT_DIR with the same layout (the
test regenerates into a scratch folder and compares). --yard also writes the yard scene."""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import yard  # noqa: E402

FOLDER = "level"
TRIGGERS = "Ignore Raycast"  # trigger volumes stay out of the shots' way
SFX = "audio/sfx/"
LEVELS = 41  # levels of an environment; per-level tables have one entry each

# Kit weapon numbers follow the rig's slots: the drop pickup's models stand for these weapons.
DROP_MODELS = [  # (art model, rig slot)
    ("Pistol", 1), ("SMG", 19), ("AssaultRifle", 17), ("Shotgun", 9), ("Carbine", 24), ("SniperRifle", 13),
]


def obj(name, pos=(0, 0, 0), scale=None, rot=None, comps=None, children=None, tag=None, layer=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if tuple(pos) != (0, 0, 0):
        o["position"] = list(pos)
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def art(name, template, pos=(0, 0, 0), scale=None, rot=None, active=True):
    o = {"template": template, "name": name}
    if tuple(pos) != (0, 0, 0):
        o["position"] = list(pos)
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    if not active:
        o["active"] = False
    return o


def mesh(primitive, color, lit=True, transparent=False, emission=None):
    m = {"type": "MeshRenderer", "primitive": primitive, "color": color, "isStatic": False}
    if not lit:
        m["lit"] = False
    if transparent:
        m["transparent"] = True
    if emission:
        m["emission"] = emission
    return m


def light(color, intensity, rng):
    return {"type": "Light", "lightType": "Point", "color": color, "intensity": intensity, "range": rng}


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def text(value, size, color="#FFFFFF"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
            "raycastTarget": False}


def blast(name, radius, power, damage, sounds, glow, scale=1.0):
    """An explosion: the force, its sound, fire and smoke, and a flash of light."""
    return obj(name, comps=[
        {"type": "explosionForce", "radius": radius, "power": power, "damage": damage, "waitTime": 5,
         "explodeSounds": [SFX + s for s in sounds], "myaudio": ".", "myrotation": [-90, 0, 0]},
        {"type": "AudioSource", "playOnAwake": False, "volume": 1},
    ], children=[
        obj("Fire", scale=(scale, scale, scale), comps=[{"type": "ParticleSystem", "preset": "explosion"}]),
        obj("Smoke", comps=[{"type": "ParticleSystem", "preset": "dust"}]),
        obj("Sparks", comps=[{"type": "ParticleSystem", "preset": "sparks"}]),
        obj("Flash", (0, 0, 1.0), comps=[light(glow, 2.5, radius * 2)]),
    ])


def mine():
    return obj("Mine", layer=TRIGGERS, comps=[
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.6, "center": [0, 0.3, 0]},
        {"type": "MineDamage", "damage": 100, "explosion": FOLDER + "/MineExplosion"},
    ], children=[
        art("Model", "art/props/Mine"),
        obj("Blink", (0, 0.12, 0), comps=[light("#FF3030", 0.6, 1.5)]),
    ])


# The places start 3 m in front of the field's origin, which may be where the player starts.
MINE_PLACES = [(x * 2.2 - 3.3, 0, 3 + z * 2.2) for z in range(2) for x in range(4)]


def mine_field():
    places = [obj(f"Place {i + 1}", p) for i, p in enumerate(MINE_PLACES)]
    return obj("MineField", comps=[
        {"type": "MinaSpawner", "mineNumbers": [len(MINE_PLACES)] * LEVELS,
         "mineTransforms": [f"Place {i + 1}" for i in range(len(MINE_PLACES))], "mine": FOLDER + "/Mine",
         "bomb": "art/props/Bomb"},
    ], children=places + [
        obj("Warning Sign", (-4.6, 0, 1.8), children=[
            obj("Post", (0, 0.6, 0), (0.08, 1.2, 0.08), comps=[mesh("Cube", "#5B4630")]),
            obj("Board", (0, 1.2, 0), (0.7, 0.45, 0.04), comps=[mesh("Cube", "#D9B02B")]),
            obj("Skull", (0, 1.2, -0.03), (0.22, 0.22, 0.02), comps=[mesh("Cube", "#C0392B", lit=False)]),
        ]),
    ])


def barrel():
    return obj("ExplosiveBarrel", tag="Barrel", comps=[
        {"type": "BoxCollider", "center": [0, 0.45, 0], "size": [0.62, 0.9, 0.62]},
        {"type": "BarrelExplotionHandlerScript", "health": 50, "explosion": FOLDER + "/BarrelExplosion",
         "barrelFire": "Fire", "isBarrel": True},
    ], children=[
        art("Model", "art/props/BarrelExplosive"),
        obj("Fire", (0, 0.92, 0), rot=(-90, 0, 0), children=[
            obj("Flames", comps=[{"type": "ParticleSystem", "preset": "smoke", "loop": True}]),
            obj("Glow", (0, 0, 0.3), comps=[light("#FF8A2A", 1.2, 3)]),
        ]),
    ])


def pickup_base(name, comps, model, glow, size=(0.8, 0.8, 0.8)):
    """A pickup standing on the ground: a trigger box, a model and a soft light."""
    return obj(name, layer=TRIGGERS, comps=[{"type": "BoxCollider", "isTrigger": True, "center": [0, size[1] / 2, 0],
                             "size": list(size)}] + comps,
               children=[model, obj("Glow", (0, 0.5, 0), comps=[light(glow, 0.9, 2.5)])])


def ammo_pickup():
    return pickup_base("AmmoPickup", [{"type": "TriggerClip", "weaponNumber": 17, "ammo": 30}],
                       art("Model", "art/props/AmmoCrate"), "#9CD67A", (0.9, 0.8, 0.9))


def grenade_pickup():
    return pickup_base("GrenadePickup", [{"type": "grenadepickup"}],
                       art("Model", "art/weapons/Grenade", (0, 0.15, 0), (2, 2, 2)), "#E0C060", (0.7, 0.7, 0.7))


def weapon_pickup():
    return pickup_base("WeaponPickup", [{"type": "TriggerWeapon", "weaponNumber": 9}],
                       art("Model", "art/weapons/Shotgun", (0, 0.35, 0), rot=(0, 90, 90)), "#7AB8E0",
                       (1.0, 0.8, 1.0))


def drop_models():
    return [art(f"Model {i}", "art/weapons/" + m, (0, 0.35, 0), rot=(0, 90, 90), active=(i == 1))
            for i, (m, _) in enumerate(DROP_MODELS)]


def kit_weapon_pickup():
    models = drop_models()
    return obj("KitWeaponPickup", layer=TRIGGERS, comps=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.4, 0], "size": [1.0, 0.8, 1.0]},
        {"type": "WeaponPickupHolder", "pickupObject": ".", "myTransform": ".",
         "weaponObjects": [m["name"] for m in models], "weaponInGame_ID": [s for _, s in DROP_MODELS],
         "pickupSound": SFX + "pickup_weapon.wav", "fullSound": SFX + "ui_no.wav"},
    ], children=models + [obj("Glow", (0, 0.5, 0), comps=[light("#FFD27A", 1.0, 3)])])


def weapon_drop_pickup():
    """The one weapon a killed enemy drops, reused for every kill (the level manager moves it)."""
    models = drop_models()
    holder = obj("Holder", (0, 0.5, 0), layer=TRIGGERS, comps=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 0], "size": [1.2, 1.0, 1.2]},
        {"type": "InGameWeaponPickupScript", "weaponModels": ["Holder/" + m["name"] for m in models],
         "equipedWeaponID": list(range(len(models))), "weaponOrgGameID": [s for _, s in DROP_MODELS],
         "pickupObject": "."},
        light("#FFD27A", 1.2, 3),
    ], children=[dict(m, position=[0, -0.15, 0]) for m in models] + [
        obj("Glow", (0, -0.45, 0), (1.3, 0.02, 1.3), comps=[mesh("Cylinder", "#FFD27A", lit=False)]),
    ])
    return obj("WeaponDropPickup", active=False, children=[holder])


def hold_item():
    """The objective item: hold the HUD button until the ring fills."""
    hud = obj("HoldUI", comps=[
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortingOrder": 6},
        {"type": "RectTransform"},
    ], children=[
        obj("Ring", active=False, comps=[
            rect((0.5, 0), (0, 190), (176, 176)),
            {"type": "Image", "color": "#F2C14E", "imageType": "Filled", "fillMethod": "Radial360",
             "fillOrigin": 2, "fillAmount": 0, "raycastTarget": False},
        ]),
        obj("HoldButton", active=False, comps=[
            rect((0.5, 0), (0, 190), (140, 140)),
            {"type": "Image", "color": "#1B232B"},
            {"type": "HoldButton", "item": "Pickup"},
        ], children=[
            obj("Label", comps=[rect((0.5, 0.5), (0, 0), (140, 60)), text("HOLD", 26)]),
        ]),
        obj("Picked", active=False, comps=[
            rect((0, 1), (466, -110), (84, 44)),
            {"type": "Image", "color": "#F2C14E", "raycastTarget": False},
        ], children=[
            obj("Label", comps=[stretch(), text("INTEL", 16, "#1B232B")]),
        ]),
    ])
    # The item disappears when picked; its HUD (and the picked-up icon) stays, beside it.
    pickup = obj("Pickup", layer=TRIGGERS, comps=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [3, 2, 3]},
        {"type": "PlayerPickUpItemScript", "objToPick": "Pickup/Item", "filler": "HoldUI/Ring",
         "btnPressButton": "HoldUI/HoldButton", "effect": "Pickup/Highlight", "bombIcon": "HoldUI/Picked",
         "messageOnPickup": "Intel picked up! Now clear the area!"},
    ], children=[
        obj("Case", (0, 0.25, 0), (0.6, 0.5, 0.4), comps=[mesh("Cube", "#2E3B4E")]),
        obj("Lid", (0, 0.52, 0), (0.62, 0.05, 0.42), comps=[mesh("Cube", "#F2C14E")]),
        obj("Item", active=False),
        obj("Highlight", (0, 0.02, 0), children=[
            obj("Disc", scale=(1.6, 0.01, 1.6), comps=[mesh("Cylinder", "#F2C14E", lit=False)]),
            obj("Light", (0, 1.2, 0), comps=[light("#F2C14E", 1.5, 4)]),
        ]),
    ])
    return obj("HoldPickupItem", children=[pickup, hud])


def kill_zone():
    return obj("KillZone", tag="DeathZone", layer=TRIGGERS, comps=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 0], "size": [6, 1, 6]},
    ], children=[
        obj("Marker", (0, -0.45, 0), (6, 0.02, 6), comps=[mesh("Cube", "#C0392B80", lit=False, transparent=True)]),
    ])


def templates():
    return {
        "Mine": mine(),
        "MineField": mine_field(),
        "MineExplosion": blast("MineExplosion", 4, 200, 150, ["explosion_mine.wav", "explosion_small.wav"],
                               "#FFB060", 0.7),
        "ExplosiveBarrel": barrel(),
        "BarrelExplosion": blast("BarrelExplosion", 5, 200, 150,
                                 ["explosion_large.wav", "explosion_0.wav", "explosion_1.wav", "explosion_2.wav"],
                                 "#FF9A40", 1.3),
        "AmmoPickup": ammo_pickup(),
        "GrenadePickup": grenade_pickup(),
        "WeaponPickup": weapon_pickup(),
        "KitWeaponPickup": kit_weapon_pickup(),
        "WeaponDropPickup": weapon_drop_pickup(),
        "HoldPickupItem": hold_item(),
        "KillZone": kill_zone(),
    }


def dump(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def main(argv):
    args = list(argv[1:])
    yard_file = None
    if "--yard" in args:
        i = args.index("--yard")
        yard_file = pathlib.Path(args[i + 1])
        del args[i:i + 2]
    if len(args) not in (1, 2):
        print(__doc__, file=sys.stderr)
        return 2
    out = pathlib.Path(args[-1])
    written = []
    for name, value in templates().items():
        dump(out / "templates" / FOLDER / (name + ".json"), value)
        written.append(f"templates/{FOLDER}/{name}.json")
    (out / "templates" / FOLDER / "pickups_generated.txt").write_text(
        "# Written by game/mission/pickups/content/gen_pickup_templates.py; do not edit by hand.\n"
        + "\n".join(written) + "\n")
    if yard_file:
        dump(yard_file, yard.build(FOLDER))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
