#include "host/app/present.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/app/present_layout.h"

using namespace sdl3;

namespace {

// `texture` as a w x h texture of the given access: kept when it already has that size, else
// made again. Targets scale linearly; static textures are the caller's to fill.
bool ensure_texture(Presenter& p, SDL_Texture*& texture, int32_t& tw, int32_t& th, int w, int h,
                    SDL_TextureAccess access = SDL_TEXTUREACCESS_TARGET)
{
    if (texture && tw == w && th == h) return true;
    SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    tw = texture ? w : 0;
    th = texture ? h : 0;
    if (!texture) return false;
    p.textures_made++;
    if (access == SDL_TEXTUREACCESS_TARGET) SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_LINEAR);
    return true;
}

// Draws texture over the whole of target (null: the default target), leaving target current.
bool draw_into(Presenter& p, SDL_Texture* target, SDL_Texture* texture)
{
    return SDL_SetRenderTarget(p.renderer, target) && SDL_RenderTexture(p.renderer, texture, nullptr, nullptr);
}

// Crisp, Pixel perfect and Soft: magnified B times with nearest filtering, the rest linear.
bool draw_flat(Presenter& p, SDL_Texture* source, int w, int h, int style, const PresentPlacement& at)
{
    const int factor = present_prescale_factor(at.scale, style);
    SDL_SetTextureScaleMode(source, style == present_soft ? SDL_SCALEMODE_LINEAR : SDL_SCALEMODE_NEAREST);
    if (!present_uses_prescale(at.scale, factor)) return SDL_RenderTexture(p.renderer, source, nullptr, &at.rect);
    SDL_SetTextureScaleMode(source, SDL_SCALEMODE_NEAREST);
    if (!ensure_texture(p, p.prescale_target, p.prescale_width, p.prescale_height, w * factor, h * factor))
        return false;
    bool drawn = draw_into(p, p.prescale_target, source);
    drawn = SDL_SetRenderTarget(p.renderer, nullptr) && drawn;
    return drawn && SDL_RenderTexture(p.renderer, p.prescale_target, nullptr, &at.rect);
}

// The overlay texture for a picture of h rows on R output rows: the plain styles' strip, or the
// CRT's tube overlay `width` wide. Kept while nothing it was built for changes.
bool ensure_overlay(Presenter& p, int h, int width, int R, int strength, bool tube)
{
    if (p.scanline_texture && p.scanline_source_height == h && p.scanline_width == width &&
        p.scanline_height == R && p.scanline_strength == strength && p.scanline_tube == tube)
        return true;
    int32_t tw = 0, th = 0;
    SDL_DestroyTexture(p.scanline_texture);
    p.scanline_texture = nullptr;
    const int rows = std::max(R, 1);
    if (!ensure_texture(p, p.scanline_texture, tw, th, width, rows, SDL_TEXTUREACCESS_STATIC)) return false;
    std::vector<uint32_t> texels(size_t(width) * size_t(rows));
    if (tube) {
        present_crt_overlay(width, rows, h, strength, texels.data());
    } else {
        // Black, with each row's darkness as its alpha.
        std::vector<uint8_t> alphas(size_t(rows), 0);
        present_scanline_alphas(h, R, strength, alphas.data());
        for (size_t y = 0; y < alphas.size(); y++)
            std::fill_n(texels.data() + y * size_t(width), width, uint32_t(alphas[y]) << 24);
    }
    SDL_UpdateTexture(p.scanline_texture, nullptr, texels.data(), width * 4);
    SDL_SetTextureBlendMode(p.scanline_texture, tube ? SDL_BLENDMODE_MOD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p.scanline_texture, SDL_SCALEMODE_NEAREST);
    p.scanline_source_height = h;
    p.scanline_width = width;
    p.scanline_height = R;
    p.scanline_strength = strength;
    p.scanline_tube = tube;
    return true;
}

// CRT: the glow added to the picture, rows repeated, stretched to the display size, the overlay
// (scanlines, aperture mask, edge shade) multiplied in, then the flat picture bent onto a curved
// mesh. Every step only multiplies after the glow's addition, so the shade and the mask can share
// one texture, and the mesh can copy texels unmodulated (the software renderer's fast path).
bool draw_crt(Presenter& p, SDL_Texture* source, int w, int h, int scanlines, const PresentPlacement& at)
{
    const int W = std::max(int(at.rect.w), 1), H = std::max(int(at.rect.h), 1);
    const int V = present_tube_repeat(at.rect.h, h);
    if (!ensure_texture(p, p.tube_source, p.tube_source_width, p.tube_source_height, w, h) ||
        !ensure_texture(p, p.tube_target, p.tube_target_width, p.tube_target_height, w, V * h) ||
        !ensure_texture(p, p.tube_output, p.tube_output_width, p.tube_output_height, W, H) ||
        !ensure_overlay(p, h, W, H, present_crt_scanline_strength(scanlines), true))
        return false;
    // Each step overwrites the whole of the next texture, whatever the alpha.
    for (SDL_Texture* t : {p.tube_source, p.tube_target, p.tube_output}) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);

    // Glow: a copy a quarter of the tube's size, added back at 13 %. It is added at the picture's
    // own size, before the rows are repeated and stretched, which spread it as they spread the
    // picture: a twelfth of the pixels at 1280 x 800.
    SDL_Texture* glow = present_glow_chain(p, source, W, H, 1);
    bool drawn = glow && draw_into(p, p.tube_source, source);
    if (drawn) {
        SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_ADD);
        SDL_SetTextureAlphaModFloat(glow, 0.13f);
        drawn = SDL_RenderTexture(p.renderer, glow, nullptr, nullptr);
        SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaModFloat(glow, 1.0f);
    }
    SDL_SetTextureScaleMode(p.tube_source, SDL_SCALEMODE_NEAREST);
    SDL_SetTextureScaleMode(p.tube_target, SDL_SCALEMODE_LINEAR);
    drawn = drawn && draw_into(p, p.tube_target, p.tube_source) && draw_into(p, p.tube_output, p.tube_target) &&
            SDL_RenderTexture(p.renderer, p.scanline_texture, nullptr, nullptr);
    drawn = SDL_SetRenderTarget(p.renderer, nullptr) && drawn;
    if (!drawn) return false;

    SDL_Vertex mesh[PRESENT_MESH_VERTICES];
    present_crt_mesh(at.rect, mesh);
    for (SDL_Vertex& v : mesh) v.color = {1, 1, 1, 1};   // the shade is in the overlay
    return SDL_RenderGeometry(p.renderer, p.tube_output, mesh, PRESENT_MESH_VERTICES, present_crt_mesh_indices(),
                              PRESENT_MESH_INDICES);
}

// CRT on the CPU (present_crt_cpu.h) into a streaming texture, copied to the rectangle unscaled.
bool draw_crt_cpu(Presenter& p, const uint32_t* pixels, int w, int h, int scanlines, const PresentPlacement& at)
{
    PresentCrtCpu& c = p.crt_cpu;
    const int W = std::max(int(at.rect.w), 1), H = std::max(int(at.rect.h), 1);
    if (!ensure_texture(p, c.texture, c.texture_width, c.texture_height, W, H, SDL_TEXTUREACCESS_STREAMING))
        return false;
    present_crt_compose(c, pixels, w, h, W, H, present_crt_scanline_strength(scanlines));
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    return SDL_UpdateTexture(c.texture, nullptr, c.output.data(), W * 4) &&
           SDL_RenderTexture(p.renderer, c.texture, nullptr, &at.rect);
}

}  // namespace

bool present_frame(Presenter& p, SDL_Texture* source, int w, int h, int style, int scanlines, const uint32_t* pixels)
{
    int ow = 0, oh = 0;
    if (!source || w < 1 || h < 1 || !SDL_GetRenderOutputSize(p.renderer, &ow, &oh)) return false;
    const PresentPlacement at = present_placement(ow, oh, w, h, style);
    if (p.software < 0) {
        const char* name = SDL_GetRendererName(p.renderer);
        p.software = name && std::string(name) == "software" ? 1 : 0;
    }
    if (style == present_crt && pixels && p.software == 1) return draw_crt_cpu(p, pixels, w, h, scanlines, at);
    if (style == present_crt) return draw_crt(p, source, w, h, scanlines, at);
    return draw_flat(p, source, w, h, style, at) && present_scanline_overlay(p, h, at.rect, scanlines);
}

bool present_scanline_overlay(Presenter& p, int h, const SDL_FRect& rect, int strength)
{
    if (strength == 0) return true;
    return ensure_overlay(p, h, PRESENT_SCANLINE_STRIP, int(rect.h), strength, false) &&
           SDL_RenderTextureTiled(p.renderer, p.scanline_texture, nullptr, 1.0f, &rect);
}

SDL_Texture* present_glow_chain(Presenter& p, SDL_Texture* source, int w, int h, int steps)
{
    SDL_Texture* const before = SDL_GetRenderTarget(p.renderer);
    SDL_SetTextureScaleMode(source, SDL_SCALEMODE_LINEAR);
    SDL_Texture* last = source;
    for (int i = 0; i < steps && i < 2 && last; i++) {
        const PresentSize size = present_glow_size(w, h, i);
        if (!ensure_texture(p, p.glow_targets[i], p.glow_widths[i], p.glow_heights[i], size.w, size.h) ||
            !draw_into(p, p.glow_targets[i], last))
            last = nullptr;
        else last = p.glow_targets[i];
    }
    SDL_SetRenderTarget(p.renderer, before);
    return last;
}

bool present_cover(Presenter& p, SDL_Texture* texture, const SDL_FRect& dst, float alpha)
{
    int ow = 0, oh = 0;
    if (!SDL_GetRenderOutputSize(p.renderer, &ow, &oh) || ow < 1 || oh < 1) return false;
    bool drawn = true;
    if (texture) {
        if (!ensure_texture(p, p.cover_target, p.cover_width, p.cover_height, ow, oh)) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        drawn = SDL_SetRenderTarget(p.renderer, p.cover_target) && SDL_RenderTexture(p.renderer, texture, nullptr, &dst);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        drawn = SDL_SetRenderTarget(p.renderer, nullptr) && drawn;
    } else if (!p.cover_target || p.cover_width != ow || p.cover_height != oh) {
        return false;
    }
    SDL_SetTextureBlendMode(p.cover_target, alpha >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaModFloat(p.cover_target, alpha);
    return drawn && SDL_RenderTexture(p.renderer, p.cover_target, nullptr, nullptr);
}
