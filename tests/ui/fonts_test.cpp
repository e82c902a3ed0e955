// The embedded fonts: the files the build made from the npm packages, checked through
// stb_truetype as the renderer reads them.
#include <gtest/gtest.h>
#include <algorithm>
#include "tests/ui/ui_surface.h"
#include "ui/fonts_data.h"

using namespace sdl3;

static int units_per_em(const stbtt_fontinfo& info) {
    return (info.data[info.head + 18] << 8) | info.data[info.head + 19];
}

static float glyph_top_ratio(const stbtt_fontinfo& info, int glyph) {
    int x0, y0, x1, y1;
    EXPECT_TRUE(stbtt_GetGlyphBox(&info, glyph, &x0, &y0, &x1, &y1));
    return (float)y1 / (float)units_per_em(info);
}

TEST(Fonts, UnitsPerEmAndCapRatios) {
    UiSurface ui(64, 64);
    const int expected_units[UI_FONT_COUNT] = {2048, 2048, 960};
    for (int f = 0; f < UI_FONT_COUNT; f++) {
        SCOPED_TRACE(f);
        EXPECT_EQ(units_per_em(ui_render.ui_fonts[f].info), expected_units[f]);
    }
    // Inter's capital H reaches 1490 of 2048 units; the ratio is read from the font, not assumed.
    for (int f : {UI_FONT_REGULAR, UI_FONT_SEMIBOLD}) {
        int h = stbtt_FindGlyphIndex(&ui_render.ui_fonts[f].info, 'H');
        ASSERT_NE(h, 0);
        EXPECT_FLOAT_EQ(glyph_top_ratio(ui_render.ui_fonts[f].info, h), 1490.0f / 2048.0f);
        EXPECT_FLOAT_EQ(ui_render.ui_fonts[f].cap_ratio, 0.7275390625f);
    }
    // The icon font maps no letters: its ratio is that of glyph 0.
    EXPECT_EQ(stbtt_FindGlyphIndex(&ui_render.ui_fonts[UI_FONT_ICONS].info, 'H'), 0);
    EXPECT_FLOAT_EQ(ui_render.ui_fonts[UI_FONT_ICONS].cap_ratio, glyph_top_ratio(ui_render.ui_fonts[UI_FONT_ICONS].info, 0));
}

TEST(Fonts, GlyphSetsAreMapped) {
    UiSurface ui(64, 64);
    const std::vector<int32_t>& text = ui_glyph_set(UI_FONT_REGULAR);
    ASSERT_EQ(text.size(), 109u);
    EXPECT_EQ(text[31], '?');
    EXPECT_EQ(text[95], 0x00B7);
    EXPECT_EQ(text[108], 0x2193);
    for (int f : {UI_FONT_REGULAR, UI_FONT_SEMIBOLD})
        for (int32_t c : text) EXPECT_NE(stbtt_FindGlyphIndex(&ui_render.ui_fonts[f].info, c), 0) << f << " U+" << std::hex << c;
    const std::vector<int32_t>& icons = ui_glyph_set(UI_FONT_ICONS);
    ASSERT_EQ(icons.size(), 28u);
    for (int32_t c : icons) EXPECT_NE(stbtt_FindGlyphIndex(&ui_render.ui_fonts[UI_FONT_ICONS].info, c), 0) << std::hex << c;
    // U+E021 is in the font but not in the set.
    EXPECT_NE(stbtt_FindGlyphIndex(&ui_render.ui_fonts[UI_FONT_ICONS].info, 0xE021), 0);
    EXPECT_EQ(std::find(icons.begin(), icons.end(), 0xE021), icons.end());
}

TEST(Fonts, RejectedFontIsNamedAndTextStops) {
    static const unsigned char junk[64] = {0, 1, 0, 0, 0, 3};   // claims three tables, holds none
    const UiFontFile files[UI_FONT_COUNT] = {
        {"Inter Regular", font_inter_regular, font_inter_regular_size},
        {"Inter SemiBold", junk, sizeof junk},
        {"Material Symbols Rounded", font_icons, font_icons_size},
    };
    UiSurface ui(64, 64);
    EXPECT_FALSE(ui_init_fonts(ui.renderer, files));
    EXPECT_STREQ(ui_font_error(), "Inter SemiBold");
    EXPECT_FALSE(ui_fonts_ready());
    EXPECT_EQ(ui_text_width(UI_FONT_REGULAR, 40, "Hello", 0), 0.0f);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 40, 10, 32, "HH", ui_white, 0, 0);
    ui_draw_icon(0xE145, 40, 32, 32, ui_white);
    int x0, y0, x1, y1;
    EXPECT_FALSE(ui.ink_box(0, x0, y0, x1, y1));
    EXPECT_EQ(ui_glyph_atlas_count(), 0u);

    EXPECT_TRUE(ui_init(ui.renderer));
    EXPECT_EQ(ui_font_error(), nullptr);
    EXPECT_GT(ui_text_width(UI_FONT_REGULAR, 40, "Hello", 0), 0.0f);
}
