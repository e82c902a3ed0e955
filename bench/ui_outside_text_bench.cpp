// Interface drawing fed from outside, as the interface-text fuzz target feeds it: key caps whose
// names (and so widths) differ every time and text at ever new sizes, all within one UI frame,
// where nothing ages out of the caches. Reports what the caches keep: atlases, masks and the
// process's resident memory growth. Fails when the resident size can't be read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "ui/glyphs.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

// Resident bytes of the process (/proc/self/statm, second field, in pages); -1 when unreadable.
double resident_bytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? double(resident) * 4096.0 : -1;
}

void BM_OutsideTextOneFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateSurface(640, 360, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer || !ui_init(renderer)) {
        state.SkipWithError("no software renderer");
        return;
    }
    ui_set_viewport(640, 360);
    const double start = resident_bytes();
    if (start < 0) {
        state.SkipWithError("/proc/self/statm can't be read");
        return;
    }
    std::string name;
    int size = 8;
    int64_t cap = 0;
    for (auto _ : state) {
        // 32 key caps, each a character wider and a 1/4096 pixel further right (a position
        // within the first pixel is part of a mask's key), and one new text size: no cache hit.
        for (int i = 0; i < 32; i++, cap++) {
            name += char('a' + name.size() % 26);
            if (name.size() > 40) name.resize(1);
            benchmark::DoNotOptimize(ui_draw_key_glyph(name.c_str(), 10 + float(cap % 4096) / 4096, 300, 34, 1));
        }
        ui_draw_text_aligned(UI_FONT_REGULAR, float(size), 320, 180, "Kelbrix", SDL_FColor{1, 1, 1, 1}, 1, 0);
        size = size >= 200 ? 8 : size + 1;
    }
    state.counters["atlases"] = double(ui_glyph_atlas_count());
    state.counters["masks"] = double(ui_shape_mask_count());
    state.counters["resident_growth_MB"] = (resident_bytes() - start) / 1e6;
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);
}
BENCHMARK(BM_OutsideTextOneFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
