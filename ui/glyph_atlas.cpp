// Glyph atlases: each font's glyph set rasterised at one pixel size into a 512-wide texture of
// white texels carrying the coverage in alpha, cached by (font, pixel size) and dropped on a miss
// once unused for 120 UI frames, or the least recently used when UI_ATLAS_MAX_COUNT are kept. Packing is stb_truetype's own row packer (no stb_rect_pack).
#define STB_TRUETYPE_IMPLEMENTATION
#include "ui/render.h"
#include <algorithm>

using namespace sdl3;

// The text set: printable ASCII (index = code point - 32), then 14 typographic characters and
// arrows. The icon set: the icons the screens draw (23-26 are rasterised but never drawn).
static const int32_t text_extra[] = {
    0x00B7, 0x00D7, 0x2013, 0x2014, 0x2019, 0x201C, 0x201D,
    0x2026, 0x2039, 0x203A, 0x2190, 0x2191, 0x2192, 0x2193,
};
static const int32_t icon_code_points[] = {
    0xEA28, 0xE161, 0xE28E, 0xE333, 0xE050, 0xE65F, 0xF135, 0xE88E, 0xE86C, 0xE037,
    0xE88A, 0xE9BA, 0xE838, 0xE87D, 0xEA0B, 0xE145, 0xE192, 0xE417, 0xE9E0, 0xEB3D,
    0xE539, 0xE044, 0xE3A1, 0xE312, 0xE1B8, 0xEF5B, 0xF5EE, 0xE2C8,
};

const std::vector<int32_t>& ui_glyph_set(int font) {
    // Function-local statics: built once, thread-safe, never changed.
    static const std::vector<int32_t> text_set = [] {
        std::vector<int32_t> set;
        for (int32_t c = 0x20; c <= 0x7E; c++) set.push_back(c);
        set.insert(set.end(), std::begin(text_extra), std::end(text_extra));
        return set;
    }();
    static const std::vector<int32_t> icon_set(std::begin(icon_code_points),
                                               std::end(icon_code_points));
    return font == UI_FONT_ICONS ? icon_set : text_set;
}

size_t ui_glyph_atlas_count() { return ui_render.atlases.size(); }

void ui_glyph_atlas_forget() {
    // The textures belong to the renderer they were made on and go with it.
    ui_render.atlases.clear();
}

static void build_atlas(GlyphAtlas& atlas) {
    const std::vector<int32_t>& set = ui_glyph_set(atlas.font);
    const FontSlot& slot = ui_render.ui_fonts[atlas.font];
    atlas.width = UI_ATLAS_WIDTH;
    atlas.oversample_x = (atlas.font != UI_FONT_ICONS && atlas.pixel_size < 40) ? 2 : 1;
    std::vector<unsigned char> coverage;
    for (atlas.height = 64;; atlas.height *= 2) {
        atlas.glyphs.assign(set.size(), GlyphSlot{});
        coverage.assign((size_t)atlas.width * atlas.height, 0);
        stbtt_pack_context pack;
        stbtt_PackBegin(&pack, coverage.data(), atlas.width, atlas.height, atlas.width, 1, nullptr);
        stbtt_PackSetOversampling(&pack, (unsigned)atlas.oversample_x, 1);
        stbtt_pack_range range{};
        range.font_size = STBTT_POINT_SIZE((float)atlas.pixel_size);
        range.array_of_unicode_codepoints = const_cast<int*>(set.data());
        range.num_chars = (int)set.size();
        range.chardata_for_range = atlas.glyphs.data();
        bool all_fit = stbtt_PackFontRanges(&pack, slot.data, 0, &range, 1) != 0;
        stbtt_PackEnd(&pack);
        if (all_fit || atlas.height >= UI_ATLAS_MAX_HEIGHT) break;
    }
    std::vector<uint32_t> pixels(coverage.size());
    for (size_t i = 0; i < coverage.size(); i++) pixels[i] = ((uint32_t)coverage[i] << 24) | 0xFFFFFFu;
    atlas.texture = SDL_CreateTexture(ui_render.ui_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      atlas.width, atlas.height);
    if (atlas.texture) {
        SDL_UpdateTexture(atlas.texture, nullptr, pixels.data(), atlas.width * 4);
        SDL_SetTextureBlendMode(atlas.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(atlas.texture, SDL_SCALEMODE_LINEAR);
    }
    int units_per_em = (slot.info.data[slot.info.head + 18] << 8) | slot.info.data[slot.info.head + 19];
    atlas.scale = (float)atlas.pixel_size / (float)units_per_em;
}

GlyphAtlas* ui_glyph_atlas(int font, int pixel_size) {
    for (GlyphAtlas& a : ui_render.atlases)
        if (a.font == font && a.pixel_size == pixel_size) {
            a.last_used_frame = ui_render.ui_frame_counter;
            return &a;
        }
    // A miss: drop what has not been used in the last 120 UI frames, keeping the others' order.
    auto stale = [](const GlyphAtlas& a) { return ui_render.ui_frame_counter - a.last_used_frame > UI_ATLAS_MAX_AGE; };
    for (GlyphAtlas& a : ui_render.atlases)
        if (stale(a) && a.texture) SDL_DestroyTexture(a.texture);
    ui_render.atlases.erase(std::remove_if(ui_render.atlases.begin(), ui_render.atlases.end(), stale), ui_render.atlases.end());
    // Still full: the least recently used goes (the first of equals), the others keep their order.
    if (ui_render.atlases.size() >= UI_ATLAS_MAX_COUNT) {
        auto oldest = std::min_element(ui_render.atlases.begin(), ui_render.atlases.end(), [](const GlyphAtlas& a, const GlyphAtlas& b) {
            return a.last_used_frame < b.last_used_frame;
        });
        if (oldest->texture) SDL_DestroyTexture(oldest->texture);
        ui_render.atlases.erase(oldest);
    }

    GlyphAtlas& atlas = ui_render.atlases.emplace_back();
    atlas.font = font;
    atlas.pixel_size = pixel_size;
    atlas.last_used_frame = ui_render.ui_frame_counter;
    build_atlas(atlas);
    return &atlas;
}
