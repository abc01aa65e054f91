"""The level scripting parts of the first gameplay scene and of the in-level interface: the start
countdown (StartCounter) in "InLevelUI", the scene starter (GameStarter) with the gameplay content
it brings up and the bomb model spots, and the survival start sound and voice-over text the
countdown hands over to. Hooked in by in_level_ui.build() and gameplay_env_1.build()."""

from ui_build import ACCENT, LIGHT, fill, image, label, node, rect, text

SCRIPTING_ICONS = "templates/scripting/icons/"

# Where the countdown's interface parts are, inside "InLevelUI".
COUNTDOWN = {
    "counter_text": "Countdown/Text",
    "images": ["Countdown/Ring Outer", "Countdown/Ring Inner"],
    "enemyCounter": "HUD/EnemyCounter",
    "soloModeTimer": "HUD/LevelPanel",
    "bombDiffuseTimer": "HUD/BombTimer",
    "bombDiffuseCounter": "HUD/BombCounter",
}
SURVIVAL_VOICE_OVER = "Popups/SurvivalVoiceOver"


def countdown():
    def ring(name, size, colour, pulse, rate):
        return node(name, rect((0.5, 0.5), pos=(0, 30), size=(size, size)), {"type": "Image", "color": colour, "sprite": SCRIPTING_ICONS + "ring.png",
                                                                      "preserveAspect": True, "raycastTarget": False},
                    {"type": "MoveAndRotate", "pulse": pulse, "pulseRate": rate, "enabled": False})

    return node("Countdown", fill(), {"type": "AudioSource", "volume": 0.9},
                {"type": "StartCounter", "tinsound": "audio/sfx/countdown_beep.wav", "go": "audio/sfx/countdown_go.wav",
                 **COUNTDOWN},
                children=[
                    ring("Ring Outer", 330, "#FF9A1FB0", 0.08, 1.0),
                    ring("Ring Inner", 250, "#F2F5F880", -0.1, 1.0),
                    node("Text", rect((0.5, 0.5), pos=(0, 30), size=(600, 300)), text("", 150, LIGHT, bold=True)),
                ])


def survival_voice_over():
    return node("SurvivalVoiceOver", rect((0.5, 0.5), pos=(0, 150), size=(640, 70)), image("#0E141BB0"),
                {"type": "AutoDisable", "duration": 4}, active=False, children=[
                    node("Stripe", rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 5)), image(ACCENT)),
                    label("Text", "SURVIVE AS LONG AS YOU CAN", size=36, bold=True, color=LIGHT),
                ])


def add_to_ui(root):
    """Adds the countdown over the HUD and the survival voice-over text to the pop-ups."""
    children = root["children"]
    hud_at = next(i for i, c in enumerate(children) if c.get("name") == "HUD")
    children.insert(hud_at + 1, countdown())
    popups = next(c for c in children if c.get("name") == "Popups")
    popups["children"].append(survival_voice_over())


# ---------------------------------------------------------------- the scene

BOMB_SPOTS = [(-6.0, 0.0, 18.5), (8.0, 0.0, 12.0), (-16.5, 0.0, -3.0)]


def _obj(name, pos=(0, 0, 0), comps=(), children=(), active=True):
    o = {"name": name, "position": list(pos)}
    if not active:
        o["active"] = False
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def scene_objects():
    spots = [_obj(f"Spot {i + 1}", p) for i, p in enumerate(BOMB_SPOTS)]
    return [
        _obj("Game Starter", comps=[{
            "type": "GameStarter", "gamePlay": "GamePlay", "bombModel": "Bomb Model",
            "bombModelTransform1": [f"Bomb Spots/Spot {i + 1}" for i in range(len(spots))]}]),
        # What a level brings up once it starts (every mode but bomb defusal and the first TDM map):
        # the sound of the fighting further off.
        _obj("GamePlay", active=False, children=[
            _obj("Battle Ambience", comps=[{"type": "AudioSource", "clip": "audio/ambience/amb_distant_explosions.ogg",
                                            "loop": True, "playOnAwake": True, "volume": 0.2}]),
        ]),
        # Where it stands in environments without spots of their own.
        _obj("Bomb Model", (0, 0, 6), active=False, children=[{"template": "art/props/Bomb", "name": "Model"}]),
        _obj("Bomb Spots", children=spots),
        _obj("Survival Start Sound", active=False, comps=[
            {"type": "AudioSource", "clip": "audio/voice/vo_survive.ogg", "playOnAwake": True}]),
    ]


def add_to_scene(objects, ui_root):
    """Adds the starter and its objects before the level manager and binds the level manager's
    survival start sound and voice-over text."""
    manager = next(o for o in objects if o.get("name") == "Level Manager")
    gm = next(c for c in manager["components"] if c["type"] == "GameManagerScript")
    gm["SurvivalModeStartSound"] = "Survival Start Sound"
    gm["SurvivalVoiceOverText"] = ui_root + "/" + SURVIVAL_VOICE_OVER
    at = objects.index(manager)
    objects[at:at] = scene_objects()
    place_in_levels(objects, ui_root)


# ---------------------------------------------------------------- placing the scripted parts into the levels

TUTORIAL_SLOT = "Tutorial"        # the empty child of Solo level 0 that takes the tutorial
END_DETECTOR_SLOT = "End Detector"  # the goal object of a goal-based level


def _walk(entries, path=""):
    for e in entries:
        here = e["name"] if not path else path + "/" + e["name"]
        yield e, here
        yield from _walk(e.get("children", []), here)


def _as_instance(entry, template, overrides):
    """Turns a placeholder entry into an instance of the template in its place (name, pose and
    active flag kept; what the placeholder held gives way to the template)."""
    keep = {k: entry[k] for k in ("name", "position", "rotation", "active") if k in entry}
    entry.clear()
    entry.update({"template": template, **keep, "overrides": overrides})


def place_in_levels(objects, ui_root):
    """The first-mission tutorial into the first empty "Tutorial" object, and the end-of-level
    detector (volume, police chief and closing cut-scene) onto each "End Detector" object. Levels
    without them are left alone."""
    for entry, _ in list(_walk(objects)):
        if entry.get("name") == TUTORIAL_SLOT and "template" not in entry and not entry.get("children") \
                and not entry.get("components"):
            from solo_levels import WAVE_GATE  # noqa: E402 (solo_levels builds on gameplay_env_1)
            _as_instance(entry, "scripting/FirstMissionTutorial", {
                "TutorialHandlerScript.btnFire": [ui_root + "/TouchControls/Fire"],
                # The level hides the wave spawner's gate at its start; the end of the tutorial
                # shows it and the level's enemies come.
                "TutorialHandlerScript.enemies": WAVE_GATE})
            break
    for entry, _ in list(_walk(objects)):
        if entry.get("name") == END_DETECTOR_SLOT and "template" not in entry:
            _as_instance(entry, "scripting/EndDetector", {
                # The play interface goes while the closing cut-scene runs.
                "Env_1Level10EndDetectorScript.objToDisable": [ui_root + "/HUD", ui_root + "/TouchControls"]})
