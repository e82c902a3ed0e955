// The menu drawn on a 1920 x 1080 software surface (design units = pixels), probed where the
// layout puts things.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/ui/menu_support.h"
#include "tests/ui/ui_surface.h"
#include "ui/menu_draw.h"

namespace {

class MenuDrawTest : public MenuTest {
protected:
    UiSurface ui{1920, 1080};

    // A frame over the opaque page colour, as the menu shot draws it.
    void frame(float dt) {
        ui_set_viewport(1920, 1080);
        ui_fill_screen(sdl3::SDL_FColor{10 / 255.0f, 16 / 255.0f, 28 / 255.0f, 1});
        menu_draw(ctx, dt);
    }
    bool near(int x, int y, int r, int g, int b, int tolerance = 4) {
        Rgba p = ui.pixel(x, y);
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    }
    bool accent_pixel(int x, int y) {
        Rgba p = ui.pixel(x, y);
        return p.r > 200 && p.g > 120 && p.g < 200 && p.b < 110;
    }
    // A 2-unit accent ring starting at x: one of its two pixels is solid, whatever the fringes.
    bool accent(int x, int y) { return accent_pixel(x, y) || accent_pixel(x + 1, y); }
};

TEST_F(MenuDrawTest, HighlightOnTheFocusedRowAndThePanelsEdges) {
    menu_open_at(page_game, 0, true, false);
    frame(1.0f);
    // Row 0 (528, 340, 1272, 72): the selection gradient inside, the accent ring on its edge.
    EXPECT_TRUE(near(700, 346, 36, 51, 78)) << (int)ui.pixel(700, 346).b;
    EXPECT_TRUE(accent(528, 376));
    EXPECT_TRUE(accent(1797, 376));
    // Row 1 is not focused: the panel shows through its faint background.
    EXPECT_LT(ui.pixel(700, 426).b, 60);
    // The panel (504, 236, W - 600, 692): card colour inside its edges, the page colour outside.
    EXPECT_GE(ui.pixel(510, 600).b, 42);
    EXPECT_TRUE(near(498, 600, 10, 16, 28, 1));
    EXPECT_GE(ui.pixel(1818, 600).b, 42);
    EXPECT_TRUE(near(1830, 600, 10, 16, 28, 1));
    EXPECT_TRUE(near(1000, 233, 10, 16, 28, 1));

    // Back to the tabs: the highlight glides to the Game tab (96, 236, 372, 66).
    menu_input(input_back, ctx);
    frame(1.0f);
    EXPECT_TRUE(near(300, 242, 36, 51, 78));
    EXPECT_TRUE(accent(96, 290));
    EXPECT_LT(ui.pixel(700, 346).b, 60);
}

// Outside a level "Not in a level" stands after the cheat chips, never over them.
TEST_F(MenuDrawTest, NotInALevelFollowsTheChips) {
    ctx.in_level = 0;
    ctx.invincible = 1;
    ctx.infinite_lives = 1;
    menu_open_at(page_game, 0, false, false);
    frame(1.0f);
    float chips_end = 560 + ui_text_width(UI_FONT_SEMIBOLD, 16, "Invincible", 0) + 28 + 10 +
                      ui_text_width(UI_FONT_SEMIBOLD, 16, "Infinite lives", 0) + 28;
    // The label colour (93, 105, 130) is the only bluish ink on the chips' line.
    int first = -1;
    for (int x = 540; x < 1300 && first < 0; x++)
        for (int y = 755; y <= 775; y++) {
            Rgba p = ui.pixel(x, y);
            if (p.b > 90 && p.b > p.r + 20) {
                first = x;
                break;
            }
        }
    ASSERT_GE(first, 0);
    EXPECT_GT(first, chips_end);
    EXPECT_LT(first, chips_end + 30);
}

// A slider whose range is one value is drawn full.
TEST_F(MenuDrawTest, SliderOfOneValueIsFull) {
    MenuEntry e{};
    e.label = "One";
    e.type = entry_slider;
    e.min = e.max = 3;
    e.get = [](const MenuContext&) { return 3; };
    menu_state.menu_opacity = 1;
    menu_draw_row_value(e, 0, 340, 376, 1772, true, false, ctx, 0.1f);
    // The track runs from R - 470 for 406 units; the knob sits at its end.
    EXPECT_TRUE(accent(1310, 376));
    EXPECT_TRUE(accent(1680, 376));
    EXPECT_GT(ui.pixel(1708, 376).b, 200);
}

TEST_F(MenuDrawTest, ResumePromptAccentFollowsTheChoice) {
    menu_show_resume_prompt(nullptr, "Today 10:00");
    frame(1.0f);
    // Card x0 = 430; buttons 472 x 72 at y 650: Title screen at 478, Continue at 970.
    EXPECT_TRUE(accent(970, 686));
    EXPECT_FALSE(accent(478, 686));
    EXPECT_TRUE(near(990, 656, 36, 51, 78, 5));
    // No thumbnail: the picture's place shows the card.
    Rgba p = ui.pixel(700, 470);
    EXPECT_LT(p.r, 25);
    EXPECT_GT(p.b, 35);
    EXPECT_EQ(menu_state.level_synced, 0);   // the prompt does not touch the level selector

    menu_input(input_left, ctx);
    frame(0.1f);
    EXPECT_TRUE(accent(478, 686));
    EXPECT_FALSE(accent(970, 686));
}

TEST_F(MenuDrawTest, NoticeShowsForTwoSeconds) {
    menu_open_at(page_save, 0, false, false);
    frame(1.0f);
    const int x = 1810, y = 110;   // inside the pill's right end (it ends at W - 96)
    EXPECT_TRUE(near(x, y, 10, 16, 28, 1));
    menu_set_notice("Saved");
    frame(0.5f);
    EXPECT_TRUE(near(x, y, 29, 44, 72, 2));
    EXPECT_TRUE(near(x, 80, 10, 16, 28, 1));   // at its place, y 86
    frame(1.6f);
    EXPECT_TRUE(near(x, y, 10, 16, 28, 1));
}

TEST_F(MenuDrawTest, SelectorPointsAtTheLevelInPlayOncePerOpening) {
    menu_open();
    frame(0.1f);
    EXPECT_EQ(menu_state.world_index, 1);
    EXPECT_EQ(menu_state.level_index, 4);
    menu_set_page(page_levels);
    menu_input(input_confirm, ctx);
    menu_input(input_right, ctx);   // the player's own choice holds while the menu is open
    frame(0.1f);
    EXPECT_EQ(menu_state.world_index, 2);
    menu_close();
    menu_open();
    frame(0.1f);
    EXPECT_EQ(menu_state.world_index, 1);
    EXPECT_EQ(menu_state.level_index, 4);
    menu_input(input_right, ctx);   // tabs -> rows
    menu_input(input_right, ctx);
    menu_close();
    ctx.level = -1;   // outside a level the last choice stays
    menu_open();
    frame(0.1f);
    EXPECT_EQ(menu_state.world_index, 2);
}

TEST_F(MenuDrawTest, PicturePreviewFollowsTheFocusedRow) {
    menu_open();
    menu_set_page(page_display);
    menu_input(input_right, ctx);   // Widescreen shows the picture through
    frame(0.1f);
    EXPECT_NEAR(menu_picture_preview(), 1 - std::exp(-1.0f), 1e-5f);
    frame(1.0f);
    EXPECT_GT(menu_picture_preview(), 0.99f);
    // Faded, the panel is nearly gone but the focused row stays.
    EXPECT_LT(ui.pixel(510, 600).b, 34);
    EXPECT_TRUE(accent(528, 376));
    menu_input(input_down, ctx);   // Smooth motion does not
    frame(1.0f);
    EXPECT_LT(menu_picture_preview(), 0.01f);
}

// A page drawn the same in two frames in a row comes from the cached texture after that; it
// must show what changes outside the menu's own input at once, and equal a directly drawn frame.
TEST_F(MenuDrawTest, CachedFrameFollowsChangesAndMatchesDirectDrawing) {
    // Cheats, Invincible focused: its switch (84 wide, ending at R = 1772) has the knob at its
    // left end while off and the accent track there while on.
    menu_open_at(page_cheats, 0, true, false);
    frame(1.0f);
    EXPECT_FALSE(menu_frame_from_cache());
    frame(1.0f);
    EXPECT_TRUE(menu_frame_from_cache());
    EXPECT_GT(ui.pixel(1700, 376).b, 200);
    for (int n = 0; n < 2; n++) {
        ctx.invincible = 1;   // the game's own state, not the menu's input
        frame(1.0f);
        EXPECT_FALSE(menu_frame_from_cache());
        EXPECT_TRUE(accent_pixel(1700, 376));
        frame(1.0f);
        EXPECT_TRUE(menu_frame_from_cache());
        EXPECT_TRUE(accent_pixel(1700, 376));
        ctx.invincible = 0;
        frame(1.0f);
        EXPECT_GT(ui.pixel(1700, 376).b, 200);
        frame(1.0f);
        EXPECT_GT(ui.pixel(1700, 376).b, 200);
    }

    // The level meters (Sound: 4 rows, the left meter's line at 340 + 320 + 14 + 82) follow the
    // sound over the cached frame: segment 20 of 40 is lit at 0.62, not at 0.1.
    menu_open_at(page_sound, 1, true, false);
    ctx.meter_left = 0.62f;
    frame(1.0f);
    frame(1.0f);
    const int segment_x = 592 + (int)(20.5f * (1920 - 744) / 40.0f) - 2;
    EXPECT_TRUE(accent_pixel(segment_x, 756));
    ctx.meter_left = 0.1f;
    frame(1.0f / 60);
    EXPECT_TRUE(menu_frame_from_cache());
    EXPECT_FALSE(accent_pixel(segment_x, 756));

    // Cached and direct frames alike, every 3rd pixel, over pages with text, cards, chips, slot
    // rows, meters, the box and a notice.
    struct {
        int32_t page, entry;
        bool focus, confirm, notice;
    } cases[] = {
        {page_game, 0, true, false, false}, {page_save, 2, true, false, true}, {page_levels, 1, true, false, false},
        {page_sound, 0, false, false, false}, {page_controls, 0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        menu_open_at(c.page, c.entry, c.focus, c.confirm);
        if (c.notice) {
            menu_set_notice("Saved");
            frame(0.5f);
        }
        frame(0);
        frame(0);
        ASSERT_TRUE(menu_frame_from_cache());
        if (c.notice) {
            EXPECT_TRUE(near(1810, 110, 29, 44, 72, 2));   // drawn over the cached frame
        }
        std::vector<Rgba> cached;
        for (int y = 0; y < 1080; y += 3)
            for (int x = 0; x < 1920; x += 3) cached.push_back(ui.pixel(x, y));
        menu_forget_cached_frame();
        frame(0);
        ASSERT_FALSE(menu_frame_from_cache());
        int worst = 0;
        size_t i = 0;
        for (int y = 0; y < 1080; y += 3)
            for (int x = 0; x < 1920; x += 3, i++) {
                Rgba p = ui.pixel(x, y), q = cached[i];
                int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                worst = std::max(worst, d);
            }
        // Blending rounds differently through the texture: a few levels at most.
        EXPECT_LE(worst, 3);
    }
}

// Every page, the focus on its tab and on each of its rows, at design widths 1500, 1920 and 2560
// (outputs 360 high: a third of a pixel a unit): nothing brighter than the dot grid right of the panel
// (W - 96) or between its foot (928) and the hint row.
TEST_F(MenuTest, NothingDrawnPastThePanel) {
    for (int w : {500, 640, 854}) {
        UiSurface ui(w, 360);
        const float W = ui_design_width(), s = ui_scale();
        const int right = (int)std::ceil((W - 96) * s) + 1, foot = (int)std::ceil(928 * s) + 1;
        const int hints = (int)std::floor((1004 - 17) * s) - 2;
        const std::vector<MenuPage>& pages = menu_pages();
        for (int32_t page = 0; page < (int32_t)pages.size(); page++)
            for (int32_t entry = -1; entry < (int32_t)pages[(size_t)page].entries.size(); entry++) {
                if (entry >= 0 && pages[(size_t)page].entries[(size_t)entry].type == entry_info) continue;
                SCOPED_TRACE(testing::Message() << "W " << W << ", page " << page << ", row " << entry);
                menu_open_at(page, std::max(entry, 0), entry >= 0, false);
                ui.clear();
                ui_fill_screen(sdl3::SDL_FColor{10 / 255.0f, 16 / 255.0f, 28 / 255.0f, 1});
                menu_draw(ctx, 1.0f);
                int past = 0, below = 0;
                for (int y = (int)(236 * s); y < hints; y++)
                    for (int x = right; x < w; x++) past += ui.red(x, y) > 60;
                for (int y = foot; y < hints; y++)
                    for (int x = (int)(504 * s); x < right; x++) below += ui.red(x, y) > 60;
                EXPECT_EQ(past, 0);
                EXPECT_EQ(below, 0);
            }
    }
}

}  // namespace
