// Pad glyphs and key caps: widths by the rules, drawing that keeps to the width it returns;
// the hint row's layout, slot cards and word wrap.
#include <gtest/gtest.h>
#include "tests/ui/ui_surface.h"
#include "ui/glyphs.h"

using namespace sdl3;

TEST(UiPadGlyphs, WidthsByStyleAndKind) {
    UiSurface ui(1920, 1080);
    for (float s : {17.0f, 30.0f, 34.0f, 36.0f}) {
        for (uint32_t style : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu}) {
            for (int kind = -1; kind <= 11; kind++) {
                SCOPED_TRACE(testing::Message() << "size " << s << " style " << style << " kind " << kind);
                float expected = s;
                if (kind == pad_left_shoulder || kind == pad_right_shoulder) expected = 1.25f * s;
                if ((kind == pad_start || kind == pad_back) && style == pad_style_playstation) expected = 0.86f * s;
                EXPECT_FLOAT_EQ(ui_pad_glyph_width(style, kind, s), expected);
                EXPECT_FLOAT_EQ(ui_draw_pad_glyph(style, kind, 100, 100, s, 0), expected);
            }
        }
    }
}

TEST(UiPadGlyphs, InkStaysInsideTheWidth) {
    UiSurface ui(1920, 1080);
    for (uint32_t style = 0; style <= 3; style++) {
        for (int kind = 0; kind <= 10; kind++) {
            SCOPED_TRACE(testing::Message() << "style " << style << " kind " << kind);
            ui.clear();
            float w = ui_draw_pad_glyph(style, kind, 200, 300, 34, 1);
            int x0, y0, x1, y1;
            ASSERT_TRUE(ui.ink_box(16, x0, y0, x1, y1));
            EXPECT_GE(x0, 199);
            EXPECT_LE(x1, 200 + w + 1);
            EXPECT_GE(y0, 300 - 17 - 1);
            EXPECT_LE(y1, 300 + 17 + 1);
            EXPECT_GT(x1 - x0, w * 0.8f);   // the body fills most of it
        }
    }
}

TEST(UiPadGlyphs, SteamDeckAndXboxDifferOnlyInShoulders) {
    UiSurface a(256, 64), b(256, 64);
    auto same = [&] {
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 256; x++)
                if (a.red(x, y) != b.red(x, y)) return false;
        return true;
    };
    for (int kind = 0; kind <= 10; kind++) {
        SCOPED_TRACE(kind);
        a.clear();
        b.clear();
        ui_init(a.renderer);
        ui_set_viewport(256, 64);   // scale 256 / 1500: glyph size 300 is 51 pixels
        ui_draw_pad_glyph(0, kind, 10, 187, 300, 1);
        ui_init(b.renderer);
        ui_draw_pad_glyph(1, kind, 10, 187, 300, 1);
        EXPECT_EQ(same(), kind != pad_left_shoulder && kind != pad_right_shoulder);
    }
}

TEST(UiKeyGlyphs, SquareUntilTheTextIsWide) {
    UiSurface ui(1920, 1080);
    for (const char* text : {"", "A", "1"}) EXPECT_FLOAT_EQ(ui_key_glyph_width(text, 34), 34) << text;
    for (const char* text : {"Enter", "Backspace", "Shift+Tab"}) {
        float expected = ui_text_width(UI_FONT_SEMIBOLD, 0.42f * 34, text, 0) + 0.6f * 34;
        ASSERT_GT(expected, 34);
        EXPECT_FLOAT_EQ(ui_key_glyph_width(text, 34), expected) << text;
        ui.clear();
        EXPECT_FLOAT_EQ(ui_draw_key_glyph(text, 300, 500, 34, 1), expected);
        int x0, y0, x1, y1;
        ASSERT_TRUE(ui.ink_box(8, x0, y0, x1, y1));
        EXPECT_NEAR(x0, 300, 1);
        EXPECT_NEAR(x1, 300 + expected, 1.5);
    }
}

static MenuContext context(uint8_t pad_input, uint32_t style) {
    MenuContext ctx{};
    ctx.pad_input = pad_input;
    ctx.pad_glyph_style = style;
    return ctx;
}

TEST(UiHintRow, EndsNinetySixInsideTheRightEdge) {
    UiSurface ui(64, 64);
    const std::vector<ButtonHint> hints = {
        {{pad_south}, {"Enter"}, "Choose"},
        {{pad_left_shoulder, pad_right_shoulder}, {"Shift+Tab", "Tab"}, "Page"},
        {{}, {"Esc"}, "Back"},
    };
    for (int width : {1024, 1920, 2560}) {
        ui_set_viewport(width, width == 1024 ? 768 : 1080);
        for (uint8_t pad : {0, 1}) {
            SCOPED_TRACE(testing::Message() << width << " pad " << (int)pad);
            MenuContext ctx = context(pad, pad_style_playstation);
            std::vector<HintPlacement> p = menu_layout_hints(ctx, hints);
            ASSERT_EQ(p.size(), 3u);
            float end = p[2].label_x + ui_text_width(UI_FONT_REGULAR, 21, "Back", 0);
            EXPECT_NEAR(end, ui_design_width() - 96, 0.01f);
            // Within a group: glyphs 6 apart, the label 12 after the last glyph.
            float shoulder = ui_pad_glyph_width(pad_style_playstation, pad_left_shoulder, 34);
            float tab = ui_key_glyph_width("Shift+Tab", 34), tab2 = ui_key_glyph_width("Tab", 34);
            ASSERT_EQ(p[1].glyph_x.size(), 2u);
            EXPECT_NEAR(p[1].glyph_x[1] - p[1].glyph_x[0], (pad ? shoulder : tab) + 6, 0.001f);
            EXPECT_NEAR(p[1].label_x - p[1].glyph_x[1], (pad ? shoulder : tab2) + 12, 0.001f);
            // Groups 34 apart: the next group starts 34 after the label's end.
            float label0_end = p[0].label_x + ui_text_width(UI_FONT_REGULAR, 21, "Choose", 0);
            EXPECT_NEAR(p[1].glyph_x[0] - label0_end, 34, 0.01f);
            // With a pad the third group has no glyphs: its label stands 6 after its start.
            float label1_end = p[1].label_x + ui_text_width(UI_FONT_REGULAR, 21, "Page", 0);
            EXPECT_NEAR((pad ? p[2].label_x : p[2].glyph_x[0]) - label1_end, pad ? 40 : 34, 0.01f);
        }
    }
    EXPECT_TRUE(menu_layout_hints(context(1, 0), {}).empty());
}

TEST(UiHintRow, DrawsGlyphsAndLabelsAtTheLayout) {
    UiSurface ui(1920, 1080);
    MenuContext ctx = context(1, pad_style_xbox);
    std::vector<ButtonHint> hints = {{{pad_east}, {"Esc"}, "Back"}};
    menu_state.menu_opacity = 1;
    menu_draw_hints(ctx, hints);
    HintPlacement p = menu_layout_hints(ctx, hints)[0];
    EXPECT_GT(ui.red((int)p.glyph_x[0] + 17, 1004 - 14), 200);     // the button's body
    int x0, y0, x1, y1;
    ASSERT_TRUE(ui.ink_box(8, x0, y0, x1, y1));
    EXPECT_NEAR(x1, 1920 - 96, 2);
    ui.clear();
    menu_state.menu_opacity = 0;
    menu_draw_hints(ctx, hints);
    EXPECT_FALSE(ui.ink_box(0, x0, y0, x1, y1));
    menu_state.menu_opacity = 1;
}

TEST(UiSlotCard, ThumbnailPlusOrPlainCard) {
    UiSurface ui(1920, 1080);
    SDL_Texture* white = SDL_CreateTexture(ui.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const uint32_t texel = 0xFFFFFFFF;
    SDL_UpdateTexture(white, nullptr, &texel, 4);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    menu_state.menu_opacity = 1;
    menu_draw_card(SlotInfo{1, "", white}, 100, 100, 200, 100, 8, false);
    menu_draw_card(SlotInfo{1, "", white}, 400, 100, 200, 100, 8, true);
    EXPECT_NEAR(ui.red(200, 150), 128, 2);       // half the opacity when not highlighted
    EXPECT_EQ(ui.red(500, 150), 255);
    menu_draw_card(SlotInfo{0, "", nullptr}, 100, 300, 200, 100, 8, false);
    menu_draw_card(SlotInfo{1, "", nullptr}, 400, 300, 200, 100, 8, false);
    EXPECT_GT(ui.pixel(200, 350).b, 80);          // the plus sign of an empty slot
    EXPECT_LT(ui.pixel(500, 350).b, 20);          // a save without a picture shows none
    SDL_DestroyTexture(white);
}

TEST(UiWordWrap, SplitsAtSpacesOnly) {
    UiSurface ui(1920, 1080);
    auto width = [](const char* t) { return ui_text_width(UI_FONT_REGULAR, 21, t, 0); };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(ui_word_wrap("", 21, 500), Lines{});
    EXPECT_EQ(ui_word_wrap("    ", 21, 500), Lines{});
    EXPECT_EQ(ui_word_wrap("  one   two  ", 21, 500), (Lines{"one two"}));
    // Exactly the limit stays one line; a hair less breaks it.
    float both = width("alpha beta");
    EXPECT_EQ(ui_word_wrap("alpha beta", 21, both), (Lines{"alpha beta"}));
    EXPECT_EQ(ui_word_wrap("alpha beta", 21, both - 0.01f), (Lines{"alpha", "beta"}));
    // A word wider than the limit takes a line of its own and is never broken.
    EXPECT_EQ(ui_word_wrap("a extraordinarily b", 21, width("a b")),
              (Lines{"a", "extraordinarily", "b"}));
    // Tabs, line feeds and no-break spaces belong to words; UTF-8 stays whole.
    EXPECT_EQ(ui_word_wrap("a\tb c\nd e\xC2\xA0" "f", 21, 1000), (Lines{"a\tb c\nd e\xC2\xA0" "f"}));
    EXPECT_EQ(ui_word_wrap("\xE2\x80\x9C" "caf\xC3\xA9\xE2\x80\x9D \xE2\x80\xA6", 21, 1),
              (Lines{"\xE2\x80\x9C" "caf\xC3\xA9\xE2\x80\x9D", "\xE2\x80\xA6"}));
    // The flush step on its own, as the menu drives it over a NUL-terminated text.
    std::string word = "next", line = "first";
    Lines lines;
    ui_wrap_flush_word(word, line, 21, 1000, lines);
    EXPECT_EQ(line, "first next");
    EXPECT_TRUE(word.empty());
    EXPECT_TRUE(lines.empty());
}

TEST(UiFitText, CutsWholeCharactersBehindAnEllipsis) {
    UiSurface ui(1920, 1080);
    auto width = [](const std::string& t) { return ui_text_width(UI_FONT_REGULAR, 25, t.c_str(), 0); };
    const std::string name = "Velmar Quisk 2 (1991)[cr ZV].adf";
    EXPECT_EQ(ui_fit_text(UI_FONT_REGULAR, 25, name, width(name), false), name);   // fits exactly: as it is
    const float room = width("Velmar Quisk\xE2\x80\xA6");
    EXPECT_EQ(ui_fit_text(UI_FONT_REGULAR, 25, name, room, false), "Velmar Quisk\xE2\x80\xA6");
    EXPECT_EQ(ui_fit_text(UI_FONT_REGULAR, 25, "/home/pat/Emulation/roms/amiga", width("\xE2\x80\xA6roms/amiga"), true),
              "\xE2\x80\xA6roms/amiga");
    // Nothing fits beside the ellipsis: the ellipsis alone. Multi-byte characters stay whole.
    EXPECT_EQ(ui_fit_text(UI_FONT_REGULAR, 25, name, 1, false), "\xE2\x80\xA6");
    const std::string quoted = "\xE2\x80\x9C\xE2\x80\x9C\xE2\x80\x9C\xE2\x80\x9C\xE2\x80\x9C\xE2\x80\x9C";
    const std::string cut = ui_fit_text(UI_FONT_REGULAR, 25, quoted, width(quoted) - 1, false);
    EXPECT_EQ(cut.size() % 3, 0u);
    EXPECT_LE(width(cut), width(quoted) - 1);
}

// Help and message lines between a separator at 844 and a panel's bottom at 928: every word
// shown, each line within the limit, the lines' em boxes inside the band.
TEST(UiTextBlock, WholeTextInsideTheBand) {
    UiSurface ui(1920, 1080);
    auto words = [](int n) {
        std::string t;
        for (int i = 0; i < n; i++) t += i ? " word" : "word";
        return t;
    };
    const float three = ui_text_width(UI_FONT_REGULAR, 21, "word word word", 0);
    const struct {
        std::string text;
        size_t lines;
        float size, first_y, spacing;
    } cases[] = {
        {"", 0, 21, 886, 30},
        {words(3), 1, 21, 886, 30},
        {words(6), 2, 21, 871, 30},
        {words(7), 3, 20, 861, 25},   // 3 + 3 + 1 at size 21: three lines at 20
    };
    for (const auto& c : cases) {
        const UiTextBlock b = ui_text_block(c.text, three);
        EXPECT_EQ(b.lines.size(), c.lines) << c.text;
        EXPECT_EQ(b.size, c.size) << c.text;
        EXPECT_EQ(b.first_y, c.first_y) << c.text;
        EXPECT_EQ(b.spacing, c.spacing) << c.text;
        std::string joined;
        for (const std::string& line : b.lines) joined += (joined.empty() ? "" : " ") + line;
        EXPECT_EQ(joined, c.text);
    }
    // Too long for three lines even at 15: three lines, the last ending in an ellipsis; a word
    // wider than the limit is cut too.
    for (const std::string& text : {words(40), std::string(60, 'W')}) {
        const UiTextBlock b = ui_text_block(text, three);
        ASSERT_GE(b.lines.size(), 1u);
        EXPECT_LE(b.lines.size(), 3u);
        EXPECT_EQ(b.size, text.find(' ') == std::string::npos ? 21 : 15) << text;
        EXPECT_EQ(b.lines.back().substr(b.lines.back().size() - 3), "\xE2\x80\xA6");
        for (const std::string& line : b.lines)
            EXPECT_LE(ui_text_width(UI_FONT_REGULAR, b.size, line.c_str(), 0), three) << line;
        EXPECT_GE(b.first_y - b.size / 2, 844);
        EXPECT_LE(b.first_y + b.spacing * float(b.lines.size() - 1) + b.size / 2, 928);
    }
}
