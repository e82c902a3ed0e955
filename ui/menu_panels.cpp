// The side panels inside the menu's big panel: the Game page's status card, the Sound page's
// level meters, the Levels page's chips, the Save and Load pages' slot picture and the Controls
// page's column heads. Display and Cheats have none.
#include "ui/glyphs.h"
#include "ui/menu_draw.h"
#include "ui/menu_layout.h"
#include "ui/render_layer.h"

using namespace sdl3;

namespace {

// Shorthand for the shared menu state; the panels read the page, focus and selection indexes from
// it.
MenuState& m = menu_state;

// Cards carry a faint vertical gradient and no outline.
void draw_card(float x, float y, float w, float h) {
    ui_rounded_rect_gradient(x, y, w, h, 18, menu_color(menu_text_rgb, 0.045f), menu_color(menu_text_rgb, 0.02f));
}

void draw_status(const MenuContext& ctx, float W) {
    // The card spans W - 648 from x 528 and is cut into three equal columns t wide for score,
    // lives and energy. At W 1920 the card is 1272 wide and t is 424, so the captions sit at 560,
    // 984 and 1408.
    const float t = (W - 648) / 3;
    draw_card(528, 604, W - 648, 200);
    menu_draw_caps("SCORE", 560, 650, 0);
    std::string score = menu_format_score(ctx.score);
    // The score's size is picked by menu_score_size from the formatted text and the column width
    // t.
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, menu_score_size(score, t), 558, 712, score.c_str(),
                         menu_color(menu_text_rgb, 1), 0, 0);
    menu_draw_caps("LIVES", 528 + t + 32, 650, 0);
    // At most six icons are drawn whatever the count, 44 units apart; zero or negative lives draw
    // none.
    for (int32_t n = 0; n < std::min(ctx.lives, 6); n++)
        ui_draw_icon(0xE87D, 36, 528 + t + 50 + 44.0f * (float)n, 712, menu_color(menu_rose_rgb, 1));
    menu_draw_caps("ENERGY", 528 + 2 * t + 32, 650, 0);
    // There are always five icons, 40 apart: the first ctx.energy are lit in accent and the rest
    // dimmed, so energy 2 lights icons 0 and 1.
    for (int32_t n = 0; n < 5; n++)
        ui_draw_icon(0xEA0B, 36, 528 + 2 * t + 50 + 40.0f * (float)n, 712,
                     n < ctx.energy ? menu_color(menu_accent_rgb, 1) : menu_color(menu_text_rgb, 0.15f));
    // Cheat chips, each only while exactly on, then "Not in a level" after them on their line.
    std::vector<const char*> chips;
    if (ctx.invincible == 1) chips.push_back("Invincible");
    if (ctx.infinite_lives == 1) chips.push_back("Infinite lives");
    if (ctx.wings == 1) chips.push_back("Wings");
    std::vector<float> widths;
    // Each chip is its label's width plus 28, leaving 14 of padding on each side.
    for (const char* chip : chips) widths.push_back(ui_text_width(UI_FONT_SEMIBOLD, 16, chip, 0) + 28);
    std::vector<float> xs = menu_layout_line(widths, 560, 10);
    for (size_t i = 0; i < chips.size(); i++) {
        // The label is centred in its chip: x is the chip's middle with alignment 1, and y 765 is
        // the middle of the 30-high chip placed at 750.
        ui_rounded_rect(xs[i], 750, widths[i], 30, 15, menu_color(menu_accent_rgb, 0.16f));
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 16, xs[i] + widths[i] / 2, 765, chips[i],
                             menu_color(menu_accent_rgb, 1), 1, 0);
    }
    if (ctx.in_level == 0)
        ui_draw_text_aligned(UI_FONT_REGULAR, 19, xs.back(), 765, "Not in a level", menu_color(menu_label_rgb, 1), 0, 0);
}

// 40 segments; the top five in rose. They follow the sound: drawn each frame, unless the box
// darkens them.
void draw_meter(float value, float y, float W) {
    // This is the segment pitch: the 40 segments share W - 744 from x 592, and each is q - 4 wide
    // so 4 units separate them. At W 1920, q is 29.4 and the last segment ends at 1764, inside the
    // card's right edge at 1800.
    const float q = (W - 744) / 40;
    // lit is how many segments, counted from the left, are drawn in colour; the rest stay faint.
    const int32_t lit = menu_meter_lit(value);
    // The segments count as dynamic content only while no confirmation box is open.
    ui_layer_dynamic(m.confirm_open == 0);
    for (int32_t s = 0; s < 40; s++) {
        // Segments below lit are accent for 0 to 34 and rose for 35 to 39, so lit 37 gives 35
        // accent, 2 rose and 3 faint.
        SDL_FColor colour = s >= lit   ? menu_color(menu_text_rgb, 0.07f)
                            : s < 35   ? menu_color(menu_accent_rgb, 1)
                                       : menu_color(menu_rose_rgb, 1);
        // Each segment is 18 high and centred on the meter's y.
        ui_rounded_rect(592 + q * (float)s, y - 9, q - 4, 18, 3, colour);
    }
    // Switching back off keeps later drawing from being marked dynamic.
    ui_layer_dynamic(false);
}

void draw_listening(const MenuContext& ctx, const MenuPage& page, float W) {
    // The card top comes from menu_card_top with the page's entry count, so the card's place
    // depends on how many rows the page has.
    const float y0 = menu_card_top(page.entries.size());
    draw_card(528, y0, W - 648, 150);
    ui_draw_icon(0xE3A1, 26, 572, y0 + 38, menu_color(menu_accent_rgb, 1));
    menu_draw_caps("LISTENING", 598, y0 + 38, 0);
    // The caps are measured with menu_caps_size and menu_caps_tracking, so the caption can start
    // 16 units after them.
    float caps_w = ui_text_width(UI_FONT_SEMIBOLD, menu_caps_size, "LISTENING", menu_caps_tracking);
    ui_draw_text_aligned(UI_FONT_REGULAR, 20, 598 + caps_w + 16, y0 + 38,
                         "the last few seconds of the game, through these settings", menu_color(menu_secondary_rgb, 1),
                         0, 0);
    // The two meters sit 36 apart, each with its channel letter at x 560 and its segments from
    // 592.
    const float y1 = y0 + 82;
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 17, 560, y1, "L", menu_color(menu_label_rgb, 1), 0, 0);
    draw_meter(ctx.meter_left, y1, W);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 17, 560, y1 + 36, "R", menu_color(menu_label_rgb, 1), 0, 0);
    draw_meter(ctx.meter_right, y1 + 36, W);
}

void draw_world(const MenuContext& ctx, const MenuPage& page, float W) {
    const float y0 = menu_card_top(page.entries.size());
    draw_card(528, y0, W - 648, 200);
    menu_draw_caps("IN THIS WORLD", 560, y0 + 38, 0);
    // The world list is indexed with m.world_index unchecked, so that index has to stay within
    // menu_worlds().
    const MenuWorld& world = menu_worlds()[(size_t)m.world_index];
    std::vector<std::string> texts;
    std::vector<float> widths;
    for (size_t l = 0; l < world.levels.size(); l++) {
        // Chip text comes from the level and its 1-based number.
        texts.push_back(menu_level_chip_text(world.levels[l], (int32_t)l + 1));
        widths.push_back(ui_text_width(UI_FONT_SEMIBOLD, 18, texts.back().c_str(), 0));
    }
    // The chips are placed from their text widths, starting below the caption at y0 + 64.
    std::vector<MenuChipPlace> chips = menu_layout_level_chips(widths, W, y0 + 64);
    for (size_t l = 0; l < chips.size(); l++) {
        const MenuChipPlace& p = chips[l];
        // chosen follows the menu's level selection and in_play follows the level the game is in;
        // both can hold for one chip.
        bool chosen = (int32_t)l == m.level_index, in_play = world.levels[l].game_level == ctx.level;
        // A chosen chip is solid accent. Otherwise the level in play gets a brighter fill (0.18
        // against 0.07).
        ui_rounded_rect(p.x, p.top, p.w, 36, 18,
                        chosen ? menu_color(menu_accent_rgb, 1) : menu_color(menu_text_rgb, in_play ? 0.18f : 0.07f));
        // The ring is skipped on the chosen chip because its fill is already accent.
        if (in_play && !chosen) ui_rounded_rect_ring(p.x, p.top, p.w, 36, 18, 1.5f, menu_color(menu_accent_rgb, 0.8f));
        // Chosen chips take the page colour for their text so it reads on the accent fill; the
        // text is centred 18 down the 36-high chip.
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 18, p.x + p.w / 2, p.top + 18, texts[l].c_str(),
                             menu_color(chosen ? menu_page_rgb : menu_text_rgb, 1), 1, 0);
    }
    ui_draw_icon(0xE417, 22, 571, y0 + 170, menu_color(menu_label_rgb, 1));
    // The line at the card's foot is built from ctx.level.
    std::string where = menu_where_text(ctx.level);
    ui_draw_text_aligned(UI_FONT_REGULAR, 20, 594, y0 + 170, where.c_str(), menu_color(menu_secondary_rgb, 1), 0, 0);
}

// The focused slot (the page's first while the focus is on the tabs), large.
void draw_slot_preview(const MenuContext& ctx, const MenuPage& page, float W) {
    // Entry 0 is also used when m.entry is out of range, so the page needs at least one entry.
    const MenuEntry& e = page.entries[m.focus_entries == 1 && m.entry >= 0 && m.entry < (int32_t)page.entries.size()
                                          ? (size_t)m.entry
                                          : 0];
    // & 3 keeps the index in 0 to 3; a slot_index of 5, for example, reads slot 1.
    const SlotInfo& slot = ctx.slots[e.slot_index & 3];
    const SDL_FRect r = menu_slot_preview_rect(W);
    menu_draw_card(slot, r.x, r.y, r.w, r.h, 14, true);
    // The empty caption sits 0.7 of the picture's height down and reads differently for load-slot
    // entries than for others.
    if (slot.exists == 0)
        ui_draw_text_aligned(UI_FONT_REGULAR, 21, r.x + r.w / 2, 340 + 0.7f * r.h,
                             e.action_code == action_load_slot ? "Nothing saved here" : "Empty slot",
                             menu_color(menu_label_rgb, 1), 1, 0);
    // The label, the date and the quick-slot line stack at 40, 80 and 122 units below 340 + r.h.
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 30, r.x, 340 + r.h + 40, e.label, menu_color(menu_text_rgb, 1), 0, 0);
    if (slot.exists == 1) {
        ui_draw_icon(0xE192, 22, r.x + 11, 340 + r.h + 80, menu_color(menu_secondary_rgb, 1));
        ui_draw_text_aligned(UI_FONT_REGULAR, 21, r.x + 30, 340 + r.h + 80, slot.date_label.c_str(),
                             menu_color(menu_secondary_rgb, 1), 0, 0);
    }
    if (e.slot_index == 0) {
        // Always pad glyphs, whatever the last input device; kept within the picture's width.
        const float op = m.menu_opacity;
        const char* texts[2] = {"saves here during play,", "loads it."};
        // The widths go in the order glyph, text, glyph, text, and the places come back in that
        // order, so entries 2*half and 2*half + 1 are each half's glyph and text.
        const float widths[4] = {ui_pad_glyph_width(ctx.pad_glyph_style, pad_left_shoulder, 30),
                                 ui_text_width(UI_FONT_REGULAR, 20, texts[0], 0),
                                 ui_pad_glyph_width(ctx.pad_glyph_style, pad_right_shoulder, 30),
                                 ui_text_width(UI_FONT_REGULAR, 20, texts[1], 0)};
        const std::vector<MenuItemPlace> at = menu_layout_quick_slot_line(widths, r.x, 340 + r.h + 122, r.x + r.w);
        for (int half = 0; half < 2; half++) {
            const MenuItemPlace& glyph = at[(size_t)(2 * half)];
            const MenuItemPlace& text = at[(size_t)(2 * half + 1)];
            ui_draw_pad_glyph(ctx.pad_glyph_style, half == 0 ? pad_left_shoulder : pad_right_shoulder, glyph.x,
                              glyph.y, 30, op);
            ui_draw_text_aligned(UI_FONT_REGULAR, 20, text.x, text.y, texts[half], menu_color(menu_secondary_rgb, 1),
                                 0, 0);
        }
    }
}

void draw_column_heads(const MenuPage& page, float W) {
    // l ends at the first info row's index, or at the row count when there is none, and the heads
    // go at menu_card_top for that count.
    size_t l = 0;
    while (l < page.entries.size() && page.entries[l].type != entry_info) l++;
    const float y = menu_card_top(l);
    // The heads stand 300 apart, matching draw_info, which ends the pad column at R - 300 and the
    // key column at R.
    menu_draw_caps("CONTROLLER", W - 448, y, 2);
    menu_draw_caps("KEYBOARD", W - 148, y, 2);
}

}  // namespace

void menu_draw_side_panel(const MenuContext& ctx) {
    // The page is looked up before the switch, even for pages that draw no panel.
    const MenuPage& page = menu_pages()[(size_t)m.page];
    const float W = ui_design_width();
    // Save and Load share the slot picture; any other page falls to default and draws nothing.
    switch (m.page) {
    case page_game: draw_status(ctx, W); break;
    case page_save:
    case page_load: draw_slot_preview(ctx, page, W); break;
    case page_levels: draw_world(ctx, page, W); break;
    case page_sound: draw_listening(ctx, page, W); break;
    case page_controls: draw_column_heads(page, W); break;
    default: break;
    }
}
