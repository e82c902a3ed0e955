// Gamepad and key glyphs drawn from the interface's shapes and text, the hint row built from
// them, save-slot cards and word wrap. Glyphs stand on their left edge and vertical centre, in
// design units; every drawing call returns the width it used and a width call returns the same.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ui/menu.h"
#include "ui/render.h"

// How pad buttons look; any other value draws as the Steam Deck's.
enum PadGlyphStyle : uint32_t {
    pad_style_steam_deck = 0,     // "A" "B" "X" "Y", "L1" "R1"
    pad_style_xbox = 1,           // as the Steam Deck, shoulders "LB" "RB"
    pad_style_playstation = 2,    // drawn cross, circle, square, triangle; narrow start and back
    pad_style_nintendo = 3,       // south "B", east "A", west "Y", north "X"; "L" "R"; plus, minus
};

// The control a pad glyph pictures; any other value draws nothing and is size wide.
enum PadGlyph : int32_t {
    pad_south = 0, pad_east = 1, pad_west = 2, pad_north = 3,
    pad_left_shoulder = 4, pad_right_shoulder = 5, pad_start = 6, pad_back = 7,
    pad_dpad = 8, pad_dpad_up = 9, pad_left_stick = 10,
};

float ui_pad_glyph_width(uint32_t style, int32_t kind, float size);
float ui_draw_pad_glyph(uint32_t style, int32_t kind, float x, float y, float size, float alpha);
float ui_key_glyph_width(const char* text, float size);
float ui_draw_key_glyph(const char* text, float x, float y, float size, float alpha);

// One group of a hint row: pad glyphs with a pad, key caps with the keyboard, then the label.
// The texts are literals the group points to.
struct ButtonHint {
    std::vector<int32_t> pad_glyphs;
    std::vector<const char*> key_names;
    const char* label;
};

// Hint row layout: where each group's glyphs and label go, right-aligned to the design width.
struct HintPlacement {
    std::vector<float> glyph_x;   // left edge of each glyph shown in the current mode
    float label_x;
};
std::vector<HintPlacement> menu_layout_hints(const MenuContext& ctx,
                                             const std::vector<ButtonHint>& hints);
void menu_draw_hints(const MenuContext& ctx, const std::vector<ButtonHint>& hints);
void menu_draw_card(const SlotInfo& slot, float x, float y, float w, float h, float radius,
                    bool highlighted);

// Word wrap in font 0: lines no wider than max_width, words split at spaces only.
std::vector<std::string> ui_word_wrap(const std::string& text, float size, float max_width);
void ui_wrap_flush_word(std::string& word, std::string& line, float size, float max_width,
                        std::vector<std::string>& lines);

// A text cut to max_width in the given font and size: whole characters dropped from its end
// (from its start with keep_end, for paths) and an ellipsis put in their place. A text that fits
// comes back as it is.
std::string ui_fit_text(int font, float size, const std::string& text, float max_width, bool keep_end);

// A help or message line in the band between a separator at y 844 and a panel's bottom at 928,
// font 0, words wrapped to max_width. Size 21: one line on 886 or two on 871 and 901. Longer
// texts take three lines 25 apart from 861 at size 20, or at the first size down to 15 where
// they fit three; past that the third line ends in an ellipsis. A word wider than the limit is
// cut with an ellipsis too.
struct UiTextBlock {
    std::vector<std::string> lines;   // all of them drawn
    float size;
    float first_y;                    // centre line of the first line
    float spacing;                    // between centre lines
};
UiTextBlock ui_text_block(const std::string& text, float max_width);
