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
mkdir -p "$out"
# shellcheck source=../../../tools/show/extra_scene.sh
source "$root/tools/show/extra_scene.sh"
content_with_scene "$here/PickupYard.json" "$work"
sed "s#\"screenshot\": \"#\"screenshot\": \"$out/#g" "$here/yard_input.json" > "$work/input.json"
"$root/build/debug/app/game" --headless --content-dir "$work/content" --data-dir "$work/data" \
    --scene PickupYard --input "$work/input.json"
ls "$out"
