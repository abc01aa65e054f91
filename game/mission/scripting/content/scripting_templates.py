"""The level scripting templates and their animations (see gen_scripting_content.py).

FirstMissionTutorial is laid out for a root standing where the player starts, facing the way the
player faces (+Z ahead): the fire marker 7 m ahead, the demo enemy 12 m ahead and 3 m to the right,
the blocker 16 m ahead. Its steps follow from what the player does: the look hint's OK button, walking onto the
marker, shooting the demo enemy, changing weapon in the in-level weapon screen."""

from hud_icons import box, disc, polygon, ring, union
from ui_build import ACCENT, DIM, LIGHT, PANEL_SOLID, button, fill, image, label, node, rect, resolve_template, text

ROOT = "."
TUTORIAL = "TutorialHandlerScript"
ANIM = "templates/scripting/anim/"
ICON_DIR = "templates/scripting/icons/"

ICONS = {
    "ring": ring(0.5, 0.5, 0.4, 0.47),
    # A hand pointing up: palm, index finger with its tip, thumb, folded fingers.
    "hand": union(box(0.3, 0.5, 0.74, 0.9), box(0.42, 0.14, 0.56, 0.55), disc(0.49, 0.15, 0.07),
                  polygon([(0.3, 0.62), (0.14, 0.46), (0.2, 0.4), (0.34, 0.52)]),
                  disc(0.64, 0.5, 0.08), disc(0.72, 0.56, 0.07)),
    "arrow_up": union(polygon([(0.5, 0.08), (0.86, 0.46), (0.14, 0.46)]), box(0.38, 0.44, 0.62, 0.92)),
    "arrow_left": union(polygon([(0.08, 0.5), (0.46, 0.14), (0.46, 0.86)]), box(0.44, 0.38, 0.92, 0.62)),
}

TUTORIAL_TEXTS = [
    "Swipe on the right side of the screen to look around. Tap OK when you are ready.",
    "Use the joystick on the left to walk to the glowing marker ahead.",
    "Enemy ahead! Put your crosshair on him and tap FIRE.",
    "Good shot! Now change your weapon: tap the weapon button at the top left and pick a gun.",
    "Well done, soldier. Hostiles incoming: clear the area!",
]


def icon(name, colour=LIGHT):
    return {"type": "Image", "color": colour, "sprite": ICON_DIR + name + ".png", "preserveAspect": True,
            "raycastTarget": False}


def mesh(primitive, colour, **extra):
    c = {"type": "MeshRenderer", "primitive": primitive, "color": colour}
    c.update(extra)
    return c


def obj(name, pos=(0, 0, 0), comps=(), children=(), rot=None, scale=None, tag=None, layer=None, active=True):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def tutorial_call(op):
    return {"target": ROOT, "type": TUTORIAL, "op": op}


def canvas(name, order, children):
    return {"name": name, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortingOrder": order},
        {"type": "RectTransform"}], "children": children}


# ---------------------------------------------------------------- the first mission's tutorial

def tutorial_ui():
    highlight = "#FF9A1F2A"
    # Right of the weapon screen's button at the top left, which the weapon step points at.
    dialogue = node("Dialogue", rect((0.5, 1), pivot=(0.5, 1), pos=(40, -140), size=(740, 100)),
                    image(PANEL_SOLID), active=False, children=[
                        node("Stripe", rect((0, 0), (0, 1), pivot=(0, 0.5), size=(8, 0)), image(ACCENT)),
                        label("Title", "TRAINING", rect((0, 1), pivot=(0, 1), pos=(24, -6), size=(300, 24)),
                              size=16, color=ACCENT, bold=True, align="UpperLeft"),
                        node("Text", rect((0, 0), (1, 1), pos=(6, -8), size=(-48, -30)),
                             text("", 25, LIGHT, "MiddleLeft", wrap=True)),
                    ])
    look = node("Look Hint", fill(), active=False, children=[
        node("Area", rect((0.45, 0.12), (0.97, 0.78), size=(0, 0)), image(highlight)),
        node("Hand", rect((0.71, 0.45), size=(110, 110)), icon("hand", "#FFFFFFD0"),
             {"type": "MoveAndRotate", "velocity": [0, 0, 0], "pulse": 0.12, "pulseRate": 0.8}),
        label("Caption", "LOOK", rect((0.71, 0.45), pos=(0, -90), size=(240, 40)), size=28, bold=True,
              color=LIGHT),
        button("Ok", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 120), size=(220, 70)), "OK",
               [tutorial_call("TriggerJoyStickTutorialWithDelay")], color="#C27417F0"),
    ])
    joystick = node("Joystick Hint", fill(), active=False, children=[
        node("Area", rect((0.02, 0.04), (0.3, 0.56), size=(0, 0)), image(highlight)),
        node("Arrow", rect((0.16, 0.3), pos=(0, 130), size=(90, 90)), icon("arrow_up", "#FFD23FE0"),
             {"type": "MoveAndRotate", "pulse": 0.15, "pulseRate": 1.2}),
        node("Hand", rect((0.16, 0.3), size=(110, 110)), icon("hand", "#FFFFFFD0")),
        label("Caption", "MOVE", rect((0.16, 0.3), pos=(0, -90), size=(240, 40)), size=28, bold=True, color=LIGHT),
    ])
    # Points at the in-level weapon screen's button at the top left; drawing a weapon there (or
    # closing the screen) ends the step.
    weapon = node("Weapon Hint", fill(), active=False, children=[
        node("Highlight", rect((0, 1), pivot=(0, 1), pos=(16, -160), size=(204, 100)), image(highlight)),
        node("Arrow", rect((0, 1), pos=(264, -210), size=(64, 64)), icon("arrow_left", "#FFD23FE0"),
             {"type": "MoveAndRotate", "pulse": 0.15, "pulseRate": 1.2}),
    ])
    # Under the in-level interface (its screens cover the tutorial), over the touch controls.
    return canvas("Tutorial UI", 4, [dialogue, look, joystick, weapon])


def fire_trigger():
    # Volumes keep out of the way of shots (the player stands in this one to fire).
    return obj("Fire Trigger", (0, 0, 7), active=False, layer="Ignore Raycast", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [6, 3, 2.5], "center": [0, 1.5, 0]},
        {"type": "TriggeringFireTutorial", "effect": "Fire Trigger/Marker", "fireBoardAnimator": "Fire Board",
         "tHandler": ROOT},
    ], children=[
        obj("Marker", (0, 0.03, 0), scale=(2.6, 0.02, 2.6), comps=[
            mesh("Cylinder", "#FFD23F", lit=False, transparent=True),
            {"type": "Light", "lightType": "Point", "color": "#FFD23F", "intensity": 1.5, "range": 5},
        ]),
    ])


def fire_board():
    # The target board behind the demo enemy; its animation starts at the fire step.
    return obj("Fire Board", (5.2, 0, 14.5), rot=(0, 205, 0), comps=[
        {"type": "Animator", "controller": ANIM + "fire_board.controller", "enabled": False},
    ], children=[
        obj("Post", (0, 1.0, 0), scale=(0.12, 2.0, 0.12), comps=[mesh("Cube", "#6E4A28")]),
        obj("Board", (0, 2.3, 0), children=[
            obj("Panel", (0, 0, 0), scale=(1.6, 1.0, 0.08), comps=[mesh("Cube", "#F2F5F8")]),
            obj("Ring", (0, 0, -0.05), rot=(90, 0, 0), scale=(0.8, 0.02, 0.8), comps=[mesh("Cylinder", "#E5484D")]),
            obj("Bull", (0, 0, -0.07), rot=(90, 0, 0), scale=(0.3, 0.02, 0.3), comps=[mesh("Cylinder", "#FFD23F")]),
        ]),
    ])


def demo_enemy():
    volumes = [
        # One volume over the whole figure: a first shot from the hip should count.
        obj("Hit Volume", tag="DemoEnemy", layer="Enemy", comps=[
            {"type": "BoxCollider", "size": [0.9, 1.95, 0.6], "center": [0, 0.975, 0]}]),
    ]
    # Off to the right of the way ahead: the player turns to put the crosshair on him.
    return obj("Demo Enemy", (3, 0, 12), rot=(0, 211, 0), comps=[
        {"type": "Animator", "controller": ANIM + "demo_enemy.controller"},
    ], children=[
        obj("Figure", children=[{"template": "art/characters/EnemyPistol", "name": "Model"}]),
        *volumes,
    ])


def first_mission_tutorial():
    root = {
        "name": "FirstMissionTutorial",
        "components": [
            {"type": TUTORIAL,
             "tutorialText": TUTORIAL_TEXTS,
             "tutorialDialogue": "Tutorial UI/Dialogue",
             "desTM": "Tutorial UI/Dialogue/Text",
             # The level's own fire buttons; the placement points these at the touch controls.
             "btnFire": [],
             "lookAreaTutorial": "Tutorial UI/Look Hint",
             "joystickTutorial": "Tutorial UI/Joystick Hint",
             "fireTriggerer": "Fire Trigger",
             "weaponSwitcherTutorial": "Tutorial UI/Weapon Hint",
             "demoEnemy": "Demo Enemy",
             "SwitcherT": "Tutorial UI/Weapon Hint",
             "blocker": "Blocker",
             "enemies": "Enemies"},
            # The tutorial opens as its level comes up (the look step 12 s later).
            {"type": "CallOnEnable", "calls": [tutorial_call("TriggerLookAreaWithDelay")]},
        ],
        "children": [
            tutorial_ui(),
            fire_trigger(),
            fire_board(),
            demo_enemy(),
            # Keeps the player in the training yard until the tutorial is done. It stops feet,
            # not bullets: the range's targets stand behind it.
            obj("Blocker", (0, 1.5, 16), scale=(14, 3, 0.3), tag="concrete", layer="Ignore Raycast", comps=[
                {"type": "BoxCollider"}, mesh("Cube", "#FF9A1F40", lit=False, transparent=True)]),
            # The level's fighters; the placement puts the level's spawning under it or points
            # `enemies` at it. They come once the tutorial is done.
            obj("Enemies", active=False),
        ],
    }
    return resolve_template(root)


# ---------------------------------------------------------------- cut-scenes

SHOTS = [
    # (camera position, rotation in degrees, seconds)
    ((0, 14, -40), (18, 0, 0), 2.5),
    ((-25, 9, -18), (14, 40, 0), 2.0),
    ((-14, 4, -14), (6, 20, 0), 2.0),
    ((0, 2.2, -16), (2, 0, 0), 1.8),
    ((9, 3, -6), (8, -30, 0), 1.8),
    ((14, 7, 4), (16, -70, 0), 2.0),
    ((6, 12, 26), (28, 200, 0), 2.0),
    ((-16, 10, 28), (22, 150, 0), 2.0),
    ((-22, 5, 6), (10, 95, 0), 1.8),
    ((0, 3, -13), (4, 0, 0), 2.2),
]


def shot_camera(i, pos, rot):
    return obj(f"Shot {i}", pos, rot=rot, active=False, comps=[
        {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 400, "depth": 10,
         "skyTopColor": "#4F86C6", "skyHorizonColor": "#E6D3AA", "skyBottomColor": "#C9A46C"}])


def cut_scene(name, shots, game_data_calls=None, skip=True, bars_caption="OPERATION DESERT DAWN", at="",
              hold_last_shot=False):
    """A cut-scene object; `at` is its path below the template root when it is not the root."""
    shot_paths = [f"{at}Cut Scene/Shots/Shot {i}" for i in range(len(shots))]
    ui_children = [
        node("Bar Top", rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 80)), image("#000000FF")),
        node("Bar Bottom", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 80)), image("#000000FF")),
        label("Caption", bars_caption, rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 20), size=(0, 40)), size=26,
              bold=True, color=DIM),
    ]
    if skip:
        ui_children.append(button("Skip", rect((1, 1), pivot=(1, 1), pos=(-24, -14), size=(150, 52)), "SKIP",
                                  [{"target": at.rstrip("/") or ROOT, "type": "CutSceneHandler",
                                    "op": "skipCutscene"}],
                                  color="#2A3846F0", caption_size=22, active=False))
    game_data = obj("Game Data", active=False,
                    comps=[{"type": "CallOnEnable", "calls": game_data_calls}] if game_data_calls else [])
    if hold_last_shot:
        # The view stays on the last shot while what follows comes up.
        pos, rot, _ = shots[-1]
        game_data["position"], game_data["rotation"] = list(pos), list(rot)
        game_data["components"].insert(0, shot_camera(0, pos, rot)["components"][0])
    root = {
        "name": name,
        "components": [{
            "type": "CutSceneHandler", "cutScene": at + "Cut Scene", "gameData": at + "Game Data",
            "shotObjects": shot_paths, "duration": [s[2] for s in shots],
            "skipbutton": at + "Cut Scene/Bars/Skip" if skip else None,
        }],
        "children": [
            obj("Cut Scene", children=[
                obj("Shots", children=[shot_camera(i, p, r) for i, (p, r, _) in enumerate(shots)]),
                canvas("Bars", 7, ui_children),
            ]),
            game_data,
        ],
    }
    return root


def cut_scene_rig():
    """The opening cut-scene: ten shots over the level, then `Game Data` (an empty object: the
    placement points `gameData` at what play needs, or puts it under Game Data)."""
    return resolve_template(cut_scene("CutSceneRig", SHOTS))


# ---------------------------------------------------------------- the end of a scripted level

CLOSING_SHOTS = [
    # Around the police chief, who stands 3 m past the volume facing it.
    ((0, 1.7, 0.8), (2, 0, 0), 1.6),
    ((1.6, 1.6, 1.2), (2, -42, 0), 1.4),
    ((-1.8, 1.8, 1.0), (4, 42, 0), 1.4),
    ((0, 1.65, 1.8), (0, 0, 0), 1.2),
    ((0, 2.2, -1.5), (8, 0, 0), 1.2),
    ((3, 2.5, -1), (8, -37, 0), 1.2),
    ((-3, 3, -2), (12, 31, 0), 1.2),
    ((0, 4, -4), (16, 0, 0), 1.2),
    ((2, 6, -6), (22, -12, 0), 1.2),
    ((0, 9, -9), (28, 0, 0), 1.5),
]


def end_detector():
    """The goal of a scripted level, laid out around its volume: the police chief waits 3 m past it
    facing back; walking in freezes the player, he talks, and the closing cut-scene runs; its end
    raises the mission complete screen (5 s of real time later)."""
    closing = cut_scene("Closing Cut Scene", CLOSING_SHOTS, skip=False, bars_caption="MISSION ACCOMPLISHED",
                        at="Closing Cut Scene/", hold_last_shot=True,
                        game_data_calls=[{"target": ROOT, "type": "Env_1Level10EndDetectorScript",
                                          "op": "TriggerMissionCompleteScreen"}])
    closing["active"] = False
    root = {
        "name": "EndDetector",
        "layer": "Ignore Raycast",
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [4, 3, 3], "center": [0, 1.5, 0]},
            {"type": "Env_1Level10EndDetectorScript", "policeChiefAnimator": "Police Chief", "effect": "Goal Marker",
             "tpsPlayerPos": "Player Stand", "cutSceneData": ["Closing Cut Scene"], "objToEnable": [],
             "objToDisable": []},
        ],
        "children": [
            obj("Goal Marker", (0, 0.03, 0), scale=(3.0, 0.02, 3.0), comps=[
                mesh("Cylinder", "#3FB950", lit=False, transparent=True),
                {"type": "Light", "lightType": "Point", "color": "#3FB950", "intensity": 1.5, "range": 6}]),
            obj("Police Chief", (0, 0, 3), rot=(0, 180, 0), comps=[
                {"type": "Animator", "controller": ANIM + "police_chief.controller"}],
                children=[obj("Figure", children=[{"template": "art/characters/Soldier", "name": "Model"}])]),
            obj("Player Stand", (0, 0, 0.5)),
            closing,
        ],
    }
    return resolve_template(root)


def templates():
    return {
        "FirstMissionTutorial": first_mission_tutorial(),
        "CutSceneRig": cut_scene_rig(),
        "EndDetector": end_detector(),
    }


# ---------------------------------------------------------------- animations

def clip(name, curves, loop=False, length=None):
    c = {"name": name, "loop": loop, "curves": curves}
    if length is not None:
        c["length"] = length
    return c


def curve(target, keys, interpolation="smooth"):
    return {"target": target, "interpolation": interpolation, "keys": keys}


def animations():
    return {
        # The demo enemy stands guard, swaying, while "isTrue"; then he falls back.
        "demo_enemy_guard.clip": clip("demo_enemy_guard", [
            curve("Figure:localRotation", [[0, [0, -6, 0]], [1.2, [0, 6, 0]], [2.4, [0, -6, 0]]]),
        ], loop=True),
        "demo_enemy_fall.clip": clip("demo_enemy_fall", [
            curve("Figure:localRotation", [[0, [0, 0, 0]], [0.5, [-88, 0, 0]]]),
            curve("Figure:localPosition", [[0, [0, 0, 0]], [0.5, [0, 0.1, 0.3]]]),
        ]),
        "demo_enemy.controller": {
            "parameters": [{"name": "isTrue", "type": "bool", "default": True}],
            "defaultState": "Guard",
            "states": [{"name": "Guard", "clip": ANIM + "demo_enemy_guard.clip"},
                       {"name": "Fall", "clip": ANIM + "demo_enemy_fall.clip"}],
            "transitions": [{"from": "Guard", "to": "Fall", "duration": 0.1,
                             "conditions": [{"parameter": "isTrue", "mode": "ifNot"}]}],
        },
        # The fire board bobs to draw the eye.
        "fire_board_bob.clip": clip("fire_board_bob", [
            curve("Board:localScale", [[0, [1, 1, 1]], [0.4, [1.15, 1.15, 1]], [0.8, [1, 1, 1]]]),
        ], loop=True),
        "fire_board.controller": {
            "defaultState": "Bob",
            "states": [{"name": "Bob", "clip": ANIM + "fire_board_bob.clip"}],
            "transitions": [],
        },
        # The police chief stands at ease, then talks with his hands ("isTalk").
        "police_chief_idle.clip": clip("police_chief_idle", [
            curve("Figure:localRotation", [[0, [0, 0, 0]], [1.5, [1.5, 0, 0]], [3, [0, 0, 0]]]),
        ], loop=True),
        "police_chief_talk.clip": clip("police_chief_talk", [
            curve("Figure:localRotation", [[0, [0, 0, 0]], [0.4, [4, 8, 0]], [0.8, [0, -6, 0]], [1.2, [3, 4, 0]],
                                           [1.6, [0, 0, 0]]]),
        ], loop=True),
        "police_chief.controller": {
            "parameters": [{"name": "isTalk", "type": "trigger"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": ANIM + "police_chief_idle.clip"},
                       {"name": "Talk", "clip": ANIM + "police_chief_talk.clip"}],
            "transitions": [{"from": "Idle", "to": "Talk", "duration": 0.2, "conditions": [{"parameter": "isTalk"}]}],
        },
    }
