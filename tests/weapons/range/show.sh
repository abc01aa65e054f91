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
mkdir -p "$work/content/scenes" "$out"
for entry in "$root"/content/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$work/content/"
done
ln -s "$root"/content/scenes/* "$work/content/scenes/"
rm "$work/content/scenes/build_order.json"
python3 -c "import json,sys; o=json.load(open(sys.argv[1])); o.append('WeaponRange'); json.dump(o, open(sys.argv[2],'w'))" \
    "$root/content/scenes/build_order.json" "$work/content/scenes/build_order.json"
cp "$here/WeaponRange.json" "$work/content/scenes/"
sed "s#\"screenshot\": \"#\"screenshot\": \"$out/#g" "$here/range_input.json" > "$work/input.json"
"$root/build/debug/app/game" --headless --content-dir "$work/content" --data-dir "$work/data" \
    --scene WeaponRange --input "$work/input.json"
ls "$out"
