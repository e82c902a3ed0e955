// The SDL3 calls the program makes, in namespace sdl3, with SDL3's names, argument lists and
// results (true on success, false with the reason in SDL_GetError), carried out by SDL2 beneath.
// No SDL2 type or header shows here: handles are opaque and the plain records are SDL3's layout.
// Moving to SDL3 means replacing host/platform/ alone; callers write `using namespace sdl3;` in
// their .cpp files and the calls unqualified (SDL3 defines some constants as macros).
//
// This header: the error text and pixel surfaces in memory.
#pragma once
#include <cstdint>

namespace sdl3 {

// The reason the last call of this layer (or of SDL beneath it) failed.
const char* SDL_GetError();

// Pixel formats: the 32-bit packed formats, values as SDL3 numbers them.
enum SDL_PixelFormat : uint32_t {
    SDL_PIXELFORMAT_UNKNOWN = 0,
    SDL_PIXELFORMAT_XRGB8888 = 0x16161804u,   // 0x00RRGGBB words
    SDL_PIXELFORMAT_ARGB8888 = 0x16362004u,   // 0xAARRGGBB words
    SDL_PIXELFORMAT_ABGR8888 = 0x16762004u,   // 0xAABBGGRR words (bytes R, G, B, A on little-endian)
};

enum SDL_ScaleMode : int {
    SDL_SCALEMODE_NEAREST = 0,
    SDL_SCALEMODE_LINEAR = 1,
};

// A picture in memory, SDL3's public fields: w x h pixels of `format`, rows `pitch` bytes apart.
struct SDL_Surface {
    uint32_t flags;
    SDL_PixelFormat format;
    int w, h;
    int pitch;
    void* pixels;
    int refcount;
    void* reserved;   // the layer's own
};

// Surfaces: created zeroed; destroyed by SDL_DestroySurface (null is ignored).
SDL_Surface* SDL_CreateSurface(int width, int height, SDL_PixelFormat format);
void SDL_DestroySurface(SDL_Surface* surface);
// A new surface of width x height in the same format, scaled with the given filter.
SDL_Surface* SDL_ScaleSurface(SDL_Surface* surface, int width, int height, SDL_ScaleMode mode);
// A new surface holding the pixels converted to `format`.
SDL_Surface* SDL_ConvertSurface(SDL_Surface* surface, SDL_PixelFormat format);

}  // namespace sdl3
