// Pause menu and resume prompt: the model the host drives with abstract inputs and answers with
// action codes, its catalogue of eight pages, the level selector and the frame drawing. Main
// thread only; nothing here fails or reports.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "host/platform/render.h"
#include "host/save/settings.h"
#include "ui/render_layer.h"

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

// One abstract input; any other value does nothing.
enum MenuInput : int32_t {
    input_up = 0, input_down = 1, input_left = 2, input_right = 3, input_confirm = 4,
    input_back = 5, input_page_previous = 6, input_page_next = 7,
    input_menu_button = 8,        // the key or button that opened the menu, pressed again
};

// What the host is asked to do: the code in the low 32 bits, its argument in the high 32.
using MenuAction = uint64_t;
enum MenuActionCode : int32_t {
    action_none = 0,
    action_resume = 1,            // close the menu, go on playing
    action_quit_to_title = 2,
    action_quit_game = 3,
    action_load_slot = 4,         // argument: slot 0-3 (0 the quick slot)
    action_save_slot = 5,         // argument: slot 0-3
    action_skip_to_exit = 6,
    action_set_invincible = 7,    // argument: new state 0/1
    action_set_infinite_lives = 8,
    action_set_wings = 9,
    action_prompt_continue = 10,  // resume prompt: load the state left running
    action_prompt_title_screen = 11,  // resume prompt: forget it, start at the title
    action_play_level = 12,       // argument: game level number 0-80
};
inline MenuAction menu_action(int32_t code, int32_t arg) {
    return uint64_t(uint32_t(code)) | uint64_t(uint32_t(arg)) << 32;
}
inline int32_t menu_action_code(MenuAction a) { return int32_t(uint32_t(a)); }
inline int32_t menu_action_arg(MenuAction a) { return int32_t(uint32_t(a >> 32)); }

enum MenuEntryType : int32_t {
    entry_action = 0,             // a command, perhaps asking first in a box
    entry_toggle = 1,             // on/off through get/set
    entry_choice = 2,             // one of options, by index
    entry_slider = 3,             // an integer min..max
    entry_slot = 4,               // a save slot: saves on the Save page, loads on the Load page
    entry_info = 5,               // shows something; never selected
    entry_dynamic_choice = 6,     // one of count() values, each named by value_label
};

// One row of a page. Texts are constants that live for the whole program; a null callback is
// one the entry does not use.
struct MenuEntry {
    const char* label;
    const char* help;             // null: the page's description
    MenuEntryType type;
    int32_t icon;                 // icon code point before the label (and of its box), 0 none
    int32_t (*get)(const MenuContext&);
    MenuAction (*set)(MenuContext&, int32_t);
    std::vector<const char*> options;
    int32_t min, max;             // a slider's range; 0 and 1 otherwise
    uint8_t off_at_min;           // the slider shows "Off" at min
    int32_t action_code, action_arg;
    // The box confirming asks first; a null title asks nothing, an empty one is written by
    // menu_input itself (Play this level).
    const char* confirm_title;
    const char* confirm_body;
    const char* confirm_button;
    int32_t slot_index;           // a slot entry's save slot 0-3
    uint8_t reveal_picture;       // focused, the game picture shows through
    bool (*enabled)(const MenuContext&);  // null: always
    int32_t (*count)(const MenuContext&);
    std::string (*value_label)(const MenuContext&);
};

struct MenuPage {
    const char* title;
    int32_t icon;
    const char* description;      // under the title; the help line's fallback
    std::vector<MenuEntry> entries;
};

// Page indices are fixed; the host relies on Sound being 5.
enum : int32_t {
    page_game = 0, page_save = 1, page_load = 2, page_levels = 3, page_display = 4,
    page_sound = 5, page_cheats = 6, page_controls = 7, menu_page_count = 8,
};

// Level selector: the game's 81 levels in the seven worlds, in play order.
struct MenuLevel {
    int32_t game_level;           // the game's number, 0-80
    const char* label;            // "Boss", "Bonus room", ...; null for a plain level
};
struct MenuWorld {
    const char* name;
    std::vector<MenuLevel> levels;
};
extern const MenuLevel menu_level_table[81];

// The layer's one record.
struct MenuState {
    std::string prompt_text;      // date label of the state left running
    std::string notice_text;      // "Saved", "Couldn't save"
    uint8_t open = 0;
    uint8_t prompt_shown = 0;
    sdl3::SDL_Texture* prompt_thumbnail = nullptr;  // not owned
    uint8_t prompt_choice = 0;    // 0 Continue (right), 1 Title screen (left)
    uint8_t level_synced = 0;     // selector pointed at the level in play since opening
    uint8_t focus_entries = 0;    // 0 the page tabs, 1 the page's entries
    uint8_t confirm_open = 0;
    const char* confirm_title = nullptr;
    const char* confirm_body = nullptr;
    const char* confirm_button = nullptr;
    int32_t confirm_icon = 0;
    int32_t confirm_choice = 0;   // 0 Cancel (left), 1 the confirm button (right)
    MenuAction confirm_action = 0;
    uint8_t highlight_placed = 0;
    uint8_t rows_placed = 0;
    float picture_preview = 0;    // 0..1: how far the game picture shows through
    int32_t page = 0;
    int32_t entry = 0;            // -1 for none
    int32_t world_index = 0;
    std::string play_title;
    int32_t level_index = 0;
    std::string replace_title;
    float highlight_rect[4] = {}; // x, y, w, h
    float row_value_anim[16] = {};
    std::vector<MenuPage> pages;
    std::vector<MenuWorld> worlds;
    float choice_marker_w[16] = {};
    float choice_marker_x[16] = {};
    float open_time = 1.0f;       // seconds of menu time since opening (or the prompt)
    float page_time = 1.0f;       // since the page last changed
    float notice_time = 10.0f;    // since the notice was set
    float menu_opacity = 1.0f;    // applied to everything drawn next
    float tab_highlight_y = 236.0f;
    UiLayer frame_layer;          // the frame's drawing, kept as a texture while the page stands still
};
extern MenuState menu_state;

// Opening, closing and queries.
void menu_show_resume_prompt(sdl3::SDL_Texture* thumbnail, const std::string& text);
bool menu_resume_prompt_active();
void menu_open();
bool menu_is_open();
void menu_close();
// Opens in a settled state (every animation finished), for pictures of the menu; confirm shows
// the Quit to title box whatever page and entry say.
void menu_open_at(int32_t page, int32_t entry, bool focus, bool confirm);
void menu_set_notice(const std::string& text);
float menu_picture_preview();
bool menu_wants_live_preview();

// Input: applies one MenuInput and returns the action for the host to carry out.
MenuAction menu_input(int32_t kind, MenuContext& ctx);
void menu_set_page(int32_t page);
void menu_step_entry(int32_t step);
// The row can be changed or activated.
bool menu_entry_enabled(const MenuEntry& e, const MenuContext& ctx);

// The catalogue and the level table, built on first use.
std::vector<MenuPage>& menu_pages();
const std::vector<MenuWorld>& menu_worlds();
extern const char* const menu_picture_styles[4];
extern const char* const menu_scanline_strengths[3];
extern const char* const menu_filter_models[3];
extern const char* const menu_stereo_blends[4];

// Entry callbacks: settings, cheats, level selector.
int32_t menu_widescreen_get(const MenuContext& ctx);
MenuAction menu_widescreen_set(MenuContext& ctx, int32_t v);
int32_t menu_smooth_motion_get(const MenuContext& ctx);
MenuAction menu_smooth_motion_set(MenuContext& ctx, int32_t v);
int32_t menu_picture_get(const MenuContext& ctx);
MenuAction menu_picture_set(MenuContext& ctx, int32_t v);
int32_t menu_scanlines_get(const MenuContext& ctx);
MenuAction menu_scanlines_set(MenuContext& ctx, int32_t v);
int32_t menu_show_fps_get(const MenuContext& ctx);
MenuAction menu_show_fps_set(MenuContext& ctx, int32_t v);
int32_t menu_fullscreen_get(const MenuContext& ctx);
MenuAction menu_fullscreen_set(MenuContext& ctx, int32_t v);
int32_t menu_volume_get(const MenuContext& ctx);
MenuAction menu_volume_set(MenuContext& ctx, int32_t v);
int32_t menu_sound_model_get(const MenuContext& ctx);
MenuAction menu_sound_model_set(MenuContext& ctx, int32_t v);
int32_t menu_stereo_get(const MenuContext& ctx);
MenuAction menu_stereo_set(MenuContext& ctx, int32_t v);
int32_t menu_ring_out_get(const MenuContext& ctx);
MenuAction menu_ring_out_set(MenuContext& ctx, int32_t v);
int32_t menu_up_jumps_get(const MenuContext& ctx);
MenuAction menu_up_jumps_set(MenuContext& ctx, int32_t v);
int32_t menu_rumble_get(const MenuContext& ctx);        // strength while rumble is on, else 0
MenuAction menu_rumble_set(MenuContext& ctx, int32_t v);
int32_t menu_invincible_get(const MenuContext& ctx);
MenuAction menu_cheat_invincible(MenuContext& ctx, int32_t v);
int32_t menu_lives_get(const MenuContext& ctx);
MenuAction menu_cheat_lives(MenuContext& ctx, int32_t v);
int32_t menu_wings_get(const MenuContext& ctx);
MenuAction menu_cheat_wings(MenuContext& ctx, int32_t v);
bool menu_in_level(const MenuContext& ctx);
bool menu_fullscreen_enabled(const MenuContext& ctx);
int32_t menu_world_get(const MenuContext& ctx);
MenuAction menu_world_set(MenuContext& ctx, int32_t v);
int32_t menu_world_count(const MenuContext& ctx);
std::string menu_world_label(const MenuContext& ctx);
int32_t menu_level_get(const MenuContext& ctx);
MenuAction menu_level_set(MenuContext& ctx, int32_t v);
int32_t menu_level_count(const MenuContext& ctx);
std::string menu_level_label(const MenuContext& ctx);
// Points the selector at the game level (the last match wins; -1 matches nothing).
void menu_sync_level(int32_t game_level);

// Drawing: one frame of the layer over what the host drew beneath, advancing its timers and
// eased values by dt seconds. The host calls ui_set_viewport first.
void menu_draw(const MenuContext& ctx, float dt);
