#!/usr/bin/env bash
# The translator's random-instruction test with a chosen seed and block count, for long runs:
#   ./scripts/translate-random.sh SEED BLOCKS
# Builds in build-random/ (optimised, no sanitizers) and runs only that test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
seed=${1:-1}
blocks=${2:-20000}
"$root/scripts/deps.sh" "${VQ2_BUILD_PACKAGES[@]}"
build="$root/build-random"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ2_TESTS=ON \
    -DVQ2_RANDOM_SEED="$seed" -DVQ2_RANDOM_BLOCKS="$blocks" >/dev/null
cmake --build "$build" --target tools_translate_tests -j "$VQ2_JOBS"
"$build/tests/tools_translate_tests" --gtest_filter='TranslateRandom.*'
