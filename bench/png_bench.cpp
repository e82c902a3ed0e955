// A harness shot: the 320 x 256 game window written as a PNG file, replacing the last one, in a
// temporary folder on the machine's own disk ($TMPDIR, default /tmp).
#include "host/tools/png.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void BM_PngShot(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vq2-png-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "shot.png").string();
    std::vector<uint32_t> frame(384 * 288);
    for (size_t i = 0; i < frame.size(); i++) frame[i] = uint32_t(i * 2654435761u);
    for (auto _ : state) {
        if (!png_write(path, frame.data() + 16 * 384 + 32, 320, 256, 384)) {
            state.SkipWithError("the shot could not be written");
            break;
        }
    }
    state.counters["shots/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PngShot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
