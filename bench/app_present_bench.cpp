// Cost of presenting one frame on the software renderer: the 320 x 256 picture drawn into an
// output of 1280 x 800 or 1920 x 1080 in each picture style (the CRT with its light scanlines,
// the others with none and with strong ones), the window's clear included. Textures are made
// before timing starts, as in a steady window.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/app/present.h"

using namespace sdl3;

namespace {

void present(benchmark::State& state)
{
    const int style = int(state.range(0)), scanlines = int(state.range(1));
    const int ow = int(state.range(2)), oh = int(state.range(3));
    SDL_Surface* surface = SDL_CreateSurface(ow, oh, SDL_PIXELFORMAT_ARGB8888);
    Presenter p;
    p.renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* source = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 256);
    std::vector<uint32_t> picture(320 * 256);
    uint32_t seed = 1;
    for (uint32_t& px : picture) {
        seed = seed * 1103515245u + 12345u;
        px = 0xFF000000u | (seed >> 8 & 0xF0F0F0u);
    }
    SDL_UpdateTexture(source, nullptr, picture.data(), 320 * 4);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
        SDL_RenderClear(p.renderer);
        if (!present_frame(p, source, 320, 256, style, scanlines)) state.SkipWithError(SDL_GetError());
        SDL_RenderPresent(p.renderer);
        benchmark::ClobberMemory();
    }
    SDL_DestroyRenderer(p.renderer);
    SDL_DestroySurface(surface);
}

void arguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"style", "scanlines", "w", "h"});
    for (auto size : {std::pair{1280, 800}, std::pair{1920, 1080}}) {
        for (int style = 0; style < 3; style++)
            for (int lines : {0, 2}) b->Args({style, lines, size.first, size.second});
        b->Args({3, 1, size.first, size.second});
    }
}

}  // namespace

BENCHMARK(present)->Apply(arguments)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
