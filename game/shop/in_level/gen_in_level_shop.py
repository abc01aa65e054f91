#!/usr/bin/env python3
"""Writes the in-level weapon screen and its HUD button:

    templates/mission/InLevelWeaponScreen.json   six pages of weapon cards, coins, the
                                                 not-enough-coins dialog (InGAmeWeaponSelectionHandler)
    templates/mission/InLevelWeaponButton.json   the HUD button that opens it, with the icon
                                                 of the weapon drawn from the screen
    templates/mission/weapon_shop/*              weapon icons, glyphs, page animations

Prices come from the weapon shop's table (game/shop/gen_weapon_selection.py) so both shops
charge the same; the rig slot and the name of each weapon come from the weapon table
(content/tables/weapons.json), found by ownership key, so a card draws the weapon it shows.

The in-level interface places both (game/mission/content/in_level_weapon_screen.py).

Usage: gen_in_level_shop.py CONTENT_DIR [OUT_DIR]
Without OUT_DIR the files go into CONTENT_DIR; with it, into OUT_DIR with the same layout (the
test regenerates into a scratch folder and compares every file listed in generated.txt)."""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))

import gen_weapon_selection  # noqa: E402  (the shop's table)
import weapon_icons  # noqa: E402

ASSETS = "templates/mission/weapon_shop/"
SCREEN = "mission/InLevelWeaponScreen"
BUTTON = "mission/InLevelWeaponButton"
HANDLER = "InGAmeWeaponSelectionHandler"

# Pages in order: title, the handler's field names (tags, buttons, locks, prices, slots, HUD
# icons), the equip operation of its buttons, and its weapons (ownership key, icon family).
PAGES = [
    ("PISTOLS", ("pistolsTag", "btnPistols", "pistolsLock", "pistolsAmount", "pistolInGameID", "pistolsSprites"),
     "EquipPistolWeapon", [("Pistol_1", "pistol"), ("DoublePistol", "akimbo")]),
    ("RIFLES", ("riflesTag", "btnRifles", "riflesLock", "riflesAmount", "rifleInGameID", "riflesSprites"),
     "EquipRifleWeapon", [("Carbin", "carbine"), ("CQ16", "assault"), ("M4", "assault"), ("GB", "battle"),
                          ("HMG", "hmg"), ("Blaster", "blaster")]),
    ("SMGS", ("smgsTag", "btnSMG", "SMGLock", "smgsAmount", "smgInGameID", "smgSprites"),
     "EquipSMGWeapon", [("Smg3", "smg"), ("spectreM4", "compact"), ("pdr", "compact"), ("UZI", "uzi")]),
    ("SHOTGUNS", ("shotgunsTag", "btnShotguns", "shotgunLock", "shotgunsAmount", "shotgunInGameID",
                  "shotgunSprites"),
     "EquipShotgunWeapon", [("SG", "shotgun"), ("QK", "autoshotgun")]),
    ("SNIPERS", ("snipersTag", "btnSnipers", "sniperLock", "snipersAmount", "sniperInGameID", "snipersSprites"),
     "EquipSniperWeapon", [("Sniper", "sniper"), ("M64", "marksman")]),
    ("RPGS", ("rpgsTag", "btnRPG", "rpgLock", "rpgAmount", "rpgInGameID", "rpgsSprites"),
     "EquipRPGWeapon", [("RPG", "rocket"), ("thumper", "grenade"), ("BFG", "cannon")]),
]

# Weapons the shop does not sell, with their in-level price.
EXTRA_PRICES = {"UZI": 800}

BG, PANEL, CARD, CARD_EDGE = "#05080CC8", "#111A23F6", "#1B2733FF", "#2A3846FF"
ACCENT, LIGHT, DIM, OK, DANGER, GOLD = "#FF9A1F", "#F2F5F8", "#9FB0C3", "#3FB950", "#E5484D", "#FFD23F"


# ---------------------------------------------------------------- data

def weapons_by_key(content):
    table = json.loads((pathlib.Path(content) / "tables" / "weapons.json").read_text())
    return {row["key"]: row for row in table["slots"] if row.get("key")}


def shop_prices():
    return {w[0]: w[5] for w in gen_weapon_selection.WEAPONS}


def page_data(content):
    """Per page: (title, fields, op, [(key, family, name, price, slot)])."""
    rows, prices = weapons_by_key(content), shop_prices()
    prices.update(EXTRA_PRICES)
    out = []
    for title, fields, op, weapons in PAGES:
        cards = []
        for key, family in weapons:
            row = rows[key]
            cards.append((key, family, row["name"].upper(), prices[key], row["slot"]))
        out.append((title, fields, op, cards))
    return out


# ---------------------------------------------------------------- UI entries

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def image(color, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = ASSETS + sprite
        c["preserveAspect"] = True
    c.update(extra)
    return c


def text(s, size=24, color=LIGHT, align="MiddleCenter", bold=True):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "raycastTarget": False}


def node(name, rt, *components, children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [rt] + list(components)
    if children:
        n["children"] = list(children)
    return n


def call(op, arg=None, target="."):
    c = {"target": target, "type": HANDLER, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, rt, path, calls, color, children=(), active=True):
    return node(name, rt, image(color, raycast=True),
                {"type": "Button", "targetGraphic": path, "normalColor": "#FFFFFF", "pressedColor": "#B8C4D0",
                 "onClick": calls}, children=children, active=active)


def icon_button(name, rt, path, calls, sprite, caption=None, color=CARD_EDGE, active=True):
    kids = [node("Icon", rect((0, 0.5) if caption else (0.5, 0.5), pivot=(0, 0.5) if caption else (0.5, 0.5),
                              pos=(14, 0) if caption else (0, 0), size=(34, 34)), image(LIGHT, sprite))]
    if caption:
        kids.append(node("Label", rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(56, 0), size=(-64, 0)),
                         text(caption, 24, LIGHT, "MiddleLeft")))
    return button(name, rt, path, calls, color, kids, active)


CARD_GAP = 16


def card_size(count):
    return (230, 330) if count <= 4 else (172, 330)


def card(page_path, index, op, weapon, count):
    key, _family, name, price, _slot = weapon
    w, h = card_size(count)
    x = (index - (count - 1) / 2) * (w + CARD_GAP)
    path = f"{page_path}/{key}"
    price_text = "FREE" if price == 0 else f"{price:,}"
    return button(key, rect((0.5, 0.5), pos=(x, 0), size=(w, h)), path, [call(op, index)], CARD, children=[
        node("Edge", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 4)), image(ACCENT)),
        node("Thumb", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(w - 24, (w - 24) / 3)),
             image(LIGHT, key + ".png")),
        node("Name", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -150), size=(-16, 56)),
             text(name, 20 if w < 200 else 24, LIGHT)),
        # Shown once owned (the lock covers it until then): a press draws the weapon.
        node("Equip", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 14), size=(-28, 52)), image("#2E8B45F0"),
             children=[node("Label", fill(), text("EQUIP", 24, LIGHT))]),
        node("Lock", fill(), active=True, children=[
            node("Shade", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -4), size=(0, 140)), image("#05080C70")),
            node("Padlock", rect((1, 1), pivot=(1, 1), pos=(-10, -14), size=(30, 30)), image(LIGHT, "lock.png")),
            node("Price", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 14), size=(-28, 52)), image("#C27417FF"),
                 children=[
                     node("Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(28, 28)),
                          image(GOLD, "coin.png")),
                     node("Amount", rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(44, 0), size=(-52, 0)),
                          text(price_text, 24, LIGHT, "MiddleLeft")),
                 ]),
        ]),
    ])


def page(index, title, op, weapons):
    name = title.capitalize()
    path = f"Panel/Pages/{name}"
    cards = [card(path, i, op, weapon, len(weapons)) for i, weapon in enumerate(weapons)]
    comps = [{"type": "CanvasGroup"},
             {"type": "Animator", "controller": ASSETS + "page.controller", "updateMode": "RealTime"}]
    if index == 0:
        comps.append({"type": "InGameINventoryHandler", "resetPos": "Panel/Pages/PistolsHome",
                      "btns": [f"{path}/{w[0]}" for w in weapons]})
    return node(name, fill(), *comps, children=cards, active=False)


def header():
    return node("Header", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 96)), children=[
        node("Stripe", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 3)), image(ACCENT)),
        node("Caption", rect((0, 1), pivot=(0, 1), pos=(28, -10), size=(300, 26)),
             text("ARMORY", 18, DIM, "UpperLeft")),
        icon_button("Back", rect((0.5, 0.5), pos=(-230, -4), size=(64, 56)), "Panel/Header/Back",
                    [call("BtnOnBackClick")], "arrow_left.png"),
        node("Title", rect((0.5, 0.5), pos=(0, -4), size=(360, 60)), text("PISTOLS", 40, LIGHT)),
        icon_button("Next", rect((0.5, 0.5), pos=(230, -4), size=(64, 56)), "Panel/Header/Next",
                    [call("BtnOnNextClick")], "arrow_right.png"),
        node("Coins", rect((1, 0.5), pivot=(1, 0.5), pos=(-110, -4), size=(200, 56)), image("#0A0F14E6"), children=[
            node("Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(34, 34)), image(GOLD, "coin.png")),
            node("Count", rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(54, 0), size=(-62, 0)),
                 text("0", 30, GOLD, "MiddleLeft")),
        ]),
    ])


def footer():
    return [
        icon_button("FreeCoins", rect((0, 0), pivot=(0, 0), pos=(28, 22), size=(240, 60)), "Panel/FreeCoins", [],
                    "coin.png", "FREE COINS", color="#2A3846F0"),
        icon_button("Exit", rect((1, 0), pivot=(1, 0), pos=(-28, 22), size=(200, 60)), "Panel/Exit",
                    [call("DisableAllScreens"), call("CloseScreen")], "close.png", "CLOSE", color="#A8322BF0"),
    ]


def not_enough_cash():
    return node("NotEnoughCash", fill(), image("#05080CB0", raycast=True), active=False, children=[
        node("Dialog", rect((0.5, 0.5), size=(560, 280)), image("#182230FA"), children=[
            node("Stripe", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 6)), image(DANGER)),
            node("Coin", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(56, 56)), image(GOLD, "coin.png")),
            node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -92), size=(520, 48)),
                 text("NOT ENOUGH COINS", 34, LIGHT)),
            node("Message", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -140), size=(520, 36)),
                 text("You Don't Have Enough Cash!", 24, DIM, bold=False)),
        ]),
        button("Back", rect((0.5, 0.5), pos=(0, -96), size=(220, 60)), "Panel/NotEnoughCash/Back",
               [call("BtnOnNotEnoughCashBackClick")], "#C27417F0", active=False,
               children=[node("Label", fill(), text("BACK", 26, LIGHT))]),
    ])


def handler(pages):
    h = {"type": HANDLER,
         "weaponScreens": [f"Panel/Pages/{title.capitalize()}" for title, *_ in pages],
         "listNames": [title for title, *_ in pages],
         "listNameTM": "Panel/Header/Title", "coinsTM": "Panel/Header/Coins/Count",
         "allIcons": [f"Panel/Pages/{t.capitalize()}/{w[0]}/Thumb" for t, _f, _o, ws in pages for w in ws],
         "NotEnoughCashScreen": "Panel/NotEnoughCash", "btnExit": "Panel/Exit",
         "btnNotEnoughCashBAck": "Panel/NotEnoughCash/Back", "btnAdOn": "Panel/FreeCoins",
         "pistolHandler": "Panel/Pages/Pistols"}
    for title, (tags, btns, locks, amounts, slots, _sprites), _op, weapons in pages:
        base = f"Panel/Pages/{title.capitalize()}/"
        h[tags] = [w[0] for w in weapons]
        h[btns] = [base + w[0] for w in weapons]
        h[locks] = [base + w[0] + "/Lock" for w in weapons]
        h[amounts] = [w[3] for w in weapons]
        h[slots] = [w[4] for w in weapons]
    return h


def screen(pages):
    return {
        "name": "InLevelWeaponScreen",
        "active": False,
        "components": [fill(), image(BG, raycast=True), handler(pages)],
        "children": [
            node("Panel", rect((0.5, 0.5), size=(1200, 600)), image(PANEL), children=[
                header(),
                node("Pages", rect((0, 0), (1, 1), pos=(0, -10), size=(0, -220)), children=[
                    node("PistolsHome", fill()),
                    *[page(i, title, op, weapons) for i, (title, _f, op, weapons) in enumerate(pages)]]),
                *footer(),
                not_enough_cash(),
            ]),
        ],
    }


def hand_icon_paths_for(pages):
    """Per page, the HUD icon of each weapon inside the button template (PAGES or page_data rows)."""
    return [[f"Hand/{w[0]}" for w in weapons] for _t, _f, _o, weapons in pages]


def hud_button(pages):
    # Each weapon's icon sits on an opaque patch that covers the crate shown before any draw.
    icons = [node(w[0], fill(), image("#0E141BFF"), active=False, children=[
        node("Icon", fill(), image(LIGHT, w[0] + ".png"))]) for _t, _f, _o, weapons in pages for w in weapons]
    return {
        "name": "InLevelWeaponButton",
        "components": [rect((0, 1), pivot=(0, 1), pos=(24, -168), size=(188, 84)), image("#0E141BFF", raycast=True),
                       {"type": "Button", "targetGraphic": ".", "normalColor": "#FFFFFF", "pressedColor": "#B8C4D0",
                        "onClick": []}],
        "children": [
            node("Stripe", rect((0, 0), (0, 1), pivot=(0, 0.5), size=(5, 0)), image(ACCENT)),
            # The weapon drawn last from the screen; the crate until then.
            node("Hand", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(150, 50)), children=[
                node("Crate", rect((0.5, 0.5), size=(44, 44)), image(LIGHT, "crate.png")), *icons]),
            node("Label", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 4), size=(0, 24)),
                 text("WEAPONS", 18, ACCENT)),
        ],
    }


# ---------------------------------------------------------------- animations

def page_files():
    fade_in = {"name": "page_in", "loop": False, "curves": [
        {"target": "CanvasGroup.alpha", "keys": [[0, 0], [0.18, 1]]},
        {"target": "RectTransform.anchoredPosition", "channel": "x", "interpolation": "smooth",
         "keys": [[0, 60], [0.18, 0]]}]}
    fade_out = {"name": "page_out", "loop": False, "curves": [
        {"target": "CanvasGroup.alpha", "keys": [[0, 1], [0.12, 0]]},
        {"target": "active", "keys": [[0, 1], [0.12, 0]]}]}
    controller = {
        "parameters": [{"name": "isOn", "type": "bool", "default": True}],
        "defaultState": "In",
        "states": [{"name": "In", "clip": ASSETS + "page_in.clip"}, {"name": "Out", "clip": ASSETS + "page_out.clip"}],
        "transitions": [{"from": "In", "to": "Out", "conditions": [{"parameter": "isOn", "mode": "ifNot"}]},
                        {"from": "Out", "to": "In", "conditions": [{"parameter": "isOn"}]}],
    }
    return {"page_in.clip": fade_in, "page_out.clip": fade_out, "page.controller": controller}


# ---------------------------------------------------------------- files

def dump(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    content = pathlib.Path(argv[1])
    out = pathlib.Path(argv[2] if len(argv) == 3 else argv[1])
    pages = page_data(content)
    assets = out / ASSETS
    # The asset folder holds nothing else: clear it so a dropped file does not linger.
    if assets.is_dir():
        for f in assets.iterdir():
            f.unlink()
    assets.mkdir(parents=True, exist_ok=True)
    written = []
    for name, value in (("InLevelWeaponScreen.json", screen(pages)), ("InLevelWeaponButton.json", hud_button(pages))):
        dump(out / "templates" / "mission" / name, value)
        written.append("templates/mission/" + name)
    for name, value in page_files().items():
        dump(assets / name, value)
        written.append(ASSETS + name)
    for _t, _f, _o, weapons in pages:
        for key, family, *_ in weapons:
            (assets / (key + ".png")).write_bytes(weapon_icons.weapon_icon(family))
            written.append(ASSETS + key + ".png")
    for name in sorted(weapon_icons.GLYPHS):
        (assets / (name + ".png")).write_bytes(weapon_icons.glyph_icon(name))
        written.append(ASSETS + name + ".png")
    (assets / "generated.txt").write_text(
        "# Written by game/shop/in_level/gen_in_level_shop.py; do not edit by hand.\n" + "\n".join(written) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
