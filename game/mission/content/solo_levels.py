"""The Solo levels of an environment, generated from its level table (a text file beside this
module, one row per level id; see env_1_levels.txt for the columns) and its layout module (the
places the table names, the objects levels switch, the spawn point area).

`build(objects, layout, table)` adds to a gameplay scene's object list:
  - the layout's objects under "Level" and a navigation mesh over the whole scene: every solid
    box or upright capsule without a rigid body becomes a nav source (the ground and the roofs
    walkable, everything else blocking) and a NavMeshSettings object sets the agent;
  - in "Mode Holders/Solo": the LevelPlacemenetManager with the table's per-level values, one
    level object per row (its start pose, then an inactive "Content" with the fixed spawners, its
    own spawn points tagged "SpawnPoints" (the clear points of the layout's spawn area nearest the
    start beyond 15 m, one per enemy and two spare), the objects shown on all kills and the named
    anchors) and the wave spawner (inactive; the manager switches it on) under the "Wave Gate": a
    level with the guided tutorial hides the gate at its start and the tutorial shows it when it
    is done, so that level's enemies wait for the tutorial;
  - the level manager's enemy templates, when the scene has none yet (the kit's).

Another environment needs its own layout module and table; this module stays as it is."""

import math
import pathlib

from gameplay_env_1 import art, obj

# The level manager's enemies by id (0 pistol, 1 shotgun, 2 assault, 3 boss, 4 rifle) when the
# scene names none of its own.
ENEMY_TEMPLATES = ["ai/PistolEnemy", "ai/ShotgunEnemy", "ai/AssaultEnemy", "ai/BossEnemy", "ai/RifleEnemy"]

SOLO_HOLDER = "Mode Holders/Solo"
TYPE_FLAGS = {"pistol": "isPistol", "shotgun": "isShotgun", "assault": "isAssault", "boss": "isBoss",
              "rifle": "isRifle", "random": "isRandom"}
# Solid boxes whose top the enemies walk on.
WALKABLE = {"Ground", "Roof", "Roof Slab", "Platform"}
SPAWN_POINT_CLEARANCE = 1.6  # metres from anything solid
IGNORED_RADIUS = 15.0  # the wave spawner ignores points this close to the player
SPARE_SPAWN_POINTS = 2
SPAWNER_SEARCH_RADIUS = 22.0  # the wave spawner's first search: just past the 15 m it ignores, so the
# first points found are near the start and the search widens from there
IGNORE_RAYCAST_LAYER = 2
# The wave spawner's parent. Shown in every level but one with the guided tutorial, whose end
# shows it: the manager switches the spawner itself on half a second into every level.
WAVE_GATE = f"{SOLO_HOLDER}/Wave Gate"
TUTORIAL_ANCHOR = "Tutorial"


# ---------------------------------------------------------------- the table

def parse_table(path):
    """Returns (ambience, rows). Ambience: ([first delays], [periods]) of the three loops. A row:
    dict with id, win, start (place, yaw or None), spawners, on_start, off_start, on_clear,
    anchors, goal."""
    ambience = None
    rows = []
    header = None
    for raw in pathlib.Path(path).read_text().splitlines():
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        cells = [c.strip() for c in line.split("|")]
        if cells[0] == "ambience":
            pairs = [c.split() for c in cells[1:]]
            ambience = ([float(a) for a, _ in pairs], [float(b) for _, b in pairs])
            continue
        if cells[0] == "id":
            header = cells
            continue
        if header is None or len(cells) != len(header):
            raise ValueError(f"{path}: bad row: {raw!r}")
        row = dict(zip(header, cells))
        start = row["start"].split()
        rows.append({
            "id": int(row["id"]),
            "win": row["win"],
            "start": (start[0], float(start[1]) if len(start) > 1 else None),
            "spawners": [s.strip() for s in row["fixed spawners"].split(";") if s.strip()],
            "on_start": split_names(row["on at start"]),
            "off_start": split_names(row["off at start"]),
            "on_clear": split_names(row["on all kills"]),
            "anchors": split_names(row["anchors"]),
        })
    ids = [r["id"] for r in rows]
    if ids != list(range(len(rows))):
        raise ValueError(f"{path}: level ids must run 0, 1, 2, ... in order")
    if row_problem := next((r for r in rows if r["win"] not in ("kill", "goal")), None):
        raise ValueError(f"{path}: level {row_problem['id']}: win is 'kill' or 'goal'")
    return ambience, rows


def split_names(cell):
    return [s.strip() for s in cell.split(",") if s.strip()]


def place_of(token, places):
    """A place name, or "x z" / "x y z" in metres."""
    if token in places:
        return tuple(places[token])
    nums = [float(v) for v in token.replace(",", " ").split()]
    if len(nums) == 2:
        return (nums[0], 0.0, nums[1])
    if len(nums) == 3:
        return tuple(nums)
    raise ValueError(f"unknown place {token!r}")


def yaw_towards(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])), 1)


# ---------------------------------------------------------------- walking the scene entries

def yaw_of(entry):
    rot = entry.get("rotation")
    return rot[1] if rot else 0.0


def compose(parent, entry):
    """(x, y, z, yaw, sx, sy, sz) of an entry in world space: yaw-only rotations, which is all the
    solid geometry uses; tilted decoration is not solid enough to matter."""
    px, py, pz, pyaw, psx, psy, psz = parent
    lx, ly, lz = entry.get("position", [0, 0, 0])
    lx, ly, lz = lx * psx, ly * psy, lz * psz
    c, s = math.cos(math.radians(pyaw)), math.sin(math.radians(pyaw))
    wx, wz = px + c * lx + s * lz, pz - s * lx + c * lz
    sx, sy, sz = entry.get("scale", [1, 1, 1])
    return (wx, py + ly, wz, pyaw + yaw_of(entry), psx * sx, psy * sy, psz * sz)


def walk(entries, parent=(0, 0, 0, 0, 1, 1, 1)):
    for e in entries:
        here = compose(parent, e)
        yield e, here
        yield from walk(e.get("children", []), here)


def solid_boxes(entry):
    """The entry's own static solid shapes as (center, size) in local space."""
    comps = entry.get("components", [])
    if any(c["type"] == "Rigidbody" for c in comps):
        return []
    out = []
    for c in comps:
        if c.get("isTrigger"):
            continue
        if c["type"] == "BoxCollider":
            out.append((tuple(c.get("center", [0, 0, 0])), tuple(c.get("size", [1, 1, 1]))))
        elif c["type"] == "CapsuleCollider" and entry.get("template"):
            r, h = c.get("radius", 0.5), c.get("height", 2.0)
            out.append((tuple(c.get("center", [0, h / 2, 0])), (2 * r, h, 2 * r)))
    return out


def add_nav_sources(objects):
    """Every static solid box becomes a nav source of the same box."""
    for e, _ in walk(objects):
        boxes = solid_boxes(e)
        for center, size in boxes:
            area = 1 if e["name"] in WALKABLE else 0
            e.setdefault("components", []).append(
                {"type": "NavMeshSource", "shape": "Box", "area": area, "center": list(center), "size": list(size)})


def footprints(objects):
    """World-space (xmin, xmax, zmin, zmax, ybottom, ytop) of every static solid above the ground."""
    out = []
    for e, (x, y, z, yaw, sx, sy, sz) in walk(objects):
        for (cx, cy, cz), (w, h, d) in solid_boxes(e):
            if e["name"] == "Ground":
                continue
            hw, hd = abs(w * sx) / 2, abs(d * sz) / 2
            c, s = abs(math.cos(math.radians(yaw))), abs(math.sin(math.radians(yaw)))
            ex, ez = c * hw + s * hd, s * hw + c * hd
            ccx, ccz = cx * sx, cz * sz
            rc, rs = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
            mx, mz = x + rc * ccx + rs * ccz, z - rs * ccx + rc * ccz
            bottom = y + (cy - h / 2) * sy
            out.append((mx - ex, mx + ex, mz - ez, mz + ez, bottom, bottom + h * sy))
    return out


def clear_of(point, boxes, margin):
    x, y, z = point
    for x0, x1, z0, z1, b, t in boxes:
        if t < y + 0.05 or b > y + 2.0:
            continue
        if x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin:
            return False
    return True


def find(objects, path):
    parts = path.split("/")
    level = objects
    found = None
    for p in parts:
        found = next(e for e in level if e["name"] == p)
        level = found.get("children", [])
    return found


# ---------------------------------------------------------------- the levels

def spawner_entry(i, cell, places, start, same_place_before):
    """"TYPE@PLACE[:tSECONDS][:kKILLS]" as an EnemySpawner; TYPE is pistol, shotgun, assault, boss,
    rifle, random, or several joined by "+"."""
    head, *opts = cell.split(":")
    kinds, _, where = head.partition("@")
    pos = place_of(where.strip(), places)
    # Several spawners at one place stand apart.
    pos = (pos[0] + same_place_before * 1.5, pos[1], pos[2])
    comp = {"type": "EnemySpawner", "enemyTemplate": ENEMY_TEMPLATES[0]}
    for kind in kinds.strip().split("+"):
        comp[TYPE_FLAGS[kind]] = True
    for o in opts:
        o = o.strip()
        if o.startswith("t"):
            comp["spawnTime"] = float(o[1:])
        elif o.startswith("k"):
            comp["isKillBaseEnabler"] = True
            comp["spawnAfterNoOfKills"] = int(o[1:])
        else:
            raise ValueError(f"spawner {cell!r}: unknown option {o!r}")
    return obj(f"Spawner {i + 1} ({kinds.strip()})", pos, rot=(0, yaw_towards(pos, start), 0), comps=[comp])


def clear_object(name, pos, level_path):
    """Something shown once the area is clear: a flare marking the way on, or the end detector."""
    kind, _, _ = name.partition("@")
    if kind == "flare":
        return obj("Exit Flare", pos, rot=(-90, 0, 0), active=False, comps=[
            {"type": "ParticleSystem", "preset": "smoke", "loop": True},
            {"type": "Light", "lightType": "Point", "color": "#FF4A3A", "intensity": 2.5, "range": 12}])
    if kind == "detector":
        return obj("End Detector", pos, active=False, comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 6], "center": [0, 1.5, 0]}],
            layer=IGNORE_RAYCAST_LAYER)
    raise ValueError(f"{level_path}: unknown all-kills object {name!r}")


START_CLEARANCE = 0.8  # metres from anything solid to a start or a fixed spawner
VIEW_AHEAD = 4.0  # a start faces this much open ground at least


def check_clear(what, point, boxes):
    if not clear_of(point, boxes, START_CLEARANCE):
        raise ValueError(f"{what} at {tuple(round(v, 2) for v in point)} is inside or against something solid")


def level_entry(row, places, switch_paths, boxes, candidates):
    n = row["id"]
    path = f"{SOLO_HOLDER}/Level {n + 1}"
    place, yaw = row["start"]
    start = place_of(place, places)
    if yaw is None:
        yaw = yaw_towards(start, (0, 0, 10))
    check_clear(f"level {n}: the start {place!r}", start, boxes)
    ahead = (start[0] + VIEW_AHEAD * math.sin(math.radians(yaw)), start[1],
             start[2] + VIEW_AHEAD * math.cos(math.radians(yaw)))
    if start[1] < 0.5:  # on a roof the view is over the parapet
        check_clear(f"level {n}: the view from {place!r} (give the start a yaw)", ahead, boxes)
    spawners, seen = [], []
    for i, cell in enumerate(row["spawners"]):
        where = cell.split(":")[0].partition("@")[2].strip()
        spawners.append(spawner_entry(i, cell, places, start, seen.count(where)))
        seen.append(where)
    for sp in spawners:
        check_clear(f"level {n}: {sp['name']}", sp["position"], boxes)
    content = [obj("Fixed Spawners", (0, 0, 0), children=spawners), level_spawn_points(n, start, candidates)]
    clear_paths = []
    for token in row["on_clear"]:
        kind, _, where = token.partition("@")
        o = clear_object(token, place_of(where, places), path)
        content.append(o)
        clear_paths.append(f"{path}/Content/{o['name']}")
    for token in row["anchors"]:
        name, _, where = token.partition("@")
        content.append(obj(name, place_of(where, places) if where else start))
    handler = {
        "type": "LevelHandlerScript",
        "fpsPlayerPos": f"{path}/Start",
        "objEnableOnStart": [switch_paths[s] for s in row["on_start"]],
        "objDisableOnStart": [switch_paths[s] for s in row["off_start"]] + (
            [WAVE_GATE] if TUTORIAL_ANCHOR in row["anchors"] else []),
        "objToEnableOnAllKills": clear_paths,
    }
    return obj(f"Level {n + 1}", (0, 0, 0), active=False, comps=[handler], children=[
        obj("Start", start, rot=(0, yaw, 0)),
        obj("Content", (0, 0, 0), active=False, children=content),
    ])


def most_enemies(level_id):
    """The level manager's largest enemy count for a Solo level: 4 or 5, plus half the level id."""
    return 5 + level_id // 2


def found_by_search(points, start, radius, wanted):
    """The points the wave spawner's search takes from `start`: beyond its ignored radius, and
    each point found while it has too few widens the search by 10 m."""
    found, r = [], [radius]

    def search(rad):
        for q in [q for q in points if math.dist(q, start) <= rad]:
            if math.dist(q, start) <= IGNORED_RADIUS or q in found:
                continue
            found.append(q)
            if len(found) < wanted:
                r[0] += 10
                search(r[0])

    search(radius)
    return found


def level_spawn_points(level_id, start, candidates):
    """The level's own spawn points: the clear candidates nearest its start beyond the radius the
    spawner ignores, one per enemy of its largest count and two spare, so its enemies come from
    round the start and patrol there."""
    wanted = most_enemies(level_id) + SPARE_SPAWN_POINTS
    near = sorted((p for p in candidates if math.dist(p, start) > IGNORED_RADIUS + 1.0),
                  key=lambda p: math.dist(p, start))[:wanted]
    if len(near) < wanted or math.dist(near[0], start) > SPAWNER_SEARCH_RADIUS - 0.5:
        raise ValueError(f"level {level_id}: too few spawn points near its start")
    found = found_by_search(near, start, SPAWNER_SEARCH_RADIUS, most_enemies(level_id))
    if len(found) < most_enemies(level_id):
        raise ValueError(f"level {level_id}: the spawner's search finds {len(found)} of its spawn points")
    return obj("Spawn Points", (0, 0, 0), children=[
        obj(f"Spawn Point {i + 1}", p, tag="SpawnPoints", layer=IGNORE_RAYCAST_LAYER,
            comps=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.3, "center": [0, 0.5, 0]}])
        for i, p in enumerate(near)])


def build(objects, layout, table):
    ambience, rows = parse_table(pathlib.Path(__file__).resolve().parent / table)
    places = layout.places()

    level = find(objects, "Level")
    level["children"] += layout.build()
    holder = find(objects, SOLO_HOLDER)
    switches = layout.switchables()
    switch_paths = {s["name"]: f"{SOLO_HOLDER}/Switchables/{s['name']}" for s in switches}
    switch_paths.update({name: name for name in ("Targets",)})

    add_nav_sources(objects)
    add_nav_sources(switches)
    boxes = footprints(objects)

    candidates = [p for p in layout.spawn_area() if clear_of(p, boxes, SPAWN_POINT_CLEARANCE)]
    levels = [level_entry(r, places, switch_paths, boxes, candidates) for r in rows]
    manager = {
        "type": "LevelPlacemenetManager",
        "levels": [f"{SOLO_HOLDER}/Level {r['id'] + 1}" for r in rows],
        # The enemy and bomb counts of bomb levels belong to the environment's bomb holder.
        "isKillBAse": [r["win"] == "kill" for r in rows],
        "spawnerObj": f"{WAVE_GATE}/Wave Spawner",
        "explosionPos": "Explosion",
        "ambianceSounds": [f"{SOLO_HOLDER}/Ambience/{n}" for n in AMBIENCE_NAMES],
    }
    if ambience:
        manager["time"], manager["repeatTime"] = ambience
    holder.setdefault("components", []).append(manager)
    holder["children"] = holder.get("children", []) + [
        obj("Wave Gate", (0, 0, 0), children=[
            obj("Wave Spawner", (0, 0, 0), active=False,
                comps=[{"type": "Spawner", "radius": SPAWNER_SEARCH_RADIUS}])]),
        obj("Switchables", (0, 0, 0), children=switches),
        ambience_objects(),
        *levels,
    ]

    find(objects, "Level Manager")["components"][0].setdefault("Enemies", list(ENEMY_TEMPLATES))
    objects.append(obj("Navigation", (0, 0, 0), comps=[{
        "type": "NavMeshSettings", "agentRadius": 0.45, "agentHeight": 1.9, "maxClimb": 0.45, "maxSlope": 40,
        "cellSize": 0.3, "cellHeight": 0.15, "tileSize": 96}]))
    return rows


AMBIENCE_NAMES = ["Distant Battle", "Wind Gust", "Distant Explosions"]
AMBIENCE_CLIPS = ["amb_distant_battle", "amb_wind", "amb_distant_explosions"]


def ambience_objects():
    """The three ambience sounds the level's loops copy (inactive originals)."""
    return obj("Ambience", (0, 0, 0), children=[
        obj(name, (0, 0, 0), active=False, comps=[
            {"type": "AudioSource", "clip": f"audio/ambience/{clip}.ogg", "volume": 0.4, "playOnAwake": True}])
        for name, clip in zip(AMBIENCE_NAMES, AMBIENCE_CLIPS)])
