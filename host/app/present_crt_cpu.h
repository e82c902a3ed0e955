// The CRT style composed on the CPU, for the software renderer, whose triangle filler makes the
// curved tube mesh cost more than a whole frame at 1280 x 800. The same steps as the renderer's
// path (present.cpp), from the picture's pixels: the glow added at 13 %, rows repeated V times
// and stretched linearly to the tube's size, the tube overlay (scanlines, aperture mask, edge
// shade) multiplied in, then the flat tube bent onto the bulged shape, each output pixel taking
// the flat tube's pixel under it (the software renderer's mesh samples the nearest texel too).
// What depends only on sizes (the bend, the rows' and columns' weights, the overlay) is worked out
// when a size changes; a frame is a few passes over the picture and one over the output.
#pragma once
#include <cstdint>
#include <vector>

#include "host/platform/render.h"

struct PresentCrtCpu {
    // What the tables below were made for.
    int w = 0, h = 0, strength = 0;        // the picture and the scanline strength
    int W = 0, H = 0;                      // the tube (the destination rectangle's size)
    // Flat tube: per column the left source column and the right one's weight (0..256); per row
    // the two source rows and the second one's weight.
    std::vector<uint16_t> column0;
    std::vector<uint16_t> column_weight;
    std::vector<uint16_t> row0, row1, row_weight;
    // The tube overlay (present_crt_overlay) in its two factors: per column the aperture mask
    // times the edge shade across, red, green and blue each 0..256; per row the edge shade down
    // times the scanlines' brightness, 0..256.
    std::vector<uint16_t> column_factor;   // 3 per column
    std::vector<uint16_t> row_factor;
    // The bend: for each output pixel of the rectangle the flat tube's pixel under it (y << 16 | x),
    // or 0xFFFFFFFF outside the tube.
    std::vector<uint32_t> bend;
    // Per frame: the picture with its glow, its rows stretched to W, and the output.
    std::vector<uint32_t> glowing, glow_small, stretched, output;
    sdl3::SDL_Texture* texture = nullptr;  // W x H streaming, owned by the presenter's renderer
    int32_t texture_width = 0, texture_height = 0;
};

// The flat tube position (x, y in 0..W, 0..H, fractional) under the output point (px, py) of a
// W x H rectangle bulged as the mesh bulges it; false outside the tube.
bool present_crt_unbend(int W, int H, float px, float py, float& x, float& y);

// Composes the CRT picture of the w x h pixels (0xAARRGGBB) for a W x H rectangle into
// c.output (W x H, opaque), remaking the tables when a size or the strength changed.
void present_crt_compose(PresentCrtCpu& c, const uint32_t* pixels, int w, int h, int W, int H, int strength);
