#include <gtest/gtest.h>

#include "tests/ui/menu_support.h"
#include "tests/ui/ui_surface.h"
#include "ui/menu_draw.h"
#include "ui/menu_layout.h"

namespace {

TEST(MenuLayout, ScoreHasCommasBetweenGroupsOfThree) {
    const struct {
        int32_t score;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {240900, "240,900"},
                 {1234567, "1,234,567"},
                 {-1, "4,294,967,295"},   // all bits set, read unsigned
                 {(int32_t)0x80000000, "2,147,483,648"}};
    for (const auto& c : cases) EXPECT_EQ(menu_format_score(c.score), c.text) << c.score;
}

TEST(MenuLayout, MeterLightsSegmentsBelowItsValue) {
    const struct {
        float value;
        int32_t lit;
    } cases[] = {{1.0f, 40}, {7.5f, 40}, {0.875f, 35}, {0.5f, 20}, {0.51f, 21}, {0.0f, 0}, {-0.3f, 0}, {0.001f, 1}};
    for (const auto& c : cases) EXPECT_EQ(menu_meter_lit(c.value), c.lit) << c.value;
}

TEST(MenuLayout, LineOfItemsAndWhereTheNextStarts) {
    std::vector<float> xs = menu_layout_line({100, 130, 70}, 560, 10);
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_FLOAT_EQ(xs[0], 560);
    EXPECT_FLOAT_EQ(xs[1], 670);
    EXPECT_FLOAT_EQ(xs[2], 810);
    EXPECT_FLOAT_EQ(xs[3], 890);   // "Not in a level" follows the last chip
    EXPECT_EQ(menu_layout_line({}, 560, 10), std::vector<float>{560});
}

TEST(MenuLayout, LevelChipsWrapBeforeTheRightEdge) {
    // Narrow texts get the 44-unit minimum; 23 chips of 44 + 8 fit in 560..1768, the 24th wraps.
    std::vector<float> widths(30, 10.0f);
    std::vector<MenuChipPlace> chips = menu_layout_level_chips(widths, 1920, 658);
    ASSERT_EQ(chips.size(), 30u);
    EXPECT_FLOAT_EQ(chips[0].w, 44);
    EXPECT_FLOAT_EQ(chips[22].x, 560 + 22 * 52);
    EXPECT_FLOAT_EQ(chips[22].top, 658);
    EXPECT_FLOAT_EQ(chips[23].x, 560);
    EXPECT_FLOAT_EQ(chips[23].top, 704);
    // A chip ending exactly at W - 152 stays; text width + 26 beats the minimum.
    chips = menu_layout_level_chips({1182}, 1920, 0);
    EXPECT_FLOAT_EQ(chips[0].w, 1208);
    EXPECT_FLOAT_EQ(chips[0].top, 0);
    chips = menu_layout_level_chips({10, 1182}, 1920, 0);
    EXPECT_FLOAT_EQ(chips[1].top, 46);
    // A narrower design space gives more rows: 16 chips fit one row at 1920, not at 1500.
    std::vector<float> sixteen(16, 10.0f);
    EXPECT_FLOAT_EQ(menu_layout_level_chips(sixteen, 1920, 0).back().top, 0);
    EXPECT_FLOAT_EQ(menu_layout_level_chips(sixteen, 1500, 0).back().top, 46);
}

TEST(MenuLayout, LevelChipTextsAndWhereYouAre) {
    EXPECT_EQ(menu_level_chip_text({17, "Boss"}, 14), "Boss");
    EXPECT_EQ(menu_level_chip_text({71, "Bonus room"}, 18), "Bonus");
    EXPECT_EQ(menu_level_chip_text({26, "Upside down"}, 7), "7");
    EXPECT_EQ(menu_level_chip_text({3, nullptr}, 3), "3");
    EXPECT_EQ(menu_where_text(5), "You're in Games room, level 5");
    EXPECT_EQ(menu_where_text(80), "You're in The castle, level 4");
    EXPECT_EQ(menu_where_text(-1), "Not in a level");
    EXPECT_EQ(menu_where_text(81), "Not in a level");
}

TEST(MenuLayout, SlotPreviewIsSixteenByNineRightOfTheRows) {
    sdl3::SDL_FRect r = menu_slot_preview_rect(1920);
    EXPECT_NEAR(r.w, 565.33f, 0.01f);
    EXPECT_FLOAT_EQ(r.h, 318);
    EXPECT_NEAR(r.x, 1130.33f, 0.01f);
    EXPECT_FLOAT_EQ(r.y, 340);
    r = menu_slot_preview_rect(1500);   // 354 units of room: the width fills it
    EXPECT_FLOAT_EQ(r.w, 354);
    EXPECT_FLOAT_EQ(r.h, 199.125f);
    EXPECT_FLOAT_EQ(r.x, 1026);
}

TEST(MenuLayout, OpacitiesWithThePictureShowingThrough) {
    MenuOpacities o = menu_opacities(1.0f, 10, 10);
    EXPECT_FLOAT_EQ(o.backdrop, 0);
    EXPECT_NEAR(o.base, 0.14f, 1e-6f);
    EXPECT_NEAR(o.side, 0.14f, 1e-6f);
    EXPECT_FLOAT_EQ(o.focus, 1);
    EXPECT_FLOAT_EQ(o.hints, 1);
    o = menu_opacities(0, 10, 10);
    EXPECT_FLOAT_EQ(o.backdrop, 1);
    EXPECT_FLOAT_EQ(o.base, 1);
    // Opening: everything follows the opening ease; the side panel waits 0.12 s for its page.
    o = menu_opacities(0, 0.09f, 0.12f);
    EXPECT_FLOAT_EQ(o.base, 0.875f);
    EXPECT_FLOAT_EQ(o.focus, 0.875f);
    EXPECT_FLOAT_EQ(o.side, 0);
    EXPECT_FLOAT_EQ(menu_opacities(0, 10, 0.37f).side, 1);
}

TEST(MenuLayout, RowStaggerAfterAPageChange) {
    const struct {
        float page_time;
        int32_t row;
        float s;
    } cases[] = {
        {0, 0, 1}, {0, 7, 1},            // the first frame: every row hidden
        {0.1f, 0, 0.125f},               // halfway: (1 - 0.5)^3
        {0.245f, 7, 1}, {0.445f, 7, 0},  // row 7 starts at 0.245 s, settled at 0.445 s
        {0.2f, 0, 0}, {10, 15, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(menu_row_stagger(c.page_time, c.row), c.s, 1e-5f) << c.page_time;
    EXPECT_LT(menu_row_stagger(0.25f, 7), 1);
    EXPECT_GT(menu_row_stagger(0.44f, 7), 0);
}

TEST_F(MenuTest, RowGeometryAndHighlightTargets) {
    const std::vector<MenuPage>& pages = menu_pages();
    const std::vector<MenuEntry>& controls = pages[page_controls].entries;
    EXPECT_FLOAT_EQ(menu_row_place(controls, 1).top, 420);
    EXPECT_FLOAT_EQ(menu_row_place(controls, 1).c, 456);
    EXPECT_FLOAT_EQ(menu_row_place(controls, 2).top, 530);   // 30 below the third row's place
    EXPECT_FLOAT_EQ(menu_row_place(controls, 7).top, 780);
    EXPECT_FLOAT_EQ(menu_row_place(controls, 7).h, 46);
    EXPECT_FLOAT_EQ(menu_row_place(controls, 7).c, 803);
    EXPECT_FLOAT_EQ(menu_row_place(pages[page_save].entries, 3).top, 688);
    EXPECT_FLOAT_EQ(menu_row_place(pages[page_save].entries, 3).h, 104);
    EXPECT_FLOAT_EQ(menu_card_top(4), 674);

    sdl3::SDL_FRect r = menu_highlight_target(pages[page_sound], page_sound, false, 2, 1920);
    EXPECT_TRUE(r.x == 96 && r.y == 616 && r.w == 372 && r.h == 66);
    r = menu_highlight_target(pages[page_sound], page_sound, true, 2, 1500);   // the panel is 900 wide
    EXPECT_TRUE(r.x == 528 && r.y == 500 && r.w == 852 && r.h == 72);
    r = menu_highlight_target(pages[page_load], page_load, true, 1, 1920);
    EXPECT_TRUE(r.x == 528 && r.y == 456 && r.w == 470 && r.h == 104);
    r = menu_highlight_target(pages[page_controls], page_controls, true, 4, 1920);
    EXPECT_TRUE(r.y == 630 && r.h == 46);
}

TEST_F(MenuTest, HelpTextsAndHintGroups) {
    const std::vector<MenuPage>& pages = menu_pages();
    EXPECT_EQ(menu_help_text(pages[page_sound], nullptr), pages[page_sound].description);
    EXPECT_EQ(menu_help_text(pages[page_sound], &pages[page_sound].entries[0]),
              "How loud the music and sound effects play.");
    EXPECT_EQ(menu_help_text(pages[page_load], &pages[page_load].entries[0]),
              "Loads this save in place of the game you're playing.");
    EXPECT_EQ(menu_help_text(pages[page_save], &pages[page_save].entries[0]),
              "Saves the game as it is now into this slot.");
    EXPECT_EQ(menu_help_text(pages[page_controls], &pages[page_controls].entries[5]),
              pages[page_controls].description);

    auto labels = [&](const MenuEntry* focused, bool box) {
        std::string all;
        for (const ButtonHint& h : menu_hint_groups(ctx, focused, box)) all += std::string(h.label) + "|";
        return all;
    };
    EXPECT_EQ(labels(nullptr, false), "Select|Resume|Page|Resume|");
    EXPECT_EQ(labels(&pages[page_display].entries[2], false), "Change|Back|Page|Resume|");
    EXPECT_EQ(labels(&pages[page_sound].entries[0], false), "Change|Back|Page|Resume|");
    EXPECT_EQ(labels(&pages[page_levels].entries[0], false), "Change|Back|Page|Resume|");
    EXPECT_EQ(labels(&pages[page_load].entries[1], false), "Load|Back|Page|Resume|");
    EXPECT_EQ(labels(&pages[page_save].entries[1], false), "Save here|Back|Page|Resume|");
    EXPECT_EQ(labels(&pages[page_display].entries[0], false), "Select|Back|Page|Resume|");
    EXPECT_EQ(labels(&pages[page_game].entries[0], true), "Choose|Cancel|");
    ctx.pad_input = 0;   // the keyboard has no start button
    EXPECT_EQ(labels(nullptr, false), "Select|Resume|Page|");
}

TEST(MenuLayout, SliderFillAndChoicePills) {
    EXPECT_FLOAT_EQ(menu_slider_fill(5, 0, 10, 406), 203);
    EXPECT_FLOAT_EQ(menu_slider_fill(1, 1, 10, 406), 0);
    EXPECT_FLOAT_EQ(menu_slider_fill(10, 1, 10, 406), 406);
    EXPECT_FLOAT_EQ(menu_slider_fill(3, 3, 3, 406), 406);   // one value: drawn full, no division by zero

    float x0, group;
    std::vector<float> xs = menu_layout_choice({30}, 1772, x0, group);
    EXPECT_FLOAT_EQ(group, 30 + 52);
    EXPECT_FLOAT_EQ(x0, 1772 - 82);
    EXPECT_FLOAT_EQ(xs[0], x0 + 4);
    xs = menu_layout_choice({20, 50, 60}, 1772, x0, group);
    EXPECT_FLOAT_EQ(x0 + group, 1772);
    EXPECT_FLOAT_EQ(xs[1], x0 + 4 + 64 + 4);
    EXPECT_FLOAT_EQ(xs[2], xs[1] + 94 + 4);
}

TEST(MenuLayout, NoticeFadesInHoldsAndFadesOut) {
    const struct {
        float t, g;
    } cases[] = {{0, 0}, {0.075f, 0.875f}, {0.15f, 1}, {1.0f, 1}, {1.6f, 1}, {1.8f, 0.125f}, {2.0f, 0}, {5, 0}};
    for (const auto& c : cases) EXPECT_NEAR(menu_notice_fade(c.t), c.g, 1e-5f) << c.t;
    EXPECT_FLOAT_EQ(menu_value_ease_factor(0.1f), 1);   // a switch is settled after one 0.1 s frame
    EXPECT_NEAR(menu_value_ease_factor(1 / 60.0f), 0.33f, 0.01f);
}

TEST(MenuLayout, ControlLegendByLabel) {
    EXPECT_EQ(menu_control_legend("Jump", false).pad_glyphs, std::vector<int32_t>{pad_south});
    EXPECT_EQ(menu_control_legend("Jump", true).pad_glyphs, (std::vector<int32_t>{pad_south, pad_dpad_up}));
    EXPECT_EQ(menu_control_legend("Move", false).keys.size(), 2u);
    EXPECT_STREQ(menu_control_legend("Quick save and load", false).keys[1], "F8");
    MenuLegend other = menu_control_legend("Anything", false);
    EXPECT_EQ(other.pad_glyphs, (std::vector<int32_t>{pad_start, pad_back}));
    ASSERT_EQ(other.keys.size(), 1u);
    EXPECT_STREQ(other.keys[0], "Esc");
}

// Every page's texts measured at the design width of the default 960 x 768 window (1500 units,
// also at scale 0.7 where the pixel sizes round the other way), of 1920 x 1080 and of
// 2560 x 1080: each ends inside its panel, card or row, short of the next thing on its line.
class MenuTextFit : public MenuTest {
protected:
    UiSurface ui{16, 16};
    // Walks the viewports: the design width W of each.
    template <class F> void each_width(F f) {
        const struct {
            int w, h;
        } viewports[] = {{960, 768}, {1050, 756}, {1920, 1080}, {2560, 1080}};
        for (const auto& v : viewports) {
            ui_set_viewport(v.w, v.h);
            SCOPED_TRACE(testing::Message() << v.w << " x " << v.h << ", W " << ui_design_width());
            f(ui_design_width());
        }
    }
    static float width(int font, float size, const std::string& text, float tracking = 0) {
        return ui_text_width(font, size, text.c_str(), tracking);
    }
    static constexpr float gap = 16;   // the least room between a text and what follows it
};

// The help line shows every word of every row's help and page's description, its lines within
// W - 728 from x 584, their em boxes between the separator (844) and the panel's foot (928).
TEST_F(MenuTextFit, HelpLinesShowEveryWord) {
    each_width([&](float W) {
        for (const MenuPage& page : menu_pages()) {
            std::vector<std::string> texts = {page.description};
            for (const MenuEntry& e : page.entries)
                if (e.type != entry_info) texts.push_back(menu_help_text(page, &e));
            for (const std::string& text : texts) {
                const UiTextBlock b = ui_text_block(text, menu_help_width(W));
                std::string joined;
                for (const std::string& line : b.lines) {
                    joined += (joined.empty() ? "" : " ") + line;
                    EXPECT_LE(584 + width(UI_FONT_REGULAR, b.size, line), W - 144) << line;
                }
                EXPECT_EQ(joined, text);
                EXPECT_GE(b.first_y - b.size / 2, 844) << text;
                EXPECT_LE(b.first_y + b.spacing * float(b.lines.size() - 1) + b.size / 2, 928) << text;
            }
        }
    });
}

// A row's label (font 0, size 25, from 556, or 602 after an icon) ends before its value: the
// switch's track at R - 84, the pills right-aligned at R, the slider's knob at R - 470 - 13, the
// chooser's left arrow centred at R - 370, the "›" at R; the chooser's value centred at R - 190
// between its arrows; a slot's texts (from 692) inside its 470-wide row; an info row's label
// before its buttons, which end 300 before its keys.
TEST_F(MenuTextFit, RowLabelsClearTheirValues) {
    each_width([&](float W) {
        const float R = W - 148;
        for (const MenuPage& page : menu_pages()) {
            for (const MenuEntry& e : page.entries) {
                SCOPED_TRACE(e.label);
                const float label_end = (e.icon ? 602 : 556) + width(UI_FONT_REGULAR, 25, e.label);
                const float arrow = width(UI_FONT_SEMIBOLD, 30, "\xE2\x80\xB9");
                float value = R;
                switch (e.type) {
                case entry_toggle: value = R - 84; break;
                case entry_choice: {
                    std::vector<float> widths;
                    for (const char* o : e.options) widths.push_back(width(UI_FONT_SEMIBOLD, 20, o));
                    float group_w;
                    menu_layout_choice(widths, R, value, group_w);
                    break;
                }
                case entry_slider:
                    value = R - 470 - 13;
                    EXPECT_LE(width(UI_FONT_SEMIBOLD, 25, std::to_string(e.max)), 64 - 13 - 8);
                    break;
                case entry_dynamic_choice: {
                    value = R - 370 - arrow / 2;
                    // Every world's name and every level's label between the arrows.
                    for (int32_t w = 0; w < (int32_t)menu_worlds().size(); w++)
                        for (int32_t l = 0; l < (int32_t)menu_worlds()[(size_t)w].levels.size(); l++) {
                            menu_state.world_index = w;
                            menu_state.level_index = l;
                            const float half = width(UI_FONT_SEMIBOLD, 23, e.value_label(ctx)) / 2;
                            EXPECT_GE(R - 190 - half, R - 370 + arrow / 2 + 8) << e.value_label(ctx);
                            EXPECT_LE(R - 190 + half, R - 10 - arrow / 2 - 8) << e.value_label(ctx);
                        }
                    break;
                }
                case entry_action:
                    if (e.confirm_title) value = R - width(UI_FONT_SEMIBOLD, 30, "\xE2\x80\xBA");
                    break;
                case entry_slot:
                    for (const std::string& t : {std::string(e.label), ctx.slots[2].date_label, std::string("Empty")})
                        EXPECT_LE(692 + width(UI_FONT_REGULAR, 24, t), 528 + 470 - gap) << t;
                    continue;
                case entry_info: {
                    MenuLegend legend = menu_control_legend(e.label, true);
                    float keys = -8;
                    for (const char* k : legend.keys) keys += ui_key_glyph_width(k, 36) + 8;
                    for (uint32_t style = 0; style <= 3; style++) {
                        float pads = -8;
                        for (int32_t kind : legend.pad_glyphs) pads += ui_pad_glyph_width(style, kind, 36) + 8;
                        EXPECT_LE(556 + width(UI_FONT_REGULAR, 24, e.label) + gap, R - 300 - pads);
                    }
                    EXPECT_LE(R - 300 + gap, R - keys);
                    continue;
                }
                }
                EXPECT_LE(label_end + gap, value);
            }
        }
        // The tabs' titles (font 1 when chosen, size 25, from 174) inside their 372-wide marker.
        for (const MenuPage& page : menu_pages())
            EXPECT_LE(174 + width(UI_FONT_SEMIBOLD, 25, page.title), 96 + 372 - gap) << page.title;
    });
}

// The side panels: the Game card's largest score before the LIVES column, its chips and "Not in a
// level" inside the card; the LISTENING line and the Levels card's lines inside theirs, the
// chips above the where-you-are line; the slot picture's texts and the quick slot's line within
// the picture's width, above the help line's separator.
TEST_F(MenuTextFit, SidePanelTextsStayInTheirCards) {
    each_width([&](float W) {
        const float card_right = W - 120, t = (W - 648) / 3;
        const std::string most = menu_format_score(-1);
        EXPECT_LE(558 + width(UI_FONT_SEMIBOLD, menu_score_size(most, t), most), 528 + t + 32 - gap);
        EXPECT_EQ(menu_score_size(menu_format_score(ctx.score), t), 46);
        const float chips = 560 + width(UI_FONT_SEMIBOLD, 16, "Invincible") + 28 + 10 +
                            width(UI_FONT_SEMIBOLD, 16, "Infinite lives") + 28 + 10 +
                            width(UI_FONT_SEMIBOLD, 16, "Wings") + 28 + 10;
        EXPECT_LE(chips + width(UI_FONT_REGULAR, 19, "Not in a level"), card_right - gap);

        const float listening = 598 + width(UI_FONT_SEMIBOLD, menu_caps_size, "LISTENING", menu_caps_tracking) + 16 +
                                width(UI_FONT_REGULAR, 20, "the last few seconds of the game, through these settings");
        EXPECT_LE(listening, card_right - gap);

        const float y0 = menu_card_top(menu_pages()[page_levels].entries.size());
        for (const MenuWorld& world : menu_worlds()) {
            std::vector<float> widths;
            for (size_t l = 0; l < world.levels.size(); l++) {
                widths.push_back(width(UI_FONT_SEMIBOLD, 18, menu_level_chip_text(world.levels[l], (int32_t)l + 1)));
                EXPECT_LE(594 + width(UI_FONT_REGULAR, 20, menu_where_text(world.levels[l].game_level)), card_right - gap);
            }
            const MenuChipPlace last = menu_layout_level_chips(widths, W, y0 + 64).back();
            EXPECT_LE(last.top + 36, y0 + 170 - 11 - 4) << world.name;   // above the icon of the line
        }

        const sdl3::SDL_FRect r = menu_slot_preview_rect(W);
        EXPECT_LE(width(UI_FONT_SEMIBOLD, 30, "Quick slot"), r.w);
        EXPECT_LE(30 + width(UI_FONT_REGULAR, 21, ctx.slots[2].date_label), r.w);
        for (uint32_t style = 0; style <= 3; style++) {
            const float widths[4] = {ui_pad_glyph_width(style, pad_left_shoulder, 30),
                                     width(UI_FONT_REGULAR, 20, "saves here during play,"),
                                     ui_pad_glyph_width(style, pad_right_shoulder, 30),
                                     width(UI_FONT_REGULAR, 20, "loads it.")};
            const std::vector<MenuItemPlace> at = menu_layout_quick_slot_line(widths, r.x, 340 + r.h + 122, r.x + r.w);
            for (int i = 0; i < 4; i++) EXPECT_LE(at[(size_t)i].x + widths[i], r.x + r.w) << i;
            EXPECT_LE(at[3].y + 15, 844);
        }
    });
}

TEST(MenuLayout, QuickSlotLineBreaksBeforeItsSecondHalf) {
    const float widths[4] = {30, 200, 30, 80};   // one line: 30 + 10 + 200 + 12 + 30 + 10 + 80 = 372
    std::vector<MenuItemPlace> at = menu_layout_quick_slot_line(widths, 1000, 700, 1372);
    EXPECT_TRUE(at[0].x == 1000 && at[1].x == 1040 && at[2].x == 1252 && at[3].x == 1292);
    EXPECT_TRUE(at[0].y == 700 && at[3].y == 700);
    at = menu_layout_quick_slot_line(widths, 1000, 700, 1371.9f);
    EXPECT_TRUE(at[1].x == 1040 && at[1].y == 700);
    EXPECT_TRUE(at[2].x == 1000 && at[3].x == 1040 && at[2].y == 736 && at[3].y == 736);
}

}  // namespace
