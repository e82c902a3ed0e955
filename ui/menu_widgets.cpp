// The value at the right end of each menu row: switch, option pills, slider, arrows around a
// text, save-slot card, or the Controls page's buttons and keys. Switches, pills and sliders
// glide to a new value; their eased places live in menu_state, per row modulo 16.
#include "ui/glyphs.h"
#include "ui/menu_draw.h"
#include "ui/menu_layout.h"

using namespace sdl3;

namespace {

// Shorthand for the shared menu state, which holds each row's eased values.
MenuState& m = menu_state;

// The row's eased value: jumps to v on the first frame of a page, then glides.
float eased_value(int32_t row, float v, float k) {
    // Rows share 16 slots, so rows 3 and 19 ease the same value.
    float& a = m.row_value_anim[row % 16];
    // While rows_placed is 0 the value snaps, so a page's first frame shows its values at rest.
    if (m.rows_placed == 0) a = v;
    // The value moves a fraction k of the way each frame: from 0 toward 1 with k 0.25 it reads
    // 0.25, then 0.4375, then about 0.58.
    a += (v - a) * k;
    return a;
}

void draw_toggle(const MenuEntry& e, int32_t row, float c, float R, bool enabled, const MenuContext& ctx, float k) {
    // Any non-zero value from get counts as on.
    float a = eased_value(row, e.get(ctx) != 0 ? 1.0f : 0.0f, k);
    const float op = m.menu_opacity;
    // Off: a faint track and a light knob; on: an accent track and a dark knob.
    SDL_FColor track = enabled ? SDL_FColor{(238 + 17 * a) / 255, (242 - 61 * a) / 255, (248 - 177 * a) / 255,
                                            (0.14f + 0.86f * a) * op}
                               : menu_color(menu_text_rgb, 0.07f);
    // The track is 84 by 44 and ends at R.
    ui_rounded_rect(R - 84, c - 22, 84, 44, 22, track);
    // Each channel blends in a straight line between its off and on values by a, and the alpha
    // carries menu_opacity directly.
    SDL_FColor knob = enabled ? SDL_FColor{(238 - 228 * a) / 255, (242 - 226 * a) / 255, (248 - 220 * a) / 255, op}
                              : menu_color(menu_label_rgb, 1);
    // The 34-wide knob slides 40 units, from R - 79 to R - 39, leaving 5 at either end; a disabled
    // knob still follows a.
    ui_rounded_rect(R - 79 + 40 * a, c - 17, 34, 34, 17, knob);
}

void draw_choice(const MenuEntry& e, int32_t row, float c, float R, bool enabled, bool focused,
                 const MenuContext& ctx, float k) {
    int32_t sel = e.get(ctx);
    std::vector<float> widths;
    for (const char* option : e.options) widths.push_back(ui_text_width(UI_FONT_SEMIBOLD, 20, option, 0));
    float x0, group_w;
    // xs holds each option pill's left edge, and x0 and group_w receive the group's extent, which
    // the background covers.
    std::vector<float> xs = menu_layout_choice(widths, R, x0, group_w);
    ui_rounded_rect(x0, c - 26, group_w, 52, 26, menu_color(menu_text_rgb, 0.06f));
    if (xs.empty()) return;
    // A value outside the options puts the marker on option 0.
    size_t target = sel >= 0 && sel < (int32_t)xs.size() ? (size_t)sel : 0;
    float tx = xs[target], tw = widths[target] + 44;
    float& mx = m.choice_marker_x[row % 16];
    float& mw = m.choice_marker_w[row % 16];
    // mw is 0 before a slot is first used, so a new marker snaps to its option instead of growing
    // from nothing.
    if (m.rows_placed == 0 || mw == 0) mx = tx, mw = tw;
    // The marker's x and width both glide, so moving to a longer option widens the marker as it
    // slides.
    mx += (tx - mx) * k;
    mw += (tw - mw) * k;
    // Disabled rows draw no marker.
    if (enabled)
        ui_rounded_rect(mx, c - 22, mw, 44, 22, focused ? menu_color(menu_accent_rgb, 1) : menu_color(menu_text_rgb, 0.18f));
    for (size_t j = 0; j < xs.size(); j++) {
        // Disabled rows use the label colour, unselected options the secondary colour, the
        // selected option when focused the page colour so it reads on the accent marker, and
        // otherwise the text colour.
        const MenuRgb& colour = !enabled                 ? menu_label_rgb
                                : (int32_t)j != sel      ? menu_secondary_rgb
                                : focused                ? menu_page_rgb
                                                         : menu_text_rgb;
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 20, xs[j] + (widths[j] + 44) / 2, c, e.options[j],
                             menu_color(colour, 1), 1, 0);
    }
}

void draw_slider(const MenuEntry& e, int32_t row, float c, float R, const MenuContext& ctx, float k) {
    int32_t v = e.get(ctx);
    float a = eased_value(row, (float)v, k);
    // The track runs 406 from R - 470 and ends at R - 64, leaving room for the value right-aligned
    // at R.
    const float x0 = R - 470, length = 406;
    ui_rounded_rect(x0, c - 4, length, 8, 4, menu_color(menu_text_rgb, 0.12f));
    // The fill length comes from the eased value, so the fill, knob and tick colours glide while
    // the number jumps.
    float f = menu_slider_fill(a, e.min, e.max, length);
    ui_rounded_rect(x0, c - 4, f, 8, 4, menu_color(menu_accent_rgb, 1));
    // A dot marks each whole value strictly between min and max: min 0 and max 10 give nine dots
    // 40.6 apart.
    for (int32_t t = e.min + 1; t <= e.max - 1; t++)
        ui_rounded_rect(x0 + (float)(t - e.min) * length / (float)(e.max - e.min) - 1.5f, c - 1.5f, 3, 3, 1.5f,
                        menu_color(a >= (float)t ? menu_page_rgb : menu_text_rgb, 0.35f));
    // The 26-wide knob is centred on the fill's end.
    ui_rounded_rect(x0 + f - 13, c - 13, 26, 26, 13, menu_color(menu_text_rgb, 1));
    // The text reads Off at the minimum only for entries with off_at_min set; otherwise it is the
    // integer.
    std::string value = e.off_at_min == 1 && v == e.min ? "Off" : std::to_string(v);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 25, R, c, value.c_str(), menu_color(menu_text_rgb, 1), 2, 0);
}

void draw_dynamic_choice(const MenuEntry& e, float c, float R, bool focused, const MenuContext& ctx) {
    // n is the option count; with a single option both arrows grey.
    int32_t v = e.get(ctx), n = e.count(ctx);
    const MenuRgb& arrow = focused ? menu_accent_rgb : menu_secondary_rgb;
    // The arrows grey out at the ends: left and right do not wrap.
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 30, R - 370, c - 2, "\xE2\x80\xB9",
                         v > 0 ? menu_color(arrow, 1) : menu_color(menu_secondary_rgb, 0.25f), 1, 0);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 30, R - 10, c - 2, "\xE2\x80\xBA",
                         v < n - 1 ? menu_color(arrow, 1) : menu_color(menu_secondary_rgb, 0.25f), 1, 0);
    std::string label = e.value_label(ctx);
    // The label is centred at R - 190, midway between the arrows at R - 370 and R - 10.
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 23, R - 190, c, label.c_str(), menu_color(menu_text_rgb, 1), 1, 0);
}

void draw_slot(const MenuEntry& e, float top, bool enabled, const MenuContext& ctx) {
    // & 3 keeps the index in 0 to 3.
    const SlotInfo& slot = ctx.slots[e.slot_index & 3];
    // A 128 by 72 picture, with the label and the date (or Empty) to its right at x 692.
    menu_draw_card(slot, 544, top + 16, 128, 72, 8, enabled);
    ui_draw_text_aligned(UI_FONT_REGULAR, 24, 692, top + 38, e.label,
                         menu_color(enabled ? menu_text_rgb : menu_label_rgb, 1), 0, 0);
    if (slot.exists == 1)
        ui_draw_text_aligned(UI_FONT_REGULAR, 19, 692, top + 70, slot.date_label.c_str(),
                             menu_color(menu_secondary_rgb, 1), 0, 0);
    else
        ui_draw_text_aligned(UI_FONT_REGULAR, 19, 692, top + 70, "Empty", menu_color(menu_label_rgb, 1), 0, 0);
}

// The pad column ends at R - 300, the key column at R, each item 8 after the previous.
void draw_info(const MenuEntry& e, float c, float R, const MenuContext& ctx) {
    ui_draw_text_aligned(UI_FONT_REGULAR, 24, 556, c, e.label, menu_color(menu_text_rgb, 1), 0, 0);
    // The legend depends on the row's label and on up_jumps; without settings, up is taken as not
    // jumping.
    MenuLegend legend = menu_control_legend(e.label, ctx.settings && ctx.settings->up_jumps == 1);
    const float op = m.menu_opacity, size = 36;
    // Starting at -8 counts one gap fewer than items: pad glyphs 40 and 50 wide total 98 and start
    // at R - 398, so the last ends at R - 300.
    float total = -8;
    for (int32_t kind : legend.pad_glyphs) total += ui_pad_glyph_width(ctx.pad_glyph_style, kind, size) + 8;
    float x = R - 300 - total;
    for (int32_t kind : legend.pad_glyphs) x += ui_draw_pad_glyph(ctx.pad_glyph_style, kind, x, c, size, op) + 8;
    total = -8;
    for (const char* key : legend.keys) total += ui_key_glyph_width(key, size) + 8;
    // The keys are laid out the same way, ending at R.
    x = R - total;
    for (const char* key : legend.keys) x += ui_draw_key_glyph(key, x, c, size, op) + 8;
}

}  // namespace

void menu_draw_row_value(const MenuEntry& e, int32_t row, float top, float c, float R, bool enabled,
                         bool focused, const MenuContext& ctx, float dt) {
    // One easing factor from dt serves every animated value of the row.
    const float k = menu_value_ease_factor(dt);
    switch (e.type) {
    case entry_action:
        // Actions show the trailing mark only when they carry a confirm title; other actions draw
        // nothing.
        if (e.confirm_title)
            ui_draw_text_aligned(UI_FONT_SEMIBOLD, 30, R, c - 2, "\xE2\x80\xBA", menu_color(menu_label_rgb, 1), 2, 0);
        break;
    case entry_toggle: draw_toggle(e, row, c, R, enabled, ctx, k); break;
    case entry_choice: draw_choice(e, row, c, R, enabled, focused, ctx, k); break;
    case entry_slider: draw_slider(e, row, c, R, ctx, k); break;
    case entry_dynamic_choice: draw_dynamic_choice(e, c, R, focused, ctx); break;
    // Slot cards are placed from the row's top; every other kind centres on c.
    case entry_slot: draw_slot(e, top, enabled, ctx); break;
    case entry_info: draw_info(e, c, R, ctx); break;
    }
}
