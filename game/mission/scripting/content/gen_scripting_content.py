"""Writes the level scripting templates:

    templates/scripting/FirstMissionTutorial.json  the first mission's guided tutorial
    templates/scripting/CutSceneRig.json           a ten-shot cut-scene with its skip button
    templates/scripting/EndDetector.json           the goal volume, the police chief and the closing cut-scene
    templates/scripting/anim/*                     their animations
    templates/scripting/icons/*.png                hint and countdown icons

Usage: gen_scripting_content.py CONTENT_DIR [OUT_DIR]
Without OUT_DIR the files are written into CONTENT_DIR; with it, into OUT_DIR with the same layout
(the content test regenerates into a scratch folder and compares)."""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parents[1] / "content"))  # the mission's UI builders and icon renderer

import hud_icons  # noqa: E402
import scripting_templates  # noqa: E402


def dump(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    out = pathlib.Path(argv[2] if len(argv) == 3 else argv[1]) / "templates" / "scripting"
    for folder in (out / "anim", out / "icons"):
        if folder.is_dir():
            for f in folder.iterdir():
                f.unlink()
    written = []
    for name, value in scripting_templates.templates().items():
        dump(out / (name + ".json"), value)
        written.append(f"templates/scripting/{name}.json")
    for name, value in scripting_templates.animations().items():
        dump(out / "anim" / name, value)
        written.append("templates/scripting/anim/" + name)
    icons = out / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    for name, shape in scripting_templates.ICONS.items():
        with open(icons / (name + ".png"), "wb") as f:
            f.write(hud_icons._render(shape))
        written.append(f"templates/scripting/icons/{name}.png")
    (out / "generated.txt").write_text(
        "# Written by game/mission/scripting/content/gen_scripting_content.py; do not edit by hand.\n" +
        "\n".join(written) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
