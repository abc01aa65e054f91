#!/usr/bin/env bash
# Plays the weapon range (WeaponRange.json here) headless with range_input.json and writes its
# screenshots to OUT (default /tmp/weapon-range): the pistol drawn, the inventory overlay,
# then the CQ16 firing at the practice targets. The range is not part of the game's content,
# so it runs on a copy of the content folder made of links plus this scene.
#   bash tests/weapons/range/show.sh [OUT]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${1:-/tmp/weapon-range}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# shellcheck source=../../../tools/show/extra_scene.sh
source "$root/tools/show/extra_scene.sh"
content_with_scene "$here/WeaponRange.json" "$work"
sed "s#\"screenshot\": \"#\"screenshot\": \"$out/#g" "$here/range_input.json" > "$work/input.json"
"$root/build/debug/app/game" --headless --content-dir "$work/content" --data-dir "$work/data" \
    --scene WeaponRange --input "$work/input.json"
ls "$out"
