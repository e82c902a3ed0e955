// SDL3's gamepads (see surface.h for the layer's rules): the connected pads by instance id,
// opening and closing, type, buttons, axes and rumble.
// Where SDL2 differs beneath:
// - Pads are named by instance id, as in SDL3, counted from 1 (0 names none); SDL2 counts from 0
//   and opens by device index, found here.
// - Types are SDL3's numbers (SDL2 orders them otherwise; its Luna, Stadia, Shield and virtual
//   pads are SDL3's standard type).
// - Buttons are SDL3's positions: south, east, west, north (init.h switches off SDL2's swap by
//   label on Nintendo pads); the numbers agree with SDL2's A, B, X, Y order.
#pragma once
#include <cstdint>

#include "host/platform/events.h"

namespace sdl3 {

struct SDL_Gamepad;
struct SDL_Joystick;

enum SDL_GamepadType : int {
    SDL_GAMEPAD_TYPE_UNKNOWN = 0,
    SDL_GAMEPAD_TYPE_STANDARD = 1,
    SDL_GAMEPAD_TYPE_XBOX360 = 2,
    SDL_GAMEPAD_TYPE_XBOXONE = 3,
    SDL_GAMEPAD_TYPE_PS3 = 4,
    SDL_GAMEPAD_TYPE_PS4 = 5,
    SDL_GAMEPAD_TYPE_PS5 = 6,
    SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO = 7,
    SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_LEFT = 8,
    SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT = 9,
    SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR = 10,
};

enum SDL_GamepadButton : int {
    SDL_GAMEPAD_BUTTON_INVALID = -1,
    SDL_GAMEPAD_BUTTON_SOUTH = 0,
    SDL_GAMEPAD_BUTTON_EAST = 1,
    SDL_GAMEPAD_BUTTON_WEST = 2,
    SDL_GAMEPAD_BUTTON_NORTH = 3,
    SDL_GAMEPAD_BUTTON_BACK = 4,
    SDL_GAMEPAD_BUTTON_GUIDE = 5,
    SDL_GAMEPAD_BUTTON_START = 6,
    SDL_GAMEPAD_BUTTON_LEFT_STICK = 7,
    SDL_GAMEPAD_BUTTON_RIGHT_STICK = 8,
    SDL_GAMEPAD_BUTTON_LEFT_SHOULDER = 9,
    SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER = 10,
    SDL_GAMEPAD_BUTTON_DPAD_UP = 11,
    SDL_GAMEPAD_BUTTON_DPAD_DOWN = 12,
    SDL_GAMEPAD_BUTTON_DPAD_LEFT = 13,
    SDL_GAMEPAD_BUTTON_DPAD_RIGHT = 14,
};

enum SDL_GamepadAxis : int {
    SDL_GAMEPAD_AXIS_INVALID = -1,
    SDL_GAMEPAD_AXIS_LEFTX = 0,
    SDL_GAMEPAD_AXIS_LEFTY = 1,
    SDL_GAMEPAD_AXIS_RIGHTX = 2,
    SDL_GAMEPAD_AXIS_RIGHTY = 3,
    SDL_GAMEPAD_AXIS_LEFT_TRIGGER = 4,
    SDL_GAMEPAD_AXIS_RIGHT_TRIGGER = 5,
};

// The instance ids of the connected gamepads, `count` of them; free the list with SDL_free.
SDL_JoystickID* SDL_GetGamepads(int* count);
SDL_Gamepad* SDL_OpenGamepad(SDL_JoystickID instance_id);
void SDL_CloseGamepad(SDL_Gamepad* gamepad);
// The open gamepad with that id; null when it is not open.
SDL_Gamepad* SDL_GetGamepadFromID(SDL_JoystickID instance_id);
SDL_JoystickID SDL_GetGamepadID(SDL_Gamepad* gamepad);
SDL_GamepadType SDL_GetGamepadType(SDL_Gamepad* gamepad);
const char* SDL_GetGamepadName(SDL_Gamepad* gamepad);
bool SDL_GetGamepadButton(SDL_Gamepad* gamepad, SDL_GamepadButton button);
// -32768 to 32767 for the sticks (down and right positive), 0 to 32767 for the triggers.
int16_t SDL_GetGamepadAxis(SDL_Gamepad* gamepad, SDL_GamepadAxis axis);
// The low-frequency (strong) and high-frequency (weak) motors, 0 to 0xFFFF, for duration_ms
// (0 stops them); false when the pad has no rumble.
bool SDL_RumbleGamepad(SDL_Gamepad* gamepad, uint16_t low_frequency_rumble, uint16_t high_frequency_rumble,
                       uint32_t duration_ms);

// The joystick beneath a gamepad (for the virtual joystick calls); null for no gamepad.
SDL_Joystick* SDL_GetGamepadJoystick(SDL_Gamepad* gamepad);

// Virtual joysticks, which tests use as gamepads: SDL3's description, with the fields SDL2 can
// honour (the rest stay zero). One of type SDL_JOYSTICK_TYPE_GAMEPAD with every gamepad axis and
// button is announced as a gamepad (SDL_EVENT_GAMEPAD_ADDED).
enum SDL_JoystickType : uint16_t { SDL_JOYSTICK_TYPE_UNKNOWN = 0, SDL_JOYSTICK_TYPE_GAMEPAD = 1 };
constexpr int SDL_GAMEPAD_BUTTON_COUNT = 15, SDL_GAMEPAD_AXIS_COUNT = 6;
struct SDL_VirtualJoystickDesc {
    uint32_t version;
    uint16_t type;        // SDL_JoystickType
    uint16_t padding;
    uint16_t vendor_id, product_id;
    uint16_t naxes, nbuttons, nballs, nhats;
    const char* name;
};
// The new joystick's instance id; 0 on failure.
SDL_JoystickID SDL_AttachVirtualJoystick(const SDL_VirtualJoystickDesc* desc);
bool SDL_DetachVirtualJoystick(SDL_JoystickID instance_id);
// The value reaches the gamepad (and its events) at the next event poll, as a real device's would.
bool SDL_SetJoystickVirtualAxis(SDL_Joystick* joystick, int axis, int16_t value);
bool SDL_SetJoystickVirtualButton(SDL_Joystick* joystick, int button, bool down);

}  // namespace sdl3
