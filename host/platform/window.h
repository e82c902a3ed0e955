// SDL3's window calls beyond creation (render.h creates and destroys windows; see surface.h for
// the layer's rules): full screen, sizes, flags.
// Where SDL2 differs beneath: SDL3's full screen is SDL2's desktop-sized kind (no mode change).
#pragma once
#include <cstdint>

#include "host/platform/render.h"

namespace sdl3 {

bool SDL_SetWindowFullscreen(SDL_Window* window, bool fullscreen);
// The window's client area in points and in pixels (larger on high-density displays).
bool SDL_GetWindowSize(SDL_Window* window, int* w, int* h);
bool SDL_GetWindowSizeInPixels(SDL_Window* window, int* w, int* h);
// SDL_WINDOW_* flags now in force.
SDL_WindowFlags SDL_GetWindowFlags(SDL_Window* window);

// Displays: the primary one (0 when there is none) and the part of it a window may take, in
// points (panels and docks left out).
using SDL_DisplayID = uint32_t;
SDL_DisplayID SDL_GetPrimaryDisplay();
bool SDL_GetDisplayUsableBounds(SDL_DisplayID display, SDL_Rect* rect);

}  // namespace sdl3
