// Layout maths of the menu drawing: places, sizes, counts, texts and opacities as pure functions
// of sizes, times and the model, in design units (1080 high, W wide). The drawing calls these
// and only draws.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ui/glyphs.h"
#include "ui/menu.h"

// 1 - (1 - x)^3 with x clamped to 0..1.
float menu_ease_out(float x);
// Share of the way an eased value moves toward its target in one frame: 1 - e^(-rate * dt).
float menu_ease_factor(float rate, float dt);
// The value widgets' quicker factor: min(1.4 * (1 - e^(-16 dt)), 1).
float menu_value_ease_factor(float dt);

// Opacities of one menu frame, from the picture preview p after this frame's easing, and the
// opening and page timers.
struct MenuOpacities {
    float backdrop;               // the dot grid
    float base;                   // title, tabs, panel, unfocused rows, help line
    float focus;                  // the focused row
    float side;                   // the page's side panel
    float hints;                  // the hint row
};
MenuOpacities menu_opacities(float p, float open_time, float page_time);
// Row i after a page change: s = (1 - t)^3, t = (page_time - 0.035 i) / 0.2 clamped; the row is
// drawn at (1 - s) of its opacity and 12 s units low.
float menu_row_stagger(float page_time, int32_t row);

// Row geometry: slot rows 116 apart, others 80 apart from 340; info rows 50 apart from 30 below
// the first info row's place. The centre line c is not used by slot rows.
struct MenuRowPlace {
    float top, h, c;
};
MenuRowPlace menu_row_place(const std::vector<MenuEntry>& entries, int32_t row);
// The sliding highlight's target: the page's tab, or the focused row.
sdl3::SDL_FRect menu_highlight_target(const MenuPage& page, int32_t page_index, bool on_rows, int32_t entry,
                                      float W);
// The first y under the rows (for the Sound and Levels cards): 340 + 80 n + 14.
float menu_card_top(size_t rows);

// Help line: the focused row's help, the slot texts, or the page's description, from x 584
// (after its icon) to W - 144.
std::string menu_help_text(const MenuPage& page, const MenuEntry* focused);
inline float menu_help_width(float W) { return W - 728; }
// Hint groups of the frame: two inside a box, else select/back/page and, with a pad, resume.
std::vector<ButtonHint> menu_hint_groups(const MenuContext& ctx, const MenuEntry* focused, bool box_open);

// Side panels.
std::string menu_format_score(int32_t score);      // unsigned, commas between groups of three
// The score's size on the Game card, whose columns are t wide: 46, or the largest even size
// down to 24 at which the score, from x 558, ends 16 short of the LIVES column (528 + t + 32).
float menu_score_size(const std::string& score, float t);
int32_t menu_meter_lit(float value);               // segments of 40 lit for a meter value
// Left edges of items of the given widths from x0, gap apart; one more entry, where the next
// item would start (x0 when there are none).
std::vector<float> menu_layout_line(const std::vector<float>& widths, float x0, float gap);
// Level chips wrapped into rows: a chip that would end beyond W - 152 starts a new row 46 lower.
struct MenuChipPlace {
    float x, top, w;
};
std::vector<MenuChipPlace> menu_layout_level_chips(const std::vector<float>& text_widths, float W, float top);
std::string menu_level_chip_text(const MenuLevel& level, int32_t position);
// "You're in Games room, level 5", or "Not in a level".
std::string menu_where_text(int32_t game_level);
// The Save and Load pages' large slot picture: 16:9, at most 318 high, centred right of the rows.
sdl3::SDL_FRect menu_slot_preview_rect(float W);

// The quick slot's line under that picture, from x on the line y: a shoulder glyph, 10, its text,
// 12, the other glyph, 10, its text. When it would end past right, the second half ("R1 loads
// it.") starts a line 36 lower at x. Left edges and centre lines of the four items, from their
// widths in that order.
struct MenuItemPlace {
    float x, y;
};
std::vector<MenuItemPlace> menu_layout_quick_slot_line(const float (&widths)[4], float x, float y, float right);

// Value widgets.
// Length of a slider's fill for the eased value a; a range of one value is drawn full.
float menu_slider_fill(float a, int32_t min, int32_t max, float length);
// Choice pills: option j's left edge from the texts' widths, right-aligned at R; the group's
// left edge and width come back in x0 and group_w.
std::vector<float> menu_layout_choice(const std::vector<float>& text_widths, float R, float& x0, float& group_w);

// The Controls page's legend beside an info row, chosen by its label: pad glyphs and key caps.
struct MenuLegend {
    std::vector<int32_t> pad_glyphs;
    std::vector<const char*> keys;
};
MenuLegend menu_control_legend(const char* label, bool up_jumps);

// Notice: g = min(ease_out(t / 0.15), (1 - c)^3), c = (t - 1.6) / 0.4 clamped; 0 from t = 2.
float menu_notice_fade(float t);
