#!/usr/bin/env bash
# Plays the enemy showcase (EnemyShowcase.json here) headless and writes screenshots to OUT
# (default /tmp/enemy-showcase): the five enemies alive in a row (and on the minimap), a
# shotgunner shooting a pistol enemy of another team (its health bar up), and that enemy
# breaking into pieces with its coins and blast. The showcase is not part of the game's content, so it runs on a copy of
# the content folder made of links plus this scene.
#   bash tests/mission_enemy/showcase/show.sh [OUT]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${1:-/tmp/enemy-showcase}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# shellcheck source=../../../tools/show/extra_scene.sh
source "$root/tools/show/extra_scene.sh"
content_with_scene "$here/EnemyShowcase.json" "$work"
sed "s#\"screenshot\": \"#\"screenshot\": \"$out/#g" "$here/showcase_input.json" > "$work/input.json"
"$root/build/debug/app/game" --headless --content-dir "$work/content" --data-dir "$work/data" \
    --scene EnemyShowcase --input "$work/input.json"
ls "$out"
