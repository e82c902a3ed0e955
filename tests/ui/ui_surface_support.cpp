/*
 * Creates an ARGB8888 surface with a software renderer on it, starts the interface on that
 * renderer and reads pixels back for the tests. The constructor sets the viewport to the surface
 * size and then clears. clear paints opaque black without blending and then turns blending back on
 * for the interface's drawing. pixel and ink_box read the surface's memory directly.
 */
#include "tests/ui/ui_surface.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cstring>

using namespace sdl3;

UiSurface::UiSurface(int w, int h) : width(w), height(h) {
    surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    EXPECT_NE(renderer, nullptr);
    EXPECT_TRUE(ui_init(renderer));
    ui_set_viewport(w, h);
    clear();
}

UiSurface::~UiSurface() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_DestroySurface(surface);
}

void UiSurface::clear() {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColorFloat(renderer, 0, 0, 0, 1);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Rgba UiSurface::pixel(int x, int y) const {
    const uint8_t* row = (const uint8_t*)surface->pixels + (size_t)y * surface->pitch;
    uint32_t v;
    // memcpy reads the four bytes as one native uint32 without an unaligned pointer cast, so red
    // is bits 16-23 and alpha bits 24-31.
    std::memcpy(&v, row + 4 * (size_t)x, 4);   // 0xAARRGGBB
    return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
}

// Hits at (3,5) and (7,2) alone give x0 3, y0 2, x1 7, y1 5; with no hit x1 stays -1, which is
// what the return tests.
bool UiSurface::ink_box(int threshold, int& x0, int& y0, int& x1, int& y1) const {
    x0 = y0 = INT32_MAX;
    x1 = y1 = -1;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (red(x, y) > threshold) {
                x0 = std::min(x0, x); y0 = std::min(y0, y);
                x1 = std::max(x1, x); y1 = std::max(y1, y);
            }
    return x1 >= 0;
}
