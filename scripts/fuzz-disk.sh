#!/usr/bin/env bash
# Fuzzes the disk readers (containers, PP20 decruncher, file table) with libFuzzer for the given
# number of seconds (default 600). Builds with clang in build-fuzz/; the corpus stays in
# build-fuzz/corpus and any crashing input lands in build-fuzz/ as crash-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
"$root/scripts/deps.sh" clang libclang-rt-14-dev zlib1g-dev
out="$root/build-fuzz"
mkdir -p "$out/corpus"
disk_sources=("$root"/base/checksum.cpp "$root"/host/{data_dir,disk_image,disk_container,disk_files,disk_pp20}.cpp)
kit_sources=("$root"/tools/diskkit/{diskkit,pp20_pack,containers}.cpp)
flags=(-std=c++20 -O1 -g -I"$root" -fsanitize=address,undefined -fno-sanitize-recover=undefined)
clang++ "${flags[@]}" -fsanitize=fuzzer "${disk_sources[@]}" "$root/tools/diskkit/disk_fuzz.cpp" \
    -lz -o "$out/disk_fuzz"
clang++ "${flags[@]}" "${disk_sources[@]}" "${kit_sources[@]}" \
    "$root/tools/diskkit/disk_fuzz_seeds.cpp" \
    -lz -o "$out/disk_fuzz_seeds"
"$out/disk_fuzz_seeds" "$out/corpus"
cd "$out"
exec ./disk_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 -timeout=20 corpus
