// Translated code against the interpreter, both through cpu_run in raster-line slices of 454
// cycles, on one workload (bench/m68k/workload.c: LCG fill, CRC-32, insertion sort, 32-bit
// division, compiled for the 68000, on a kit disk and translated at build time). Reported as
// emulated 68000 cycles per second; the last benchmark gives the ratio of the two, measured in
// the same run. Each benchmark refuses to report unless its run was what it names: the
// translated run needs every code image loaded, no instruction differing and nothing but the
// workload's stop interpreted; the interpreted run needs no image at all.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/code_image.h"
#include "cpu/recomp/hooks.h"
#include "host/boot.h"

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
    if (!translated) return code_image_states.empty() ? "" : "an image loaded for the interpreted run";
    if (int32_t(code_image_states.size()) != workload::code_image_count)
        return std::to_string(workload::code_image_count - int32_t(code_image_states.size())) + " of " +
               std::to_string(workload::code_image_count) + " code images did not load";
    for (const CodeImageState& state : code_image_states)
        for (const CodeSlot& slot : state.slots)
            if (slot.differs) return "the disk's bytes differ from the translated ones";
    return "";
}

// Cycles per second of processor time of one way of running the workload; 0 after
// SkipWithError.
double run_workload(benchmark::State& state, bool translated)
{
    if (std::string why = boot(translated); !why.empty()) {
        std::fprintf(stderr, "translate_bench: %s\n", why.c_str());
        state.SkipWithError(why.c_str());
        return 0;
    }
    const int64_t start = cpu_state.cycles;
    const std::clock_t t0 = std::clock();   // processor time: the machine may be shared
    for (auto _ : state)
        for (int i = 0; i < LINES; i++) cpu_run(LINE);
    const double seconds = double(std::clock() - t0) / CLOCKS_PER_SEC;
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
    recomp_clear_images();
    return cycles / seconds;
}

// Rates of the last run of each, for the ratio printed after all benchmarks; a refusal marks
// the run as failed.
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
        std::printf("translate_bench: translated %.2f times as fast as interpreted (cycles per second, this run)\n",
                    translated_rate / interpreted_rate);
    return 0;
}
