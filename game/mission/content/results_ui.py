"""The mission complete and mission failed screens of "InLevelUI": the level's kills, headshots and
the coins counted up as they are paid, the Home / Restart / Next buttons and the gift pop-up."""

import hud_icons
from hud_icons import box, disc, minus, polygon, ring, segment, union
from ui_build import (DIM, ICONS, LIGHT, PANEL_SOLID, button, call, image, label, node, rect)

COMPLETE = "Screens/Complete"
FAILED = "Screens/Failed"
GOLD = "#FFD23F"

# The screens' icons join the HUD icon set and are written with it.
hud_icons.ICONS.update({
    "coin": union(minus(disc(0.5, 0.5, 0.42), disc(0.5, 0.5, 0.32)), box(0.44, 0.28, 0.56, 0.72)),
    "grenade": union(disc(0.5, 0.6, 0.3), box(0.42, 0.16, 0.58, 0.3), segment(0.58, 0.2, 0.8, 0.12, 0.05),
                     ring(0.82, 0.18, 0.04, 0.08)),
    "rifle": union(box(0.06, 0.42, 0.7, 0.52), box(0.7, 0.44, 0.96, 0.49), polygon([(0.06, 0.42), (0.2, 0.42),
                   (0.2, 0.66), (0.06, 0.6)]), box(0.4, 0.52, 0.48, 0.72), box(0.28, 0.52, 0.34, 0.64)),
    "headshot": union(ring(0.5, 0.5, 0.3, 0.38), disc(0.5, 0.5, 0.12), box(0.47, 0.04, 0.53, 0.2),
                      box(0.47, 0.8, 0.53, 0.96)),
})

# The gift table: level ids that carry a gift and the gift of each (0 grenades, 1 health kits,
# 2 the CQ16 the first time, 3 grenades, 4 health kits, 5 a mode: the battleground builder after
# level 2 and StickMan after level 5).
GIFT_LEVELS = [1, 2, 4, 6, 8, 11, 14, 19, 24, 29, 34, 39]
GIFT_TYPES = [5, 0, 5, 2, 1, 3, 0, 4, 1, 0, 1, 3]


def complete_call(op, arg=None):
    return call(COMPLETE, "MissionCompleteHandlerScript", op, arg)


def ui_call(op, arg=None):
    return call(".", "UIManagerScript", op, arg)


def click():
    return ui_call("TriggerNormalClick")


def stat_row(name, caption, icon, icon_color, y, value_color=LIGHT):
    return node(name, rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, y), size=(-96, 58)), image("#1B2733C8"),
                children=[
                    node("Icon", rect((0, 0.5), pos=(34, 0), size=(36, 36)), image(icon_color, icon)),
                    label("Caption", caption, rect((0, 0), (0.6, 1), pivot=(0, 0.5), pos=(66, 0), size=(0, 0)),
                          size=24, color=DIM, bold=True, align="MiddleLeft"),
                    label("Value", "0", rect((0.6, 0), (1, 1), pivot=(1, 0.5), pos=(-22, 0), size=(0, 0)), size=34,
                          bold=True, color=value_color, align="MiddleRight"),
                ])


def stats(y0=-134):
    return [
        stat_row("Kills", "KILLS", "icon_target.png", "#E5484D", y0),
        stat_row("Headshots", "HEADSHOTS", "icon_headshot.png", GOLD, y0 - 68),
        stat_row("Coins", "COINS EARNED", "icon_coin.png", GOLD, y0 - 136, GOLD),
    ]


def title_bar(caption, color):
    return node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 78)), image(color), children=[
        label("Text", caption, size=46, bold=True),
    ])


def pop_in():
    # On real time: the game behind a result screen is frozen.
    return {"type": "ClipPlayer", "clips": ["templates/mission/anim/hud_pop_in.clip"],
            "defaultClip": "templates/mission/anim/hud_pop_in.clip", "playAutomatically": True,
            "updateMode": "RealTime"}


def gift_popup():
    """The gift pop-up over the complete screen: an item, the weapon, or a newly unlocked mode."""
    base = COMPLETE + "/Reward/Panel/"
    item = node("Item", rect((0, 0), (1, 1), size=(0, 0)), active=False, children=[
        node("Icon", rect((0.5, 0.5), pos=(0, 30), size=(96, 96)), image(LIGHT, "icon_grenade.png")),
        label("Text", "", rect((0.5, 0.5), pos=(0, -50), size=(460, 44)), size=32, bold=True, color=GOLD),
    ])
    weapon = node("Weapon", rect((0, 0), (1, 1), size=(0, 0)), active=False, children=[
        node("Icon", rect((0.5, 0.5), pos=(0, 34), size=(210, 150)), image(LIGHT, "icon_rifle.png")),
        label("Text", "CQ16 UNLOCKED AND EQUIPPED!", rect((0.5, 0.5), pos=(0, -46), size=(480, 44)), size=28,
              bold=True, color=GOLD),
    ])
    mode = node("Mode", rect((0, 0), (1, 1), size=(0, 0)), active=False, children=[
        label("Text", "", rect((0.5, 0.5), pos=(0, 28), size=(480, 90)), size=30, bold=True, color=GOLD, wrap=True),
        button("Play", rect((0.5, 0.5), pos=(0, -52), size=(240, 56)), "PLAY NOW",
               [click(), complete_call("StartStickManMode")], color="#2E8B45F0"),
    ])
    panel = node("Panel", rect((0.5, 0.5), size=(560, 330)), image(PANEL_SOLID), pop_in(), children=[
        node("Title", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 60)), image("#C27417FF"), children=[
            label("Text", "LEVEL REWARD", size=34, bold=True),
        ]),
        node("Body", rect((0, 0), (1, 1), pivot=(0.5, 0.5), pos=(0, -4), size=(0, -140)), children=[
            item, weapon, mode]),
        button("Ok", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 22), size=(200, 56)), "OK",
               [click(), complete_call("CloseRewardedScreen")]),
    ])
    handler = {
        "rewardedLevelCount": GIFT_LEVELS, "rewardType": GIFT_TYPES,
        "RewardedScreen": COMPLETE + "/Reward",
        "icons": [ICONS + "icon_grenade.png", ICONS + "icon_health.png", ICONS + "icon_rifle.png"],
        "iconImage": base + "Body/Item/Icon", "iconImage2": base + "Body/Weapon/Icon",
        "panel1": base + "Body/Item", "panel2": base + "Body/Weapon", "panel3": base + "Body/Mode",
        "rewardeditemText": base + "Body/Item/Text", "rewardedModeText": base + "Body/Mode/Text",
    }
    return node("Reward", rect((0, 0), (1, 1), size=(0, 0)), image("#000000A0", raycast=True), active=False,
                children=[panel]), handler


def buttons(with_next):
    width = 1.0 / 3.0 if with_next else 0.5
    out = [
        button("Menu", rect((0, 0), (width, 1), size=(-16, 0)), "HOME", [click(), ui_call("BtnOnMainClick", "MM")]),
        button("Retry", rect((width, 0), (2 * width, 1), size=(-16, 0)), "RESTART",
               [click(), ui_call("BtnOnRestartClick")], color="#2A3846F0" if with_next else "#C27417F0"),
    ]
    if with_next:
        out.append(button("Next", rect((2 * width, 0), (1, 1), size=(-16, 0)), "NEXT",
                          [complete_call("OnNextLevelClick")], color="#2E8B45F0"))
    return node("Buttons", rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 34), size=(-80, 76)), children=out)


def complete_screen():
    panel = COMPLETE + "/Panel/"
    reward, gifts = gift_popup()
    handler = {
        "type": "MissionCompleteHandlerScript",
        "headshotTM": panel + "Headshots/Value", "totalKillTM": panel + "Kills/Value",
        "achievedCoinsTM": panel + "Coins/Value", "btnNext": panel + "Buttons/Next",
    }
    handler.update(gifts)
    return node("Complete", rect((0, 0), (1, 1), size=(0, 0)), image("#05080CC8", raycast=True), handler,
                active=False, children=[
                    node("Panel", rect((0.5, 0.5), size=(720, 490)), image(PANEL_SOLID), pop_in(), children=[
                        title_bar("MISSION COMPLETE", "#2E8B45FF"),
                        label("Subtitle", "Area secured. Your pay is on its way.",
                              rect((0.5, 1), pivot=(0.5, 1), pos=(0, -88), size=(620, 32)), size=22, color=DIM),
                        *stats(), buttons(True),
                    ]),
                    reward,
                ])


def failed_screen():
    panel = FAILED + "/Panel/"
    handler = {
        "type": "MissionFailedHandlerScript",
        "headshotTM": panel + "Headshots/Value", "totalKillTM": panel + "Kills/Value",
        "achievedCoinsTM": panel + "Coins/Value",
    }
    return node("Failed", rect((0, 0), (1, 1), size=(0, 0)), image("#1A0606D0", raycast=True), handler,
                active=False, children=[
                    node("Panel", rect((0.5, 0.5), size=(720, 490)), image(PANEL_SOLID), pop_in(), children=[
                        title_bar("MISSION FAILED", "#A8322BFF"),
                        label("Subtitle", "You were taken down. Your kills still pay.",
                              rect((0.5, 1), pivot=(0.5, 1), pos=(0, -88), size=(620, 32)), size=22, color=DIM),
                        *stats(), buttons(False),
                    ]),
                ])


def screens():
    """The two result screens, in screen order (1 complete, 2 failed)."""
    return [complete_screen(), failed_screen()]
