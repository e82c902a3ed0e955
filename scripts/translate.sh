#!/usr/bin/env bash
# Translates the game's code from the player's disk and builds the program with it:
#   ./scripts/translate.sh DISK [ENTRIES] [RECORD]
# The generated sources stay in build/translation/; nothing made from the disk leaves the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    echo "usage: $0 DISK [ENTRIES] [RECORD]" >&2
    exit 2
fi
absolute() { [ -z "$1" ] && return 0; realpath "$1"; }
disk=$(absolute "$1")
entries=$(absolute "${2:-}")
record=$(absolute "${3:-}")
"$root/scripts/deps.sh" "${VQ2_BUILD_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVQ2_TESTS=OFF \
    -DVQ2_TRANSLATE_DISK="$disk" -DVQ2_TRANSLATE_ENTRIES="$entries" -DVQ2_TRANSLATE_RECORD="$record" >/dev/null
cmake --build "$root/build" --target vq2 -j "$VQ2_JOBS"
echo "translated program: $root/build/vq2"
