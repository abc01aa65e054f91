#!/usr/bin/env bash
# Screenshots of the first gameplay scene, played headless with the end-to-end test's input
# (tests/e2e/mission_shots.json: walk, change to the CQ16 through the inventory, shoot the first
# practice target) plus a few pictures and the pause screen at the end:
#   hud.png        the HUD after the walk, pistol in hand
#   inventory.png  the inventory overlay with the CQ16 chosen
#   aiming.png     the CQ16 aimed down its sights (the hip reticle gone)
#   firing.png     the burst that brings the target down
#   pause.png      the pause screen
# once per screen size (default 1280x720 1024x768 2400x1080), into OUT/<size>/, with the shot
# statistics read back from the saved data.
#   bash tools/show/mission.sh [OUT] [SIZE...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-/tmp/mission-show}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1024x768 2400x1080)
game="$root/build/debug/app/game"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for size in "${sizes[@]}"; do
    dir="$out/$size"
    mkdir -p "$dir"
    python3 - "$root/tests/e2e/mission_shots.json" "$dir" "$work/input.json" <<'PY'
import json, sys
actions, out = json.load(open(sys.argv[1])), sys.argv[2]
actions = [a for a in actions if not a.get("quit")]
shot = lambda frame, name: {"frame": frame, "screenshot": f"{out}/{name}.png"}
actions += [shot(190, "hud"), shot(470, "inventory"),
            # Aimed before the burst: a second look while still, then the burst itself.
            {"frame": 600, "buttonDown": "Aim"}, shot(650, "aiming"), shot(664, "firing"),
            {"frame": 800, "buttonUp": "Aim"},
            {"frame": 830, "tap": "InLevelUI/HUD/Pause"}, shot(850, "pause"), {"frame": 860, "quit": True}]
actions.sort(key=lambda a: a.get("frame", 0))
json.dump(actions, open(sys.argv[3], "w"), indent=1)
PY
    rm -rf "$work/data"
    "$game" --headless --size "$size" --scene GamePlay_Env_1 --data-dir "$work/data" --input "$work/input.json" \
        2>&1 | grep -E "weapon drawn|practice target|error|warning" || true
    echo "$size: $(sqlite3 "$work/data/settings.db" \
        "select group_concat(key || '=' || value, ' ') from prefs
         where key in ('TotalShoot', 'TotalShootHit', 'PlayerHeadshots')")"
done
ls -R "$out"
