// Interface renderer: set-up, design space and shapes.
#include "ui/render.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include "ui/fonts_data.h"
#include "ui/render_layer.h"

using namespace sdl3;

UiRender ui_render;

bool ui_init(SDL_Renderer* renderer) {
    static const UiFontFile files[UI_FONT_COUNT] = {
        {"Inter Regular", font_inter_regular, font_inter_regular_size},
        {"Inter SemiBold", font_inter_semibold, font_inter_semibold_size},
        {"Material Symbols Rounded", font_icons, font_icons_size},
    };
    return ui_init_fonts(renderer, files);
}

static int font_units_per_em(const stbtt_fontinfo& info) {
    // 'head' table, unitsPerEm: big-endian 16 bits at byte 18.
    const unsigned char* p = info.data + info.head + 18;
    return (p[0] << 8) | p[1];
}

bool ui_init_fonts(SDL_Renderer* renderer, const UiFontFile (&files)[UI_FONT_COUNT]) {
    ui_render.ui_renderer = renderer;
    ui_render.ui_init_count++;
    ui_glyph_atlas_forget();
    ui_shape_masks_forget();
    ui_render.fonts_good = false;
    ui_render.failed_font = nullptr;
    for (int f = 0; f < UI_FONT_COUNT; f++) {
        FontSlot& slot = ui_render.ui_fonts[f];
        slot.data = files[f].data;
        // stb_truetype trusts the file's offsets: refuse anything too short to hold its header
        // and table directory before handing it over.
        bool fits = files[f].size >= 12 &&
                    files[f].size >= 12 + 16ul * ((files[f].data[4] << 8) | files[f].data[5]);
        if (!fits || !stbtt_InitFont(&slot.info, slot.data, 0) || slot.info.head == 0 ||
            font_units_per_em(slot.info) == 0) {
            slot = FontSlot{};
            ui_render.failed_font = files[f].name;
            return false;
        }
        int glyph = stbtt_FindGlyphIndex(&slot.info, 'H');
        int x0, y0, x1, y1;
        if (stbtt_GetGlyphBox(&slot.info, glyph, &x0, &y0, &x1, &y1))
            slot.cap_ratio = (1.0f / (float)font_units_per_em(slot.info)) * (float)y1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ui_render.fonts_good = true;
    return true;
}

const char* ui_font_error() { return ui_render.failed_font; }
bool ui_fonts_ready() { return ui_render.fonts_good; }

void ui_set_viewport(int width, int height) {
    float w = (float)width, h = (float)height;
    ui_render.ui_output_width = width;
    ui_render.ui_output_height = height;
    ui_render.ui_frame_counter++;
    // A minimised window, or a back-end reporting no pixels: nothing is drawn, and the design
    // space keeps its last size, so that measuring stays finite (a scale of 0 divides by zero).
    ui_render.empty_output = width <= 0 || height <= 0;
    if (ui_render.empty_output) return;
    float scale = h / 1080.0f;
    if (w / scale < 1500.0f) scale = w / 1500.0f;
    ui_render.scale = scale;
    ui_render.design_width = w / scale;
    ui_render.ui_y_offset = (scale * -1080.0f + h) * 0.5f;
}

bool ui_output_empty() { return ui_render.empty_output; }

float ui_scale() { return ui_render.scale; }
float ui_design_width() { return ui_render.design_width; }

// ---- Outlines and bands ----

int ui_arc_segments(float radius_pixels) {
    return std::clamp((int)(radius_pixels / 3.0f) + 3, 3, 14);
}

// The box an outline follows, in pixels: edges grown by offset, and the corner radius.
struct OutlineBox {
    float left, top, right, bottom, r;
};

static OutlineBox outline_box(float x, float y, float w, float h, float radius, float offset) {
    const float s = ui_render.scale, yo = ui_render.ui_y_offset, d = offset;
    OutlineBox b{x * s - d, y * s + yo - d, (x + w) * s + d, (y + h) * s + yo + d, 0};
    b.r = std::max(0.0f, std::min(std::min(b.right - b.left, b.bottom - b.top) * 0.5f, radius * s + d));
    return b;
}

void ui_rounded_rect_points(float x, float y, float w, float h, float radius, float offset,
                            std::vector<SDL_FPoint>& out) {
    const OutlineBox b = outline_box(x, y, w, h, radius, offset);
    const float r = b.r;
    out.clear();
    int n = ui_arc_segments(radius * ui_render.scale);
    const SDL_FPoint centres[4] = {
        {b.right - r, b.top + r}, {b.right - r, b.bottom - r}, {b.left + r, b.bottom - r}, {b.left + r, b.top + r}};
    // Each arc starts and ends exactly on the box's edges, so straight edges stay straight.
    const SDL_FPoint axis[5] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const float quarter = 1.57079632679f;
    for (int k = 0; k < 4; k++)
        for (int j = 0; j <= n; j++) {
            float angle = ((float)j / (float)n + (float)(k - 1)) * quarter;
            SDL_FPoint u = j == 0 ? axis[k] : j == n ? axis[k + 1] : SDL_FPoint{cosf(angle), sinf(angle)};
            out.push_back({centres[k].x + r * u.x, centres[k].y + r * u.y});
        }
}

void ui_stitch_outlines(const std::vector<SDL_FPoint>& a, const std::vector<SDL_FPoint>& b,
                        const SDL_FColor& color_a, const SDL_FColor& color_b,
                        std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    int m = (int)a.size();
    if (m <= 0) return;
    int base = (int)vertices.size();
    for (int i = 0; i < m; i++) {
        vertices.push_back({a[i], color_a, {0, 0}});
        vertices.push_back({b[i], color_b, {0, 0}});
    }
    for (int i = 0; i < m; i++) {
        int j = (i + 1) % m;
        indices.insert(indices.end(), {base + 2 * i, base + 2 * i + 1, base + 2 * j + 1,
                                       base + 2 * i, base + 2 * j + 1, base + 2 * j});
    }
}

static SDL_FColor with_alpha(const SDL_FColor& c, float factor) {
    return {c.r, c.g, c.b, c.a * factor};
}

static void draw_geometry(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    if (!indices.empty())
        SDL_RenderGeometry(ui_render.ui_renderer, nullptr, vertices.data(), (int)vertices.size(),
                           indices.data(), (int)indices.size());
}

// ---- Filled shapes ----

// A colour ramp along one axis, in pixels; the length may be negative (a ramp running up or left).
struct Ramp {
    SDL_FColor from, to;
    float start, length;
    SDL_FColor at(float p) const {
        float t = std::clamp((p - start) / length, 0.0f, 1.0f);
        return SDL_FColor{from.r + t * (to.r - from.r), from.g + t * (to.g - from.g), from.b + t * (to.b - from.b),
                          from.a + t * (to.a - from.a)};
    }
    bool plain() const { return from.r == to.r && from.g == to.g && from.b == to.b && from.a == to.a; }
};

// One shape's triangles and whole-pixel fills, drawn with one geometry call and then the fills.
// SDL's software renderer blends each triangle through a temporary as large as its bounding box,
// so large areas go to fills (blended in place) and triangles stay thin or small. The same
// renderer draws two consecutive triangles that make an axis-aligned quad of one colour as a
// filled rectangle at least a pixel wide and high: the slivers' first triangles all go before
// their second ones, and empty slivers are left out, so none grows into a covered pixel.
struct ShapeBatch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<std::array<int, 4>> slivers;
    std::vector<std::pair<SDL_FRect, SDL_FColor>> fills;

    int vertex(float x, float y, const SDL_FColor& c) {
        vertices.push_back({{x, y}, c, {0, 0}});
        return (int)vertices.size() - 1;
    }
    // [x0, x1] x [y0, y1] coloured by the ramp along y (vertical) or x.
    void sliver(float x0, float y0, float x1, float y1, const Ramp& ramp, bool vertical) {
        if (x1 <= x0 || y1 <= y0) return;
        auto c = [&](float x, float y) { return ramp.at(vertical ? y : x); };
        slivers.push_back({vertex(x0, y0, c(x0, y0)), vertex(x1, y0, c(x1, y0)), vertex(x1, y1, c(x1, y1)),
                           vertex(x0, y1, c(x0, y1))});
    }
    // The whole pixels of the band filled (one fill, or one per row or column along the ramp,
    // in the colour of its centre), the fractions around them as slivers.
    void band(float x0, float y0, float x1, float y1, const Ramp& ramp, bool vertical) {
        const float fx0 = std::ceil(x0), fy0 = std::ceil(y0), fx1 = std::floor(x1), fy1 = std::floor(y1);
        if (fx1 <= fx0 || fy1 <= fy0) {
            sliver(x0, y0, x1, y1, ramp, vertical);
            return;
        }
        if (ramp.plain()) fills.push_back({{fx0, fy0, fx1 - fx0, fy1 - fy0}, ramp.from});
        else if (vertical)
            for (float y = fy0; y < fy1; y++) fills.push_back({{fx0, y, fx1 - fx0, 1}, ramp.at(y + 0.5f)});
        else
            for (float x = fx0; x < fx1; x++) fills.push_back({{x, fy0, 1, fy1 - fy0}, ramp.at(x + 0.5f)});
        sliver(x0, y0, x1, fy0, ramp, vertical);
        sliver(x0, fy1, x1, y1, ramp, vertical);
        sliver(x0, fy0, fx0, fy1, ramp, vertical);
        sliver(fx1, fy0, x1, fy1, ramp, vertical);
    }
    void draw() {
        std::vector<int> all;
        all.reserve(6 * slivers.size() + indices.size());
        for (const auto& q : slivers) all.insert(all.end(), {q[0], q[1], q[2]});
        for (const auto& q : slivers) all.insert(all.end(), {q[0], q[2], q[3]});
        all.insert(all.end(), indices.begin(), indices.end());
        draw_geometry(vertices, all);
        for (const auto& [r, c] : fills) {
            SDL_SetRenderDrawColorFloat(ui_render.ui_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(ui_render.ui_renderer, &r);
        }
    }
};

// The inside of a box, the area its inner outline encloses, in pixels: the four corners as fans
// from their centres and the cross between them as bands.
static void interior(const OutlineBox& b, const std::vector<SDL_FPoint>& inner, const Ramp& ramp, ShapeBatch& out) {
    const float cl = b.left + b.r, cr = b.right - b.r, ct = b.top + b.r, cb = b.bottom - b.r;
    out.band(cl, b.top, cr, ct, ramp, true);          // between the top corners
    out.band(b.left, ct, b.right, cb, ramp, true);    // the full-width middle
    out.band(cl, cb, cr, b.bottom, ramp, true);       // between the bottom corners
    if (b.r <= 0) return;
    const int per = (int)inner.size() / 4;
    const SDL_FPoint centres[4] = {{cr, ct}, {cr, cb}, {cl, cb}, {cl, ct}};
    for (int k = 0; k < 4; k++) {
        int c = out.vertex(centres[k].x, centres[k].y, ramp.at(centres[k].y)), first = c + 1;
        for (int j = 0; j < per; j++) {
            const SDL_FPoint& p = inner[(size_t)(k * per + j)];
            out.vertex(p.x, p.y, ramp.at(p.y));
        }
        for (int j = 0; j + 1 < per; j++) out.indices.insert(out.indices.end(), {c, first + j, first + j + 1});
    }
}

void ui_rounded_rect_gradient(float x, float y, float w, float h, float radius,
                              const SDL_FColor& top, const SDL_FColor& bottom) {
    if (ui_render.empty_output) return;
    if (ui_render.recording) return ui_record(UiOp::gradient, {x, y, w, h, radius}, top, bottom);
    const float s = ui_render.scale, yo = ui_render.ui_y_offset;
    std::vector<SDL_FPoint> inner, outer;
    ui_rounded_rect_points(x, y, w, h, radius, -0.5f, inner);
    ui_rounded_rect_points(x, y, w, h, radius, 0.5f, outer);
    int n = (int)inner.size();
    // The ramp runs over the rectangle's own rows, not the grown ones.
    const Ramp ramp{top, bottom, y * s + yo, std::max(h * s, 1.0f)};
    ShapeBatch batch;
    batch.vertices.reserve(5 * n + 48);
    interior(outline_box(x, y, w, h, radius, -0.5f), inner, ramp, batch);
    // Fringe: each outer point fades out the colour of the inner point of its index.
    int base = (int)batch.vertices.size();
    for (int i = 0; i < n; i++) {
        SDL_FColor c = ramp.at(inner[i].y);
        batch.vertex(inner[i].x, inner[i].y, c);
        batch.vertex(outer[i].x, outer[i].y, with_alpha(c, 0.0f));
    }
    for (int i = 0; i < n; i++) {
        int j = (i + 1) % n;
        batch.indices.insert(batch.indices.end(), {base + 2 * i, base + 2 * i + 1, base + 2 * j + 1,
                                                   base + 2 * i, base + 2 * j + 1, base + 2 * j});
    }
    batch.draw();
}

// ---- Cached masks ----

// One-colour boxes and rings are drawn as a texture of white texels carrying the shape's coverage
// in alpha, tinted by colour and alpha modulation. SDL's software renderer blends every triangle
// through a temporary surface, which costs far more than the pixels of a small box; a mask is one
// blit. Masks are cached by size, radius, thickness and the box's position within its first
// pixel, and dropped on a miss once unused for UI_MASK_MAX_AGE frames (an animated box makes
// a new one each frame while it moves).
namespace {

constexpr int UI_MASK_MAX_AGE = 2;
constexpr int UI_MASK_MAX_PIXELS = 1 << 14;

// Coverage of the pixel whose centre is (px, py) by the box [0, w] x [0, h] with corner radius r,
// or by its edge band t wide when t > 0: the distance to the outline fades over one pixel, full
// half a pixel inside it and nothing half a pixel outside, as the outlines' fringes do.
float mask_coverage(float px, float py, float w, float h, float r, float t) {
    const float qx = px - std::clamp(px, r, w - r), qy = py - std::clamp(py, r, h - r);
    const float d = qx != 0.0f || qy != 0.0f ? std::sqrt(qx * qx + qy * qy) - r
                                             : -std::min(std::min(px, w - px), std::min(py, h - py));
    float a = 0.5f - d;
    if (t > 0.0f) a = std::min(a, d + t + 0.5f);
    return std::clamp(a, 0.0f, 1.0f);
}

ShapeMask make_mask(const ShapeMaskKey& key) {
    const auto [fx, fy, w, h, r, t] = key;
    ShapeMask mask{nullptr, (int)std::ceil(fx + w + 1.0f) + 1, (int)std::ceil(fy + h + 1.0f) + 1, ui_render.ui_frame_counter, {}};
    std::vector<uint32_t> texels((size_t)mask.width * (size_t)mask.height);
    mask.coverage.resize(texels.size());
    // Texel (i, j)'s centre sits at (i + 0.5, j + 0.5) - (fx + 1, fy + 1) from the box's corner.
    for (int j = 0; j < mask.height; j++)
        for (int i = 0; i < mask.width; i++) {
            size_t k = (size_t)j * (size_t)mask.width + (size_t)i;
            mask.coverage[k] = (uint8_t)std::lround(mask_coverage((float)i - 0.5f - fx, (float)j - 0.5f - fy, w, h, r, t) * 255.0f);
            texels[k] = (uint32_t)mask.coverage[k] << 24 | 0xFFFFFFu;
        }
    mask.texture = SDL_CreateTexture(ui_render.ui_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, mask.width,
                                     mask.height);
    if (mask.texture) {
        SDL_UpdateTexture(mask.texture, nullptr, texels.data(), mask.width * 4);
        SDL_SetTextureBlendMode(mask.texture, SDL_BLENDMODE_BLEND);
    }
    return mask;
}

// Draws the box (design units) as a mask; false when it is no case for one (too small or too
// large, or no texture could be made), leaving the drawing to the outlines. A large filled box
// is cut from the mask of a smaller one with the same corners: the columns and rows between its
// corners repeat the smaller one's middle column and row, so they are drawn as fills.
bool draw_mask(float x, float y, float w, float h, float radius, float thickness, const SDL_FColor& color) {
    const float s = ui_render.scale;
    const float left = x * s, top = y * s + ui_render.ui_y_offset, pw = w * s, ph = h * s;
    if (!(pw >= 1.0f && ph >= 1.0f)) return false;
    const float ox = std::floor(left), oy = std::floor(top);
    const float r = std::max(0.0f, std::min(std::min(pw, ph) * 0.5f, radius * s));
    float n = 0.0f, m = 0.0f;   // whole columns and rows left out of the mask
    if ((pw + 4.0f) * (ph + 4.0f) > (float)UI_MASK_MAX_PIXELS) {
        // Beyond the corners the inside is full only when the radius reaches half a pixel.
        if (thickness > 0.0f || r < 0.5f) return false;
        const float corner = 2.0f * (std::ceil(r) + 3.0f);
        n = std::max(0.0f, std::floor(pw - corner));
        m = std::max(0.0f, std::floor(ph - corner));
        if ((pw - n + 4.0f) * (ph - m + 4.0f) > (float)UI_MASK_MAX_PIXELS) return false;
    }
    const ShapeMaskKey key{left - ox, top - oy, pw - n, ph - m, r, thickness};
    auto it = ui_render.shape_masks.find(key);
    if (it == ui_render.shape_masks.end()) {
        for (auto i = ui_render.shape_masks.begin(); i != ui_render.shape_masks.end();)
            if (ui_render.ui_frame_counter - i->second.last_used_frame > UI_MASK_MAX_AGE) {
                if (i->second.texture) SDL_DestroyTexture(i->second.texture);
                i = ui_render.shape_masks.erase(i);
            } else
                ++i;
        // Still full (box sizes follow outside input such as key names): the least recently used goes.
        if (ui_render.shape_masks.size() >= UI_MASK_MAX_COUNT) {
            auto oldest = ui_render.shape_masks.begin();
            for (auto i = ui_render.shape_masks.begin(); i != ui_render.shape_masks.end(); ++i)
                if (i->second.last_used_frame < oldest->second.last_used_frame) oldest = i;
            if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
            ui_render.shape_masks.erase(oldest);
        }
        it = ui_render.shape_masks.emplace(key, make_mask(key)).first;
    }
    ShapeMask& mask = it->second;
    mask.last_used_frame = ui_render.ui_frame_counter;
    if (!mask.texture) return false;
    auto byte = [](float c) { return (uint8_t)std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    SDL_SetTextureColorMod(mask.texture, byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaModFloat(mask.texture, color.a);
    const float x0 = ox - 1.0f, y0 = oy - 1.0f;
    if (n == 0.0f && m == 0.0f) {
        const SDL_FRect dst{x0, y0, (float)mask.width, (float)mask.height};
        SDL_RenderTexture(ui_render.ui_renderer, mask.texture, nullptr, &dst);
        return true;
    }
    // The mask split at its middle texel (a, b); the left-out columns go in before column a,
    // the rows before row b.
    const int a = mask.width / 2, b = mask.height / 2;
    for (int part = 0; part < 4; part++) {
        const int i = part & 1 ? a : 0, j = part & 2 ? b : 0;
        const SDL_FRect src{(float)i, (float)j, (float)(part & 1 ? mask.width - a : a), (float)(part & 2 ? mask.height - b : b)};
        const SDL_FRect dst{x0 + (float)i + (part & 1 ? n : 0.0f), y0 + (float)j + (part & 2 ? m : 0.0f), src.w, src.h};
        SDL_RenderTexture(ui_render.ui_renderer, mask.texture, &src, &dst);
    }
    auto cover = [&](int i, int j) { return mask.coverage[(size_t)j * (size_t)mask.width + (size_t)i]; };
    auto fill = [&](uint8_t c, const SDL_FRect& rect) {
        if (c == 0 || rect.w <= 0.0f || rect.h <= 0.0f) return;
        SDL_SetRenderDrawColorFloat(ui_render.ui_renderer, color.r, color.g, color.b, color.a * (float)c / 255.0f);
        SDL_RenderFillRect(ui_render.ui_renderer, &rect);
    };
    // Runs of equal coverage along the middle column (rows above and below the left-out ones,
    // n columns wide), then along the middle row (m rows high).
    for (int j0 = 0; j0 < mask.height;) {
        int j1 = j0 + 1;
        while (j1 < mask.height && j1 != b && cover(a, j1) == cover(a, j0)) j1++;
        fill(cover(a, j0), {x0 + (float)a, y0 + (float)j0 + (j0 >= b ? m : 0.0f), n, (float)(j1 - j0)});
        j0 = j1;
    }
    for (int i0 = 0; i0 < mask.width;) {
        int i1 = i0 + 1;
        while (i1 < mask.width && i1 != a && cover(i1, b) == cover(i0, b)) i1++;
        fill(cover(i0, b), {x0 + (float)i0 + (i0 >= a ? n : 0.0f), y0 + (float)b, (float)(i1 - i0), m});
        i0 = i1;
    }
    fill(cover(a, b), {x0 + (float)a, y0 + (float)b, n, m});
    return true;
}

}  // namespace

void ui_shape_masks_forget() {
    // As the glyph atlases: the textures went with their renderer.
    ui_render.shape_masks.clear();
}

size_t ui_shape_mask_count() { return ui_render.shape_masks.size(); }

void ui_rounded_rect(float x, float y, float w, float h, float radius, const SDL_FColor& color) {
    if (ui_render.empty_output) return;
    if (ui_render.recording) return ui_record(UiOp::rect, {x, y, w, h, radius}, color);
    if (!(color.a > 0.0f)) return;
    if (!draw_mask(x, y, w, h, radius, 0.0f, color)) ui_rounded_rect_gradient(x, y, w, h, radius, color, color);
}

void ui_rounded_rect_ring(float x, float y, float w, float h, float radius, float thickness,
                          const SDL_FColor& color) {
    if (ui_render.empty_output) return;
    if (ui_render.recording) return ui_record(UiOp::ring, {x, y, w, h, radius, thickness}, color);
    float t = std::max(thickness * ui_render.scale, 1.0f);
    if (!(color.a > 0.0f) || draw_mask(x, y, w, h, radius, t, color)) return;
    std::vector<SDL_FPoint> a, b, c, d;
    ui_rounded_rect_points(x, y, w, h, radius, 0.5f, a);
    ui_rounded_rect_points(x, y, w, h, radius, -0.5f, b);
    ui_rounded_rect_points(x, y, w, h, radius, 0.5f - t, c);
    ui_rounded_rect_points(x, y, w, h, radius, -0.5f - t, d);
    SDL_FColor clear = with_alpha(color, 0.0f);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(6 * a.size());
    indices.reserve(18 * a.size());
    ui_stitch_outlines(b, a, color, clear, vertices, indices);   // outer fringe, on the edge
    ui_stitch_outlines(c, b, color, color, vertices, indices);   // the solid band
    ui_stitch_outlines(c, d, color, clear, vertices, indices);   // inner fringe
    draw_geometry(vertices, indices);
}

// Two bands out from the edge: color to 0.35 of it over the first 0.35 of the spread, then to
// nothing. The corners are stitched arcs; the straight sides are bands graded across their width.
void ui_rounded_rect_glow(float x, float y, float w, float h, float radius, float spread,
                          const SDL_FColor& color) {
    if (ui_render.empty_output) return;
    if (ui_render.recording) return ui_record(UiOp::glow, {x, y, w, h, radius, spread}, color);
    const float sp = spread * ui_render.scale;
    const float offsets[3] = {0.0f, 0.35f * sp, sp};
    const SDL_FColor colors[3] = {color, with_alpha(color, 0.35f), with_alpha(color, 0.0f)};
    std::vector<SDL_FPoint> p[3];
    OutlineBox box[3];
    for (int i = 0; i < 3; i++) {
        ui_rounded_rect_points(x, y, w, h, radius, offsets[i], p[i]);
        box[i] = outline_box(x, y, w, h, radius, offsets[i]);
    }
    ShapeBatch batch;
    const int per = (int)p[0].size() / 4;
    // Every outline's corners share their centres.
    const float cl = box[0].left + box[0].r, cr = box[0].right - box[0].r;
    const float ct = box[0].top + box[0].r, cb = box[0].bottom - box[0].r;
    for (int i = 0; i < 2; i++) {
        const OutlineBox &a = box[i], &b = box[i + 1];
        const SDL_FColor &ca = colors[i], &cb_ = colors[i + 1];
        for (int k = 0; k < 4; k++)
            for (int j = 0; j + 1 < per; j++) {
                const SDL_FPoint &a0 = p[i][(size_t)(k * per + j)], &a1 = p[i][(size_t)(k * per + j + 1)];
                const SDL_FPoint &b0 = p[i + 1][(size_t)(k * per + j)], &b1 = p[i + 1][(size_t)(k * per + j + 1)];
                int v0 = batch.vertex(a0.x, a0.y, ca), v1 = batch.vertex(b0.x, b0.y, cb_);
                int v2 = batch.vertex(b1.x, b1.y, cb_), v3 = batch.vertex(a1.x, a1.y, ca);
                batch.indices.insert(batch.indices.end(), {v0, v1, v2, v0, v2, v3});
            }
        batch.band(cl, b.top, cr, a.top, Ramp{cb_, ca, b.top, a.top - b.top}, true);
        batch.band(cl, a.bottom, cr, b.bottom, Ramp{ca, cb_, a.bottom, b.bottom - a.bottom}, true);
        batch.band(b.left, ct, a.left, cb, Ramp{cb_, ca, b.left, a.left - b.left}, false);
        batch.band(a.right, ct, b.right, cb, Ramp{ca, cb_, a.right, b.right - a.right}, false);
    }
    batch.draw();
}

// ---- Pixel-snapped fills ----

void ui_fill_screen(const SDL_FColor& color) {
    if (ui_render.empty_output) return;
    if (ui_render.recording) return ui_record(UiOp::fill_screen, {}, color);
    SDL_SetRenderDrawColorFloat(ui_render.ui_renderer, color.r, color.g, color.b, color.a);
    SDL_FRect r{0, 0, (float)ui_render.ui_output_width, (float)ui_render.ui_output_height};
    SDL_RenderFillRect(ui_render.ui_renderer, &r);
}

void ui_dot_grid(float x, float y, float w, float h, float spacing, float dot_size,
                 const SDL_FColor& color) {
    if (ui_render.empty_output) return;
    if (ui_render.recording) return ui_record(UiOp::dots, {x, y, w, h, spacing, dot_size}, color);
    const float s = ui_render.scale, yo = ui_render.ui_y_offset;
    std::vector<SDL_FRect> dots;
    // A spacing of 0 or less would never leave the loop: such a grid has no dots.
    if (spacing > 0.0f) {
        float size = std::max(std::round(dot_size * s), 1.0f);
        for (float ty = y + spacing / 2; ty < y + h; ty += spacing)
            for (float tx = x + spacing / 2; tx < x + w; tx += spacing)
                dots.push_back({std::round(tx * s), std::round(ty * s + yo), size, size});
    }
    SDL_SetRenderDrawColorFloat(ui_render.ui_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRects(ui_render.ui_renderer, dots.data(), (int)dots.size());
}

void ui_hline(float x, float y, float length, const SDL_FColor& color) {
    if (ui_render.empty_output) return;
    if (ui_render.recording) return ui_record(UiOp::hline, {x, y, length}, color);
    const float s = ui_render.scale;
    SDL_SetRenderDrawColorFloat(ui_render.ui_renderer, color.r, color.g, color.b, color.a);
    SDL_FRect r{std::round(x * s), std::round(y * s + ui_render.ui_y_offset), std::round(length * s), 1.0f};
    SDL_RenderFillRect(ui_render.ui_renderer, &r);
}

void ui_line(float x0, float y0, float x1, float y1, float thickness, const SDL_FColor& color) {
    if (ui_render.empty_output) return;
    if (ui_render.recording) return ui_record(UiOp::line, {x0, y0, x1, y1, thickness}, color);
    const float s = ui_render.scale, yo = ui_render.ui_y_offset;
    SDL_FPoint p0{x0 * s, y0 * s + yo}, p1{x1 * s, y1 * s + yo};
    float dx = p1.x - p0.x, dy = p1.y - p0.y;
    float len2 = dx * dx + dy * dy;
    if (len2 == 0.0f) return;
    float len = std::sqrt(len2);
    float nx = -dy / len, ny = dx / len;
    float hw = std::max(thickness * s * 0.5f, 0.5f);
    const float offsets[4] = {-hw - 0.5f, -hw + 0.5f, hw - 0.5f, hw + 0.5f};
    SDL_FColor clear = with_alpha(color, 0.0f);
    SDL_Vertex vertices[8];
    for (int k = 0; k < 4; k++) {
        SDL_FColor c = (k == 0 || k == 3) ? clear : color;
        vertices[2 * k] = {{p0.x + offsets[k] * nx, p0.y + offsets[k] * ny}, c, {0, 0}};
        vertices[2 * k + 1] = {{p1.x + offsets[k] * nx, p1.y + offsets[k] * ny}, c, {0, 0}};
    }
    int indices[18];
    for (int i = 0; i < 3; i++) {
        int* q = indices + 6 * i;
        q[0] = 2 * i; q[1] = 2 * i + 1; q[2] = 2 * i + 3;
        q[3] = 2 * i; q[4] = 2 * i + 3; q[5] = 2 * i + 2;
    }
    SDL_RenderGeometry(ui_render.ui_renderer, nullptr, vertices, 8, indices, 18);
}
