"""The in-level interface template "InLevelUI": HUD, touch controls, pop-ups, the pause, mission
complete and mission failed screens and the loading screen, with UIManagerScript on its root.

Bindings to the level manager (which lives in the scene, outside the template) are added by the
scene through overrides: see LEVEL_MANAGER_BINDINGS."""

import enemy_placement
import hud_weapon
import in_level_weapon_screen
import results_ui
import scripting_content
from ui_build import (ACCENT, ANIM, DANGER, DIM, ICONS, LIGHT, PANEL, PANEL_SOLID, button, call, fill, image,
                      label, node, rect, resolve_template, slider, text)

UI = "UIManagerScript"
ROOT = "."

# Paths inside the template that the scene's level manager refers to.
PATHS = {
    "enemiesCounter": "HUD/EnemyCounter/Count",
    "levelsCounters": "HUD/LevelPanel/Level",
    "timerText": "HUD/BombTimer/Time",
    "bombDiffusalTime": "HUD/BombTimer",
    "bombDiffusalCounter": "HUD/BombCounter",
    "timeRunningOut": "HUD/TimeRunningOut",
    "timeRunningOut2": "HUD/TimeRunningOut2",
    "ammo": "HUD/Ammo/Count",
    "ammoImg": "HUD/Ammo/Icon",
    "fadeInImage": "Popups/FadeIn",
    "headshot": "Popups/Headshot",
    "soloSticker": "Popups/SoloSticker",
    "stickerText": "Popups/SoloSticker/Place",
    "killedSticker": "Popups/KilledSticker",
    "parentPopupTransform": "Popups/DamageNumbers",
    "bombPopup": "Popups/BombPopup",
    "mineDamageImg": "Popups/MineDamage",
    "killGuiHandler": "HUD/KillFeed",
    "healthBar": "HUD/Health/Bar/Fill",
    "healthText": "HUD/Health/Value",
    "painFlash": "Popups/PainFlash",
    "crossHair": "HUD/Crosshair",
    "SurvivalkillGuiHandler": "HUD/KillFeed",
    "instructuons": "Popups/Instructions",
    "sensText": "Screens/Pause/Panel/Settings/Look/Value",
    "musicSlider": "Screens/Pause/Panel/Settings/Music/Slider",
    "sfxSlider": "Screens/Pause/Panel/Settings/Effects/Slider",
}

# Scene-side bindings: (path inside the template, component, field, level manager operation).
LEVEL_MANAGER_BINDINGS = [
    ("Screens/Pause/Panel/Settings/Music/Slider", "Slider", "onValueChanged", "SetMusic"),
    ("Screens/Pause/Panel/Settings/Effects/Slider", "Slider", "onValueChanged", "SetSound"),
    ("Screens/Pause/Panel/Settings/Look/Less", "Button", "onClick", "DecreaseNormalSens"),
    ("Screens/Pause/Panel/Settings/Look/More", "Button", "onClick", "IncreaseNormalSens"),
    ("Popups/Instructions/Panel/Ok", "Button", "onClick", "OnInstructuonOK"),
]


def ui_call(op, arg=None):
    return call(ROOT, UI, op, arg)


def click():
    return ui_call("TriggerNormalClick")


def pop_in():
    return {"type": "ClipPlayer", "clips": [ANIM + "hud_pop_in.clip"], "defaultClip": ANIM + "hud_pop_in.clip",
            "playAutomatically": True}


# ---------------------------------------------------------------- HUD

def health_panel():
    # The player body writes its hit points into Bar/Fill and Value.
    return node("Health", rect((0, 1), pivot=(0, 1), pos=(24, -22), size=(330, 56)), image(PANEL), children=[
        node("Stripe", rect((0, 0), (0, 1), pivot=(0, 0.5), size=(6, 0)), image(ACCENT)),
        node("Icon", rect((0, 0.5), pos=(34, 0), size=(34, 34)), image("#E5484D", "icon_health.png")),
        node("Bar", rect((0, 0.5), pivot=(0, 0.5), pos=(62, 0), size=(196, 18)), image("#0A0F14E6"), children=[
            node("Fill", fill(2), image("#47C45A", imageType="Filled", fillMethod="Horizontal", fillAmount=1.0)),
        ]),
        label("Value", "100", rect((1, 0.5), pivot=(1, 0.5), pos=(-12, 0), size=(64, 40)), size=28, bold=True,
              align="MiddleRight"),
    ])


def enemy_counter():
    return node("EnemyCounter", rect((0, 1), pivot=(0, 1), pos=(24, -90), size=(230, 64)), image(PANEL),
                children=[
                    node("Stripe", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 4)), image(DANGER)),
                    node("Icon", rect((0, 0.5), pos=(34, 2), size=(38, 38)), image(DANGER, "icon_target.png")),
                    label("Label", "HOSTILES", rect((0, 1), pivot=(0, 1), pos=(62, -6), size=(150, 20)), size=16,
                          color=DIM, bold=True, align="UpperLeft"),
                    node("Count", rect((0, 0), pivot=(0, 0), pos=(62, 6), size=(150, 38)),
                         text("0/0", 34, LIGHT, "MiddleLeft", bold=True),
                         {"type": "Animator", "controller": ANIM + "hud_counter.controller"}),
                ])


def level_label():
    return node("LevelPanel", rect((0, 1), pivot=(0, 1), pos=(262, -90), size=(150, 40)), image(PANEL), children=[
        label("Level", "Level : 1", fill(8), size=22, color=LIGHT, bold=True, align="MiddleLeft"),
    ])


def bomb_timer():
    return node("BombTimer", rect((0.5, 1), pivot=(0.5, 1), pos=(170, -18), size=(200, 64)), image(PANEL),
                active=False, children=[
                    node("Icon", rect((0, 0.5), pos=(32, 0), size=(36, 36)), image(ACCENT, "icon_clock.png")),
                    node("Time", rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(56, 0), size=(-64, 0)),
                         text("05:00", 36, LIGHT, "MiddleLeft", bold=True),
                         {"type": "Animator", "controller": ANIM + "hud_timer.controller", "enabled": False}),
                ])


def bomb_counter():
    # The level manager writes "defused/total" into the first child. It hangs under the left end
    # of the ammo panel, clear of the health kit button beside it.
    return node("BombCounter", rect((1, 1), pivot=(1, 1), pos=(-266, -166), size=(200, 46)), image(PANEL),
                active=False, children=[
                    label("Count", "0/0", rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(56, 0), size=(-64, 0)), size=28,
                          bold=True, align="MiddleLeft"),
                    node("Icon", rect((0, 0.5), pos=(32, 0), size=(32, 32)), image(ACCENT, "icon_bomb.png")),
                ])


def time_running_out():
    return [
        # Below the ammo panel and the bomb counter, above the middle of the screen.
        node("TimeRunningOut", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -220), size=(420, 54)), image("#C0392BD8"),
             {"type": "AudioSource", "clip": "audio/sfx/bomb_beep_loop.wav", "loop": True, "playOnAwake": True,
              "volume": 0.7},
             {"type": "ClipPlayer", "clips": [ANIM + "hud_blink.clip"], "defaultClip": ANIM + "hud_blink.clip",
              "playAutomatically": True},
             active=False, children=[label("Text", "TIME RUNNING OUT", size=30, bold=True)]),
        node("TimeRunningOut2", fill(), active=False, children=[
            node("Top", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 14)), image("#E5484DB0")),
            node("Bottom", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 14)), image("#E5484DB0")),
            node("Left", rect((0, 0), (0, 1), pivot=(0, 0.5), size=(14, 0)), image("#E5484DB0")),
            node("Right", rect((1, 0), (1, 1), pivot=(1, 0.5), size=(14, 0)), image("#E5484DB0")),
            node("Voice", rect(), {"type": "AudioSource", "clip": "audio/voice/vo_time_running_out.ogg",
                                   "playOnAwake": True}),
        ]),
    ]


def ammo_panel():
    # Written by the weapon in hand (see hud_weapon).
    return hud_weapon.ammo_panel()


def crosshair():
    bar = "#FFFFFFE6"
    return node("Crosshair", rect((0.5, 0.5), size=(4, 4)), image("#FFFFFFFF"),
                {"type": "Animator", "controller": ANIM + "hud_crosshair.controller"},
                {"type": "CrossHairHandler"}, extra_scale=True, children=[
                    node("Top", rect((0.5, 0.5), pos=(0, 9), size=(2.5, 8)), image(bar)),
                    node("Bottom", rect((0.5, 0.5), pos=(0, -9), size=(2.5, 8)), image(bar)),
                    node("Left", rect((0.5, 0.5), pos=(-9, 0), size=(8, 2.5)), image(bar)),
                    node("Right", rect((0.5, 0.5), pos=(9, 0), size=(8, 2.5)), image(bar)),
                    node("OnEnemy", rect((0.5, 0.5), size=(30, 30)), image("#E5484DFF", "icon_target.png"),
                         active=False),
                    hud_weapon.aim_ring(),
                ])


def top_right_buttons():
    return [
        button("Pause", rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(72, 72)), None,
               [ui_call("TriggerScreenWithoutDelay", 0)], color="#0E141BC8", icon="icon_pause.png"),
        node("AutoFire", rect((1, 1), pivot=(1, 1), pos=(-104, -20), size=(72, 72)), image("#0E141BC8", raycast=True),
             {"type": "Button", "targetGraphic": "@self", "pressedColor": "#B8C4D0",
              "onClick": [ui_call("OnAutoFireClick")]}, children=[
                 node("Icon", rect((0.5, 0.5), pos=(0, 7), size=(40, 40)), image("#FFFFFF", "icon_auto_off.png")),
                 label("Caption", "AUTO", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 3), size=(72, 18)), size=14,
                       bold=True, color=DIM),
             ]),
    ]


CTF_SLOTS = 5


def ctf_strip():
    """Capture the flag: a portrait per fighter of each side (shown by the level's team sizes, crossed out
    when they fall), the two flags and the capture notice."""
    def side(name, x_sign, colour):
        slots = []
        for i in range(CTF_SLOTS):
            slots.append(node(f"Slot {i + 1}", rect((0.5, 0.5), pos=(x_sign * (40 + i * 50), 0), size=(44, 44)),
                              image("#0E141BC8"), active=False, children=[
                                  node("Portrait", fill(3), image(colour, "icon_soldier.png")),
                                  node("Cross", fill(), image("#E5484DFF", "icon_target.png"), active=False),
                              ]))
        return node(name, fill(), children=slots)

    flags = []
    for name, x, colour in (("Our Flag", -300, "#4A90E2"), ("Enemy Flag", 300, "#E5484D")):
        flags.append(node(name, rect((0.5, 0.5), pos=(x, 0), size=(44, 44)), image(colour, "icon_flag.png"),
                          active=False, children=[
                              node("Taken", rect((1, 0), pivot=(1, 0), size=(16, 16)), image("#FFD23F"),
                                   active=False),
                          ]))
    return node("CTF", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(700, 50)), children=[
        side("Players", -1, "#4A90E2"), side("Enemies", 1, "#E5484D"), *flags,
        node("Captured", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -12), size=(640, 44)), image(PANEL_SOLID),
             {"type": "AutoDisable", "duration": 4}, active=False, children=[label("Text", "", size=22)]),
    ])


def kill_feed():
    """The TDM kill feed: three slots under the top-right buttons."""
    slots = []
    for i in range(3):
        slots.append(node(f"Slot {i + 1}", rect((1, 1), pivot=(1, 1), pos=(0, -i * 40), size=(340, 36)),
                          image(PANEL), {"type": "AutoDisable", "duration": 4}, active=False, children=[
                              label("Killer", "", rect((0, 0), (0.42, 1), size=(-8, 0)), size=18, bold=True,
                                    color="#7FB8F0", align="MiddleRight"),
                              node("Weapon", rect((0.5, 0.5), size=(28, 28)), image(LIGHT, "icon_bullet.png")),
                              label("Victim", "", rect((0.58, 0), (1, 1), size=(-8, 0)), size=18, bold=True,
                                    color="#F08080", align="MiddleLeft"),
                          ]))
    feed = "HUD/KillFeed/"
    return node("KillFeed", rect((1, 1), pivot=(1, 1), pos=(-20, -172), size=(340, 120)),
                {"type": "KillGuiHandler",
                 "killHolder": [feed + f"Slot {i}" for i in (1, 2, 3)],
                 "killBy": [feed + f"Slot {i}/Killer" for i in (1, 2, 3)],
                 "killPerson": [feed + f"Slot {i}/Victim" for i in (1, 2, 3)],
                 "gunsVectorImage": [feed + f"Slot {i}/Weapon" for i in (1, 2, 3)],
                 "gunsVector": [ICONS + "icon_bullet.png", ICONS + "icon_target.png"]},
                children=slots)


def hud():
    h = node("HUD", fill(), {"type": "CanvasGroup"}, children=[
        health_panel(), enemy_counter(), level_label(), bomb_timer(), bomb_counter(), *time_running_out(), ammo_panel(),
        crosshair(), *top_right_buttons(), ctf_strip(), kill_feed(), hud_weapon.fire_ammo(),
        # The player's grenade and health kit buttons, with their cooldown rings.
        {"template": "player/GrenadeButton", "name": "GrenadeButton"},
        {"template": "player/HealthKitButton", "name": "HealthKitButton"},
        in_level_weapon_screen.hud_button(),
    ])
    return h


# ---------------------------------------------------------------- pop-ups

def popups():
    return node("Popups", fill(), children=[
        node("DamageNumbers", fill(), {"type": "FloatingTextOverlay"}),
        node("Headshot", rect((0.5, 0.5), pos=(0, 110), size=(380, 70)), image("#0E141BB0"), pop_in(),
             {"type": "AutoDisabler", "time": 1.2, "isDestroy": True}, active=False, children=[
                 node("Stripe", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 5)), image(DANGER)),
                 label("Text", "HEADSHOT!", size=44, bold=True, color="#FFD23F"),
             ]),
        node("SoloSticker", rect((0.5, 0.5), pos=(0, 230), size=(260, 64)), image("#0E141BB0"), pop_in(),
             {"type": "AutoDisable", "duration": 1.6}, active=False, children=[
                 label("Place", "1st", rect((0, 0), (0.42, 1), size=(0, 0)), size=40, bold=True, color=ACCENT,
                       align="MiddleRight"),
                 label("Kill", "KILL", rect((0.46, 0), (1, 1), size=(0, 0)), size=34, bold=True,
                       align="MiddleLeft"),
             ]),
        node("KilledSticker", rect((0.5, 0.5), pos=(0, 230), size=(320, 64)), image("#0E141BB0"), pop_in(),
             {"type": "AutoDisable", "duration": 1.6}, active=False, children=[
                 label("Text", "ENEMY DOWN", size=36, bold=True, color=ACCENT),
             ]),
        node("BombPopup", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 150), size=(620, 64)), image(PANEL_SOLID),
             pop_in(), {"type": "AutoDisable", "duration": 5}, active=False, children=[
                 node("Icon", rect((0, 0.5), pos=(40, 0), size=(40, 40)), image(ACCENT, "icon_bomb.png")),
                 label("Text", "Find and defuse every bomb before the timer runs out!",
                       rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(76, 0), size=(-90, 0)), size=22,
                       align="MiddleLeft"),
             ]),
        node("MessagePopup", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 250), size=(480, 60)), image(PANEL_SOLID),
             pop_in(), active=False, children=[label("Text", "", size=24, wrap=True)]),
        node("MineDamage", fill(), image("#C0392B66"), {"type": "AutoDisable", "duration": 0.6}, active=False),
        # Flashed by the player body when it is hurt (it drives the alpha).
        node("PainFlash", fill(), image("#C0392B00")),
        node("FadeIn", fill(), image("#000000FF"), active=False),
        node("Instructions", fill(), image("#000000A0", raycast=True), active=False, children=[
            node("Panel", rect((0.5, 0.5), size=(640, 320)), image(PANEL_SOLID), children=[
                label("Title", "CAPTURE THE FLAG", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(600, 50)),
                      size=36, bold=True, color=ACCENT),
                label("Body", "Take the enemy flag and bring it back to your base. Keep your own flag safe.",
                      rect((0.5, 0.5), pos=(0, 10), size=(560, 120)), size=24, wrap=True),
                button("Ok", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(220, 64)), "OK", [click()],
                       color="#C27417F0"),
            ]),
        ]),
    ])


# ---------------------------------------------------------------- screens

def screen_backdrop(color):
    return image(color, raycast=True)


def title_bar(caption, color, y=-28):
    return node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(0, 70)), image(color), children=[
        label("Text", caption, size=44, bold=True),
    ])


def setting_row(name, caption, y, content):
    return node(name, rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, y), size=(0, 56)), children=[
        label("Caption", caption, rect((0, 0), (0.42, 1), size=(0, 0)), size=22, color=DIM, bold=True,
              align="MiddleLeft"),
        *content,
    ])


def pause_screen():
    tips = [
        ("Tip1", "Aim for the head: headshots finish a target faster and count on your profile."),
        ("Tip2", "Stay behind cover while you reload; crouch to make yourself a smaller target."),
    ]
    settings = node("Settings", rect((0, 0), (0.5, 1), pivot=(0, 1), pos=(36, -120), size=(0, -150)), children=[
        setting_row("Sound", "SOUND", 0, [
            button("Toggle", rect((0.42, 0.5), pivot=(0, 0.5), size=(64, 52)), None,
                   [ui_call("OnSoundClick", True)], icon="icon_sound_on.png"),
        ]),
        setting_row("Music", "MUSIC", -66, [slider("Slider", rect((0.42, 0.5), pivot=(0, 0.5), size=(200, 16)),
                                                   0.6, [])]),
        setting_row("Effects", "EFFECTS", -132, [slider("Slider", rect((0.42, 0.5), pivot=(0, 0.5),
                                                                       size=(200, 16)), 0.5, [])]),
        setting_row("Touch", "TOUCH", -198, [slider("Slider", rect((0.42, 0.5), pivot=(0, 0.5), size=(200, 16)),
                                                    3, [ui_call("ToSetSensitivity")], 0.5, 10)]),
        setting_row("Look", "LOOK SPEED", -264, [
            button("Less", rect((0.42, 0.5), pivot=(0, 0.5), size=(52, 48)), "-", [click()]),
            label("Value", "3", rect((0.42, 0.5), pivot=(0, 0.5), pos=(60, 0), size=(80, 48)), size=28, bold=True),
            button("More", rect((0.42, 0.5), pivot=(0, 0.5), pos=(148, 0), size=(52, 48)), "+", [click()]),
        ]),
    ])
    actions = node("Actions", rect((0.5, 0), (1, 1), pivot=(0, 1), pos=(20, -120), size=(-56, -150)), children=[
        button("Resume", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 76)), "RESUME",
               [ui_call("BtnOnResumeClick"), click()], color="#C27417F0", caption_size=30),
        button("Restart", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -96), size=(0, 64)), "RESTART",
               [click(), ui_call("BtnOnRestartClick")]),
        button("Menu", rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -180), size=(0, 64)), "MAIN MENU",
               [click(), ui_call("BtnOnMainClick", "MM")]),
    ])
    tip_nodes = [node(n, rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 20), size=(-48, 56)), image("#1B2733E0"),
                      active=False, children=[label("Text", s, fill(12), size=20, color=DIM, wrap=True)])
                 for n, s in tips]
    return node("Pause", fill(), screen_backdrop("#05080CB8"), {"type": "PauseScreen",
                                                                "popups": ["Screens/Pause/Panel/Tip1",
                                                                           "Screens/Pause/Panel/Tip2"]},
                active=False, children=[
                    node("Panel", rect((0.5, 0.5), size=(820, 560)), image(PANEL_SOLID), children=[
                        title_bar("PAUSED", "#1B2733FF"),
                        node("Accent", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -98), size=(200, 4)),
                             image(ACCENT)),
                        settings, actions, *tip_nodes,
                    ]),
                ])


def screens():
    return node("Screens", fill(), children=[pause_screen(), *results_ui.screens()])


def loading_screen():
    return node("Loading", fill(), image("#05080CFF", raycast=True), active=False, children=[
        label("Title", "LOADING", rect((0.5, 0.5), pos=(0, 40), size=(600, 60)), size=40, bold=True),
        node("Bar", rect((0.5, 0.5), pos=(0, -20), size=(520, 14)), image("#1B2733FF"), children=[
            node("Fill", fill(), image(ACCENT, imageType="Filled", fillMethod="Horizontal", fillAmount=0.0)),
        ]),
    ])


# ---------------------------------------------------------------- the template

def manager():
    return {
        "type": UI,
        "Screens": ["Screens/Pause", "Screens/Complete", "Screens/Failed"],
        "TDMPlayerUI": [],
        "controllerUI": ["TouchControls"],
        "otherUI": ["HUD"],
        "playerJoyStick": ["TouchControls/MoveStick"],
        "popupDialog": "Popups/MessagePopup",
        "popupText": "Popups/MessagePopup/Text",
        "popupStayTime": 2.5,
        "soloModeUI": ["HUD/EnemyCounter", "HUD/Crosshair", "HUD/Ammo"],
        "btnFire": "TouchControls/Fire",
        "btnIsAutoFire": "HUD/AutoFire",
        "sensitivityHandler": "Screens/Pause/Panel/Settings/Touch/Slider",
        "onOffSprites": ["templates/mission/icons/icon_sound_off.png", "templates/mission/icons/icon_sound_on.png"],
        "btnIsMusic": "Screens/Pause/Panel/Settings/Sound/Toggle/Icon",
        "loadingScreen": "Loading",
        "progressionBar": "Loading/Bar/Fill",
        "autoFireSprites": ["templates/mission/icons/icon_auto_off.png", "templates/mission/icons/icon_auto_on.png"],
        "btnAutoFireImage": "HUD/AutoFire/Icon",
        "crossHair": "HUD/Crosshair",
        "touchControlsCanvas": "TouchControls",
        "rateUsLink": "https://play.google.com/store/apps/details?id=com.frontline.strike",
        "crossHairImages": ["HUD/Crosshair/Top", "HUD/Crosshair/Bottom", "HUD/Crosshair/Left",
                            "HUD/Crosshair/Right"],
        "onEnemyCrossHair": ["HUD/Crosshair/OnEnemy"],
    }


def build():
    root = {
        "name": "InLevelUI",
        "components": [
            {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortingOrder": 5},
            {"type": "RectTransform"},
            manager(),
        ],
        "children": [
            # The HUD's grenade button (with its count and cooldown) replaces the plain one. Crouch
            # is a plain press: the player body flips its stance on each press of "Crouch", so a
            # latching button would need two taps per change.
            {"template": "TouchControls", "name": "TouchControls",
             "overrides": {"Grenade:active": False, "Crouch:TouchButton.toggle": False}},
            hud(),
            popups(),
            in_level_weapon_screen.screen(),
            screens(),
            loading_screen(),
            enemy_placement.minimap(),
        ],
    }
    scripting_content.add_to_ui(root)
    _apply_extra_scale(root)
    return resolve_template(root)


def _apply_extra_scale(entry):
    # The crosshair starts at its off-enemy size.
    if entry.pop("extra_scale", False):
        entry["scale"] = [1.8, 1.8, 1.8]
    for c in entry.get("children", []):
        _apply_extra_scale(c)
