// What the menu layer draws over or instead of the pause menu: the resume prompt, the "Live
// preview" badge, the notice pill and the confirmation box.
#include "ui/glyphs.h"
#include "ui/menu_draw.h"
#include "ui/menu_layout.h"

using namespace sdl3;

namespace {

// Shorthand for the shared menu state; these overlays both read it and write its opacity and
// timer.
MenuState& m = menu_state;

// Icon and label centred together on a button of the prompt.
void draw_prompt_button(float bx, const char* label, int32_t icon, bool chosen) {
    // Buttons are 472 by 72 at y 650, so the icon and label centre on y 686.
    if (chosen) menu_draw_accent_button(bx, 650, 472, 72);
    else menu_draw_plain_button(bx, 650, 472, 72);
    float tw = ui_text_width(UI_FONT_SEMIBOLD, 25, label, 0);
    // The label centres at bx + 250 and the icon sits to its left at bx + 236 - tw/2 - 22. A label
    // 100 wide spans bx + 200 to bx + 300 and puts the icon's centre at bx + 164.
    ui_draw_icon(icon, 28, bx + 236 - tw / 2 - 22, 686, menu_color(chosen ? menu_accent_rgb : menu_secondary_rgb, 1));
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 25, bx + 250, 686, label, menu_color(menu_text_rgb, 1), 1, 0);
}

}  // namespace

// Only the opening timer moves; the prompt fades in over 0.25 s.
void menu_draw_prompt(const MenuContext& ctx, float dt) {
    // The timer grows by dt each frame, and the opacity follows menu_ease_out at four times the
    // timer's pace.
    m.open_time += dt;
    m.menu_opacity = menu_ease_out(4 * m.open_time);
    // x0 centres the 1060-wide box; at W 1920 it is 430.
    const float W = ui_design_width(), x0 = (W - 1060) / 2;
    // The glow is drawn first, then the body and its faint ring, so the body covers the glow's
    // inner part.
    ui_rounded_rect_glow(x0, 300, 1060, 470, 28, 50, menu_color(menu_page_rgb, 0.6f));
    ui_rounded_rect_gradient(x0, 300, 1060, 470, 28, menu_color(menu_card_top_rgb, 0.97f),
                             menu_color(menu_card_bottom_rgb, 0.97f));
    ui_rounded_rect_ring(x0, 300, 1060, 470, 28, 1, menu_color(menu_text_rgb, 0.08f));
    // The thumbnail is optional; when present it fills 448 by 252 at the box's left and fades in
    // with the prompt.
    if (m.prompt_thumbnail) {
        ui_draw_rounded_image(m.prompt_thumbnail, x0 + 48, 348, 448, 252, 14, m.menu_opacity);
        ui_rounded_rect_ring(x0 + 48, 348, 448, 252, 14, 1, menu_color(menu_text_rgb, 0.16f));
    }
    // The text column starts 48 past the thumbnail's right edge: 48 + 448 = 496, and 496 + 48 =
    // 544.
    const float X = x0 + 544;
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 16, X, 370, "WELCOME BACK", menu_color(menu_accent_rgb, 1), 0, 3);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 40, X, 430, "Carry on where", menu_color(menu_text_rgb, 1), 0, 0);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 40, X, 480, "you left off?", menu_color(menu_text_rgb, 1), 0, 0);
    ui_draw_icon(0xE192, 22, X + 11, 540, menu_color(menu_secondary_rgb, 1));
    ui_draw_text_aligned(UI_FONT_REGULAR, 22, X + 32, 540, m.prompt_text.c_str(), menu_color(menu_secondary_rgb, 1), 0, 0);
    // A prompt_choice of 1 highlights Title screen and 0 highlights Continue. The buttons, 20
    // apart, leave 48 on each side: 48 + 472 + 20 + 472 + 48 = 1060.
    draw_prompt_button(x0 + 48, "Title screen", 0xE88A, m.prompt_choice == 1);
    draw_prompt_button(x0 + 540, "Continue", 0xE037, m.prompt_choice == 0);
    menu_draw_hints(ctx, {{{pad_south}, {"Enter"}, "Choose"}});
}

// Fades in as the menu fades out to show a picture setting's effect.
void menu_draw_preview_badge(float e) {
    const float p = m.picture_preview;
    // Below 0.02 the badge is skipped and menu_opacity is left as it was.
    if (p <= 0.02f) return;
    // The shared opacity is overwritten here and not restored afterwards.
    m.menu_opacity = p * e;
    // The width is the text plus 74 for padding and icon, with the right edge kept 96 from the
    // design width.
    const float w = ui_text_width(UI_FONT_SEMIBOLD, 19, "Live preview", 0) + 74, x = ui_design_width() - 96 - w;
    ui_rounded_rect(x, 86, w, 48, 24, menu_color(menu_page_rgb, 0.85f));
    ui_draw_icon(0xE417, 24, x + 30, 110, menu_color(menu_accent_rgb, 1));
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 19, x + 52, 110, "Live preview", menu_color(menu_text_rgb, 1), 0, 0);
}

// Two seconds: in over 0.15 s sliding down 8 units, out over the last 0.4 s.
void menu_draw_notice(float e) {
    // notice_time is only read here, never advanced.
    if (m.notice_time >= 2.0f) return;
    const float g = menu_notice_fade(m.notice_time);
    m.menu_opacity = e * g;
    const char* text = m.notice_text.c_str();
    const float w = ui_text_width(UI_FONT_SEMIBOLD, 20, text, 0) + 78, x = ui_design_width() - 96 - w;
    // g runs from 0 to 1 as the notice fades in, so y goes from 78 to 86; g 0.5 puts it at 82.
    const float y = 86 - 8 * (1 - g);
    ui_rounded_rect(x, y, w, 48, 24, menu_color(menu_selection_bottom_rgb, 1));
    ui_rounded_rect_ring(x, y, w, 48, 24, 1, menu_color(menu_accent_rgb, 0.5f));
    ui_draw_icon(0xE86C, 26, x + 30, y + 24, menu_color(menu_accent_rgb, 1));
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 20, x + 54, y + 24, text, menu_color(menu_text_rgb, 1), 0, 0);
}

// Shows and vanishes at once, darkening everything drawn before it.
void menu_draw_confirm_box(float e) {
    // When the box is closed this returns before touching menu_opacity.
    if (m.confirm_open == 0) return;
    m.menu_opacity = e;
    // The fill covers the whole output, not just the design space.
    ui_fill_screen(menu_color(menu_page_rgb, 0.7f));
    const float bx = (ui_design_width() - 820) / 2;
    ui_rounded_rect_glow(bx, 340, 820, 400, 28, 40, menu_color(menu_page_rgb, 0.6f));
    ui_rounded_rect_gradient(bx, 340, 820, 400, 28, menu_color(menu_card_top_rgb, 1), menu_color(menu_card_bottom_rgb, 1));
    ui_rounded_rect_ring(bx, 340, 820, 400, 28, 1, menu_color(menu_text_rgb, 0.09f));
    // An icon of 0 means no icon; a null title or body is simply left out.
    if (m.confirm_icon != 0) {
        ui_rounded_rect(bx + 56, 392, 64, 64, 32, menu_color(menu_accent_rgb, 0.14f));
        ui_draw_icon(m.confirm_icon, 32, bx + 88, 424, menu_color(menu_accent_rgb, 1));
    }
    if (m.confirm_title)
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 34, bx + 56, 502, m.confirm_title, menu_color(menu_text_rgb, 1), 0, 0);
    if (m.confirm_body)
        ui_draw_text_aligned(UI_FONT_REGULAR, 23, bx + 56, 550, m.confirm_body, menu_color(menu_secondary_rgb, 1), 0, 0);
    // Button 0 is always Cancel; a null confirm_button leaves button 1 unlabelled.
    const char* labels[2] = {"Cancel", m.confirm_button ? m.confirm_button : ""};
    for (int32_t b = 0; b < 2; b++) {
        // Buttons are 344 wide at a 364 pitch, so 20 apart, and the pair ends 56 from the box's
        // right edge (56 + 364 + 344 = 764 of 820).
        const float x = bx + 56 + 364.0f * (float)b;
        if (b == m.confirm_choice) menu_draw_accent_button(x, 616, 344, 68);
        else menu_draw_plain_button(x, 616, 344, 68);
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 24, x + 172, 650, labels[b], menu_color(menu_text_rgb, 1), 1, 0);
    }
}
