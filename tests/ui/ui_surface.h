// A software renderer over an ARGB8888 surface with the interface set up on it, cleared to
// opaque black, for probing what the interface draws.
#pragma once
#include <cstdint>
#include "ui/render.h"

struct Rgba {
    uint8_t r, g, b, a;
};

struct UiSurface {
    sdl3::SDL_Surface* surface;
    sdl3::SDL_Renderer* renderer;
    int width, height;

    UiSurface(int w, int h);
    ~UiSurface();
    UiSurface(const UiSurface&) = delete;
    UiSurface& operator=(const UiSurface&) = delete;

    void clear();
    Rgba pixel(int x, int y) const;
    // Brightness of the red channel (the tests draw in white or pure colours on black).
    int red(int x, int y) const { return pixel(x, y).r; }
    // Bounding box of the pixels whose red exceeds the threshold; false when there are none.
    bool ink_box(int threshold, int& x0, int& y0, int& x1, int& y1) const;
};

constexpr sdl3::SDL_FColor ui_white{1, 1, 1, 1};
