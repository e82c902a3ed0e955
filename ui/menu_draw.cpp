// One frame of the pause menu: title, tabs, the panel with the page's rows, side panel, help line
// and hint row, then the badge, the notice and the box; or the resume prompt instead.
#include "ui/menu_draw.h"

#include "ui/glyphs.h"
#include "ui/menu_layout.h"
#include "ui/render_layer.h"

using namespace sdl3;

namespace {

MenuState& m = menu_state;

// The sliding highlight: glow, selection gradient, accent ring.
void draw_highlight(float x, float y, float w, float h) {
    // The glow goes first so the gradient and ring cover its inner part. Radius 18 matches the
    // rows' plain backgrounds.
    ui_rounded_rect_glow(x, y, w, h, 18, 26, menu_color(menu_accent_rgb, 0.2f));
    ui_rounded_rect_gradient(x, y, w, h, 18, menu_color(menu_selection_top_rgb, 1),
                             menu_color(menu_selection_bottom_rgb, 1));
    ui_rounded_rect_ring(x, y, w, h, 18, 2, menu_color(menu_accent_rgb, 1));
}

// The first call after highlight_placed is cleared jumps straight to the target. After that, each
// frame moves fraction k of the remaining distance. With k 0.25 and x going from 100 to 200, x
// becomes 125, then 143.75.
void ease_highlight(const SDL_FRect& target, float k) {
    float* r = m.highlight_rect;
    if (m.highlight_placed == 0) {
        r[0] = target.x, r[1] = target.y, r[2] = target.w, r[3] = target.h;
        m.highlight_placed = 1;
        return;
    }
    r[0] += (target.x - r[0]) * k;
    r[1] += (target.y - r[1]) * k;
    r[2] += (target.w - r[2]) * k;
    r[3] += (target.h - r[3]) * k;
}

void draw_tabs() {
    const std::vector<MenuPage>& pages = menu_pages();
    for (size_t i = 0; i < pages.size(); i++) {
        float y = 236.0f + 76.0f * (float)i + 33;
        bool sel = (int32_t)i == m.page;
        ui_draw_icon(pages[i].icon, 28, 142, y, menu_color(sel ? menu_accent_rgb : menu_secondary_rgb, 1));
        ui_draw_text_aligned(sel ? UI_FONT_SEMIBOLD : UI_FONT_REGULAR, 25, 174, y, pages[i].title,
                             menu_color(sel ? menu_text_rgb : menu_secondary_rgb, 1), 0, 0);
    }
}

void draw_rows(const MenuPage& page, const MenuContext& ctx, const MenuOpacities& o, float W, float dt) {
    // R is the right edge handed to menu_draw_row_value for the row's value.
    const float R = W - 148;
    for (int32_t i = 0; i < (int32_t)page.entries.size(); i++) {
        const MenuEntry& e = page.entries[(size_t)i];
        bool focused = m.focus_entries == 1 && i == m.entry;
        // Rows with a larger stagger s are drawn 12 × s lower and dimmer by (1 - s). The focused
        // row uses the focus opacity instead of the base.
        float s = menu_row_stagger(m.page_time, i), slide = 12 * s;
        m.menu_opacity = (1 - s) * (focused ? o.focus : o.base);
        MenuRowPlace place = menu_row_place(page.entries, i);
        float top = place.top + slide, c = place.c + slide;
        bool enabled = menu_entry_enabled(e, ctx);
        if (e.type != entry_info) {
            // Slot rows are a fixed 470 wide. Other rows span to 120 inside the panel's right
            // edge.
            float w = e.type == entry_slot ? 470 : W - 648;
            // While the box is open, the focused row gets the plain background, so no highlight
            // shows under the box.
            if (!focused || m.confirm_open == 1)
                ui_rounded_rect(528, top, w, place.h, 18, menu_color(menu_text_rgb, 0.035f));
            else
                draw_highlight(m.highlight_rect[0], m.highlight_rect[1] + slide, m.highlight_rect[2],
                               m.highlight_rect[3]);
            if (e.type != entry_slot) {
                if (e.icon != 0)
                    ui_draw_icon(e.icon, 26, 572, c,
                                 menu_color(!enabled ? menu_label_rgb : focused ? menu_accent_rgb : menu_secondary_rgb, 1));
                ui_draw_text_aligned(UI_FONT_REGULAR, 25, e.icon != 0 ? 602 : 556, c, e.label,
                                     menu_color(enabled ? menu_text_rgb : menu_label_rgb, 1), 0, 0);
            }
        }
        // The value is drawn for every row, info rows included.
        menu_draw_row_value(e, i, top, c, R, enabled, focused, ctx, dt);
    }
    // menu_open and change_page clear this flag. It is set once all rows have been drawn.
    m.rows_placed = 1;
}

void draw_help(const MenuPage& page, const MenuEntry* focused, float W) {
    // The separator at 844 is the top of the band that ui_text_block lays its lines out for.
    ui_hline(548, 844, W - 688, menu_color(menu_text_rgb, 0.09f));
    const UiTextBlock help = ui_text_block(menu_help_text(page, focused), menu_help_width(W));
    // The icon sits on the first line's centre, whatever the number of lines.
    ui_draw_icon(0xE88E, 24, 560, help.first_y, menu_color(menu_label_rgb, 1));
    for (size_t n = 0; n < help.lines.size(); n++)
        ui_draw_text_aligned(UI_FONT_REGULAR, help.size, 584, help.first_y + help.spacing * (float)n,
                             help.lines[n].c_str(), menu_color(menu_secondary_rgb, 1), 0, 0);
}

}  // namespace

void menu_draw_caps(const char* text, float x, float y, int align) {
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, menu_caps_size, x, y, text, menu_color(menu_label_rgb, 1), align,
                         menu_caps_tracking);
}

void menu_draw_accent_button(float x, float y, float w, float h) { draw_highlight(x, y, w, h); }

void menu_draw_plain_button(float x, float y, float w, float h) {
    ui_rounded_rect(x, y, w, h, 18, menu_color(menu_text_rgb, 0.06f));
}

void menu_draw(const MenuContext& ctx, float dt) {
    if (m.open == 0) return;
    menu_pages();
    menu_worlds();
    // The resume prompt replaces the whole menu frame. The timers below do not advance while it
    // shows.
    if (m.prompt_shown == 1) {
        menu_draw_prompt(ctx, dt);
        return;
    }
    // The selector points at the level in play once per opening.
    if (m.level_synced == 0) {
        m.level_synced = 1;
        // ctx.level is -1 outside a level, which matches nothing, so the selector stays where it
        // was.
        menu_sync_level(ctx.level);
    }
    const MenuPage& page = menu_pages()[(size_t)m.page];
    const MenuEntry* focused = nullptr;
    // A focused row exists only with the focus on the entries and a valid entry index.
    if (m.focus_entries == 1 && m.entry >= 0 && m.entry < (int32_t)page.entries.size())
        focused = &page.entries[(size_t)m.entry];
    m.page_time += dt;
    m.open_time += dt;
    m.notice_time += dt;
    // k is the shared per-frame easing fraction. e eases the opening over 0.18 s and is passed to
    // the badge, notice and box.
    const float k = menu_ease_factor(16, dt), e = menu_ease_out(m.open_time / 0.18f);
    // The picture shows through only for a focused row that asks for it, and never while the box
    // is open.
    float target = focused && focused->reveal_picture == 1 && m.confirm_open == 0 ? 1.0f : 0.0f;
    m.picture_preview += (target - m.picture_preview) * menu_ease_factor(10, dt);
    const MenuOpacities o = menu_opacities(m.picture_preview, m.open_time, m.page_time);
    const float W = ui_design_width();

    // Drawing between begin and end goes into frame_layer. Parts marked dynamic are drawn every
    // frame rather than kept in the texture.
    ui_layer_begin(m.frame_layer);
    // The dots reach every corner of the screen: cheaper drawn than blitted with the rest.
    ui_layer_dynamic(true);
    m.menu_opacity = o.backdrop;
    ui_dot_grid(0, 0, W, 1080, 32, 2, menu_color(menu_text_rgb, 0.035f));
    ui_layer_dynamic(false);

    m.menu_opacity = o.base;
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 16, 96, 108, "VELMAR QUISK 2  \xC2\xB7  TESSARAN: KELBRIX",
                         menu_color(menu_accent_rgb, 1), 0, 3);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 64, 93, 166, "Paused", menu_color(menu_text_rgb, 1), 0, 0);
    // The tab highlight slides toward the selected tab's top at the same rate as the row
    // highlight.
    m.tab_highlight_y += (236.0f + 76.0f * (float)m.page - m.tab_highlight_y) * k;
    ui_rounded_rect(96, m.tab_highlight_y, 372, 66, 18, menu_color(menu_selection_bottom_rgb, 0.85f));
    ui_rounded_rect(104, m.tab_highlight_y + 18, 4, 30, 2, menu_color(menu_accent_rgb, 1));
    ui_rounded_rect_gradient(504, 236, W - 600, 692, 28, menu_color(menu_card_top_rgb, 0.96f),
                             menu_color(menu_card_bottom_rgb, 0.96f));
    ui_rounded_rect_ring(504, 236, W - 600, 692, 28, 1, menu_color(menu_text_rgb, 0.07f));
    ui_draw_icon(page.icon, 34, 566, 294, menu_color(menu_accent_rgb, 1));
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 34, 598, 294, page.title, menu_color(menu_text_rgb, 1), 0, 0);

    // The target is eased on every frame so that switching focus slides smoothly. With the focus
    // on the tabs, the highlight is drawn here, before the tab text, so the text sits on top.
    ease_highlight(menu_highlight_target(page, m.page, focused != nullptr, m.entry, W), k);
    if (m.focus_entries == 0 && m.confirm_open == 0)
        draw_highlight(m.highlight_rect[0], m.highlight_rect[1], m.highlight_rect[2], m.highlight_rect[3]);
    draw_tabs();
    draw_rows(page, ctx, o, W, dt);

    m.menu_opacity = o.side;
    menu_draw_side_panel(ctx);
    m.menu_opacity = o.base;
    draw_help(page, focused, W);
    m.menu_opacity = o.hints;
    // An open box changes which hint groups are shown.
    menu_draw_hints(ctx, menu_hint_groups(ctx, focused, m.confirm_open == 1));

    menu_draw_preview_badge(e);
    // The notice fades as it goes: drawn each frame, unless the box darkens it.
    ui_layer_dynamic(m.confirm_open == 0);
    menu_draw_notice(e);
    ui_layer_dynamic(false);
    // The box is drawn last so it covers everything else in the frame.
    menu_draw_confirm_box(e);
    ui_layer_end(m.frame_layer);
}

bool menu_frame_from_cache() { return m.frame_layer.from_texture == 1; }

// menu_close calls this, so a closed menu keeps no cached texture.
void menu_forget_cached_frame() { ui_layer_forget(m.frame_layer); }
