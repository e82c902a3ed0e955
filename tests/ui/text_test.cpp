// Text, icons and images: UTF-8 decoding, measuring by the glyphs' own advances and kerning,
// placement probed on the software renderer, and the glyph atlas cache.
#include <gtest/gtest.h>
#include <cmath>
#include "tests/ui/ui_surface.h"
#include "ui/glyphs.h"

using namespace sdl3;

static std::vector<uint32_t> decode(const char* s) {
    std::vector<uint32_t> out;
    while (*s) out.push_back(ui_utf8_next(s));
    return out;
}

TEST(UiUtf8, LenientDecoding) {
    struct { const char* text; std::vector<uint32_t> code_points; } cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x80\xA6!", {0x2026, '!'}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3\x28", {3, '('}},                 // truncated: the '(' is read again
        {"\xE2\x80", {0x80}},                   // cut by the NUL
        {"\xF0\x9F", {0x1F}},
        {"\x80" "A", {0, 'A'}},                 // a stray continuation byte leads a sequence
        {"\xBF\xBF", {0x7FF}},
        {"\xC0\xAF", {0x2F}},                   // overlong forms pass
        {"\xED\xA0\x80", {0xD800}},             // surrogates pass
        {"\xFF\xBF\xBF\xBF", {0x1FFFFF}},       // past U+10FFFF passes
        {"\xE2" "A" "\xE2\x82\xAC", {2, 'A', 0x20AC}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode(c.text), c.code_points) << c.text;
}

struct UiText : testing::Test {
    UiSurface ui{1920, 1080};
    static float advance(int font, int px, uint32_t c) {
        const GlyphAtlas* a = ui_glyph_atlas(font, px);
        int index = c >= 0x20 && c <= 0x7E ? (int)c - 0x20 : UI_TEXT_QUESTION_MARK;
        return a->glyphs[index].xadvance;
    }
    static float kern(int font, int px, uint32_t a, uint32_t b) {
        return (float)stbtt_GetCodepointKernAdvance(&ui_render.ui_fonts[font].info, (int)a, (int)b) *
               ui_glyph_atlas(font, px)->scale;
    }
};

TEST_F(UiText, MeasureFollowsAdvancesKerningAndTracking) {
    EXPECT_EQ(ui_text_width(UI_FONT_REGULAR, 20, "", 3), 0.0f);
    EXPECT_FLOAT_EQ(ui_text_width(UI_FONT_REGULAR, 20, " ", 0), advance(0, 20, ' '));
    EXPECT_FLOAT_EQ(ui_text_width(UI_FONT_REGULAR, 20, "A", 3), advance(0, 20, 'A'));
    // Inter kerns "AV" through its GPOS pairs.
    ASSERT_NE(kern(0, 40, 'A', 'V'), 0.0f);
    EXPECT_FLOAT_EQ(ui_text_width(UI_FONT_REGULAR, 40, "AV", 3),
                    advance(0, 40, 'A') + kern(0, 40, 'A', 'V') + 3 + advance(0, 40, 'V'));
    // Outside the set: the question mark's glyph, the character's own kerning.
    EXPECT_FLOAT_EQ(ui_text_width(UI_FONT_SEMIBOLD, 30, "\xC3\xA9", 0), advance(1, 30, '?'));
    EXPECT_FLOAT_EQ(ui_text_width(UI_FONT_SEMIBOLD, 30, "\xC3\x28", 0),
                    advance(1, 30, '?') + advance(1, 30, '('));
    // At scale 1.5 a width in design units is the pixel advance / 1.5.
    ui_set_viewport(2880, 1620);
    EXPECT_EQ(ui_pixel_size(20), 30);
    EXPECT_FLOAT_EQ(ui_text_width(UI_FONT_REGULAR, 20, "Hi", 0),
                    (advance(0, 30, 'H') + kern(0, 30, 'H', 'i') + advance(0, 30, 'i')) / 1.5f);
    ui_set_viewport(1920, 1080);
    EXPECT_EQ(ui_pixel_size(0.2f), 1);
    EXPECT_EQ(ui_pixel_size(20.5f), 21);
}

TEST_F(UiText, AlignedDrawingReturnsTheMeasureAndLandsOnX) {
    const char* text = "Wavy \xE2\x80\x9CText\xE2\x80\x9D \xE2\x80\xA6";
    float w = ui_text_width(UI_FONT_SEMIBOLD, 40, text, 2.2f);
    for (int align : {0, 1, 2}) {
        SCOPED_TRACE(align);
        ui.clear();
        EXPECT_FLOAT_EQ(ui_draw_text_aligned(UI_FONT_SEMIBOLD, 40, 960, 540, text, ui_white, align, 2.2f), w);
        int x0, y0, x1, y1;
        ASSERT_TRUE(ui.ink_box(40, x0, y0, x1, y1));
        float left = 960 - (align == 0 ? 0 : align == 1 ? w / 2 : w);
        // The ink lies inside the measured advance, give or take a side bearing's pixel.
        EXPECT_GE(x0, left - 1);
        EXPECT_LE(x1, left + w + 1);
        EXPECT_GT(x1 - x0, w - 12);
    }
}

TEST_F(UiText, CapitalsAreCentredOnY) {
    // Inter at 20 pixels: the baseline is 20 x 0.7275 x 0.5 = 7.3, so 7 pixels below y.
    ui_draw_text(UI_FONT_REGULAR, 20, 100, 100, "H", ui_white, 0, true);
    int x0, y0, x1, y1;
    ASSERT_TRUE(ui.ink_box(128, x0, y0, x1, y1));
    EXPECT_EQ(y1, 106);                 // the last row above the baseline at 107
    EXPECT_NEAR(y0, 107 - 14.55, 1.0);  // the cap height, 0.7275 of the em
    ui.clear();
    ui_draw_text(UI_FONT_SEMIBOLD, 64, 100, 300, "HHH", ui_white, 0, true);
    ASSERT_TRUE(ui.ink_box(128, x0, y0, x1, y1));
    EXPECT_NEAR((y0 + y1 + 1) / 2.0, 300, 1.0);
}

TEST_F(UiText, IconsDrawCentredAndOnlyFromTheirSet) {
    ui_draw_icon(0xE312, 48, 400, 300, ui_white);
    int x0, y0, x1, y1;
    ASSERT_TRUE(ui.ink_box(128, x0, y0, x1, y1));
    EXPECT_NEAR((x0 + x1 + 1) / 2.0, 400, 2.0);
    EXPECT_NEAR((y0 + y1 + 1) / 2.0, 300, 2.0);
    ui.clear();
    ui_draw_icon(0xE021, 48, 400, 300, ui_white);   // mapped by the font, not in the set
    ui_draw_icon('H', 48, 400, 300, ui_white);
    EXPECT_FALSE(ui.ink_box(0, x0, y0, x1, y1));
    // In text, the icon font skips what its set lacks: no glyph, no advance, no tracking.
    EXPECT_EQ(ui_text_width(UI_FONT_ICONS, 48, "AB", 5), -5.0f);
}

TEST_F(UiText, RoundedImageFadesAndClips) {
    SDL_Texture* white = SDL_CreateTexture(ui.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2, 2);
    const uint32_t texels[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    SDL_UpdateTexture(white, nullptr, texels, 8);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    ui_draw_rounded_image(white, 100, 100, 448, 252, 14, 0.5f);
    EXPECT_NEAR(ui.red(324, 226), 128, 2);     // half alpha inside
    EXPECT_NEAR(ui.red(101, 200), 128, 2);
    EXPECT_EQ(ui.red(98, 200), 0);              // nothing past the fringe
    EXPECT_EQ(ui.red(101, 101), 0);             // the corner is cut
    SDL_DestroyTexture(white);
}

TEST_F(UiText, AtlasCacheHitsAndAgesOut) {
    GlyphAtlas* a = ui_glyph_atlas(UI_FONT_REGULAR, 20);
    size_t count = ui_glyph_atlas_count();
    EXPECT_EQ(ui_glyph_atlas(UI_FONT_REGULAR, 20), a);
    EXPECT_EQ(ui_glyph_atlas_count(), count);
    // Last returned at F: a miss at F + 119 keeps it, a miss at F + 120 drops it.
    for (int i = 0; i < 119; i++) ui_set_viewport(1920, 1080);
    ui_glyph_atlas(UI_FONT_REGULAR, 21);
    EXPECT_EQ(ui_glyph_atlas_count(), count + 1);
    ui_set_viewport(1920, 1080);
    ui_glyph_atlas(UI_FONT_REGULAR, 22);
    EXPECT_EQ(ui_glyph_atlas_count(), 2u);          // 21 and 22 remain
    // A hit never removes anything, however old the others are.
    for (int i = 0; i < 500; i++) ui_set_viewport(1920, 1080);
    ui_glyph_atlas(UI_FONT_REGULAR, 22);
    EXPECT_EQ(ui_glyph_atlas_count(), 2u);
    ui_glyph_atlas(UI_FONT_REGULAR, 23);            // a miss: 21 goes, 22 was just used
    EXPECT_EQ(ui_glyph_atlas_count(), 2u);
    EXPECT_EQ(ui_glyph_atlas(UI_FONT_REGULAR, 22)->pixel_size, 22);
}

// Sizes and key names come from outside (window sizes, disk names, the interface-text fuzz
// target's inputs): within one UI frame, where nothing ages, the caches still keep a fixed number.
TEST_F(UiText, CachesStayBoundedWithinOneFrame) {
    const int sizes = (int)UI_ATLAS_MAX_COUNT + 4;
    for (int px = 8; px < 8 + sizes; px++) {
        ui_draw_text_aligned(UI_FONT_REGULAR, (float)px, 100, 540, "Kelbrix", ui_white, 0, 0);
        EXPECT_LE(ui_glyph_atlas_count(), UI_ATLAS_MAX_COUNT);
    }
    // The newest atlas is still the one drawn with.
    EXPECT_EQ(ui_glyph_atlas(UI_FONT_REGULAR, 8 + sizes - 1)->pixel_size, 8 + sizes - 1);
    // Key caps of ever new widths and places within a pixel: each needs a mask of its own.
    std::string name;
    for (size_t i = 0; i < UI_MASK_MAX_COUNT + 64; i++) {
        name = name.size() < 12 ? name + (char)('a' + i % 26) : "a";
        ui_draw_key_glyph(name.c_str(), 10 + (float)i / 1024, 300, 34, 1);
        EXPECT_LE(ui_shape_mask_count(), UI_MASK_MAX_COUNT);
    }
    EXPECT_EQ(ui_shape_mask_count(), UI_MASK_MAX_COUNT);
}

TEST_F(UiText, InterIsOversampledBelowFortyPixels) {
    struct { int font, px; float texels_per_pixel; } cases[] = {
        {UI_FONT_REGULAR, 39, 2}, {UI_FONT_REGULAR, 40, 1}, {UI_FONT_SEMIBOLD, 12, 2},
        {UI_FONT_ICONS, 20, 1}, {UI_FONT_ICONS, 39, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.font << " " << c.px);
        const GlyphSlot& g = ui_glyph_atlas(c.font, c.px)->glyphs[c.font == UI_FONT_ICONS ? 0 : 'H' - 32];
        float pixels = g.xoff2 - g.xoff, texels = (float)(g.x1 - g.x0);
        EXPECT_NEAR(texels / pixels, c.texels_per_pixel, 0.1f);
    }
}

TEST_F(UiText, AtlasTakesTheFirstHeightThatFits) {
    // The packer fills rows in set order, so the lowest glyph edge tells the height it needed.
    for (int px : {8, 20, 39, 60, 120}) {
        SCOPED_TRACE(px);
        const GlyphAtlas* a = ui_glyph_atlas(UI_FONT_REGULAR, px);
        EXPECT_EQ(a->width, 512);
        int lowest = 0;
        for (const GlyphSlot& g : a->glyphs) {
            EXPECT_GT(g.xadvance, 0.0f);     // every glyph found a place
            lowest = std::max(lowest, (int)g.y1);
        }
        EXPECT_LE(lowest, a->height);
        if (a->height > 64) {
            EXPECT_GT(lowest + 1, a->height / 2);
        }
    }
    EXPECT_EQ(ui_glyph_atlas(UI_FONT_REGULAR, 8)->height, 64);
    // Too large for 512 x 4096: the tail of the set has no place, draws nothing and takes no
    // advance; tracking after it still counts.
    const GlyphAtlas* big = ui_glyph_atlas(UI_FONT_REGULAR, 300);
    EXPECT_EQ(big->height, 4096);
    EXPECT_EQ(big->glyphs[108].xadvance, 0.0f);
    EXPECT_GT(big->glyphs[0].xadvance, 0.0f);
    EXPECT_EQ(ui_text_width(UI_FONT_REGULAR, 300, "\xE2\x86\x93\xE2\x86\x93", 5), 5.0f);
    ui_draw_text(UI_FONT_REGULAR, 300, 100, 500, "\xE2\x86\x93", ui_white, 0, true);
    int x0, y0, x1, y1;
    EXPECT_FALSE(ui.ink_box(0, x0, y0, x1, y1));
}
