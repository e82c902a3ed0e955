#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/app/present_layout.h"

namespace {

TEST(PresentLayout, PlacementScalesCentresAndRoundsHalvesAwayFromZero)
{
    struct {
        int ow, oh, w, h, style;
        float scale, x, y, rw, rh;
    } cases[] = {
        {960, 768, 320, 256, present_crisp, 3.0f, 0, 0, 960, 768},           // exactly 3 times
        {1120, 896, 320, 256, present_crisp, 3.5f, 0, 0, 1120, 896},
        {1280, 800, 320, 256, present_crisp, 3.125f, 140, 0, 1000, 800},     // pillarboxed
        {1280, 800, 320, 256, present_pixel_perfect, 3.0f, 160, 16, 960, 768},
        {1920, 1080, 320, 256, present_soft, 4.21875f, 285, 0, 1350, 1080},
        {1280, 800, 368, 208, present_crt, 1280.0f / 368, 0, 38, 1280, 723},  // wide picture, letterboxed
        {1281, 800, 320, 256, present_crisp, 3.125f, 141, 0, 1000, 800},     // 140.5 rounds up
        // Pixel perfect in a window smaller than the picture: scale 1, centred, cut by the window;
        // -0.5 rounds to -1.
        {200, 150, 320, 256, present_pixel_perfect, 1.0f, -60, -53, 320, 256},
        {319, 256, 320, 256, present_pixel_perfect, 1.0f, -1, 0, 320, 256},
        {321, 256, 320, 256, present_pixel_perfect, 1.0f, 1, 0, 320, 256},
    };
    for (const auto& c : cases) {
        PresentPlacement p = present_placement(c.ow, c.oh, c.w, c.h, c.style);
        SCOPED_TRACE(std::to_string(c.ow) + "x" + std::to_string(c.oh) + " style " + std::to_string(c.style));
        EXPECT_FLOAT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.rect.x, c.x);
        EXPECT_EQ(p.rect.y, c.y);
        EXPECT_EQ(p.rect.w, c.rw);
        EXPECT_EQ(p.rect.h, c.rh);
    }
}

TEST(PresentLayout, PrescaleFactorPerStyle)
{
    struct {
        float scale;
        int style, factor;
        bool prescaled;
    } cases[] = {
        {3.0f, present_crisp, 3, false},   // s equals B: drawn directly
        {3.5f, present_crisp, 4, true},    // magnified 4 times, then shrunk linearly
        {3.125f, present_crisp, 4, true},
        {1.0f, present_crisp, 1, false},
        {0.8f, present_crisp, 1, false},
        {1.5f, present_soft, 1, false},    // Soft below 2: straight through the linear filter
        {2.0f, present_soft, 1, false},
        {4.0f, present_soft, 2, true},
        {4.21875f, present_soft, 3, true},
        {6.0f, present_soft, 3, true},
        {5.0f, present_pixel_perfect, 1, false},
        {3.5f, present_crt, 1, false},
        {3.5f, 9, 1, false},
    };
    for (const auto& c : cases) {
        int b = present_prescale_factor(c.scale, c.style);
        EXPECT_EQ(b, c.factor) << c.scale << " style " << c.style;
        EXPECT_EQ(present_uses_prescale(c.scale, b), c.prescaled) << c.scale << " style " << c.style;
    }
}

TEST(PresentLayout, TubeRepeatAndCrtScanlineStrength)
{
    struct {
        float rect_height;
        int h, repeat;
    } cases[] = {{800, 256, 4}, {768, 256, 3}, {384, 256, 2}, {256, 256, 1},
                 {256.2f, 256, 1}, {200, 256, 1}, {1080, 208, 6}};
    for (const auto& c : cases) EXPECT_EQ(present_tube_repeat(c.rect_height, c.h), c.repeat) << c.rect_height;
    EXPECT_EQ(present_crt_scanline_strength(0), 1);   // CRT always shows at least light scanlines
    EXPECT_EQ(present_crt_scanline_strength(1), 1);
    EXPECT_EQ(present_crt_scanline_strength(2), 2);
}

TEST(PresentLayout, ScanlineRowsDarkestWhereSourceRowsMeet)
{
    // Each row averages 0.5 cos(2 pi f) + 0.5 over eight points f. At 1:1 and 2:1 the points
    // spread evenly over the cosine's period (sum 4); at 4:1, rows beside a boundary sample
    // f in (0, 1/4): sum 4 + 1 / (4 sin(pi / 32)) = 6.5506; the rows between sample
    // (1/4, 3/4): sum 1.4494. Alpha = sum x depth x 0.125 x 255.
    struct {
        int h, R, strength;
        std::vector<int> first_rows;
    } cases[] = {
        {256, 256, 2, {64, 64, 64, 64}},
        {256, 256, 1, {33, 33, 33, 33}},
        {256, 512, 2, {64, 64, 64, 64}},
        {256, 1024, 2, {104, 23, 23, 104, 104, 23, 23, 104}},
        {256, 1024, 1, {54, 12, 12, 54}},
        {256, 1024, 5, {104, 23, 23, 104}},   // any strength but 1 is strong
        {256, 1024, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> rows(size_t(c.R));
        present_scanline_alphas(c.h, c.R, c.strength, rows.data());
        for (size_t y = 0; y < c.first_rows.size(); y++)
            EXPECT_EQ(rows[y], c.first_rows[y]) << c.h << " on " << c.R << " strength " << c.strength << " row " << y;
    }
}

TEST(PresentLayout, ScanlineAlphaBounds)
{
    // At most 128 for Strong and 66 for Light, nearly reached as the output rows get thin.
    for (int strength : {1, 2}) {
        for (int R : {100, 256, 723, 800, 1080, 25600}) {
            std::vector<uint8_t> rows(static_cast<size_t>(R));
            present_scanline_alphas(256, R, strength, rows.data());
            int most = 0;
            for (uint8_t a : rows) most = std::max(most, int(a));
            EXPECT_LE(most, strength == 2 ? 128 : 66) << R;
            if (R == 25600) {
                EXPECT_GE(most, strength == 2 ? 127 : 66);
            }
        }
    }
    uint8_t untouched = 7;
    present_scanline_alphas(256, 0, 2, &untouched);
    EXPECT_EQ(untouched, 7);
}

TEST(PresentLayout, GlowStepsAreFractionsOfTheSourceNeverBelowTwo)
{
    struct {
        int w, h, step;
        PresentSize size;
    } cases[] = {{1000, 800, 0, {250, 200}}, {1000, 800, 1, {83, 66}}, {7, 7, 0, {2, 2}},
                 {30, 5, 1, {2, 2}},         {8, 12, 0, {2, 3}},       {1, 1, 1, {2, 2}}};
    for (const auto& c : cases) {
        PresentSize s = present_glow_size(c.w, c.h, c.step);
        EXPECT_EQ(s.w, c.size.w) << c.w << "x" << c.h << " step " << c.step;
        EXPECT_EQ(s.h, c.size.h) << c.w << "x" << c.h << " step " << c.step;
    }
}

TEST(PresentLayout, CrtOverlayIsApertureTimesEdgeShadeTimesScanlines)
{
    // 301 x 400 for a picture of 100 rows: 4 output rows per source row, Light, so rows 4m and
    // 4m + 3 keep 1 - 54 / 255 and the two between 1 - 12 / 255 (see the scanline rows above).
    // Column 150 is the middle (no shade across) and a red one (150 % 3 = 0); rows 200 and 201
    // are within 0.01 of the middle.
    constexpr int W = 301, H = 400;
    std::vector<uint32_t> t(size_t(W) * H);
    present_crt_overlay(W, H, 100, 1, t.data());
    struct {
        int x, y;
        int r, g, b;
    } cases[] = {
        {150, 201, 243, 215, 215},   // 255 and 226 x 243 / 255
        {151, 200, 178, 201, 178},   // a green column on a row where source rows meet: 226 and 255 x 201 / 255
        {152, 201, 215, 215, 243},   // blue
        // Corners: (1 - 0.14 x^4)(1 - 0.18 y^4) at the texel centres, x = -0.99668, y = -0.9975,
        // times 201 / 255: 0.5583 of the red column's colours.
        {0, 0, 142, 126, 126},
        {300, 399, 142, 126, 126},
        {2, 0, 127, 127, 144},
    };
    for (const auto& c : cases) {
        const uint32_t px = t[size_t(c.y) * W + size_t(c.x)];
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(px >> 24, 0xFFu);
        EXPECT_NEAR(int(px >> 16 & 0xFF), c.r, 1);
        EXPECT_NEAR(int(px >> 8 & 0xFF), c.g, 1);
        EXPECT_NEAR(int(px & 0xFF), c.b, 1);
    }
}

TEST(PresentLayout, CrtMeshBulgesTheCornersAndShadesTheEdges)
{
    // Rectangle 400 x 300 at (100, 50): centre (300, 200), half-size 200 x 150.
    const sdl3::SDL_FRect rect{100, 50, 400, 300};
    std::vector<sdl3::SDL_Vertex> v(PRESENT_MESH_VERTICES);
    present_crt_mesh(rect, v.data());
    const float corner_shade = 0.86f * 0.82f;   // (1 - 0.14) (1 - 0.18)
    struct {
        int index;
        float x, y, shade, u, v;
    } cases[] = {
        {0, 300 - 200 * 0.965f, 200 - 150 * 0.965f, corner_shade, 0, 0},       // corners 3.5 % in
        {32, 300 + 200 * 0.965f, 200 - 150 * 0.965f, corner_shade, 1, 0},
        {692, 300 + 200 * 0.965f, 200 + 150 * 0.965f, corner_shade, 1, 1},
        {16, 300, 50, 0.82f, 0.5f, 0},                                          // edge middles stay
        {10 * 33, 100, 200, 0.86f, 0, 0.5f},
        {10 * 33 + 16, 300, 200, 1.0f, 0.5f, 0.5f},                             // centre
        {5 * 33 + 24, 300 + 200 * 0.5f * (1 - 0.035f * 0.25f), 200 - 150 * 0.5f * (1 - 0.035f * 0.25f),
         (1 - 0.14f / 16) * (1 - 0.18f / 16), 0.75f, 0.25f},
    };
    for (const auto& c : cases) {
        const sdl3::SDL_Vertex& p = v[size_t(c.index)];
        SCOPED_TRACE("vertex " + std::to_string(c.index));
        EXPECT_NEAR(p.position.x, c.x, 1e-3);
        EXPECT_NEAR(p.position.y, c.y, 1e-3);
        EXPECT_NEAR(p.color.r, c.shade, 1e-5);
        EXPECT_EQ(p.color.r, p.color.g);
        EXPECT_EQ(p.color.r, p.color.b);
        EXPECT_EQ(p.color.a, 1.0f);
        EXPECT_FLOAT_EQ(p.tex_coord.x, c.u);
        EXPECT_FLOAT_EQ(p.tex_coord.y, c.v);
    }

    // Two triangles per cell, 640 cells.
    ASSERT_EQ(PRESENT_MESH_INDICES, 3840);
    const int* idx = present_crt_mesh_indices();
    const int first[6] = {0, 1, 34, 0, 34, 33}, last[6] = {658, 659, 692, 658, 692, 691};
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(idx[k], first[k]);
        EXPECT_EQ(idx[PRESENT_MESH_INDICES - 6 + k], last[k]);
    }
    for (int k = 0; k < PRESENT_MESH_INDICES; k++) ASSERT_LT(idx[k], PRESENT_MESH_VERTICES);
}

}  // namespace
