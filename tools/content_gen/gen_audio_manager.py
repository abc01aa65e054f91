#!/usr/bin/env python3
"""Writes content/templates/AudioManager.json, the game's audio manager, from the sound set's
manifest (content/audio/manifest.json): every cue field of SoundHandlerScript gets its clip or
clip list, and the first two children hold the music and effects sources.

Usage: gen_audio_manager.py CONTENT_DIR [OUTPUT]   (OUTPUT defaults to the template's path)
"""
import json
import sys
from pathlib import Path


# Fields that list ambience objects of a level, not clips: the level scenes fill them.
OBJECT_LISTS = {"tdmAmbianceSound", "ambianceSound1Solo"}


def clip_path(clips, name):
    if name not in clips:
        raise SystemExit(f"manifest: cue names unknown clip '{name}'")
    return "audio/" + clips[name]


def build(content: Path):
    manifest = json.loads((content / "audio" / "manifest.json").read_text())
    clips = {c["name"]: c["file"] for c in manifest["clips"]}
    cues = manifest["cues"]["SoundHandlerScript"]
    handler = {"type": "SoundHandlerScript", "bgSource": "BGSource",
               "otherSource": "SFXSource"}
    for field, value in cues.items():
        if field in OBJECT_LISTS:
            continue
        if isinstance(value, list):
            handler[field] = [clip_path(clips, v) for v in value]
        elif isinstance(value, str):
            handler[field] = clip_path(clips, value)
    source = lambda name, tag, loop: {
        "name": name, "tag": tag,
        "components": [{"type": "AudioSource", "loop": loop, "playOnAwake": False},
                       {"type": "SoundHandlerWrapper", "isMusic": tag == "BGSource", "isSound": tag == "SFXSource"}]}
    return {"name": "AudioManager",
            # The manager survives every scene load, so its listener is always there to hear.
            "components": [handler, {"type": "AudioListener"}],
            "children": [source("BGSource", "BGSource", True), source("SFXSource", "SFXSource", False)]}


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    content = Path(sys.argv[1])
    out = Path(sys.argv[2]) if len(sys.argv) > 2 else content / "templates" / "AudioManager.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(build(content), indent=2) + "\n")


if __name__ == "__main__":
    main()
