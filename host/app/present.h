// Frame presentation: a finished game picture (320 x 256, or the wide view's W x 208) drawn into
// the renderer's window or surface in a picture style (Crisp, Pixel perfect, Soft, CRT), keeping
// its aspect ratio, centred, with the scanline overlay; and the glow chain, the downscaled copies
// that give the CRT its glow and the menu its blurred backdrop. The sums are in present_layout.h.
#pragma once
#include <cstdint>

#include "host/app/present_crt_cpu.h"
#include "host/platform/render.h"

// The textures kept between frames, each made on first use (ARGB8888; targets scale linearly)
// and made again only when the size it was made for changes. The owner sets `renderer`, and
// destroying the renderer destroys the textures.
struct Presenter {
    sdl3::SDL_Renderer* renderer = nullptr;
    sdl3::SDL_Texture* prescale_target = nullptr;   // Crisp and Soft: the picture magnified B times
    int32_t prescale_width = 0, prescale_height = 0;
    // The overlay: for Crisp, Pixel perfect and Soft a strip PRESENT_SCANLINE_STRIP wide of black
    // rows with their darkness as alpha, drawn side by side; for CRT the tube's whole overlay
    // (scanlines, aperture mask and edge shade) at its size, modulating.
    sdl3::SDL_Texture* scanline_texture = nullptr;
    int32_t scanline_source_height = 0;             // the picture height it was built for
    int32_t scanline_height = 0;                    // the output height it was built for
    int32_t scanline_strength = 0;                  // the strength built for
    int32_t scanline_width = 0;                     // its width
    bool scanline_tube = false;                     // the CRT's overlay
    sdl3::SDL_Texture* tube_source = nullptr;       // CRT: the picture with its glow added
    sdl3::SDL_Texture* tube_target = nullptr;       // CRT: rows repeated V times
    sdl3::SDL_Texture* tube_output = nullptr;       // CRT: the flat picture at display size
    int32_t tube_source_width = 0, tube_source_height = 0;
    int32_t tube_target_width = 0, tube_target_height = 0;
    int32_t tube_output_width = 0, tube_output_height = 0;
    sdl3::SDL_Texture* glow_targets[2] = {};        // the glow chain's steps
    int32_t glow_widths[2] = {}, glow_heights[2] = {};
    int32_t textures_made = 0;                      // textures created so far
    sdl3::SDL_Texture* cover_target = nullptr;      // present_cover's stretched picture, output size
    int32_t cover_width = 0, cover_height = 0;
    int8_t software = -1;                           // the renderer is the software one (-1: not asked yet)
    PresentCrtCpu crt_cpu;                          // CRT composed on the CPU (software renderer)
};

// Draws source (w x h) into the renderer's default target, which must be current, in style 0-3
// with the scanline overlay (CRT draws its own); the default target is current again after.
// The source's scale mode is changed. False when a texture cannot be made or a draw fails.
// pixels, when given, are the source's (w x h, 0xAARRGGBB): on the software renderer CRT is then
// composed from them on the CPU.
bool present_frame(Presenter& p, sdl3::SDL_Texture* source, int w, int h, int style, int scanlines,
                   const uint32_t* pixels = nullptr);
// The overlay for a picture of h rows over rect, at strength 0 (nothing), 1 or 2.
bool present_scanline_overlay(Presenter& p, int h, const sdl3::SDL_FRect& rect, int strength);
// Linearly scaled copies of source at fractions of w x h (the source's own size, or the size of
// the picture it stands for): w/4 x h/4 after step 1, w/12 x h/12 after step 2; returns the last
// (null on failure). The render target in force before the call is restored.
sdl3::SDL_Texture* present_glow_chain(Presenter& p, sdl3::SDL_Texture* source, int w, int h, int steps);
// Draws texture stretched (linearly) over dst, which may reach past the output, at alpha over
// what the default target holds. The stretch goes into an output-sized target first and that is
// blended unscaled: the software renderer would otherwise make and clear a scratch surface of
// dst's size for every blended stretch.
// texture null: the stretch of the last call again, at alpha.
bool present_cover(Presenter& p, sdl3::SDL_Texture* texture, const sdl3::SDL_FRect& dst, float alpha);
