// The hint row at the bottom right of the menu, save-slot cards and word wrap.
#include "ui/glyphs.h"

using namespace sdl3;

// Hint row: glyphs 34 high on the line y 1004, 6 apart, the label 6 further on; groups 34 apart;
// the row ends 96 inside the design space's right edge.
constexpr float hint_glyph_size = 34, hint_y = 1004, hint_gap = 6, hint_group_gap = 34;
// The label size is also used by menu_layout_hints to measure each label, so the row's width
// matches the text drawn.
constexpr float hint_margin = 96, hint_label_size = 21;

// Only pad_input 1 counts as gamepad mode; any other value shows key caps. The count and the width
// helpers must use the same test, or the glyph index would run over the other vector.
static size_t hint_glyph_count(const MenuContext& ctx, const ButtonHint& h) {
    return ctx.pad_input == 1 ? h.pad_glyphs.size() : h.key_names.size();
}

// Widths come from the same glyph width calls that drawing uses at hint_glyph_size, so the layout
// lines up with what menu_draw_hints draws.
static float hint_glyph_width(const MenuContext& ctx, const ButtonHint& h, size_t i) {
    return ctx.pad_input == 1 ? ui_pad_glyph_width(ctx.pad_glyph_style, h.pad_glyphs[i], hint_glyph_size)
                              : ui_key_glyph_width(h.key_names[i], hint_glyph_size);
}

// Two passes: the first sums each group's width, the second places the groups right-aligned.
// Example with design width 1920 and one group of one 34-wide glyph and a 50-wide label: w = 6 +
// 34 + 6 + 50 = 96, so x = 1920 - 96 - 96 = 1728. The glyph goes at 1728 and the label at 1774,
// ending at 1824, which is 96 inside the edge.
std::vector<HintPlacement> menu_layout_hints(const MenuContext& ctx,
                                             const std::vector<ButtonHint>& hints) {
    std::vector<HintPlacement> out(hints.size());
    std::vector<float> group_width(hints.size());
    float row = 0;
    for (size_t g = 0; g < hints.size(); g++) {
        // The leading gap counted here is the one placed between the last glyph's trailing gap and
        // the label in the second pass.
        float w = hint_gap;
        for (size_t i = 0; i < hint_glyph_count(ctx, hints[g]); i++)
            w += hint_glyph_width(ctx, hints[g], i) + hint_gap;
        w += ui_text_width(UI_FONT_REGULAR, hint_label_size, hints[g].label, 0);
        group_width[g] = w;
        // Only groups after the first add the 34 gap before them, so n groups carry n - 1 group
        // gaps.
        row += w + (g > 0 ? hint_group_gap : 0);
    }
    // Nothing clamps x, so a row wider than the space starts left of zero.
    float x = ui_design_width() - hint_margin - row;
    for (size_t g = 0; g < hints.size(); g++) {
        float gx = x;
        for (size_t i = 0; i < hint_glyph_count(ctx, hints[g]); i++) {
            out[g].glyph_x.push_back(gx);
            gx += hint_glyph_width(ctx, hints[g], i) + hint_gap;
        }
        // The label sits one more gap past the last glyph's trailing gap. With no glyphs this
        // gives x + 6.
        out[g].label_x = gx + hint_gap;
        x += group_width[g] + hint_group_gap;
    }
    return out;
}

// The layout is recomputed on every call from the same ctx, so the placement counts match the mode
// used for drawing.
void menu_draw_hints(const MenuContext& ctx, const std::vector<ButtonHint>& hints) {
    const float op = menu_state.menu_opacity;
    std::vector<HintPlacement> places = menu_layout_hints(ctx, hints);
    for (size_t g = 0; g < hints.size(); g++) {
        const ButtonHint& h = hints[g];
        // There are as many placements as glyphs counted in the current mode, so h.pad_glyphs or
        // h.key_names is indexed within its size.
        for (size_t i = 0; i < places[g].glyph_x.size(); i++) {
            if (ctx.pad_input == 1)
                ui_draw_pad_glyph(ctx.pad_glyph_style, h.pad_glyphs[i], places[g].glyph_x[i], hint_y,
                                  hint_glyph_size, op);
            else
                ui_draw_key_glyph(h.key_names[i], places[g].glyph_x[i], hint_y, hint_glyph_size, op);
        }
        // The label's alpha is the menu opacity read once at the top, the same value passed to the
        // glyphs.
        SDL_FColor secondary{152 / 255.0f, 164 / 255.0f, 186 / 255.0f, op};
        ui_draw_text_aligned(UI_FONT_REGULAR, hint_label_size, places[g].label_x, hint_y, h.label,
                             secondary, 0, 0);
    }
}

void menu_draw_card(const SlotInfo& slot, float x, float y, float w, float h, float radius,
                    bool highlighted) {
    const float op = menu_state.menu_opacity;
    auto light = [](float a) { return SDL_FColor{238 / 255.0f, 242 / 255.0f, 248 / 255.0f, a}; };
    // A thumbnail replaces the gradient fill completely. Unhighlighted thumbnails draw at half the
    // opacity.
    if (slot.thumbnail) {
        ui_draw_rounded_image(slot.thumbnail, x, y, w, h, radius, highlighted ? op : 0.5f * op);
        ui_rounded_rect_ring(x, y, w, h, radius, 1, light(0.16f * op));
        return;
    }
    ui_rounded_rect_gradient(x, y, w, h, radius, light(0.07f * op), light(0.03f * op));
    ui_rounded_rect_ring(x, y, w, h, radius, 1, light(0.08f * op));
    // The icon is drawn only when no save file exists. An existing save without a thumbnail keeps
    // the plain gradient card.
    if (slot.exists == 0)
        ui_draw_icon(0xE145, 0.36f * h, x + w / 2, y + h / 2,
                     SDL_FColor{93 / 255.0f, 105 / 255.0f, 130 / 255.0f, op});
}

void ui_wrap_flush_word(std::string& word, std::string& line, float size, float max_width,
                        std::vector<std::string>& lines) {
    // An empty word, from a leading space or a run of spaces, adds nothing. So runs of spaces
    // collapse to one, and no empty lines appear.
    if (word.empty()) return;
    if (line.empty()) {
        // A word wider than max_width still goes whole onto an empty line. ui_text_block cuts such
        // lines later with ui_fit_text.
        line = word;
    } else {
        std::string candidate = line + " " + word;
        // The whole candidate is measured, space included, rather than adding widths piece by
        // piece.
        if (ui_text_width(UI_FONT_REGULAR, size, candidate.c_str(), 0) > max_width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    word.clear();
}

// Example: in "ab cd", where only "ab" fits, "cd" makes "ab cd" too wide, so "ab" is pushed and
// "cd" starts a new line. The tail push below then adds "cd". Empty or all-space text gives no
// lines.
std::vector<std::string> ui_word_wrap(const std::string& text, float size, float max_width) {
    std::vector<std::string> lines;
    std::string line, word;
    for (char c : text) {
        if (c == ' ') ui_wrap_flush_word(word, line, size, max_width, lines);
        else word += c;
    }
    // The text need not end in a space, so the last word is flushed here.
    ui_wrap_flush_word(word, line, size, max_width, lines);
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string ui_fit_text(int font, float size, const std::string& text, float max_width, bool keep_end) {
    // A text that already fits is returned unchanged, without scanning its characters.
    if (ui_text_width(font, size, text.c_str(), 0) <= max_width) return text;
    // Byte offsets where characters start: UTF-8 continuation bytes are 10xxxxxx.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); i++)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    // The end offset acts as a sentinel: starts[chars] is text.size(), so cut(chars) keeps the
    // whole text and cut(0) keeps only the ellipsis.
    starts.push_back(text.size());
    const size_t chars = starts.size() - 1;
    // cut(keep) keeps keep characters. For "abcdef" with keep 2 it gives "ab…", and with keep_end
    // it gives "…ef".
    auto cut = [&](size_t keep) {
        return keep_end ? "\xE2\x80\xA6" + text.substr(starts[chars - keep])
                        : text.substr(0, starts[keep]) + "\xE2\x80\xA6";
    };
    // The most characters that fit beside the ellipsis: widths grow with what is kept.
    size_t lo = 0, hi = chars;
    // Binary search for the largest keep whose cut fits. The upper middle (lo + hi + 1) / 2 makes
    // every step shrink the range, so the loop ends with lo == hi.
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (ui_text_width(font, size, cut(mid).c_str(), 0) <= max_width) lo = mid;
        else hi = mid - 1;
    }
    // When not even the lone ellipsis fits, lo stays 0 and the ellipsis is returned anyway.
    return cut(lo);
}

UiTextBlock ui_text_block(const std::string& text, float max_width) {
    constexpr float first_size = 21, min_size = 15;
    UiTextBlock block{ui_word_wrap(text, first_size, max_width), first_size, 0, 30};
    // Two lines at the first size; three at 20 and below.
    for (float size = first_size - 1; block.lines.size() > 2 && size >= min_size; size--) {
        block.lines = ui_word_wrap(text, size, max_width);
        block.size = size;
        if (block.lines.size() <= 3) break;
    }
    // Still over three lines at size 15: only the first three are kept. The ellipsis may push the
    // third line past max_width, and the fit below trims it back.
    if (block.lines.size() > 3) {
        block.lines.resize(3);
        block.lines[2] += "\xE2\x80\xA6";   // cut to fit below
    }
    // This fit also cuts any single word that wrap left wider than the limit.
    for (std::string& line : block.lines) line = ui_fit_text(UI_FONT_REGULAR, block.size, line, max_width, false);
    const size_t n = block.lines.size();
    if (n >= 3) block.spacing = 25;
    // The centre lines come out as 886 for one line, 871 and 901 for two, and 861, 886 and 911 for
    // three.
    block.first_y = n >= 3 ? 861 : n == 2 ? 871 : 886;
    return block;
}
