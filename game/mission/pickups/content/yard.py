"""The pickup yard: one of each pickup and hazard in front of the player's rig, for looking at
them (tests/mission_pickups/yard/show.sh plays it with a scripted input)."""


def at(template, name, pos, rot=None, **extra):
    o = {"template": template, "name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    o.update(extra)
    return o


def build(folder):
    lv = folder + "/"
    player = at("PlayerRig", "Player", (0, 0, 0), overrides={
        "playercontroller.Deadplayer": "mission/PlayerDeadBody",
    }, components=[{"type": "DestroyPlayerOnZone"}])
    crate = {"template": "art/props/CrateMetal", "name": "Barrel Stand", "position": [0, 0, 7], "tag": "metal",
             "components": [{"type": "BoxCollider", "size": [1.3, 1.3, 1.3], "center": [0, 0.65, 0]}]}
    prop = {"template": "art/props/CrateWood", "name": "Loose Crate", "position": [1.6, 0, 7.4], "tag": "wood",
            "components": [{"type": "BoxCollider", "size": [0.9, 0.9, 0.9], "center": [0, 0.45, 0]},
                           {"type": "Rigidbody", "mass": 20}]}
    drop = at(lv + "WeaponDropPickup", "Weapon Drop", (-3.4, 0, 5.2), active=True)
    return {"objects": [
        {"template": "AudioManager"},
        {"template": "art/env/Env_1_Sun"},
        {"template": "art/env/Env_1_Ground"},
        {"name": "Ground Collider", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
        {"name": "Holders", "children": [{"name": "Solo"}]},
        {"name": "Level Manager", "components": [{"type": "GameManagerScript", "levelPlacementHolder": ["Holders/Solo"],
                                                  "ammo": "InLevelUI/HUD/Ammo/Count",
                                                  "ammoImg": "InLevelUI/HUD/Ammo/Icon",
                                                  "mineDamageImg": "InLevelUI/Popups/MineDamage"}]},
        {"name": "Yard", "children": [
            crate,
            at(lv + "ExplosiveBarrel", "Barrel", (0, 1.3, 7)),
            prop,
            at(lv + "MineField", "Mine Field", (4.5, 0, 4.5), (0, -25, 0)),
            at(lv + "HoldPickupItem", "Intel", (-1.2, 0, 1.2), (0, 20, 0)),
            at(lv + "AmmoPickup", "Ammo", (2.2, 0, 3.2)),
            at(lv + "GrenadePickup", "Grenade", (3.2, 0, 3.6)),
            at(lv + "WeaponPickup", "Shotgun", (4.2, 0, 4.0)),
            at(lv + "KitWeaponPickup", "Kit Weapon", (-2.4, 0, 4.0)),
            drop,
            at(lv + "KillZone", "Kill Zone", (-7, 0.5, 10)),
        ]},
        player,
        {"template": "InLevelUI"},
    ]}
