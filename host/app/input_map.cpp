#include "host/app/input_map.h"

#include <cstring>

// SDL scancodes (USB keyboard usages) of the keys the Amiga keyboard model knows, with their raw
// codes (Amiga Hardware Reference Manual, keyboard chapter: the raw key map).
const ScancodeAmigaKey host_scancode_to_amiga[38] = {
    {39, 0x0A},    // 0
    {41, 0x45},    // Escape
    {44, 0x40},    // Space
    {40, 0x44},    // Return
    {42, 0x41},    // Backspace
    {43, 0x42},    // Tab
    {76, 0x46},    // Delete
    {225, 0x60},   // Left Shift
    {229, 0x61},   // Right Shift
    {224, 0x63},   // Left Ctrl: the Amiga's Ctrl
    {226, 0x64},   // Left Alt
    {230, 0x65},   // Right Alt
    {29, 0x31},    // Z
    {27, 0x32},    // X
    {6, 0x33},     // C
    {25, 0x34},    // V
    {5, 0x35},     // B
    {17, 0x36},    // N
    {16, 0x37},    // M
    {20, 0x10},    // Q
    {26, 0x11},    // W
    {8, 0x12},     // E
    {21, 0x13},    // R
    {23, 0x14},    // T
    {28, 0x15},    // Y
    {24, 0x16},    // U
    {12, 0x17},    // I
    {18, 0x18},    // O
    {19, 0x19},    // P
    {4, 0x20},     // A
    {22, 0x21},    // S
    {7, 0x22},     // D
    {9, 0x23},     // F
    {10, 0x24},    // G
    {11, 0x25},    // H
    {13, 0x26},    // J
    {14, 0x27},    // K
    {15, 0x28},    // L
};

int app_amiga_key(int scancode)
{
    if (scancode >= 58 && scancode <= 67) return scancode + 22;   // F1-F10: 0x50-0x59
    if (scancode >= 30 && scancode <= 38) return scancode - 29;   // 1-9: 0x01-0x09
    for (const ScancodeAmigaKey& k : host_scancode_to_amiga)
        if (k.scancode == scancode) return k.raw;
    return -1;
}

int app_menu_input_for_key(int scancode, bool repeat, bool shift)
{
    switch (scancode) {
    case 82: return MENU_IN_UP;      // arrows repeat at the system's rate
    case 81: return MENU_IN_DOWN;
    case 80: return MENU_IN_LEFT;
    case 79: return MENU_IN_RIGHT;
    default: break;
    }
    if (repeat) return -1;
    switch (scancode) {
    case 40:                         // Return
    case 44:                         // Space
    case 88:                         // keypad Enter
        return MENU_IN_CONFIRM;
    case 41:                         // Escape
    case 42:                         // Backspace
    case 282:                        // AC Back
        return MENU_IN_BACK;
    case 43:                         // Tab
        return shift ? MENU_IN_PAGE_PREVIOUS : MENU_IN_PAGE_NEXT;
    default:
        return -1;
    }
}

int app_menu_input_for_button(int button)
{
    switch (button) {
    case 0: return MENU_IN_CONFIRM;          // South
    case 1: return MENU_IN_BACK;             // East
    case 4:                                  // Back
    case 6: return MENU_IN_MENU_BUTTON;      // Start
    case 9: return MENU_IN_PAGE_PREVIOUS;    // left shoulder
    case 10: return MENU_IN_PAGE_NEXT;       // right shoulder
    default: return -1;
    }
}

PadDirections app_pad_directions(const PadSnapshot& pad, int dead_zone)
{
    // Buttons 11-14: d-pad up, down, left, right. The stick's y grows downwards.
    return {pad.button[11] || pad.y < -dead_zone, pad.button[12] || pad.y > dead_zone,
            pad.button[13] || pad.x < -dead_zone, pad.button[14] || pad.x > dead_zone};
}

PadJoystick app_pad_joystick(const PadSnapshot& pad, bool in_level, bool up_jumps)
{
    const PadDirections d = app_pad_directions(pad, APP_STICK_DEAD_ZONE);
    const bool south = pad.button[0], east = pad.button[1], west = pad.button[2];
    PadJoystick j{};
    if (in_level) {
        j.up = south || (d.up && up_jumps);
        j.fire = east || west;
    } else {
        j.up = d.up;
        j.fire = south || east || west;
    }
    j.down = d.down;
    j.left = d.left;
    j.right = d.right;
    j.any = j.up || j.down || j.left || j.right || south || east || west;
    return j;
}

bool app_nav_step(NavRepeat& nav, bool held, uint64_t now)
{
    if (!held) {
        nav = {0, 0};
        return false;
    }
    if (nav.held == 1 && now < nav.next) return false;
    nav.next = now + (nav.held == 0 ? APP_NAV_FIRST_REPEAT : APP_NAV_REPEAT);
    nav.held = 1;
    return true;
}

uint32_t app_pad_glyph_style(bool has_pad, int gamepad_type, bool steam_deck)
{
    if (has_pad && gamepad_type >= 4 && gamepad_type <= 6) return 2;    // PlayStation 3, 4, 5
    if (has_pad && gamepad_type >= 7 && gamepad_type <= 10) return 3;   // Switch Pro and Joy-Cons
    return steam_deck ? 0 : 1;
}

bool app_steam_deck_from(const char* steam_deck_env, const char* product_name)
{
    if (steam_deck_env && steam_deck_env[0] == '1') return true;
    if (!product_name) return false;
    return std::strncmp(product_name, "Jupiter", 7) == 0 || std::strncmp(product_name, "Galileo", 7) == 0;
}
