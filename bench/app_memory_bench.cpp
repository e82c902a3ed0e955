// Resident memory over 3,000 pictures, on SDL's offscreen video driver with the renderer SDL picks
// there (dummy sound): the "Find your disk" screen drawn and presented, and the interactive
// program on a kit disk's scrolling level with the pause menu open (one main-loop pass a
// picture). Reports the resident size after the first 500 pictures and after all of them, and
// the growth between: a screen that holds still must not grow.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/app_bench_setup.h"
#include "host/app/interactive.h"
#include "host/cmdline.h"
#include "host/harness.h"
#include "host/platform/init.h"
#include "host/platform/render.h"
#include "host/platform/timer.h"
#include "host/save/slots.h"
#include "ui/finder.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

constexpr int PICTURES = 3000, SETTLE = 500;
constexpr uint64_t FRAME_NS = 20'000'000;

// Resident size in megabytes from /proc/self/statm; negative when it cannot be read.
double resident_mb()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long size = 0, resident = -1;
    const int got = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (got != 2 || resident < 0) return -1;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

AppBenchSetup& setup()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_RENDER_DRIVER");
    setenv("HOME", app_bench_setup().folder.c_str(), 1);
    return app_bench_setup();
}

// Calls picture() PICTURES times; the resident sizes after SETTLE pictures and at the end.
template <typename Picture>
bool measure(benchmark::State& state, Picture picture)
{
    double settled = -1;
    for (int i = 0; i < PICTURES; i++) {
        picture();
        if (i + 1 == SETTLE) settled = resident_mb();
    }
    const double end = resident_mb();
    if (settled < 0 || end < 0) {
        state.SkipWithError("resident size unreadable (/proc/self/statm)");
        return false;
    }
    state.counters["rss_MB"] = end;
    state.counters["growth_MB"] = end - settled;
    return true;
}

void BM_FindYourDiskMemory(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        if (!SDL_Init(SDL_INIT_VIDEO)) {
            state.SkipWithError("SDL's video did not start");
            return;
        }
        SDL_Window* window = SDL_CreateWindow("bench", 1280, 800, SDL_WINDOW_RESIZABLE);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, nullptr) : nullptr;
        if (!renderer || !ui_init(renderer)) {
            state.SkipWithError("no window, renderer or interface");
            return;
        }
        state.SetLabel(SDL_GetRendererName(renderer));
        FinderLoop loop;
        finder_loop_start(loop, window, renderer, nullptr, {}, "", 1, setup().folder);
        const bool measured = measure(state, [&] {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            ui_set_viewport(1280, 800);
            finder_screen_draw(loop.screen, 0.02f);
            SDL_RenderPresent(renderer);
        });
        finder_loop_end(loop);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        if (!measured) return;
    }
}

void BM_MenuOpenMemory(benchmark::State& state)
{
    for (auto _ : state) {
        std::filesystem::remove(slot_resume_path());
        HostOptions options;
        options.adf = setup().disk;
        harness_wide_columns(options);
        if (app_start(options) >= 0) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetLabel(SDL_GetRendererName(app.renderer));
        uint64_t now = SDL_GetTicksNS();
        for (int i = 0; i < 50; i++) app_pass(now += FRAME_NS);
        host_open_menu();
        const bool measured = measure(state, [&] { app_pass(now += FRAME_NS); });
        app_finish();
        if (!measured) return;
    }
}

}  // namespace

BENCHMARK(BM_FindYourDiskMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuOpenMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
