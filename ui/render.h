// Interface renderer: a design space 1080 units high mapped onto the output, anti-aliased shapes
// built from triangles, and text and icons from glyph atlases of three embedded fonts. Every
// primitive draws at once, in painter's order, with one draw call; all of it runs on the thread
// that owns the renderer.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <stb/stb_truetype.h>
#include "host/platform/render.h"

// Fonts by index: 0 body text, 1 titles, labels and buttons, 2 icons (by code point only).
enum : int { UI_FONT_REGULAR = 0, UI_FONT_SEMIBOLD = 1, UI_FONT_ICONS = 2, UI_FONT_COUNT = 3 };

struct FontSlot {
    stbtt_fontinfo info;          // set up at offset 0 of data
    const unsigned char* data;    // the whole font file
    float cap_ratio;              // top of 'H' / units per em (glyph 0 when the font has no 'H')
};

// One font file handed to the set-up.
struct UiFontFile {
    const char* name;             // "Inter Regular", ... for the failure message
    const unsigned char* data;
    unsigned long size;
};

// Set-up: keeps the renderer, sets up the embedded fonts and the blend mode. False when a font
// is rejected; ui_font_error() then names it and every text and icon call draws nothing.
bool ui_init(sdl3::SDL_Renderer* renderer);
bool ui_init_fonts(sdl3::SDL_Renderer* renderer, const UiFontFile (&files)[UI_FONT_COUNT]);
const char* ui_font_error();                 // null while the fonts are good
bool ui_fonts_ready();

// Design space: 1080 units high, at least 1500 wide, from the output's left edge. An output
// without pixels (width or height 0 or less) keeps the last design space and draws nothing
// until the next viewport has pixels; text still measures.
void ui_set_viewport(int width, int height);
bool ui_output_empty();
float ui_scale();
float ui_design_width();

// Shapes. Positions, sizes, radii and thicknesses in design units.
void ui_fill_screen(const sdl3::SDL_FColor& color);
void ui_rounded_rect_gradient(float x, float y, float w, float h, float radius,
                              const sdl3::SDL_FColor& top, const sdl3::SDL_FColor& bottom);
void ui_rounded_rect(float x, float y, float w, float h, float radius, const sdl3::SDL_FColor& color);
void ui_rounded_rect_ring(float x, float y, float w, float h, float radius, float thickness,
                          const sdl3::SDL_FColor& color);
void ui_rounded_rect_glow(float x, float y, float w, float h, float radius, float spread,
                          const sdl3::SDL_FColor& color);
void ui_dot_grid(float x, float y, float w, float h, float spacing, float dot_size,
                 const sdl3::SDL_FColor& color);
void ui_hline(float x, float y, float length, const sdl3::SDL_FColor& color);
void ui_line(float x0, float y0, float x1, float y1, float thickness, const sdl3::SDL_FColor& color);

// Outlines: four corner arcs clockwise from the right end of the top edge, in pixels; the
// offset (pixels) grows the box. The point count depends only on the radius and the scale.
void ui_rounded_rect_points(float x, float y, float w, float h, float radius, float offset,
                            std::vector<sdl3::SDL_FPoint>& out);
int ui_arc_segments(float radius_pixels);
// A closed band of triangles from outline a (colour a) to outline b (colour b).
void ui_stitch_outlines(const std::vector<sdl3::SDL_FPoint>& a, const std::vector<sdl3::SDL_FPoint>& b,
                        const sdl3::SDL_FColor& color_a, const sdl3::SDL_FColor& color_b,
                        std::vector<sdl3::SDL_Vertex>& vertices, std::vector<int>& indices);

// Glyph atlases: one texture per font and pixel size, dropped after 120 UI frames unused.
using GlyphSlot = stbtt_packedchar;
struct GlyphAtlas {
    int font;
    int pixel_size;
    sdl3::SDL_Texture* texture;         // owned
    int width;                    // always 512
    int height;                   // 64, 128, ... 4096
    std::vector<GlyphSlot> glyphs;  // one per code point of the font's glyph set
    float scale;                  // font units to pixels
    int last_used_frame;
    int oversample_x;             // 2 for Inter below 40 pixels, else 1
};
constexpr int UI_ATLAS_WIDTH = 512;
constexpr int UI_ATLAS_MAX_HEIGHT = 4096;
constexpr int UI_ATLAS_MAX_AGE = 119;        // frames an unused atlas survives a miss
// Atlases kept at most: text sizes come from layouts fed by outside input (window sizes, key
// names), and a frame that asks for more sizes than this drops the least recently used.
constexpr size_t UI_ATLAS_MAX_COUNT = 24;
constexpr int UI_TEXT_QUESTION_MARK = 31;    // index of '?' in the text set

const std::vector<int32_t>& ui_glyph_set(int font);
// Valid until the next call, which may move or remove entries.
GlyphAtlas* ui_glyph_atlas(int font, int pixel_size);
size_t ui_glyph_atlas_count();
// Empties the cache without touching the textures (ui_init does this: a new renderer, or the
// same one set up again, starts with no atlases).
void ui_glyph_atlas_forget();
// The same for the cached box and ring masks, of which at most this many are kept (the least
// recently used goes first).
constexpr size_t UI_MASK_MAX_COUNT = 256;
void ui_shape_masks_forget();
size_t ui_shape_mask_count();
struct ShapeMask {
    sdl3::SDL_Texture* texture;   // owned
    int width, height;
    int last_used_frame;
    std::vector<uint8_t> coverage;   // the texels' alpha, row by row
};
// x and y within the first pixel, width, height, radius, thickness
using ShapeMaskKey = std::array<float, 6>;

struct UiLayer;

// The renderer's state and its caches; main thread only.
struct UiRender {
    sdl3::SDL_Renderer* ui_renderer = nullptr;   // kept, not owned
    FontSlot ui_fonts[UI_FONT_COUNT] = {};
    int ui_output_width = 0, ui_output_height = 0;
    float ui_y_offset = 0.0f;        // pixels from the output's top to design y 0
    int ui_frame_counter = 0;        // +1 per ui_set_viewport; ages the glyph atlases
    int ui_init_count = 0;           // +1 per ui_init: older textures may belong to a gone renderer
    float scale = 1.0f;              // pixels per design unit
    float design_width = 1920.0f;
    const char* failed_font = nullptr;   // the font ui_init rejected
    bool fonts_good = false;
    bool empty_output = false;       // the last viewport had no pixels
    UiLayer* recording = nullptr;    // the layer recording now; null while calls draw
    std::vector<GlyphAtlas> atlases;
    std::map<ShapeMaskKey, ShapeMask> shape_masks;
    // Pair kerning of printable ASCII in fonts 0 and 1, font units, INT16_MIN until read; each
    // table belongs to the font data it was read from.
    int16_t kerning[2][95][95];
    const unsigned char* kerning_font[2] = {};
    // A text's quads, kept between calls so that a frame of text allocates nothing.
    std::vector<sdl3::SDL_Vertex> text_vertices;
    std::vector<int> text_indices;
};
extern UiRender ui_render;

// Text, icons and images. A size is the em height; a text's y is the middle of its capitals,
// an icon's (x, y) the centre of its box. Align: 0 left, 1 centred, 2 right.
uint32_t ui_utf8_next(const char*& p);       // lenient; never reads past the NUL
int ui_pixel_size(float size);
float ui_draw_text(int font, float size, float x, float y, const char* text,
                   const sdl3::SDL_FColor& color, float tracking, bool draw);
float ui_draw_text_aligned(int font, float size, float x, float y, const char* text,
                           const sdl3::SDL_FColor& color, int align, float tracking);
float ui_text_width(int font, float size, const char* text, float tracking);
void ui_draw_icon(int32_t code_point, float size, float x, float y, const sdl3::SDL_FColor& color);
void ui_draw_rounded_image(sdl3::SDL_Texture* texture, float x, float y, float w, float h, float radius,
                           float alpha);
void ui_push_glyph_quad(std::vector<sdl3::SDL_Vertex>& vertices, std::vector<int>& indices,
                        const stbtt_aligned_quad& quad, const sdl3::SDL_FColor& color, float dx, float dy);
