// Layout maths of the menu drawing.
#include "ui/menu_layout.h"

#include <algorithm>
#include <cmath>

using namespace sdl3;

float menu_ease_out(float x) {
    float c = std::clamp(x, 0.0f, 1.0f);
    return 1.0f - (1.0f - c) * (1.0f - c) * (1.0f - c);
}

// The result does not depend on the frame rate: two frames of dt leave (e^(-rate dt))^2 = e^(-2
// rate dt) of the gap, the same as one frame of 2 dt. For example, rate 16 at dt = 1/60 moves
// about 0.234 of the way.
float menu_ease_factor(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

// The 1.4 boost makes value widgets settle faster than other eased values. The clamp stops a long
// frame from overshooting: at dt = 0.1 the boosted factor is 1.4 × 0.798 ≈ 1.12, which is cut to
// 1.
float menu_value_ease_factor(float dt) { return std::min(1.4f * menu_ease_factor(16, dt), 1.0f); }

MenuOpacities menu_opacities(float p, float open_time, float page_time) {
    const float e = menu_ease_out(open_time / 0.18f);
    MenuOpacities o;
    o.backdrop = (1 - p) * e;
    o.base = (1 - 0.86f * p) * e;
    o.focus = e;
    o.side = menu_ease_out((page_time - 0.12f) * 4) * o.base;
    o.hints = e;
    return o;
}

float menu_row_stagger(float page_time, int32_t row) {
    // Each row starts 0.035 s after the one above it. For example, row 2 at page_time 0.17 gives t
    // = (0.17 - 0.07) / 0.2 = 0.5, so s = 0.125. Before a row's turn, t clamps to 0 and s is 1, so
    // the row is invisible.
    float t = std::clamp((page_time - 0.035f * (float)row) / 0.2f, 0.0f, 1.0f);
    return (1 - t) * (1 - t) * (1 - t);
}

// Precondition: row is a valid index into entries. A slot row's top is 340 + 116 × row, and its
// centre is 52 below that.
MenuRowPlace menu_row_place(const std::vector<MenuEntry>& entries, int32_t row) {
    const MenuEntry& e = entries[(size_t)row];
    if (e.type == entry_slot) return {340.0f + 116.0f * (float)row, 104, 340.0f + 116.0f * (float)row + 52};
    if (e.type == entry_info) {
        int32_t first = 0;   // the page's first info row
        while (entries[(size_t)first].type != entry_info) first++;
        float top = 340.0f + 80.0f * (float)first + 30 + 50.0f * (float)(row - first);
        return {top, 46, top + 23};
    }
    // Every other row type is 72 high on an 80-unit pitch. For example, row 1 has top 420 and
    // centre 456.
    float top = 340.0f + 80.0f * (float)row;
    return {top, 72, top + 36};
}

// When the highlight is off the rows, or entry is out of range (such as -1), it targets the tab
// instead. Tabs are at x 96, 372 wide, with tops 76 apart from 236, so page 3's tab top is 464.
// Slot rows get a fixed width of 470 beside the picture. Other rows stretch to W - 648, ending 120
// short of W.
SDL_FRect menu_highlight_target(const MenuPage& page, int32_t page_index, bool on_rows, int32_t entry, float W) {
    if (!on_rows || entry < 0 || entry >= (int32_t)page.entries.size())
        return {96, 236.0f + 76.0f * (float)page_index, 372, 66};
    MenuRowPlace r = menu_row_place(page.entries, entry);
    if (page.entries[(size_t)entry].type == entry_slot) return {528, r.top, 470, 104};
    return {528, r.top, W - 648, r.h};
}

// For example, the Sound page's four rows give 340 + 320 + 14 = 674.
float menu_card_top(size_t rows) { return 340.0f + 80.0f * (float)rows + 14; }

// Slot rows are built without help text, so their line is chosen by action code. Other rows fall
// back to the page description when their help is null.
std::string menu_help_text(const MenuPage& page, const MenuEntry* focused) {
    if (!focused) return page.description;
    if (focused->type == entry_slot)
        return focused->action_code == action_load_slot ? "Loads this save in place of the game you're playing."
                                                        : "Saves the game as it is now into this slot.";
    return focused->help ? focused->help : page.description;
}

// When a box is open, only the choose and cancel groups show. Otherwise, Esc reads "Back" when a
// row is focused and "Resume" when none is. The fourth group, a pad-only Resume, appears only when
// ctx.pad_input is exactly 1.
std::vector<ButtonHint> menu_hint_groups(const MenuContext& ctx, const MenuEntry* focused, bool box_open) {
    if (box_open) return {{{pad_south}, {"Enter"}, "Choose"}, {{pad_east}, {"Esc"}, "Cancel"}};
    const char* first = "Select";
    if (focused) {
        switch (focused->type) {
        case entry_choice:
        case entry_slider:
        case entry_dynamic_choice: first = "Change"; break;
        case entry_slot: first = focused->action_code == action_load_slot ? "Load" : "Save here"; break;
        default: break;
        }
    }
    std::vector<ButtonHint> hints = {{{pad_south}, {"Enter"}, first},
                                     {{pad_east}, {"Esc"}, focused ? "Back" : "Resume"},
                                     {{pad_left_shoulder, pad_right_shoulder}, {"Tab"}, "Page"}};
    if (ctx.pad_input == 1) hints.push_back({{pad_start}, {}, "Resume"});
    return hints;
}

std::string menu_format_score(int32_t score) {
    // The cast reads the score as unsigned, so the text never holds a minus sign.
    std::string digits = std::to_string((uint32_t)score), out;
    for (size_t i = 0; i < digits.size(); i++) {
        // A comma goes before each digit whose remaining count is a multiple of three. For
        // example, "1234567" gets commas at i = 1 (six digits left) and i = 4 (three left), giving
        // "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

float menu_score_size(const std::string& score, float t) {
    // room works out to t - 14. For example, t = 300 leaves 286 units. The loop steps down by 2
    // and stops at 24 even if the score still does not fit.
    const float room = 528 + t + 32 - 16 - 558;
    float size = 46;
    while (size > 24 && ui_text_width(UI_FONT_SEMIBOLD, size, score.c_str(), 0) > room) size -= 2;
    return size;
}

// Segment s is lit while value x 40 > s.
int32_t menu_meter_lit(float value) {
    // Any value above 0 lights at least one segment, because of the ceiling. For example, 0.01
    // gives 0.4 → 1, 0.5 gives 20, and anything above 1 gives 40.
    float lit = value > 1 ? 40.0f : value < 0 ? 0.0f : value * 40;
    return (int32_t)std::ceil(lit);
}

std::vector<float> menu_layout_line(const std::vector<float>& widths, float x0, float gap) {
    std::vector<float> xs;
    float x = x0;
    for (float w : widths) {
        xs.push_back(x);
        x += w + gap;
    }
    xs.push_back(x);
    return xs;
}

// Chips start at x 560 with 8 units between them. Each chip is its text plus 26, but at least 44
// wide. The wrap test runs before a chip is placed, so the first chip of a new row sits at 560.
std::vector<MenuChipPlace> menu_layout_level_chips(const std::vector<float>& text_widths, float W, float top) {
    std::vector<MenuChipPlace> chips;
    float x = 560;
    for (float tw : text_widths) {
        float w = std::max(tw + 26, 44.0f);
        if (x + w > W - 152) {
            top += 46;
            x = 560;
        }
        chips.push_back({x, top, w});
        x += w + 8;
    }
    return chips;
}

// Only the "Boss" and "Bonus room" labels replace the number. Other labels, such as "Upside down",
// still show the chip's position.
std::string menu_level_chip_text(const MenuLevel& level, int32_t position) {
    if (level.label && std::string(level.label) == "Boss") return "Boss";
    if (level.label && std::string(level.label) == "Bonus room") return "Bonus";
    return std::to_string(position);
}

// The scan does not stop at a match, so the last match wins. The level shown is the 1-based
// position within its world, not the game's level number.
std::string menu_where_text(int32_t game_level) {
    std::string text = "Not in a level";
    for (const MenuWorld& world : menu_worlds())
        for (size_t l = 0; l < world.levels.size(); l++)
            if (world.levels[l].game_level == game_level)
                text = std::string("You're in ") + world.name + ", level " + std::to_string(l + 1);
    return text;
}

// a is the width right of x 1026, less 120. For example, W = 1920 gives a = 774 and h = min(318,
// 435.4) = 318. That makes w ≈ 565.3 and x ≈ 1026 + 104.3.
SDL_FRect menu_slot_preview_rect(float W) {
    float a = W - 1146;
    float h = std::min(318.0f, a * 9 / 16), w = 16 * h / 9;
    return {1026 + (a - w) / 2, 340, w, h};
}

std::vector<MenuItemPlace> menu_layout_quick_slot_line(const float (&widths)[4], float x, float y, float right) {
    // second is the width of the second half. When it wraps, items 3 and 4 move together while
    // items 1 and 2 stay on y.
    const float second = widths[2] + 10 + widths[3];
    float x2 = x + widths[0] + 10 + widths[1] + 12, y2 = y;
    if (x2 + second > right) x2 = x, y2 = y + 36;
    return {{x, y}, {x + widths[0] + 10, y}, {x2, y2}, {x2 + widths[2] + 10, y2}};
}

// For example, a = 5 on 0..10 over 300 units gives 150. A range of one value returns the full
// length and skips the division by zero.
float menu_slider_fill(float a, int32_t min, int32_t max, float length) {
    if (max <= min) return length;
    return (a - (float)min) / (float)(max - min) * length;
}

// Each pill is its text plus 44, with 4 units between pills and 4 of inset at each end. For
// example, widths 40 and 60 give group_w = 200 and x0 = R - 200. The pills then start at R - 196
// and R - 108, and the last one ends at R - 4.
std::vector<float> menu_layout_choice(const std::vector<float>& text_widths, float R, float& x0, float& group_w) {
    group_w = 4;
    for (float tw : text_widths) group_w += tw + 44 + 4;
    x0 = R - group_w;
    std::vector<float> xs;
    float x = x0 + 4;
    for (float tw : text_widths) {
        xs.push_back(x);
        x += tw + 44 + 4;
    }
    return xs;
}

// The legend is picked by exact label text. Any other label, including "This menu", gets the
// start/back glyphs and the Esc key. up_jumps adds the d-pad up glyph to Jump's pad glyphs.
MenuLegend menu_control_legend(const char* label, bool up_jumps) {
    std::string l = label;
    if (l == "Move") return {{pad_dpad, pad_left_stick}, {"\xE2\x86\x90", "\xE2\x86\x92"}};
    if (l == "Jump") {
        MenuLegend jump{{pad_south}, {"\xE2\x86\x91"}};
        if (up_jumps) jump.pad_glyphs.push_back(pad_dpad_up);
        return jump;
    }
    if (l == "Stretch") return {{pad_east, pad_west}, {"Space"}};
    if (l == "Smooth motion") return {{pad_north}, {"4"}};
    if (l == "Quick save and load") return {{pad_left_shoulder, pad_right_shoulder}, {"F5", "F8"}};
    return {{pad_start, pad_back}, {"Esc"}};
}

// The notice fades in over 0.15 s, holds, then fades out between 1.6 and 2.0 s. For example, t =
// 1.8 gives c = 0.5 and a fade of 0.125. The early return makes the value exactly 0 from 2 s
// onward.
float menu_notice_fade(float t) {
    if (t >= 2.0f) return 0;
    float c = std::clamp((t - 1.6f) / 0.4f, 0.0f, 1.0f);
    return std::min(menu_ease_out(t / 0.15f), (1 - c) * (1 - c) * (1 - c));
}
