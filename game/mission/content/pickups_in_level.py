"""Pickups and hazards in the gameplay scene: the enemy-drop weapon (the level manager's pickup
prompt), the kill zone rule on the player's rig, and whatever the level layout leaves room for
in its anchor objects: "Mines" gets a mine field, "Barrels" three explosive barrels, "Pickups"
an ammunition box, a grenade and a weapon. Anchors that already hold something are left alone.

The templates come from game/mission/pickups/content/gen_pickup_templates.py (content/templates/level/)."""

DROP = "level/WeaponDropPickup"
# An anchor may stand where the player starts: what goes into it keeps a few metres clear of
# its origin, so nothing is picked up, walked into or set off in the first frame.
BARRELS = [(2.6, 0, 0.4), (3.4, 0, 1.1), (2.5, 0, 1.5)]
PICKUPS = [("level/AmmoPickup", "Ammo", (-1.4, 0, 2.6)), ("level/GrenadePickup", "Grenade", (0, 0, 3)),
           ("level/WeaponPickup", "Weapon", (1.4, 0, 2.6))]


def _fill(anchor):
    name = anchor.get("name")
    if anchor.get("children") or anchor.get("template"):
        return
    if name == "Mines":
        anchor["children"] = [{"template": "level/MineField", "name": "Mine Field"}]
    elif name == "Barrels":
        anchor["children"] = [{"template": "level/ExplosiveBarrel", "name": f"Barrel {i + 1}", "position": list(p)}
                              for i, p in enumerate(BARRELS)]
    elif name == "Pickups":
        anchor["children"] = [{"template": t, "name": n, "position": list(p)} for t, n, p in PICKUPS]


def _walk(entries):
    for e in entries:
        _fill(e)
        _walk(e.get("children", []))


def apply(objects):
    """Places the pickups and hazards into the scene's object entries (changed in place)."""
    for i, o in enumerate(objects):
        if o.get("name") == "Weapon Pick Up" and "template" not in o:
            objects[i] = {"template": DROP, "name": "Weapon Pick Up", "position": o.get("position", [0, 0, 0])}
        elif o.get("name") == "Player" and o.get("template"):
            o.setdefault("components", []).append({"type": "DestroyPlayerOnZone"})
    _walk(objects)
    return objects
