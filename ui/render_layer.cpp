// Recorded drawing and the cached layer: recording, the hash, replay and the texture.
#include "ui/render_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace sdl3;


namespace {

uint64_t mix(uint64_t h, uint64_t v) {
    // Murmur3's 64-bit finaliser over the running hash and the next value.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

// To 1/512: eased values that have come to rest within it count as at rest.
uint64_t quantum(float v) {
    if (!std::isfinite(v)) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return bits;
    }
    return (uint64_t)std::llround(std::clamp(v, -1e9f, 1e9f) * 512.0f);
}

uint64_t colour_hash(uint64_t h, const SDL_FColor& c) {
    return mix(mix(mix(mix(h, quantum(c.r)), quantum(c.g)), quantum(c.b)), quantum(c.a));
}

// Commands [from, to) of one kind (kept 0, dynamic 1, or both: 2).
void replay(const UiLayer& layer, size_t from, size_t to, int kind) {
    for (size_t i = from; i < to; i++) {
        const UiCommand& c = layer.commands[i];
        if (kind != 2 && c.dynamic != kind) continue;
        const float* v = c.v;
        switch (c.op) {
        case UiOp::fill_screen: ui_fill_screen(c.c0); break;
        case UiOp::gradient: ui_rounded_rect_gradient(v[0], v[1], v[2], v[3], v[4], c.c0, c.c1); break;
        case UiOp::rect: ui_rounded_rect(v[0], v[1], v[2], v[3], v[4], c.c0); break;
        case UiOp::ring: ui_rounded_rect_ring(v[0], v[1], v[2], v[3], v[4], v[5], c.c0); break;
        case UiOp::glow: ui_rounded_rect_glow(v[0], v[1], v[2], v[3], v[4], v[5], c.c0); break;
        case UiOp::dots: ui_dot_grid(v[0], v[1], v[2], v[3], v[4], v[5], c.c0); break;
        case UiOp::hline: ui_hline(v[0], v[1], v[2], c.c0); break;
        case UiOp::line: ui_line(v[0], v[1], v[2], v[3], v[4], c.c0); break;
        case UiOp::text:
            ui_draw_text(c.font, v[0], v[1], v[2], layer.text.c_str() + c.text, c.c0, v[3], true);
            break;
        case UiOp::icon: ui_draw_icon(c.code_point, v[0], v[1], v[2], c.c0); break;
        case UiOp::image: ui_draw_rounded_image(c.texture, v[0], v[1], v[2], v[3], v[4], v[5]); break;
        }
    }
}

// The texture's pixels worth blitting: per band of UI_LAYER_BAND rows, the runs of cells
// (UI_LAYER_BAND square) holding any coverage, joined across gaps of up to two cells. Blending
// skips nothing cheaply, and most of a menu's screen is empty.
constexpr int UI_LAYER_BAND = 32;

void find_spans(UiLayer& layer, const std::vector<uint32_t>& texels) {
    const int w = layer.width, h = layer.height, cells = (w + UI_LAYER_BAND - 1) / UI_LAYER_BAND;
    layer.spans.clear();
    std::vector<uint8_t> used((size_t)cells);
    for (int y0 = 0; y0 < h; y0 += UI_LAYER_BAND) {
        const int y1 = std::min(h, y0 + UI_LAYER_BAND);
        std::fill(used.begin(), used.end(), 0);
        for (int y = y0; y < y1; y++) {
            const uint32_t* row = texels.data() + (size_t)y * (size_t)w;
            for (int x = 0; x < w; x++)
                if (row[x] != 0) used[(size_t)(x / UI_LAYER_BAND)] = 1;
        }
        for (int c = 0; c < cells;) {
            if (used[(size_t)c] == 0) {
                c++;
                continue;
            }
            int end = c + 1;
            for (;;) {
                while (end < cells && used[(size_t)end] == 1) end++;
                if (end + 1 < cells && used[(size_t)end + 1] == 1) end += 2;
                else if (end + 2 < cells && used[(size_t)end + 2] == 1) end += 3;
                else break;
            }
            const int x0 = c * UI_LAYER_BAND, x1 = std::min(w, end * UI_LAYER_BAND);
            layer.spans.push_back({(float)x0, (float)y0, (float)(x1 - x0), (float)(y1 - y0)});
            c = end;
        }
    }
}

void destroy_textures(UiLayer& layer) {
    // Textures made under an earlier ui_init went with their renderer.
    if (layer.init_count == ui_render.ui_init_count) SDL_DestroyTexture(layer.texture);
    layer.texture = nullptr;
    layer.texture_hash = 0;
}

// Draws the kept commands over opaque black and over opaque white and takes each pixel's
// coverage from the difference: white shows through by (1 - alpha). Over black the result is
// the colour times alpha, so the texture holds that divided by alpha. Both passes blend only
// onto opaque pixels, which every blitter of the software renderer handles alike.
bool make_texture(UiLayer& layer) {
    const int w = ui_render.ui_output_width, h = ui_render.ui_output_height;
    if (w <= 0 || h <= 0) return false;
    if (layer.init_count != ui_render.ui_init_count || layer.width != w || layer.height != h) {
        destroy_textures(layer);
        layer.init_count = ui_render.ui_init_count;
        layer.width = w;
        layer.height = h;
    }
    if (!layer.texture) {
        layer.texture = SDL_CreateTexture(ui_render.ui_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (layer.texture) {
            SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(layer.texture, SDL_SCALEMODE_NEAREST);
        }
    }
    // The render target is made for each texture: no second full-size texture held meanwhile.
    SDL_Texture* scratch =
        layer.texture ? SDL_CreateTexture(ui_render.ui_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(ui_render.ui_renderer);
    if (!scratch || !SDL_SetRenderTarget(ui_render.ui_renderer, scratch)) {
        SDL_DestroyTexture(scratch);
        return false;
    }
    SDL_Surface* passes[2] = {};
    for (int p = 0; p < 2; p++) {
        const uint8_t v = p == 0 ? 0 : 255;
        SDL_SetRenderDrawColor(ui_render.ui_renderer, v, v, v, 255);
        SDL_RenderClear(ui_render.ui_renderer);
        replay(layer, 0, layer.commands.size(), 0);
        passes[p] = SDL_RenderReadPixels(ui_render.ui_renderer, nullptr);
    }
    SDL_SetRenderTarget(ui_render.ui_renderer, target);
    SDL_DestroyTexture(scratch);
    bool made = passes[0] && passes[1] && passes[0]->w == w && passes[0]->h == h && passes[1]->w == w &&
                passes[1]->h == h;
    if (made) {
        std::vector<uint32_t> texels((size_t)w * (size_t)h);
        for (int y = 0; y < h; y++) {
            const auto* black = (const uint32_t*)((const uint8_t*)passes[0]->pixels + (size_t)y * (size_t)passes[0]->pitch);
            const auto* white = (const uint32_t*)((const uint8_t*)passes[1]->pixels + (size_t)y * (size_t)passes[1]->pitch);
            uint32_t* out = texels.data() + (size_t)y * (size_t)w;
            for (int x = 0; x < w; x++) {
                const uint32_t b = black[x], wh = white[x];
                int through = 0;
                for (int s = 0; s < 24; s += 8) through += (int)(wh >> s & 0xFF) - (int)(b >> s & 0xFF);
                const int a = 255 - std::clamp((through + 1) / 3, 0, 255);
                if (a == 0) {
                    out[x] = 0;
                    continue;
                }
                uint32_t texel = (uint32_t)a << 24;
                for (int s = 0; s < 24; s += 8)
                    texel |= (uint32_t)std::min(255, ((int)(b >> s & 0xFF) * 255 + a / 2) / a) << s;
                out[x] = texel;
            }
        }
        made = SDL_UpdateTexture(layer.texture, nullptr, texels.data(), w * 4);
        find_spans(layer, texels);
    }
    SDL_DestroySurface(passes[0]);
    SDL_DestroySurface(passes[1]);
    layer.texture_hash = made ? layer.hash : 0;
    return made;
}

}  // namespace

void ui_record(UiOp op, std::initializer_list<float> v, const SDL_FColor& c0, const SDL_FColor& c1, int font,
               int32_t code_point, SDL_Texture* texture, const char* text) {
    UiLayer& layer = *ui_render.recording;
    UiCommand c{op, layer.dynamic, (int16_t)font, code_point, {}, c0, c1, texture, 0};
    std::copy(v.begin(), v.begin() + std::min<size_t>(v.size(), 6), c.v);
    if (text) {
        c.text = (uint32_t)layer.text.size();
        layer.text.append(text).push_back('\0');
    }
    layer.commands.push_back(c);
    if (layer.dynamic) return;
    uint64_t h = mix(mix(mix(layer.hash, (uint64_t)op), (uint64_t)font), (uint64_t)(uint32_t)code_point);
    h = mix(h, (uint64_t)(uintptr_t)texture);
    for (float f : c.v) h = mix(h, quantum(f));
    h = colour_hash(colour_hash(h, c0), c1);
    if (text)
        for (const char* p = text; *p; p++) h = mix(h, (uint8_t)*p);
    layer.hash = h;
}

void ui_layer_begin(UiLayer& layer) {
    layer.commands.clear();
    layer.text.clear();
    layer.dynamic = 0;
    uint64_t h = mix(mix(0, (uint64_t)ui_render.ui_output_width), (uint64_t)ui_render.ui_output_height);
    h = mix(mix(h, quantum(ui_scale())), quantum(ui_render.ui_y_offset));
    layer.hash = mix(mix(h, ui_fonts_ready() ? 1 : 0), (uint64_t)ui_render.ui_init_count);
    ui_render.recording = &layer;
}

void ui_layer_dynamic(bool on) {
    if (ui_render.recording) ui_render.recording->dynamic = on ? 1 : 0;
}

void ui_layer_end(UiLayer& layer) {
    ui_render.recording = nullptr;
    // Nothing was recorded; the texture and the last frame's hash stay for the output's return.
    if (ui_output_empty()) return;
    bool cached = layer.texture && layer.init_count == ui_render.ui_init_count && layer.texture_hash == layer.hash &&
                  layer.width == ui_render.ui_output_width && layer.height == ui_render.ui_output_height;
    if (!cached && layer.has_last == 1 && layer.last_hash == layer.hash && layer.failed == 0) {
        cached = make_texture(layer);
        layer.failed = cached ? 0 : 1;   // a renderer without targets or read-back: stop trying
    }
    layer.last_hash = layer.hash;
    layer.has_last = 1;
    layer.from_texture = cached ? 1 : 0;
    if (!cached) {
        replay(layer, 0, layer.commands.size(), 2);
        return;
    }
    // Dynamic commands before the first kept one go beneath the texture, the rest over it.
    size_t first = 0;
    while (first < layer.commands.size() && layer.commands[first].dynamic == 1) first++;
    replay(layer, 0, first, 1);
    for (const SDL_FRect& r : layer.spans) SDL_RenderTexture(ui_render.ui_renderer, layer.texture, &r, &r);
    replay(layer, first, layer.commands.size(), 1);
}

bool ui_layer_unchanged(const UiLayer& layer) { return layer.has_last == 1 && layer.last_hash == layer.hash; }

void ui_layer_cancel(UiLayer& layer) {
    ui_render.recording = nullptr;
    layer.commands.clear();
    layer.text.clear();
}

void ui_layer_forget(UiLayer& layer) {
    destroy_textures(layer);
    layer.has_last = 0;
    layer.failed = 0;
    layer.from_texture = 0;
}
