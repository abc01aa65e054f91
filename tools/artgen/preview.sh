#!/bin/sh
# Screenshots of the art kit from several angles: preview.sh OUT_DIR [GAME]
# Builds a scratch copy of content/ with the kit's close-up scenes added (they are not part of
# the repository), then takes one headless screenshot per scene into OUT_DIR.
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:?usage: preview.sh OUT_DIR [GAME]}
game=${2:-$root/build/debug/app/game}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out" "$scratch/content"
for entry in "$root"/content/*; do
    case $(basename "$entry") in
        scenes | templates) cp -r "$entry" "$scratch/content/" ;;
        *) ln -s "$entry" "$scratch/content/" ;;
    esac
done
python3 "$here/artgen.py" --views "$scratch/content" >/dev/null
for scene in "$scratch"/content/scenes/Art*.json; do
    name=$(basename "$scene" .json)
    "$game" --headless --content-dir "$scratch/content" --data-dir "$scratch/data" --scene "$name" --frames 3 \
        --screenshot "$out/$name.png" >/dev/null
    echo "$out/$name.png"
done
