// The menu from a clean state with a sample game: default settings, the quick slot and slot 2
// saved, level 5 in play, nothing switched on.
#pragma once
#include <gtest/gtest.h>
#include "ui/menu.h"

class MenuTest : public ::testing::Test {
protected:
    Settings settings = settings_defaults;
    MenuContext ctx{};

    void SetUp() override {
        menu_state = MenuState{};
        ctx.settings = &settings;
        ctx.slots[0] = {1, "Today 16:42", nullptr};
        ctx.slots[2] = {1, "Yesterday 21:05", nullptr};
        ctx.in_level = 1;
        ctx.score = 240900;
        ctx.lives = 3;
        ctx.energy = 4;
        ctx.level = 5;
        ctx.pad_input = 1;
        ctx.pad_glyph_style = 1;
        ctx.fullscreen_selectable = 1;
    }
    void TearDown() override { menu_state = MenuState{}; }
};
