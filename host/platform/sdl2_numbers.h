// Where SDL2 numbers a thing otherwise than SDL3: the translations the layer applies, apart from
// SDL so that tests can check them as tables.
#pragma once

#include "host/platform/events.h"
#include "host/platform/gamepad.h"

namespace sdl3 {

// SDL2's scancode as SDL3's (keys SDL3 dropped: SDL_SCANCODE_UNKNOWN), and back (0 when SDL2
// has no such key).
SDL_Scancode scancode_from_sdl2(int code);
int scancode_to_sdl2(SDL_Scancode code);
// SDL2's SDL_GameControllerType as SDL3's SDL_GamepadType.
SDL_GamepadType gamepad_type_from_sdl2(int type);
// Joystick instance ids: SDL3 counts from 1 (0 names no joystick), SDL2 from 0.
inline SDL_JoystickID gamepad_id_from_sdl2(int id) { return id < 0 ? 0 : SDL_JoystickID(id) + 1; }
inline int gamepad_id_to_sdl2(SDL_JoystickID id) { return int(id) - 1; }

}  // namespace sdl3
