#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/app/present_crt_cpu.h"
#include "host/app/present_layout.h"

namespace {

TEST(PresentCrtCpu, TheBendIsTheMeshsInverse)
{
    // The mesh puts the flat point (u, v) at u' (1 - 0.035 v'^2), v' (1 - 0.035 u'^2) (in the
    // rectangle's -1..1 coordinates, u' = 2u - 1): going there and back gives the point again.
    const int W = 1000, H = 800;
    for (float u : {0.1f, 0.37f, 0.5f, 0.93f})
        for (float v : {0.05f, 0.5f, 0.77f}) {
            const float a = 2 * u - 1, b = 2 * v - 1;
            const float px = (a * (1 - 0.035f * b * b) + 1) / 2 * W, py = (b * (1 - 0.035f * a * a) + 1) / 2 * H;
            float x = 0, y = 0;
            ASSERT_TRUE(present_crt_unbend(W, H, px, py, x, y)) << u << " " << v;
            EXPECT_NEAR(x, u * W, 0.01f);
            EXPECT_NEAR(y, v * H, 0.01f);
        }
    // The middles of the edges stay on the rectangle; its corners are outside the tube (pulled
    // in by 3.5 % of the half-size each way).
    float x, y;
    EXPECT_TRUE(present_crt_unbend(W, H, 0.5f, H / 2.0f, x, y));
    EXPECT_NEAR(x, 0.5f, 0.01f);
    EXPECT_FALSE(present_crt_unbend(W, H, 2.0f, 2.0f, x, y));
    EXPECT_FALSE(present_crt_unbend(W, H, W - 2.0f, H - 2.0f, x, y));
    EXPECT_TRUE(present_crt_unbend(W, H, 0.04f * W, 0.04f * H, x, y));
}

TEST(PresentCrtCpu, AnEvenPictureComesOutAsTheOverlaySaysBlackOutsideTheTube)
{
    // A grey picture: its glow adds 33/255 of itself; each output pixel is that times the
    // overlay's texel under it (aperture mask, edge shade, scanlines), within rounding.
    const int w = 40, h = 30, W = 120, H = 90;
    std::vector<uint32_t> picture(size_t(w) * h, 0xFF646464u);
    PresentCrtCpu c;
    present_crt_compose(c, picture.data(), w, h, W, H, 1);
    std::vector<uint32_t> overlay(size_t(W) * H);
    present_crt_overlay(W, H, h, 1, overlay.data());
    const double glowing = 100 + std::round(100 * 33 / 255.0);
    EXPECT_EQ(c.output[0], 0xFF000000u);   // a corner: outside
    int inside = 0;
    for (int py = 0; py < H; py++)
        for (int px = 0; px < W; px++) {
            float x, y;
            if (!present_crt_unbend(W, H, px + 0.5f, py + 0.5f, x, y)) continue;
            inside++;
            const uint32_t o = overlay[size_t(int(y)) * W + size_t(int(x))];
            const uint32_t got = c.output[size_t(py) * W + size_t(px)];
            for (int shift : {16, 8, 0})
                ASSERT_NEAR(double(got >> shift & 0xFF), glowing * double(o >> shift & 0xFF) / 255, 2.0)
                    << px << "," << py;
        }
    EXPECT_GT(inside, W * H * 9 / 10);
}

}  // namespace
