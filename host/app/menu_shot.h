// --menu-shot PAGE,ENTRY,FOCUS,CONFIRM,W,H,STYLE:PATH: the pause menu drawn once with sample
// contents on a software renderer, with no disk and no window, and written as a PNG.
#pragma once
#include <cstdint>
#include <string>
#include "ui/menu.h"

struct MenuShotRequest {
    int page = 0, entry = 0, focus = 0, confirm = 0;
    int width = 1920, height = 1080;
    int style = 0;                // pad glyph style 0-3, 4 = key caps
    bool has_path = false;        // the argument holds a ":"
    std::string path;             // the text after the first ":"
    std::string error;            // a number that does not fit 32 bits: the program ends with 2
};
// Numbers not given keep their defaults.
MenuShotRequest menu_shot_parse(const std::string& arg);
// The sample game: default settings, quick slot and slot 2 saved, level 5 in play, invincible.
MenuContext menu_shot_context(int style, Settings& settings);
// Opens the menu as asked and draws three settled frames on the renderer at width x height.
void menu_shot_draw(const MenuShotRequest& request, MenuContext& ctx);
// Exit status: 0 with or without a picture; 1 when it cannot be drawn or written, 2 for a size
// outside 16..16384 or a number that does not fit.
int menu_shot_run(const std::string& arg);
