// One pause-menu frame on the software renderer at 1920 x 1080, with the menu shot's sample
// game, on the pages that draw the most: the whole frame after the glyph atlases are made.
// MenuDraw is a page standing still (from the cached frame once it is made), MenuDrawDirect a
// frame drawn call by call, as while something on the page moves.
#include <benchmark/benchmark.h>

#include "host/app/menu_shot.h"
#include "ui/menu_draw.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

void menu_frames(benchmark::State& state, bool direct) {
    SDL_Surface* surface = SDL_CreateSurface(1920, 1080, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ui_init(renderer);
    Settings settings;
    MenuContext ctx = menu_shot_context(1, settings);
    MenuShotRequest request;
    request.page = (int)state.range(0);
    request.focus = 1;
    menu_shot_draw(request, ctx);   // settles the animations and makes the atlases
    // Each frame draws over the last: the host's dimming fill beneath the menu is not timed.
    for (auto _ : state) {
        if (direct) menu_forget_cached_frame();
        ui_set_viewport(1920, 1080);
        menu_draw(ctx, 1 / 60.0f);
    }
    menu_close();
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);
}

void BM_MenuDraw(benchmark::State& state) { menu_frames(state, false); }
void BM_MenuDrawDirect(benchmark::State& state) { menu_frames(state, true); }

// Game (status card), Levels (chips), Display (six rows), Sound (meters), Controls (glyphs).
BENCHMARK(BM_MenuDraw)->Arg(0)->Arg(3)->Arg(4)->Arg(5)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuDrawDirect)->Arg(0)->Arg(3)->Arg(4)->Arg(5)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
