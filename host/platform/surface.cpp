/*
 * Implements the surface calls on SDL2. Each SDL3-shaped surface made here is a heap record whose
 * public fields copy the SDL2 surface's format, size, pitch and pixel pointer, and whose
 * `reserved` field holds the SDL2 surface itself. surface_wrap builds that record and
 * surface_inner recovers the SDL2 surface. Creating, scaling and converting each make an SDL2
 * surface and wrap it, and destroying frees both halves.
 */
#include "host/platform/surface.h"

#include <SDL.h>

#include "host/platform/surface_internal.h"

namespace sdl3 {

// The layer's format numbers reach SDL2 by plain cast, so these checks stop the build if the two
// number a format differently.
static_assert(SDL_PIXELFORMAT_XRGB8888 == uint32_t(::SDL_PIXELFORMAT_XRGB8888));
static_assert(SDL_PIXELFORMAT_ARGB8888 == uint32_t(::SDL_PIXELFORMAT_ARGB8888));
static_assert(SDL_PIXELFORMAT_ABGR8888 == uint32_t(::SDL_PIXELFORMAT_ABGR8888));

const char* SDL_GetError() { return ::SDL_GetError(); }

SDL_Surface* surface_wrap(::SDL_Surface* inner)
{
    if (!inner) return nullptr;
    // The refcount starts at 1. `reserved` keeps the SDL2 surface for surface_inner to read back.
    return new SDL_Surface{0, SDL_PixelFormat(inner->format->format), inner->w, inner->h, inner->pitch,
                           inner->pixels, 1, inner};
}

::SDL_Surface* surface_inner(SDL_Surface* surface) { return static_cast<::SDL_Surface*>(surface->reserved); }

SDL_Surface* SDL_CreateSurface(int width, int height, SDL_PixelFormat format)
{
    // Negative sizes are refused here so the error names them; a zero size goes on to SDL2.
    if (width < 0 || height < 0) {
        ::SDL_SetError("surface size %d x %d is negative", width, height);
        return nullptr;
    }
    // SDL2 clears the pixels of a new surface.
    return surface_wrap(::SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, uint32_t(format)));
}

void SDL_DestroySurface(SDL_Surface* surface)
{
    // The SDL2 surface is freed before the record that points to it is deleted.
    if (!surface) return;
    ::SDL_FreeSurface(surface_inner(surface));
    delete surface;
}

SDL_Surface* SDL_ScaleSurface(SDL_Surface* surface, int width, int height, SDL_ScaleMode mode)
{
    if (!surface) {
        ::SDL_SetError("no surface to scale");
        return nullptr;
    }
    // The target is made through SDL_CreateSurface, in the source's format, so a negative width or
    // height fails there with its own message.
    SDL_Surface* scaled = SDL_CreateSurface(width, height, surface->format);
    if (!scaled) return nullptr;
    ::SDL_Surface* from = surface_inner(surface);
    ::SDL_Surface* to = surface_inner(scaled);
    // SDL2 returns 0 on success. Any mode other than SDL_SCALEMODE_LINEAR stretches
    // nearest-neighbour, and the null rectangles map the whole source onto the whole target.
    int failed = mode == SDL_SCALEMODE_LINEAR ? ::SDL_SoftStretchLinear(from, nullptr, to, nullptr)
                                              : ::SDL_SoftStretch(from, nullptr, to, nullptr);
    if (failed) {
        // The half-made target is destroyed so a failed scale leaves nothing behind.
        SDL_DestroySurface(scaled);
        return nullptr;
    }
    return scaled;
}

SDL_Surface* SDL_ConvertSurface(SDL_Surface* surface, SDL_PixelFormat format)
{
    if (!surface) {
        ::SDL_SetError("no surface to convert");
        return nullptr;
    }
    // A null from SDL2 stays null, with SDL2's error left in place.
    return surface_wrap(::SDL_ConvertSurfaceFormat(surface_inner(surface), uint32_t(format), 0));
}

}  // namespace sdl3
