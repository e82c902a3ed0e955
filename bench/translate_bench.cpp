// Translated code against the interpreter, both through cpu_run on the interpreter benchmark's
// workload (bench/m68k/translate_workload.s on a kit disk, translated at build time). Reported
// as emulated 68000 cycles per second; the translation charges fixed costs (a taken and a
// not-taken branch both 10), within a few percent of the interpreter's on this loop.
#include <benchmark/benchmark.h>

#include <string>

#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/code_image.h"
#include "host/boot.h"

#include "translated.h"

namespace {

constexpr int32_t LINE = 454;        // cycles of one raster line, cpu_run's slice
constexpr int LINES = 313 * 10;      // ten frames per iteration

void boot(bool translated)
{
    if (translated) recomp_set_image_table(workload::code_images, workload::code_image_count);
    else recomp_set_image_table(nullptr, 0);
    std::string error;
    if (!boot_from_disk(VQ2_WORKLOAD_DISK, error)) std::abort();
}

void run_workload(benchmark::State& state, bool translated)
{
    boot(translated);
    int64_t start = cpu_state.cycles;
    for (auto _ : state)
        for (int i = 0; i < LINES; i++) cpu_run(LINE);
    state.counters["cycles/s"] =
        benchmark::Counter(double(cpu_state.cycles - start), benchmark::Counter::kIsRate);
    recomp_clear_images();
}

void BM_CpuRunInterpreted(benchmark::State& state) { run_workload(state, false); }
void BM_CpuRunTranslated(benchmark::State& state) { run_workload(state, true); }
BENCHMARK(BM_CpuRunInterpreted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuRunTranslated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
