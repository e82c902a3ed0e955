// Text, icon and image drawing: UTF-8 text measured and drawn from the glyph atlases with pair
// kerning and tracking, icons centred on a point, textures clipped to rounded rectangles.
#include <algorithm>
#include <climits>
#include <cmath>
#include "ui/render.h"
#include "ui/render_layer.h"

using namespace sdl3;

uint32_t ui_utf8_next(const char*& p) {
    uint8_t b = (uint8_t)*p++;
    if (b < 0x80) return b;
    // Lenient: a lead byte (stray continuation bytes included) takes up to n continuation
    // bytes; the first byte that is not one (the NUL too) ends the character early and is read
    // again. Overlong forms, surrogates and values past U+10FFFF go through as they come.
    int n = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    uint32_t c = b & (0x3Fu >> n);
    for (int i = 0; i < n; i++) {
        uint8_t next = (uint8_t)*p;
        if (next < 0x80 || next > 0xBF) break;
        c = (c << 6) | (next & 0x3Fu);
        p++;
    }
    return c;
}

int ui_pixel_size(float size) {
    long p = lroundf(size * ui_scale());
    return p < 1 ? 1 : (int)p;
}

// Pair kerning of printable ASCII in fonts 0 and 1, in font units, read from the font once per
// pair: stb_truetype walks the GPOS class tables on every call. Filled as pairs come up and
// emptied when the font's data changes.
static int kerning(int font, uint32_t a, uint32_t b) {
    const stbtt_fontinfo& info = ui_render.ui_fonts[font].info;
    if (font == UI_FONT_ICONS || a < 0x20 || a > 0x7E || b < 0x20 || b > 0x7E)
        return stbtt_GetCodepointKernAdvance(&info, (int)a, (int)b);
    constexpr int16_t unknown = INT16_MIN;
    auto& table = ui_render.kerning[font];
    if (ui_render.kerning_font[font] != info.data) {
        std::fill(&table[0][0], &table[0][0] + 95 * 95, unknown);
        ui_render.kerning_font[font] = info.data;
    }
    int16_t& k = table[a - 0x20][b - 0x20];
    if (k == unknown) k = (int16_t)stbtt_GetCodepointKernAdvance(&info, (int)a, (int)b);
    return k;
}

static int glyph_index(int font, uint32_t c) {
    if (font != UI_FONT_ICONS && c >= 0x20 && c <= 0x7E) return (int)c - 0x20;
    const std::vector<int32_t>& set = ui_glyph_set(font);
    auto it = std::find(set.begin(), set.end(), (int32_t)c);
    if (it != set.end()) return (int)(it - set.begin());
    return font == UI_FONT_ICONS ? -1 : UI_TEXT_QUESTION_MARK;
}

float ui_draw_text(int font, float size, float x, float y, const char* text,
                   const SDL_FColor& color, float tracking, bool draw) {
    if (!ui_fonts_ready()) return 0.0f;
    if (ui_output_empty()) draw = false;
    if (draw && ui_render.recording) {
        ui_record(UiOp::text, {size, x, y, tracking}, color, {}, font, 0, nullptr, text);
        draw = false;
    }
    const float s = ui_scale();
    const int p = ui_pixel_size(size);
    const GlyphAtlas* atlas = ui_glyph_atlas(font, p);
    const FontSlot& slot = ui_render.ui_fonts[font];
    // The pen runs from 0 and the quads are moved by the start, so that a measure at x = 0 and a
    // drawing anywhere add up the same floats.
    const float start = x * s;
    float pen = 0.0f;
    // The capitals' middle sits on y: the baseline is half a cap height below, on a whole pixel.
    float baseline = roundf(y * s + ui_render.ui_y_offset + (float)p * slot.cap_ratio * 0.5f);
    std::vector<SDL_Vertex>& vertices = ui_render.text_vertices;
    std::vector<int>& indices = ui_render.text_indices;
    vertices.clear();
    indices.clear();
    uint32_t previous = 0;
    for (const char* c = text; *c;) {
        uint32_t cp = ui_utf8_next(c);
        if (previous != 0)
            pen += (float)kerning(font, previous, cp) * atlas->scale;
        previous = cp;
        int index = glyph_index(font, cp);
        if (index < 0) continue;   // an icon-font character outside its set: skipped whole
        stbtt_aligned_quad q;
        float qy = baseline;
        stbtt_GetPackedQuad(atlas->glyphs.data(), atlas->width, atlas->height, index, &pen, &qy, &q, 0);
        if (draw && q.x1 > q.x0) ui_push_glyph_quad(vertices, indices, q, color, start, 0.0f);
        pen += tracking * s;
    }
    if (draw && !indices.empty() && atlas->texture)
        SDL_RenderGeometry(ui_render.ui_renderer, atlas->texture, vertices.data(), (int)vertices.size(),
                           indices.data(), (int)indices.size());
    // Tracking follows every character but the last.
    float t = *text ? tracking * s : 0.0f;
    return (pen - t) / s;
}

float ui_draw_text_aligned(int font, float size, float x, float y, const char* text,
                           const SDL_FColor& color, int align, float tracking) {
    if (align != 0) {
        float w = ui_draw_text(font, size, 0.0f, 0.0f, text, color, tracking, false);
        x -= align == 1 ? w * 0.5f : w;
    }
    return ui_draw_text(font, size, x, y, text, color, tracking, true);
}

float ui_text_width(int font, float size, const char* text, float tracking) {
    return ui_draw_text(font, size, 0.0f, 0.0f, text, SDL_FColor{0, 0, 0, 0}, tracking, false);
}

void ui_draw_icon(int32_t code_point, float size, float x, float y, const SDL_FColor& color) {
    if (!ui_fonts_ready() || ui_output_empty()) return;
    if (ui_render.recording) return ui_record(UiOp::icon, {size, x, y}, color, {}, 0, code_point);
    const GlyphAtlas* atlas = ui_glyph_atlas(UI_FONT_ICONS, ui_pixel_size(size));
    int index = glyph_index(UI_FONT_ICONS, (uint32_t)code_point);
    if (index < 0 || !atlas->texture) return;
    stbtt_aligned_quad q;
    float px = 0.0f, py = 0.0f;
    // Whole-pixel quad, then its centre moved onto the point by whole pixels.
    stbtt_GetPackedQuad(atlas->glyphs.data(), atlas->width, atlas->height, index, &px, &py, &q, 1);
    float dx = roundf(x * ui_scale() - (q.x0 + q.x1) * 0.5f);
    float dy = roundf(y * ui_scale() + ui_render.ui_y_offset - (q.y0 + q.y1) * 0.5f);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    ui_push_glyph_quad(vertices, indices, q, color, dx, dy);
    SDL_RenderGeometry(ui_render.ui_renderer, atlas->texture, vertices.data(), 4, indices.data(), 6);
}

void ui_push_glyph_quad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                        const stbtt_aligned_quad& q, const SDL_FColor& color, float dx, float dy) {
    int m = (int)vertices.size();
    vertices.push_back({{q.x0 + dx, q.y0 + dy}, color, {q.s0, q.t0}});
    vertices.push_back({{q.x1 + dx, q.y0 + dy}, color, {q.s1, q.t0}});
    vertices.push_back({{q.x1 + dx, q.y1 + dy}, color, {q.s1, q.t1}});
    vertices.push_back({{q.x0 + dx, q.y1 + dy}, color, {q.s0, q.t1}});
    indices.insert(indices.end(), {m, m + 1, m + 2, m, m + 2, m + 3});
}

void ui_draw_rounded_image(SDL_Texture* texture, float x, float y, float w, float h, float radius,
                           float alpha) {
    if (ui_output_empty()) return;
    if (ui_render.recording) return ui_record(UiOp::image, {x, y, w, h, radius, alpha}, {}, {}, 0, 0, texture);
    const float s = ui_scale(), o = ui_render.ui_y_offset;
    std::vector<SDL_FPoint> inner, outer;
    ui_rounded_rect_points(x, y, w, h, radius, -0.5f, inner);
    ui_rounded_rect_points(x, y, w, h, radius, 0.5f, outer);
    int n = (int)inner.size();
    const float left = x * s, top = y * s + o, width = w * s, height = h * s;
    auto uv = [&](SDL_FPoint p) {
        return SDL_FPoint{std::clamp((p.x - left) / width, 0.0f, 1.0f),
                          std::clamp((p.y - top) / height, 0.0f, 1.0f)};
    };
    const SDL_FColor solid{1, 1, 1, alpha}, clear{1, 1, 1, 0};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(3 * n + 1);
    indices.reserve(9 * n);
    SDL_FPoint centre{(x + w * 0.5f) * s, (y + h * 0.5f) * s + o};
    vertices.push_back({centre, solid, uv(centre)});
    for (const SDL_FPoint& p : inner) vertices.push_back({p, solid, uv(p)});
    for (int i = 0; i < n; i++) {
        vertices.push_back({inner[i], solid, uv(inner[i])});
        vertices.push_back({outer[i], clear, uv(outer[i])});
    }
    for (int i = 0; i < n; i++) indices.insert(indices.end(), {0, i + 1, (i + 1) % n + 1});
    int b = n + 1;
    for (int i = 0; i < n; i++) {
        int j = (i + 1) % n;
        indices.insert(indices.end(), {b + 2 * i, b + 2 * i + 1, b + 2 * j + 1,
                                       b + 2 * i, b + 2 * j + 1, b + 2 * j});
    }
    SDL_RenderGeometry(ui_render.ui_renderer, texture, vertices.data(), (int)vertices.size(), indices.data(),
                       (int)indices.size());
}
