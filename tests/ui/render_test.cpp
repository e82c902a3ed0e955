// Design space, outlines and bands as maths; shapes probed on the software renderer.
#include <gtest/gtest.h>
#include <cmath>
#include <utility>
#include "ui/render_layer.h"
#include "tests/ui/ui_surface.h"

using namespace sdl3;

TEST(UiViewport, ScaleWidthAndOffset) {
    struct { int w, h; float scale, width, offset; } cases[] = {
        {1920, 1080, 1.0f, 1920.0f, 0.0f},
        {1280, 800, 800.0f / 1080.0f, 1728.0f, 0.0f},
        {1024, 768, 1024.0f / 1500.0f, 1500.0f, 15.36f},
        {3840, 2160, 2.0f, 1920.0f, 0.0f},
        {2560, 1080, 1.0f, 2560.0f, 0.0f},
        {800, 600, 800.0f / 1500.0f, 1500.0f, 12.0f},
        {1500, 1080, 1.0f, 1500.0f, 0.0f},      // exactly 1500 wide keeps the height's scale
        {750, 540, 0.5f, 1500.0f, 0.0f},
        {1499, 1080, 1499.0f / 1500.0f, 1500.0f, 0.36f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ui_set_viewport(c.w, c.h);
        EXPECT_FLOAT_EQ(ui_scale(), c.scale);
        EXPECT_NEAR(ui_design_width(), c.width, 0.001f);
        EXPECT_NEAR(ui_render.ui_y_offset, c.offset, 0.001f);
        EXPECT_EQ(ui_render.ui_output_width, c.w);
        EXPECT_EQ(ui_render.ui_output_height, c.h);
    }
    int before = ui_render.ui_frame_counter;
    ui_set_viewport(1920, 1080);
    ui_set_viewport(1920, 1080);
    EXPECT_EQ(ui_render.ui_frame_counter, before + 2);
}

TEST(UiOutline, SegmentsFollowThePixelRadius) {
    struct { float radius_px; int segments; } cases[] = {
        {-5, 3}, {0, 3}, {2.99f, 3}, {3, 4}, {5.99f, 4}, {6, 5}, {32.9f, 13}, {33, 14}, {500, 14},
    };
    std::vector<SDL_FPoint> points;
    ui_set_viewport(3840, 2160);   // scale 2: design radius r is 2r pixels
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius_px);
        EXPECT_EQ(ui_arc_segments(c.radius_px), c.segments);
        for (float offset : {-3.0f, 0.0f, 0.5f, 10.0f}) {
            ui_rounded_rect_points(10, 10, 100, 50, c.radius_px / 2, offset, points);
            EXPECT_EQ(points.size(), 4u * (c.segments + 1));
        }
    }
}

TEST(UiOutline, CornersRunClockwiseFromTheTopEdge) {
    ui_set_viewport(1920, 1080);
    std::vector<SDL_FPoint> p;
    ui_rounded_rect_points(100, 200, 300, 100, 20, 0, p);   // 9 segments: 10 points a corner
    ASSERT_EQ(p.size(), 40u);
    auto near = [](SDL_FPoint a, float x, float y) { return std::fabs(a.x - x) < 1e-3f && std::fabs(a.y - y) < 1e-3f; };
    EXPECT_TRUE(near(p[0], 380, 200));    // top-right corner starts on the top edge
    EXPECT_TRUE(near(p[9], 400, 220));    // ... and ends on the right edge
    EXPECT_TRUE(near(p[10], 400, 280));   // bottom-right
    EXPECT_TRUE(near(p[19], 380, 300));
    EXPECT_TRUE(near(p[29], 100, 280));   // bottom-left ends on the left edge
    EXPECT_TRUE(near(p[39], 380, 200) == false && near(p[39], 120, 200));
    // Radius 0: the inner outline's corner points coincide; the outer one rounds by 0.5 pixel.
    ui_rounded_rect_points(100, 200, 300, 100, 0, -0.5f, p);
    ASSERT_EQ(p.size(), 16u);
    for (int j = 0; j < 4; j++) EXPECT_TRUE(near(p[j], 399.5f, 200.5f));
    ui_rounded_rect_points(100, 200, 300, 100, 0, 0.5f, p);
    EXPECT_TRUE(near(p[0], 400, 199.5f));
    EXPECT_TRUE(near(p[3], 400.5f, 200));
    // A radius past half the smaller side makes a pill: the corners meet mid-height.
    ui_rounded_rect_points(100, 200, 300, 100, 80, 0, p);
    EXPECT_TRUE(near(p[p.size() / 4 - 1], 400, 250));
    EXPECT_TRUE(near(p[p.size() / 4], 400, 250));
}

TEST(UiOutline, StitchAppendsAClosedBand) {
    std::vector<SDL_FPoint> a = {{0, 0}, {1, 0}, {1, 1}}, b = {{5, 5}, {6, 5}, {6, 6}};
    std::vector<SDL_Vertex> v(2);
    std::vector<int> idx = {0, 1};
    SDL_FColor ca{1, 0, 0, 1}, cb{0, 0, 1, 0};
    ui_stitch_outlines(a, b, ca, cb, v, idx);
    ASSERT_EQ(v.size(), 2u + 6u);
    ASSERT_EQ(idx.size(), 2u + 18u);
    EXPECT_EQ(v[2 + 2].position.x, 1.0f);     // a[1]
    EXPECT_EQ(v[2 + 3].position.x, 6.0f);     // b[1]
    EXPECT_EQ(v[2 + 3].color.b, 1.0f);
    // The last quad closes the band back to the first points.
    std::vector<int> last(idx.end() - 6, idx.end());
    EXPECT_EQ(last, (std::vector<int>{6, 7, 3, 6, 3, 2}));
    ui_stitch_outlines({}, b, ca, cb, v, idx);
    EXPECT_EQ(v.size(), 8u);
}

TEST(UiShapes, HlineIsOnePixelHighAtScaleTwo) {
    UiSurface ui(3840, 2160);
    ui_hline(100.3f, 50.2f, 20, ui_white);          // pixels x 201..240, row 100
    EXPECT_EQ(ui.red(201, 100), 255);
    EXPECT_EQ(ui.red(240, 100), 255);
    EXPECT_EQ(ui.red(241, 100), 0);
    EXPECT_EQ(ui.red(200, 100), 0);
    EXPECT_EQ(ui.red(220, 99), 0);
    EXPECT_EQ(ui.red(220, 101), 0);
}

TEST(UiShapes, DotGridSpacingAndSize) {
    {
        UiSurface ui(1920, 1080);
        ui_dot_grid(0, 0, 1920, 1080, 32, 2, ui_white);
        for (int p : {16, 48, 80, 1904}) {
            EXPECT_EQ(ui.red(p, 16), 255) << p;
            EXPECT_EQ(ui.red(p + 1, 17), 255) << p;
            EXPECT_EQ(ui.red(p + 2, 16), 0) << p;
            EXPECT_EQ(ui.red(16, p < 1080 ? p : 1072), 255) << p;
        }
        EXPECT_EQ(ui.red(15, 16), 0);
        EXPECT_EQ(ui.red(32, 32), 0);
    }
    {
        UiSurface ui(768, 432);   // scale 0.4: dots of 0.8 pixel round up to 1
        ui_dot_grid(0, 0, 1920, 1080, 32, 2, ui_white);
        EXPECT_EQ(ui.red(6, 6), 255);      // 16 x 0.4 = 6.4
        EXPECT_EQ(ui.red(7, 6), 0);
        EXPECT_EQ(ui.red(6, 7), 0);
        EXPECT_EQ(ui.red(19, 19), 255);    // 48 x 0.4 = 19.2
    }
}

TEST(UiShapes, RingLiesInsideItsEdge) {
    UiSurface big(1920, 1080);
    ui_rounded_rect_ring(100, 100, 200, 100, 0, 4, ui_white);
    // Outer fringe centred on the edge (x 100), solid to 103.5, inner fringe to 104.5.
    EXPECT_EQ(big.red(97, 150), 0);
    EXPECT_EQ(big.red(98, 150), 0);
    EXPECT_NEAR(big.red(100, 150), 255, 2);
    EXPECT_NEAR(big.red(102, 150), 255, 2);
    EXPECT_LT(big.red(105, 150), 8);
    EXPECT_EQ(big.red(150, 150), 0);
    EXPECT_EQ(big.red(150, 97), 0);
    EXPECT_NEAR(big.red(150, 101), 255, 2);
}

TEST(UiShapes, FilledBoxEdgeAndGradient) {
    UiSurface ui(1920, 1080);
    ui_rounded_rect_gradient(200, 100, 400, 200, 16, SDL_FColor{1, 0, 0, 1}, SDL_FColor{0, 0, 1, 1});
    EXPECT_EQ(ui.red(400, 98), 0);                  // above the box
    EXPECT_GT(ui.red(400, 101), 240);               // the top rows are red
    EXPECT_GT(ui.pixel(400, 298).b, 240);           // the bottom rows blue
    Rgba mid = ui.pixel(400, 200);
    EXPECT_NEAR(mid.r, 128, 4);
    EXPECT_NEAR(mid.b, 128, 4);
    EXPECT_EQ(ui.red(201, 101), 0);                 // the rounded corner leaves its tip empty
}

// The inside of a box is covered exactly once, wherever its edges fall inside pixels and at any
// scale: at half alpha a pixel covered twice would be brighter than the middle, one missed darker.
TEST(UiShapes, TranslucentBoxCoversEachPixelOnce) {
    for (int width : {1920, 1366}) {
        UiSurface ui(width, width * 9 / 16);
        const float s = ui_scale();
        for (float f : {0.0f, 0.3f, 0.5f, 0.77f}) {
            SCOPED_TRACE(std::to_string(width) + " +" + std::to_string(f));
            ui.clear();
            const float x = 100 + f, y = 200 + 0.7f * f, w = 600.4f, h = 300.6f, r = 18;
            ui_rounded_rect(x, y, w, h, r, SDL_FColor{1, 1, 1, 0.5f});
            const int middle = ui.red((int)((x + w / 2) * s), (int)((y + h / 2) * s));
            EXPECT_NEAR(middle, 128, 1);
            int over = 0, under = 0;
            for (int py = 0; py < ui.height; py++)
                for (int px = 0; px < ui.width; px++) {
                    int v = ui.red(px, py);
                    float cx = px + 0.5f, cy = py + 0.5f;   // at least 1.5 pixels inside, off the corners
                    bool inside = cx > x * s + 1.5f && cx < (x + w) * s - 1.5f && cy > y * s + 1.5f &&
                                  cy < (y + h) * s - 1.5f;
                    bool corner = (cx < (x + r) * s || cx > (x + w - r) * s) && (cy < (y + r) * s || cy > (y + h - r) * s);
                    over += v > middle + 1;
                    under += inside && !corner && v < middle - 1;
                }
            EXPECT_EQ(over, 0);
            EXPECT_EQ(under, 0);
        }
    }
}

TEST(UiShapes, LineHasSoftSidesAndSquareEnds) {
    UiSurface ui(1920, 1080);
    ui_line(100, 100, 300, 100, 4, ui_white);       // rows 98..102, fringes at 97.5 and 102.5
    EXPECT_GT(ui.red(200, 99), 240);
    EXPECT_GT(ui.red(200, 100), 240);
    EXPECT_EQ(ui.red(200, 96), 0);
    EXPECT_EQ(ui.red(200, 103), 0);
    EXPECT_EQ(ui.red(98, 100), 0);                  // no fringe past the ends
    EXPECT_EQ(ui.red(302, 100), 0);
    ui_line(500, 500, 500, 500, 4, ui_white);       // zero length: nothing
    EXPECT_EQ(ui.red(500, 500), 0);
}

// One-colour boxes are drawn from cached masks: each pixel's coverage fades over the pixel around
// the edge, full half a pixel inside it and empty half a pixel outside, wherever the edge falls.
TEST(UiShapes, MaskedBoxEdgesFollowTheirPlace) {
    UiSurface ui(1920, 1080);
    struct Probe {
        int x, y, red;
    };
    // Left edge 100.25, right 140.25, top 200.75, bottom 230.75: the edge pixels hold the part
    // of them inside the box, the corners (radius 6) stay empty.
    ui_rounded_rect(100.25f, 200.75f, 40, 30, 6, ui_white);
    const Probe probes[] = {{99, 215, 0},    {100, 215, 191}, {101, 215, 255}, {139, 215, 255}, {140, 215, 64},
                            {141, 215, 0},   {120, 199, 0},   {120, 200, 64},  {120, 201, 255}, {120, 230, 191},
                            {120, 231, 0},   {100, 201, 0},   {140, 230, 0},   {120, 215, 255}};
    for (const Probe& p : probes) EXPECT_NEAR(ui.red(p.x, p.y), p.red, 2) << p.x << "," << p.y;
}

// A box too large for one mask is cut from a smaller one's: its corners match those of a small
// box with the same radius and the same places within pixels, its sides and middle are filled.
TEST(UiShapes, LargeBoxCornersMatchASmallOne) {
    UiSurface ui(1920, 1080);
    const SDL_FColor colour{0.9f, 0.6f, 0.3f, 0.8f};
    ui_rounded_rect(100.3f, 100.6f, 1200.5f, 500.25f, 18, colour);
    ui_rounded_rect(1400.3f, 100.6f, 80.5f, 60.25f, 18, colour);
    // The top left corners lie 1300 apart; the bottom right ones 180 across and 440 up.
    int worst = 0;
    for (int y = 98; y < 125; y++)
        for (int x = 98; x < 125; x++) {
            auto diff = [&](int bx, int by, int sx, int sy) {
                Rgba a = ui.pixel(bx, by), b = ui.pixel(sx, sy);
                return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            };
            worst = std::max(worst, diff(x, y, x + 1300, y));                         // top left
            worst = std::max(worst, diff(x + 1200 - 24, y + 500 - 24, x + 1300 + 80 - 24, y + 60 - 24));
        }
    EXPECT_LE(worst, 1);
    Rgba middle = ui.pixel(700, 350), side = ui.pixel(100, 350), top = ui.pixel(700, 100);
    EXPECT_NEAR(middle.r, 230 * 0.8f, 2);
    EXPECT_NEAR(side.r, 230 * 0.8f * 0.7f, 3);      // the left edge 0.2 left of the pixel's centre
    EXPECT_NEAR(top.r, 230 * 0.8f * 0.4f, 3);       // the top edge 0.1 below it
}

// Masks are textures of the renderer they were made on: a new renderer starts without them, and
// a box that moves every frame does not pile them up.
TEST(UiShapes, MasksFollowTheRendererAndStayFew) {
    {
        UiSurface first(640, 480);
        ui_rounded_rect(100, 100, 50, 30, 8, ui_white);
        EXPECT_GT(ui_shape_mask_count(), 0u);
    }
    UiSurface ui(1920, 1080);
    EXPECT_EQ(ui_shape_mask_count(), 0u);
    ui_rounded_rect(100, 100, 50, 30, 8, ui_white);
    EXPECT_GT(ui.red(125, 115), 250);
    for (int frame = 0; frame < 50; frame++) {
        ui_set_viewport(1920, 1080);
        ui_rounded_rect(100 + 0.1f * (float)frame, 200, 50 + (float)frame, 30, 8, ui_white);
    }
    EXPECT_LE(ui_shape_mask_count(), 4u);
}

// An output without pixels (a minimised window) draws nothing and keeps the last design space,
// so that measuring text stays finite; the next output with pixels draws again.
TEST(UiViewport, AnEmptyOutputDrawsNothing) {
    UiSurface ui(400, 300);
    const float scale = ui_scale(), width = ui_design_width(), offset = ui_render.ui_y_offset;
    const float text = ui_text_width(UI_FONT_SEMIBOLD, 40, "60 FPS", 0);
    ASSERT_GT(text, 0.0f);
    auto draw_all = [] {
        ui_fill_screen(ui_white);
        ui_rounded_rect(0, 0, 1500, 1080, 20, ui_white);
        ui_rounded_rect_ring(100, 100, 300, 200, 20, 4, ui_white);
        ui_hline(0, 540, 1500, ui_white);
        ui_line(0, 0, 1500, 1080, 6, ui_white);
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 200, 0, 540, "WWWW", ui_white, 0, 0);
    };
    int x0, y0, x1, y1;
    for (auto [w, h] : {std::pair{400, 0}, {0, 300}, {0, 0}, {-1, 300}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const int frame = ui_render.ui_frame_counter;
        ui_set_viewport(w, h);
        EXPECT_TRUE(ui_output_empty());
        EXPECT_EQ(ui_render.ui_frame_counter, frame + 1);
        EXPECT_EQ(ui_scale(), scale);
        EXPECT_EQ(ui_design_width(), width);
        EXPECT_EQ(ui_render.ui_y_offset, offset);
        EXPECT_EQ(ui_text_width(UI_FONT_SEMIBOLD, 40, "60 FPS", 0), text);
        draw_all();
        EXPECT_FALSE(ui.ink_box(0, x0, y0, x1, y1));
    }
    // A cached layer drawn over frames without pixels still caches once they return.
    UiLayer layer;
    for (int frame = 0; frame < 3; frame++) {
        ui_set_viewport(400, 0);
        ui_layer_begin(layer);
        draw_all();
        ui_layer_end(layer);
    }
    EXPECT_EQ(layer.failed, 0);
    EXPECT_FALSE(ui.ink_box(0, x0, y0, x1, y1));
    for (int frame = 0; frame < 2; frame++) {
        ui_set_viewport(400, 300);
        EXPECT_FALSE(ui_output_empty());
        ui_layer_begin(layer);
        draw_all();
        ui_layer_end(layer);
    }
    EXPECT_EQ(layer.from_texture, 1);
    EXPECT_TRUE(ui.ink_box(0, x0, y0, x1, y1));
    ui_layer_forget(layer);
}
