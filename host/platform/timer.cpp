#include "host/platform/timer.h"

#include <SDL.h>

namespace sdl3 {

namespace {

// SDL2's high-resolution counter and its rate, taken at the first call.
struct TickBase {
    uint64_t start = ::SDL_GetPerformanceCounter();
    uint64_t frequency = ::SDL_GetPerformanceFrequency();
};

const TickBase& tick_base()
{
    static const TickBase base;
    return base;
}

}  // namespace

uint64_t SDL_GetTicksNS()
{
    const TickBase& base = tick_base();
    uint64_t elapsed = ::SDL_GetPerformanceCounter() - base.start;
    // Whole seconds and the rest apart, so that counts times 10^9 never overflow.
    return elapsed / base.frequency * 1000000000u + elapsed % base.frequency * 1000000000u / base.frequency;
}

uint64_t SDL_GetTicks() { return SDL_GetTicksNS() / 1000000u; }

void SDL_Delay(uint32_t ms) { ::SDL_Delay(ms); }

void SDL_DelayNS(uint64_t ns)
{
    // SDL2 waits in whole milliseconds: the remainder is spun off on the counter.
    uint64_t until = SDL_GetTicksNS() + ns;
    if (ns >= 2000000u) ::SDL_Delay(uint32_t(ns / 1000000u - 1));
    while (SDL_GetTicksNS() < until) {
    }
}

}  // namespace sdl3
