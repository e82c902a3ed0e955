// The interactive program on a kit disk's scrolling level in a 1280 x 800 or 1920 x 1080 window (SDL's dummy
// video driver, the software renderer, dummy sound): one pass of the main loop that runs one
// emulated frame (emulation, wide picture, presentation in a picture style, sound feed), and the
// time from the start of the program's start-up to its first presented picture. The peak
// resident memory of the process is reported beside each.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "bench/app_bench_setup.h"
#include "host/app/interactive.h"
#include "host/cmdline.h"
#include "host/harness.h"
#include "host/platform/render.h"
#include "host/platform/timer.h"
#include "host/save/slots.h"

using namespace sdl3;

namespace {

constexpr uint64_t FRAME_NS = 20'000'000;

AppBenchSetup& setup()
{
    for (auto [name, value] : {std::pair{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"},
                               {"SDL_RENDER_DRIVER", "software"}})
        setenv(name, value, 1);
    return app_bench_setup();
}

HostOptions options_for(const std::string& disk)
{
    HostOptions options;
    options.adf = disk;
    harness_wide_columns(options);
    return options;
}

// A start without the resume prompt a previous run's end would leave.
void forget_resume()
{
    std::filesystem::remove(slot_resume_path());
    std::filesystem::remove(slot_resume_path() + ".thumb");
}

void peak_memory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// The program started in a window of 1280 x 800 (height 800) or 1920 x 1080 in the picture style,
// one second played; false (the benchmark told) when it did not start. Returns the clock the
// passes are given: every pass is 20 ms after the one before, so each runs exactly one frame.
bool start_playing(benchmark::State& state, int height, int style, int scanlines, uint64_t& now)
{
    setup();
    setenv("VQ2_WINDOW", height == 1080 ? "1920x1080" : "1280x800", 1);
    forget_resume();
    if (app_start(options_for(setup().disk)) >= 0) {
        state.SkipWithError("the program did not start");
        return false;
    }
    // The pass's own time: SDL2 simulates vertical sync on the software renderer (a wait to the
    // next 60 Hz tick) when asked for it.
    SDL_SetRenderVSync(app.renderer, 0);
    app.settings.picture = style;
    app.settings.scanlines = scanlines;
    // The first second settles the level's scrolling.
    now = SDL_GetTicksNS();
    for (int i = 0; i < 50; i++) app_pass(now += FRAME_NS);
    return true;
}

void BM_InteractiveFrame(benchmark::State& state)
{
    uint64_t now = 0;
    if (!start_playing(state, int(state.range(2)), int(state.range(0)), int(state.range(1)), now)) return;
    const int32_t frames = app.frame_count;
    for (auto _ : state) app_pass(now += FRAME_NS);
    state.counters["frames_per_pass"] = double(app.frame_count - frames) / double(state.iterations());
    state.counters["wide_width"] = app.wide_width;
    peak_memory(state);
    app_finish();
}

// One pass with the pause menu open, the game's picture blurred behind it (no frame runs).
void BM_MenuOpenPass(benchmark::State& state)
{
    uint64_t now = 0;
    if (!start_playing(state, int(state.range(1)), int(state.range(0)), 1, now)) return;
    host_open_menu();
    for (int i = 0; i < 50; i++) app_pass(now += FRAME_NS);
    for (auto _ : state) app_pass(now += FRAME_NS);
    peak_memory(state);
    app_finish();
}

void BM_StartToFirstPicture(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        forget_resume();
        const HostOptions options = options_for(setup().disk);
        state.ResumeTiming();
        if (app_start(options) >= 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        app_pass(SDL_GetTicksNS());
        state.PauseTiming();
        app_finish();
        state.ResumeTiming();
    }
    peak_memory(state);
}

}  // namespace

// Every picture style (Crisp, Pixel perfect and Soft with light scanlines, Crisp also without,
// CRT) at 1280 x 800 and 1920 x 1080: {style, scanlines, window height}.
BENCHMARK(BM_InteractiveFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {1}, {800, 1080}})
    ->Args({0, 0, 800})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuOpenPass)->ArgsProduct({{0, 3}, {800, 1080}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstPicture)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
