"""The in-level weapon screen and its HUD button in the in-level interface. Both are templates
made by game/shop/in_level/gen_in_level_shop.py; this places them and wires the two together
(the button opens the screen; the screen shows the weapon it draws on the button)."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "shop" / "in_level"))

import gen_in_level_shop as shop  # noqa: E402

SCREEN_NAME = "WeaponScreen"
BUTTON_NAME = "WeaponButton"
BUTTON_PATH = "HUD/" + BUTTON_NAME  # the button sits in the HUD, which hides behind the other screens


def hud_button():
    return {"template": shop.BUTTON, "name": BUTTON_NAME, "overrides": {
        "Button.onClick": [{"target": SCREEN_NAME, "type": shop.HANDLER, "op": "OpenScreen"}]}}


def screen():
    overrides = {}
    for (_title, fields, _op, _weapons), paths in zip(shop.PAGES, shop.hand_icon_paths_for(shop.PAGES)):
        overrides[f"{shop.HANDLER}.{fields[5]}"] = [f"{BUTTON_PATH}/{p}" for p in paths]
    return {"template": shop.SCREEN, "name": SCREEN_NAME, "overrides": overrides}
