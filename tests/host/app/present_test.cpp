#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "host/app/present.h"
#include "host/app/present_layout.h"

using namespace sdl3;

namespace {

int red(uint32_t p) { return int(p >> 16 & 0xFF); }
int green(uint32_t p) { return int(p >> 8 & 0xFF); }

// A software renderer on an ow x oh surface, cleared to black, and a Presenter on it.
struct Screen {
    SDL_Surface* surface;
    Presenter p;
    Screen(int ow, int oh) : surface(SDL_CreateSurface(ow, oh, SDL_PIXELFORMAT_ARGB8888))
    {
        p.renderer = SDL_CreateSoftwareRenderer(surface);
        clear();
    }
    ~Screen()
    {
        SDL_DestroyRenderer(p.renderer);
        SDL_DestroySurface(surface);
    }
    void clear()
    {
        SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
        SDL_RenderClear(p.renderer);
    }
    uint32_t at(int x, int y) const { return static_cast<const uint32_t*>(surface->pixels)[y * surface->w + x]; }
    SDL_Texture* picture(int w, int h, const std::vector<uint32_t>& pixels)
    {
        SDL_Texture* t = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        return t;
    }
};

// A w x h picture of 1-pixel columns alternating red and green.
std::vector<uint32_t> stripes(int w, int h)
{
    std::vector<uint32_t> px(size_t(w * h));
    for (int i = 0; i < w * h; i++) px[size_t(i)] = (i % w) % 2 ? 0xFF00FF00u : 0xFFFF0000u;
    return px;
}

TEST(Present, CrispAtExactlyThreeTimesDrawsDirectlyWithNearestFiltering)
{
    Screen s(24, 12);   // 8 x 4 picture, scale 3
    SDL_Texture* t = s.picture(8, 4, stripes(8, 4));
    ASSERT_TRUE(present_frame(s.p, t, 8, 4, present_crisp, 0));
    EXPECT_EQ(s.p.prescale_target, nullptr);
    for (int x = 0; x < 24; x++) EXPECT_EQ(s.at(x, 6), (x / 3) % 2 ? 0xFF00FF00u : 0xFFFF0000u) << x;
}

TEST(Present, CrispAtThreeAndAHalfPrescalesByFourAndShrinksLinearly)
{
    Screen s(28, 14);   // scale 3.5
    SDL_Texture* t = s.picture(8, 4, stripes(8, 4));
    ASSERT_TRUE(present_frame(s.p, t, 8, 4, present_crisp, 0));
    ASSERT_NE(s.p.prescale_target, nullptr);
    EXPECT_EQ(s.p.prescale_width, 32);
    EXPECT_EQ(s.p.prescale_height, 16);
    // Column middles keep their colour; the linear shrink leaves mixes at some boundaries.
    EXPECT_GT(red(s.at(1, 7)), 200);
    EXPECT_GT(green(s.at(5, 7)), 200);
    int mixed = 0;
    for (int x = 0; x < 28; x++) mixed += red(s.at(x, 7)) > 30 && green(s.at(x, 7)) > 30;
    EXPECT_GT(mixed, 0);
}

TEST(Present, PixelPerfectSmallerThanTheWindowDrawsAtScaleOneCentredAndCut)
{
    // 8 x 4 picture in a 6 x 2 output: x = round(-1) = -1, y = round(-1) = -1.
    Screen s(6, 2);
    std::vector<uint32_t> px(32);
    for (int i = 0; i < 32; i++) px[size_t(i)] = 0xFF000000u | uint32_t(i) << 16 | uint32_t(i);
    SDL_Texture* t = s.picture(8, 4, px);
    ASSERT_TRUE(present_frame(s.p, t, 8, 4, present_pixel_perfect, 0));
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 6; x++) EXPECT_EQ(red(s.at(x, y)), (y + 1) * 8 + x + 1) << x << "," << y;
}

TEST(Present, SoftBelowTwoDrawsTheSourceDirectlyWithLinearFiltering)
{
    Screen s(12, 6);   // scale 1.5
    SDL_Texture* t = s.picture(8, 4, stripes(8, 4));
    ASSERT_TRUE(present_frame(s.p, t, 8, 4, present_soft, 0));
    EXPECT_EQ(s.p.prescale_target, nullptr);
    int mixed = 0;
    for (int x = 0; x < 12; x++) mixed += red(s.at(x, 3)) > 30 && green(s.at(x, 3)) > 30;
    EXPECT_GT(mixed, 3);
}

TEST(Present, ScanlineStrengthZeroDrawsNothingButCrtStillShowsLight)
{
    const std::vector<uint32_t> white(8 * 4, 0xFFFFFFFFu);
    for (int style : {present_crisp, present_pixel_perfect, present_soft}) {
        Screen s(32, 16);   // scale 4
        SDL_Texture* t = s.picture(8, 4, white);
        ASSERT_TRUE(present_frame(s.p, t, 8, 4, style, 0));
        EXPECT_EQ(s.p.scanline_texture, nullptr);
        for (int y = 0; y < 16; y++) EXPECT_EQ(s.at(16, y), 0xFFFFFFFFu) << "style " << style << " row " << y;
    }
    Screen s(32, 16);
    SDL_Texture* t = s.picture(8, 4, white);
    ASSERT_TRUE(present_frame(s.p, t, 8, 4, present_crt, 0));
    ASSERT_NE(s.p.scanline_texture, nullptr);
    EXPECT_EQ(s.p.scanline_strength, 1);
    EXPECT_EQ(s.p.scanline_height, 16);
}

TEST(Present, ScanlineOverlayDarkensRowsAtSourceRowBoundaries)
{
    // 4:1 with Strong: rows 4m and 4m + 3 take alpha 104, the two between 23 (see the layout test).
    Screen s(32, 16);
    SDL_Texture* t = s.picture(8, 4, std::vector<uint32_t>(32, 0xFFFFFFFFu));
    ASSERT_TRUE(present_frame(s.p, t, 8, 4, present_crisp, 2));
    const int expect[4] = {255 - 104, 255 - 23, 255 - 23, 255 - 104};
    for (int y = 0; y < 16; y++) EXPECT_NEAR(red(s.at(10, y)), expect[y % 4], 2) << y;
}

TEST(Present, ScanlinesReachAcrossAWidePictureAfterATubeFrame)
{
    // A white 8 x 4 picture at scale 125 fills 1000 x 500; Strong: output row 0 lies on a source
    // row's top edge (alpha about 0.5 x 255 = 127), row 62 on its centre (alpha 0). The overlay
    // goes on in side-by-side copies, all of them the same grey; the CRT frame before leaves
    // nothing of its tube overlay (aperture colours, edge shade) behind.
    Screen s(1000, 500);
    SDL_Texture* t = s.picture(8, 4, std::vector<uint32_t>(32, 0xFFFFFFFFu));
    ASSERT_TRUE(present_frame(s.p, t, 8, 4, present_crt, 2));
    s.clear();
    ASSERT_TRUE(present_frame(s.p, t, 8, 4, present_crisp, 2));
    for (int x : {0, 1, 2, 255, 256, 511, 512, 767, 768, 998, 999}) {
        EXPECT_NEAR(red(s.at(x, 0)), 128, 2) << x;
        EXPECT_EQ(s.at(x, 0), s.at(0, 0)) << x;
        EXPECT_EQ(s.at(x, 62), 0xFFFFFFFFu) << x;
    }
    // Nor when the tube is exactly as wide as the strip.
    Screen n(PRESENT_SCANLINE_STRIP, 128);
    t = n.picture(8, 4, std::vector<uint32_t>(32, 0xFFFFFFFFu));
    ASSERT_TRUE(present_frame(n.p, t, 8, 4, present_crt, 2));
    n.clear();
    ASSERT_TRUE(present_frame(n.p, t, 8, 4, present_crisp, 2));
    for (int x : {0, 1, 2, 128}) EXPECT_EQ(n.at(x, 0), s.at(0, 0)) << x;
}

TEST(Present, GlowChainShrinksAndRestoresTheTarget)
{
    Screen s(64, 64);
    SDL_Texture* source = s.picture(40, 24, std::vector<uint32_t>(40 * 24, 0xFF808080u));
    SDL_Texture* outer = SDL_CreateTexture(s.p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8);
    SDL_SetRenderTarget(s.p.renderer, outer);
    SDL_Texture* last = present_glow_chain(s.p, source, 40, 24, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last, s.p.glow_targets[1]);
    EXPECT_EQ(SDL_GetRenderTarget(s.p.renderer), outer);
    float w = 0, h = 0;
    SDL_GetTextureSize(s.p.glow_targets[0], &w, &h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 6);
    SDL_GetTextureSize(last, &w, &h);
    EXPECT_EQ(w, 3);   // 40 / 12, of the source, not of step 1
    EXPECT_EQ(h, 2);   // 24 / 12
    SDL_SetRenderTarget(s.p.renderer, nullptr);
}

TEST(Present, EveryStyleLeavesTheDefaultTargetCurrent)
{
    for (int style : {present_crisp, present_pixel_perfect, present_soft, present_crt}) {
        Screen s(70, 30);
        SDL_Texture* t = s.picture(8, 4, stripes(8, 4));
        ASSERT_TRUE(present_frame(s.p, t, 8, 4, style, 2)) << style;
        EXPECT_EQ(SDL_GetRenderTarget(s.p.renderer), nullptr) << style;
        // The borders stay the caller's black.
        EXPECT_EQ(s.at(0, 15), 0xFF000000u) << style;
        EXPECT_EQ(s.at(69, 15), 0xFF000000u) << style;
    }
}

TEST(Present, AResizeRebuildsTheCachedTexturesOnceAndReusesThem)
{
    // A window renderer, so that the output size can change under the same Presenter. SDL's dummy
    // video: the offscreen driver brings up EGL, whose libraries leave allocations the leak
    // checker reports.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Window* window = SDL_CreateWindow("present", 700, 560, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    struct {
        int style, scanlines, rebuilt;   // textures that depend on the output size
    } cases[] = {
        {present_crisp, 2, 2},   // pre-scale target (3 then 4 times), scanlines
        {present_soft, 1, 1},    // scanlines only: the pre-scale is 2 times at both sizes
        {present_crt, 0, 4},     // tube target (V 3 then 4), tube output, glow, scanlines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        SDL_SetWindowSize(window, 700, 560);
        Presenter p;
        p.renderer = SDL_CreateRenderer(window, "software");
        ASSERT_NE(p.renderer, nullptr) << SDL_GetError();
        SDL_Texture* t = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 256);
        ASSERT_TRUE(present_frame(p, t, 320, 256, c.style, c.scanlines));
        const int first = p.textures_made;
        ASSERT_TRUE(present_frame(p, t, 320, 256, c.style, c.scanlines));
        EXPECT_EQ(p.textures_made, first) << "a steady window makes nothing";

        SDL_SetWindowSize(window, 1000, 800);
        int ow = 0, oh = 0;
        SDL_GetRenderOutputSize(p.renderer, &ow, &oh);
        ASSERT_EQ(ow, 1000);
        ASSERT_EQ(oh, 800);
        ASSERT_TRUE(present_frame(p, t, 320, 256, c.style, c.scanlines));
        const int resized = p.textures_made;
        EXPECT_EQ(resized, first + c.rebuilt);
        ASSERT_TRUE(present_frame(p, t, 320, 256, c.style, c.scanlines));
        ASSERT_TRUE(present_frame(p, t, 320, 256, c.style, c.scanlines));
        EXPECT_EQ(p.textures_made, resized);
        SDL_DestroyRenderer(p.renderer);
    }
    SDL_DestroyWindow(window);
}

}  // namespace
