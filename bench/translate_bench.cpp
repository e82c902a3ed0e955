// Translated code against the interpreter, both through cpu_run in raster-line slices of 454
// cycles, on one workload (bench/m68k/workload.c: LCG fill, CRC-32, insertion sort, 32-bit
// division, compiled for the 68000, on a kit disk and translated at build time). Reported as
// emulated 68000 cycles per second; after both, the ratio of their best iterations, measured in
// the same run. Each benchmark refuses to report unless its run was what it names: the
// translated run needs every code image loaded, no instruction differing and nothing but the
// boot's reset step interpreted; the interpreted run needs no image at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/code_image.h"
#include "cpu/recomp/hooks.h"
#include "host/game/boot.h"

#include "translated.h"

namespace {

constexpr int32_t LINE = 454;        // cycles of one raster line, cpu_run's slice
constexpr int LINES = 313 * 10;      // ten frames per iteration

uint64_t interpreted_total()
{
    uint64_t n = 0;
    for (const auto& [address, count] : recomp_interpreted_counts()) n += count;
    return n;
}

// Boots the workload with its translation or without any; empty, or why the run would not
// measure what it names.
std::string boot(bool translated)
{
    recomp_set_image_table(translated ? workload::code_images : nullptr, translated ? workload::code_image_count : 0);
    recomp_set_image_source(boot_disk_image_source);
    std::string error;
    if (!boot_from_disk(VQ2_WORKLOAD_DISK, error)) return std::string(VQ2_WORKLOAD_DISK) + ": " + error;
    recomp_clear_interpreted_counts();
    if (!translated) return recomp_images.code_image_states.empty() ? "" : "an image loaded for the interpreted run";
    if (int32_t(recomp_images.code_image_states.size()) != workload::code_image_count)
        return std::to_string(workload::code_image_count - int32_t(recomp_images.code_image_states.size())) + " of " +
               std::to_string(workload::code_image_count) + " code images did not load";
    for (const CodeImageState& state : recomp_images.code_image_states)
        for (const CodeSlot& slot : state.slots)
            if (slot.differs) return "the disk's bytes differ from the translated ones";
    return "";
}

// Ten frames' raster lines; a function of its own, so that callgrind can count it alone
// (--toggle-collect='*run_frames*').
[[gnu::noinline]] void run_frames()
{
    for (int i = 0; i < LINES; i++) cpu_run(LINE);
}

// The thread's processor time in seconds: the machine may be shared.
double thread_seconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The best rate of one way of running the workload: cycles per second of processor time of
// its fastest iteration, the one other work on the machine slowed least; 0 after
// SkipWithError.
double run_workload(benchmark::State& state, bool translated)
{
    if (std::string why = boot(translated); !why.empty()) {
        std::fprintf(stderr, "translate_bench: %s\n", why.c_str());
        state.SkipWithError(why.c_str());
        return 0;
    }
    const int64_t start = cpu_state.cycles;
    double best = 0;
    for (auto _ : state) {
        const int64_t before = cpu_state.cycles;
        const double t0 = thread_seconds();
        run_frames();
        const double seconds = thread_seconds() - t0;
        if (seconds > 0) best = std::max(best, double(cpu_state.cycles - before) / seconds);
    }
    const double cycles = double(cpu_state.cycles - start);
    // The first pass runs interpreted up to its first translated instruction: the boot's
    // reset step. Anything more means translated code did not run.
    if (translated && interpreted_total() > 1) {
        std::string why = std::to_string(interpreted_total()) + " instructions ran interpreted in the translated run";
        std::fprintf(stderr, "translate_bench: %s\n", why.c_str());
        state.SkipWithError(why.c_str());
        return 0;
    }
    state.counters["cycles/s"] = benchmark::Counter(cycles, benchmark::Counter::kIsRate);
    state.counters["best cycles/s"] = best;
    recomp_clear_images();
    return best;
}

// Best rates of the last run of each, for the ratio printed after all benchmarks; a refusal
// marks the run as failed.
double interpreted_rate = 0, translated_rate = 0;
bool refused = false;

void BM_CpuRunInterpreted(benchmark::State& state)
{
    interpreted_rate = run_workload(state, false);
    refused = refused || interpreted_rate == 0;
}
void BM_CpuRunTranslated(benchmark::State& state)
{
    translated_rate = run_workload(state, true);
    refused = refused || translated_rate == 0;
}
BENCHMARK(BM_CpuRunInterpreted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuRunTranslated)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (refused) {
        std::fprintf(stderr, "translate_bench: a run did not measure what it names; no ratio\n");
        return 1;
    }
    if (interpreted_rate > 0 && translated_rate > 0)
        std::printf("translate_bench: translated %.2f times as fast as interpreted (best iterations' cycles per "
                    "second of processor time, this run)\n",
                    translated_rate / interpreted_rate);
    return 0;
}
