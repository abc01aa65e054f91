#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them all.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup/install-deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build "$root/build/release"
for b in "$root"/build/release/bench/bench_*; do
    [[ -x "$b" ]] && "$b" "$@"
done
