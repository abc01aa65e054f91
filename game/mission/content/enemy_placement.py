"""The fighters and bystanders of the first gameplay scene: the level manager's enemy templates
(by the enemy ids 0 pistol, 1 shotgun, 2 assault, 3 boss, 4 rifle) and a few bystanders on the
open ground south of the outpost's gate, with the walkable ground they roam."""

# The enemy templates the spawners pick from, in id order (game/mission/enemy/content).
ENEMIES = ["enemies/PistolEnemy", "enemies/ShotgunEnemy", "enemies/AssaultEnemy", "enemies/BossEnemy",
           "enemies/RifleEnemy"]

# The minimap of the in-level interface (a child of its root); the level manager's miniMap, which
# the level shows a few seconds in. It follows the main camera and shows every fighter's marker.
MINIMAP_PATH = "MiniMap"

ROOT = "Bystanders"
# (name, template, position, waypoints) - waypoints are this root's "Waypoints" children.
WAYPOINTS = {
    "Track North": (1.5, 0, -16), "Track South": (-1.5, 0, -33), "Palm": (-9, 0, -24),
    "Well": (8, 0, -22), "Pen West": (-6, 0, -31), "Pen East": (5, 0, -30),
}
BYSTANDERS = [
    ("Civilian", "enemies/Civilian", (0, 0, -20), ["Track North", "Well", "Track South", "Palm"]),
    ("Goat", "enemies/Goat", (-4, 0, -29), ["Pen West", "Pen East", "Palm"]),
    ("Camel", "enemies/Camel", (-10, 0, -19), []),
]
# The ground they walk: a walkable plane from the gate wall southwards.
GROUND_CENTRE, GROUND_SIZE = (0, 0, -26), (30, 1, 24)


def bystanders():
    waypoints = [{"name": n, "position": list(p)} for n, p in WAYPOINTS.items()]
    out = []
    for name, template, pos, route in BYSTANDERS:
        entry = {"template": template, "name": name, "position": list(pos)}
        if route:
            entry["overrides"] = {"MyAnimalController.waypoints": [f"{ROOT}/Waypoints/{w}" for w in route]}
        out.append(entry)
    ground = {"name": "Walkable Ground", "position": list(GROUND_CENTRE), "scale": list(GROUND_SIZE),
              "components": [{"type": "NavMeshSource", "shape": "Plane"}]}
    return [{"name": ROOT, "children": [ground, {"name": "Waypoints", "children": waypoints}, *out]}]


def minimap():
    """The minimap panel of the in-level interface, top left under the weapons button and above
    the move stick."""
    def rt(pos, size, corner=(0.5, 0.5)):
        return {"type": "RectTransform", "anchorMin": list(corner), "anchorMax": list(corner),
                "pivot": list(corner), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    you = {"name": "You", "components": [rt((0, 0), (12, 12)), {"type": "Image", "color": "#FFFFFF",
                                                                  "raycastTarget": False}]}
    return {"name": MINIMAP_PATH, "active": False, "components": [
        rt((24, -264), (150, 150), (0, 1)),
        {"type": "Image", "color": "#141A22B0", "raycastTarget": False},
        {"type": "MiniMap", "range": 35, "rotateWithFollow": True}], "children": [you]}
