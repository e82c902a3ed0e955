/*
 * Drives the platform layer's software renderer on small in-memory surfaces and reads the pixels
 * straight back. It checks fills, read-back, float colour rounding, plain and textured geometry,
 * scale modes, blend modes, render targets and tiled copies. A few further tests cover surface
 * conversion and scaling, failure answers and the nanosecond timer. Canvas owns a surface and a
 * renderer drawing into it, cleared so that any untouched pixel reads 0xFF000000. Its texture
 * helper uploads ARGB8888 rows.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/platform/render.h"
#include "host/platform/timer.h"

using namespace sdl3;

namespace {

// A software renderer on a w x h ARGB8888 surface, cleared to opaque black.
struct Canvas {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    Canvas(int w, int h)
        : surface(SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ARGB8888)), renderer(SDL_CreateSoftwareRenderer(surface))
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    ~Canvas()
    {
        SDL_DestroyRenderer(renderer);
        SDL_DestroySurface(surface);
    }
    uint32_t at(int x, int y) const
    {
        // Pitch is in bytes, so dividing by 4 gives the row stride in 32-bit pixels.
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    // A static ARGB8888 texture of w x h from the pixels given row by row.
    SDL_Texture* texture(int w, int h, const uint32_t* pixels, SDL_TextureAccess access = SDL_TEXTUREACCESS_STATIC)
    {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
        // Without pixels the texture is left as created, which render targets and failure tests
        // use.
        if (pixels) SDL_UpdateTexture(t, nullptr, pixels, w * 4);
        return t;
    }
};

// Channel bytes of an ARGB8888 word: red in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
int red(uint32_t p) { return int(p >> 16 & 0xFF); }
int green(uint32_t p) { return int(p >> 8 & 0xFF); }
int blue(uint32_t p) { return int(p & 0xFF); }

TEST(PlatformRender, SoftwareRendererDrawsIntoTheSurfaceAndReadsBack)
{
    Canvas c(8, 6);
    ASSERT_NE(c.renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(c.renderer, 10, 20, 30, 255);
    // Covers x 2 to 4 and y 1 to 2, so (4,2) is inside while (5,2) and (2,3) lie just past the
    // right and bottom edges.
    SDL_FRect r{2, 1, 3, 2};
    ASSERT_TRUE(SDL_RenderFillRect(c.renderer, &r));
    EXPECT_EQ(c.at(2, 1), 0xFF0A141Eu);
    EXPECT_EQ(c.at(4, 2), 0xFF0A141Eu);
    EXPECT_EQ(c.at(5, 2), 0xFF000000u);
    EXPECT_EQ(c.at(2, 3), 0xFF000000u);

    SDL_Rect part{1, 1, 4, 2};
    SDL_Surface* back = SDL_RenderReadPixels(c.renderer, &part);
    ASSERT_NE(back, nullptr) << SDL_GetError();
    EXPECT_EQ(back->w, 4);
    EXPECT_EQ(back->h, 2);
    EXPECT_EQ(back->format, SDL_PIXELFORMAT_ARGB8888);
    // Row 1 of the read-back is surface row 2, and its column 0 is surface x 1, which lies outside
    // the fill.
    const uint32_t* row1 = static_cast<const uint32_t*>(back->pixels) + back->pitch / 4;
    EXPECT_EQ(row1[0], 0xFF000000u);
    EXPECT_EQ(row1[1], 0xFF0A141Eu);
    SDL_DestroySurface(back);
}

TEST(PlatformRender, FloatColoursRoundToTheNearestByte)
{
    // c x 255 rounded half away from zero, clamped to 0..255.
    struct {
        float c;
        int byte;
    } cases[] = {{0.0f, 0}, {0.5f, 128}, {0.2f, 51}, {0.13f, 33}, {0.998f, 254}, {1.5f, 255}, {-0.25f, 0}};
    for (const auto& k : cases) {
        Canvas c(4, 4);
        SDL_SetRenderDrawColorFloat(c.renderer, k.c, 0, 1, 1);
        SDL_RenderFillRect(c.renderer, nullptr);
        EXPECT_EQ(red(c.at(1, 1)), k.byte) << "draw colour " << k.c;

        // The same value as a vertex colour of an untextured triangle pair over the whole surface.
        SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
        SDL_RenderClear(c.renderer);
        SDL_FColor col{k.c, 0, 1, 1};
        // Two triangles, 0-1-2 and 0-2-3, cover the whole 4 x 4 surface.
        SDL_Vertex v[4] = {{{0, 0}, col, {}}, {{4, 0}, col, {}}, {{4, 4}, col, {}}, {{0, 4}, col, {}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(SDL_RenderGeometry(c.renderer, nullptr, v, 4, idx, 6)) << SDL_GetError();
        EXPECT_EQ(red(c.at(1, 1)), k.byte) << "vertex colour " << k.c;
        EXPECT_EQ(blue(c.at(1, 1)), 255);
    }
}

TEST(PlatformRender, TexturedGeometryModulatesByTheVertexColour)
{
    Canvas c(4, 4);
    uint32_t white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    SDL_Texture* t = c.texture(2, 2, white);
    SDL_FColor half{0.5f, 0.25f, 1, 1};
    SDL_Vertex v[4] = {{{0, 0}, half, {0, 0}}, {{4, 0}, half, {1, 0}}, {{4, 4}, half, {1, 1}}, {{0, 4}, half, {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(SDL_RenderGeometry(c.renderer, t, v, 4, idx, 6)) << SDL_GetError();
    // A white texture times vertex colour 0.5 and 0.25 gives about 128 and 64; the tolerance of 1
    // allows either rounding.
    EXPECT_NEAR(red(c.at(2, 2)), 128, 1);
    EXPECT_NEAR(green(c.at(2, 2)), 64, 1);
    EXPECT_EQ(blue(c.at(2, 2)), 255);
}

TEST(PlatformRender, TexturesStartLinearAndTakeTheScaleModeGiven)
{
    // Black and white side by side, stretched to 16 x 1: linear filtering leaves greys between.
    Canvas c(16, 1);
    uint32_t two[2] = {0xFF000000, 0xFFFFFFFF};
    SDL_Texture* t = c.texture(2, 1, two);
    SDL_RenderTexture(c.renderer, t, nullptr, nullptr);
    int greys = 0;
    for (int x = 0; x < 16; x++) greys += red(c.at(x, 0)) > 20 && red(c.at(x, 0)) < 235;
    EXPECT_GE(greys, 2);

    // With nearest filtering each source pixel covers exactly 8 of the 16 columns, so the left
    // half is black and the right half white.
    SDL_SetTextureScaleMode(t, SDL_SCALEMODE_NEAREST);
    SDL_RenderTexture(c.renderer, t, nullptr, nullptr);
    for (int x = 0; x < 16; x++) EXPECT_EQ(red(c.at(x, 0)), x < 8 ? 0 : 255) << x;
}

TEST(PlatformRender, BlendModesAndAlphaModulation)
{
    // A mid-grey texture over a grey target of 100 (0x64) in each blend mode.
    struct {
        SDL_BlendMode mode;
        float alpha;
        int expect;
    } cases[] = {
        {SDL_BLENDMODE_NONE, 1.0f, 200},
        {SDL_BLENDMODE_BLEND, 0.5f, 150},              // 200 x 0.5 + 100 x 0.5
        {SDL_BLENDMODE_ADD, 0.13f, 100 + 200 * 33 / 255},   // alpha 0.13 is byte 33
        {SDL_BLENDMODE_MOD, 1.0f, 200 * 100 / 255},
    };
    for (const auto& k : cases) {
        Canvas c(4, 4);
        SDL_SetRenderDrawColor(c.renderer, 100, 100, 100, 255);
        SDL_RenderClear(c.renderer);
        uint32_t grey[1] = {0xFFC8C8C8};
        SDL_Texture* t = c.texture(1, 1, grey);
        SDL_SetTextureBlendMode(t, k.mode);
        SDL_SetTextureAlphaModFloat(t, k.alpha);
        SDL_RenderTexture(c.renderer, t, nullptr, nullptr);
        EXPECT_NEAR(red(c.at(2, 2)), k.expect, 2) << "mode " << k.mode;
    }
}

TEST(PlatformRender, OutputSizeIsTheSurfacesWhateverTargetIsSet)
{
    Canvas c(40, 30);
    // A target texture with no initial pixels, 8 x 4, on a 40 x 30 surface.
    SDL_Texture* target = c.texture(8, 4, nullptr, SDL_TEXTUREACCESS_TARGET);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_SetRenderTarget(c.renderer, target));
    int w = 0, h = 0;
    ASSERT_TRUE(SDL_GetRenderOutputSize(c.renderer, &w, &h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    // The plain output size stays that of the surface, while the current one follows the target.
    ASSERT_TRUE(SDL_GetCurrentRenderOutputSize(c.renderer, &w, &h));
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(SDL_GetRenderTarget(c.renderer), target);

    // Drawn into the target, then the target onto the surface.
    SDL_SetRenderDrawColor(c.renderer, 0, 255, 0, 255);
    SDL_RenderClear(c.renderer);
    SDL_SetRenderTarget(c.renderer, nullptr);
    EXPECT_EQ(SDL_GetRenderTarget(c.renderer), nullptr);
    // Covers x 10 to 17 and y 10 to 13, so (17,13) is the last green pixel and (18,13) is outside.
    SDL_FRect dst{10, 10, 8, 4};
    SDL_RenderTexture(c.renderer, target, nullptr, &dst);
    EXPECT_EQ(c.at(10, 10), 0xFF00FF00u);
    EXPECT_EQ(c.at(17, 13), 0xFF00FF00u);
    EXPECT_EQ(c.at(18, 13), 0xFF000000u);
}

TEST(PlatformRender, TiledCopiesRepeatTheTileAndCutItAtTheFarEdges)
{
    // A 3 x 2 tile of distinct colours over rectangles needing few tiles (drawn one by one) and
    // many (drawn through the scratch pages), at scale 1 and 2, offset from the origin.
    const uint32_t tile[6] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000, 0xFF500000, 0xFF600000};
    struct {
        SDL_FRect dst;
        float scale;
    } cases[] = {{{1, 2, 7, 3}, 1.0f}, {{3, 1, 50, 37}, 1.0f}, {{2, 0, 61, 40}, 2.0f}, {{0, 0, 64, 48}, 1.0f}};
    for (const auto& k : cases) {
        Canvas c(64, 48);
        SDL_Texture* t = c.texture(3, 2, tile);
        SDL_SetTextureScaleMode(t, SDL_SCALEMODE_NEAREST);
        ASSERT_TRUE(SDL_RenderTextureTiled(c.renderer, t, nullptr, k.scale, &k.dst)) << SDL_GetError();
        // A tiled copy must leave no render target behind, since the scratch pages it may use are
        // not to stay current.
        EXPECT_EQ(SDL_GetRenderTarget(c.renderer), nullptr);
        const int x0 = int(k.dst.x), y0 = int(k.dst.y), x1 = x0 + int(k.dst.w), y1 = y0 + int(k.dst.h);
        int wrong = 0;
        for (int y = 0; y < 48; y++) {
            for (int x = 0; x < 64; x++) {
                uint32_t expect = 0xFF000000u;
                if (x >= x0 && x < x1 && y >= y0 && y < y1) {
                    // Maps a pixel back to a tile cell: for the scale-2 case at x 9, (9 - 2) / 2 =
                    // 3.5 truncates to 3, and 3 % 3 selects column 0.
                    int tx = int((x - x0) / k.scale) % 3, ty = int((y - y0) / k.scale) % 2;
                    expect = tile[ty * 3 + tx];
                }
                wrong += c.at(x, y) != expect;
            }
        }
        EXPECT_EQ(wrong, 0) << "dst " << k.dst.x << "," << k.dst.y << " " << k.dst.w << "x" << k.dst.h << " scale "
                            << k.scale;
    }
}

TEST(PlatformRender, TiledCopiesKeepTheTexturesBlendMode)
{
    // A modulating 3 x 1 tile over a white render target: each column keeps its tile's colour,
    // and the target stays the current one.
    Canvas c(40, 20);
    SDL_Texture* target = c.texture(40, 20, nullptr, SDL_TEXTUREACCESS_TARGET);
    SDL_SetRenderTarget(c.renderer, target);
    SDL_SetRenderDrawColor(c.renderer, 255, 255, 255, 255);
    SDL_RenderClear(c.renderer);
    const uint32_t tile[3] = {0xFFFF8080, 0xFF80FF80, 0xFF8080FF};
    SDL_Texture* t = c.texture(3, 1, tile);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_MOD);
    ASSERT_TRUE(SDL_RenderTextureTiled(c.renderer, t, nullptr, 1.0f, nullptr));
    EXPECT_EQ(SDL_GetRenderTarget(c.renderer), target);
    SDL_SetRenderTarget(c.renderer, nullptr);
    // Copies the target onto the surface unblended, so the surface shows exactly what the tiles
    // made of the white.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_RenderTexture(c.renderer, target, nullptr, nullptr);
    for (int x : {0, 1, 2, 20, 38, 39})
        EXPECT_EQ(c.at(x, 10), tile[x % 3]) << x;
}

TEST(PlatformRender, FailuresAnswerFalseWithAReason)
{
    EXPECT_EQ(SDL_CreateSurface(-1, 4, SDL_PIXELFORMAT_ARGB8888), nullptr);
    EXPECT_NE(std::string(SDL_GetError()), "");
    EXPECT_EQ(SDL_CreateSoftwareRenderer(nullptr), nullptr);
    Canvas c(4, 4);
    SDL_Texture* t = c.texture(1, 1, nullptr);
    SDL_FRect dst{0, 0, 4, 4};
    // A scale of zero makes the tiled copy answer false.
    EXPECT_FALSE(SDL_RenderTextureTiled(c.renderer, t, nullptr, 0.0f, &dst));
}

TEST(PlatformSurface, ConvertAndScale)
{
    SDL_Surface* s = SDL_CreateSurface(4, 2, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(static_cast<uint32_t*>(s->pixels)[0], 0u) << "new surfaces are clear";
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 4; x++) px[y * (s->pitch / 4) + x] = x < 2 ? 0xFF112233u : 0xFF445566u;

    SDL_Surface* abgr = SDL_ConvertSurface(s, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(abgr, nullptr);
    EXPECT_EQ(abgr->format, SDL_PIXELFORMAT_ABGR8888);
    // Converting to ABGR swaps the red and blue bytes: 0xFF112233 becomes 0xFF332211.
    EXPECT_EQ(static_cast<uint32_t*>(abgr->pixels)[0], 0xFF332211u);

    // Halving 4 x 2 to 2 x 1 with nearest sampling keeps one pixel from each colour half.
    SDL_Surface* half = SDL_ScaleSurface(s, 2, 1, SDL_SCALEMODE_NEAREST);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->w, 2);
    EXPECT_EQ(half->h, 1);
    EXPECT_EQ(static_cast<uint32_t*>(half->pixels)[0], 0xFF112233u);
    EXPECT_EQ(static_cast<uint32_t*>(half->pixels)[1], 0xFF445566u);
    SDL_DestroySurface(half);
    SDL_DestroySurface(abgr);
    SDL_DestroySurface(s);
    // Destroying a null surface must be harmless.
    SDL_DestroySurface(nullptr);
}

TEST(PlatformTimer, TicksAdvanceAcrossADelay)
{
    uint64_t before = SDL_GetTicksNS();
    // 3000000 ns is 3 ms.
    SDL_DelayNS(3000000);
    uint64_t after = SDL_GetTicksNS();
    EXPECT_GE(after - before, 3000000u);
    // The millisecond count, read after the delay, is at least the nanosecond reading divided by a
    // million.
    EXPECT_GE(SDL_GetTicks(), after / 1000000u);
}

}  // namespace
