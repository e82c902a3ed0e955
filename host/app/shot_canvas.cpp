/*
 * Draws into an off-screen ARGB8888 surface through a software renderer and writes its pixels as a
 * PNG. The renderer and surface live only for one call, and draw runs only when both exist.
 */
#include "host/app/shot_canvas.h"

#include <cstdint>

#include "host/tools/png.h"

using namespace sdl3;

bool shot_canvas_write(const char* option, int width, int height, const std::string& path,
                       const std::function<bool(SDL_Renderer*, std::string&)>& draw, std::string& error)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    SDL_Surface* surface = SDL_CreateSurface(width, height, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string(option) + ": cannot make a " + size + " picture: " + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bool written = false;
    if (!renderer) error = std::string(option) + ": cannot draw on a " + size + " picture: " + SDL_GetError();
    else if (draw(renderer, error)) {
        // Presented before the pixels are read, so the drawing has reached the surface.
        SDL_RenderPresent(renderer);
        std::string reason;
        // The pitch is in bytes; divided by 4 it gives the row stride in 32-bit pixels.
        written = png_write(path, static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h,
                            surface->pitch / 4, reason);
        if (!written) error = std::string(option) + ": " + reason;
    }
    // The renderer goes before the surface it draws into.
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);
    return written;
}
