#!/usr/bin/env bash
# Plays the bot's arena (AutoPlayArena.json here: the player rig, four of the game's enemies, a wall of
# cover) headless with --bot and writes screenshots to OUT (default /tmp/autoplay-arena). The
# arena is not part of the game's content, so it runs on a copy of the content folder made of
# links plus this scene.
#   bash tests/mission_autoplay/arena/show.sh [OUT] [FRAMES...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${1:-/tmp/autoplay-arena}"
shift || true
frames=("${@:-60 240 480 900 1400}")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# shellcheck source=../../../tools/show/extra_scene.sh
source "$root/tools/show/extra_scene.sh"
content_with_scene "$here/AutoPlayArena.json" "$work"
at=()
last=0
for f in ${frames[@]}; do at+=(--at-frame "$f"); last=$f; done
"$root/build/debug/app/game" --headless --bot --content-dir "$work/content" --data-dir "$work/data" \
    --scene AutoPlayArena --screenshot "$out/arena.png" "${at[@]}" --frames $((last + 1))
ls "$out"
