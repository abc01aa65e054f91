"""The end of a won level in "GamePlay_Env_1": the player's soldier dancing in the yard under a last
camera, the victory banner and the victory tag that opens the mission complete screen, and the
dance animations.

objects() gives the scene entries; anim_files() the clips and the dancer's state machine (written
beside the other mission animations)."""

import math

from ui_build import ANIM, LIGHT, label, node, rect

DANCE_ROOT = "Victory Dance"
END_OF_LEVEL = "End Of Level"
VICTORY_UI = "Victory UI"
DANCE_SPOT = (0.0, 0.0, -2.0)
DANCER_YAW = 180  # facing the gate, where the camera views stand
DANCE_LENGTH = 6.0
EQUIP_TIME = 1.0
TUNES = [f"audio/music/dance_{i}.ogg" for i in range(5)]

# The soldier's joints and their rest rotations (the art kit's rifle-holding pose).
REST = {
    "Hips": [0, 0, 0],
    "Hips/LegL": [-8, 0, -3],
    "Hips/LegL/Knee": [10, 0, 0],
    "Hips/LegR": [6, 0, 3],
    "Hips/LegR/Knee": [6, 0, 0],
    "Hips/Torso": [0, 20, 0],
    "Hips/Torso/Head": [0, -20, 0],
    "Hips/Torso/ArmL": [-62.6951, 66.3999, -42.9715],
    "Hips/Torso/ArmL/Elbow": [-5.1284, 0, 0],
    "Hips/Torso/ArmR": [-37.5975, -62.8506, 31.8955],
    "Hips/Torso/ArmR/Elbow": [-66.1152, 0, 0],
}
HIPS_HEIGHT = 0.94
# The soldier's own carbine, in its right hand.
HAND_WEAPON = "Model/Hips/Torso/ArmR/Elbow/Hand/Weapon"


def look_at(frm, to):
    """Euler angles (degrees) of a camera at frm looking at to (+Z forward, +X pitch down)."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def world(local):
    """A point given in front of the dancer (+Z towards the cameras) in scene coordinates."""
    x, y, z = local
    return [DANCE_SPOT[0] - x, DANCE_SPOT[1] + y, DANCE_SPOT[2] - z]


VIEWS = [("Front", (0, 1.4, 2.7)), ("Left", (-2.0, 1.2, 2.0)), ("Right", (2.1, 1.7, 1.9))]
LOOK_TARGET = (0, 1.05, 0)


# ---------------------------------------------------------------- animations

def _curve(joint, keys, prop="localRotation"):
    target = "Model/" + joint + ":" + prop
    return {"target": target, "interpolation": "smooth", "keys": keys}


# The rifle on the back hangs from a copy of the hips and torso joints ("Sling"), which every
# clip moves with the soldier's own, so the rifle follows the body.
SLING = {"Hips": "Sling", "Hips/Torso": "Sling/Torso"}


def _with_sling(curves):
    out = list(curves)
    for c in curves:
        joint, prop = c["target"][len("Model/"):].split(":")
        if joint in SLING:
            out.append(dict(c, target=SLING[joint] + ":" + prop))
    return out


def _rest_curves(length):
    curves = [_curve(j, [[0, r], [length, r]]) for j, r in REST.items()]
    curves.append(_curve("Hips", [[0, [0, HIPS_HEIGHT, 0]], [length, [0, HIPS_HEIGHT, 0]]], "localPosition"))
    return _with_sling(curves)


def _beats(poses, beat, length=DANCE_LENGTH):
    """Keys cycling through poses (one per beat) from 0 to length, ending on the first pose."""
    keys, t, i = [], 0.0, 0
    while t < length - 1e-6:
        keys.append([round(t, 3), poses[i % len(poses)]])
        t += beat
        i += 1
    keys.append([length, poses[0]])
    return keys


def _dance(name, moves, beat):
    """A dance: for each joint a list of poses stepped every beat; joints not named keep rest."""
    curves = []
    for joint, rest in REST.items():
        curves.append(_curve(joint, _beats(moves.get(joint, [rest]), beat)))
    hips = moves.get("position", [[0, HIPS_HEIGHT, 0]])
    curves.append(_curve("Hips", _beats(hips, beat), "localPosition"))
    return {"name": name, "length": DANCE_LENGTH, "loop": False, "curves": _with_sling(curves),
            "events": [{"time": DANCE_LENGTH - 0.05, "function": "ToSetWeapon"}]}


UP_L, OUT_L, DOWN_L = [0, 0, -165], [0, 0, -95], [0, 0, -20]
UP_R, OUT_R, DOWN_R = [0, 0, 165], [0, 0, 95], [0, 0, 20]
FWD = [-85, 0, 0]

DANCES = [
    # Arms wave overhead while the hips sway.
    {"Hips/Torso/ArmL": [UP_L, OUT_L], "Hips/Torso/ArmR": [OUT_R, UP_R],
     "Hips/Torso/ArmL/Elbow": [[0, 0, 0], [-40, 0, 0]], "Hips/Torso/ArmR/Elbow": [[-40, 0, 0], [0, 0, 0]],
     "Hips": [[0, 18, 6], [0, -18, -6]], "Hips/Torso": [[0, 0, -6], [0, 0, 6]],
     "position": [[0, HIPS_HEIGHT, 0], [0, HIPS_HEIGHT - 0.05, 0]]},
    # Knee bounce with the arms pumping forward.
    {"Hips/LegL": [[-35, 0, -4], [-8, 0, -3]], "Hips/LegL/Knee": [[60, 0, 0], [10, 0, 0]],
     "Hips/LegR": [[-35, 0, 4], [6, 0, 3]], "Hips/LegR/Knee": [[60, 0, 0], [6, 0, 0]],
     "Hips/Torso/ArmL": [FWD, [-150, 0, -10]], "Hips/Torso/ArmR": [[-150, 0, 10], FWD],
     "Hips/Torso": [[20, 0, 0], [0, 0, 0]],
     "position": [[0, HIPS_HEIGHT - 0.2, 0.05], [0, HIPS_HEIGHT, 0]]},
    # A spin with the arms out.
    {"Hips": [[0, 0, 0], [0, 120, 0], [0, 240, 0]], "Hips/Torso/ArmL": [OUT_L], "Hips/Torso/ArmR": [OUT_R],
     "Hips/Torso/ArmL/Elbow": [[0, 0, 0]], "Hips/Torso/ArmR/Elbow": [[0, 0, 0]],
     "Hips/Torso": [[0, 0, 0]], "Hips/LegL": [[-8, 0, -12]], "Hips/LegR": [[6, 0, 12]],
     "position": [[0, HIPS_HEIGHT, 0], [0, HIPS_HEIGHT + 0.04, 0], [0, HIPS_HEIGHT, 0]]},
    # Side steps with one fist in the air.
    {"position": [[-0.25, HIPS_HEIGHT, 0], [0.25, HIPS_HEIGHT, 0]], "Hips/Torso": [[0, 0, 12], [0, 0, -12]],
     "Hips/Torso/ArmR": [UP_R, [0, 0, 140]], "Hips/Torso/ArmR/Elbow": [[-20, 0, 0], [-70, 0, 0]],
     "Hips/Torso/ArmL": [[0, 0, -30], [0, 0, -50]], "Hips/LegL": [[-8, 0, -14], [-8, 0, 0]],
     "Hips/LegR": [[6, 0, 0], [6, 0, 14]]},
    # The robot: stiff turns with bent elbows.
    {"Hips/Torso": [[0, 35, 0], [0, -35, 0]], "Hips/Torso/Head": [[0, -35, 0], [0, 35, 0]],
     "Hips/Torso/ArmL": [[0, 0, -80], [-90, 0, -20]], "Hips/Torso/ArmL/Elbow": [[-90, 0, 0], [0, 0, 0]],
     "Hips/Torso/ArmR": [[-90, 0, 20], [0, 0, 80]], "Hips/Torso/ArmR/Elbow": [[0, 0, 0], [-90, 0, 0]]},
]
BEATS = [0.5, 0.42, 0.6, 0.5, 0.5]


def anim_files():
    out = {
        # The soldier shoulders the rifle before the dance...
        "dance_equip.clip": {"name": "dance_equip", "length": EQUIP_TIME + 0.2, "loop": False,
                             "curves": _rest_curves(EQUIP_TIME + 0.2),
                             "events": [{"time": EQUIP_TIME, "function": "ToSetWeapon"}]},
        # ...and takes it again after; then the victory tag comes up.
        "dance_rifle_idle.clip": {"name": "dance_rifle_idle", "length": 1.0, "loop": False,
                                  "curves": _rest_curves(1.0),
                                  "events": [{"time": 0.6, "function": "ShowVictoryTag"}]},
        # The victory banner drops in; the tag slams down, then opens the mission complete screen.
        "victory_banner.clip": {"name": "victory_banner", "loop": False, "curves": [
            {"target": "localScale", "interpolation": "smooth",
             "keys": [[0, [2.4, 2.4, 1]], [0.25, [0.92, 0.92, 1]], [0.4, [1, 1, 1]]]},
            {"target": "Text:Text.color", "channel": "a", "keys": [[0, 0], [0.2, 1]]},
        ]},
        "victory_tag.clip": {"name": "victory_tag", "length": 2.2, "loop": False, "curves": [
            {"target": "localScale", "interpolation": "smooth",
             "keys": [[0, [3, 3, 1]], [0.2, [0.9, 0.9, 1]], [0.32, [1, 1, 1]], [2.2, [1, 1, 1]]]},
        ], "events": [{"time": 0.2, "function": "TriggerSlam"}, {"time": 2.0, "function": "TriggerMCScreen"}]},
    }
    states = [{"name": "Equip", "clip": ANIM + "dance_equip.clip"}]
    transitions = []
    for i, (moves, beat) in enumerate(zip(DANCES, BEATS)):
        out[f"dance_{i}.clip"] = _dance(f"dance_{i}", moves, beat)
        states.append({"name": f"Dance {i}", "clip": ANIM + f"dance_{i}.clip"})
        transitions.append({"from": "Equip", "to": f"Dance {i}", "duration": 0.25,
                            "conditions": [{"parameter": "DanceID", "mode": "equals", "threshold": i}]})
        transitions.append({"from": f"Dance {i}", "to": "RifleIdle", "duration": 0.3,
                            "conditions": [{"parameter": "rifleIdle"}]})
    states.append({"name": "RifleIdle", "clip": ANIM + "dance_rifle_idle.clip"})
    out["dancer.controller"] = {
        "parameters": [{"name": "DanceID", "type": "int", "default": -1}, {"name": "rifleIdle", "type": "trigger"}],
        "defaultState": "Equip",
        "states": states,
        "transitions": transitions,
    }
    return out


# ---------------------------------------------------------------- scene objects

def _dancer():
    base = DANCE_ROOT + "/Spot/Dancer/"
    return {"name": "Dancer", "rotation": [0, DANCER_YAW, 0], "components": [
        {"type": "Animator", "controller": ANIM + "dancer.controller"},
        # The dance tunes' own source (its fades are not overridden by the saved music volume).
        {"type": "AudioSource", "playOnAwake": False, "loop": True, "volume": 0},
        {"type": "DancePlayerHandler", "handweapon": base + HAND_WEAPON, "backDemoweapon": base + "Sling/Torso/Rifle On Back",
         "danceSFX": TUNES, "victoryTagHolder": VICTORY_UI + "/Tag",
         "viewPoints": [DANCE_ROOT + "/Views/" + n for n, _ in VIEWS], "lastCam": DANCE_ROOT + "/Camera",
         "musicSource": base[:-1]},
    ], "children": [
        {"template": "art/characters/Soldier", "name": "Model"},
        {"name": "Sling", "position": [0, HIPS_HEIGHT, 0], "components": [], "children": [
            {"name": "Torso", "position": [0, 0.08, 0], "rotation": REST["Hips/Torso"], "components": [], "children": [
                {"template": "art/weapons/Carbine", "name": "Rifle On Back", "position": [0.1, 0.12, -0.2],
                 "rotation": [-100, 0, 0], "active": False},
            ]},
        ]},
    ]}


def _views():
    target = world(LOOK_TARGET)
    kids = []
    for name, local in VIEWS:
        pos = world(local)
        kids.append({"name": name, "position": [round(v, 3) for v in pos], "rotation": look_at(pos, target),
                     "components": []})
    return {"name": "Views", "components": [], "children": kids}


def dance_scene():
    """The dancer, the camera views and the last camera; off until the level is won."""
    front = world(VIEWS[0][1])
    return {"name": DANCE_ROOT, "active": False, "components": [
        {"type": "PlayerDanceManagerScript", "viewHolder": [DANCE_ROOT + "/Views/" + n for n, _ in VIEWS],
         "cameraHandler": DANCE_ROOT + "/Camera", "playerDanceHandler": DANCE_ROOT + "/Spot/Dancer",
         "playerCamScript": "Player/Head/MainCamera"},
    ], "children": [
        {"name": "Spot", "position": list(DANCE_SPOT), "components": [], "children": [_dancer()]},
        _views(),
        {"name": "Camera", "position": [round(v, 3) for v in front], "rotation": look_at(front, world(LOOK_TARGET)),
         "tag": "MainCamera", "components": [
             {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 400,
              "skyTopColor": "#4F86C6", "skyHorizonColor": "#E6D3AA", "skyBottomColor": "#C9A46C"},
             {"type": "AudioListener"},
         ]},
    ]}


def victory_ui():
    """The victory banner (after the HUD gives way) and the victory tag (after the dance)."""
    banner = node("Banner", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(720, 120)),
                  {"type": "ClipPlayer", "clips": [ANIM + "victory_banner.clip"],
                   "defaultClip": ANIM + "victory_banner.clip", "playAutomatically": True},
                  active=False, children=[
                      node("Back", rect((0, 0.5), (1, 0.5), size=(0, 84)),
                           {"type": "Image", "color": "#0E141BB0", "raycastTarget": False}),
                      node("Stripe", rect((0.5, 0.5), pos=(0, -44), size=(420, 5)),
                           {"type": "Image", "color": "#FF9A1FFF", "raycastTarget": False}),
                      label("Text", "VICTORY!", rect((0, 0), (1, 1), size=(0, 0)), size=76, bold=True,
                            color="#FFD23F"),
                  ])
    tag = node("Tag", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 90), size=(640, 96)),
               {"type": "ClipPlayer", "clips": [ANIM + "victory_tag.clip"], "defaultClip": ANIM + "victory_tag.clip",
                "playAutomatically": True},
               {"type": "VictorySoloTagHandlerScript", "missionCompleteScreen": "InLevelUI/Screens/Complete",
                "player": DANCE_ROOT + "/Spot/Dancer"},
               active=False, children=[
                   node("Back", rect((0, 0), (1, 1), size=(0, 0)),
                        {"type": "Image", "color": "#2E8B45E8", "raycastTarget": False}),
                   label("Text", "MISSION ACCOMPLISHED", rect((0, 0), (1, 1), size=(0, 0)), size=46, bold=True,
                         color=LIGHT),
               ])
    return {"name": VICTORY_UI, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortingOrder": 4},
        {"type": "RectTransform"},
    ], "children": [banner, tag]}


def end_of_level():
    return {"name": END_OF_LEVEL, "components": [
        {"type": "PLayerEndDanceHandlerScript",
         "objToDisable": ["Player", "InLevelUI/TouchControls", "InLevelUI/Popups/Headshot",
                          "InLevelUI/Popups/SoloSticker", "InLevelUI/Popups/KilledSticker"],
         "itemToDisable2": ["InLevelUI/HUD"], "lastCam": DANCE_ROOT, "victory_image": VICTORY_UI + "/Banner"},
    ]}


def objects():
    return [dance_scene(), victory_ui(), end_of_level()]


def ui_overrides():
    """Bindings of the in-level interface's complete screen to the victory objects of the scene."""
    return {"Screens/Complete:MissionCompleteHandlerScript.victory": VICTORY_UI}
