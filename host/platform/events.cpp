/*
 * Translates between SDL2's events and this layer's SDL3-shaped ones in both directions. Polling
 * and waiting take an SDL2 event off the queue and pass it through take, which frees the previous
 * drop string and then has convert fill the SDL3 union field by field. Pushing builds an SDL2
 * event from an SDL3 one and hands it to SDL2's queue. platform_state.held_drop keeps the drop
 * string the program may still be reading, and each take releases it before converting the next
 * event. Scancodes, keycodes and gamepad ids go through the sdl2_numbers helpers.
 */
#include "host/platform/events.h"

#include <SDL.h>

#include "host/platform/sdl2_numbers.h"
#include "host/platform/platform_state.h"

namespace sdl3 {

// Fails the build if any member grows the union past the 128 bytes set by its padding member.
static_assert(sizeof(SDL_Event) == 128);

namespace {

// SDL2 keycodes of keys without a character are the scancode with bit 30 set.
SDL_Keycode keycode_from_sdl2(::SDL_Keycode sym)
{
    // A keycode with bit 30 set carries a scancode: it is unmasked, renumbered to SDL3's scancodes
    // and masked again; character keycodes such as 'a' pass through unchanged.
    if (sym & SDLK_SCANCODE_MASK) return SDL_Keycode(scancode_from_sdl2(sym & ~SDLK_SCANCODE_MASK)) | SDLK_SCANCODE_MASK;
    return SDL_Keycode(sym);
}

// SDL2's window event ids 1-14 (SDL_WINDOWEVENT_SHOWN ... CLOSE) as SDL3 types.
uint32_t window_type(uint8_t id)
{
    // Indexed by SDL2's window event id: slot 0, and ids 15 and up, give SDL_EVENT_UNHANDLED,
    // while id 6, for example, gives SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED.
    constexpr uint32_t types[] = {SDL_EVENT_UNHANDLED,
                                  SDL_EVENT_WINDOW_SHOWN,
                                  SDL_EVENT_WINDOW_HIDDEN,
                                  SDL_EVENT_WINDOW_EXPOSED,
                                  SDL_EVENT_WINDOW_MOVED,
                                  SDL_EVENT_WINDOW_RESIZED,
                                  SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED,
                                  SDL_EVENT_WINDOW_MINIMIZED,
                                  SDL_EVENT_WINDOW_MAXIMIZED,
                                  SDL_EVENT_WINDOW_RESTORED,
                                  SDL_EVENT_WINDOW_MOUSE_ENTER,
                                  SDL_EVENT_WINDOW_MOUSE_LEAVE,
                                  SDL_EVENT_WINDOW_FOCUS_GAINED,
                                  SDL_EVENT_WINDOW_FOCUS_LOST,
                                  SDL_EVENT_WINDOW_CLOSE_REQUESTED};
    return id < sizeof(types) / sizeof(types[0]) ? types[id] : SDL_EVENT_UNHANDLED;
}

void convert(const ::SDL_Event& in, SDL_Event& out)
{
    // Zeroing first leaves any field an event kind does not set, such as reserved or the drop
    // position, at 0.
    out = SDL_Event{};
    // Milliseconds to nanoseconds: 1500 ms becomes 1,500,000,000; widening before the multiply
    // keeps large tick counts from wrapping.
    out.common.timestamp = uint64_t(in.common.timestamp) * 1000000u;
    switch (in.type) {
    case ::SDL_QUIT:
    case ::SDL_APP_TERMINATING:
    case ::SDL_APP_LOWMEMORY:
    case ::SDL_APP_WILLENTERBACKGROUND:
    case ::SDL_APP_DIDENTERBACKGROUND:
    case ::SDL_APP_WILLENTERFOREGROUND:
    case ::SDL_APP_DIDENTERFOREGROUND:
        out.type = in.type;   // same numbers
        break;
    case ::SDL_WINDOWEVENT:
        out.type = window_type(in.window.event);
        out.window.windowID = in.window.windowID;
        out.window.data1 = in.window.data1;
        out.window.data2 = in.window.data2;
        break;
    case ::SDL_KEYDOWN:
    case ::SDL_KEYUP:
        out.type = in.type == ::SDL_KEYDOWN ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
        out.key.windowID = in.key.windowID;
        out.key.scancode = scancode_from_sdl2(in.key.keysym.scancode);
        out.key.key = keycode_from_sdl2(in.key.keysym.sym);
        out.key.mod = in.key.keysym.mod;
        // raw keeps SDL2's own scancode number, not renumbered.
        out.key.raw = uint16_t(in.key.keysym.scancode);
        out.key.down = in.key.state == SDL_PRESSED;
        out.key.repeat = in.key.repeat != 0;
        break;
    case ::SDL_MOUSEMOTION:
        out.type = SDL_EVENT_MOUSE_MOTION;
        out.motion.windowID = in.motion.windowID;
        out.motion.which = in.motion.which;
        out.motion.state = in.motion.state;
        out.motion.x = float(in.motion.x);
        out.motion.y = float(in.motion.y);
        out.motion.xrel = float(in.motion.xrel);
        out.motion.yrel = float(in.motion.yrel);
        break;
    case ::SDL_MOUSEBUTTONDOWN:
    case ::SDL_MOUSEBUTTONUP:
        out.type = in.type == ::SDL_MOUSEBUTTONDOWN ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
        out.button.windowID = in.button.windowID;
        out.button.which = in.button.which;
        out.button.button = in.button.button;
        out.button.down = in.button.state == SDL_PRESSED;
        out.button.clicks = in.button.clicks;
        out.button.x = float(in.button.x);
        out.button.y = float(in.button.y);
        break;
    case ::SDL_MOUSEWHEEL:
        out.type = SDL_EVENT_MOUSE_WHEEL;
        out.wheel.windowID = in.wheel.windowID;
        out.wheel.which = in.wheel.which;
        // SDL2's float wheel amounts are used, so fractional touchpad scrolling survives.
        out.wheel.x = in.wheel.preciseX;
        out.wheel.y = in.wheel.preciseY;
        out.wheel.direction = in.wheel.direction == ::SDL_MOUSEWHEEL_FLIPPED ? SDL_MOUSEWHEEL_FLIPPED
                                                                             : SDL_MOUSEWHEEL_NORMAL;
        out.wheel.mouse_x = float(in.wheel.mouseX);
        out.wheel.mouse_y = float(in.wheel.mouseY);
        break;
    case ::SDL_CONTROLLERAXISMOTION:
        out.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
        out.gaxis.which = gamepad_id_from_sdl2(in.caxis.which);
        out.gaxis.axis = in.caxis.axis;   // SDL2's axis order is SDL3's
        out.gaxis.value = in.caxis.value;
        break;
    case ::SDL_CONTROLLERBUTTONDOWN:
    case ::SDL_CONTROLLERBUTTONUP:
        out.type = in.type == ::SDL_CONTROLLERBUTTONDOWN ? SDL_EVENT_GAMEPAD_BUTTON_DOWN : SDL_EVENT_GAMEPAD_BUTTON_UP;
        out.gbutton.which = gamepad_id_from_sdl2(in.cbutton.which);
        out.gbutton.button = in.cbutton.button;   // positions numbered as SDL3's (init.h)
        out.gbutton.down = in.cbutton.state == SDL_PRESSED;
        break;
    case ::SDL_CONTROLLERDEVICEADDED:
        // SDL2 gives the device index here, SDL3 the instance id.
        out.type = SDL_EVENT_GAMEPAD_ADDED;
        // SDL_JoystickGetDeviceInstanceID turns the index into an instance id first, so it goes
        // through the same id mapping as the other gamepad events.
        out.gdevice.which = gamepad_id_from_sdl2(::SDL_JoystickGetDeviceInstanceID(in.cdevice.which));
        break;
    case ::SDL_CONTROLLERDEVICEREMOVED:
    case ::SDL_CONTROLLERDEVICEREMAPPED:
        out.type = in.type == ::SDL_CONTROLLERDEVICEREMOVED ? SDL_EVENT_GAMEPAD_REMOVED : SDL_EVENT_GAMEPAD_REMAPPED;
        out.gdevice.which = gamepad_id_from_sdl2(in.cdevice.which);
        break;
    case ::SDL_DROPFILE:
    case ::SDL_DROPTEXT:
    case ::SDL_DROPBEGIN:
    case ::SDL_DROPCOMPLETE:
        out.type = in.type;   // same numbers
        out.drop.windowID = in.drop.windowID;
        // The SDL2-allocated string is kept in platform_state, so out.drop.data stays readable
        // until the next take frees it; for begin and complete it may be null.
        platform_state.held_drop = in.drop.file;
        out.drop.data = platform_state.held_drop;
        break;
    default:
        out.type = SDL_EVENT_UNHANDLED;
        break;
    }
}

// An event taken off SDL2's queue, in this layer's form.
bool take(::SDL_Event& in, SDL_Event* event)
{
    ::SDL_free(platform_state.held_drop);
    // Cleared so that a later take does not free the same string twice.
    platform_state.held_drop = nullptr;
    // With no event to fill, a new drop string has no holder and is freed at once; the event is
    // still removed from SDL2's queue.
    if (event) convert(in, *event);
    else if (in.type == ::SDL_DROPFILE || in.type == ::SDL_DROPTEXT) ::SDL_free(in.drop.file);
    return true;
}

}  // namespace

bool SDL_PollEvent(SDL_Event* event)
{
    ::SDL_Event in;
    // SDL2 returns 1 when it took an event, and take always returns true, so the result says
    // whether an event was taken.
    return ::SDL_PollEvent(&in) == 1 && take(in, event);
}

bool SDL_WaitEventTimeout(SDL_Event* event, int32_t timeout_ms)
{
    // A null event goes to SDL2 as null, which waits without removing anything; SDL_PollEvent with
    // null discards the event instead.
    if (!event) return ::SDL_WaitEventTimeout(nullptr, timeout_ms) == 1;
    ::SDL_Event in;
    return ::SDL_WaitEventTimeout(&in, timeout_ms) == 1 && take(in, event);
}

bool SDL_PushEvent(SDL_Event* event)
{
    ::SDL_Event out{};
    // Pushed events are stamped with SDL2's millisecond clock, the unit SDL2's own events carry.
    out.common.timestamp = ::SDL_GetTicks();
    // Kinds without a case here, such as gamepad added or remapped, window and drop text events,
    // fall to the refusal below.
    switch (event->type) {
    case SDL_EVENT_QUIT:
        out.type = ::SDL_QUIT;
        break;
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
        out.type = event->type == SDL_EVENT_KEY_DOWN ? ::SDL_KEYDOWN : ::SDL_KEYUP;
        out.key.windowID = event->key.windowID;
        out.key.state = event->type == SDL_EVENT_KEY_DOWN ? SDL_PRESSED : SDL_RELEASED;
        out.key.repeat = event->key.repeat ? 1 : 0;
        out.key.keysym.scancode = ::SDL_Scancode(scancode_to_sdl2(event->key.scancode));
        // The keycode is looked up from the scancode under the current layout; event->key.key is
        // not read.
        out.key.keysym.sym = ::SDL_GetKeyFromScancode(out.key.keysym.scancode);
        out.key.keysym.mod = event->key.mod;
        break;
    case SDL_EVENT_MOUSE_MOTION:
        out.type = ::SDL_MOUSEMOTION;
        out.motion.windowID = event->motion.windowID;
        out.motion.which = event->motion.which;
        out.motion.state = event->motion.state;
        // Float positions are truncated toward zero, so 10.7 becomes 10 and -0.5 becomes 0.
        out.motion.x = int(event->motion.x);
        out.motion.y = int(event->motion.y);
        out.motion.xrel = int(event->motion.xrel);
        out.motion.yrel = int(event->motion.yrel);
        break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        out.type = event->type == SDL_EVENT_MOUSE_BUTTON_DOWN ? ::SDL_MOUSEBUTTONDOWN : ::SDL_MOUSEBUTTONUP;
        out.button.windowID = event->button.windowID;
        out.button.which = event->button.which;
        out.button.button = event->button.button;
        out.button.state = event->button.down ? SDL_PRESSED : SDL_RELEASED;
        out.button.clicks = event->button.clicks;
        out.button.x = int(event->button.x);
        out.button.y = int(event->button.y);
        break;
    case SDL_EVENT_MOUSE_WHEEL:
        out.type = ::SDL_MOUSEWHEEL;
        out.wheel.windowID = event->wheel.windowID;
        out.wheel.which = event->wheel.which;
        // Both SDL2 forms are filled: the integer one truncated, so 0.6 gives 0, and the exact
        // amount in preciseX and preciseY.
        out.wheel.x = int(event->wheel.x);
        out.wheel.y = int(event->wheel.y);
        out.wheel.preciseX = event->wheel.x;
        out.wheel.preciseY = event->wheel.y;
        out.wheel.direction = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? ::SDL_MOUSEWHEEL_FLIPPED
                                                                               : ::SDL_MOUSEWHEEL_NORMAL;
        out.wheel.mouseX = int(event->wheel.mouse_x);
        out.wheel.mouseY = int(event->wheel.mouse_y);
        break;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        out.type = ::SDL_CONTROLLERAXISMOTION;
        out.caxis.which = gamepad_id_to_sdl2(event->gaxis.which);
        out.caxis.axis = event->gaxis.axis;
        out.caxis.value = event->gaxis.value;
        break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_UP:
        out.type = event->type == SDL_EVENT_GAMEPAD_BUTTON_DOWN ? ::SDL_CONTROLLERBUTTONDOWN : ::SDL_CONTROLLERBUTTONUP;
        out.cbutton.which = gamepad_id_to_sdl2(event->gbutton.which);
        out.cbutton.button = event->gbutton.button;
        out.cbutton.state = event->gbutton.down ? SDL_PRESSED : SDL_RELEASED;
        break;
    case SDL_EVENT_GAMEPAD_REMOVED:
        out.type = ::SDL_CONTROLLERDEVICEREMOVED;
        out.cdevice.which = gamepad_id_to_sdl2(event->gdevice.which);
        break;
    case SDL_EVENT_DROP_FILE:
        // SDL2 hands the path over to the poller, who frees it.
        out.type = ::SDL_DROPFILE;
        out.drop.windowID = event->drop.windowID;
        // A null path is sent as an empty string; false is returned when the copy cannot be
        // allocated.
        out.drop.file = ::SDL_strdup(event->drop.data ? event->drop.data : "");
        if (!out.drop.file) return false;
        break;
    default:
        ::SDL_SetError("this layer does not push events of type 0x%x", unsigned(event->type));
        return false;
    }
    if (::SDL_PushEvent(&out) == 1) return true;
    // SDL2 answers 1 when the event is queued, 0 when it is filtered out and a negative value on
    // error; in the last two cases the copied path was not taken over, so it is freed here.
    if (out.type == ::SDL_DROPFILE) ::SDL_free(out.drop.file);
    return false;
}

SDL_Scancode SDL_GetScancodeFromName(const char* name)
{
    // A null name returns unknown without reaching SDL2; SDL2's answer is renumbered to SDL3
    // scancodes.
    if (!name) return SDL_SCANCODE_UNKNOWN;
    return scancode_from_sdl2(::SDL_GetScancodeFromName(name));
}

const char* SDL_GetScancodeName(SDL_Scancode scancode)
{
    // The SDL3 scancode is renumbered back to SDL2's before SDL2 looks up its name.
    return ::SDL_GetScancodeName(::SDL_Scancode(scancode_to_sdl2(scancode)));
}

// SDL2's modifier state is returned as is, only cast to this layer's type.
SDL_Keymod SDL_GetModState() { return SDL_Keymod(::SDL_GetModState()); }

}  // namespace sdl3
