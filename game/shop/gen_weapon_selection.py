#!/usr/bin/env python3
"""Writes content/scenes/WeaponSelection.json, the weapon shop, from the table below: per entry
its ownership key, name, short label, description, price and stat bars, and a low-poly model
built from primitives on a turntable. The rig slot (= shooter kit index) of each entry is the
slot of content/tables/weapons.json that holds the weapon with that key.

The keys and slots must match game/shop/weapon_catalog.cpp; a shop test compares them.

Usage: gen_weapon_selection.py CONTENT_DIR [OUTPUT]   (OUTPUT defaults to the scene's path)
"""
import json
import sys
from pathlib import Path

# entry: key, family, name, short label, price, (damage, power, range, grip), description. Each
# key names the weapon of the rig slot whose row in content/tables/weapons.json carries that key;
# the slot is read from there.
WEAPONS = [
    ("Pistol_1", "pistol", "P9 PISTOL", "P9", 0, (0.30, 0.25, 0.35, 0.90),
     "A light semi-automatic sidearm. Quick to draw and steady in the hand."),
    ("DoublePistol", "akimbo", "DOUBLE PISTOLS", "DUAL", 500, (0.50, 0.45, 0.30, 0.60),
     "A heavy pistol in each hand. Fire them in turn and keep the pressure on."),
    ("Carbin", "carbine", "CARBINE", "CARB", 0, (0.45, 0.40, 0.55, 0.75),
     "A short, reliable rifle for every mission. Your first long gun."),
    ("CQ16", "assault", "CQ16 ASSAULT RIFLE", "CQ16", 1500, (0.55, 0.50, 0.60, 0.70),
     "A compact assault rifle with a fast cycle and mild recoil."),
    ("M64", "marksman", "M64 MARKSMAN", "M64", 2000, (0.70, 0.60, 0.85, 0.50),
     "A semi-automatic marksman rifle with a scope. Reach out without a bolt."),
    ("Smg3", "smg", "SMG-3", "SMG3", 700, (0.35, 0.30, 0.30, 0.80),
     "A fast-firing sub-machine gun for close quarters."),
    ("spectreM4", "scoped", "SPECTRE M4", "SPCTR", 900, (0.52, 0.48, 0.75, 0.65),
     "An M4 with a scope on top: automatic fire with a longer reach."),
    ("SG", "shotgun", "SG-12 PUMP", "SG12", 1200, (0.85, 0.80, 0.15, 0.50),
     "Pump action, eight pellets a shell. Nothing holds a doorway better."),
    ("Sniper", "sniper", "LONGSHOT SNIPER", "SNIPR", 2500, (0.95, 0.85, 1.00, 0.35),
     "Bolt-action precision. One breath, one shot, one headshot."),
    ("HMG", "hmg", "HMG", "HMG", 3500, (0.75, 0.90, 0.70, 0.25),
     "A belt-fed heavy machine gun. Slow to aim, impossible to ignore."),
    ("GB", "battle", "GB BATTLE RIFLE", "GB", 4000, (0.70, 0.65, 0.75, 0.45),
     "Full-power rounds at long range. Every hit counts, and so does the kick."),
    ("RPG", "rocket", "RPG-7", "RPG", 4500, (1.00, 1.00, 0.65, 0.30),
     "A shoulder-fired rocket for vehicles, groups and hard cover."),
    ("thumper", "grenade", "THUMPER", "THMP", 3000, (0.90, 0.85, 0.45, 0.40),
     "A grenade launcher loaded shell by shell. Lob explosives over walls."),
    ("Blaster", "blaster", "BLASTER", "BLAST", 5000, (0.70, 0.60, 0.70, 0.65),
     "An energy gun that never needs a magazine, only a moment to cool."),
    ("BFG", "cannon", "BFG", "BFG", 7500, (1.00, 1.00, 0.80, 0.20),
     "A prototype energy cannon. Clears a room with a single charge."),
    ("QK", "autoshotgun", "QK AUTO SHOTGUN", "QK", 2200, (0.80, 0.75, 0.20, 0.55),
     "A magazine-fed shotgun that fires as fast as you pull the trigger."),
    ("pdr", "compact", "PDR", "PDR", 1100, (0.45, 0.40, 0.45, 0.80),
     "A bullpup defence weapon: carbine rounds in a sub-machine gun body."),
    ("M4", "assault", "M4 RIFLE", "M4", 1800, (0.58, 0.52, 0.65, 0.72),
     "The classic rifle: accurate, light and easy to handle."),
]


# False leaves the models as bare transforms (a build without the render components).
RENDER = True

BG, HEADER, PANEL, BUTTON = "#10161E", "#182230", "#223041", "#3B4A5E"
ORANGE, ORANGE_LIGHT, TEXT, TEXT_DIM, DARK_TEXT = "#FF9A1F", "#FFB23F", "#E6EDF5", "#9FB0C3", "#1A1208"
GUNMETAL, STEEL, POLYMER, WOOD, OLIVE, ENERGY = "#3A3F46", "#70767E", "#24282D", "#7A5434", "#4F5B3A", "#3FC8FF"

# ---------------------------------------------------------------- UI building blocks (as in the menu's template)


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    r = {"type": "RectTransform"}
    anchor_max = anchor_max or anchor_min
    for key, value, default in (("anchorMin", anchor_min, (0.5, 0.5)), ("anchorMax", anchor_max, (0.5, 0.5)),
                                ("pivot", pivot, (0.5, 0.5)), ("anchoredPosition", pos, (0, 0)),
                                ("sizeDelta", size, (100, 100))):
        if tuple(value) != tuple(default):
            r[key] = [round(v, 2) if isinstance(v, float) else v for v in value]
    return r


def fill():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(color, raycast=False, **extra):
    return {"type": "Image", "color": color, "raycastTarget": raycast, **extra}


def text(value, size=24, color=TEXT, align="MiddleCenter", bold=False):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        t["bold"] = True
    return t


def obj(name, components=None, children=None, active=True, **transform):
    o = {"name": name}
    if not active:
        o["active"] = False
    for key in ("position", "rotation", "scale"):
        if key in transform:
            o[key] = [round(v, 3) for v in transform[key]]
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def shop(op, arg=None):
    c = {"target": "Shop", "type": "WeaponSelectionHandler", "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, rt, color, on_click, caption=None, caption_color=TEXT, caption_size=28, children=None):
    kids = list(children or [])
    if caption is not None:
        kids.append(obj("Label", [fill(), text(caption, caption_size, caption_color, bold=True)]))
    return obj(name, [rt, image(color, raycast=True), {"type": "Button", "onClick": on_click}], kids)


# ---------------------------------------------------------------- weapon models

def part(name, primitive, pos, scale, color, rot=(0, 0, 0), **look):
    comps = []
    if RENDER:
        comps.append({"type": "MeshRenderer", "primitive": primitive, "color": color, **look})
    return obj(name, comps, position=pos, rotation=rot, scale=scale)


def barrel(x, length, radius=0.025, y=0.0, color=STEEL, name="Barrel"):
    # Cylinders stand along +Y; turned a quarter about Z they lie along the barrel axis (+X).
    return part(name, "Cylinder", (x + length / 2, y, 0), (radius * 2, length / 2, radius * 2), color, (0, 0, 90))


def box(name, pos, size, color, rot=(0, 0, 0)):
    return part(name, "Cube", pos, size, color, rot)


def rifle_parts(length=0.8, barrel_len=0.35, stock=True, mag=True, scope=False, body=GUNMETAL, furniture=POLYMER):
    parts = [box("Receiver", (0, 0, 0), (length * 0.45, 0.09, 0.05), body),
             box("Handguard", (length * 0.3, -0.005, 0), (length * 0.22, 0.07, 0.055), furniture),
             barrel(length * 0.4, barrel_len),
             box("Grip", (-0.06, -0.09, 0), (0.045, 0.11, 0.04), furniture, (0, 0, 15))]
    if stock:
        parts.append(box("Stock", (-length * 0.38, -0.02, 0), (length * 0.3, 0.08, 0.045), furniture))
    if mag:
        parts.append(box("Magazine", (0.06, -0.1, 0), (0.05, 0.13, 0.035), POLYMER, (0, 0, -10)))
    if scope:
        parts.append(barrel(-0.08, 0.26, 0.022, 0.08, POLYMER, "Scope"))
    return parts


def pistol_parts(z=0.0, suffix=""):
    return [box("Slide" + suffix, (0.03, 0.04, z), (0.2, 0.05, 0.035), GUNMETAL),
            box("Frame" + suffix, (0.02, 0.0, z), (0.16, 0.035, 0.03), POLYMER),
            box("Grip" + suffix, (-0.05, -0.06, z), (0.05, 0.11, 0.032), POLYMER, (0, 0, 12))]


def model_parts(family):
    if family == "pistol":
        return pistol_parts()
    if family == "akimbo":
        return pistol_parts(-0.07, " Left") + pistol_parts(0.07, " Right")
    if family == "carbine":
        return rifle_parts(0.75, 0.3, body=GUNMETAL, furniture=WOOD)
    if family == "assault":
        return rifle_parts(0.8, 0.32) + [box("Carry Rail", (0, 0.06, 0), (0.3, 0.025, 0.03), POLYMER)]
    if family == "battle":
        return rifle_parts(0.95, 0.42, furniture=OLIVE)
    if family == "marksman":
        return rifle_parts(1.0, 0.48, scope=True, furniture=OLIVE)
    if family == "scoped":
        return rifle_parts(0.8, 0.32, scope=True)
    if family == "smg":
        return rifle_parts(0.5, 0.16, stock=False)
    if family == "compact":
        return rifle_parts(0.45, 0.12) + [box("Foregrip", (0.16, -0.08, 0), (0.03, 0.08, 0.03), POLYMER)]
    if family == "shotgun":
        return rifle_parts(0.9, 0.45, mag=False, furniture=WOOD) + [
            barrel(0.2, 0.3, 0.03, -0.055, WOOD, "Pump")]
    if family == "sniper":
        return rifle_parts(1.1, 0.55, scope=True, furniture=OLIVE)
    if family == "hmg":
        return rifle_parts(1.0, 0.5, stock=True, mag=False, furniture=OLIVE) + [
            box("Ammo Box", (0.02, -0.11, 0.04), (0.12, 0.1, 0.07), OLIVE),
            barrel(0.3, 0.2, 0.04, 0.0, GUNMETAL, "Jacket")]
    if family == "minigun":
        barrels = [barrel(0.05, 0.6, 0.016, dy, STEEL, f"Barrel {k + 1}")
                   for k, dy in enumerate((0.03, -0.03, 0.0))]
        return [box("Housing", (-0.1, 0, 0), (0.3, 0.12, 0.12), GUNMETAL), *barrels,
                barrel(0.55, 0.06, 0.055, 0.0, GUNMETAL, "Clamp"),
                box("Handle", (-0.1, 0.1, 0), (0.18, 0.03, 0.03), POLYMER)]
    if family == "rocket":
        return [barrel(-0.5, 1.0, 0.05, 0.0, OLIVE, "Tube"), barrel(0.42, 0.18, 0.08, 0.0, OLIVE, "Warhead"),
                box("Grip", (-0.05, -0.09, 0), (0.045, 0.11, 0.04), POLYMER, (0, 0, 15)),
                box("Sight", (0.0, 0.08, 0), (0.06, 0.05, 0.03), GUNMETAL)]
    if family == "grenade":
        return [barrel(0.0, 0.35, 0.045, 0.0, GUNMETAL, "Tube"),
                box("Receiver", (-0.05, 0, 0), (0.2, 0.1, 0.07), OLIVE),
                box("Stock", (-0.28, -0.02, 0), (0.26, 0.08, 0.05), POLYMER),
                box("Grip", (-0.08, -0.09, 0), (0.045, 0.11, 0.04), POLYMER, (0, 0, 15))]
    if family == "blaster":
        return rifle_parts(0.75, 0.25, mag=False, body="#2E4A5C") + [
            box("Cell", (-0.05, 0.07, 0), (0.16, 0.04, 0.04), ENERGY), barrel(0.35, 0.08, 0.04, 0.0, ENERGY, "Emitter")]
    if family == "cannon":
        return [box("Body", (0, 0, 0), (0.55, 0.16, 0.14), "#2E4A5C"),
                barrel(0.25, 0.3, 0.06, 0.0, GUNMETAL, "Barrel"),
                barrel(0.52, 0.06, 0.075, 0.0, ENERGY, "Emitter"),
                box("Core", (-0.1, 0.1, 0), (0.18, 0.05, 0.08), ENERGY),
                box("Grip", (-0.12, -0.12, 0), (0.05, 0.11, 0.04), POLYMER, (0, 0, 15))]
    if family == "autoshotgun":
        return rifle_parts(0.85, 0.38, furniture=POLYMER) + [
            barrel(0.2, 0.28, 0.03, -0.055, GUNMETAL, "Tube")]
    raise SystemExit(f"no model for family '{family}'")


def muzzle_x(family):
    return {"pistol": 0.14, "akimbo": 0.14, "rocket": 0.52, "minigun": 0.66, "cannon": 0.58,
            "grenade": 0.36}.get(family, 0.6)


def fit_to_stand(parts, target_length=0.78, max_scale=2.0):
    """Centres the parts on the stand's axis and returns the scale that shows the weapon at
    about target_length metres (small arms are enlarged less, so they still read as small)."""
    lo, hi, bottom, top = 1e9, -1e9, 1e9, -1e9
    for p in parts:
        (x, y, _), (sx, sy, _) = p["position"], p["scale"]
        turned = p.get("rotation", [0, 0, 0])[2] == 90  # a cylinder lying along the barrel
        half_x, half_y = (sy, sx / 2) if turned else (sx / 2, sy / 2)
        lo, hi = min(lo, x - half_x), max(hi, x + half_x)
        bottom, top = min(bottom, y - half_y), max(top, y + half_y)
    cx, cy = (lo + hi) / 2, (bottom + top) / 2
    for p in parts:
        x, y, z = p["position"]
        p["position"] = [round(x - cx, 3), round(y - cy, 3), z]
    return min(max_scale, target_length / (hi - lo))


def weapon_model(entry, key, family):
    body = model_parts(family)
    muzzle = part("Muzzle", "Sphere", (muzzle_x(family), 0, 0), (0.08, 0.08, 0.08), "#FFD27A", lit=False)
    muzzle["active"] = False
    body.append(muzzle)
    scale = fit_to_stand(body)
    return obj(f"Weapon {entry:02d} {key}", [{"type": "ClipPlayer", "playAutomatically": False},
                                              {"type": "ShopWeaponModel"},
                                              {"type": "Turntable", "degreesPerSecond": 15, "startAngle": -12}],
               [obj("Body", [], body)], active=entry == 1, scale=(scale, scale, scale))


def stage():
    """The showroom: the weapons on a turntable above a plinth, seen from the side by a camera
    set to the right, so the model sits in the free area left of the info panel."""
    models = [weapon_model(i, w[0], w[1]) for i, w in enumerate(WEAPONS)]
    kids = [
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 38, "nearClipPlane": 0.05, "farClipPlane": 60,
                             "clearFlags": "SolidColor", "backgroundColor": "#0B1016"}],
            position=(0.5, 1.36, -2.2), rotation=(6, 0, 0)),
        obj("Key Light", [{"type": "Light", "lightType": "Directional", "color": "#FFF1DC", "intensity": 1.15}],
            rotation=(38, 28, 0)),
        obj("Rim Light", [{"type": "Light", "lightType": "Point", "color": "#FF9A1F", "intensity": 1.2,
                           "range": 3}], position=(-0.8, 1.6, 0.8)),
        obj("Fill Light", [{"type": "Light", "lightType": "Point", "color": "#7FA8D8", "intensity": 0.6,
                            "range": 5}], position=(1.4, 1.0, -1.2)),
        obj("Stand", [], models, position=(0, 1.1, 0)),
        part("Plinth", "Cylinder", (0, 0.36, 0), (1.0, 0.36, 1.0), "#1E2733"),
        part("Plinth Ring", "Cylinder", (0, 0.64, 0), (1.02, 0.02, 1.02), "#A8600F"),
        part("Floor", "Plane", (0, 0, 2), (1.2, 1, 1.2), "#121821"),
        part("Back Wall", "Cube", (0, 2.5, 3.2), (12, 5, 0.2), "#151C26"),
        part("Wall Stripe", "Cube", (0, 2.2, 3.08), (12, 0.05, 0.05), "#A8600F"),
    ]
    for k in kids:
        if k["name"] == "Main Camera":
            k["tag"] = "MainCamera"
    return obj("Stage", [], kids)


# ---------------------------------------------------------------- UI

def stat_row(index, label):
    # Compact rows: on a 20:9 phone the panel is only about 430 units high and the buy row must
    # still fit below the last bar.
    y = -156 - index * 36
    return obj(label.title(), [rect((0, 1), (1, 1), (0.5, 1), (0, y), (-48, 32))], [
        obj("Label", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(130, 32)), text(label, 20, TEXT_DIM, "MiddleLeft", True)]),
        obj("Bar", [rect((0, 0.5), (1, 0.5), (0, 0.5), (140, 0), (-140, 14)), image("#0D141C")], [
            obj("Fill", [fill(), image(ORANGE, imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
    ])


def info_panel():
    stats = [stat_row(i, label) for i, label in enumerate(["DAMAGE", "POWER", "RANGE", "GRIP"])]
    bottom = rect((0, 0), (1, 0), (0.5, 0), (0, 24), (-48, 80))
    buy = obj("Buy", [bottom], [
        obj("Price", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(200, 56))], [
            obj("Coin", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(34, 34)), image(ORANGE_LIGHT)], [
                obj("Mark", [rect(size=(14, 14)), image(ORANGE)])]),
            obj("Value", [rect((0, 0.5), pivot=(0, 0.5), pos=(46, 0), size=(150, 56)),
                          text("0", 34, ORANGE_LIGHT, "MiddleLeft", True)])]),
        button("Button", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(230, 80)), ORANGE, [shop("BtnOnBuyClick")],
               "BUY", DARK_TEXT, 34),
    ], active=False)
    owned = obj("Owned", [bottom], [
        obj("Badge", [rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(160, 44)), image("#2F5D46")], [
            obj("Label", [fill(), text("OWNED", 22, TEXT, bold=True)])]),
        button("Equip", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(230, 80)), BUTTON,
               [shop("BtnOnEquipClick"), shop("TriggerBtnEquipedSFX")], "EQUIP", TEXT, 34),
    ])
    message = obj("NotEnoughCoins", [rect((0, 0), (1, 0), (0.5, 0), (0, 106), (-48, 30)),
                                     text("Not Enough Coins!", 26, "#FF6A4C", "MiddleRight", True)], active=False)
    return obj("Info", [rect((1, 0), (1, 1), (1, 0.5), (-24, -6), (500, -212)), image("#182230E8", raycast=True)], [
        obj("Stripe", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 6)), image(ORANGE)]),
        obj("Name", [rect((0, 1), (1, 1), (0.5, 1), (0, -18), (-48, 48)), text("", 34, TEXT, "MiddleLeft", True)]),
        obj("Description", [rect((0, 1), (1, 1), (0.5, 1), (0, -70), (-48, 76)), text("", 21, TEXT_DIM, "UpperLeft")]),
        *stats, buy, owned, message,
    ])


def strip():
    """One tile per entry across the bottom, sharing the screen's width: about 1110 units on a
    4:3 tablet, 1430 on a 20:9 phone."""
    tiles = []
    n, gap = len(WEAPONS), 6
    for i, weapon in enumerate(WEAPONS):
        tile = rect(size=(-gap, 0))
        tile.update(anchorMin=[round(i / n, 5), 0], anchorMax=[round((i + 1) / n, 5), 1])
        tiles.append(button(f"Tile {i + 1}", tile, PANEL, [shop("OnBtnClick", i)], weapon[3], TEXT, 14))
    return obj("Strip", [rect((0, 0), (1, 0), (0.5, 0), (0, 20), (-48, 64))], tiles)


def canvas():
    header = obj("Header", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96)), image(HEADER)], [
        button("Back", rect((0, 1), pivot=(0, 1), pos=(24, -16), size=(168, 64)), BUTTON,
               [shop("TriggerBtnBackSFX"), shop("MMSceneTrigger")], "BACK", TEXT, 26),
        obj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -12), size=(700, 72)),
                      text("WEAPON <color=#FF9A1F>STORE</color>", 40, TEXT, bold=True)]),
        obj("Coins", [rect((1, 1), pivot=(1, 1), pos=(-24, -16), size=(240, 64)), image(PANEL)], [
            obj("Coin", [rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(36, 36)), image(ORANGE_LIGHT)], [
                obj("Mark", [rect(size=(16, 16)), image(ORANGE)])]),
            obj("Value", [rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(160, 56)),
                          text("0", 30, ORANGE_LIGHT, "MiddleRight", True)])]),
    ])
    showcase = obj("Showcase", [rect((0, 0), (1, 1), (0, 0.5), (24, -6), (-572, -212))], [
        button("Prev", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 30), size=(72, 120)), BUTTON, [shop("OnBtnBackClick")],
               "<", TEXT, 40),
        button("Next", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 30), size=(72, 120)), BUTTON, [shop("OnBtnNextClick")],
               ">", TEXT, 40),
        button("TestFire", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(240, 64)), PANEL,
               [shop("WeaponFireTesterClick")], "TEST FIRE", ORANGE_LIGHT, 26),
    ])
    loading = obj("Loading", [fill(), image("#0E1116", raycast=True)], [
        obj("Title", [rect(pos=(0, 0), size=(900, 80)), text("LOADING <color=#FF9A1F>MENU</color>", 52, TEXT, bold=True)])],
        active=False)
    keys = {"type": "ButtonShortcuts",
            "inputs": ["-Horizontal", "+Horizontal", "Submit", "Submit", "Cancel", "Melee"],
            "buttons": ["Canvas/Showcase/Prev", "Canvas/Showcase/Next", "Canvas/Info/Buy/Button",
                        "Canvas/Info/Owned/Equip", "Canvas/Header/Back", "Canvas/Showcase/TestFire"],
            "blockedBy": ["Canvas/Loading"]}
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                          {"type": "RectTransform"}, keys],
               [header, showcase, info_panel(), strip(), loading])


def shop_prices():
    """Ownership key -> price in coins, for other generators that show the same weapons."""
    return {w[0]: w[4] for w in WEAPONS}


def rig_slots(content):
    """The rig slot of each entry: the row of the weapon table that carries the entry's key."""
    table = json.loads((Path(content) / "tables" / "weapons.json").read_text())
    by_key = {row["key"]: row["slot"] for row in table["slots"] if row.get("key")}
    missing = [w[0] for w in WEAPONS if w[0] not in by_key]
    if missing:
        raise SystemExit(f"no rig slot carries the key(s) {', '.join(missing)} in tables/weapons.json")
    return [by_key[w[0]] for w in WEAPONS]


def handler(slots):
    models = [f"Stage/Stand/Weapon {i:02d} {w[0]}" for i, w in enumerate(WEAPONS)]
    info = "Canvas/Info"
    return obj("Shop", [{
        "type": "WeaponSelectionHandler",
        "weaponsTag": [w[0] for w in WEAPONS],
        "weaponsName": [w[2] for w in WEAPONS],
        "weaponsInfo": [w[6] for w in WEAPONS],
        "weaponsAmountInGame": [w[4] for w in WEAPONS],
        "weaponDamage": [w[5][0] for w in WEAPONS],
        "weaponPower": [w[5][1] for w in WEAPONS],
        "weaponRange": [w[5][2] for w in WEAPONS],
        "weaponGrip": [w[5][3] for w in WEAPONS],
        "weaponModels": models,
        # The shooter kit's list follows the rig's slots, so both numbers are the slot.
        "orgWeaponID": slots,
        "weaponInGameWeaponID": slots,
        "damageBar": f"{info}/Damage/Bar/Fill", "powerBar": f"{info}/Power/Bar/Fill",
        "rangeBar": f"{info}/Range/Bar/Fill", "gripBar": f"{info}/Grip/Bar/Fill",
        "weaponInGameAmountTM": f"{info}/Buy/Price/Value",
        "weaponName": f"{info}/Name", "weaponInfo": f"{info}/Description",
        # The buy controls are the locked entry's data, the equip controls the owned entry's.
        "lockedData": [f"{info}/Buy"], "unlockData": [f"{info}/Owned"],
        "btnBuyInGame": f"{info}/Buy", "nextButton": f"{info}/Owned",
        "btnNext": "Canvas/Showcase/Next", "btnBack": "Canvas/Showcase/Prev",
        # One read-out: the count-down ends on the exact balance.
        "coinsCounter": "Canvas/Header/Coins/Value", "cashCounter": "Canvas/Header/Coins/Value",
        "dialogueNotEnoughCash": f"{info}/NotEnoughCoins",
        "loadingScreen": "Canvas/Loading",
    }])


def build(content):
    return {"objects": [{"template": "AudioManager", "name": "AudioManager"},
                        {"name": "ShopMusic", "components": [{"type": "SceneMusic", "cue": "TriggerLWSelection"}]},
                        stage(), canvas(), handler(rig_slots(content))]}


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def dump_object(entry, indent):
    pad = " " * indent
    head = [f'"{k}": {compact(v)}' for k, v in entry.items() if k not in ("components", "children")]
    lines = [pad + "{ " + ", ".join(head) + ","]
    lines.append(pad + '  "components": [')
    lines.append(",\n".join(pad + "    " + compact(c) for c in entry.get("components", [])))
    kids = entry.get("children")
    lines.append(pad + "  ]" + ("," if kids else ""))
    if kids:
        lines.append(pad + '  "children": [')
        lines.append(",\n".join(dump_object(k, indent + 2) for k in kids))
        lines.append(pad + "  ]")
    lines.append(pad + "}")
    return "\n".join(lines)


def dump_scene(scene):
    roots = []
    for o in scene["objects"]:
        roots.append(dump_object(o, 4) if "components" in o else "    " + compact(o))
    return '{\n  "objects": [\n' + ",\n".join(roots) + "\n  ]\n}\n"


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    content = Path(sys.argv[1])
    out = Path(sys.argv[2]) if len(sys.argv) > 2 else content / "scenes" / "WeaponSelection.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(dump_scene(build(content)))


if __name__ == "__main__":
    main()
