// Disk reading speed: the main program is unpacked at every boot, save and load (the save
// header's CRC-32 is taken over it), and a compressed disk is inflated at every load.
#include <benchmark/benchmark.h>

#include "base/checksum.h"
#include "host/disk/disk_container.h"
#include "host/disk/disk_files.h"
#include "host/disk/disk_image.h"
#include "tools/diskkit/diskkit.h"

#include <string>
#include <vector>

namespace {

// A program the size of the game's (about 300 KB): mostly zeros, or bytes that vary throughout.
std::vector<uint8_t> bench_program(bool dense)
{
    std::vector<uint8_t> program = kit_main_program({0x60, 0xFE}, true);
    if (dense) {
        uint32_t seed = 1;
        for (size_t i = 0; i < program.size(); i += 2) {
            seed = seed * 1103515245 + 12345;
            program[i] = uint8_t(seed >> 28);   // few distinct values: packs like code and data
        }
    }
    return program;
}

void BM_UnpackMainProgram(benchmark::State& state)
{
    disk_image = kit_game_adf(bench_program(state.range(0) != 0));
    std::vector<uint8_t> out;
    std::string error;
    for (auto _ : state) {
        if (!disk_unpack_main_program(out, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_UnpackMainProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UnwrapAdz(benchmark::State& state)
{
    const std::vector<uint8_t> adz = kit_gzip(kit_game_adf(bench_program(true)));
    std::string error;
    for (auto _ : state) {
        if (!disk_unwrap_container(adz, 0, error)) state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(DISK_IMAGE_SIZE));
}
BENCHMARK(BM_UnwrapAdz)->Unit(benchmark::kMillisecond);

void BM_Crc32(benchmark::State& state)
{
    const std::vector<uint8_t> data(1 << 20, 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(host_crc32(data.data(), data.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_Crc32);

} // namespace

BENCHMARK_MAIN();
