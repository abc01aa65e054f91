"""Writes the first gameplay scene and the mission content it uses:

    scenes/GamePlay_Env_1.json            the scene
    templates/InLevelUI.json              the in-level interface
    templates/mission/PlayerDeadBody.json the player's dead body
    templates/mission/anim/*              interface and dead-body animations
    templates/mission/icons/*.png         HUD icons

Usage: gen_gameplay_content.py CONTENT_DIR [OUT_DIR]
Without OUT_DIR the files are written into CONTENT_DIR; with it, into OUT_DIR with the same layout
(the content test regenerates into a scratch folder and compares)."""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import anims  # noqa: E402
import gameplay_env_1  # noqa: E402
import hud_icons  # noqa: E402
import in_level_ui  # noqa: E402


def dump(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1) + "\n")


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    out = pathlib.Path(argv[2] if len(argv) == 3 else argv[1])
    # The generated folders hold nothing else: clear them so a dropped file does not linger.
    for folder in (out / "templates" / "mission" / "anim", out / "templates" / "mission" / "icons"):
        if folder.is_dir():
            for f in folder.iterdir():
                f.unlink()
    written = []
    dump(out / "scenes" / "GamePlay_Env_1.json", gameplay_env_1.build())
    written.append("scenes/GamePlay_Env_1.json")
    dump(out / "templates" / "InLevelUI.json", in_level_ui.build())
    written.append("templates/InLevelUI.json")
    dump(out / "templates" / "mission" / "PlayerDeadBody.json", gameplay_env_1.dead_body())
    written.append("templates/mission/PlayerDeadBody.json")
    for name, value in anims.files().items():
        dump(out / "templates" / "mission" / "anim" / name, value)
        written.append("templates/mission/anim/" + name)
    icons = out / "templates" / "mission" / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    written += ["templates/mission/icons/" + n for n in hud_icons.write_icons(icons)]
    (out / "templates" / "mission" / "generated.txt").write_text(
        "# Written by game/mission/content/gen_gameplay_content.py; do not edit by hand.\n" + "\n".join(written) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
