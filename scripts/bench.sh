#!/usr/bin/env bash
# Builds the benchmarks optimised, without sanitizers, and runs them (extra arguments go to each).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
"$root/scripts/deps.sh" "${VQ2_BUILD_PACKAGES[@]}"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQ2_TESTS=OFF -DVQ2_BENCH=ON >/dev/null
cmake --build "$build" -j "$VQ2_JOBS"
for b in "$build"/bench/*_bench; do "$b" "$@"; done
