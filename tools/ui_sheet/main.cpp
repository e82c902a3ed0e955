// vq2-ui-sheet OUT.png [WIDTH HEIGHT]: a contact sheet of the interface's drawing on the software
// renderer: pad glyphs in every style, key caps, the icons, both text fonts at the sizes the
// screens use, the shapes, slot cards and a hint row.
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "host/tools/png.h"
#include "ui/glyphs.h"
#include "ui/render.h"

using namespace sdl3;

// Scales 0..255 channel values to SDL's 0..1 floats and leaves alpha as given; rgb(255, 181, 71)
// gives about (1, 0.71, 0.28, 1).
static SDL_FColor rgb(int r, int g, int b, float a = 1) {
    return {(float)r / 255.0f, (float)g / 255.0f, (float)b / 255.0f, a};
}

// Everything is placed in design units, which ui_set_viewport in main maps onto the output. Items
// are drawn in a fixed order, so a later call paints over an earlier one.
static void draw_sheet() {
    const SDL_FColor text = rgb(238, 242, 248), secondary = rgb(152, 164, 186), label = rgb(93, 105, 130);
    const SDL_FColor accent = rgb(255, 181, 71), rose = rgb(255, 107, 129);
    // Only the width is asked for; the dot grid below spans the design height of 1080 directly.
    const float W = ui_design_width();
    ui_fill_screen(rgb(10, 16, 28));
    ui_dot_grid(0, 0, W, 1080, 32, 2, rgb(238, 242, 248, 0.035f));
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 40, 48, 48, "Interface contact sheet", text, 0, 0);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 16, W - 48, 48, "GLYPHS \xC2\xB7 ICONS \xC2\xB7 TEXT", secondary, 2, 3.0f);

    // Pad glyphs: one row per style, all eleven kinds, then key caps.
    const char* styles[] = {"Steam Deck", "Xbox", "PlayStation", "Nintendo"};
    // Four style rows, 52 apart from y 120. The style index goes straight to ui_draw_pad_glyph.
    for (uint32_t style = 0; style < 4; style++) {
        float y = 120 + 52.0f * style, x = 200;
        ui_draw_text_aligned(UI_FONT_REGULAR, 21, 48, y, styles[style], secondary, 0, 0);
        // Kinds 0 to 10 give the eleven glyphs. Each call returns the width it drew, so x moves on
        // by that width plus a gap of 10.
        for (int kind = 0; kind <= 10; kind++) x += ui_draw_pad_glyph(style, kind, x, y, 36, 1) + 10;
    }
    // Key caps start at x 860, to the right of the pad rows, and advance by their returned widths
    // in the same way.
    float kx = 860;
    for (const char* key : {"Enter", "Esc", "Tab", "Shift+Tab", "Space", "\xE2\x86\x90", "\xE2\x86\x92", "F1"})
        kx += ui_draw_key_glyph(key, kx, 120, 36, 1) + 10;
    ui_draw_key_glyph("Backspace", 860, 172, 30, 1);
    // Two pad glyphs of different styles and a key cap side by side at the small size 17.
    ui_draw_pad_glyph(0, pad_south, 860, 224, 17, 1);
    ui_draw_pad_glyph(2, pad_north, 890, 224, 17, 1);
    ui_draw_key_glyph("Tab", 920, 224, 17, 1);

    // The icon set, in order.
    const std::vector<int32_t>& icons = ui_glyph_set(UI_FONT_ICONS);
    // Icons stand 52 apart from x 72, with even positions in the accent colour and odd ones in the
    // secondary colour.
    for (size_t i = 0; i < icons.size(); i++)
        ui_draw_icon(icons[i], 36, 72 + 52.0f * (float)i, 360, i % 2 ? secondary : accent);

    // Both fonts at the screens' sizes.
    const char* sample = "Velmar Quisk 2 \xE2\x80\x94 AV To \xE2\x80\x9CWay\xE2\x80\x9D it\xE2\x80\x99s 3\xC3\x97"
                         "4 \xE2\x80\x93 \xE2\x80\xB9\xE2\x80\xBA \xE2\x86\x90\xE2\x86\x91\xE2\x86\x92\xE2\x86\x93 "
                         "\xE2\x80\xA6 caf\xC3\xA9";
    // The text block runs down from y 420; each size moves y on by its own line step.
    float y = 420;
    for (float size : {14.0f, 16.0f, 19.0f, 21.0f, 25.0f, 30.0f, 40.0f, 56.0f}) {
        char tag[16];
        // %g prints 14 rather than 14.000000, well within the 16-byte tag.
        std::snprintf(tag, sizeof tag, "%g", size);
        ui_draw_text_aligned(UI_FONT_REGULAR, 16, 48, y, tag, label, 0, 0);
        // The returned width of the sample places the "SemiBold" word 24 after its end.
        float w = ui_draw_text_aligned(UI_FONT_REGULAR, size, 100, y, sample, text, 0, 0);
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, size, 100 + w + 24, y, "SemiBold", accent, 0, 0);
        // The step is 1.25 times the size plus 10: 27.5 for size 14 and 80 for size 56.
        y += size * 1.25f + 10;
    }
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 19, 100, y, "SPACED CAPITALS, TRACKING 2.2", secondary, 0, 2.2f);
    ui_hline(48, y + 22, W - 96, rgb(238, 242, 248, 0.09f));

    // Shapes.
    float sy = 880;
    // The glow is drawn first on the same box as the gradient, so the gradient covers its middle
    // and only the halo shows around it.
    ui_rounded_rect_glow(48, sy, 200, 90, 18, 24, accent);
    ui_rounded_rect_gradient(48, sy, 200, 90, 18, rgb(37, 52, 79), rgb(29, 44, 72));
    ui_rounded_rect_ring(290, sy, 200, 90, 18, 2, rose);
    // A radius of half the 90 side turns the square into a circle.
    ui_rounded_rect(530, sy, 90, 90, 45, rgb(238, 242, 248, 0.92f));
    ui_rounded_rect(650, sy + 30, 140, 30, 15, rgb(255, 181, 71, 0.16f));
    // The pill spans x 650 to 790, so 720 and sy + 45 are its centre; alignment 1 centres the word
    // there.
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 16, 720, sy + 45, "Invincible", accent, 1, 0);
    // Six parallel slanted lines, each 20 further right, with widths from 0.5 to 5.5.
    for (int i = 0; i < 6; i++) ui_line(820 + 20.0f * i, sy, 840 + 20.0f * i, sy + 90, 0.5f + i, text);
    SlotInfo empty{0, "", nullptr}, saved{1, "Today 16:42", nullptr};
    menu_draw_card(empty, 980, sy, 128, 72, 8, false);
    menu_draw_card(saved, 1120, sy, 128, 72, 8, true);

    // pad_input 1 with style 1 makes the hint row show that style's pad glyphs. Each hint gives
    // pad buttons, key names and a label.
    MenuContext ctx{};
    ctx.pad_input = 1;
    ctx.pad_glyph_style = 1;
    menu_draw_hints(ctx, {{{pad_south}, {"Enter"}, "Choose"},
                          {{pad_left_shoulder, pad_right_shoulder}, {"Shift+Tab", "Tab"}, "Page"},
                          {{pad_east}, {"Esc"}, "Back"}});
    // With pad_input 0 the layout is taken for key caps, and the caps and labels are drawn by hand
    // at y 950.
    ctx.pad_input = 0;
    std::vector<ButtonHint> keys = {{{pad_south}, {"Enter"}, "Choose"}, {{pad_east}, {"Esc"}, "Back"}};
    // The keyboard's row, one line above the pad's, from the same layout.
    std::vector<HintPlacement> places = menu_layout_hints(ctx, keys);
    for (size_t g = 0; g < keys.size(); g++) {
        ui_draw_key_glyph(keys[g].key_names[0], places[g].glyph_x[0], 950, 34, 1);
        ui_draw_text_aligned(UI_FONT_REGULAR, 21, places[g].label_x, 950, keys[g].label, secondary, 0, 0);
    }
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: vq2-ui-sheet OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    // atoi yields 0 for text that is not a number, which the 16 minimum then rejects.
    int width = argc == 4 ? std::atoi(argv[2]) : 1920, height = argc == 4 ? std::atoi(argv[3]) : 1080;
    if (width < 16 || height < 16 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "vq2-ui-sheet: size %d x %d outside 16..8192\n", width, height);
        return 2;
    }
    SDL_Surface* surface = SDL_CreateSurface(width, height, SDL_PIXELFORMAT_ARGB8888);
    // A renderer is only made when the surface exists, so a single null check covers both
    // failures.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "vq2-ui-sheet: no software renderer\n");
        return 1;
    }
    if (!ui_init(renderer)) {
        std::fprintf(stderr, "vq2-ui-sheet: the font %s did not load\n", ui_font_error());
        return 1;
    }
    // Sets the design-to-output mapping before any drawing.
    ui_set_viewport(width, height);
    draw_sheet();
    // Presenting flushes the software renderer's drawing into the surface's pixels before they are
    // read.
    SDL_RenderPresent(renderer);
    // pitch is in bytes; dividing by 4 gives the row stride in 32-bit ARGB8888 pixels, which may
    // exceed the width when rows are padded.
    bool written = png_write(argv[1], (const uint32_t*)surface->pixels, width, height, surface->pitch / 4);
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);
    if (!written) {
        std::fprintf(stderr, "vq2-ui-sheet: can't write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
