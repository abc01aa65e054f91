#!/usr/bin/env python3
"""Writes the game's art kit into a content folder: textures (PNG), low-poly meshes (OBJ), the
templates under templates/art/ (characters, weapons, props, environments) and the showcase
scene scenes/ArtGallery.json. Everything is made from fixed seeds: a rerun writes the same bytes,
which tests/art checks against the committed files.

Usage: artgen.py CONTENT_DIR            the kit (CONTENT_DIR is normally content/)
       artgen.py --views CONTENT_DIR    also close-up scenes ArtView_*.json and one scene per
                                        environment (ArtEnv_<n>.json) for looking at the kit;
                                        write these into a scratch copy, not the repository
"""
import sys
from pathlib import Path

import characters
import environments
import gallery
import meshes
import pngout
import props
import textures
import weapons
from scene import MODEL_DIR, dump_scene, dump_template


def write_textures(content: Path):
    for name, make in textures.TEXTURES.items():
        size, pixels = make()
        channels = len(pixels[0])
        data = bytes(max(0, min(255, int(round(c)))) for p in pixels for c in p)
        pngout.write(content / "textures" / f"{name}.png", size, size, data, channels)
    for i, env in enumerate(environments.ENVIRONMENTS, start=1):
        h = env["hills"]
        size, values = textures.height_map(environments.HEIGHTMAP_SIZE, h["seed"], 0.45, h["rim"], h["rough"],
                                           h["ridges"], h.get("sea", False))
        data = bytes(max(0, min(255, int(round(v)))) for v in values)
        pngout.write(content / "textures" / f"{environments.heightmap_name(i)}.png", size, size, data, 1)


def write_meshes(content: Path):
    out = content / MODEL_DIR
    out.mkdir(parents=True, exist_ok=True)
    for name, make in meshes.MESHES.items():
        (out / f"{name}.obj").write_text(make().text(name))


def all_templates():
    """Template name ("art/...") -> root entry."""
    made = {}
    for name in weapons.WEAPONS:
        made["art/weapons/" + name] = weapons.template(name)
    for group in (characters.templates(), props.templates(), environments.templates()):
        for key, entry in group.items():
            made["art/" + key] = entry
    return made


def write_templates(content: Path, made):
    for name, entry in made.items():
        path = content / "templates" / (name + ".json")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(dump_template(entry))


def main(argv):
    views = "--views" in argv
    args = [a for a in argv if a != "--views"]
    if len(args) != 1:
        raise SystemExit(__doc__)
    content = Path(args[0])
    made = all_templates()
    write_textures(content)
    write_meshes(content)
    write_templates(content, made)
    (content / "scenes").mkdir(parents=True, exist_ok=True)
    (content / "scenes" / "ArtGallery.json").write_text(dump_scene(gallery.scene(made)))
    if views:
        for view in gallery.VIEWS:
            (content / "scenes" / f"ArtView_{view}.json").write_text(dump_scene(gallery.view_scene(made, view)))
        for i in range(1, len(environments.ENVIRONMENTS) + 1):
            (content / "scenes" / f"ArtEnv_{i}.json").write_text(dump_scene(gallery.env_scene(made, i)))


if __name__ == "__main__":
    main(sys.argv[1:])
