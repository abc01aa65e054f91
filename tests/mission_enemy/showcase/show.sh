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
mkdir -p "$work/content/scenes" "$out"
for entry in "$root"/content/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$work/content/"
done
ln -s "$root"/content/scenes/* "$work/content/scenes/"
rm "$work/content/scenes/build_order.json"
python3 -c "import json,sys; o=json.load(open(sys.argv[1])); o.append('EnemyShowcase'); json.dump(o, open(sys.argv[2],'w'))" \
    "$root/content/scenes/build_order.json" "$work/content/scenes/build_order.json"
cp "$here/EnemyShowcase.json" "$work/content/scenes/"
sed "s#\"screenshot\": \"#\"screenshot\": \"$out/#g" "$here/showcase_input.json" > "$work/input.json"
"$root/build/debug/app/game" --headless --content-dir "$work/content" --data-dir "$work/data" \
    --scene EnemyShowcase --input "$work/input.json"
ls "$out"
