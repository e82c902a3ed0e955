// The menu drawing's parts and palette, shared by the frame (menu_draw.cpp), the value widgets,
// the side panels and the prompt, box and notices. Every alpha is multiplied by the opacity in
// force, menu_state.menu_opacity.
#pragma once
#include "ui/menu.h"
#include "ui/render.h"

// Interface palette: 8-bit values / 255.
struct MenuRgb {
    float r, g, b;
};
constexpr MenuRgb menu_page_rgb{10 / 255.0f, 16 / 255.0f, 28 / 255.0f};
constexpr MenuRgb menu_text_rgb{238 / 255.0f, 242 / 255.0f, 248 / 255.0f};
constexpr MenuRgb menu_secondary_rgb{152 / 255.0f, 164 / 255.0f, 186 / 255.0f};
constexpr MenuRgb menu_label_rgb{93 / 255.0f, 105 / 255.0f, 130 / 255.0f};
constexpr MenuRgb menu_accent_rgb{255 / 255.0f, 181 / 255.0f, 71 / 255.0f};
constexpr MenuRgb menu_rose_rgb{255 / 255.0f, 107 / 255.0f, 129 / 255.0f};
constexpr MenuRgb menu_card_top_rgb{20 / 255.0f, 31 / 255.0f, 51 / 255.0f};
constexpr MenuRgb menu_card_bottom_rgb{15 / 255.0f, 24 / 255.0f, 42 / 255.0f};
// The selection's bottom colour moved 4 % of the way to the text colour.
constexpr MenuRgb menu_selection_top_rgb{37.36f / 255.0f, 51.92f / 255.0f, 79.04f / 255.0f};
constexpr MenuRgb menu_selection_bottom_rgb{29 / 255.0f, 44 / 255.0f, 72 / 255.0f};

// The colour at alpha a times the opacity in force.
inline sdl3::SDL_FColor menu_color(const MenuRgb& c, float a) {
    return {c.r, c.g, c.b, a * menu_state.menu_opacity};
}

// Small capitals labels ("SCORE", "LISTENING", ...): font 1, size 15, spacing 2.2, label colour.
constexpr float menu_caps_size = 15, menu_caps_tracking = 2.2f;
void menu_draw_caps(const char* text, float x, float y, int align);

// The chosen button of the prompt and the box, and the other one.
void menu_draw_accent_button(float x, float y, float w, float h);
void menu_draw_plain_button(float x, float y, float w, float h);

// One row's value widget; the row loop has set the row's opacity.
void menu_draw_row_value(const MenuEntry& e, int32_t row, float top, float c, float R, bool enabled,
                         bool focused, const MenuContext& ctx, float dt);
// The current page's side panel at the opacity in force.
void menu_draw_side_panel(const MenuContext& ctx);
// Drawn instead of the menu while the resume prompt shows.
void menu_draw_prompt(const MenuContext& ctx, float dt);
// Drawn over the menu, in this order; e is the frame's opening ease.
void menu_draw_preview_badge(float e);
void menu_draw_notice(float e);
void menu_draw_confirm_box(float e);

// A frame whose drawing came out as the last one's is kept as a texture and blitted while it
// stays the same (the level meters and the notice drawn over it each frame).
bool menu_frame_from_cache();       // the last frame was
void menu_forget_cached_frame();    // drops the texture: the next frame draws directly
