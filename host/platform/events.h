// SDL3's event queue and keyboard (see surface.h for the layer's rules): the events the program
// handles, with SDL3's type numbers and field names, polling and pushing, and scancodes.
// Where SDL2 differs beneath:
// - Scancodes are SDL3's: SDL2 numbers the keys from 258 on otherwise (its AC Back is 270, its
//   282 is Sleep); keys SDL3 dropped read as SDL_SCANCODE_UNKNOWN.
// - A gamepad's added event carries its instance id, as in SDL3 (SDL2's carries a device index).
// - SDL2's window events become SDL3's one type per change; event kinds the program does not
//   handle arrive with type SDL_EVENT_UNHANDLED.
// - Timestamps are nanoseconds (SDL2 counts milliseconds).
// - A dropped file's path stays valid until the next SDL_PollEvent call.
#pragma once
#include <cstdint>

namespace sdl3 {

using SDL_JoystickID = uint32_t;
using SDL_WindowID = uint32_t;
using SDL_Keymod = uint16_t;
using SDL_Keycode = uint32_t;

// Scancodes: USB keyboard usages (SDL3's numbering). The keys the program names.
enum SDL_Scancode : int {
    SDL_SCANCODE_UNKNOWN = 0,
    SDL_SCANCODE_A = 4, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D, SDL_SCANCODE_E, SDL_SCANCODE_F,
    SDL_SCANCODE_G, SDL_SCANCODE_H, SDL_SCANCODE_I, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L,
    SDL_SCANCODE_M, SDL_SCANCODE_N, SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_Q, SDL_SCANCODE_R,
    SDL_SCANCODE_S, SDL_SCANCODE_T, SDL_SCANCODE_U, SDL_SCANCODE_V, SDL_SCANCODE_W, SDL_SCANCODE_X,
    SDL_SCANCODE_Y, SDL_SCANCODE_Z,
    SDL_SCANCODE_1 = 30, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6,
    SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0,
    SDL_SCANCODE_RETURN = 40, SDL_SCANCODE_ESCAPE = 41, SDL_SCANCODE_BACKSPACE = 42, SDL_SCANCODE_TAB = 43,
    SDL_SCANCODE_SPACE = 44,
    SDL_SCANCODE_F1 = 58, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4, SDL_SCANCODE_F5, SDL_SCANCODE_F6,
    SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9, SDL_SCANCODE_F10, SDL_SCANCODE_F11, SDL_SCANCODE_F12,
    SDL_SCANCODE_DELETE = 76,
    SDL_SCANCODE_RIGHT = 79, SDL_SCANCODE_LEFT = 80, SDL_SCANCODE_DOWN = 81, SDL_SCANCODE_UP = 82,
    SDL_SCANCODE_KP_ENTER = 88,
    SDL_SCANCODE_LCTRL = 224, SDL_SCANCODE_LSHIFT = 225, SDL_SCANCODE_LALT = 226, SDL_SCANCODE_LGUI = 227,
    SDL_SCANCODE_RCTRL = 228, SDL_SCANCODE_RSHIFT = 229, SDL_SCANCODE_RALT = 230, SDL_SCANCODE_RGUI = 231,
    SDL_SCANCODE_AC_BACK = 282,
    SDL_SCANCODE_COUNT = 512,
};

// Modifier bits of a key event (SDL2 and SDL3 alike).
constexpr SDL_Keymod SDL_KMOD_LSHIFT = 0x0001;
constexpr SDL_Keymod SDL_KMOD_RSHIFT = 0x0002;
constexpr SDL_Keymod SDL_KMOD_SHIFT = 0x0003;
constexpr SDL_Keymod SDL_KMOD_LCTRL = 0x0040;
constexpr SDL_Keymod SDL_KMOD_RCTRL = 0x0080;
constexpr SDL_Keymod SDL_KMOD_LALT = 0x0100;
constexpr SDL_Keymod SDL_KMOD_RALT = 0x0200;

enum SDL_EventType : uint32_t {
    SDL_EVENT_UNHANDLED = 0,                   // this layer: a kind the program does not handle
    SDL_EVENT_QUIT = 0x100,
    SDL_EVENT_TERMINATING = 0x101,
    SDL_EVENT_LOW_MEMORY = 0x102,
    SDL_EVENT_WILL_ENTER_BACKGROUND = 0x103,
    SDL_EVENT_DID_ENTER_BACKGROUND = 0x104,
    SDL_EVENT_WILL_ENTER_FOREGROUND = 0x105,
    SDL_EVENT_DID_ENTER_FOREGROUND = 0x106,
    SDL_EVENT_WINDOW_SHOWN = 0x202,
    SDL_EVENT_WINDOW_HIDDEN = 0x203,
    SDL_EVENT_WINDOW_EXPOSED = 0x204,
    SDL_EVENT_WINDOW_MOVED = 0x205,
    SDL_EVENT_WINDOW_RESIZED = 0x206,
    SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED = 0x207,
    SDL_EVENT_WINDOW_MINIMIZED = 0x209,
    SDL_EVENT_WINDOW_MAXIMIZED = 0x20A,
    SDL_EVENT_WINDOW_RESTORED = 0x20B,
    SDL_EVENT_WINDOW_MOUSE_ENTER = 0x20C,
    SDL_EVENT_WINDOW_MOUSE_LEAVE = 0x20D,
    SDL_EVENT_WINDOW_FOCUS_GAINED = 0x20E,
    SDL_EVENT_WINDOW_FOCUS_LOST = 0x20F,
    SDL_EVENT_WINDOW_CLOSE_REQUESTED = 0x210,
    SDL_EVENT_KEY_DOWN = 0x300,
    SDL_EVENT_KEY_UP = 0x301,
    SDL_EVENT_MOUSE_MOTION = 0x400,
    SDL_EVENT_MOUSE_BUTTON_DOWN = 0x401,
    SDL_EVENT_MOUSE_BUTTON_UP = 0x402,
    SDL_EVENT_MOUSE_WHEEL = 0x403,
    SDL_EVENT_GAMEPAD_AXIS_MOTION = 0x650,
    SDL_EVENT_GAMEPAD_BUTTON_DOWN = 0x651,
    SDL_EVENT_GAMEPAD_BUTTON_UP = 0x652,
    SDL_EVENT_GAMEPAD_ADDED = 0x653,
    SDL_EVENT_GAMEPAD_REMOVED = 0x654,
    SDL_EVENT_GAMEPAD_REMAPPED = 0x655,
    SDL_EVENT_DROP_FILE = 0x1000,
    SDL_EVENT_DROP_TEXT = 0x1001,
    SDL_EVENT_DROP_BEGIN = 0x1002,
    SDL_EVENT_DROP_COMPLETE = 0x1003,
};

struct SDL_CommonEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
};
struct SDL_WindowEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    SDL_WindowID windowID;
    int32_t data1, data2;   // position or size, for the moves and resizes
};
struct SDL_KeyboardEvent {
    uint32_t type;          // SDL_EVENT_KEY_DOWN or SDL_EVENT_KEY_UP
    uint32_t reserved;
    uint64_t timestamp;
    SDL_WindowID windowID;
    uint32_t which;         // keyboard; 0 when unknown
    SDL_Scancode scancode;  // the key's place
    SDL_Keycode key;        // what the layout makes of it
    SDL_Keymod mod;
    uint16_t raw;
    bool down;
    bool repeat;            // the key is held and this is a repeat
};
struct SDL_MouseMotionEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    SDL_WindowID windowID;
    uint32_t which;
    uint32_t state;         // buttons held
    float x, y;             // window coordinates
    float xrel, yrel;
};
struct SDL_MouseButtonEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    SDL_WindowID windowID;
    uint32_t which;
    uint8_t button;         // 1 left, 2 middle, 3 right
    bool down;
    uint8_t clicks;
    uint8_t padding;
    float x, y;
};
enum SDL_MouseWheelDirection : uint32_t {
    SDL_MOUSEWHEEL_NORMAL = 0,
    SDL_MOUSEWHEEL_FLIPPED = 1,   // the system reverses the wheel ("natural" scrolling)
};
struct SDL_MouseWheelEvent {
    uint32_t type;          // SDL_EVENT_MOUSE_WHEEL
    uint32_t reserved;
    uint64_t timestamp;
    SDL_WindowID windowID;
    uint32_t which;
    float x, y;             // scrolled, in notches (fractions from touchpads): y > 0 away from the user
    SDL_MouseWheelDirection direction;   // flipped: x and y come reversed
    float mouse_x, mouse_y; // the pointer, window coordinates
};
struct SDL_GamepadAxisEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    SDL_JoystickID which;
    uint8_t axis;           // SDL_GamepadAxis
    int16_t value;          // -32768 to 32767 (triggers 0 to 32767)
};
struct SDL_GamepadButtonEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    SDL_JoystickID which;
    uint8_t button;         // SDL_GamepadButton
    bool down;
};
struct SDL_GamepadDeviceEvent {
    uint32_t type;          // added, removed, remapped
    uint32_t reserved;
    uint64_t timestamp;
    SDL_JoystickID which;   // instance id
};
struct SDL_DropEvent {
    uint32_t type;
    uint32_t reserved;
    uint64_t timestamp;
    SDL_WindowID windowID;
    float x, y;
    const char* source;
    const char* data;       // the file's path or the text; null for begin and complete
};

union SDL_Event {
    uint32_t type;
    SDL_CommonEvent common;
    SDL_WindowEvent window;
    SDL_KeyboardEvent key;
    SDL_MouseMotionEvent motion;
    SDL_MouseButtonEvent button;
    SDL_MouseWheelEvent wheel;
    SDL_GamepadAxisEvent gaxis;
    SDL_GamepadButtonEvent gbutton;
    SDL_GamepadDeviceEvent gdevice;
    SDL_DropEvent drop;
    uint8_t padding[128];
};

// Takes the next event into *event; false when the queue is empty.
bool SDL_PollEvent(SDL_Event* event);
// Waits up to timeout_ms milliseconds for an event (without end when negative) and takes it into
// *event; with event null, leaves it on the queue. False when none came.
bool SDL_WaitEventTimeout(SDL_Event* event, int32_t timeout_ms);
// Puts an event on the queue: quit, key, mouse motion, button and wheel, gamepad axis, button and
// removal, and file drops (the path is copied); other kinds are refused with a message.
bool SDL_PushEvent(SDL_Event* event);

// "Return", "Escape", "3", "F5", ...: SDL_SCANCODE_UNKNOWN when no key has the name.
SDL_Scancode SDL_GetScancodeFromName(const char* name);
const char* SDL_GetScancodeName(SDL_Scancode scancode);
SDL_Keymod SDL_GetModState();

}  // namespace sdl3
