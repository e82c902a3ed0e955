// Gamepad buttons in four styles and keyboard key caps, drawn from the shapes and text of the
// interface renderer. One routine both measures and draws each glyph, so the two always agree.
#include <algorithm>
#include "ui/glyphs.h"

using namespace sdl3;

// Draws gamepad button glyphs and keyboard key caps out of rounded rects, lines and text. Each
// glyph kind has one routine that takes a draw flag. The width functions call it with draw off and
// zero alpha, the draw functions with draw on, so layout and drawing always use the same widths.
// Sizes scale from s, the glyph's height; y is the vertical centre, x the left edge, and each
// routine returns the width it occupies. rgb converts 0-255 channels to floats.
static SDL_FColor rgb(int r, int g, int b, float a) {
    return {(float)r / 255.0f, (float)g / 255.0f, (float)b / 255.0f, a};
}

static const char* shoulder_label(uint32_t style, int32_t kind) {
    bool left = kind == pad_left_shoulder;
    if (style == pad_style_nintendo) return left ? "L" : "R";
    // Every style other than pad_style_nintendo and pad_style_xbox falls through to "L1" and "R1".
    if (style == pad_style_xbox) return left ? "LB" : "RB";
    return left ? "L1" : "R1";
}

static const char* face_letter(uint32_t style, int32_t kind) {
    static const char* const letters[2][4] = {
        {"A", "B", "X", "Y"},     // south, east, west, north
        {"B", "A", "Y", "X"},     // the Nintendo layout
    };
    // kind indexes the row directly, so only the four face kinds may be passed, and pad_glyph
    // calls this only for kind <= pad_north. In the Nintendo row, south shows "B".
    return letters[style == pad_style_nintendo ? 1 : 0][kind];
}

// Measures the glyph and, when draw is set, draws it; the width is the same either way.
static float pad_glyph(uint32_t style, int32_t kind, float x, float y, float s, float alpha, bool draw) {
    // Any style numbered past pad_style_nintendo is drawn as pad_style_steam_deck.
    if (style > pad_style_nintendo) style = pad_style_steam_deck;
    // Unknown kinds draw nothing but still take up a width of s, so a hint row keeps its spacing.
    if (kind < pad_south || kind > pad_left_stick) return s;
    const float cx = x + s / 2;
    // The thickness has a floor of 1.5: at s = 12, 0.085 × 12 = 1.02 is raised to 1.5.
    const float t = std::max(0.085f * s, 1.5f);   // thickness of drawn marks
    const SDL_FColor body = rgb(238, 242, 248, 0.92f * alpha);
    const SDL_FColor ink = rgb(11, 18, 32, alpha);

    if (kind == pad_left_shoulder || kind == pad_right_shoulder) {
        const char* label = shoulder_label(style, kind);
        // The label plus 0.62 s of padding, never narrower than 1.25 s; at s = 40 the minimum is
        // 50.
        float w = std::max(0.62f * s + ui_text_width(UI_FONT_SEMIBOLD, 0.4f * s, label, 0), 1.25f * s);
        if (draw) {
            ui_rounded_rect(x, y - 0.42f * s, w, 0.84f * s, 0.26f * s, body);
            ui_draw_text_aligned(UI_FONT_SEMIBOLD, 0.4f * s, x + w / 2, y, label, ink, 1, 0);
        }
        return w;
    }
    if (kind == pad_start || kind == pad_back) {
        // The PlayStation style uses a narrower rounded box 0.86 s wide; the other styles use a
        // circle of width s.
        bool narrow = style == pad_style_playstation;
        float w = narrow ? 0.86f * s : s;
        if (!draw) return w;
        if (narrow) ui_rounded_rect(x, y - s / 2, w, s, 0.3f * s, body);
        else ui_rounded_rect(x, y - s / 2, s, s, s / 2, body);
        float c = x + w / 2;
        // In the Nintendo style, back shows a minus and start a plus.
        if (style == pad_style_nintendo) {
            ui_line(c - 0.2f * s, y, c + 0.2f * s, y, t, ink);
            if (kind == pad_start) ui_line(c, y - 0.2f * s, c, y + 0.2f * s, t, ink);
        } else if (kind == pad_start) {
            for (float dy : {-0.16f * s, 0.0f, 0.16f * s})
                ui_line(c - 0.2f * s, y + dy, c + 0.2f * s, y + dy, 0.9f * t, ink);
        } else {
            float u = 0.15f * s;   // two overlapping windows, the filled one lower right
            ui_rounded_rect_ring(c - 1.6f * u, y - 1.4f * u, 2.2f * u, 1.9f * u, 1.5f, 0.8f * t, ink);
            ui_rounded_rect(c - 0.6f * u, y - 0.5f * u, 2.2f * u, 1.9f * u, 1.5f, ink);
        }
        return w;
    }
    // Every remaining kind is a square of width s, so measuring returns before any drawing.
    if (!draw) return s;
    if (kind <= pad_north) {
        ui_rounded_rect(x, y - s / 2, s, s, s / 2, body);
        if (style != pad_style_playstation) {
            ui_draw_text_aligned(UI_FONT_SEMIBOLD, 0.5f * s, cx, y, face_letter(style, kind), ink, 1, 0);
            return s;
        }
        // q is the half-size of the PlayStation symbols.
        float q = 0.22f * s;
        switch (kind) {
        case pad_south:   // cross
            ui_line(cx - q, y - q, cx + q, y + q, t, ink);
            ui_line(cx - q, y + q, cx + q, y - q, t, ink);
            break;
        case pad_east:    // circle
            ui_rounded_rect_ring(cx - 1.15f * q, y - 1.15f * q, 2.3f * q, 2.3f * q, 1.15f * q, t, ink);
            break;
        case pad_west:    // square
            ui_rounded_rect_ring(cx - q, y - q, 2 * q, 2 * q, 1.5f, t, ink);
            break;
        default: {        // triangle, from the apex
            float ax = cx, ay = y - 1.15f * q, by = y + 0.8f * q;
            ui_line(ax, ay, cx - 1.15f * q, by, t, ink);
            ui_line(cx - 1.15f * q, by, cx + 1.15f * q, by, t, ink);
            ui_line(cx + 1.15f * q, by, ax, ay, t, ink);
        }
        }
        return s;
    }
    // Two bars 0.33 s thick form the cross; the up kind adds a chevron in the top arm.
    if (kind == pad_dpad || kind == pad_dpad_up) {
        ui_rounded_rect(cx - 0.165f * s, y - s / 2, 0.33f * s, s, 0.07f * s, body);
        ui_rounded_rect(x, y - 0.165f * s, s, 0.33f * s, 0.07f * s, body);
        if (kind == pad_dpad_up) {
            float d = 0.1f * s, top = y - s / 2;
            ui_line(cx - d, top + 2 * d, cx, top + d, 0.8f * t, ink);
            ui_line(cx, top + d, cx + d, top + 2 * d, 0.8f * t, ink);
        }
        return s;
    }
    // The left stick: a ring around a disc marked "L".
    ui_rounded_rect_ring(x, y - s / 2, s, s, s / 2, t, body);
    ui_rounded_rect(cx - 0.31f * s, y - 0.31f * s, 0.62f * s, 0.62f * s, 0.31f * s, body);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 0.34f * s, cx, y, "L", ink, 1, 0);
    return s;
}

float ui_pad_glyph_width(uint32_t style, int32_t kind, float size) {
    return pad_glyph(style, kind, 0, 0, size, 0, false);
}

float ui_draw_pad_glyph(uint32_t style, int32_t kind, float x, float y, float size, float alpha) {
    return pad_glyph(style, kind, x, y, size, alpha, true);
}

static float key_glyph(const char* text, float x, float y, float s, float alpha, bool draw) {
    // The text plus 0.6 s of padding, at least s wide, so a one-letter key comes out square.
    float w = std::max(ui_text_width(UI_FONT_SEMIBOLD, 0.42f * s, text, 0) + 0.6f * s, s);
    if (draw) {
        // Fill at 8% alpha, ring at 55% and text at full alpha, all multiplied by alpha.
        ui_rounded_rect(x, y - s / 2, w, s, 0.22f * s, rgb(238, 242, 248, 0.08f * alpha));
        ui_rounded_rect_ring(x, y - s / 2, w, s, 0.22f * s, 1.5f, rgb(238, 242, 248, 0.55f * alpha));
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 0.42f * s, x + w / 2, y, text, rgb(238, 242, 248, alpha), 1, 0);
    }
    return w;
}

float ui_key_glyph_width(const char* text, float size) { return key_glyph(text, 0, 0, size, 0, false); }

float ui_draw_key_glyph(const char* text, float x, float y, float size, float alpha) {
    return key_glyph(text, x, y, size, alpha, true);
}
