#!/usr/bin/env bash
# Fuzzes the wide view (capture, tick, parallax origin, renderer, diagnostics) with libFuzzer for
# the given number of seconds (default 600). Builds with clang in build-fuzz/; the corpus stays in
# build-fuzz/corpus-wide and any crashing input lands in build-fuzz/ as crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
"$root/scripts/deps.sh" clang libclang-rt-14-dev zlib1g-dev
out="$root/build-fuzz"
mkdir -p "$out/corpus-wide"
shopt -s nullglob
sources=("$root"/base/*.cpp "$root"/chipset/*.cpp "$root"/cpu/*.cpp "$root"/cpu/interp/*.cpp "$root"/cpu/recomp/*.cpp
         "$root"/game/*.cpp "$root"/host/*.cpp)
flags=(-std=c++20 -O1 -g -I"$root" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
clang++ "${flags[@]}" -fsanitize=fuzzer "${sources[@]}" "$root/tools/fuzz/wide.cpp" -lz -lpthread -o "$out/wide_fuzz"
options=$(sed -n 's|^// fuzz-options: *||p' "$root/tools/fuzz/wide.cpp")
cd "$out"
# Random starting inputs: long enough that the registers, memory and ticks are all the input's.
if [ -z "$(ls -A corpus-wide)" ]; then
    for n in $(seq 1 16); do head -c $((n * 256)) /dev/urandom >"corpus-wide/seed-$n"; done
fi
# shellcheck disable=SC2086
exec ./wide_fuzz -max_total_time="$seconds" -rss_limit_mb=4096 $options corpus-wide
