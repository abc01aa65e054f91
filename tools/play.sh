#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game, e.g. --headless.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release" --target game
exec "$root/build/release/app/game" "$@"
