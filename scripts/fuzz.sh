#!/usr/bin/env bash
# Fuzzes the program's outside inputs with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh TARGET[,TARGET...]|all [SECONDS]     (SECONDS per target, default 600)
#   scripts/fuzz.sh list
#
# A target is a file tools/fuzz/NAME.cpp (see tools/fuzz/CMakeLists.txt). Everything is built with
# clang in build-fuzz/; each target's corpus grows in build-fuzz/corpus/NAME (seeded by
# fuzz_NAME_seeds when the target has one and the corpus is empty), its log goes to
# build-fuzz/logs/NAME.log and any input that crashes, leaks or hangs to build-fuzz/crashes/NAME/.
# FUZZ_JOBS=N runs N targets at once (default 1). The closing table gives each target's runs,
# coverage (edges and features) and findings; the status is 1 when anything was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
fuzz_dir="$root/tools/fuzz"

all_targets() {
    for source in "$fuzz_dir"/*.cpp; do
        name=$(basename "$source" .cpp)
        [[ $name == *_seeds ]] || echo "$name"
    done
}

target=${1:-}
seconds=${2:-600}
if [[ -z $target || $target == -h || $target == --help ]]; then
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
if [[ $target == list ]]; then
    all_targets
    exit 0
fi
if [[ $target == all ]]; then
    mapfile -t targets < <(all_targets)
else
    IFS=, read -ra targets <<<"$target"
    for name in "${targets[@]}"; do
        [[ -f $fuzz_dir/$name.cpp && $name != *_seeds ]] ||
            { echo "no fuzz target $name (scripts/fuzz.sh list)" >&2; exit 2; }
    done
fi
[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] || { echo "SECONDS must be a positive number" >&2; exit 2; }

"$root/scripts/deps.sh" "${VQ2_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVQ2_SANITIZE=ON -DVQ2_FUZZ=ON -DVQ2_TESTS=OFF >/dev/null
build_targets=()
for name in "${targets[@]}"; do
    build_targets+=("fuzz_$name")
    [[ -f $fuzz_dir/${name}_seeds.cpp ]] && build_targets+=("fuzz_${name}_seeds")
done
cmake --build "$build" -j "$VQ2_JOBS" --target "${build_targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/logs"

run_target() {
    local name=$1 corpus="$build/corpus/$1" crashes="$build/crashes/$1/"
    mkdir -p "$corpus" "$crashes"
    if [[ -x $build/tools/fuzz/fuzz_${name}_seeds && -z $(ls -A "$corpus") ]]; then
        "$build/tools/fuzz/fuzz_${name}_seeds" "$corpus"
    fi
    local options
    options=$(sed -n 's|^// fuzz-options: *||p' "$fuzz_dir/$name.cpp" | head -1)
    # shellcheck disable=SC2086
    "$build/tools/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$crashes" $options "$corpus" >"$build/logs/$name.log" 2>&1 || true
}

jobs=${FUZZ_JOBS:-1}
for name in "${targets[@]}"; do
    while (( $(jobs -rp | wc -l) >= jobs )); do wait -n || true; done
    echo "fuzzing $name for $seconds s"
    run_target "$name" &
done
wait

found=0
printf '%-14s %12s %8s %8s %8s  %s\n' target runs edges features corpus findings
for name in "${targets[@]}"; do
    log="$build/logs/$name.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    status=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
    edges=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
    features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
    corpus=$(ls -A "$build/corpus/$name" | wc -l)
    findings=$(ls -A "$build/crashes/$name" | wc -l)
    report="none"
    if (( findings > 0 )) || grep -qE '^==[0-9]+==ERROR|runtime error|^SUMMARY: ' "$log"; then
        found=1
        report="$findings file(s) in build-fuzz/crashes/$name; see build-fuzz/logs/$name.log"
    fi
    printf '%-14s %12s %8s %8s %8s  %s\n' "$name" "${runs:-?}" "${edges:-?}" "${features:-?}" "$corpus" "$report"
done
exit $found
