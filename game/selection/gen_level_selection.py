#!/usr/bin/env python3
"""Writes content/templates/LevelSelection.json: the main menu's level choice screens, built
from the small tables below (environments, TDM maps, Capture The Flag teams).

The template's top-level panels are the menu hub's screens and overlays:
  LevelScreen       level choice (environments, the 42-level grid on two pages, difficulty list)
  DifficultyScreen  the difficulty choice before the first level of an install
  TDMMapScreen      the ten TDM maps with their entry fees
  CTFPreview        the two teams of a Capture The Flag level, shown before it loads
  Loading           the loading screen and its bar
Every panel starts hidden; the menu hub shows them. Buttons that belong to the hub (back, play,
TDMID) go through each screen's MenuHubRelay.

Usage: gen_level_selection.py CONTENT_DIR [OUTPUT]   (OUTPUT defaults to the template's path)
"""
import json
import sys
from pathlib import Path

ENVIRONMENTS = [
    ("Desert Outpost", "Sun-bleached bunkers on the edge of the dunes. Clear the outpost and hold the supply road."),
    ("Harbour Docks", "Container stacks and cranes by the water. Fight through the yards before the ships sail."),
    ("Frozen Base", "A research station buried in snow. Move fast: the storm hides the enemy as well as you."),
    ("Jungle Camp", "Dense cover and rope bridges. Hunt down the rebel camp hidden under the canopy."),
    ("City Ruins", "Broken streets and gutted offices. Every window can hide a sniper."),
    ("Mountain Pass", "Narrow roads along the cliffs. Take the checkpoints one by one up to the summit."),
    ("Oil Refinery", "Pipes, tanks and catwalks. Mind your shots: some of it burns."),
]
LEVELS = 42            # per environment, on two pages
PER_PAGE = 21          # 7 columns x 3 rows
COLUMNS = 7
CTF_LEVELS = 10        # Capture The Flag shows the first ten
CTF_WAIT = 3.0         # seconds the team preview stays
TDM_MAPS = [           # name, entry fee in coins, preview colour
    ("Dust Yard", 0, "#8A6F4A"), ("Dockside", 0, "#3E6A86"), ("Cold Storage", 100, "#7FA3B8"),
    ("Greenline", 150, "#4F7A3E"), ("Downtown", 200, "#6B6F78"), ("Ridge", 300, "#7C6650"),
    ("Refinery", 400, "#8A5A3A"), ("Warehouse", 500, "#5A5248"), ("Rail Depot", 750, "#6E4B46"),
    ("Airfield", 1000, "#56708A"),
]
CALL_SIGNS = ["Viper", "Nomad", "Ghost", "Falcon", "Rook", "Saber", "Hawk", "Raven", "Cobra", "Wolf",
              "Blaze", "Frost", "Titan", "Jackal", "Mako", "Onyx", "Shade", "Talon", "Bishop", "Drake"]

# Palette shared with the consent and splash scenes.
BG, HEADER, PANEL, BUTTON = "#10161E", "#182230", "#223041", "#3B4A5E"
ORANGE, ORANGE_LIGHT, TEXT, TEXT_DIM, DARK_TEXT = "#FF9A1F", "#FFB23F", "#E6EDF5", "#9FB0C3", "#1A1208"


# ---------------------------------------------------------------- building blocks

def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    """A RectTransform entry; values equal to the component's defaults are left out."""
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


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def call(target, type_, op, arg=None):
    c = {"target": target, "type": type_, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def relay(target, op):
    return call(target, "MenuHubRelay", "Relay", op)


def label(value, size=26, color=TEXT, bold=True, align="MiddleCenter"):
    return obj("Label", [fill(), text(value, size, color, align, bold)])


def button(name, rt, color, on_click, caption=None, caption_color=TEXT, caption_size=28, children=None,
           interactable=True):
    b = {"type": "Button", "onClick": on_click}
    if not interactable:
        b["interactable"] = False
    kids = list(children or [])
    if caption is not None:
        kids.append(label(caption, caption_size, caption_color))
    return obj(name, [rt, image(color, raycast=True), b], kids)


def frame(name, color, thickness=4, active=True):
    """An outline: four bars along the parent's edges."""
    t = thickness
    bars = [obj("Top", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, t)), image(color)]),
            obj("Bottom", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, t)), image(color)]),
            obj("Left", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (t, 0)), image(color)]),
            obj("Right", [rect((1, 0), (1, 1), (1, 0.5), (0, 0), (t, 0)), image(color)])]
    return obj(name, [fill()], bars, active)


def padlock_parts(y=0, scale=1.0, color=TEXT_DIM):
    """A padlock from three plain images: shackle loop, its opening, body."""
    s = scale
    return [obj("Shackle", [rect(pos=(0, y + 9 * s), size=(22 * s, 24 * s)), image(color)]),
            obj("Opening", [rect(pos=(0, y + 7 * s), size=(12 * s, 16 * s)), image("#06090D")]),
            obj("Body", [rect(pos=(0, y - 6 * s), size=(30 * s, 22 * s)), image(color)])]


def lock_overlay(name="Lock", caption=None, scale=1.0, at=(0, 0)):
    """A dark veil with a padlock (and a caption under it) at `at` from the middle."""
    x, y = at
    kids = padlock_parts(y + (8 if caption else 0), scale)
    for k in kids:
        k["components"][0]["anchoredPosition"] = [x, k["components"][0].get("anchoredPosition", [0, 0])[1]]
    if caption:
        kids.append(obj("Caption", [rect((0.5, 0.5), pos=(x, y - 26 * scale), size=(220, 24)),
                                    text(caption, 16, TEXT_DIM, bold=True)]))
    return obj(name, [fill(), image("#06090DC8", raycast=True)], kids)


def shortcuts(pairs, blocked_by=None):
    """Keyboard and gamepad inputs for a screen's buttons: (input, button path) pairs."""
    c = {"type": "ButtonShortcuts", "inputs": [i for i, _ in pairs], "buttons": [b for _, b in pairs]}
    if blocked_by:
        c["blockedBy"] = blocked_by
    return c


def header(title, back_target, back_op, extra=None):
    kids = [
        button("Back", rect((0, 1), pivot=(0, 1), pos=(24, -16), size=(168, 64)), BUTTON,
               [relay(back_target, back_op)], "BACK", caption_size=26),
        obj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -12), size=(760, 72)), text(title, 40, TEXT, bold=True)]),
    ]
    return obj("Header", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96)), image(HEADER)], kids + (extra or []))


# The menu's ad banner takes the bottom 60 units of the screen; Play stands above it.
BANNER_CLEARANCE = 72


def play_button(on_click, caption="PLAY"):
    return button("Play", rect((1, 0), pivot=(1, 0), pos=(-24, BANNER_CLEARANCE), size=(260, 80)), ORANGE, on_click,
                  caption,
                  DARK_TEXT, 34)


# ---------------------------------------------------------------- level screen

def level_path(i):
    page = 1 if i < PER_PAGE else 2
    return f"LevelScreen/LevelArea/Scroll/Grid/Page{page}/Level {i + 1}"


def level_button(i):
    col, row = (i % PER_PAGE) % COLUMNS, (i % PER_PAGE) // COLUMNS
    size, gap = 92, 11
    x = col * (size + gap) + size / 2 - (COLUMNS * size + (COLUMNS - 1) * gap) / 2
    y = -(row * (size + gap)) - size / 2 + (3 * size + 2 * gap) / 2
    return obj(f"Level {i + 1}", [
        rect(pos=(x, y), size=(size, size)), image(PANEL, raycast=True),
        {"type": "Button", "interactable": False,
         "onClick": [call("LevelScreen", "LevelSelectionHandler", "BtnOnLevelClick", i)]}], [
        # The handler writes "LEVEL n" into the second child.
        obj("Selected", [fill(), image("#FF9A1F38")], [
            obj("Bar", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 8)), image(ORANGE)])], active=False),
        obj("Label", [rect((0.5, 0.5), pos=(0, 10), size=(84, 60)), text(f"LEVEL {i + 1}", 19, TEXT, bold=True)]),
        lock_overlay(scale=0.6, at=(0, -28)),
    ])


def environment_button(i, name):
    n = i + 1
    y = -112 - i * 76
    progress = {"type": "EnvironmentProgressBar", "totalLevels": 41,
                "progressBar": f"LevelScreen/Environments/Env {n}/Progress/Fill",
                "progressText": f"LevelScreen/Environments/Env {n}/Percent",
                "environmentIDSolo": f"Env_{n}", "environmentIDBombDefusal": f"Env_{n}{n}",
                "environmentIDFlag": f"Env_{n}{n}{n}"}
    return obj(f"Env {n}", [
        rect((0, 1), pivot=(0, 1), pos=(24, y), size=(388, 68)), image(PANEL, raycast=True),
        {"type": "Button", "interactable": False,
         "onClick": [call("LevelScreen", "LevelSelectionHandler", "OnEnvClickByID", i)]}, progress], [
        obj("Highlight", [fill(), image("#FF9A1F2E")], [
            obj("Stripe", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (8, 0)), image(ORANGE)])], active=False),
        obj("Shine", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 3)), image("#FFFFFF30")], active=False),
        obj("Name", [rect((0, 1), pivot=(0, 1), pos=(22, -6), size=(280, 34)), text(name.upper(), 24, TEXT, "MiddleLeft", True)]),
        obj("Progress", [rect((0, 0), pivot=(0, 0), pos=(22, 12), size=(260, 12)), image("#0D141C")], [
            obj("Fill", [fill(), image(ORANGE, imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
        obj("Percent", [rect((1, 0), pivot=(1, 0), pos=(-16, 4), size=(80, 30)), text("0%", 22, ORANGE_LIGHT, "MiddleRight", True)]),
        lock_overlay(caption="LOCKED", at=(150, 0)),
    ])


def difficulty_dropdown():
    names = ["EASY", "MEDIUM", "HARD"]
    items = []
    for d, name in enumerate(names):
        items.append(button(name.title(), rect((0.5, 1), pivot=(0.5, 1), pos=(0, -d * 68), size=(240, 64)), PANEL,
                            [call("LevelScreen/Difficulty", "DifficultyScript", "OnDifficulty", d),
                             call("LevelScreen/Difficulty", "DifficultyScript", "OnBackClick")],
                            children=[frame("Highlight", ORANGE, 4, active=False),
                                      label(name, 24, TEXT)]))
    script = {"type": "DifficultyScript", "mainText": "LevelScreen/Difficulty/Button/Value",
              "names": names, "container": "LevelScreen/Difficulty/List", "btn": "LevelScreen/Difficulty/Button",
              "highlighters": [f"LevelScreen/Difficulty/List/{n.title()}/Highlight" for n in names]}
    return obj("Difficulty", [rect((1, 1), pivot=(1, 1), pos=(-24, -16), size=(240, 64)), script], [
        obj("Caption", [rect((0, 0.5), pivot=(1, 0.5), pos=(-12, 0), size=(160, 40)),
                        text("DIFFICULTY", 20, TEXT_DIM, "MiddleRight", True)]),
        button("Button", fill(), BUTTON, [call("LevelScreen/Difficulty", "DifficultyScript", "OnDifficultyClick")],
               children=[obj("Value", [rect((0.5, 0.5), pos=(-14, 0), size=(190, 60)), text("EASY", 26, ORANGE_LIGHT, bold=True)]),
                         obj("Arrow", [rect((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(24, 24)), text("v", 22, TEXT_DIM, bold=True)])]),
        obj("List", [rect((0.5, 0), (0.5, 0), (0.5, 1), (0, -6), (240, 3 * 68)), image("#0D141CF0", raycast=True)],
            items, active=False),
    ])


def level_screen():
    pages = []
    for page in (1, 2):
        first = (page - 1) * PER_PAGE
        pages.append(obj(f"Page{page}", [fill()], [level_button(i) for i in range(first, first + PER_PAGE)],
                         active=page == 1))
    area_size = (832, 330)
    area = obj("LevelArea", [rect((1, 1), pivot=(1, 1), pos=(-24, -112), size=area_size)], [
        obj("Scroll", [rect(size=(712, 330)), image("#00000000", raycast=True),
                       {"type": "ScrollRect", "content": "LevelScreen/LevelArea/Scroll/Grid",
                        "horizontal": False, "vertical": True}], [
            obj("Grid", [fill()], pages)]),
        # Capture The Flag moves the grid here: its ten levels sit in the middle of the area.
        obj("CTFSpot", [rect(pos=(0, -52), size=(712, 330))]),
        button("Prev", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(56, 120)), BUTTON,
               [call("LevelScreen", "LevelSelectionHandler", "Prev")], "<", caption_size=36, interactable=False),
        button("Next", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(56, 120)), BUTTON,
               [call("LevelScreen", "LevelSelectionHandler", "Next")], ">", caption_size=36),
    ])
    handler = {
        "type": "LevelSelectionHandler",
        "btnLevels": [level_path(i) for i in range(LEVELS)],
        "btnLocks": [level_path(i) + "/Lock" for i in range(LEVELS)],
        "isSelectedLevels": [level_path(i) + "/Selected" for i in range(LEVELS)],
        "levels": [level_path(i) for i in range(LEVELS)],
        "levelHolderContent": "LevelScreen/LevelArea/Scroll/Grid",
        "content1": "LevelScreen/LevelArea/Scroll/Grid/Page1",
        "content2": "LevelScreen/LevelArea/Scroll/Grid/Page2",
        "nextbtn": "LevelScreen/LevelArea/Next", "prevbtn": "LevelScreen/LevelArea/Prev",
        "scrollRect": "LevelScreen/LevelArea/Scroll", "content": "LevelScreen/LevelArea/Scroll",
        "contentPos": "LevelScreen/LevelArea/CTFSpot",
        "btnEnv": [f"LevelScreen/Environments/Env {i + 1}" for i in range(len(ENVIRONMENTS))],
        "envLocks": [f"LevelScreen/Environments/Env {i + 1}/Lock" for i in range(len(ENVIRONMENTS))],
        "envHighter": [f"LevelScreen/Environments/Env {i + 1}/Highlight" for i in range(len(ENVIRONMENTS))],
        "envShine": [f"LevelScreen/Environments/Env {i + 1}/Shine" for i in range(len(ENVIRONMENTS))],
        "envText": "LevelScreen/Description/Text",
        "envDescription": [d for _, d in ENVIRONMENTS],
        "envName": [n for n, _ in ENVIRONMENTS],
        "soloEnvStatusTag": [f"isEnv_{n}" for n in range(1, 8)],
        "soloModeEnvTags": [f"Env_{n}" for n in range(1, 8)],
        "bombDiffusalTags": [f"Env_{n}{n}" for n in range(1, 8)],
        "captureFlagTags": [f"Env_{n}{n}{n}" for n in range(1, 8)],
        "squadModeEnvTags": [f"Env_{n}_Sq" for n in range(1, 8)],
        "difficultyScreen": "DifficultyScreen", "loadingScreen": "Loading", "loadingScreen2": "CTFPreview",
        "loadingBar": "Loading/Bar/Fill",
        "teams": [f"CTFPreview/Team {i + 1}" for i in range(CTF_LEVELS)],
        "CTFwaitTime": [CTF_WAIT] * CTF_LEVELS,
    }
    description = obj("Description", [rect((1, 1), pivot=(1, 1), pos=(-308, -462), size=(524, 128)), image(PANEL)], [
        obj("Stripe", [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (6, 0)), image(ORANGE)]),
        obj("Text", [rect((0.5, 0.5), size=(484, 110)), text("", 22, TEXT_DIM, "MiddleLeft")])])
    keys = shortcuts([("Cancel", "LevelScreen/Header/Back"), ("Submit", "LevelScreen/Play"),
                      ("-Horizontal", "LevelScreen/LevelArea/Prev"), ("+Horizontal", "LevelScreen/LevelArea/Next")],
                     ["DifficultyScreen", "Loading", "CTFPreview"])
    return obj("LevelScreen", [fill(), image(BG, raycast=True), handler, {"type": "MenuHubRelay"}, keys], [
        header("SELECT <color=#FF9A1F>MISSION</color>", "LevelScreen", "LevelSelectionBack"),
        obj("Environments", [fill()], [environment_button(i, n) for i, (n, _) in enumerate(ENVIRONMENTS)]),
        area,
        description,
        play_button([relay("LevelScreen", "OnBtnPlayClick")]),
        difficulty_dropdown(),
    ], active=False)


# ---------------------------------------------------------------- difficulty, TDM maps, CTF, loading

def difficulty_screen():
    choices = [("EASY", "Fewer enemies, more forgiving fire.", "#2F5D46"),
               ("MEDIUM", "The mission as it was planned.", "#6A4A1E"),
               ("HARD", "More enemies, deadlier aim.", "#6A2A26")]
    buttons = []
    for d, (name, hint, color) in enumerate(choices):
        buttons.append(button(name.title(), rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120 - d * 96), size=(600, 84)),
                              color, [call("LevelScreen", "LevelSelectionHandler", "OnDifficulty", d)],
                              children=[obj("Name", [rect((0, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(220, 60)),
                                                     text(name, 32, TEXT, "MiddleLeft", True)]),
                                        obj("Hint", [rect((1, 0.5), pivot=(1, 0.5), pos=(-24, 0), size=(330, 60)),
                                                     text(hint, 20, TEXT_DIM, "MiddleRight")])]))
    panel = obj("Panel", [rect(size=(720, 480)), image(PANEL, raycast=True)], [
        obj("Stripe", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 6)), image(ORANGE)]),
        obj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(640, 60)),
                      text("SELECT <color=#FF9A1F>DIFFICULTY</color>", 40, TEXT, bold=True)]),
        obj("Subtitle", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -78), size=(640, 34)),
                         text("You can change it later on the mission screen.", 20, TEXT_DIM)]),
        *buttons,
    ])
    # Left for easier, right for harder, Submit for the middle one.
    keys = shortcuts([("Cancel", "DifficultyScreen/Back"), ("-Horizontal", "DifficultyScreen/Panel/Easy"),
                      ("Submit", "DifficultyScreen/Panel/Medium"), ("+Horizontal", "DifficultyScreen/Panel/Hard")],
                     ["Loading"])
    return obj("DifficultyScreen", [fill(), image("#06090DE6", raycast=True), {"type": "MenuHubRelay"}, keys], [
        panel,
        button("Back", rect((0, 1), pivot=(0, 1), pos=(24, -16), size=(168, 64)), BUTTON,
               [relay("DifficultyScreen", "DifficultyScreenBack")], "BACK", caption_size=26),
    ], active=False)


def map_card(i, name, fee, color):
    cols, w, h, gap = 5, 224, 200, 20
    col, row = i % cols, i // cols
    x = col * (w + gap) + w / 2 - (cols * w + (cols - 1) * gap) / 2
    y = 130 - row * (h + gap)
    base = f"TDMMapScreen/Maps/Map {i + 1}"
    return obj(f"Map {i + 1}", [
        rect(pos=(x, y), size=(w, h)), image(PANEL, raycast=True),
        {"type": "Button", "interactable": False,
         "onClick": [call("TDMMapScreen", "EnvSelectionScript", "BtnOnEnvClick", i)]}], [
        obj("Preview", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(w - 20, 110)), image(color)], [
            obj("Horizon", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 36)), image("#00000040")]),
            obj("Number", [rect((0, 1), pivot=(0, 1), pos=(8, -6), size=(60, 30)), text(f"{i + 1:02d}", 22, "#FFFFFFC0", "UpperLeft", True)])]),
        obj("Name", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 44), size=(w - 20, 32)), text(name.upper(), 22, TEXT, bold=True)]),
        obj("Fee", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 12), size=(w - 20, 28)),
                    text("FREE" if fee == 0 else f"ENTRY <color=#FFB23F>{fee}</color> COINS", 18, TEXT_DIM, bold=True)]),
        frame("Border", ORANGE, 5, active=False),
        lock_overlay(caption="LOCKED", scale=1.0, at=(0, 40)),
    ]), base


def tdm_map_screen():
    cards, paths = zip(*[map_card(i, n, f, c) for i, (n, f, c) in enumerate(TDM_MAPS)])
    script = {"type": "EnvSelectionScript",
              "btnEnv": list(paths), "tdmBtns": list(paths),
              "envNameT": "TDMMapScreen/Header/Title",
              "envName": [n for n, _, _ in TDM_MAPS],
              "isSelectedImg": [p + "/Preview" for p in paths],
              "btnBorder": [p + "/Border" for p in paths],
              "mapLocks": [p + "/Lock" for p in paths],
              "envAmount": [f for _, f, _ in TDM_MAPS],
              "notEnoughCoins": "TDMMapScreen/NotEnoughCoins",
              "coinText": "TDMMapScreen/Header/Coins/Value"}
    coins = obj("Coins", [rect((1, 1), pivot=(1, 1), pos=(-24, -16), size=(240, 64)), image(PANEL)], [
        obj("Coin", [rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(36, 36)), image(ORANGE_LIGHT)], [
            obj("Mark", [rect(size=(16, 16)), image(ORANGE)])]),
        obj("Value", [rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(160, 56)),
                      text("0", 30, ORANGE_LIGHT, "MiddleRight", True), {"type": "CoinsLabel"}])])
    dialog = obj("NotEnoughCoins", [fill(), image("#06090DD8", raycast=True),
                                     shortcuts([("Submit", "TDMMapScreen/NotEnoughCoins/Panel/OK"),
                                                ("Cancel", "TDMMapScreen/NotEnoughCoins/Panel/OK")])], [
        obj("Panel", [rect(size=(560, 260)), image(PANEL, raycast=True)], [
            obj("Stripe", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 6)), image(ORANGE)]),
            obj("Message", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(500, 60)),
                            text("Not Enough Coins!", 36, ORANGE_LIGHT, bold=True)]),
            obj("Hint", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(500, 40)),
                         text("Win missions to earn coins, or pick another map.", 20, TEXT_DIM)]),
            button("OK", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(200, 64)), ORANGE,
                   [call("TDMMapScreen", "EnvSelectionScript", "CloseNotEnoughCoins")], "OK", DARK_TEXT, 28)])],
        active=False)
    keys = shortcuts([("Cancel", "TDMMapScreen/Header/Back"), ("Submit", "TDMMapScreen/Play")],
                     ["TDMMapScreen/NotEnoughCoins"])
    return obj("TDMMapScreen", [fill(), image(BG, raycast=True), script, {"type": "MenuHubRelay"}, keys], [
        header("TEAM DEATHMATCH <color=#FF9A1F>MAPS</color>", "TDMMapScreen", "BattleGroundBack", [coins]),
        obj("Maps", [rect(pos=(0, 10), size=(1200, 440))], list(cards)),
        obj("Hint", [rect((0, 0), pivot=(0, 0), pos=(32, 44), size=(700, 40)),
                     text("Each finished match opens the next map. The entry fee is paid when you play.", 20,
                          TEXT_DIM, "MiddleLeft")]),
        # Charges the chosen map's fee, then walks on to the roster.
        play_button([call("TDMMapScreen", "EnvSelectionScript", "AmountTDMReduct"),
                     relay("TDMMapScreen", "OnBtnPlayClick")]),
        dialog,
    ], active=False)


def team_column(title, color, names, x):
    return obj(title.title(), [rect(pos=(x, -10), size=(420, 250)), image(PANEL)], [
        obj("Stripe", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 6)), image(color)]),
        obj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(380, 44)), text(title, 30, color, bold=True)]),
        obj("Names", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -70), size=(340, 170)),
                      text("\n".join(names), 28, TEXT, "UpperCenter")])])


def ctf_preview():
    teams = []
    for level in range(CTF_LEVELS):
        pick = lambda k: CALL_SIGNS[(level * 7 + k * 3) % len(CALL_SIGNS)]
        blue = ["YOU"] + [pick(k) for k in range(3)]
        red = [pick(k + 3) for k in range(4)]
        teams.append(obj(f"Team {level + 1}", [fill()], [
            obj("Level", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(600, 40)),
                          text(f"LEVEL {level + 1}", 28, ORANGE_LIGHT, bold=True)]),
            team_column("BLUE TEAM", "#4C8DFF", blue, -250),
            obj("Versus", [rect(pos=(0, -10), size=(80, 60)), text("VS", 40, ORANGE, bold=True)]),
            team_column("RED TEAM", "#FF5A4C", red, 250),
        ], active=False))
    return obj("CTFPreview", [fill(), image("#0D141C", raycast=True)], [
        obj("Title", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(900, 70)),
                      text("CAPTURE <color=#FF9A1F>THE FLAG</color>", 52, TEXT, bold=True)]),
        obj("Subtitle", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -104), size=(900, 36)),
                         text("Bring the enemy flag home. Protect your own.", 22, TEXT_DIM)]),
        *teams,
        obj("Deploying", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(600, 34)),
                          text("Teams are deploying...", 22, "#6F8093")]),
    ], active=False)


def loading_screen():
    return obj("Loading", [fill(), image("#0E1116", raycast=True)], [
        obj("Stripe", [rect((0, 0.5), (1, 0.5), size=(0, 180)), image("#1E2733")]),
        obj("Title", [rect(pos=(0, 30), size=(900, 80)), text("LOADING <color=#FF9A1F>MISSION</color>", 56, TEXT, bold=True)]),
        obj("Bar", [rect(pos=(0, -40), size=(640, 18)), image("#0D141C")], [
            obj("Fill", [fill(), image(ORANGE, imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
        obj("Hint", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(900, 34)),
                     text("Every headshot you land is counted on your profile.", 22, "#6F8093")]),
    ], active=False)


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def dump_object(entry, indent):
    """One object entry per block: its properties and each component on a line of their own,
    children indented below, so the file reads (and diffs) like the hand-written scenes."""
    pad = " " * indent
    head = [f'"{k}": {compact(v)}' for k, v in entry.items() if k not in ("components", "children")]
    lines = [pad + "{ " + ", ".join(head) + ","]
    comps = entry.get("components", [])
    lines.append(pad + '  "components": [')
    lines.append(",\n".join(pad + "    " + compact(c) for c in comps))
    kids = entry.get("children")
    lines.append(pad + "  ]" + ("," if kids else ""))
    if kids:
        lines.append(pad + '  "children": [')
        lines.append(",\n".join(dump_object(k, indent + 2) for k in kids))
        lines.append(pad + "  ]")
    lines.append(pad + "}")
    return "\n".join(lines)


def build():
    return obj("LevelSelection", [fill()],
               [level_screen(), difficulty_screen(), tdm_map_screen(), ctf_preview(), loading_screen()])


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    content = Path(sys.argv[1])
    out = Path(sys.argv[2]) if len(sys.argv) > 2 else content / "templates" / "LevelSelection.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(dump_object(build(), 0) + "\n")


if __name__ == "__main__":
    main()
