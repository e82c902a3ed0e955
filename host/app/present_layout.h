// The sums behind frame presentation, apart from any drawing: where the picture goes in the
// output, how far Crisp and Soft magnify before filtering, how tall the CRT's tube picture is,
// the scanline overlay's rows, the glow chain's sizes, the aperture mask and the curved tube mesh.
#pragma once
#include <cstdint>

#include "host/platform/render.h"

// The `picture` setting.
enum PresentStyle : int32_t { present_crisp = 0, present_pixel_perfect = 1, present_soft = 2, present_crt = 3 };

// The picture's place in an output of ow x oh: scale s = min(ow / w, oh / h) (whole and at least 1
// in Pixel perfect), centred, each edge rounded half away from zero. Parts outside the output are
// cut by it; the borders are the caller's clear.
struct PresentPlacement {
    float scale;
    sdl3::SDL_FRect rect;
};
PresentPlacement present_placement(int ow, int oh, int w, int h, int style);

// Integer magnification B before the linear filter: Crisp the next whole number at or above s,
// Soft about half of it, 1 for Pixel perfect and any other style but CRT.
int present_prescale_factor(float scale, int style);
// Whether the picture goes through the pre-scale target (B >= 2 and s not B itself).
bool present_uses_prescale(float scale, int factor);

// CRT: rows are repeated V times before the linear stretch to the output height rh; V is
// ceil(rh / h - 0.001), or 1 when that is below 2.
int present_tube_repeat(float rect_height, int h);
// CRT: the scanline strength it shows for a setting (always at least light).
int present_crt_scanline_strength(int scanlines);

// Scanline overlay: darkness per output row (alpha of black) for a source of h rows shown on R
// output rows. Strength 0 draws nothing; 1 (Light) darkens by up to 0.26, any other by up to 0.5,
// strongest where two source rows meet and nothing at their centres, averaged over eight points
// per output row. Writes R values (nothing when R <= 0).
float present_scanline_depth(int strength);
void present_scanline_alphas(int h, int R, int strength, uint8_t* alphas);

// The plain styles' scanline texture: this many columns of the same rows, drawn unstretched side
// by side across the picture (a software renderer copies a blended texture far faster than it
// stretches one).
constexpr int PRESENT_SCANLINE_STRIP = 256;

// Glow chain: step i (0 or 1) is w / 4 x h / 4 or w / 12 x h / 12 of the source, never below 2 x 2.
struct PresentSize {
    int w, h;
};
PresentSize present_glow_size(int w, int h, int step);

// CRT aperture mask: three opaque texels, left to right; columns of the tube output keep full
// red, green and blue in turn, the other two components scaled by 226 / 255.
extern const uint32_t present_aperture_texels[3];

// CRT tube's brightness at texture position (u, v), each 0..1 across: (1 - 0.14 x^4)(1 - 0.18 y^4)
// with x = 2u - 1, y = 2v - 1; 1 in the middle, about 0.71 in the corners.
float present_crt_shade(float u, float v);

// CRT: the tube's overlay, W x H opaque texels that multiply the flat tube picture: the aperture
// mask's colours (repeating from column 0) times the edge shade at the texel's centre times the
// scanline overlay's brightness 1 - alpha / 255 for a picture of h rows at the strength given.
void present_crt_overlay(int W, int H, int h, int strength, uint32_t* texels);

// CRT tube: 21 rows of 33 vertices over the rectangle, bulged so that its corners sit 3.5 % of
// the half-size further in while the middles of the edges stay on it, and shaded toward the
// edges (about 0.71 in the corners); two triangles per cell.
constexpr int PRESENT_MESH_COLUMNS = 33;
constexpr int PRESENT_MESH_ROWS = 21;
constexpr int PRESENT_MESH_VERTICES = PRESENT_MESH_COLUMNS * PRESENT_MESH_ROWS;
constexpr int PRESENT_MESH_INDICES = (PRESENT_MESH_COLUMNS - 1) * (PRESENT_MESH_ROWS - 1) * 6;
void present_crt_mesh(const sdl3::SDL_FRect& rect, sdl3::SDL_Vertex* vertices);
// The mesh's triangles, the same for every rectangle: PRESENT_MESH_INDICES entries.
const int* present_crt_mesh_indices();
