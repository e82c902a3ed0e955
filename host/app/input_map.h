// The interactive program's input tables and rules, apart from SDL's event queue: SDL scancodes
// to Amiga raw keys, keys and pad buttons to menu inputs, the pad's directions with their dead
// zones, the menu's navigation repeat, and the glyph style of the active pad.
#pragma once
#include <cstdint>

// Menu inputs (menu_input's codes).
enum : int {
    MENU_IN_UP = 0, MENU_IN_DOWN = 1, MENU_IN_LEFT = 2, MENU_IN_RIGHT = 3, MENU_IN_CONFIRM = 4,
    MENU_IN_BACK = 5, MENU_IN_PAGE_PREVIOUS = 6, MENU_IN_PAGE_NEXT = 7, MENU_IN_MENU_BUTTON = 8,
};

// {SDL scancode, Amiga raw key} of the keys that are neither digits 1-9 nor F1-F10.
struct ScancodeAmigaKey {
    int scancode;
    uint8_t raw;
};
extern const ScancodeAmigaKey host_scancode_to_amiga[38];

// The Amiga raw key of an SDL scancode: F1-F10 0x50-0x59, "1"-"9" 0x01-0x09, the table; -1 for
// a key the Amiga keyboard model has no code for.
int app_amiga_key(int scancode);

// Menu input of a key-down with the menu open (repeat: a held key's repeat; shift: either Shift
// held); -1 for none.
int app_menu_input_for_key(int scancode, bool repeat, bool shift);
// Menu input of a pad button with the menu open; -1 for none.
int app_menu_input_for_button(int button);

// What the program reads of a pad: SDL_GamepadButton states 0-14, left stick x and y.
struct PadSnapshot {
    bool button[15];
    int16_t x, y;
};
constexpr int APP_STICK_DEAD_ZONE = 12000;        // in play
constexpr int APP_MENU_STICK_DEAD_ZONE = 20000;   // menu navigation, and choosing the active pad

// Up, down, left, right from the d-pad or the stick beyond dead_zone (strictly).
struct PadDirections {
    bool up, down, left, right;
};
PadDirections app_pad_directions(const PadSnapshot& pad, int dead_zone);

// The joystick from the pad with the menu closed: in a level South jumps (up) and East or West
// fire, up on the stick jumping only with up_jumps; outside a level South fires too.
struct PadJoystick {
    bool up, down, left, right, fire;
    bool any;   // any of them, or South, East or West, held
};
PadJoystick app_pad_joystick(const PadSnapshot& pad, bool in_level, bool up_jumps);

// Navigation repeat of one direction held in the menu: acts at once, again after 350 ms, then
// every 80 ms; a direction held when the menu opened (held 1, next = never) waits for its release.
struct NavRepeat {
    uint8_t held;
    uint64_t next;   // nanoseconds
};
constexpr uint64_t APP_NAV_FIRST_REPEAT = 350000000, APP_NAV_REPEAT = 80000000;
bool app_nav_step(NavRepeat& nav, bool held, uint64_t now);

// Glyph style for the pad's SDL3 type: 2 for the PlayStation types 4-6, 3 for the Nintendo types
// 7-10; without a pad or for another type 0 on a Steam Deck and 1 elsewhere.
uint32_t app_pad_glyph_style(bool has_pad, int gamepad_type, bool steam_deck);

// "SteamDeck" beginning with "1", or the DMI product name beginning "Jupiter" or "Galileo".
bool app_steam_deck_from(const char* steam_deck_env, const char* product_name);
