"""The weapon read-outs of the HUD: the ammunition panel at the top right (the level manager's
ammo text and its icon, beside the rig's grenade count), the clip count on the fire button and
the hip reticle around the crosshair, which the weapon in hand hides while aimed down its sights.

The level manager's fields are bound through in_level_ui.PATHS; the player rig's carousel
(weaponselector) through RIG_PATHS, by the scene."""

from hud_icons import ICONS, disc, polygon, ring, union
from ui_build import ACCENT, DIM, LIGHT, PANEL, image, label, node, rect

# The grenade is the result screens' own icon when they define it (results_ui), this one otherwise.
ICONS.setdefault("grenade", union(disc(0.5, 0.6, 0.3), polygon([(0.38, 0.3), (0.62, 0.3), (0.62, 0.14), (0.38, 0.14)]),
                                  polygon([(0.62, 0.18), (0.86, 0.3), (0.84, 0.36), (0.62, 0.26)])))
ICONS["hip_ring"] = ring(0.5, 0.5, 0.44, 0.48)

# weaponselector fields -> paths below the in-level UI.
RIG_PATHS = {
    "ammotext": "HUD/FireAmmo",
    "grenadetext": "HUD/Ammo/Grenades/Count",
    "AIM": "HUD/Crosshair/Aim",
}

# Where the inventory overlay puts its icons, from the middle of its grid (above and left of the
# screen's centre): the chosen weapon, the next two of its row beneath it, the next two rows to
# its right. All of them below the health kit and weapons buttons and right of the minimap, so
# the overlay covers none of the HUD's buttons on a 4:3 screen either.
INVENTORY_PLACES = {
    "selectedposition": [40, -50],
    "vertical1": [40, -175],
    "vertical2": [40, -300],
    "horizontal1": [270, -50],
    "horizontal2": [500, -50],
}

# The widest ammo text the weapons write ("Ammo: clip / spare"; pickups can take the spare
# count to four digits) must fit at size AMMO_SIZE: the panel is sized for it.
AMMO_SIZE = 26
AMMO_WIDTH = 280


def ammo_panel():
    """Under the pause and auto-fire buttons, clear of the grenade and health kit buttons below."""
    grenades = node("Grenades", rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(82, 40)), children=[
        node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(30, 30)), image(LIGHT, "icon_grenade.png")),
        label("Count", "10", rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(34, 0), size=(-34, 0)), size=AMMO_SIZE,
              bold=True, align="MiddleLeft"),
    ])
    width = 56 + AMMO_WIDTH + 12 + 82 + 16
    return node("Ammo", rect((1, 1), pivot=(1, 1), pos=(-20, -104), size=(width, 54)), image(PANEL), children=[
        node("Stripe", rect((1, 0), (1, 1), pivot=(1, 0.5), size=(6, 0)), image(ACCENT)),
        node("Icon", rect((0, 0.5), pos=(30, 0), size=(34, 34)), image(ACCENT, "icon_bullet.png")),
        label("Count", "-- / --", rect((0, 0.5), pivot=(0, 0.5), pos=(56, 0), size=(AMMO_WIDTH, 46)),
              size=AMMO_SIZE, bold=True, align="MiddleLeft"),
        node("Divider", rect((1, 0.5), pivot=(1, 0.5), pos=(-16 - 82 - 6, 0), size=(2, 34)), image(DIM)),
        grenades,
    ])


def fire_ammo():
    """Clip and spare rounds on the lower part of the touch fire button (its centre is 250 left of
    and 140 above the bottom right corner); the label lets touches through to the button."""
    return label("FireAmmo", "", rect((1, 0), pivot=(0.5, 0.5), pos=(-250, 92), size=(150, 30)), size=22,
                 bold=True, color=LIGHT)


def aim_ring():
    """The hip reticle: a thin ring around the crosshair's bars (the crosshair is drawn at 1.8x)."""
    return node("Aim", rect((0.5, 0.5), size=(40, 40)), image("#FFFFFF8C", "icon_hip_ring.png"))
