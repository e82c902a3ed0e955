// The interactive program: window, renderer and sound stream, the player's disk (or the disk
// screen), the main loop at 50 frames a second against the wall clock with sound, keyboard and
// gamepad, the pause menu's actions, and the settings and resume state written at the end and
// whenever the program goes to the background. Everything runs on the main thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/app/app_env.h"
#include "host/app/slot_textures.h"
#include "ui/menu.h"
#include "host/app/input_map.h"
#include "host/app/present.h"
#include "host/platform/audio.h"
#include "host/platform/gamepad.h"
#include "host/platform/render.h"
#include "host/game/rumble.h"
#include "host/save/settings.h"
#include "host/save/slots.h"

struct HostOptions;

constexpr int APP_FRAME_WIDTH = 320, APP_FRAME_HEIGHT = 256;   // the game's window
constexpr int APP_VIEW_WIDTH = 288, APP_VIEW_HEIGHT = 208;     // the wide view without extra columns

// What the blurred backdrop was last made from: while the menu holds the game still it is the
// same picture, and the stretched copy is drawn again.
struct BackdropSource {
    sdl3::SDL_Texture* texture;
    int w, h, ow, oh;
    int32_t frame_count;
    bool operator==(const BackdropSource&) const = default;
};

struct AppState {
    Settings settings{};
    Settings applied_settings{};   // last applied to window, sound and rumble
    Settings written_settings{};   // last written to "settings.ini"
    uint8_t settings_unread = 0;   // settings.ini could not be read: kept until a setting changes
    uint8_t record_warned = 0;     // a record file that could not be written has been told
    sdl3::SDL_Window* window = nullptr;
    sdl3::SDL_Renderer* renderer = nullptr;
    Presenter presenter{};                        // the picture styles' textures on the renderer
    sdl3::SDL_Texture* frame_texture = nullptr;   // 320 x 256: the plain game window
    sdl3::SDL_Texture* view_texture = nullptr;    // 288 x 208: the wide picture without extra columns
    sdl3::SDL_Texture* wide_texture = nullptr;    // wide_width x 208
    int32_t wide_width = 0;                       // 0 until the first pass
    int32_t view_width = APP_VIEW_WIDTH;          // width of the last wide picture drawn
    std::vector<uint32_t> wide_pixels;
    std::vector<uint32_t> frame_pixels;
    uint8_t wide_ok = 0;                          // the last picture came from the wide renderer
    sdl3::SDL_Texture* shown = nullptr;           // the texture of the last picture, and its size
    int32_t shown_width = APP_FRAME_WIDTH, shown_height = APP_FRAME_HEIGHT;
    sdl3::SDL_AudioStream* stream = nullptr;      // null: no sound device, play silent
    float sound_batch[2048 * 2];                  // frames taken from the mixer, left and right
    std::vector<float> sound_scratch;             // silence and the live preview's frames
    float rate = 1.0f;                            // the stream's frequency ratio
    uint8_t preview_live = 0;                     // the Sound page's live preview plays
    sdl3::SDL_Gamepad* pad = nullptr;             // the active gamepad
    MenuContext context{};
    std::string caption;                          // empty: none
    uint64_t caption_until = 0;
    std::vector<ScriptEntry> script;
    size_t script_next = 0;
    uint64_t script_start = 0;
    std::string shot_path;                        // taken after the next picture
    uint8_t running = 1;
    uint8_t save_requested = 0, load_requested = 0;
    uint8_t hotkeys_suspended = 0;                // digits go to the game (after M, until Return)
    uint8_t pad_release_wait = 0;                 // the pad counts only once all of it is released
    uint8_t kb_up = 0, kb_down = 0, kb_left = 0, kb_right = 0, kb_fire = 0;
    uint8_t game_keys_down[128] = {};             // by Amiga raw key: the game saw it go down, not up
    NavRepeat nav[4] = {};                        // menu navigation repeat: up, down, left, right
    uint8_t infinite_lives = 0;
    uint16_t lives_hold = 3;
    RumbleState rumble;
    uint64_t next_frame_time = 0;
    int32_t frame_count = 0;
    uint64_t last_picture_time = 0;
    std::vector<uint64_t> fps_times;
    sdl3::SDL_Texture* resume_thumbnail = nullptr;
    BackdropSource last_backdrop{};
    ThumbnailSource thumbnail_source() const;
};
extern AppState app;

// The program: 0 after a normal end (the player quit, or left the disk screen), 1 when SDL, the
// window or the renderer can't be made (SDL's reason on standard error).
int host_run_interactive(const HostOptions& options);

// Start-up: -1 when the main loop is to run (then app_pass until it returns false, and
// app_finish), else the program's exit status.
int app_start(const HostOptions& options);
// Start-up's gamepad: the first connected one, opened, is the active pad; null when none is.
void app_adopt_first_pad();
// Shutdown after the main loop: settings, resume state, SDL, the screenshots being written.
void app_finish();

// "SteamDeck" beginning with "1", or the machine's DMI product name "Jupiter..." or "Galileo...";
// worked out once.
bool host_is_steam_deck();
// Fills the stream with silence up to 2400 frames (50 ms); nothing without a stream.
void host_top_up_audio();
// The sound settings as the mixer takes them.
void host_apply_audio_settings(const Settings& s);

// One pass of the main loop at now (nanoseconds): script, events, settings, frames, rumble, sound,
// picture. Returns false once the program is to end.
bool app_pass(uint64_t now);
// Runs the script's entries that are due at now, in order; a shot not yet taken holds back the
// entries after it.
void app_run_script(uint64_t now);

// Input (app_input.cpp): every pending event, then the joystick from pad and keyboard, or the
// menu's repeats.
void app_handle_events(uint64_t now);
void app_joystick_step(uint64_t now);
void host_open_menu();
// Loads a state file into the machine (state_load_file) and returns its caption; why a file that
// is there did not load goes to standard error.
std::string app_load_state(const std::string& path);
// settings.ini from app.settings (a failure told on standard error); written_settings follows.
void app_save_settings();
// The saved settings and the resume state, as when the program goes to the background. A
// settings.ini that could not be read stays as it is while no setting has changed.
void app_write_settings_and_resume();

// Menu actions (menu_actions.cpp).
void host_do_menu_action(MenuAction action);
void host_leave_menu();
void host_reprime_audio();
