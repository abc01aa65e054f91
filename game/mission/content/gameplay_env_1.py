"""The first gameplay scene, "GamePlay_Env_1": a desert outpost (environment 1) with the level
manager, the in-level interface, the player, dummy targets, cover, ladders up onto a rooftop and a
watchtower, surfaces tagged for impact effects and a few loose physics props."""

import in_level_ui as ui_template
from in_level_ui import LEVEL_MANAGER_BINDINGS, PATHS
from ui_build import ANIM, ICONS, resolve_scene

UI_ROOT = "InLevelUI"

# Placeholders until the player rig and the dummy target templates are on main: empty objects
# at the right poses (the player's carries a camera so the scene can be seen).
PLAYER_TEMPLATE = None      # "PlayerRig"
TARGET_TEMPLATE = None      # "DummyTarget"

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

def ground():
    return [
        block("Ground", (0, -0.5, 6), (160, 1, 160), SAND, "Dirt"),
        obj("Track", (0, 0.01, -10), (6, 0.02, 60), comps=[mesh("Cube", SAND_DARK)]),
        obj("Dunes North", (0, -1.5, 120), comps=[{"type": "TerrainRenderer", "seed": 11, "resolution": 49,
                                                   "size": [320, 16, 90], "lowColor": SAND, "midColor": "#D4B37C",
                                                   "highColor": "#E2C995"}]),
        obj("Dunes South", (0, -1.5, -100), comps=[{"type": "TerrainRenderer", "seed": 5, "resolution": 49,
                                                    "size": [320, 14, 70], "lowColor": SAND, "midColor": "#D4B37C",
                                                    "highColor": "#E2C995"}]),
        obj("Dunes East", (110, -1.5, 10), comps=[{"type": "TerrainRenderer", "seed": 23, "resolution": 41,
                                                   "size": [80, 18, 200], "lowColor": SAND, "midColor": "#CFAE76",
                                                   "highColor": "#E2C995"}]),
        obj("Dunes West", (-110, -1.5, 10), comps=[{"type": "TerrainRenderer", "seed": 31, "resolution": 41,
                                                    "size": [80, 18, 200], "lowColor": SAND, "midColor": "#CFAE76",
                                                    "highColor": "#E2C995"}]),
    ]


def wall(name, x0, z0, x1, z1, height=3.0, thick=0.5):
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx = abs(x1 - x0) if x1 != x0 else thick
    sz = abs(z1 - z0) if z1 != z0 else thick
    return obj(name, (cx, height / 2, cz), (sx, height, sz),
               comps=[mesh("Cube", CONCRETE), {"type": "BoxCollider"}], tag="concrete", children=[
                   # A darker cap reads as the wall's top edge from below.
                   obj("Cap", (0, 0.5 + 0.04 / height, 0), (1 + 0.15 / sx, 0.08 / height, 1 + 0.15 / sz),
                       comps=[mesh("Cube", CONCRETE_DARK)]),
               ])


def perimeter():
    return obj("Perimeter", (0, 0, 0), children=[
        wall("South West", -20, -12, -4, -12),
        wall("South East", 4, -12, 20, -12),
        wall("North", -20, 24, 20, 24),
        wall("West", -20, -12, -20, 24),
        wall("East South", 20, -12, 20, 6),
        wall("East North", 20, 12, 20, 24),
        block("Gate Post West", (-4.4, 2, -12), (0.9, 4, 0.9), CONCRETE_DARK, "concrete"),
        block("Gate Post East", (4.4, 2, -12), (0.9, 4, 0.9), CONCRETE_DARK, "concrete"),
        block("Gate Beam", (0, 4.2, -12), (9.6, 0.4, 0.6), METAL, "metal"),
    ])


def ladder(name, pos, height, facing_deg):
    """Rails and rungs with a trigger volume on the side the player climbs from (local +Z), turned by
    facing_deg about the vertical."""
    rungs = [obj(f"Rung {i + 1}", (0, 0.3 + i * 0.35 - height / 2, 0), (0.9, 0.05, 0.05),
                 comps=[mesh("Cube", METAL)]) for i in range(int((height - 0.3) / 0.35))]
    return obj(name, pos, rot=(0, facing_deg, 0), tag="metal", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1.0, height + 0.6, 1.0], "center": [0, 0.3, 0.45]},
    ], children=[
        obj("Rail Left", (-0.45, 0, 0), (0.07, height, 0.07), comps=[mesh("Cube", METAL)]),
        obj("Rail Right", (0.45, 0, 0), (0.07, height, 0.07), comps=[mesh("Cube", METAL)]),
        *rungs,
    ])


def command_building():
    """A flat-roofed concrete block with a parapet; the ladder on its east face reaches the roof."""
    x, z, w, d, h = -10.0, 14.0, 10.0, 8.0, 6.0
    parapet = 0.9
    return obj("Command Building", (x, 0, z), children=[
        block("Body", (0, h / 2, 0), (w, h, d), "#C4B79D", "concrete"),
        block("Roof Slab", (0, h + 0.1, 0), (w + 0.3, 0.2, d + 0.3), CONCRETE_DARK, "concrete"),
        block("Parapet North", (0, h + 0.2 + parapet / 2, d / 2), (w + 0.3, parapet, 0.3), CONCRETE, "concrete"),
        block("Parapet South", (0, h + 0.2 + parapet / 2, -d / 2), (w + 0.3, parapet, 0.3), CONCRETE, "concrete"),
        block("Parapet West", (-w / 2, h + 0.2 + parapet / 2, 0), (0.3, parapet, d + 0.3), CONCRETE, "concrete"),
        # The east parapet leaves a gap where the ladder arrives.
        block("Parapet East North", (w / 2, h + 0.2 + parapet / 2, 1.75), (0.3, parapet, 4.5), CONCRETE,
              "concrete"),
        block("Parapet East South", (w / 2, h + 0.2 + parapet / 2, -2.85), (0.3, parapet, 2.3), CONCRETE,
              "concrete"),
        obj("Door", (0, 1.2, -d / 2 - 0.02), (1.6, 2.4, 0.06), comps=[mesh("Cube", "#3B2E22")], tag="wood"),
        obj("Window 1", (-3, 3.8, -d / 2 - 0.02), (1.6, 1.0, 0.06), comps=[mesh("Cube", "#222A30")]),
        obj("Window 2", (3, 3.8, -d / 2 - 0.02), (1.6, 1.0, 0.06), comps=[mesh("Cube", "#222A30")]),
        obj("Window 3", (w / 2 + 0.02, 3.8, -1.5), (0.06, 1.0, 1.6), comps=[mesh("Cube", "#222A30")]),
        obj("Awning", (0, 2.65, -d / 2 - 0.7), (3.0, 0.08, 1.4), rot=(8, 0, 0),
            comps=[mesh("Cube", "#7A5A3A"), {"type": "BoxCollider"}], tag="wood"),
        obj("Antenna", (3.5, h + 2.2, 2.5), (0.12, 2.0, 0.12), comps=[mesh("Cylinder", METAL)], tag="metal"),
        obj("Dish", (-3.0, h + 0.9, 2.4), (1.2, 0.3, 1.2), rot=(-35, 20, 0),
            comps=[mesh("Cylinder", "#D8D8D0"), {"type": "BoxCollider"}], tag="metal"),
        obj("Roof Crate", (-2.8, h + 0.7, -2.2), (1.0, 1.0, 1.0),
            comps=[mesh("Cube", WOOD), {"type": "BoxCollider"}], tag="wood"),
        ladder("Ladder", (w / 2 + 0.35, h / 2 + 0.1, -1.1), h + 0.2, 90),
    ])


def watchtower():
    """A wooden tower on four legs; its ladder on the south side reaches the platform."""
    x, z, h = 13.0, 18.0, 6.0
    legs = [block(f"Leg {i + 1}", (sx * 1.5, h / 2, sz * 1.5), (0.3, h, 0.3), WOOD_DARK, "wood")
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    rails = [
        block("Rail North", (0, h + 0.75, 1.7), (3.6, 0.9, 0.12), WOOD, "wood"),
        block("Rail West", (-1.7, h + 0.75, 0), (0.12, 0.9, 3.6), WOOD, "wood"),
        block("Rail East", (1.7, h + 0.75, 0), (0.12, 0.9, 3.6), WOOD, "wood"),
        block("Rail South West", (-1.05, h + 0.75, -1.7), (1.3, 0.9, 0.12), WOOD, "wood"),
        block("Rail South East", (1.05, h + 0.75, -1.7), (1.3, 0.9, 0.12), WOOD, "wood"),
    ]
    posts = [obj(f"Post {i + 1}", (sx * 1.7, h + 1.6, sz * 1.7), (0.12, 2.6, 0.12),
                 comps=[mesh("Cube", WOOD_DARK)]) for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return obj("Watchtower", (x, 0, z), children=[
        *legs,
        block("Platform", (0, h, 0), (3.8, 0.25, 3.8), WOOD, "wood"),
        *rails, *posts,
        block("Roof", (0, h + 3.0, 0), (4.3, 0.15, 4.3), "#7A5A3A", "wood"),
        block("Brace South", (0, h / 2, -1.5), (3.0, 0.15, 0.15), WOOD_DARK, "wood", rot=(0, 0, 55)),
        block("Brace North", (0, h / 2, 1.5), (3.0, 0.15, 0.15), WOOD_DARK, "wood", rot=(0, 0, -55)),
        ladder("Ladder", (0, h / 2 + 0.1, -1.95), h + 0.2, 180),
    ])


def cover():
    barriers = [((-7, -4), 0), ((5, -3), 10), ((-1, 4), 0), ((9, 7), -25), ((-14, 2), 90), ((2, 15), 0)]
    sandbags = [((-4, -8.5), 0), ((8, -8.5), 0), ((15, 1), 90), ((-16, -6), 90)]
    out = []
    for i, ((x, z), r) in enumerate(barriers):
        out.append(obj(f"Barrier {i + 1}", (x, 0.55, z), (3.0, 1.1, 0.6), (0, r, 0),
                       comps=[mesh("Cube", CONCRETE), {"type": "BoxCollider"}], tag="concrete", children=[
                           obj("Foot", (0, -0.4, 0), (1.02, 0.2, 1.8), comps=[mesh("Cube", CONCRETE_DARK)]),
                       ]))
    for i, ((x, z), r) in enumerate(sandbags):
        bags = []
        for row in range(3):
            for col in range(4 - (row % 2)):
                bx = -1.1 + col * 0.72 + (0.36 if row % 2 else 0)
                bags.append(obj(f"Bag {row}-{col}", (bx, 0.2 + row * 0.32, 0), (0.34, 0.36, 0.6),
                                comps=[mesh("Capsule", "#A08C63")], rot=(0, 0, 90)))
        out.append(obj(f"Sandbags {i + 1}", (x, 0, z), rot=(0, r, 0), tag="Dirt", comps=[
            {"type": "BoxCollider", "size": [2.9, 1.0, 0.7], "center": [0, 0.5, 0]}], children=bags))
    return obj("Cover", (0, 0, 0), children=out)


def container():
    ribs = [obj(f"Rib {i + 1}", (-0.45 + i * 0.1, 0, 0), (0.012, 1.0, 1.03), comps=[mesh("Cube", "#2F5872")])
            for i in range(10)]
    return obj("Container", (14.5, 1.3, -4.5), (6.0, 2.6, 2.4), (0, 90, 0), tag="metal",
               comps=[mesh("Cube", "#3D6E8C"), {"type": "BoxCollider"}], children=ribs)


def props():
    static_crates = [((-17.5, 20.5), 1.2, 10), ((-16.2, 20.6), 1.2, -5), ((-17, 20.5, 1.2), 1.0, 30),
                     ((17, -9.5), 1.1, 0), ((17.2, -8.2), 1.1, 15), ((-3, 20.5), 1.3, 0)]
    out = []
    for i, (p, s, r) in enumerate(static_crates):
        y = s / 2 + (p[2] if len(p) == 3 else 0)
        out.append(obj(f"Crate {i + 1}", (p[0], y, p[1]), (s, s, s), (0, r, 0),
                       comps=[mesh("Cube", WOOD), {"type": "BoxCollider"}], tag="wood", children=[
                           obj("Band", (0, 0, 0), (1.02, 0.18, 1.02), comps=[mesh("Cube", WOOD_DARK)]),
                       ]))
    barrels = [((-18.4, -10.2), "#A8322B"), ((-17.5, -10.4), "#A8322B"), ((-18.0, -9.4), "#2E5C8A"),
               ((18.3, 22.3), "#56633A"), ((17.4, 22.5), "#56633A")]
    for i, ((x, z), c) in enumerate(barrels):
        out.append(obj(f"Barrel {i + 1}", (x, 0.6, z), (0.8, 0.6, 0.8), tag="metal",
                       comps=[mesh("Cylinder", c), {"type": "CapsuleCollider", "radius": 0.5, "height": 2.0}],
                       children=[obj("Hoop", (0, 0.3, 0), (1.03, 0.06, 1.03), comps=[mesh("Cylinder", "#3A3A3A")])]))
    # Loose props the player and the guns can push about.
    loose = [
        obj("Loose Crate 1", (-5.5, 0.4, -1.0), (0.8, 0.8, 0.8), (0, 20, 0), tag="wood",
            comps=[mesh("Cube", "#A87A48", False), {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 15}]),
        obj("Loose Crate 2", (-5.3, 1.2, -0.9), (0.7, 0.7, 0.7), (0, 55, 0), tag="wood",
            comps=[mesh("Cube", "#A87A48", False), {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 12}]),
        obj("Loose Crate 3", (6.5, 0.35, 10.5), (0.7, 0.7, 0.7), (0, -30, 0), tag="wood",
            comps=[mesh("Cube", "#A87A48", False), {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 12}]),
        obj("Loose Barrel 1", (4.2, 0.6, -5.2), (0.8, 0.6, 0.8), tag="metal",
            comps=[mesh("Cylinder", "#C07A1E", False), {"type": "CapsuleCollider", "radius": 0.5, "height": 2.0},
                   {"type": "Rigidbody", "mass": 25}]),
        obj("Loose Barrel 2", (-8.5, 0.6, 6.0), (0.8, 0.6, 0.8), tag="metal",
            comps=[mesh("Cylinder", "#2E5C8A", False), {"type": "CapsuleCollider", "radius": 0.5, "height": 2.0},
                   {"type": "Rigidbody", "mass": 25}]),
        obj("Loose Bucket", (9.5, 0.25, 6.2), (0.4, 0.25, 0.4), tag="metal",
            comps=[mesh("Cylinder", "#8A939A", False), {"type": "CapsuleCollider", "radius": 0.5, "height": 2.0},
                   {"type": "Rigidbody", "mass": 3}]),
    ]
    return obj("Props", (0, 0, 0), children=out + loose)


def scenery():
    """Outside the walls: rocks, palms and poles, for looks only."""
    out = []
    rocks = [(-30, 30, 3.0), (34, -18, 2.2), (-36, -20, 4.0), (28, 40, 3.5), (-8, 46, 2.6), (40, 12, 2.0)]
    for i, (x, z, s) in enumerate(rocks):
        out.append(obj(f"Rock {i + 1}", (x, s * 0.25, z), (s * 1.3, s * 0.7, s), (0, i * 37, 0),
                       comps=[mesh("Sphere", "#9C8D74")]))
    palms = [(-26, -4), (-27, 8), (26, 28), (-6, 32), (30, -8)]
    for i, (x, z) in enumerate(palms):
        out.append(obj(f"Palm {i + 1}", (x, 0, z), children=[
            obj("Trunk", (0, 2.5, 0), (0.35, 2.5, 0.35), (4, 0, 3), comps=[mesh("Cylinder", "#8B6B45")]),
            obj("Crown", (0.2, 5.2, 0), (2.6, 0.7, 2.6), comps=[mesh("Sphere", "#4F7A35")]),
            obj("Crown 2", (-0.3, 5.4, 0.3), (1.8, 0.8, 1.8), (0, 30, 0), comps=[mesh("Sphere", "#5E8C3E")]),
        ]))
    for i, x in enumerate((-12, 0, 12)):
        out.append(obj(f"Light Pole {i + 1}", (x, 3, 23.3), (0.15, 3, 0.15), comps=[mesh("Cylinder", METAL)]))
    return obj("Scenery", (0, 0, 0), children=out)


# ---------------------------------------------------------------- gameplay objects

def holders():
    return obj("Mode Holders", (0, 0, 0), children=[
        obj("Solo", (0, 0, 0), active=False),
        obj("Bomb Diffusal", (0, 0, 0), active=False),
        obj("Capture The Flag", (0, 0, 0), active=False),
        obj("TDM Manager", (0, 0, 0), active=False),
        obj("TDM Map", (0, 0, 0), active=False),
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
    if PLAYER_TEMPLATE:
        return {"template": PLAYER_TEMPLATE, "name": "Player", "position": list(SPAWN)}
    # Placeholder: where the player rig stands, with a view so the scene can be seen.
    return obj("Player", SPAWN, children=[
        obj("Placeholder View", (0, 1.65, 0), rot=(4, 0, 0), tag="MainCamera", comps=[
            {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.1, "farClipPlane": 400, "clearFlags": "Sky",
             "skyTopColor": "#4F86C6", "skyHorizonColor": "#E6D3AA", "skyBottomColor": "#C9A46C"},
        ]),
    ])


SPAWN = (0, 0, -9.5)
TARGETS = [("Dummy Target 1", (-1.5, 0, 9.0), 180), ("Dummy Target 2", (6.0, 0, 13.0), 200),
           ("Dummy Target 3", (-12.0, 6.2, 15.5), 160), ("Dummy Target 4", (13.0, 6.12, 18.5), 190),
           ("Dummy Target 5", (11.5, 0, -1.5), 240)]


def targets():
    out = []
    for name, pos, yaw in TARGETS:
        if TARGET_TEMPLATE:
            out.append({"template": TARGET_TEMPLATE, "name": name, "position": list(pos), "rotation": [0, yaw, 0]})
        else:
            out.append(obj(name + " (placeholder)", pos, rot=(0, yaw, 0)))
    return obj("Targets", (0, 0, 0), children=out)


def ui(path):
    return UI_ROOT + "/" + PATHS[path]


def level_manager():
    gm = {
        "type": "GameManagerScript",
        "levelPlacementHolder": ["Mode Holders/Solo"],
        "bombDiffusal": ["Mode Holders/Bomb Diffusal"],
        "totalTime": [300, 300, 280, 280, 260, 260, 240, 240, 220, 220, 200, 200],
        "captureTheFlag": ["Mode Holders/Capture The Flag"],
        "TDMEnvDataHolde": ["Mode Holders/TDM Map"],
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
        "playeCam": "Player",
        "fpsControllerObjects": ["Player"],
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
                  "bombDiffusalTime", "ammo", "ammoImg", "mineDamageImg"):
        gm[field] = ui(field)
    return obj("Level Manager", (0, 0, 0), comps=[gm])


def in_level_ui():
    overrides = {}
    for path, comp, field, op in LEVEL_MANAGER_BINDINGS:
        calls = [{"target": "Level Manager", "type": "GameManagerScript", "op": op}]
        if comp == "Button":
            calls.append({"target": UI_ROOT, "type": "UIManagerScript", "op": "TriggerNormalClick"})
        overrides[f"{path}:{comp}.{field}"] = calls
    return {"template": "InLevelUI", "name": UI_ROOT, "overrides": overrides}


def build():
    objects = [
        {"template": "AudioManager", "name": "AudioManager"},
        obj("Time Manager", (0, 0, 0), comps=[{"type": "TimeManagerScript"}]),
        obj("Sun", (0, 30, 0), rot=(50, -35, 0), comps=[
            {"type": "Light", "lightType": "Directional", "color": "#FFEBD0", "intensity": 1.15}]),
        obj("Sky Fill", (0, 30, 0), rot=(-60, 140, 0), comps=[
            {"type": "Light", "lightType": "Directional", "color": "#9DB8DA", "intensity": 0.3}]),
        obj("Level", (0, 0, 0), children=[*ground(), perimeter(), command_building(), watchtower(), cover(),
                                          container(), props(), scenery()]),
        environment(),
        holders(),
        *level_objects(),
        player(),
        targets(),
        level_manager(),
        in_level_ui(),
    ]
    return {"objects": resolve_scene(objects)}


def dead_body():
    """The dead-body template the player leaves behind ("mission/PlayerDeadBody")."""
    return {
        "name": "PlayerDeadBody",
        "components": [
            {"type": "PlayerDyingHandlerScript"},
            {"type": "ClipPlayer", "clips": [ANIM + "dead_body_fall.clip"], "defaultClip": ANIM + "dead_body_fall.clip",
             "playAutomatically": True},
        ],
        "children": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [
                {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.05, "farClipPlane": 400,
                 "clearFlags": "Sky", "skyTopColor": "#4F86C6", "skyHorizonColor": "#E6D3AA",
                 "skyBottomColor": "#C9A46C"},
            ]},
        ],
    }
