#!/usr/bin/env python3
"""Writes the main menu's content: the scene "MM", the menu templates (MenuButton, MenuPanel,
MenuDialog, MenuModeCard) and the two coming-soon scenes of the modes that have scenes of their
own ("MainMenu" for StickMan, "BattlegroundEditor"). The files are committed; a test
regenerates them and expects no difference, so edit this script and run it, not the JSON.

Layout rules the menu tests check on 4:3, 16:9 and 20:9 screens: everything fits a canvas of
1108 x 644 units (the smallest the 1280 x 720 reference gives at match 0.5), no button starts
below 80 units (an ad banner may take the bottom 60), buttons are at least 48 units each way,
and no text needs more room than its box.

Usage: gen_menu_scenes.py CONTENT_DIR [OUTPUT_DIR]   (OUTPUT_DIR defaults to CONTENT_DIR)
"""
import json
import sys
from pathlib import Path

WIDTH = 116  # line width of the written JSON


def dump(v, indent=0):
    """Compact JSON: a value goes on one line when it fits, else its members one per line."""
    one = json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
    if len(one) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return one
    pad = " " * (indent + 2)
    if isinstance(v, list):
        if all(not isinstance(x, (dict, list)) for x in v):
            # Short scalars, several to a line.
            lines, cur = [], ""
            for x in v:
                s = json.dumps(x, ensure_ascii=False)
                if cur and len(pad) + len(cur) + len(s) + 2 > WIDTH:
                    lines.append(cur.rstrip(" "))
                    cur = ""
                cur += s + ", "
            lines.append(cur.rstrip(", "))
            return "[\n" + "\n".join(pad + line for line in lines) + "\n" + " " * indent + "]"
        return "[\n" + ",\n".join(pad + dump(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(x, indent + 2) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(path, v):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dump(v) + "\n", encoding="utf-8")


# ---------------------------------------------------------------- palette and sizes
# Shared with the consent and splash scenes.
ORANGE, ORANGE_HI = "#FF9A1F", "#FFB23F"
INK = "#1A1208"
TEXT, TEXT_HI, MUTED, MUTED2 = "#E6EDF5", "#F2F5F8", "#9FB0C3", "#6F8093"
BG, BG2, PANEL, CARD, DARK_BTN, BAR = "#0E131A", "#141C26", "#121A24", "#1B2532", "#2A3646", "#0A0E13"
TOP = 88  # height of the top bar, kept visible over every panel
LOW = 80  # lowest edge of a button: an ad banner may take the bottom 60 units

# ---------------------------------------------------------------- helpers

def rt(**kw):
    c = {"type": "RectTransform"}
    c.update(kw)
    return c

def stretch(**kw):
    kw.setdefault("sizeDelta", [0, 0])
    return rt(anchorMin=[0, 0], anchorMax=[1, 1], **kw)

def img(color, **kw):
    c = {"type": "Image", "color": color}
    c.update(kw)
    return c

def txt(text, size=24, color=TEXT, align="MiddleCenter", bold=False, **kw):
    c = {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        c["bold"] = True
    c.update(kw)
    return c

def obj(name, components, children=None, active=None, **kw):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    o.update(kw)
    o["components"] = components
    if children:
        o["children"] = children
    return o

def call(op, target="Canvas", type_="MMHandler", arg=None):
    c = {"target": target, "type": type_, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c

def outline(name, color=ORANGE, width=4, active=None):
    """Four bars along the edges of the parent."""
    bars = [
        obj("Top", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, width]), img(color, raycastTarget=False)]),
        obj("Bottom", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, width]), img(color, raycastTarget=False)]),
        obj("Left", [rt(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], sizeDelta=[width, 0]), img(color, raycastTarget=False)]),
        obj("Right", [rt(anchorMin=[1, 0], anchorMax=[1, 1], pivot=[1, 0.5], sizeDelta=[width, 0]), img(color, raycastTarget=False)]),
    ]
    return obj(name, [stretch()], bars, active=active)

def button(name, label, calls, pos, size, anchor=(0.5, 0.5), pivot=None, style="primary", font=None, extra=None):
    """An instance of the MenuButton template."""
    pivot = pivot if pivot is not None else list(anchor)
    ov = {
        "RectTransform.anchorMin": list(anchor), "RectTransform.anchorMax": list(anchor),
        "RectTransform.pivot": pivot, "RectTransform.anchoredPosition": pos, "RectTransform.sizeDelta": size,
        "Label:Text.text": label, "Button.onClick": calls,
    }
    if style == "dark":
        ov["Image.color"] = DARK_BTN
        ov["Label:Text.color"] = TEXT
    elif style == "card":
        ov["Image.color"] = CARD
        ov["Label:Text.color"] = TEXT
    if font:
        ov["Label:Text.fontSize"] = font
    o = {"template": "MenuButton", "name": name, "overrides": ov}
    if extra:
        o["children"] = extra
    return o

def panel(name, title, body, back_label, back_calls, children, active=False, body_pos=None):
    ov = {"Header/Title:Text.text": title, "Body:Text.text": body,
          "Back/Label:Text.text": back_label, "Back:Button.onClick": back_calls}
    if body_pos is not None:
        ov["Body:RectTransform.anchoredPosition"] = body_pos
    return {"template": "MenuPanel", "name": name, "active": active, "overrides": ov, "children": children}

def dialog(name, title, body, buttons, active=False):
    return {"template": "MenuDialog", "name": name, "active": active,
            "overrides": {"Box/Title:Text.text": title, "Box/Body:Text.text": body},
            "children": buttons}

# ------------------------------------------------------------------ templates

menu_button = obj("MenuButton", [rt(sizeDelta=[260, 72]), img(ORANGE), {"type": "Button", "onClick": []}], [
    obj("Label", [stretch(), txt("BUTTON", 28, INK, bold=True)]),
])

menu_panel = obj("MenuPanel", [
    rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0], sizeDelta=[0, -TOP]), img(PANEL)], [
    obj("Header", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 84])], [
        obj("Accent", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[40, 0], sizeDelta=[8, 44]),
                       img(ORANGE, raycastTarget=False)]),
        obj("Title", [rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5], anchoredPosition=[64, 0], sizeDelta=[-104, 0]),
                      txt("TITLE", 38, TEXT_HI, "MiddleLeft", bold=True)]),
        obj("Rule", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[-80, 2]), img("#243041", raycastTarget=False)]),
    ]),
    obj("Body", [rt(anchoredPosition=[0, 20], sizeDelta=[940, 200]), txt("", 26, MUTED)]),
    button("Back", "BACK", [], [40, LOW], [220, 72], anchor=(0, 0), style="dark"),
])

menu_dialog = obj("MenuDialog", [stretch(), img("#05080CCC")], [
    obj("Box", [rt(sizeDelta=[780, 420]), img("#1B2635")], [
        obj("Accent", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 6]), img(ORANGE, raycastTarget=False)]),
        obj("Title", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -30], sizeDelta=[-60, 60]),
                      txt("TITLE", 40, ORANGE_HI, bold=True)]),
        obj("Body", [rt(anchoredPosition=[0, 20], sizeDelta=[680, 170]), txt("", 25, TEXT)]),
    ]),
])

def mode_card_template():
    return obj("MenuModeCard", [rt(sizeDelta=[250, 150]), img(CARD), {"type": "Button", "onClick": []}], [
        obj("Accent", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[20, -18], sizeDelta=[56, 6]),
                       img(ORANGE, raycastTarget=False)]),
        obj("Title", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, -32], sizeDelta=[-36, 58]),
                      txt("MODE", 22, TEXT_HI, "UpperLeft", bold=True)]),
        obj("Info", [rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0], anchoredPosition=[0, 10], sizeDelta=[-36, -102]),
                     txt("", 17, MUTED, "UpperLeft")]),
        outline("Selected", active=False),
        obj("Lock", [stretch(), img("#080B10D9", raycastTarget=False)], [
            obj("LockText", [stretch(sizeDelta=[-24, 0]),
                             txt("LOCKED", 24, ORANGE_HI, bold=True)]),
        ]),
    ])

# ------------------------------------------------------------------ the menu scene

def top_bar():
    def chip(name, caption, value_name, x, width=190, value="0"):
        return obj(name, [rt(anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[1, 0.5], anchoredPosition=[x, 0], sizeDelta=[width, 58]),
                          img("#1B2430", raycastTarget=False)], [
            obj("Caption", [rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5], anchoredPosition=[14, 0], sizeDelta=[-28, 0]),
                            txt(caption, 16, MUTED, "MiddleLeft", bold=True)]),
            obj(value_name, [rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[1, 0.5], anchoredPosition=[-14, 0], sizeDelta=[-28, 0]),
                             txt(value, 28, TEXT_HI, "MiddleRight", bold=True)]),
        ])
    coins = chip("Coins", "<color=#FF9A1F>●</color> COINS", "Value", -158, 210)
    return obj("TopBar", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, TOP]), img(BAR)], [
        obj("Line", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 3]), img(ORANGE, raycastTarget=False)]),
        obj("Avatar", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[16, 0], sizeDelta=[64, 64]),
                       img(ORANGE), {"type": "Button", "onClick": [call("BtnOnPlayerProfileIconClick"), call("BtnNormalSFX")]}], [
            obj("Glyph", [stretch(), txt("☻", 40, INK)]),
        ]),
        obj("PlayerName", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0], anchoredPosition=[94, -2], sizeDelta=[240, 34]),
                           txt("", 26, TEXT_HI, "MiddleLeft", bold=True)]),
        obj("Flag", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 1], anchoredPosition=[94, -6], sizeDelta=[36, 24]),
                     img("#C8D3DF", raycastTarget=False)]),
        obj("Rank", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 1], anchoredPosition=[140, -4], sizeDelta=[200, 28]),
                     txt("TAP FOR PROFILE", 15, MUTED2, "MiddleLeft")]),
        chip("Kills", "KILLS", "Value", -598, 150),
        chip("Headshots", "HEADSHOTS", "Value", -378, 210),
        coins,
        obj("AddCoins", [rt(anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[1, 0.5], anchoredPosition=[-90, 0], sizeDelta=[58, 58]),
                         img(ORANGE), {"type": "Button", "onClick": [call("BtnOnFreeCoinsClick"), call("BtnAdCoinSFX")]}], [
            obj("Glyph", [stretch(), txt("+", 40, INK, bold=True)]),
        ]),
        obj("Home", [rt(anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[1, 0.5], anchoredPosition=[-20, 0], sizeDelta=[58, 58]),
                     img(DARK_BTN), {"type": "Button", "onClick": [call("BtnHomeClick")]}], [
            obj("Glyph", [stretch(), txt("⌂", 38, TEXT_HI)]),
        ]),
    ])

def home():
    right = 60
    return obj("Home", [stretch()], [
        obj("Tagline", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[64, -TOP - 130], sizeDelta=[700, 40]),
                        txt("Offline missions · Team death match · Survival", 26, MUTED, "MiddleLeft")]),
        obj("Career", [rt(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], anchoredPosition=[64, LOW + 158], sizeDelta=[560, 132]),
                       img("#161F2B", raycastTarget=False)], [
            obj("Accent", [rt(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], sizeDelta=[6, 0]), img(ORANGE, raycastTarget=False)]),
            obj("Heading", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0, 1], anchoredPosition=[26, -16], sizeDelta=[-52, 30]),
                            txt("READY FOR DUTY", 22, ORANGE_HI, "MiddleLeft", bold=True)]),
            obj("Text", [rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0], anchoredPosition=[26, 14], sizeDelta=[-52, -60]),
                         txt("Press PLAY to choose a mode, check your loadout and pick a level. Coins from every win buy new weapons in the STORE.",
                             19, MUTED, "UpperLeft")]),
        ]),
        button("Play", "PLAY", [call("OnBtnPlayClick"), call("BtnForwardSFX")], [-right, LOW], [380, 124],
               anchor=(1, 0), font=56),
        button("Modes", "GAME MODES", [call("BtnOnMapClick"), call("BtnNormalSFX")], [-right, LOW + 138], [380, 66],
               anchor=(1, 0), style="dark", font=26),
        button("Loadout", "LOADOUT", [call("BtnOnWeaponStoreClick"), call("BtnNormalSFX")], [-right - 194, LOW + 218], [186, 66],
               anchor=(1, 0), style="dark", font=24),
        button("Store", "STORE", [call("BtnOnStoreClick"), call("BtnStoreSFX")], [-right, LOW + 218], [186, 66],
               anchor=(1, 0), style="dark", font=24),
        button("Settings", "SETTINGS", [call("BtnOnSettingClick"), call("BtnNormalSFX")], [64, LOW + 76], [180, 64],
               anchor=(0, 0), style="dark", font=22),
        button("Ranks", "RANKS", [call("BtnOnRankClick"), call("BtnNormalSFX")], [254, LOW + 76], [180, 64],
               anchor=(0, 0), style="dark", font=22),
        button("DailyReward", "DAILY REWARD", [call("OnDailyRewardBtn"), call("BtnNormalSFX")], [444, LOW + 76], [180, 64],
               anchor=(0, 0), style="dark", font=22),
        button("RateUs", "RATE US", [call("BtnOnRateUSClick"), call("BtnNormalSFX")], [64, LOW], [180, 64],
               anchor=(0, 0), style="dark", font=22),
        button("MoreGames", "MORE GAMES", [call("BtnOnMoreGameClick"), call("BtnNormalSFX")], [254, LOW], [180, 64],
               anchor=(0, 0), style="dark", font=22),
        button("Exit", "EXIT", [call("OnMMExit"), call("BtnBackSFX")], [444, LOW], [180, 64],
               anchor=(0, 0), style="dark", font=22),
    ])

MODES = [
    # name, title, info, op, arg, lock text
    ("Solo", "SOLO", "Story missions in seven environments.", "OnModeSelectWithID", 0, None),
    ("TDM", "TEAM DEATH MATCH", "You and three mates against four.", "OnModeSelectWithID", 1, None),
    ("BombDiffusal", "BOMB DIFFUSAL", "Defuse the bombs before time runs out.", "OnModeSelectWithID", 2,
     "Complete 5 Solo levels"),
    ("CaptureTheFlag", "CAPTURE THE FLAG", "Bring the enemy flag home.", "OnModeSelectWithID", 3,
     "Complete 20 Solo levels"),
    ("Survival", "SURVIVAL", "Hold out against endless waves.", "OnModeSelectWithID", 4, None),
    ("StickMan", "STICKMAN", "A side-on physics mini-game.", "StartStickManMode", None, "Unlocks with Solo progress"),
    ("Battleground", "BATTLEGROUND", "Build an arena, then fight in it.", "StartBuildYourBattleGround", None,
     "Unlocks with Solo progress"),
]

def mode_screen():
    P = "Canvas/ModeSelection"
    cards = []
    xs = [-396, -132, 132, 396, -264, 0, 264]
    ys = [115, 115, 115, 115, -50, -50, -50]
    for i, (name, title, info, op, arg, lock) in enumerate(MODES):
        calls = [call(op, P, "ModeSelectionHandlerScript", arg)]
        if name == "Survival":
            # Survival has no level to choose: the card goes straight on to the loadout.
            calls.append(call("BtnOnWeaponStoreClick"))
        ov = {"RectTransform.anchoredPosition": [xs[i], ys[i]], "Title:Text.text": title, "Info:Text.text": info,
              "Button.onClick": calls}
        if lock:
            ov["Lock/LockText:Text.text"] = "LOCKED\n<size=17><color=#C8D3DF>" + lock + "</color></size>"
            ov["Button.interactable"] = False
        else:
            ov["Lock:active"] = False
        cards.append({"template": "MenuModeCard", "name": name, "overrides": ov})
    cards.append(button("Next", "NEXT", [call("OnBtnPlayClick"), call("BtnForwardSFX")], [-40, LOW], [260, 72],
                        anchor=(1, 0)))
    p = panel("ModeSelection", "SELECT MODE", "", "BACK",
              [call("ModeSelectionBack"), call("BtnHomeClick"), call("BtnBackSFX")], cards)
    p["components"] = [{
        "type": "ModeSelectionHandlerScript",
        "modeIsSelected": [P + "/" + m[0] + "/Selected" for m in MODES[:5]],
        "bombMode": P + "/BombDiffusal", "captureTheFlag": P + "/CaptureTheFlag",
        "stickManMode": P + "/StickMan", "buildYourBattleGroundMode": P + "/Battleground",
        "locked": P + "/BombDiffusal/Lock", "lockedCTF": P + "/CaptureTheFlag/Lock",
        "lockedSM": P + "/StickMan/Lock", "lockedBG": P + "/Battleground/Lock",
        "unlockInt": 5, "unlockIntCTF": 20, "unlockIntSM": 30, "unlockIntBG": 10,
    }]
    return p

def settings_screen():
    P = "Canvas/Settings"
    def toggle(name, label, glyph, op, key, y):
        return obj(name, [rt(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[-300, y], sizeDelta=[440, 84]),
                          img(CARD), {"type": "Button", "onClick": [call(op), call("BtnNormalSFX")]}], [
            obj("Icon", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[16, 0], sizeDelta=[56, 56]),
                         img(ORANGE, raycastTarget=False)], [obj("Glyph", [stretch(), txt(glyph, 34, INK)])]),
            obj("Label", [rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5], anchoredPosition=[92, 0], sizeDelta=[-110, 0]),
                          txt(label, 28, TEXT_HI, "MiddleLeft", bold=True)]),
            obj("State", [rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[1, 0.5], anchoredPosition=[-22, 0], sizeDelta=[-44, 0]),
                          txt("ON", 26, ORANGE, "MiddleRight", bold=True), {"type": "StoreFlagLabel", "key": key}]),
        ])
    slider = obj("Sensitivity", [rt(anchoredPosition=[-300, -66], sizeDelta=[440, 120]), img(CARD, raycastTarget=False)], [
        obj("Label", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0, 1], anchoredPosition=[22, -12], sizeDelta=[-44, 36]),
                      txt("LOOK SENSITIVITY", 24, TEXT_HI, "MiddleLeft", bold=True)]),
        obj("Low", [rt(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], anchoredPosition=[22, 4], sizeDelta=[80, 22]),
                    txt("LOW", 15, MUTED2, "MiddleLeft")]),
        obj("High", [rt(anchorMin=[1, 0], anchorMax=[1, 0], pivot=[1, 0], anchoredPosition=[-22, 4], sizeDelta=[80, 22]),
                     txt("HIGH", 15, MUTED2, "MiddleRight")]),
        obj("Slider", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 22], sizeDelta=[-60, 48]),
                       img("#00000001"),
                       {"type": "Slider", "minValue": 0.2, "maxValue": 5, "value": 3,
                        "fillRect": P + "/Sensitivity/Slider/Track/Fill", "handleRect": P + "/Sensitivity/Slider/Handle",
                        "onValueChanged": [call("AdjustSensitivity")]}], [
            obj("Track", [rt(anchorMin=[0, 0.5], anchorMax=[1, 0.5], sizeDelta=[0, 10]), img("#0B1016")], [
                obj("Fill", [rt(anchorMin=[0, 0], anchorMax=[0.5, 1], sizeDelta=[0, 0]), img(ORANGE)]),
            ]),
            obj("Handle", [rt(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeDelta=[34, 34]), img(TEXT_HI)]),
        ]),
    ])
    langs = [("EN", "English", "#3A6FD8"), ("ES", "Español", "#D8A23A"), ("FR", "Français", "#4F7BD9"),
             ("DE", "Deutsch", "#C9463D"), ("PT", "Português", "#3B9B5A"), ("RU", "Русский", "#7E8CA3")]
    flags = []
    for i, (code, _, color) in enumerate(langs):
        flags.append(obj("Flag" + code, [rt(anchoredPosition=[-220 + i * 88, 0], sizeDelta=[66, 46]), img(color),
                                         {"type": "Button", "onClick": [call("BtnOnLanguageFlagClick", arg=i)]}], [
            outline("Selected", ORANGE, 3, active=False),
            obj("Code", [stretch(), txt(code, 22, TEXT_HI, bold=True)]),
        ]))
    language = obj("Language", [rt(anchoredPosition=[270, 84], sizeDelta=[560, 220]), img(CARD, raycastTarget=False)], [
        obj("Label", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0, 1], anchoredPosition=[22, -12], sizeDelta=[-44, 36]),
                      txt("LANGUAGE", 24, TEXT_HI, "MiddleLeft", bold=True)]),
        obj("CurrentFlag", [rt(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-22, -18], sizeDelta=[36, 24]),
                            img("#C8D3DF", raycastTarget=False)]),
        obj("Flags", [rt(anchoredPosition=[0, 8], sizeDelta=[540, 90])], flags),
        obj("Name", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 12], sizeDelta=[-44, 36]),
                     txt("English", 26, ORANGE_HI, bold=True)]),
    ])
    links = [
        button("RateUs", "RATE US", [call("BtnOnRateUSClick"), call("BtnNormalSFX")], [135, -90], [250, 64], style="dark", font=22),
        button("MoreGames", "MORE GAMES", [call("BtnOnMoreGameClick"), call("BtnNormalSFX")], [405, -90], [250, 64],
               style="dark", font=22),
    ]
    children = [toggle("Music", "MUSIC", "♫", "SetMusic", "MUSICVAL", 150),
                toggle("Sound", "SOUND", "♪", "SetSound", "SOUNDVAL", 54), slider, language] + links
    return panel("Settings", "SETTINGS", "", "HOME", [call("BtnHomeClick"), call("BtnBackSFX")], children), langs

def loadout_screen():
    card = obj("Equipped", [rt(anchoredPosition=[0, 104], sizeDelta=[760, 180]), img(CARD, raycastTarget=False)], [
        obj("Accent", [rt(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], sizeDelta=[6, 0]), img(ORANGE, raycastTarget=False)]),
        obj("Heading", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0, 1], anchoredPosition=[30, -20], sizeDelta=[-60, 36]),
                        txt("YOUR WEAPON", 26, ORANGE_HI, "MiddleLeft", bold=True)]),
        obj("Text", [rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0], anchoredPosition=[30, 20], sizeDelta=[-60, -76]),
                     txt("The weapon you equipped goes into the match with you. Buy new weapons and equip them in the store.",
                         22, MUTED, "UpperLeft")]),
    ])
    kids = [card,
            button("Store", "OPEN STORE", [call("BtnOnStoreClick"), call("BtnStoreSFX")], [-170, -60], [320, 72], style="dark", font=24),
            button("TeamDeathMatch", "PLAY TEAM DEATH MATCH", [call("TryMultiplayerMode"), call("BtnForwardSFX")], [200, -60],
                   [380, 72], style="dark", font=22),
            button("Play", "PLAY", [call("OnBtnPlayClick"), call("BtnForwardSFX")], [-40, LOW], [260, 72], anchor=(1, 0))]
    return panel("Loadout", "LOADOUT", "", "BACK", [call("WeaponSelectionBack"), call("BtnBackSFX")], kids)

def info_card(lines):
    return obj("Upcoming", [rt(anchoredPosition=[0, 94], sizeDelta=[900, 200]), img(CARD, raycastTarget=False)], [
        obj("Accent", [rt(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], sizeDelta=[6, 0]), img(ORANGE, raycastTarget=False)]),
        obj("Heading", [rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0, 1], anchoredPosition=[30, -20], sizeDelta=[-60, 36]),
                        txt(lines[0], 24, ORANGE_HI, "MiddleLeft", bold=True)]),
        obj("Text", [rt(anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0], anchoredPosition=[30, 20], sizeDelta=[-60, -76]),
                     txt(lines[1], 23, MUTED, "UpperLeft")]),
    ])

HOME_BACK = [call("BtnHomeClick"), call("BtnBackSFX")]

def later_screen(name, title, heading, text, back_label, back_calls, extra=()):
    return panel(name, title, "", back_label, back_calls, [info_card((heading, text))] + list(extra))

# The level choice, difficulty and TDM map screens come from the LevelSelection template when the
# content has it; until then the menu shows placeholder panels in their place.
LEVEL_SELECTION = "Canvas/LevelSelection"

# The scene per selectedEnvID: the seven environments (Solo, Bomb Diffusal, Capture The Flag and
# TDM maps 1-7), then TDM maps 8-10 (Warehouse, Rail Depot, Airfield), played in the environment
# scenes they belong to (the docks, the city, the desert outpost); each scene turns on the map's
# own layout by the map number.
ENV_SCENES = ["GamePlay_Env_1", "GamePlay_Env_2", "GamePlay_Env_3", "GamePlay_Env_4", "GamePlay_Env_5",
              "GamePlay_Env_6", "GamePlay_Env_7", "GamePlay_Env_2", "GamePlay_Env_5", "GamePlay_Env_1"]

def mm_scene(level_selection_template):
    settings, langs = settings_screen()
    screens = [
        ("Canvas/Home", None),
        ("Canvas/ModeSelection", mode_screen()),
        ("Canvas/LevelSelection", later_screen(
            "LevelSelection", "SELECT LEVEL", "COMING SOON",
            "The seven environments and their level grids go on this screen. They are not built yet, so no level "
            "can be started from here for now.",
            "BACK", [call("LevelSelectionBack"), call("BtnBackSFX")],
            [button("Play", "PLAY", [call("OnBtnPlayClick"), call("BtnForwardSFX")], [-40, LOW], [260, 72], anchor=(1, 0))])),
        ("Canvas/Settings", settings),
        ("Canvas/Loadout", loadout_screen()),
        ("Canvas/Profile", later_screen(
            "Profile", "PROFILE", "COMING SOON",
            "Your name, avatar and country, your kills, headshots, accuracy and rank title will be shown and edited here.",
            "CLOSE", [call("CloseScreen"), call("BtnHomeClick"), call("BtnBackSFX")],
            [obj("Summary", [rt(anchoredPosition=[0, -76], sizeDelta=[900, 70]), img("#161F2B", raycastTarget=False)], [
                obj("Icon", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[14, 0], sizeDelta=[50, 50]),
                             img(ORANGE, raycastTarget=False)], [obj("Glyph", [stretch(), txt("☻", 32, INK)])]),
                obj("Flag", [rt(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[78, 0], sizeDelta=[36, 24]),
                             img("#C8D3DF", raycastTarget=False)]),
                obj("Name", [rt(anchorMin=[0, 0], anchorMax=[0.6, 1], pivot=[0, 0.5], anchoredPosition=[128, 0], sizeDelta=[-128, 0]),
                             txt("", 26, TEXT_HI, "MiddleLeft", bold=True)]),
                obj("Coins", [rt(anchorMin=[0.6, 0], anchorMax=[1, 1], pivot=[1, 0.5], anchoredPosition=[-20, 0], sizeDelta=[-20, 0]),
                              txt("0", 26, TEXT_HI, "MiddleRight", bold=True)]),
                obj("CoinsCaption", [rt(anchorMin=[0.6, 0], anchorMax=[1, 1], pivot=[0, 0.5], anchoredPosition=[0, 0], sizeDelta=[-20, 0]),
                                     txt("<color=#FF9A1F>●</color> COINS", 16, MUTED, "MiddleLeft", bold=True)]),
            ])])),
        ("Canvas/FreeCoins", later_screen(
            "FreeCoins", "FREE COINS", "COMING SOON",
            "Watch a short video to earn 2000 coins. Rewarded videos are not in the game yet.",
            "HOME", HOME_BACK)),
        ("Canvas/TdmMaps", later_screen(
            "TdmMaps", "TEAM DEATH MATCH", "COMING SOON",
            "The ten team death match maps with their entry fees go on this screen. They are not built yet.",
            "BACK", [call("BattleGroundBack"), call("BtnBackSFX")],
            [button("Next", "NEXT", [call("OnBtnPlayClick"), call("BtnForwardSFX")], [-40, LOW], [260, 72], anchor=(1, 0)),
             button("AllModes", "ALL MODES", [call("BtnOnMapClick"), call("BtnNormalSFX"), call("Close", "Canvas/TdmMaps/AllModes", "PanelCloser")],
                    [-320, LOW], [260, 72], anchor=(1, 0), style="dark", font=24)])),
        ("Canvas/TdmRoster", later_screen(
            "TdmRoster", "TEAM LINEUP", "COMING SOON",
            "Before each match the two teams of four are drawn here, with names and flags, and a five second "
            "countdown starts the match.",
            "HOME", HOME_BACK,
            [button("Start", "START MATCH", [call("TriggerGameplay"), call("BtnForwardSFX")], [-40, LOW], [300, 72], anchor=(1, 0))])),
        ("Canvas/Ranks", later_screen(
            "Ranks", "RANKS", "COMING SOON",
            "Players ranked by kills and by headshots, with your place in each list. No rank service is connected "
            "to this offline game, so the lists will stay empty until one is.",
            "HOME", HOME_BACK)),
        ("Canvas/Difficulty", later_screen(
            "Difficulty", "SELECT DIFFICULTY", "COMING SOON",
            "Easy, medium or hard: the choice of difficulty goes on this screen before the level starts.",
            "BACK", [call("DifficultyScreenBack"), call("BtnBackSFX")])),
    ]
    # The "all modes" shortcut of the TDM map screen, shown only after a TDM result.
    all_modes = screens[7][1]["children"][-1]
    all_modes["active"] = False
    all_modes["components"] = [{"type": "PanelCloser"}]
    all_modes_path = "Canvas/TdmMaps/AllModes"
    selection = []
    if level_selection_template:
        # Full-screen panels with headers of their own, drawn over the top bar.
        screens[2] = (LEVEL_SELECTION + "/LevelScreen", None)
        screens[7] = (LEVEL_SELECTION + "/TDMMapScreen", None)
        screens[10] = (LEVEL_SELECTION + "/DifficultyScreen", None)
        all_modes_path = "Canvas/AllModes"
        all_modes = button("AllModes", "ALL MODES",
                           [call("BtnOnMapClick"), call("BtnNormalSFX"), call("Close", all_modes_path, "PanelCloser")],
                           [-300, 88], [220, 64], anchor=(1, 0), style="dark", font=22)
        all_modes["active"] = False
        all_modes["components"] = [{"type": "PanelCloser"},
                                   {"type": "HideWithPanel", "panel": LEVEL_SELECTION + "/TDMMapScreen"}]
        selection = [{"template": "LevelSelection", "name": "LevelSelection"}, all_modes]

    dialogs = [
        dialog("DailyReward", "DAILY REWARD",
               "A reward calendar with coins, grenades and weapons will open here every day. It is not in the game yet.",
               [button("Close", "OK", [call("Close", "Canvas/DailyReward", "PanelCloser"), call("BtnNormalSFX")], [0, -140],
                       [240, 72])]),
        dialog("CountrySelection", "CHOOSE YOUR COUNTRY",
               "Your flag will be shown next to your name in team matches and rank lists. The list of countries "
               "comes with the profile.",
               [button("Close", "CONTINUE", [call("Close", "Canvas/CountrySelection", "PanelCloser"), call("BtnNormalSFX")],
                       [0, -140], [280, 72])]),
        dialog("RankPopup", "NEW RANK",
               "Rank titles are earned with kills. The title you reached will be shown here.",
               [button("Close", "OK", [call("OnRankOK"), call("BtnYesSFX")], [0, -140], [240, 72])]),
        dialog("ExitPanel", "QUIT GAME?", "Leave the battlefield for now? Your progress is saved.",
               [button("No", "NO", [call("OnNoExit"), call("BtnNoSFX")], [-140, -140], [240, 72], style="dark"),
                button("Yes", "YES", [call("OnYesExit"), call("BtnYesSFX")], [140, -140], [240, 72])]),
    ]
    for d in dialogs:
        d["components"] = [{"type": "PanelCloser"}]

    loading = obj("LoadingScreen", [stretch(), img("#0B0F14")], [
        obj("Title", [rt(anchoredPosition=[0, 30], sizeDelta=[900, 80]), txt("LOADING", 52, TEXT_HI, bold=True)]),
        obj("Bar", [rt(anchoredPosition=[0, -40], sizeDelta=[480, 8]), img("#243041", raycastTarget=False)], [
            obj("Fill", [rt(anchorMin=[0, 0], anchorMax=[0.35, 1], sizeDelta=[0, 0]), img(ORANGE, raycastTarget=False)]),
        ]),
        obj("Hint", [rt(anchoredPosition=[0, -90], sizeDelta=[900, 40]),
                     txt("Headshots count double on your profile.", 22, MUTED)]),
    ], active=False)

    focus = obj("KeyFocus", [rt(anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0], sizeDelta=[100, 100])],
                [outline("Outline", TEXT_HI, 3)], active=False)

    # The showcase behind the hub stays visible on the right; the left side is shaded for the texts.
    background = obj("Background", [stretch()], [
        obj("Shade", [rt(anchorMin=[0, 0], anchorMax=[0.5, 1], sizeDelta=[0, 0]), img("#0A0E13E0", raycastTarget=False)]),
        obj("ShadeEdge", [rt(anchorMin=[0.5, 0], anchorMax=[0.58, 1], sizeDelta=[0, 0]), img("#0A0E1380", raycastTarget=False)]),
        obj("Floor", [rt(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 250]), img("#0A0E1399", raycastTarget=False)]),
    ])
    logo = obj("Logo", [rt(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[60, -TOP - 30], sizeDelta=[900, 100]),
                        txt("FRONTLINE <color=#FF9A1F>STRIKE</color>", 78, TEXT_HI, "MiddleLeft", bold=True)])

    canvas_children = ([background, home(), logo] + [s for _, s in screens if s] + [top_bar()] + selection + dialogs +
                       [loading, focus])

    flag_paths = ["Canvas/Settings/Language/Flags/Flag" + c for c, _, _ in langs]
    mm = {
        "type": "MMHandler",
        "rateUsLink": "https://frontline-strike.example/rate",
        "moreGameLink": "https://frontline-strike.example/games",
        "sensitivityHandler": "Canvas/Settings/Sensitivity/Slider",
        "coinsCounter": "Canvas/TopBar/Coins/Value",
        "coinTextProfile": "Canvas/Profile/Summary/Coins",
        "loadingScreen": "Canvas/LoadingScreen",
        "cutSceneAudio": "MenuShowcase/CutSceneAudio",
        "screen": [p for p, _ in screens],
        "logo": "Canvas/Logo",
        "selectedPlayerFlag": "Canvas/TopBar/Flag",
        "profileFlag": "Canvas/Profile/Summary/Flag",
        "playerNameTag": "Canvas/TopBar/PlayerName",
        "holder": "Canvas/Profile/Summary/Name",
        "playerMIcon": "Canvas/TopBar/Avatar",
        "playerProfileIcon": "Canvas/Profile/Summary/Icon",
        "flagsName": [n for _, n, _ in langs],
        "btnFlags": flag_paths,
        "mmFlagImage": "Canvas/Settings/Language/CurrentFlag",
        "selectedImage": [p + "/Selected" for p in flag_paths],
        "flagNameT": "Canvas/Settings/Language/Name",
        "playerKills": "Canvas/TopBar/Kills/Value",
        "playerHeadshots": "Canvas/TopBar/Headshots/Value",
        "CountrySelectionScreen": "Canvas/CountrySelection",
        "btnModeSelectionT": all_modes_path,
        "exitPanel": "Canvas/ExitPanel",
        "dailyreward": "Canvas/DailyReward",
        "dailyrewardPanel": "Canvas/DailyReward",
        "sfxImg": "Canvas/Settings/Sound/Icon",
        "musicImg": "Canvas/Settings/Music/Icon",
        "rankPopup": "Canvas/RankPopup",
    }
    canvas = obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}, rt(), mm,
                            {"type": "MenuKeyNavigation", "focusFrame": "Canvas/KeyFocus"}], canvas_children)
    return {"objects": [
        {"name": "MMStatsHolder", "components": [{"type": "MMStatsHolder", "envSceneName": ENV_SCENES}]},
        {"template": "AudioManager", "name": "AudioManager"},
        showcase(),
        canvas,
    ]}

def mesh(name, primitive, color, pos, scale=None, rot=None, static=True, children=None, **kw):
    o = {"name": name, "position": pos}
    if rot:
        o["rotation"] = rot
    if scale:
        o["scale"] = scale
    c = {"type": "MeshRenderer", "primitive": primitive, "color": color}
    if static:
        c["isStatic"] = True
    c.update(kw)
    o["components"] = [c]
    if children:
        o["children"] = children
    return o

def showcase():
    """A lit dusk outpost behind the hub: the place where the animated showcase will stand."""
    soldier = {"name": "Soldier", "position": [1.5, 0, 1.2], "rotation": [0, -28, 0], "children": [
        mesh("Legs", "Cube", "#2E3A2C", [0, 0.45, 0], [0.42, 0.9, 0.26], static=False),
        mesh("Body", "Capsule", "#3D4A3A", [0, 1.2, 0], [0.5, 0.42, 0.34], static=False),
        mesh("Vest", "Cube", "#2A3327", [0, 1.22, -0.05], [0.52, 0.5, 0.3], static=False),
        mesh("Head", "Sphere", "#B98F6A", [0, 1.72, 0], [0.24, 0.26, 0.24], static=False),
        mesh("Helmet", "Sphere", "#4A5540", [0, 1.79, 0], [0.29, 0.2, 0.3], static=False),
        mesh("Rifle", "Cube", "#15181B", [0.16, 1.25, -0.32], [0.07, 0.1, 0.8], rot=[-8, 0, 0], static=False),
    ]}
    crates = [
        mesh("Crate", "Cube", "#7A5B3A", [3.6, 0.5, 3.0], [1, 1, 1], rot=[0, 12, 0]),
        mesh("Crate Top", "Cube", "#6C5034", [3.5, 1.35, 3.1], [0.7, 0.7, 0.7], rot=[0, 34, 0]),
        mesh("Barrel", "Cylinder", "#8A3B2A", [-0.4, 0.5, 3.6], [0.55, 0.5, 0.55]),
        mesh("Barrel 2", "Cylinder", "#5D6B3E", [0.3, 0.5, 4.2], [0.55, 0.5, 0.55]),
        mesh("Sandbags", "Capsule", "#6B5B45", [2.2, 0.25, 4.6], [1.6, 0.25, 0.45], rot=[0, 0, 90]),
        mesh("Sandbags 2", "Capsule", "#625340", [2.4, 0.62, 4.7], [1.4, 0.22, 0.4], rot=[0, 0, 90]),
        mesh("Barrier", "Cube", "#8E8F88", [-3.2, 0.55, 6.0], [2.4, 1.1, 0.35], rot=[0, -10, 0]),
        mesh("Tower Leg", "Cube", "#3B3F44", [9.5, 4, 24], [0.35, 8, 0.35]),
        mesh("Tower Leg 2", "Cube", "#3B3F44", [12, 4, 24], [0.35, 8, 0.35]),
        mesh("Tower Cabin", "Cube", "#2B3036", [10.75, 8.8, 24], [3.2, 2, 3]),
    ]
    skyline = [mesh("Block %d" % i, "Cube", "#1A2129", [x, h / 2, 90 + (i % 3) * 6], [w, h, 10])
               for i, (x, w, h) in enumerate([(-60, 16, 14), (-42, 12, 24), (-28, 14, 10), (-10, 18, 18),
                                             (10, 12, 12), (26, 16, 28), (44, 12, 15), (60, 16, 20)])]
    return {"name": "MenuShowcase", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.7, -6], "rotation": [5, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 200,
                         "clearFlags": "Sky", "skyTopColor": "#0B1118", "skyHorizonColor": "#8A4A22",
                         "skyBottomColor": "#0E131A"}]},
        {"name": "Sun", "rotation": [18, -50, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": "#FFB070", "intensity": 0.9}]},
        {"name": "Fill", "position": [-3, 3, -2],
         "components": [{"type": "Light", "lightType": "Point", "color": "#6FA8FF", "intensity": 0.6, "range": 12}]},
        {"name": "Fire Glow", "position": [-0.4, 1.4, 3.4],
         "components": [{"type": "Light", "lightType": "Point", "color": "#FF7A2A", "intensity": 1.2, "range": 5}]},
        mesh("Ground", "Plane", "#23272B", [0, 0, 60], [240, 1, 200]),
        {"name": "Smoke", "position": [-0.4, 1.05, 3.6], "rotation": [-90, 0, 0],
         "components": [{"type": "ParticleSystem", "preset": "smoke"}]},
        soldier,
        {"name": "Props", "children": crates},
        {"name": "Skyline", "children": skyline},
        {"name": "CutSceneAudio", "components": [{"type": "AudioSource", "playOnAwake": False}]},
    ]}

def coming_soon(title, text):
    return {"objects": [
        obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}, rt(),
                       {"type": "ComingSoonScreen", "menuScene": "MM"}], [
            obj("Background", [stretch(), img(BG)]),
            obj("Band", [rt(anchorMin=[0, 0.5], anchorMax=[1, 0.5], anchoredPosition=[0, 20], sizeDelta=[0, 300]),
                         img(BG2, raycastTarget=False)]),
            obj("Title", [rt(anchoredPosition=[0, 110], sizeDelta=[1100, 90]), txt(title, 64, TEXT_HI, bold=True)]),
            obj("Soon", [rt(anchoredPosition=[0, 40], sizeDelta=[600, 44]), txt("COMING SOON", 30, ORANGE, bold=True)]),
            obj("Text", [rt(anchoredPosition=[0, -40], sizeDelta=[900, 110]), txt(text, 25, MUTED)]),
            button("Back", "BACK TO MENU", [call("BackToMenu", "Canvas", "ComingSoonScreen")], [0, 110], [340, 80],
                   anchor=(0.5, 0), font=28),
        ]),
    ]}

def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    content = Path(argv[1])
    out = Path(argv[2] if len(argv) == 3 else argv[1])
    write(out / "templates/MenuButton.json", menu_button)
    write(out / "templates/MenuPanel.json", menu_panel)
    write(out / "templates/MenuDialog.json", menu_dialog)
    write(out / "templates/MenuModeCard.json", mode_card_template())
    write(out / "scenes/MM.json", mm_scene((content / "templates/LevelSelection.json").exists()))
    write(out / "scenes/MainMenu.json", coming_soon(
        "STICKMAN", "The side-on StickMan mini-game, with its own levels, is not in the game yet. "
                    "This screen only takes you back to the main menu."))
    write(out / "scenes/BattlegroundEditor.json", coming_soon(
        "BUILD YOUR BATTLEGROUND", "The battleground editor, where you shape an arena and then fight in it, is not "
                                   "in the game yet. This screen only takes you back to the main menu."))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
