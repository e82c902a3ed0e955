// Design space, outlines and bands as maths; shapes probed on the software renderer.
#include <gtest/gtest.h>
#include <cmath>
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
        EXPECT_NEAR(ui_y_offset, c.offset, 0.001f);
        EXPECT_EQ(ui_output_width, c.w);
        EXPECT_EQ(ui_output_height, c.h);
    }
    int before = ui_frame_counter;
    ui_set_viewport(1920, 1080);
    ui_set_viewport(1920, 1080);
    EXPECT_EQ(ui_frame_counter, before + 2);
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
