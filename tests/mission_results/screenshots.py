#!/usr/bin/env python3
"""Screenshots of the end of a level, headless: the victory dance, the mission complete screen with
its counted coins (and with a gift pop-up) and the mission failed screen.

    python3 tests/mission_results/screenshots.py build/debug/app/game OUT_DIR

The app plays a scratch copy of the content whose GamePlay_Env_1 scores 6 kills and 2 headshots and
carries two invisible buttons, tapped by an input script: one calls the end-of-level sequence the
level layout manager starts on a win, the other raises the failed screen."""

import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"


def scratch_content(folder, gift=None):
    for entry in CONTENT.iterdir():
        if entry.name != "scenes":
            (folder / entry.name).symlink_to(entry)
    (folder / "scenes").mkdir()
    for scene in (CONTENT / "scenes").iterdir():
        if scene.name != "GamePlay_Env_1.json":
            (folder / "scenes" / scene.name).symlink_to(scene)
    scene = json.loads((CONTENT / "scenes" / "GamePlay_Env_1.json").read_text())
    for o in scene["objects"]:
        if o.get("name") == "Level Manager":
            o["components"][0].update({"totalKilledEnemies": 6, "totalHeadshot": 2})
        if o.get("name") == "InLevelUI" and gift is not None:
            o["overrides"]["Screens/Complete:MissionCompleteHandlerScript.rewardedLevelCount"] = [0]
            o["overrides"]["Screens/Complete:MissionCompleteHandlerScript.rewardType"] = [gift]

    def trigger(name, x, calls):
        return {"name": name, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [x, 0], "sizeDelta": [8, 8]},
            {"type": "Image", "color": "#00000000", "raycastTarget": True},
            {"type": "Button", "targetGraphic": "Shots/" + name, "onClick": calls}]}

    scene["objects"].append({"name": "Shots", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "sortingOrder": 20}, {"type": "RectTransform"}],
        "children": [
            trigger("Win", 0, [{"target": "End Of Level", "type": "PLayerEndDanceHandlerScript", "op": "ReposPlayer"}]),
            trigger("Fail", 10, [{"target": "InLevelUI", "type": "UIManagerScript",
                                  "op": "TriggerScreenWithoutDelay", "arg": 2}])]})
    (folder / "scenes" / "GamePlay_Env_1.json").write_text(json.dumps(scene))


def run(game, out, name, tap, frames, gift=None, seed=1):
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        content = tmp / "content"
        content.mkdir()
        scratch_content(content, gift)
        script = tmp / "input.json"
        script.write_text(json.dumps([{"frame": 30, "tap": "Shots/" + tap}]))
        args = [game, "--headless", "--content-dir", str(content), "--data-dir", str(tmp / "data"), "--seed",
                str(seed), "--scene", "GamePlay_Env_1", "--frames", str(max(frames) + 1), "--input", str(script),
                "--screenshot", str(out / (name + ".png"))]
        for f in frames:
            args += ["--at-frame", str(f)]
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    game, out = argv[1], pathlib.Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    # The dance: banner at +1.5 s, dancing from +1 s to +7 s, the tag at +7.6 s, the screen at +9.6 s.
    run(game, out, "victory", "Win", [230, 380, 540, 618, 700])
    run(game, out, "gift", "Win", [700], gift=2)
    run(game, out, "failed", "Fail", [130])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
