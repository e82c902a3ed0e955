// The interactive program's input: SDL's events, the keyboard and gamepads to the game's joystick
// and keyboard or to the menu, and the program's hotkeys.
#include <limits>

#include "chipset/audio_output.h"
#include "chipset/cia.h"
#include "chipset/custom.h"
#include "host/app/interactive.h"
#include "host/app/loop_rules.h"
#include "host/platform/events.h"
#include "host/platform/init.h"
#include "host/wide/wide.h"

using namespace sdl3;

namespace {

void set_pad_style()
{
    app.context.pad_glyph_style =
        app_pad_glyph_style(app.pad != nullptr, app.pad ? SDL_GetGamepadType(app.pad) : 0, host_is_steam_deck());
}

void make_active(SDL_JoystickID id)
{
    SDL_Gamepad* pad = SDL_GetGamepadFromID(id);
    if (!pad || pad == app.pad) return;
    app.pad = pad;
    set_pad_style();
}

void menu_in(int input)
{
    if (input < 0) return;
    host_do_menu_action(menu_input(input, app.context));
}

void caption(const char* text, uint64_t now)
{
    app.caption = text;
    app.caption_until = now + APP_CAPTION_TIME;
}

void toggle_smooth_motion(uint64_t now)
{
    app.settings.smooth_motion ^= 1;
    caption(app.settings.smooth_motion ? "SMOOTH MOTION ON" : "SMOOTH MOTION OFF", now);
}

// Up, Down, Left, Right and the fire keys Space and Right Ctrl hold the joystick on the keyboard.
void joystick_key(int sc, uint8_t held)
{
    switch (sc) {
    case SDL_SCANCODE_UP: app.kb_up = held; break;
    case SDL_SCANCODE_DOWN: app.kb_down = held; break;
    case SDL_SCANCODE_LEFT: app.kb_left = held; break;
    case SDL_SCANCODE_RIGHT: app.kb_right = held; break;
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_RCTRL: app.kb_fire = held; break;
    default: break;
    }
}

// A key-down with the menu closed (the order of the rules matters: see each step).
void game_key_down(const SDL_KeyboardEvent& k, uint64_t now)
{
    const int sc = k.scancode;
    const bool fresh = !k.repeat;
    // 1. Escape and AC Back open the menu; nothing of them reaches the game.
    if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
        if (fresh) host_open_menu();
        return;
    }
    // 2. M opens the game's level prompt (cheat mode), whose hex digits must reach the game;
    // Return closes it.
    if (fresh && sc == SDL_SCANCODE_M) app.hotkeys_suspended = 1;
    if (fresh && sc == SDL_SCANCODE_RETURN) app.hotkeys_suspended = 0;
    if (!app.hotkeys_suspended && (sc == SDL_SCANCODE_3 || sc == SDL_SCANCODE_4)) {
        if (!fresh) return;
        if (sc == SDL_SCANCODE_4) {
            toggle_smooth_motion(now);
        } else {
            app.settings.widescreen ^= 1;
            caption(app.settings.widescreen ? "WIDESCREEN ON" : "WIDESCREEN OFF", now);
        }
        return;
    }
    // 3. Quick save and load.
    const bool digits = !app.hotkeys_suspended;
    if (sc == SDL_SCANCODE_F5 || (digits && sc == SDL_SCANCODE_1)) {
        if (fresh) app.save_requested = 1;
        return;
    }
    if (sc == SDL_SCANCODE_F8 || (digits && sc == SDL_SCANCODE_2)) {
        if (fresh) app.load_requested = 1;
        return;
    }
    // 4. The joystick on the keyboard (repeats included).
    joystick_key(sc, 1);
    // 5. To the game's keyboard, but not the arrows nor repeats.
    if (k.repeat || sc == SDL_SCANCODE_UP || sc == SDL_SCANCODE_DOWN || sc == SDL_SCANCODE_LEFT ||
        sc == SDL_SCANCODE_RIGHT)
        return;
    const int raw = app_amiga_key(sc);
    if (raw < 0) return;
    app.game_keys_down[raw] = 1;
    cia_queue_key(uint8_t(raw), true);
}

// A key-up, with the menu open or closed: the joystick key lets go, and a key the game saw go
// down reaches it going up, whatever the hotkeys and the menu did meanwhile (a digit pressed at
// the level prompt and released after Return, a key held while the menu opened). An Amiga key
// left down would stay held in the game for good.
void key_up(int sc)
{
    joystick_key(sc, 0);
    const int raw = app_amiga_key(sc);
    if (raw < 0 || !app.game_keys_down[raw]) return;
    app.game_keys_down[raw] = 0;
    cia_queue_key(uint8_t(raw), false);
}

void game_button(int button, uint64_t now)
{
    switch (button) {
    case SDL_GAMEPAD_BUTTON_BACK:
    case SDL_GAMEPAD_BUTTON_START: host_open_menu(); break;
    case SDL_GAMEPAD_BUTTON_NORTH: toggle_smooth_motion(now); break;
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER: app.save_requested = 1; break;
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER: app.load_requested = 1; break;
    default: break;
    }
}

void pad_removed(SDL_JoystickID id)
{
    SDL_Gamepad* pad = SDL_GetGamepadFromID(id);
    if (!pad) return;
    SDL_CloseGamepad(pad);
    if (pad != app.pad) return;
    app.pad = nullptr;
    int count = 0;
    SDL_JoystickID* ids = SDL_GetGamepads(&count);
    for (int i = 0; ids && i < count && !app.pad; i++) app.pad = SDL_GetGamepadFromID(ids[i]);
    SDL_free(ids);
    set_pad_style();
}

PadSnapshot snapshot(SDL_Gamepad* pad)
{
    PadSnapshot s{};
    for (int b = 0; b < 15; b++) s.button[b] = SDL_GetGamepadButton(pad, SDL_GamepadButton(b));
    s.x = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTX);
    s.y = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFTY);
    return s;
}

void release_joystick()
{
    ports = Ports{};
}

}  // namespace

void host_open_menu()
{
    menu_open();
    audio_preview_capture();
    slot_refresh_all(app.renderer, app.context);
    release_joystick();
    // A direction held while the menu opens waits for its release.
    for (NavRepeat& n : app.nav) n = {1, std::numeric_limits<uint64_t>::max()};
    app.kb_up = app.kb_down = app.kb_left = app.kb_right = app.kb_fire = 0;
    if (app.stream) SDL_PauseAudioStreamDevice(app.stream);
}

void app_handle_events(uint64_t now)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_EVENT_QUIT:
        case SDL_EVENT_WINDOW_CLOSE_REQUESTED: app.running = 0; break;
        case SDL_EVENT_DID_ENTER_BACKGROUND:
            if (!menu_is_open()) host_open_menu();
            app_write_settings_and_resume();
            break;
        case SDL_EVENT_KEY_DOWN:
        case SDL_EVENT_KEY_UP: {
            const SDL_KeyboardEvent& k = e.key;
            if (!k.down) {
                key_up(k.scancode);
                break;
            }
            if (k.scancode != SDL_SCANCODE_AC_BACK) app.context.pad_input = 0;
            if (menu_is_open()) menu_in(app_menu_input_for_key(k.scancode, k.repeat, (k.mod & SDL_KMOD_SHIFT) != 0));
            else game_key_down(k, now);
            break;
        }
        case SDL_EVENT_GAMEPAD_AXIS_MOTION:
            if (e.gaxis.value > APP_MENU_STICK_DEAD_ZONE || e.gaxis.value < -APP_MENU_STICK_DEAD_ZONE)
                make_active(e.gaxis.which);
            break;
        case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
            app.context.pad_input = 1;
            make_active(e.gbutton.which);
            if (menu_is_open()) menu_in(app_menu_input_for_button(e.gbutton.button));
            else game_button(e.gbutton.button, now);
            break;
        case SDL_EVENT_GAMEPAD_ADDED: {
            // Each pad is opened once and closed once on removal: the first pad may be open
            // already, adopted at start-up before its "added" event came.
            SDL_Gamepad* pad = SDL_GetGamepadFromID(e.gdevice.which);
            if (!pad) pad = SDL_OpenGamepad(e.gdevice.which);
            if (pad && !app.pad) {
                app.pad = pad;
                set_pad_style();
            }
            break;
        }
        case SDL_EVENT_GAMEPAD_REMOVED: pad_removed(e.gdevice.which); break;
        default: break;
        }
    }
}

void app_joystick_step(uint64_t now)
{
    if (!menu_is_open()) {
        PadJoystick pad{};
        if (app.pad) {
            pad = app_pad_joystick(snapshot(app.pad), wide_frame_ready(), app.settings.up_jumps != 0);
            // After the menu closes the pad counts only once all of it has been let go.
            if (app.pad_release_wait) {
                if (!pad.any) app.pad_release_wait = 0;
                pad = PadJoystick{};
            }
        }
        ports.joy_dirs[0] = (pad.up || app.kb_up) ? 1 : 0;
        ports.joy_dirs[1] = (pad.down || app.kb_down) ? 1 : 0;
        ports.joy_dirs[2] = (pad.left || app.kb_left) ? 1 : 0;
        ports.joy_dirs[3] = (pad.right || app.kb_right) ? 1 : 0;
        ports.joy_buttons[0] = (pad.fire || app.kb_fire) ? 1 : 0;
        ports.joy_buttons[1] = 0;
        return;
    }
    PadDirections d{};
    if (app.pad) d = app_pad_directions(snapshot(app.pad), APP_MENU_STICK_DEAD_ZONE);
    const bool held[4] = {d.up, d.down, d.left, d.right};
    for (int i = 0; i < 4 && menu_is_open(); i++) {
        if (app_nav_step(app.nav[i], held[i], now)) {
            app.context.pad_input = 1;
            menu_in(i);
        }
    }
    release_joystick();
}
