// Interface renderer: set-up, design space and shapes.
#include "ui/render.h"
#include <algorithm>
#include <cmath>
#include "ui/fonts_data.h"

using namespace sdl3;

SDL_Renderer* ui_renderer = nullptr;
FontSlot ui_fonts[UI_FONT_COUNT] = {};
int ui_output_width = 0, ui_output_height = 0;
float ui_y_offset = 0.0f;
int ui_frame_counter = 0;

static float ui_scale_value = 1.0f;
static float ui_design_width_value = 1920.0f;
static const char* ui_failed_font = nullptr;
static bool ui_fonts_good = false;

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
    ui_renderer = renderer;
    ui_glyph_atlas_forget();
    ui_fonts_good = false;
    ui_failed_font = nullptr;
    for (int f = 0; f < UI_FONT_COUNT; f++) {
        FontSlot& slot = ui_fonts[f];
        slot.data = files[f].data;
        // stb_truetype trusts the file's offsets: refuse anything too short to hold its header
        // and table directory before handing it over.
        bool fits = files[f].size >= 12 &&
                    files[f].size >= 12 + 16ul * ((files[f].data[4] << 8) | files[f].data[5]);
        if (!fits || !stbtt_InitFont(&slot.info, slot.data, 0) || slot.info.head == 0 ||
            font_units_per_em(slot.info) == 0) {
            slot = FontSlot{};
            ui_failed_font = files[f].name;
            return false;
        }
        int glyph = stbtt_FindGlyphIndex(&slot.info, 'H');
        int x0, y0, x1, y1;
        if (stbtt_GetGlyphBox(&slot.info, glyph, &x0, &y0, &x1, &y1))
            slot.cap_ratio = (1.0f / (float)font_units_per_em(slot.info)) * (float)y1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ui_fonts_good = true;
    return true;
}

const char* ui_font_error() { return ui_failed_font; }
bool ui_fonts_ready() { return ui_fonts_good; }

void ui_set_viewport(int width, int height) {
    float w = (float)width, h = (float)height;
    ui_output_width = width;
    ui_output_height = height;
    float scale = h / 1080.0f;
    if (w / scale < 1500.0f) scale = w / 1500.0f;
    ui_scale_value = scale;
    ui_design_width_value = w / scale;
    ui_y_offset = (scale * -1080.0f + h) * 0.5f;
    ui_frame_counter++;
}

float ui_scale() { return ui_scale_value; }
float ui_design_width() { return ui_design_width_value; }

// ---- Outlines and bands ----

int ui_arc_segments(float radius_pixels) {
    return std::clamp((int)(radius_pixels / 3.0f) + 3, 3, 14);
}

void ui_rounded_rect_points(float x, float y, float w, float h, float radius, float offset,
                            std::vector<SDL_FPoint>& out) {
    const float s = ui_scale_value, yo = ui_y_offset, d = offset;
    out.clear();
    float left = x * s - d, top = y * s + yo - d;
    float right = (x + w) * s + d, bottom = (y + h) * s + yo + d;
    float r = std::max(0.0f, std::min(std::min(right - left, bottom - top) * 0.5f, radius * s + d));
    int n = ui_arc_segments(radius * s);
    const SDL_FPoint centres[4] = {
        {right - r, top + r}, {right - r, bottom - r}, {left + r, bottom - r}, {left + r, top + r}};
    const float quarter = 1.57079632679f;
    for (int k = 0; k < 4; k++)
        for (int j = 0; j <= n; j++) {
            float angle = ((float)j / (float)n + (float)(k - 1)) * quarter;
            out.push_back({centres[k].x + r * cosf(angle), centres[k].y + r * sinf(angle)});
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
        SDL_RenderGeometry(ui_renderer, nullptr, vertices.data(), (int)vertices.size(),
                           indices.data(), (int)indices.size());
}

// ---- Filled shapes ----

void ui_rounded_rect_gradient(float x, float y, float w, float h, float radius,
                              const SDL_FColor& top, const SDL_FColor& bottom) {
    const float s = ui_scale_value, yo = ui_y_offset;
    std::vector<SDL_FPoint> inner, outer;
    ui_rounded_rect_points(x, y, w, h, radius, -0.5f, inner);
    ui_rounded_rect_points(x, y, w, h, radius, 0.5f, outer);
    int n = (int)inner.size();
    // The ramp runs over the rectangle's own rows, not the grown ones.
    float ramp_top = y * s + yo, ramp_height = std::max(h * s, 1.0f);
    auto row_color = [&](float py) {
        float t = std::clamp((py - ramp_top) / ramp_height, 0.0f, 1.0f);
        return SDL_FColor{top.r + t * (bottom.r - top.r), top.g + t * (bottom.g - top.g),
                          top.b + t * (bottom.b - top.b), top.a + t * (bottom.a - top.a)};
    };
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(3 * n + 1);
    indices.reserve(9 * n);
    SDL_FPoint centre{(x + w * 0.5f) * s, (y + h * 0.5f) * s + yo};
    vertices.push_back({centre, row_color(centre.y), {0, 0}});
    for (const SDL_FPoint& p : inner) vertices.push_back({p, row_color(p.y), {0, 0}});
    for (int i = 0; i < n; i++) indices.insert(indices.end(), {0, i + 1, (i + 1) % n + 1});
    // Fringe: each outer point fades out the colour of the inner point of its index.
    int base = n + 1;
    for (int i = 0; i < n; i++) {
        SDL_FColor c = row_color(inner[i].y);
        vertices.push_back({inner[i], c, {0, 0}});
        vertices.push_back({outer[i], with_alpha(c, 0.0f), {0, 0}});
    }
    for (int i = 0; i < n; i++) {
        int j = (i + 1) % n;
        indices.insert(indices.end(), {base + 2 * i, base + 2 * i + 1, base + 2 * j + 1,
                                       base + 2 * i, base + 2 * j + 1, base + 2 * j});
    }
    draw_geometry(vertices, indices);
}

void ui_rounded_rect(float x, float y, float w, float h, float radius, const SDL_FColor& color) {
    ui_rounded_rect_gradient(x, y, w, h, radius, color, color);
}

void ui_rounded_rect_ring(float x, float y, float w, float h, float radius, float thickness,
                          const SDL_FColor& color) {
    float t = std::max(thickness * ui_scale_value, 1.0f);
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

void ui_rounded_rect_glow(float x, float y, float w, float h, float radius, float spread,
                          const SDL_FColor& color) {
    float sp = spread * ui_scale_value;
    std::vector<SDL_FPoint> p0, p1, p2;
    ui_rounded_rect_points(x, y, w, h, radius, 0.0f, p0);
    ui_rounded_rect_points(x, y, w, h, radius, 0.35f * sp, p1);
    ui_rounded_rect_points(x, y, w, h, radius, sp, p2);
    SDL_FColor mid = with_alpha(color, 0.35f);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    ui_stitch_outlines(p0, p1, color, mid, vertices, indices);
    ui_stitch_outlines(p1, p2, mid, with_alpha(color, 0.0f), vertices, indices);
    draw_geometry(vertices, indices);
}

// ---- Pixel-snapped fills ----

void ui_fill_screen(const SDL_FColor& color) {
    SDL_SetRenderDrawColorFloat(ui_renderer, color.r, color.g, color.b, color.a);
    SDL_FRect r{0, 0, (float)ui_output_width, (float)ui_output_height};
    SDL_RenderFillRect(ui_renderer, &r);
}

void ui_dot_grid(float x, float y, float w, float h, float spacing, float dot_size,
                 const SDL_FColor& color) {
    const float s = ui_scale_value, yo = ui_y_offset;
    std::vector<SDL_FRect> dots;
    // A spacing of 0 or less would never leave the loop: such a grid has no dots.
    if (spacing > 0.0f) {
        float size = std::max(std::round(dot_size * s), 1.0f);
        for (float ty = y + spacing / 2; ty < y + h; ty += spacing)
            for (float tx = x + spacing / 2; tx < x + w; tx += spacing)
                dots.push_back({std::round(tx * s), std::round(ty * s + yo), size, size});
    }
    SDL_SetRenderDrawColorFloat(ui_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRects(ui_renderer, dots.data(), (int)dots.size());
}

void ui_hline(float x, float y, float length, const SDL_FColor& color) {
    const float s = ui_scale_value;
    SDL_SetRenderDrawColorFloat(ui_renderer, color.r, color.g, color.b, color.a);
    SDL_FRect r{std::round(x * s), std::round(y * s + ui_y_offset), std::round(length * s), 1.0f};
    SDL_RenderFillRect(ui_renderer, &r);
}

void ui_line(float x0, float y0, float x1, float y1, float thickness, const SDL_FColor& color) {
    const float s = ui_scale_value, yo = ui_y_offset;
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
    SDL_RenderGeometry(ui_renderer, nullptr, vertices, 8, indices, 18);
}
