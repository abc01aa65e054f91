#!/usr/bin/env bash
# Builds everything (debug, with tests) and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup/install-deps.sh"
cmake --preset debug -S "$root" >/dev/null
cmake --build "$root/build/debug"
cd "$root/build/debug"
ctest --output-on-failure -j "$(nproc)" --timeout 900
