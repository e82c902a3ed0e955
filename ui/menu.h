// Pause menu and resume prompt: the records the host, the drawing and the menu's services share.
// The menu model itself is not built yet: the layer is never open.
#pragma once
#include <cstdint>
#include <string>
#include "host/platform/render.h"
#include "host/settings.h"

// One save slot as the menu shows it.
struct SlotInfo {
    uint8_t exists;               // the slot's save file is present
    std::string date_label;       // "Today 16:42", ...; shown only while exists is 1
    sdl3::SDL_Texture* thumbnail;       // null when there is none; not owned
};

// The host's picture of the game for one frame.
struct MenuContext {
    Settings* settings;           // the live settings; entry callbacks write its fields
    SlotInfo slots[4];            // 0 the quick slot, 1-3 slots 1 to 3
    uint8_t in_level;
    uint8_t invincible;
    uint8_t infinite_lives;
    uint8_t wings;
    int32_t score;
    int32_t lives;
    int32_t energy;
    int32_t level;                // 0-80, -1 outside a level
    float meter_left, meter_right;  // 0 to 1
    uint8_t pad_input;            // 1: the last input came from a gamepad
    uint32_t pad_glyph_style;     // PadGlyphStyle of the active pad
    uint8_t fullscreen_selectable;
};

// The menu layer's record, as far as the drawing services read it.
struct MenuState {
    float menu_opacity = 1.0f;    // applied to everything drawn next
};
extern MenuState menu_state;

// True while the menu layer shows the resume prompt.
bool menu_resume_prompt_active();
