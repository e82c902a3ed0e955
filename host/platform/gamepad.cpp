/*
 * Carries SDL3's gamepad and virtual joystick calls onto SDL2's game controller and joystick
 * calls. Handles cross between the two APIs only by pointer cast, so an SDL3 gamepad pointer is
 * the SDL2 controller itself. Ids cross only through gamepad_id_from_sdl2 and gamepad_id_to_sdl2.
 * Calls that need an SDL2 device index find it with device_index, scanning the connected devices
 * each time. Most calls give a neutral answer (null, 0, false) for a null pad instead of calling
 * SDL2.
 */
#include "host/platform/gamepad.h"

#include <SDL.h>

#include "host/platform/sdl2_numbers.h"

namespace sdl3 {

// SDL3's button and axis numbers are SDL2's.
static_assert(int(SDL_GAMEPAD_BUTTON_SOUTH) == ::SDL_CONTROLLER_BUTTON_A &&
              int(SDL_GAMEPAD_BUTTON_NORTH) == ::SDL_CONTROLLER_BUTTON_Y &&
              int(SDL_GAMEPAD_BUTTON_START) == ::SDL_CONTROLLER_BUTTON_START &&
              int(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER) == ::SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
              int(SDL_GAMEPAD_BUTTON_DPAD_RIGHT) == ::SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
// SDL_GetGamepadButton and SDL_GetGamepadAxis pass SDL3 numbers to SDL2 by plain cast, so these
// pairs must agree; a mismatch stops the build.
static_assert(int(SDL_GAMEPAD_AXIS_LEFTY) == ::SDL_CONTROLLER_AXIS_LEFTY &&
              int(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) == ::SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

namespace {

::SDL_GameController* inner(SDL_Gamepad* g) { return reinterpret_cast<::SDL_GameController*>(g); }
::SDL_Joystick* inner(SDL_Joystick* j) { return reinterpret_cast<::SDL_Joystick*>(j); }
SDL_Gamepad* outer(::SDL_GameController* g) { return reinterpret_cast<SDL_Gamepad*>(g); }

// SDL2's device index of a connected joystick's instance id; -1 when none has it.
int device_index(SDL_JoystickID id)
{
    // The comparison is made in SDL3's id numbering, so the id passed in needs no conversion.
    for (int i = 0; i < ::SDL_NumJoysticks(); i++)
        if (gamepad_id_from_sdl2(::SDL_JoystickGetDeviceInstanceID(i)) == id) return i;
    return -1;
}

}  // namespace

SDL_JoystickID* SDL_GetGamepads(int* count)
{
    // One slot more than the device count holds the closing 0. SDL_NumJoysticks can be zero or
    // negative, and then a single slot is still allocated. Example: 3 joysticks of which 2 are
    // gamepads gives 4 slots, ids[2] = 0 and *count = 2.
    int n = 0;
    int total = ::SDL_NumJoysticks();
    auto* ids = static_cast<SDL_JoystickID*>(::SDL_malloc(sizeof(SDL_JoystickID) * size_t(total > 0 ? total + 1 : 1)));
    if (!ids) {
        if (count) *count = 0;
        return nullptr;
    }
    for (int i = 0; i < total; i++)
        if (::SDL_IsGameController(i)) ids[n++] = gamepad_id_from_sdl2(::SDL_JoystickGetDeviceInstanceID(i));
    ids[n] = 0;
    if (count) *count = n;
    return ids;
}

SDL_Gamepad* SDL_OpenGamepad(SDL_JoystickID instance_id)
{
    // A connected joystick that SDL2 does not take as a game controller is refused here, as is an
    // id no device has.
    int index = device_index(instance_id);
    if (index < 0 || !::SDL_IsGameController(index)) {
        ::SDL_SetError("no gamepad with id %u", unsigned(instance_id));
        return nullptr;
    }
    return outer(::SDL_GameControllerOpen(index));
}

void SDL_CloseGamepad(SDL_Gamepad* gamepad)
{
    if (gamepad) ::SDL_GameControllerClose(inner(gamepad));
}

SDL_Gamepad* SDL_GetGamepadFromID(SDL_JoystickID instance_id)
{
    // Id 0 names no pad, so SDL2 is not asked.
    if (instance_id == 0) return nullptr;
    return outer(::SDL_GameControllerFromInstanceID(gamepad_id_to_sdl2(instance_id)));
}

SDL_JoystickID SDL_GetGamepadID(SDL_Gamepad* gamepad)
{
    if (!gamepad) return 0;
    // SDL2 keeps the instance id on the joystick beneath the controller.
    return gamepad_id_from_sdl2(::SDL_JoystickInstanceID(::SDL_GameControllerGetJoystick(inner(gamepad))));
}

SDL_GamepadType SDL_GetGamepadType(SDL_Gamepad* gamepad)
{
    if (!gamepad) return SDL_GAMEPAD_TYPE_UNKNOWN;
    // SDL2 orders its types differently, so the number is translated rather than cast.
    return gamepad_type_from_sdl2(int(::SDL_GameControllerGetType(inner(gamepad))));
}

const char* SDL_GetGamepadName(SDL_Gamepad* gamepad) { return gamepad ? ::SDL_GameControllerName(inner(gamepad)) : nullptr; }

bool SDL_GetGamepadButton(SDL_Gamepad* gamepad, SDL_GamepadButton button)
{
    if (!gamepad) return false;
    return ::SDL_GameControllerGetButton(inner(gamepad), ::SDL_GameControllerButton(button)) != 0;
}

int16_t SDL_GetGamepadAxis(SDL_Gamepad* gamepad, SDL_GamepadAxis axis)
{
    if (!gamepad) return 0;
    return ::SDL_GameControllerGetAxis(inner(gamepad), ::SDL_GameControllerAxis(axis));
}

bool SDL_RumbleGamepad(SDL_Gamepad* gamepad, uint16_t low_frequency_rumble, uint16_t high_frequency_rumble,
                       uint32_t duration_ms)
{
    if (!gamepad) {
        ::SDL_SetError("no gamepad");
        return false;
    }
    // SDL2 answers 0 for success and a negative value when the pad cannot rumble.
    return ::SDL_GameControllerRumble(inner(gamepad), low_frequency_rumble, high_frequency_rumble, duration_ms) == 0;
}

SDL_Joystick* SDL_GetGamepadJoystick(SDL_Gamepad* gamepad)
{
    if (!gamepad) return nullptr;
    return reinterpret_cast<SDL_Joystick*>(::SDL_GameControllerGetJoystick(inner(gamepad)));
}

SDL_JoystickID SDL_AttachVirtualJoystick(const SDL_VirtualJoystickDesc* desc)
{
    if (!desc) {
        ::SDL_SetError("no joystick description");
        return 0;
    }
    ::SDL_VirtualJoystickDesc d{};
    // SDL2 checks this version field, so it must be set.
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Every type other than SDL_JOYSTICK_TYPE_GAMEPAD becomes SDL2's unknown type.
    d.type = desc->type == SDL_JOYSTICK_TYPE_GAMEPAD ? ::SDL_JOYSTICK_TYPE_GAMECONTROLLER : ::SDL_JOYSTICK_TYPE_UNKNOWN;
    d.naxes = desc->naxes;
    d.nbuttons = desc->nbuttons;
    d.nhats = desc->nhats;
    d.vendor_id = desc->vendor_id;
    d.product_id = desc->product_id;
    d.name = desc->name;
    const int index = ::SDL_JoystickAttachVirtualEx(&d);
    // A negative index is SDL2's failure, and its error text stays in place.
    if (index < 0) return 0;
    // SDL2 answers with a device index, which is turned into the SDL3 instance id here.
    return gamepad_id_from_sdl2(::SDL_JoystickGetDeviceInstanceID(index));
}

bool SDL_DetachVirtualJoystick(SDL_JoystickID instance_id)
{
    const int index = device_index(instance_id);
    // False both when no connected device has the id and when SDL2 refuses to detach it.
    return index >= 0 && ::SDL_JoystickDetachVirtual(index) == 0;
}

bool SDL_SetJoystickVirtualAxis(SDL_Joystick* joystick, int axis, int16_t value)
{
    return joystick && ::SDL_JoystickSetVirtualAxis(inner(joystick), axis, value) == 0;
}

bool SDL_SetJoystickVirtualButton(SDL_Joystick* joystick, int button, bool down)
{
    return joystick && ::SDL_JoystickSetVirtualButton(inner(joystick), button, down ? 1 : 0) == 0;
}

}  // namespace sdl3
