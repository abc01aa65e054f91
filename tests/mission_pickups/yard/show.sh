#!/usr/bin/env bash
# Plays the pickup yard (PickupYard.json here, made by game/mission/pickups/content/gen_pickup_templates.py)
# headless with yard_input.json and writes its screenshots to OUT (default /tmp/pickup-yard): the
# yard with the mine field, the objective item's hold ring filling, the barrel going off under
# fire. The yard is not part of the game's content, so it runs on a copy of the content folder
# made of links plus this scene.
#   bash tests/mission_pickups/yard/show.sh [OUT]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${1:-/tmp/pickup-yard}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/content/scenes" "$out"
for entry in "$root"/content/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$work/content/"
done
ln -s "$root"/content/scenes/* "$work/content/scenes/"
rm "$work/content/scenes/build_order.json"
python3 -c "import json,sys; o=json.load(open(sys.argv[1])); o.append('PickupYard'); json.dump(o, open(sys.argv[2],'w'))" \
    "$root/content/scenes/build_order.json" "$work/content/scenes/build_order.json"
cp "$here/PickupYard.json" "$work/content/scenes/"
sed "s#\"screenshot\": \"#\"screenshot\": \"$out/#g" "$here/yard_input.json" > "$work/input.json"
"$root/build/debug/app/game" --headless --content-dir "$work/content" --data-dir "$work/data" \
    --scene PickupYard --input "$work/input.json"
ls "$out"
