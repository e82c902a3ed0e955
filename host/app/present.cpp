#include "host/app/present.h"

#include <algorithm>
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

bool make_aperture_mask(Presenter& p)
{
    if (p.aperture_mask) return true;
    int32_t w = 0, h = 0;
    if (!ensure_texture(p, p.aperture_mask, w, h, 3, 1, SDL_TEXTUREACCESS_STATIC)) return false;
    SDL_UpdateTexture(p.aperture_mask, nullptr, present_aperture_texels, 3 * 4);
    SDL_SetTextureBlendMode(p.aperture_mask, SDL_BLENDMODE_MOD);
    SDL_SetTextureScaleMode(p.aperture_mask, SDL_SCALEMODE_NEAREST);
    return true;
}

// CRT: rows repeated, stretched to the display size, glow added, scanlines and the aperture
// mask laid over, then the flat picture bent onto a curved, edge-shaded mesh.
bool draw_crt(Presenter& p, SDL_Texture* source, int w, int h, int scanlines, const PresentPlacement& at)
{
    const int W = std::max(int(at.rect.w), 1), H = std::max(int(at.rect.h), 1);
    const int V = present_tube_repeat(at.rect.h, h);
    SDL_SetTextureScaleMode(source, SDL_SCALEMODE_NEAREST);
    if (!ensure_texture(p, p.tube_target, p.tube_target_width, p.tube_target_height, w, V * h) ||
        !ensure_texture(p, p.tube_output, p.tube_output_width, p.tube_output_height, W, H) ||
        !make_aperture_mask(p))
        return false;
    bool drawn = draw_into(p, p.tube_target, source) && SDL_SetRenderTarget(p.renderer, p.tube_output) &&
                 SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255) && SDL_RenderClear(p.renderer) &&
                 SDL_RenderTexture(p.renderer, p.tube_target, nullptr, nullptr);

    // Glow: a quarter-size copy added back at 13 %.
    SDL_Texture* glow = drawn ? present_glow_chain(p, p.tube_output, W, H, 1) : nullptr;
    if (glow) {
        SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_ADD);
        SDL_SetTextureAlphaModFloat(glow, 0.13f);
        drawn = SDL_RenderTexture(p.renderer, glow, nullptr, nullptr);
        SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaModFloat(glow, 1.0f);
    }
    const SDL_FRect whole{0, 0, float(W), float(H)};
    drawn = drawn && glow && present_scanline_overlay(p, h, whole, present_crt_scanline_strength(scanlines)) &&
            SDL_RenderTextureTiled(p.renderer, p.aperture_mask, nullptr, 1.0f, nullptr);
    drawn = SDL_SetRenderTarget(p.renderer, nullptr) && drawn;
    if (!drawn) return false;

    SDL_Vertex mesh[PRESENT_MESH_VERTICES];
    present_crt_mesh(at.rect, mesh);
    return SDL_RenderGeometry(p.renderer, p.tube_output, mesh, PRESENT_MESH_VERTICES, present_crt_mesh_indices(),
                              PRESENT_MESH_INDICES);
}

}  // namespace

bool present_frame(Presenter& p, SDL_Texture* source, int w, int h, int style, int scanlines)
{
    int ow = 0, oh = 0;
    if (!source || w < 1 || h < 1 || !SDL_GetRenderOutputSize(p.renderer, &ow, &oh)) return false;
    const PresentPlacement at = present_placement(ow, oh, w, h, style);
    if (style == present_crt) return draw_crt(p, source, w, h, scanlines, at);
    return draw_flat(p, source, w, h, style, at) && present_scanline_overlay(p, h, at.rect, scanlines);
}

bool present_scanline_overlay(Presenter& p, int h, const SDL_FRect& rect, int strength)
{
    if (strength == 0) return true;
    const int R = int(rect.h);
    if (!p.scanline_texture || p.scanline_source_height != h || p.scanline_height != R ||
        p.scanline_strength != strength) {
        int32_t tw = 0, th = 0;
        SDL_DestroyTexture(p.scanline_texture);
        p.scanline_texture = nullptr;
        if (!ensure_texture(p, p.scanline_texture, tw, th, 1, std::max(R, 1), SDL_TEXTUREACCESS_STATIC)) return false;
        // Black, with each row's darkness as its alpha.
        std::vector<uint8_t> alphas(size_t(std::max(R, 1)), 0);
        present_scanline_alphas(h, R, strength, alphas.data());
        std::vector<uint32_t> rows(alphas.size());
        for (size_t y = 0; y < rows.size(); y++) rows[y] = uint32_t(alphas[y]) << 24;
        SDL_UpdateTexture(p.scanline_texture, nullptr, rows.data(), 4);
        SDL_SetTextureBlendMode(p.scanline_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.scanline_texture, SDL_SCALEMODE_NEAREST);
        p.scanline_source_height = h;
        p.scanline_height = R;
        p.scanline_strength = strength;
    }
    return SDL_RenderTexture(p.renderer, p.scanline_texture, nullptr, &rect);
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
