#include "host/platform/init.h"

// This header's flags, taken before SDL2's header turns the names into its macros.
namespace {
constexpr uint32_t sdl3_flags[] = {sdl3::SDL_INIT_AUDIO, sdl3::SDL_INIT_VIDEO, sdl3::SDL_INIT_JOYSTICK,
                                   sdl3::SDL_INIT_GAMEPAD, sdl3::SDL_INIT_EVENTS};
}

#include <SDL.h>

#include "host/platform/dialog_portal.h"

static_assert(sdl3_flags[0] == SDL_INIT_AUDIO && sdl3_flags[1] == SDL_INIT_VIDEO && sdl3_flags[2] == SDL_INIT_JOYSTICK &&
              sdl3_flags[3] == SDL_INIT_GAMECONTROLLER && sdl3_flags[4] == SDL_INIT_EVENTS);

namespace sdl3 {

namespace {

// SDL3 names gamepad buttons by position (south, east, ...); SDL2 by default swaps a Nintendo
// pad's A/B and X/Y to match their labels.
void positional_buttons() { ::SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0"); }

}  // namespace

bool SDL_Init(SDL_InitFlags flags)
{
    positional_buttons();
    return ::SDL_Init(flags) == 0;
}

bool SDL_InitSubSystem(SDL_InitFlags flags)
{
    positional_buttons();
    return ::SDL_InitSubSystem(flags) == 0;
}

void SDL_QuitSubSystem(SDL_InitFlags flags) { ::SDL_QuitSubSystem(flags); }
SDL_InitFlags SDL_WasInit(SDL_InitFlags flags) { return ::SDL_WasInit(flags); }
void SDL_Quit()
{
    dialog_end_all();
    ::SDL_Quit();
}

const char* SDL_GetCurrentVideoDriver() { return ::SDL_GetCurrentVideoDriver(); }
const char* SDL_GetCurrentAudioDriver() { return ::SDL_GetCurrentAudioDriver(); }

void SDL_free(void* memory) { ::SDL_free(memory); }

}  // namespace sdl3
