"""The showcase scene (content/scenes/ArtGallery.json): the seven ground looks in a strip,
weapons on tables, the people and animals in a row facing the camera, then the props from
small to large. Everything is an instance of the kit's templates, so the scene also shows
the templates load and their overrides resolve.
"""
import characters
import environments
import layout
import palette as P
import textures
import weapons
from scene import instance, light, obj, part

TABLE_TOP = 0.89


def camera(pos, rot, fov=55, sky=("#3C6FC4", "#C4DCEE", "#8A9098")):
    top, horizon, bottom = sky
    return obj("Main Camera", pos, rot, tag="MainCamera", components=[{
        "type": "Camera", "fieldOfView": fov, "nearClipPlane": 0.1, "farClipPlane": 500, "clearFlags": "Sky",
        "skyTopColor": top, "skyHorizonColor": horizon, "skyBottomColor": bottom}])


def sun(rot=(48, 25, 0), color="#FFF4E0", intensity=1.1):
    return obj("Sun", rot=rot, components=[light("Directional", color, intensity)])


def floor(size=300):
    return part("Floor", "Plane", (0, -0.01, 0), (size, 1, size), "#C8C6C0", texture="concrete",
                tiling=(size / 8, size / 8), static=True)


def row(items, registry, z, gap, rot=(0, 0, 0), x_centre=0.0, y=0.0):
    """Instances side by side along X, their fronts (toward -Z) on the line z, centred."""
    placed, widths = [], []
    for name, label, overrides in items:
        lo, hi = layout.bounds(instance(name, label, rot=rot), registry)
        widths.append((lo, hi))
    total = sum(hi[0] - lo[0] for lo, hi in widths) + gap * (len(items) - 1)
    x = x_centre - total / 2
    for (name, label, overrides), (lo, hi) in zip(items, widths):
        pos = (x - lo[0], y - lo[1] if y else 0.0, z - lo[2])
        placed.append(instance(name, label, pos=pos, rot=rot, overrides=overrides))
        x += hi[0] - lo[0] + gap
    return placed


SMALL_ARMS = ("Knife", "Grenade", "Molotov", "Detonator")  # stood on the table, not hung on the board


def weapon_stands(registry, z, x_centre=0.0):
    """Tables with a board at the back: the weapons hang on the boards muzzle to the right, in
    rows packed from the top, the small items stand on the table in front."""
    upright = (0, 90, 0)
    sized = []
    for n in weapons.WEAPONS:
        if n in SMALL_ARMS:
            continue
        lo, hi = layout.bounds(instance("art/weapons/" + n, n, rot=upright), registry)
        sized.append((n, lo, hi))
    sized.sort(key=lambda t: -(t[2][0] - t[1][0]))  # longest first packs the rows tighter
    board_w, board_top, board_bottom, margin = 1.9, 2.2, TABLE_TOP + 0.05, 0.06
    stands, current, row_x, row_top, row_h = [], [], 0.0, board_top, 0.0
    for n, lo, hi in sized:
        w, h = hi[0] - lo[0], hi[1] - lo[1]
        if row_x + w > board_w:
            row_top -= row_h + margin
            row_x, row_h = 0.0, 0.0
        if row_top - h < board_bottom:
            stands.append(current)
            current, row_x, row_top, row_h = [], 0.0, board_top, 0.0
        current.append((n, lo, hi, row_x, row_top))
        row_x += w + margin
        row_h = max(row_h, h)
    stands.append(current)
    out, gap, step = [], 0.6, 2.0
    x0 = x_centre - (len(stands) * step + (len(stands) - 1) * gap) / 2 + step / 2
    small = list(SMALL_ARMS)
    for t, content in enumerate(stands):
        kids = [instance("art/props/Table", "Table"),
                part("Board", "Cube", (0, (board_top + TABLE_TOP) / 2 + 0.03, 0.34), (2.0, board_top - TABLE_TOP + 0.1,
                                                                                    0.05), "#34404A", static=True)]
        for n, lo, hi, rx, top in content:
            pos = (-board_w / 2 + rx - lo[0], top - hi[1], 0.31 - hi[2])
            kids.append(instance("art/weapons/" + n, n, pos=pos, rot=upright))
        # The small items share out over the tables, standing in front of the boards.
        for k, n in enumerate(small[t::len(stands)]):
            lo, hi = layout.bounds(instance("art/weapons/" + n, n, rot=upright), registry)
            kids.append(instance("art/weapons/" + n, n, pos=(-0.6 + 0.45 * k, TABLE_TOP - lo[1], -0.15),
                                 rot=upright))
        out.append(obj(f"Weapon Stand {t + 1}", (x0 + t * (step + gap), 0, z), children=kids))
    return out


def people(team_swap=True):
    items = []
    for key in characters.HUMANOIDS:
        items.append(("art/" + key, key.split("/")[-1], None))
    if team_swap:  # one of each side, to show the team parts recolour with two overrides
        red = {p + ":MeshRenderer.color": P.TEAM_RED for p in characters.TEAM_PARTS}
        items.insert(1, ("art/characters/Soldier", "Soldier (red team)", red))
    for key in characters.ANIMALS:
        items.append(("art/" + key, key.split("/")[-1], None))
    return items


SMALL_PROPS = ["CrateWood", "CrateMetal", "AmmoCrate", "BarrelExplosive", "BarrelBlue", "OilDrum", "Tyre",
               "TyreStack", "Mine", "Bomb", "Pallet", "Sandbags", "ConcreteBarrier", "Ladder", "Door", "DoorMetal",
               "StreetLamp", "FlagRed", "FlagBlue"]
MEDIUM_PROPS = ["FenceWood", "FenceChainlink", "WallBrick", "WallConcrete", "Bush", "BushDry", "Cactus", "RockSmall",
                "RockCluster", "RockLarge", "Rubble", "CarWreck", "Jeep", "Tent"]
LARGE_PROPS = ["TreePine", "TreePineSnow", "TreeLeafy", "TreePalm", "TentCommand", "Container", "House",
               "Watchtower"]


def prop_items(names):
    return [("art/props/" + n, n, None) for n in names]


def env_strip(z, tile=4.7, depth=3.1):
    """The seven ground looks in two rows, 1-4 at the back and 5-7 in front."""
    out = []
    for i, env in enumerate(environments.ENVIRONMENTS, start=1):
        back = i <= 4
        col = (i - 1) if back else (i - 5)
        count = 4 if back else 3
        x = (col - (count - 1) / 2) * tile
        out.append(environments.swatch(env, i, (x, 0, z if back else z - depth)))
    return obj("Ground Looks", children=out)


def caption(title, text):
    return {"name": "Canvas",
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                           {"type": "RectTransform"}],
            "children": [{"name": "Caption", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                 "anchoredPosition": [20, -14], "sizeDelta": [900, 40]},
                {"type": "Text", "text": f"<b>{title}</b>  {text}", "fontSize": 22, "alignment": "UpperLeft",
                 "color": "#F2F5F8E0", "raycastTarget": False}]}]}


def contents(registry):
    return [
        floor(),
        env_strip(-8.2),
        obj("Weapons", children=weapon_stands(registry, -5.0)),
        obj("People", children=row(people(), registry, -1.6, 0.45, rot=(0, 180, 0))),
        obj("Small Props", children=row(prop_items(SMALL_PROPS), registry, 1.6, 0.6, rot=(0, 180, 0))),
        obj("Medium Props", children=row(prop_items(MEDIUM_PROPS), registry, 6.0, 1.0, rot=(0, 180, 0))),
        obj("Large Props", children=row(prop_items(LARGE_PROPS), registry, 13.5, 2.0, rot=(0, 180, 0))),
        obj("Backdrop", children=[instance("art/props/Warehouse", "Warehouse", pos=(-17, 0, 34), rot=(0, 200, 0)),
                                  instance("art/props/Helicopter", "Helicopter", pos=(14, 0, 30), rot=(0, 150, 0))]),
    ]


def scene(registry):
    objects = [camera((0, 10.5, -19.5), (31, 0, 0), fov=55), sun()] + contents(registry)
    objects.append(caption("ART KIT", "ground looks, weapons, people, props (all from content/templates/art)"))
    return objects


# Views for checking the kit (tools/artgen/artgen.py --views): closer looks at the gallery's
# rows, and line-ups of single groups on a plain floor.
def _gallery_view(pos, rot, fov):
    return lambda registry: [camera(pos, rot, fov), sun()] + contents(registry)


def _lineup(items, registry, cam=None, rot=(0, 180, 0), gap=0.5, sun_rot=(40, 20, 0)):
    """A row of instances on a plain floor; without `cam` the camera frames the row."""
    placed = row(items, registry, 0.0, gap, rot=rot)
    if cam is None:
        lo, hi = [1e9] * 3, [-1e9] * 3
        for e in placed:
            a, b = layout.bounds(e, registry)
            lo = [min(x, y) for x, y in zip(lo, a)]
            hi = [max(x, y) for x, y in zip(hi, b)]
        w, h = hi[0] - lo[0], hi[1] - lo[1]
        d = max(w / 2 / 0.78, h / 2 / 0.42) * 1.08
        cam = ((0, h * 0.55 + d * 0.12, lo[2] - d), (10, 0, 0), 55)
    return [camera(*cam), sun(sun_rot), floor(200)] + placed


def _weapon_wall(registry):
    """Every weapon upright, muzzle to screen right, in a grid in front of the camera."""
    objs, cols = [], 6
    names = list(weapons.WEAPONS)
    for i, n in enumerate(names):
        c, r = i % cols, i // cols
        objs.append(instance("art/weapons/" + n, n, pos=(-3.6 + c * 1.45, 3.3 - r * 0.75, 0), rot=(0, 90, 0)))
    return [camera((0, 2.2, -5.2), (0, 0, 0), 50), sun((30, 10, 0)), floor(40)] + objs


def _texture_board(registry):
    """Every texture on an unlit tile, 8 to a row, facing the camera."""
    names = list(textures.TEXTURES)
    objs = []
    for i, n in enumerate(names):
        c, r = i % 8, i // 8
        objs.append(part(n, "Quad", (-3.5 + c, 2.6 - r, 0), (0.95, 0.95, 1), "#FFFFFF", texture=n, lit=False,
                         transparent=n == "chainlink"))
    return [camera((0, 1.1, -4.6), (0, 0, 0), 50, ("#30343A", "#30343A", "#30343A")), sun()] + objs


def _closeup(names, rot):
    return lambda r: _lineup([("art/characters/" + n, n, None) for n in names], r, rot=rot, gap=0.35)


VIEWS = {
    "textures": _texture_board,
    "closeup_a": _closeup(["Soldier", "EnemyAssault", "EnemyBoss"], (0, 145, 0)),
    "closeup_b": _closeup(["EnemyPistol", "EnemyShotgun", "EnemyRifle"], (0, 215, 0)),
    "closeup_c": lambda r: _lineup(prop_items(["Bomb", "Mine"]) + [("art/weapons/" + n, n, None) for n in SMALL_ARMS],
                                   r, rot=(30, 200, 0), gap=0.12),
    "closeup_d": lambda r: _lineup(prop_items(["Jeep", "Helicopter"]), r, rot=(0, 215, 0), gap=1.0),
    "weapons": _gallery_view((0, 2.1, -6.9), (10, 0, 0), 60),
    "people": _gallery_view((0, 3.0, -8.0), (12, 0, 0), 60),
    "grounds": _gallery_view((0, 5.0, -17.0), (25, 0, 0), 55),
    "overview_left": _gallery_view((-24, 12.0, -14.0), (28, 50, 0), 55),
    "overview_back": _gallery_view((6, 14.0, 46.0), (22, 200, 0), 55),
    "fighters_front": lambda r: _lineup(people(False)[:6], r, ((0, 1.3, -4.2), (4, 0, 0), 60)),
    "fighters_side": lambda r: _lineup(people(False)[:6], r, ((0, 1.3, -4.2), (4, 0, 0), 60), rot=(0, 90, 0),
                                       gap=0.25),
    "fighters_back": lambda r: _lineup(people(False)[:6], r, ((0, 1.6, -4.2), (8, 0, 0), 60), rot=(0, 0, 0)),
    "bystanders": lambda r: _lineup(people(False)[6:], r, ((0, 1.2, -4.0), (6, 0, 0), 60), rot=(0, 150, 0)),
    "weapon_wall": _weapon_wall,
    "props_1": lambda r: _lineup(prop_items(SMALL_PROPS[:10]), r, gap=0.4),
    "props_2": lambda r: _lineup(prop_items(SMALL_PROPS[10:]), r, gap=0.4),
    "props_3": lambda r: _lineup(prop_items(MEDIUM_PROPS[:7]), r, gap=0.6),
    "props_4": lambda r: _lineup(prop_items(MEDIUM_PROPS[7:]), r, gap=0.6),
    "props_5": lambda r: _lineup(prop_items(LARGE_PROPS[:4]), r, gap=1.0),
    "props_6": lambda r: _lineup(prop_items(LARGE_PROPS[4:]), r, gap=1.5),
    "props_7": lambda r: _lineup(prop_items(["Warehouse", "Helicopter"]), r, gap=3.0, rot=(0, 150, 0)),
}


def view_scene(registry, view):
    return VIEWS[view](registry)


def env_scene(registry, index):
    """One environment as a level would set it up, with a few props, for checking its look."""
    env = environments.ENVIRONMENTS[index - 1]
    e = f"art/env/Env_{index}_"
    kids = [instance(e + "Ground", "Ground"), instance(e + "Sun", "Sun")]
    kit = {
        "Desert": ["Tent", "Cactus", "BushDry", "Jeep", "Sandbags", "RockLarge", "TreePalm", "Watchtower"],
        "Jungle": ["TreePalm", "TreeLeafy", "Bush", "Tent", "RockCluster", "Jeep", "TreeLeafy", "Bush"],
        "Snow": ["TreePineSnow", "TentCommand", "Jeep", "CrateMetal", "TreePineSnow", "RockLarge", "Watchtower",
                 "Sandbags"],
        "City": ["Rubble", "CarWreck", "WallBrick", "StreetLamp", "ConcreteBarrier", "House", "Rubble", "OilDrum"],
        "Port": ["Container", "CrateMetal", "Container", "StreetLamp", "BarrelBlue", "Pallet", "Warehouse", "OilDrum"],
        "Mountain": ["House", "TreePine", "FenceWood", "RockCluster", "TreeLeafy", "House", "Bush", "TreePine"],
        "Night": ["Watchtower", "StreetLamp", "Tent", "Jeep", "FenceChainlink", "StreetLamp", "Sandbags",
                  "TentCommand"],
    }[env["key"]]
    spots = [(-9, 14), (-3, 9), (4, 12), (10, 18), (0, 5), (-12, 26), (8, 30), (-4, 20)]
    for i, (name, (x, z)) in enumerate(zip(kit, spots)):
        kids.append(instance("art/props/" + name, f"{name} {i + 1}", pos=(x, 0, z), rot=(0, 160 + 25 * i, 0)))
    kids.append(instance("art/characters/Soldier", "Soldier", pos=(-1.2, 0, 3.2), rot=(0, 200, 0)))
    kids.append(instance("art/characters/EnemyAssault", "Enemy", pos=(1.4, 0, 4.0), rot=(0, 160, 0)))
    return [camera((0, 1.9, -4.0), (6, 0, 0), 62, env["sky"])] + kids
