"""The first gameplay scene, "GamePlay_Env_1": a desert outpost (environment 1) with the level
manager, the in-level interface, the player, dummy targets, cover, ladders up onto a rooftop and a
watchtower, surfaces tagged for impact effects and a few loose physics props."""

import enemy_placement
import hud_weapon
import in_level_ui as ui_template
import victory_dance
import scripting_content
from in_level_ui import LEVEL_MANAGER_BINDINGS, PATHS
from ui_build import ANIM, ICONS, resolve_scene
import pickups_in_level

UI_ROOT = "InLevelUI"

# Placeholders until the player rig and the dummy target templates are on main: empty objects
# at the right poses (the player's carries a camera so the scene can be seen).
PLAYER_TEMPLATE = "PlayerRig"
TARGET_TEMPLATE = "DummyTarget"

SAND = "#C29D64"
SAND_DARK = "#B08E5A"
CONCRETE = "#B8AF9E"
CONCRETE_DARK = "#8E8677"
WOOD = "#9A6B3C"
WOOD_DARK = "#6E4A28"
METAL = "#5E6B73"


def mesh(primitive, color, static=True, **extra):
    c = {"type": "MeshRenderer", "primitive": primitive, "color": color, "isStatic": static}
    c.update(extra)
    return c


def obj(name, pos, scale=None, rot=None, comps=(), children=(), tag=None, active=True, layer=None):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def block(name, pos, size, color, tag, rot=None, collider=True, static=True):
    comps = [mesh("Cube", color, static)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, size, rot, comps, tag=tag)


# ---------------------------------------------------------------- the outpost

def art(name, template, pos, yaw=0, tag=None, box=None, capsule=None, body=None, scale=None):
    """An art kit prop; the kit draws, this adds what it needs to be solid: a box (size, centre)
    or an upright capsule (radius, height) on the root, and a rigid body of that mass."""
    e = {"template": "art/props/" + template, "name": name, "position": list(pos)}
    if yaw:
        e["rotation"] = [0, yaw, 0]
    if scale:
        e["scale"] = list(scale)
    if tag:
        e["tag"] = tag
    comps = []
    if box:
        size, center = box
        comps.append({"type": "BoxCollider", "size": list(size), "center": list(center)})
    if capsule:
        radius, height = capsule
        comps.append({"type": "CapsuleCollider", "radius": radius, "height": height, "center": [0, height / 2, 0]})
    if body:
        comps.append({"type": "Rigidbody", "mass": body})
    if comps:
        e["components"] = comps
    return e


def textured(primitive, color, texture, tiling, static=True):
    return mesh(primitive, color, static, texture="textures/" + texture, textureScale=list(tiling))


def ground():
    return [
        {"template": "art/env/Env_1_Ground", "name": "Ground Art"},
        # The sand the player walks on and the guns hit.
        obj("Ground", (0, -0.5, 6), (160, 1, 160), comps=[{"type": "BoxCollider"}], tag="Dirt"),
        obj("Track", (0, 0.015, -26), (5, 0.02, 28), comps=[textured("Cube", "#D8C09A", "dirt.png", (2, 10))]),
        obj("Yard", (0, 0.01, 6), (39, 0.02, 35), comps=[textured("Cube", "#E0D0B0", "gravel.png", (30, 27))]),
    ]


def wall_run(name, x0, z0, x1, z1, segment=4.0):
    """Concrete wall segments from (x0, z0) to (x1, z1), each 4 m long, 3 m high."""
    length = abs(x1 - x0) + abs(z1 - z0)
    count = max(1, round(length / segment))
    along_x = z0 == z1
    out = []
    for i in range(count):
        t = (i + 0.5) / count
        x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
        out.append(art(f"{name} {i + 1}", "WallConcrete", (x, 0, z), 0 if along_x else 90, "concrete",
                       box=((4, 3, 0.25), (0, 1.5, 0)), scale=(length / count / segment, 1, 1)))
    return out


def perimeter():
    return obj("Perimeter", (0, 0, 0), children=[
        *wall_run("South West", -20, -12, -4, -12),
        *wall_run("South East", 4, -12, 20, -12),
        *wall_run("North", -20, 24, 20, 24),
        *wall_run("West", -20, -12, -20, 24),
        *wall_run("East South", 20, -12, 20, 4),
        *wall_run("East North", 20, 12, 20, 24),
        block("Gate Post West", (-4.4, 2, -12), (0.9, 4, 0.9), CONCRETE_DARK, "concrete"),
        block("Gate Post East", (4.4, 2, -12), (0.9, 4, 0.9), CONCRETE_DARK, "concrete"),
        obj("Gate Beam", (0, 4.2, -12), (9.6, 0.4, 0.6), tag="metal",
            comps=[textured("Cube", "#C8C8C8", "hazard.png", (6, 1)), {"type": "BoxCollider"}]),
        art("Gate Fence", "FenceChainlink", (20, 0, 8), 90, "metal", box=((3.06, 2.9, 0.1), (0, 1.5, 0))),
        art("Gate Fence 2", "FenceChainlink", (20, 0, 11), 90, "metal", box=((3.06, 2.9, 0.1), (0, 1.5, 0))),
    ])


def ladder(name, pos, height, facing_deg):
    """The player's ladder (its volume's +Z faces the climber; the rungs stand 0.35 m behind its
    origin), stretched to reach `height`."""
    return {"template": "player/Ladder", "name": name, "position": list(pos), "rotation": [0, facing_deg, 0],
            "scale": [1, round(height / LADDER_TOP, 3), 1], "tag": "metal"}


LADDER_TOP = 4.2  # the ladder template's top, metres
LADDER_STANDOFF = 0.4  # from the wall to the ladder's origin, so the climbing body clears the wall


def command_building():
    """A flat-roofed plastered block with a parapet; the ladder on its east face reaches the roof."""
    x, z, w, d, h = -10.0, 14.0, 10.0, 8.0, 6.0
    parapet = 0.9
    plaster = textured("Cube", "#E2D3B5", "plaster.png", (4, 2.5))

    def part(name, pos, size, look=None):
        return obj(name, pos, size, comps=[look or plaster, {"type": "BoxCollider"}], tag="concrete")

    py = h + 0.2 + parapet / 2
    return obj("Command Building", (x, 0, z), children=[
        part("Body", (0, h / 2, 0), (w, h, d)),
        part("Roof Slab", (0, h + 0.1, 0), (w, 0.2, d), textured("Cube", "#A39A88", "concrete.png", (4, 4))),
        part("Parapet North", (0, py, d / 2), (w + 0.3, parapet, 0.3)),
        part("Parapet South", (0, py, -d / 2), (w + 0.3, parapet, 0.3)),
        part("Parapet West", (-w / 2, py, 0), (0.3, parapet, d + 0.3)),
        # The east parapet leaves a gap where the ladder arrives.
        part("Parapet East North", (w / 2, py, 1.75), (0.3, parapet, 4.5)),
        part("Parapet East South", (w / 2, py, -2.85), (0.3, parapet, 2.3)),
        obj("Door", (0, 1.2, -d / 2 - 0.03), (1.6, 2.4, 0.06), comps=[textured("Cube", "#8A6A48", "wood_planks.png",
                                                                               (1, 2))], tag="wood"),
        obj("Window 1", (-3, 3.8, -d / 2 - 0.03), (1.6, 1.0, 0.06), comps=[mesh("Cube", "#222A30")]),
        obj("Window 2", (3, 3.8, -d / 2 - 0.03), (1.6, 1.0, 0.06), comps=[mesh("Cube", "#222A30")]),
        obj("Window 3", (w / 2 + 0.03, 3.8, 2.0), (0.06, 1.0, 1.6), comps=[mesh("Cube", "#222A30")]),
        obj("Awning", (0, 2.65, -d / 2 - 0.7), (3.0, 0.08, 1.4), rot=(8, 0, 0), tag="metal",
            comps=[textured("Cube", "#9AA3A8", "corrugated.png", (2, 1)), {"type": "BoxCollider"}]),
        obj("Antenna", (3.5, h + 2.2, 2.5), (0.12, 2.0, 0.12), comps=[mesh("Cylinder", METAL)], tag="metal"),
        obj("Dish", (-3.0, h + 0.9, 2.4), (1.2, 0.3, 1.2), rot=(-35, 20, 0),
            comps=[mesh("Cylinder", "#D8D8D0"), {"type": "BoxCollider"}], tag="metal"),
        art("Roof Crate", "CrateWood", (-3.2, h + 0.2, -2.4), 15, "wood", box=((1, 1, 1), (0, 0.5, 0))),
        art("Roof Sandbags", "Sandbags", (1.5, h + 0.2, -3.3), 0, "Dirt", box=((2, 0.55, 0.36), (0, 0.27, 0))),
        ladder("Ladder", (w / 2 + LADDER_STANDOFF, 0, -1.1), h + 0.2, 90),
    ])


def watchtower():
    """The art kit's tower, made solid: legs, platform, plank walls and the sandbag front. Its ladder
    faces the yard; the climb volume rises past the sandbags so the player steps over them."""
    parts = [
        ("Platform", (3.4, 0.16, 3.4), (0, 5, 0)),
        ("Planks Back", (3.4, 0.9, 0.08), (0, 5.5, -1.65)),
        ("Planks Left", (0.08, 0.9, 3.4), (-1.65, 5.5, 0)),
        ("Planks Right", (0.08, 0.9, 3.4), (1.65, 5.5, 0)),
        ("Sandbag Front", (3.4, 0.5, 0.3), (0, 5.35, 1.65)),
        ("Roof", (4.0, 0.3, 4.0), (0, 8.2, 0)),
    ]
    legs = [(f"Leg {i + 1}", (0.22, 5.0, 0.22), (sx * 1.3, 2.5, sz * 1.3))
            for i, (sx, sz) in enumerate([(-1, -1), (-1, 1), (1, -1), (1, 1)])]
    solid = [obj(n, c, comps=[{"type": "BoxCollider", "size": list(sz)}], tag="wood") for n, sz, c in parts + legs]
    return obj("Watchtower", (13, 0, 18), rot=(0, 180, 0), children=[
        {"template": "art/props/Watchtower", "name": "Tower", "overrides": {"Ladder:active": False}},
        *solid,
        # The climb ends with the feet over the sandbags' top and the head under the roof (local +Z
        # faces the yard); out far enough that the climber clears the roof's edge.
        ladder("Ladder", (0, 0, 2.5), 5.48, 0),
    ])


def cover():
    barriers = [((-7, -4), 0), ((5, -3), 10), ((-1, 4), 0), ((9, 7), -25), ((-14, 2), 90), ((2, 15), 0),
                ((-3.2, -4.2), 0)]
    sandbags = [((-4, -9), 0), ((8, -9), 0), ((15, 1), 90), ((-16, -6), 90), ((6.5, 19), 0)]
    out = []
    for i, ((x, z), r) in enumerate(barriers):
        out.append(art(f"Barrier {i + 1}", "ConcreteBarrier", (x, 0, z), r, "concrete",
                       box=((2.0, 1.0, 0.7), (0, 0.5, 0))))
    for i, ((x, z), r) in enumerate(sandbags):
        out.append(art(f"Sandbags {i + 1}", "Sandbags", (x, 0, z), r, "Dirt", box=((2.0, 0.55, 0.36), (0, 0.27, 0))))
        out.append(art(f"Sandbags {i + 1} Top", "Sandbags", (x, 0.55, z), r, "Dirt",
                       box=((2.0, 0.55, 0.36), (0, 0.27, 0))))
    return obj("Cover", (0, 0, 0), children=out)


def props():
    out = [
        art("Container", "Container", (14.5, 0, -4.5), 90, "metal", box=((2.44, 2.59, 6.06), (0, 1.295, 0))),
        art("Container 2", "Container", (-15.5, 0, -7.5), 0, "metal", box=((2.44, 2.59, 6.06), (0, 1.295, 0))),
        art("Jeep", "Jeep", (-9, 0, 2.5), 115, "metal", box=((2.4, 1.6, 3.8), (0, 0.8, -0.1))),
        art("Command Tent", "TentCommand", (9.5, 0, 12.5), -90, "wood", box=((5.0, 3.0, 6.0), (0, 1.5, 0.4))),
        art("Car Wreck", "CarWreck", (-26, 0, -16), 30),
        art("Tyres", "TyreStack", (17.5, 0, 20.5), 0, "Dirt", capsule=(0.45, 0.8)),
    ]
    crates = [((-17.5, 21.0), 10), ((-16.3, 21.1), -5), ((-3, 21), 0), ((17, -9.5), 0), ((17.2, -8.2), 15),
              ((10.8, -1.3), 20)]
    for i, ((x, z), r) in enumerate(crates):
        out.append(art(f"Crate {i + 1}", "CrateWood", (x, 0, z), r, "wood", box=((1, 1, 1), (0, 0.5, 0))))
    out.append(art("Crate 7", "CrateWood", (-16.9, 1.0, 21.0), 35, "wood", box=((1, 1, 1), (0, 0.5, 0))))
    out.append(art("Metal Crate 1", "CrateMetal", (13.8, 0, -9.8), 0, "metal", box=((1.04, 1.04, 1.04), (0, 0.5, 0))))
    out.append(art("Ammo Crate", "AmmoCrate", (-3.0, 1.0, 21.0), 10, "wood", box=((0.7, 0.36, 0.38), (0, 0.18, 0))))
    drums = [((-18.4, -10.2), "BarrelExplosive"), ((-17.7, -10.5), "BarrelExplosive"), ((-18.1, -9.5), "BarrelBlue"),
             ((18.3, 22.4), "OilDrum"), ((17.6, 22.6), "OilDrum"), ((11.6, -1.8), "BarrelBlue")]
    for i, ((x, z), kind) in enumerate(drums):
        out.append(art(f"Drum {i + 1}", kind, (x, 0, z), i * 40, "metal", capsule=(0.3, 0.9)))
    out.append(art("Pallet", "Pallet", (-17.2, 0, 19.6), 5, "wood", box=((1.2, 0.14, 1.12), (0, 0.07, 0))))
    # Loose props the player and the guns can push about (plain shapes: the kit's are static).
    plank = "wood_planks.png"
    out += [
        obj("Loose Crate 1", (-5.5, 0.4, -1.0), (0.8, 0.8, 0.8), (0, 20, 0), tag="wood",
            comps=[textured("Cube", "#C79A62", plank, (1, 1), False), {"type": "BoxCollider"},
                   {"type": "Rigidbody", "mass": 15}]),
        obj("Loose Crate 2", (-5.3, 1.2, -0.9), (0.7, 0.7, 0.7), (0, 55, 0), tag="wood",
            comps=[textured("Cube", "#C79A62", plank, (1, 1), False), {"type": "BoxCollider"},
                   {"type": "Rigidbody", "mass": 12}]),
        obj("Loose Crate 3", (6.5, 0.35, 10.0), (0.7, 0.7, 0.7), (0, -30, 0), tag="wood",
            comps=[textured("Cube", "#C79A62", plank, (1, 1), False), {"type": "BoxCollider"},
                   {"type": "Rigidbody", "mass": 12}]),
        obj("Loose Barrel 1", (6.0, 0.6, 2.0), (0.8, 0.6, 0.8), tag="metal",
            comps=[textured("Cylinder", "#C07A1E", "rust.png", (2, 1), False),
                   {"type": "CapsuleCollider", "radius": 0.5, "height": 2.0}, {"type": "Rigidbody", "mass": 25}]),
        obj("Loose Barrel 2", (-8.5, 0.6, 7.0), (0.8, 0.6, 0.8), tag="metal",
            comps=[textured("Cylinder", "#4A78A8", "metal_plate.png", (2, 1), False),
                   {"type": "CapsuleCollider", "radius": 0.5, "height": 2.0}, {"type": "Rigidbody", "mass": 25}]),
        obj("Loose Bucket", (9.5, 0.25, 6.2), (0.4, 0.25, 0.4), tag="metal",
            comps=[mesh("Cylinder", "#8A939A", False), {"type": "CapsuleCollider", "radius": 0.5, "height": 2.0},
                   {"type": "Rigidbody", "mass": 3}]),
    ]
    return obj("Props", (0, 0, 0), children=out)


def scenery():
    """Outside the walls: rocks, palms, cacti and lamps, for looks only."""
    out = []
    rocks = [(-30, 30, "RockLarge"), (34, -18, "RockCluster"), (-36, -20, "RockLarge"), (28, 40, "RockCluster"),
             (-8, 46, "RockLarge"), (40, 12, "RockCluster"), (-24, -30, "RockCluster")]
    for i, (x, z, kind) in enumerate(rocks):
        out.append(art(f"Rock {i + 1}", kind, (x, 0, z), i * 37, scale=(1.6, 1.6, 1.6)))
    palms = [(-26, -4), (-27, 8), (26, 28), (-6, 32), (30, -8), (-14, -24), (16, -26)]
    for i, (x, z) in enumerate(palms):
        out.append(art(f"Palm {i + 1}", "TreePalm", (x, 0, z), i * 61))
    for i, (x, z) in enumerate([(-10, -20), (24, 4), (-30, 18), (12, 34), (6, -30)]):
        out.append(art(f"Cactus {i + 1}", "Cactus", (x, 0, z), i * 45))
    for i, (x, z) in enumerate([(-22, 0), (23, 16), (-4, 28), (2, -22)]):
        out.append(art(f"Dry Bush {i + 1}", "BushDry", (x, 0, z), i * 70))
    for i, x in enumerate((-12, 0, 12)):
        out.append(art(f"Lamp {i + 1}", "StreetLamp", (x, 0, 23.4), 180))
    return obj("Scenery", (0, 0, 0), children=out)


# ---------------------------------------------------------------- gameplay objects

def holders():
    return obj("Mode Holders", (0, 0, 0), children=[
        obj("Solo", (0, 0, 0), active=False),
        obj("Bomb Diffusal", (0, 0, 0), active=False),
        obj("Capture The Flag", (0, 0, 0), active=False),
        obj("TDM Manager", (0, 0, 0), active=False),
        obj("TDM Map", (0, 0, 0), active=False),
        obj("TDM Map Airfield", (0, 0, 0), active=False),
        obj("Survival Manager", (0, 0, 0), active=False),
        obj("Survival Arena", (0, 0, 0), active=False),
        obj("Survival Kills", (0, 0, 0), active=False),
        obj("Survival Companions", (0, 0, 0), active=False),
        obj("Pick Ups", (0, 0, 0), active=False),
    ])


def environment():
    # The level manager turns on the first child of the object tagged "Env_1" in environment 0.
    return obj("Environment", (0, 0, 0), tag="Env_1", children=[
        obj("Ambience", (0, 0, 0), active=False, comps=[
            {"type": "AudioSource", "clip": "audio/ambience/amb_wind.ogg", "loop": True, "volume": 0.35},
        ], children=[
            obj("Distant Battle", (0, 0, 0), comps=[
                {"type": "AudioSource", "clip": "audio/ambience/amb_distant_battle.ogg", "loop": True,
                 "volume": 0.25}]),
        ]),
    ])


def level_objects():
    return [
        obj("Explosion", (0, 1, 6), active=False, comps=[
            {"type": "ParticleSystem", "preset": "explosion"},
            {"type": "AudioSource", "clip": "audio/sfx/explosion_large.wav", "playOnAwake": True},
            {"type": "Light", "lightType": "Point", "color": "#FF9A40", "intensity": 3, "range": 30},
        ]),
        obj("Weapon Pick Up", (0, 0, 0), active=False, children=[
            obj("Holder", (0, 0.5, 0), comps=[
                {"type": "Light", "lightType": "Point", "color": "#FFD27A", "intensity": 1.2, "range": 3},
            ], children=[
                obj("Case", (0, 0, 0), (0.9, 0.22, 0.35), comps=[mesh("Cube", "#3A4A2A", False)]),
                obj("Glow", (0, -0.45, 0), (1.3, 0.02, 1.3), comps=[mesh("Cylinder", "#FFD27A", False, lit=False)]),
            ]),
        ]),
    ]


def player():
    if not PLAYER_TEMPLATE:
        # Placeholder: where the player rig stands, with a view so the scene can be seen.
        return obj("Player", SPAWN, children=[
            obj("Placeholder View", (0, 1.65, 0), rot=(4, 0, 0), tag="MainCamera", comps=[
                {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.1, "farClipPlane": 400}]),
        ])
    body = "playercontroller."
    return {"template": PLAYER_TEMPLATE, "name": "Player", "position": list(SPAWN),
            "components": [{"type": "PlayerControllerWrapperScript"}], "overrides": {
        body + "healthBar": ui("healthBar"),
        body + "healthtext": ui("healthText"),
        body + "painflashtexture": ui("painFlash"),
        body + "crossHair": ui("crossHair"),
        **{"weaponselector." + field: UI_ROOT + "/" + path for field, path in hud_weapon.RIG_PATHS.items()},
        **{"weaponselector." + field: place for field, place in hud_weapon.INVENTORY_PLACES.items()},
        # The dead body that raises the failed screen at the end of its fall.
        body + "Deadplayer": "mission/PlayerDeadBody",
        body + "TDM_Deadplayer": "mission/PlayerDeadBody",
        "Head/MainCamera:Camera.skyTopColor": "#4F86C6",
        "Head/MainCamera:Camera.skyHorizonColor": "#E6D3AA",
        "Head/MainCamera:Camera.skyBottomColor": "#C9A46C",
    }}


SPAWN = (0, 0, -10.5)
TARGETS = [("Dummy Target 1", (-1.5, 0, 9.0), 180), ("Dummy Target 2", (6.0, 0, 13.0), 200),
           ("Dummy Target 3", (-12.0, 6.2, 15.5), 160), ("Dummy Target 4", (13.0, 6.12, 18.5), 190),
           ("Dummy Target 5", (11.5, 0, -1.5), 240)]


def targets():
    out = []
    for name, pos, yaw in TARGETS:
        if TARGET_TEMPLATE:
            out.append({"template": TARGET_TEMPLATE, "name": name, "position": list(pos), "rotation": [0, yaw, 0],
                        "components": [{"type": "FloatingDamageNumbers"}]})
        else:
            out.append(obj(name + " (placeholder)", pos, rot=(0, yaw, 0)))
    return obj("Targets", (0, 0, 0), children=out)


def ui(path):
    return UI_ROOT + "/" + PATHS[path]


def level_manager():
    gm = {
        "type": "GameManagerScript",
        "levelPlacementHolder": ["Mode Holders/Solo"],
        "Enemies": enemy_placement.ENEMIES,
        "miniMap": UI_ROOT + "/" + enemy_placement.MINIMAP_PATH,
        "bombDiffusal": ["Mode Holders/Bomb Diffusal"],
        "totalTime": [300, 300, 280, 280, 260, 260, 240, 240, 220, 220, 200, 200],
        "captureTheFlag": ["Mode Holders/Capture The Flag"],
        # TDM maps played here: map 1 (Dust Yard) and map 10 (Airfield), by map number.
        "TDMEnvDataHolde": ["Mode Holders/TDM Map"] + [None] * 8 + ["Mode Holders/TDM Map Airfield"],
        "TDMManager": "Mode Holders/TDM Manager",
        "SurvivalEnvDataHolde": [None, None, None, "Mode Holders/Survival Arena"],
        "SurvivalManager": "Mode Holders/Survival Manager",
        "SurvivalmodeKillsShow": "Mode Holders/Survival Kills",
        "SurvivalmodeCompanions": "Mode Holders/Survival Companions",
        "PickAble": "Mode Holders/Pick Ups",
        "DOTimerOffObject": ui("bombDiffusalTime"),
        "totalPlayers": [3, 3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5],
        "totalEnemies": [3, 3, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5],
        "player": "Player",
        "playeCam": "Player/Head/MainCamera",
        "fpsControllerObjects": ["Player"],
        "playerRotator": "Player",
        "camerarotate": "Player/Head/MainCamera",
        # The rig's hitscan firer; Survival plays with the same rig.
        "raycastfire": "Player/Head/MainCamera/RayFirer",
        "Survivalraycastfire": "Player/Head/MainCamera/RayFirer",
        "explosionObj": "Explosion",
        "weaponPickHolder": "Weapon Pick Up/Holder",
        "weaponPickUp": "Weapon Pick Up",
    }
    slots = range(1, ui_template.CTF_SLOTS + 1)
    ctf = UI_ROOT + "/HUD/CTF/"
    gm["playerImgsParent"] = [ctf + f"Players/Slot {i}" for i in slots]
    gm["playerImages"] = [ctf + f"Players/Slot {i}/Portrait" for i in slots]
    gm["playerCross"] = [ctf + f"Players/Slot {i}/Cross" for i in slots]
    gm["enemyImgsParent"] = [ctf + f"Enemies/Slot {i}" for i in slots]
    gm["enemyImages"] = [ctf + f"Enemies/Slot {i}/Portrait" for i in slots]
    gm["enemyCross"] = [ctf + f"Enemies/Slot {i}/Cross" for i in slots]
    portrait = ICONS + "icon_soldier.png"
    gm["playerSprite"] = [portrait] * ui_template.CTF_SLOTS
    gm["enemySprite"] = [portrait] * ui_template.CTF_SLOTS
    gm["mainPlayerSprites"] = [portrait] * 8  # by the "avatar" setting
    gm["flags"] = [ctf + "Our Flag", ctf + "Enemy Flag"]
    gm["flagDone"] = [ctf + "Our Flag/Taken", ctf + "Enemy Flag/Taken"]
    gm["flagIsCaptured"] = ctf + "Captured"
    for field in ("enemiesCounter", "levelsCounters", "timerText", "timeRunningOut", "timeRunningOut2",
                  "fadeInImage", "headshot", "soloSticker", "stickerText", "killedSticker", "parentPopupTransform",
                  "bombPopup", "sensText", "musicSlider", "sfxSlider", "instructuons", "bombDiffusalCounter",
                  "bombDiffusalTime", "ammo", "ammoImg", "mineDamageImg", "killGuiHandler", "SurvivalkillGuiHandler"):
        gm[field] = ui(field)
    return obj("Level Manager", (0, 0, 0), comps=[gm])


def in_level_ui():
    overrides = {}
    for path, comp, field, op in LEVEL_MANAGER_BINDINGS:
        calls = [{"target": "Level Manager", "type": "GameManagerScript", "op": op}]
        if comp == "Button":
            calls.append({"target": UI_ROOT, "type": "UIManagerScript", "op": "TriggerNormalClick"})
        overrides[f"{path}:{comp}.{field}"] = calls
    overrides.update(victory_dance.ui_overrides())
    return {"template": "InLevelUI", "name": UI_ROOT, "overrides": overrides}


def build():
    objects = [
        {"template": "AudioManager", "name": "AudioManager"},
        obj("Time Manager", (0, 0, 0), comps=[{"type": "TimeManagerScript"}]),
        {"template": "art/env/Env_1_Sun", "name": "Sun"},
        obj("Sky Fill", (0, 30, 0), rot=(-60, 140, 0), comps=[
            {"type": "Light", "lightType": "Directional", "color": "#9DB8DA", "intensity": 0.3}]),
        obj("Level", (0, 0, 0), children=[*ground(), perimeter(), command_building(), watchtower(), cover(),
                                          props(), scenery()]),
        environment(),
        holders(),
        *level_objects(),
        player(),
        targets(),
        *enemy_placement.bystanders(),
        level_manager(),
        in_level_ui(),
        *victory_dance.objects(),
    ]
    import env_1_town, solo_levels  # noqa: E401 (they build on this module)
    solo_levels.build(objects, env_1_town, "env_1_levels.txt")
    pickups_in_level.apply(objects)  # after the levels: it fills their anchors
    # After the levels: the tutorial and the end detectors go into their placeholders.
    scripting_content.add_to_scene(objects, UI_ROOT)
    return {"objects": resolve_scene(objects)}


def dead_body():
    """The dead body the player leaves behind ("mission/PlayerDeadBody"): the player rig's own dead
    body, whose view falls and then sends "TriggerMissionFailedScreen" up to this relay."""
    return {"template": "player/DeadPlayer", "name": "PlayerDeadBody",
            "components": [{"type": "PlayerDyingHandlerScript"}]}
