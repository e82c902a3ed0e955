#!/usr/bin/env bash
# Builds the optimised program and runs it with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
"$root/scripts/deps.sh" "${VQ2_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQ2_TESTS=OFF >/dev/null
cmake --build "$root/build" --target vq2 -j "$VQ2_JOBS"
exec "$root/build/vq2" "$@"
