#!/usr/bin/env bash
# The acceptance suite on the player's own disk:
#   ./scripts/acceptance.sh DISK
# Translates the game's code from DISK into build/ (as scripts/translate.sh does), builds
# vq2-acceptance with that translation and runs it on DISK. Exit status 0: every check passed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
if [ $# -ne 1 ]; then
    echo "usage: $0 DISK" >&2
    exit 2
fi
disk=$(realpath "$1")
"$root/scripts/deps.sh" "${VQ2_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQ2_TESTS=OFF \
    -DVQ2_TRANSLATE_DISK="$disk" >/dev/null
cmake --build "$root/build" --target vq2-acceptance -j "$VQ2_JOBS"
VQ2_GAME_DISK="$disk" "$root/build/tools/acceptance/vq2-acceptance"
