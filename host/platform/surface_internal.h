// Inside the platform layer only: the SDL2 surface behind an SDL3-shaped one.
#pragma once
#include <SDL.h>

#include "host/platform/surface.h"

namespace sdl3 {

// Wraps a new SDL2 surface (owned from then on); null stays null.
SDL_Surface* surface_wrap(::SDL_Surface* inner);
::SDL_Surface* surface_inner(SDL_Surface* surface);

}  // namespace sdl3
