// The pause menu's catalogue: eight pages, their entries, and the callbacks through which the
// entries read and change the settings and ask the host for the cheats.
#include "ui/menu.h"

// An entry's stored value is an index into its array. Reordering an array therefore changes which
// stored number each text names.
const char* const menu_picture_styles[4] = {"Crisp", "Pixel perfect", "Soft", "CRT"};
const char* const menu_scanline_strengths[3] = {"Off", "Light", "Strong"};
const char* const menu_filter_models[3] = {"Amiga 500", "Amiga 1200", "Unfiltered"};
const char* const menu_stereo_blends[4] = {"Amiga", "Wide", "Narrow", "Mono"};

// Settings: an on/off byte reads as 0/1 and stores 1 for any non-zero value; a number is
// stored as given (the menu hands a setter only values inside the entry's range).
#define MENU_FLAG_SETTING(name, field)                                                     \
    int32_t menu_##name##_get(const MenuContext& ctx) { return ctx.settings->field != 0; } \
    MenuAction menu_##name##_set(MenuContext& ctx, int32_t v) {                            \
        ctx.settings->field = v != 0 ? 1 : 0;                                              \
        return action_none;                                                                \
    }
// Unlike a flag, a number is returned and stored unchanged, with no clamping here.
#define MENU_NUMBER_SETTING(name, field)                                                   \
    int32_t menu_##name##_get(const MenuContext& ctx) { return ctx.settings->field; }      \
    MenuAction menu_##name##_set(MenuContext& ctx, int32_t v) {                            \
        ctx.settings->field = v;                                                           \
        return action_none;                                                                \
    }
// Each line defines a menu_<name>_get / menu_<name>_set pair. The page builders below take these
// by name.
MENU_FLAG_SETTING(widescreen, widescreen)
MENU_FLAG_SETTING(smooth_motion, smooth_motion)
MENU_NUMBER_SETTING(picture, picture)
MENU_NUMBER_SETTING(scanlines, scanlines)
MENU_FLAG_SETTING(show_fps, show_fps)
MENU_FLAG_SETTING(fullscreen, fullscreen)
MENU_NUMBER_SETTING(volume, volume)
MENU_NUMBER_SETTING(sound_model, sound_model)
MENU_NUMBER_SETTING(stereo, stereo)
MENU_FLAG_SETTING(ring_out, ring_out)
MENU_FLAG_SETTING(up_jumps, up_jumps)
#undef MENU_FLAG_SETTING
#undef MENU_NUMBER_SETTING

// Rumble joins two settings in one slider: 0 is off, keeping the last strength.
int32_t menu_rumble_get(const MenuContext& ctx) {
    // The slider reads 0 whenever rumble is off, whatever strength is kept.
    return ctx.settings->rumble != 0 ? ctx.settings->rumble_strength : 0;
}
// Setting 0 switches rumble off but leaves rumble_strength alone. For example, with strength 7,
// setting 0 makes the getter return 0. A later setting of 3 switches rumble on at strength 3.
MenuAction menu_rumble_set(MenuContext& ctx, int32_t v) {
    ctx.settings->rumble = v > 0 ? 1 : 0;
    if (v > 0) ctx.settings->rumble_strength = v;
    return action_none;
}

// Cheats: the setters only ask the host; the next frame's context shows the new state.
int32_t menu_invincible_get(const MenuContext& ctx) { return ctx.invincible; }
// These setters change no field. The chosen value travels back in the returned action, and the
// getters read the context's flags.
MenuAction menu_cheat_invincible(MenuContext&, int32_t v) { return menu_action(action_set_invincible, v); }
int32_t menu_lives_get(const MenuContext& ctx) { return ctx.infinite_lives; }
MenuAction menu_cheat_lives(MenuContext&, int32_t v) { return menu_action(action_set_infinite_lives, v); }
int32_t menu_wings_get(const MenuContext& ctx) { return ctx.wings; }
MenuAction menu_cheat_wings(MenuContext&, int32_t v) { return menu_action(action_set_wings, v); }
// These are the rows' enabled callbacks. A row whose callback returns false is drawn and handled
// as disabled.
bool menu_in_level(const MenuContext& ctx) { return ctx.in_level != 0; }
bool menu_fullscreen_enabled(const MenuContext& ctx) { return ctx.fullscreen_selectable != 0; }

namespace {

// An entry with the catalogue's defaults: no icon, range 0-1, no action, box, slot or callbacks.
MenuEntry row(const char* label, const char* help, MenuEntryType type) {
    // e{} value-initialises the entry, so every field not set here is zero or null. Setting max to
    // 1 gives toggles their 0..1 range.
    MenuEntry e{};
    e.label = label;
    e.help = help;
    e.type = type;
    e.max = 1;
    return e;
}

// Action rows carry an icon and an action code but no get or set callbacks.
MenuEntry action_row(const char* label, const char* help, int32_t icon, int32_t code) {
    MenuEntry e = row(label, help, entry_action);
    e.icon = icon;
    e.action_code = code;
    return e;
}

// The get/set pair is what connects a row to a setting. The row's type decides which widget reads
// it.
MenuEntry setting_row(const char* label, const char* help, MenuEntryType type,
                      int32_t (*get)(const MenuContext&), MenuAction (*set)(MenuContext&, int32_t)) {
    MenuEntry e = row(label, help, type);
    e.get = get;
    e.set = set;
    return e;
}

// N is deduced from the array, so the options list always has the array's full length.
template <size_t N>
MenuEntry choice_row(const char* label, const char* help, const char* const (&options)[N],
                     int32_t (*get)(const MenuContext&), MenuAction (*set)(MenuContext&, int32_t)) {
    MenuEntry e = setting_row(label, help, entry_choice, get, set);
    e.options.assign(options, options + N);
    return e;
}

// max sets the slider's top value; its bottom stays at the value-initialised 0. off_at_min is 1
// for Rumble and 0 for Volume.
MenuEntry slider_row(const char* label, const char* help, int32_t max, uint8_t off_at_min,
                     int32_t (*get)(const MenuContext&), MenuAction (*set)(MenuContext&, int32_t)) {
    MenuEntry e = setting_row(label, help, entry_slider, get, set);
    e.max = max;
    e.off_at_min = off_at_min;
    return e;
}

// Resume runs at once. The two quit rows carry confirm texts for the box shown before they run.
MenuPage game_page() {
    MenuPage p{"Game", 0xEA28, "Back to the game, or leave it.", {}};
    p.entries.push_back(action_row("Resume", "Carry on from where you paused.", 0xE037, action_resume));
    // The confirm fields are filled in after action_row, because the helpers leave them null.
    MenuEntry quit_title = action_row("Quit to title", "Back to the title screen, as Esc did on the Amiga.",
                                      0xE88A, action_quit_to_title);
    quit_title.confirm_title = "Quit to the title screen?";
    quit_title.confirm_body = "Anything since your last save will be lost.";
    quit_title.confirm_button = "Quit to title";
    p.entries.push_back(quit_title);
    MenuEntry quit = action_row("Quit game", "Close Velmar Quisk 2.", 0xE9BA, action_quit_game);
    quit.confirm_title = "Quit Velmar Quisk 2?";
    quit.confirm_body = "Anything since your last save will be lost.";
    quit.confirm_button = "Quit";
    p.entries.push_back(quit);
    return p;
}

// Save and Load hold the same four slot rows; only Load asks first (Save asks itself, before
// replacing a save).
MenuPage slot_page(bool load) {
    // Both pages build the same four slot rows. They differ only in action code, description and,
    // for Load alone, the confirm texts.
    MenuPage p = load ? MenuPage{"Load", 0xE28E, "Pick up from a save.", {}}
                      : MenuPage{"Save", 0xE161, "Keep your progress in one of four slots.", {}};
    const char* labels[4] = {"Quick slot", "Slot 1", "Slot 2", "Slot 3"};
    // i doubles as slot_index and action_arg, so 0 is the quick slot and 1 to 3 are the numbered
    // slots.
    for (int32_t i = 0; i < 4; i++) {
        MenuEntry e = row(labels[i], nullptr, entry_slot);
        e.slot_index = i;
        e.action_code = load ? action_load_slot : action_save_slot;
        e.action_arg = i;
        if (load) {
            e.confirm_title = "Load this save?";
            e.confirm_body = "Anything since your last save will be lost.";
            e.confirm_button = "Load";
        }
        p.entries.push_back(e);
    }
    return p;
}

MenuPage levels_page() {
    MenuPage p{"Levels", 0xE838, "Any level of the game, through its own map selector.", {}};
    // Dynamic choices take their range and text from count and value_label rather than from
    // options. This lets the Level row follow whichever world is chosen.
    MenuEntry world = setting_row("World", "The game's seven worlds, each with its own look.",
                                  entry_dynamic_choice, menu_world_get, menu_world_set);
    world.count = menu_world_count;
    world.value_label = menu_world_label;
    p.entries.push_back(world);
    MenuEntry level = setting_row("Level", "Its levels in the order the game plays them.",
                                  entry_dynamic_choice, menu_level_get, menu_level_set);
    // The Level row's count comes from the chosen world. menu_world_set resets the level index to
    // 0 whenever the world changes.
    level.count = menu_level_count;
    level.value_label = menu_level_label;
    p.entries.push_back(level);
    // The box is written by menu_input from the chosen level (an empty title says so).
    MenuEntry play = action_row("Play this level", "Starts a new game there: the score starts at 0, with three lives.",
                                0xE037, action_play_level);
    play.confirm_title = "";
    p.entries.push_back(play);
    return p;
}

MenuPage display_page() {
    MenuPage p{"Display", 0xE333, "How the game fills the screen.", {}};
    MenuEntry wide = setting_row("Widescreen", "Shows more of the level at the sides, drawn from the game's own map.",
                                 entry_toggle, menu_widescreen_get, menu_widescreen_set);
    // reveal_picture is set on Widescreen, Picture and Scanlines only.
    wide.reveal_picture = 1;
    p.entries.push_back(wide);
    p.entries.push_back(setting_row(
        "Smooth motion",
        "Draws the frames in between the game's 50 a second, so scrolling is smooth at 60, 90 or 120 Hz.",
        entry_toggle, menu_smooth_motion_get, menu_smooth_motion_set));
    MenuEntry picture = choice_row(
        "Picture",
        "Crisp keeps every pixel sharp and even. Pixel perfect scales by whole numbers with a border. Soft blends "
        "a little. CRT is a television of the time: soft lines, glow, scanlines and curved glass.",
        menu_picture_styles, menu_picture_get, menu_picture_set);
    picture.reveal_picture = 1;
    p.entries.push_back(picture);
    MenuEntry scanlines = choice_row("Scanlines", "Dark lines between the rows of pixels, like a television of the time.",
                                     menu_scanline_strengths, menu_scanlines_get, menu_scanlines_set);
    scanlines.reveal_picture = 1;
    p.entries.push_back(scanlines);
    p.entries.push_back(setting_row("Frame rate counter",
                                    "Shows how many pictures a second reach the screen, in the top left corner.",
                                    entry_toggle, menu_show_fps_get, menu_show_fps_set));
    // Unlike the other display rows, this one is enabled only while ctx.fullscreen_selectable is
    // non-zero.
    MenuEntry full = setting_row("Full screen", "Fill the display. On a Steam Deck the game always fills the screen.",
                                 entry_toggle, menu_fullscreen_get, menu_fullscreen_set);
    full.enabled = menu_fullscreen_enabled;
    p.entries.push_back(full);
    return p;
}

MenuPage sound_page() {
    MenuPage p{"Sound", 0xE050, "How the Amiga's four sound channels reach your speakers.", {}};
    p.entries.push_back(slider_row("Volume", "How loud the music and sound effects play.", 10, 0, menu_volume_get,
                                   menu_volume_set));
    p.entries.push_back(choice_row(
        "Amiga model",
        "Whose output filter the sound goes through. The Amiga 500's gives the warm sound most people remember; "
        "the Amiga 1200's is brighter; Unfiltered is the sound chip on its own.",
        menu_filter_models, menu_sound_model_get, menu_sound_model_set));
    p.entries.push_back(choice_row("Stereo",
                                   "The Amiga plays each channel on one side only. Wide and Narrow blend the two "
                                   "sides, which is easier on headphones.",
                                   menu_stereo_blends, menu_stereo_get, menu_stereo_set));
    p.entries.push_back(setting_row("Let cut-off sounds ring out",
                                    "Many of the game's sounds were cut off while still ringing. This lets them fade "
                                    "away over a moment instead. The Amiga didn't do this; turn it off for the original.",
                                    entry_toggle, menu_ring_out_get, menu_ring_out_set));
    return p;
}

MenuPage cheats_page() {
    MenuPage p{"Cheats", 0xE65F, "The game's own cheats, without typing the secret word.", {}};
    // The icon is set after setting_row, because row() leaves it at 0.
    MenuEntry inv = setting_row("Invincible", "Nothing can hurt Kelbrix. He sparkles while it is on.", entry_toggle,
                                menu_invincible_get, menu_cheat_invincible);
    inv.icon = 0xE9E0;
    p.entries.push_back(inv);
    MenuEntry lives = setting_row("Infinite lives", "The lives counter never goes down.", entry_toggle,
                                  menu_lives_get, menu_cheat_lives);
    lives.icon = 0xEB3D;
    p.entries.push_back(lives);
    MenuEntry wings = setting_row("Wings", "Kelbrix flies wherever he likes. Only during a level.", entry_toggle,
                                  menu_wings_get, menu_cheat_wings);
    wings.icon = 0xE539;
    // Wings and Skip share menu_in_level, so both are disabled together outside a level.
    wings.enabled = menu_in_level;
    p.entries.push_back(wings);
    MenuEntry skip = action_row("Skip to the exit", "Takes Kelbrix straight to the end of the level. Only during a level.",
                                0xE044, action_skip_to_exit);
    skip.enabled = menu_in_level;
    p.entries.push_back(skip);
    return p;
}

MenuPage controls_page() {
    MenuPage p{"Controls", 0xF135, "What each button and key does.", {}};
    // The two setting rows come first and the six info rows last. menu_row_place places info rows
    // from the first one found and assumes they are contiguous from there.
    p.entries.push_back(setting_row("Up also jumps",
                                    "On the Amiga, pushing the joystick up jumped. Leave this off and only the jump "
                                    "button does, so the stick can't jump by accident.",
                                    entry_toggle, menu_up_jumps_get, menu_up_jumps_set));
    // With max 10 and off_at_min set, 0 is the off end of the slider. menu_rumble_set keeps the
    // last strength when it is set to 0.
    p.entries.push_back(slider_row("Rumble",
                                   "A buzz when Kelbrix is hit or loses a life, a thump with each explosion, and a "
                                   "shake when the screen shakes. 5 is the standard strength; you feel each change.",
                                   10, 1, menu_rumble_get, menu_rumble_set));
    // What the keys and buttons do; the drawing picks the legend by the label.
    for (const char* label : {"Move", "Jump", "Stretch", "Quick save and load", "Smooth motion", "This menu"})
        p.entries.push_back(row(label, nullptr, entry_info));
    return p;
}

}  // namespace

// The pages are built lazily into menu_state.pages. Once the vector is filled, later calls return
// it as it stands, so changes made to the stored pages persist.
std::vector<MenuPage>& menu_pages() {
    std::vector<MenuPage>& pages = menu_state.pages;
    if (!pages.empty()) return pages;
    // The push order is the pages' order in the vector, with Save before Load.
    pages.push_back(game_page());
    pages.push_back(slot_page(false));
    pages.push_back(slot_page(true));
    pages.push_back(levels_page());
    pages.push_back(display_page());
    pages.push_back(sound_page());
    pages.push_back(cheats_page());
    pages.push_back(controls_page());
    return pages;
}
