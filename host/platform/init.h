// SDL3's start and end of the library (see surface.h for the layer's rules): subsystems by flag,
// hints, and SDL_Quit, which closes every window, renderer, audio stream, gamepad and file dialog
// left open.
// Where SDL2 differs beneath:
// - The flag values are SDL3's and SDL2's alike (SDL_INIT_GAMEPAD is SDL2's GAMECONTROLLER).
// - Gamepad buttons are reported by position as in SDL3: before the gamepad subsystem starts,
//   SDL2's hint that swaps Nintendo pads' face buttons by their labels is switched off.
#pragma once
#include <cstdint>

#include "host/platform/surface.h"   // SDL_GetError

namespace sdl3 {

using SDL_InitFlags = uint32_t;
constexpr SDL_InitFlags SDL_INIT_AUDIO = 0x00000010u;
constexpr SDL_InitFlags SDL_INIT_VIDEO = 0x00000020u;
constexpr SDL_InitFlags SDL_INIT_JOYSTICK = 0x00000200u;
constexpr SDL_InitFlags SDL_INIT_GAMEPAD = 0x00002000u;
constexpr SDL_InitFlags SDL_INIT_EVENTS = 0x00004000u;

bool SDL_Init(SDL_InitFlags flags);
bool SDL_InitSubSystem(SDL_InitFlags flags);
void SDL_QuitSubSystem(SDL_InitFlags flags);
// The subsystems of flags that are running.
SDL_InitFlags SDL_WasInit(SDL_InitFlags flags);
void SDL_Quit();

// The driver in use: "offscreen", "x11", "dummy", ...; null when the subsystem is not running.
const char* SDL_GetCurrentVideoDriver();
const char* SDL_GetCurrentAudioDriver();

// Memory SDL hands out (SDL_GetGamepads' list) goes back through SDL_free.
void SDL_free(void* memory);

}  // namespace sdl3
