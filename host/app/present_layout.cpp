/*
 * Pure arithmetic for presenting frames. The placement and prescale factors serve the plain
 * styles. The tube repeat, scanline alphas, shade and aperture texels combine into the CRT overlay
 * texture, and the mesh functions give the bulged tube's vertices and a shared index table.
 * Nothing here draws or keeps state beyond that table, which is built on first use; the alphas and
 * overlay go into buffers the caller owns, of R and W x H entries.
 */
#include "host/app/present_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

using sdl3::SDL_FRect;
using sdl3::SDL_Vertex;

PresentPlacement present_placement(int ow, int oh, int w, int h, int style)
{
    // The smaller ratio, so the whole picture fits: 1000 x 700 for 320 x 200 gives min(3.125, 3.5)
    // = 3.125.
    float s = std::min(float(ow) / float(w), float(oh) / float(h));
    // Pixel perfect floors that to 3, giving a 960 x 600 rect at (20, 50); a picture larger than
    // the output keeps scale 1 and gets negative offsets.
    if (style == present_pixel_perfect) s = std::max(std::floor(s), 1.0f);
    // roundf rounds halves away from zero, on both sides of the output.
    return {s, {std::round((float(ow) - s * float(w)) / 2), std::round((float(oh) - s * float(h)) / 2),
                std::round(s * float(w)), std::round(s * float(h))}};
}

int present_prescale_factor(float scale, int style)
{
    // The 0.001 keeps an exact integer scale (3.0 from 960 / 320) from reaching the next one.
    if (style == present_crisp) return int(std::ceil(scale - 0.001f));
    // For s = 3.125, Crisp gives ceil(3.124) = 4 and Soft gives ceil(1.5615) = 2.
    if (style == present_soft) return int(std::ceil(0.5f * scale - 0.001f));
    return 1;
}

// Crisp at an exact 3.0 gives factor 3, equal to the scale, so that picture skips the pre-scale.
bool present_uses_prescale(float scale, int factor) { return factor >= 2 && scale != float(factor); }

int present_tube_repeat(float rect_height, int h)
{
    // A 800-row rect over 200 rows gives 4; 300 rows gives ceil(1.499) = 2; exactly 200 gives 1.
    int v = int(std::ceil(rect_height / float(h) - 0.001f));
    return v < 2 ? 1 : v;
}

// Zero and negative settings become 1, so the CRT style always shows scanlines.
int present_crt_scanline_strength(int scanlines) { return scanlines <= 1 ? 1 : scanlines; }

float present_scanline_depth(int strength) { return strength == 1 ? 0.26f : 0.5f; }

void present_scanline_alphas(int h, int R, int strength, uint8_t* alphas)
{
    // Nothing is written when there are no output rows; strength 0 writes R zeros.
    if (R <= 0) return;
    if (strength == 0) {
        std::fill(alphas, alphas + R, uint8_t(0));
        return;
    }
    const float depth = present_scanline_depth(strength);
    const float rows_per_output = float(h) / float(R);
    constexpr float two_pi = 6.28318530717958647692f;
    for (int y = 0; y < R; y++) {
        // Eight samples across the output row, in source-row coordinates; a raised cosine of the
        // position within the source row is 1 at its edges and 0 at its centre.
        float sum = 0;
        for (int k = 0; k < 8; k++) {
            // Output row y is sampled at eight evenly spaced points inside it, mapped to source
            // rows: with h = 200 and R = 800, row 2 samples near t = 0.52, a source row's centre,
            // and comes out nearly clear.
            float t = (float(y) + float(2 * k + 1) / 16.0f) * rows_per_output;
            float f = t - std::floor(t);
            sum += 0.5f * std::cos(two_pi * f) + 0.5f;
        }
        // The average of the eight samples (0..1) times depth: at most lround(0.5 * 255) = 128, or
        // 66 for Light.
        alphas[y] = uint8_t(std::lround(sum * depth * 0.125f * 255.0f));
    }
}

PresentSize present_glow_size(int w, int h, int step)
{
    // 1280 x 800 gives 320 x 200 at step 0 and 106 x 66 at step 1; a width of 5 gives 1, raised to
    // 2.
    const int divisor = step == 0 ? 4 : 12;
    return {std::max(w / divisor, 2), std::max(h / divisor, 2)};
}

const uint32_t present_aperture_texels[3] = {0xFFFFE2E2u, 0xFFE2FFE2u, 0xFFE2E2FFu};

float present_crt_shade(float u, float v)
{
    // At the edge middles x or y is +-1, giving 0.86 across and 0.82 down; their product in the
    // corners is about 0.705.
    const float x = 2 * u - 1, y = 2 * v - 1;
    return (1 - 0.14f * x * x * x * x) * (1 - 0.18f * y * y * y * y);
}

void present_crt_overlay(int W, int H, int h, int strength, uint32_t* texels)
{
    if (W <= 0 || H <= 0) return;
    // The shade is a product of a column's and a row's part (each 1 across the middle).
    std::vector<uint8_t> alphas(static_cast<size_t>(H));
    present_scanline_alphas(h, H, strength, alphas.data());
    std::vector<float> columns(static_cast<size_t>(W));
    // The column part is worked out once per column and reused on every row.
    for (int x = 0; x < W; x++) columns[size_t(x)] = present_crt_shade((float(x) + 0.5f) / float(W), 0.5f);
    for (int y = 0; y < H; y++) {
        const float row = present_crt_shade(0.5f, (float(y) + 0.5f) / float(H)) * (1 - float(alphas[size_t(y)]) / 255);
        for (int x = 0; x < W; x++) {
            const float f = row * columns[size_t(x)];
            const uint32_t mask = present_aperture_texels[x % 3];
            uint32_t texel = 0xFF000000u;
            for (int shift : {16, 8, 0})
                texel |= uint32_t(std::lround(float(mask >> shift & 0xFF) * f)) << shift;
            texels[size_t(y) * size_t(W) + size_t(x)] = texel;
        }
    }
}

void present_crt_mesh(const SDL_FRect& rect, SDL_Vertex* vertices)
{
    const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
    for (int j = 0; j < PRESENT_MESH_ROWS; j++) {
        for (int i = 0; i < PRESENT_MESH_COLUMNS; i++) {
            // u and v run 0..1 inclusive, so the last vertices lie on the edges and the grid has
            // 32 x 20 cells.
            const float u = float(i) / float(PRESENT_MESH_COLUMNS - 1), v = float(j) / float(PRESENT_MESH_ROWS - 1);
            const float x = 2 * u - 1, y = 2 * v - 1;
            // Each coordinate is pulled in by 3.5 % of the square of the other: nothing along the
            // centre lines, the most in the corners.
            const float shade = present_crt_shade(u, v);
            vertices[j * PRESENT_MESH_COLUMNS + i] = {
                {cx + rect.w / 2 * x * (1 - 0.035f * y * y), cy + rect.h / 2 * y * (1 - 0.035f * x * x)},
                {shade, shade, shade, 1.0f},
                {u, v}};
        }
    }
}

const int* present_crt_mesh_indices()
{
    // Built once, on the first call; the array sits in a struct so the lambda can return it by
    // value.
    static const auto table = [] {
        struct {
            int at[PRESENT_MESH_INDICES];
        } t{};
        int n = 0;
        for (int j = 0; j < PRESENT_MESH_ROWS - 1; j++) {
            for (int i = 0; i < PRESENT_MESH_COLUMNS - 1; i++) {
                const int q = j * PRESENT_MESH_COLUMNS + i;
                // Two triangles per cell sharing the diagonal from its top-left to its
                // bottom-right vertex: 32 * 20 cells * 6 = 3840 entries fill the table exactly.
                for (int k : {q, q + 1, q + PRESENT_MESH_COLUMNS + 1, q, q + PRESENT_MESH_COLUMNS + 1,
                              q + PRESENT_MESH_COLUMNS})
                    t.at[n++] = k;
            }
        }
        return t;
    }();
    return table.at;
}
