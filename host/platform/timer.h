// SDL3's clocks and waits (see surface.h for the layer's rules). Ticks count from the first use of
// this layer's clock.
#pragma once
#include <cstdint>

namespace sdl3 {

uint64_t SDL_GetTicks();     // milliseconds
uint64_t SDL_GetTicksNS();   // nanoseconds
void SDL_Delay(uint32_t ms);
void SDL_DelayNS(uint64_t ns);

}  // namespace sdl3
