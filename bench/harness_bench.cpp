// Headless frames per second: the harness's whole frame (scripted input, the frame runner with
// display, copper and sound, the sound drain) on a kit disk whose program shows a one-plane
// picture through a copper list and plays a tone, once with the CPU stopped after its set-up
// and once with it polling the joystick in a loop all frame.
#include "host/harness.h"
#include "tools/diskkit/diskkit.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

void harness_frames(benchmark::State& state, bool cpu_stopped)
{
    std::ifstream in(std::string(VQ2_M68K_BIN_DIR) + "/harness_demo.bin", std::ios::binary);
    KitBytes code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Word 0x504 non-zero: the program stops the CPU once the picture and sound are set up.
    std::vector<KitPoke> pokes;
    if (cpu_stopped) pokes.push_back({0x504, {0x00, 0x01}});
    std::string path = (std::filesystem::temp_directory_path() / ("vq2-bench-" + std::to_string(getpid()) + ".adf")).string();
    kit_write_file(path, kit_game_adf(kit_main_program(code, false, pokes)));
    std::string message;
    bool booted = harness_boot({path}, true, message);
    std::filesystem::remove(path);
    if (!booted) {
        state.SkipWithError(message.c_str());
        return;
    }
    HostOptions options;
    HarnessRun run;
    std::string error;
    harness_start(options, run, error);
    int32_t frame = 1;
    for (auto _ : state) harness_frame(options, run, frame++);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(harness_frames, cpu_stopped, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(harness_frames, cpu_busy_loop, false)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
