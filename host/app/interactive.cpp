#include "host/app/interactive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chipset/audio.h"
#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/display.h"
#include "cpu/recomp/hooks.h"
#include "game/game_addresses.h"
#include "host/app/input_map.h"
#include "host/app/loop_rules.h"
#include "host/app/no_display.h"
#include "host/game/boot.h"
#include "host/cmdline.h"
#include "host/save/data_dir.h"
#include "host/disk/disk_image.h"
#include "host/game/game_drive.h"
#include "host/game/hooks.h"
#include "host/host_main.h"
#include "host/platform/events.h"
#include "host/platform/filesystem.h"
#include "host/platform/init.h"
#include "host/platform/timer.h"
#include "host/platform/window.h"
#include "host/platform/render.h"
#include "host/tools/printable.h"
#include "host/tools/record.h"
#include "host/wide/wide.h"
#include "ui/finder.h"
#include "ui/render.h"
#include "ui/shots.h"

using namespace sdl3;

AppState app;

namespace {

constexpr float STEREO_BLENDS[4] = {1.0f, 0.7f, 0.4f, 0.0f};

std::string settings_path() { return host_data_dir() + "settings.ini"; }

void update_resume()
{
    std::string error;
    if (!slot_update_resume(app.thumbnail_source(), error)) std::fprintf(stderr, "resume: %s\n", error.c_str());
}

// The timed script runs on the "Find your disk" screen too: its keys reach the screen as they
// reach the game, a quit leaves it, a shot is taken of it.
bool finder_frame_start()
{
    app_run_script(SDL_GetTicksNS());
    return app.running != 0;
}

void finder_drawn(SDL_Renderer* renderer)
{
    if (app.shot_path.empty()) return;
    ui_save_screenshot(renderer, app.shot_path);
    app.shot_path.clear();
}

bool finder_shot_due() { return !app.shot_path.empty(); }

// The window's size: "VQ2_WINDOW" or 960 x 768, no larger than the display.
void window_size(int& width, int& height, std::vector<std::string>& messages)
{
    const char* value = std::getenv("VQ2_WINDOW");
    app_window_size(value, width, height, messages);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetPrimaryDisplay(), &usable))
        app_window_fit(width, height, usable.w, usable.h, value, messages);
}

SDL_Texture* streaming_texture(int w, int h)
{
    return SDL_CreateTexture(app.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
}

// The boot of step 5: the first candidate that boots; the first failure's text is kept.
bool boot_candidates(const std::vector<std::string>& candidates, std::string& message)
{
    for (const std::string& path : candidates) {
        // A candidate may be an install folder as well as an image file.
        if (path.empty() || !SDL_GetPathInfo(path.c_str(), nullptr)) continue;
        std::string error;
        if (boot_from_disk(path, error)) {
            std::fprintf(stderr, "disk: booted from %s, %.2f s after start\n", host_printable(path).c_str(),
                         double(SDL_GetTicks()) / 1000.0);
            return true;
        }
        if (message.empty()) message = host_printable(path) + ": " + error;
    }
    return false;
}

void open_stream()
{
    const SDL_AudioSpec spec{SDL_AUDIO_F32, 2, AUDIO_OUTPUT_RATE};
    app.stream = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr);
    if (!app.stream) {
        std::fprintf(stderr, "sound: %s; the game plays silent\n", SDL_GetError());
        return;
    }
    host_top_up_audio();
    SDL_ResumeAudioStreamDevice(app.stream);
}

void offer_resume()
{
    int64_t modified = 0;
    const std::string path = slot_resume_path();
    if (!slot_file_modified(path, modified)) return;
    app.resume_thumbnail = slot_load_thumbnail(app.renderer, path);
    menu_show_resume_prompt(app.resume_thumbnail, slot_date_label(modified));
    if (app.stream) SDL_PauseAudioStreamDevice(app.stream);
}

// SDL2 leaves renderers and windows to their owner, even at SDL_Quit.
void close_video()
{
    for (SlotInfo& slot : app.context.slots) {
        SDL_DestroyTexture(slot.thumbnail);
        slot.thumbnail = nullptr;
    }
    for (SDL_Texture** t : {&app.frame_texture, &app.view_texture, &app.wide_texture, &app.resume_thumbnail}) {
        SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    app.shown = nullptr;
    // The presenter's textures go with the renderer.
    app.presenter = Presenter{};
    SDL_DestroyRenderer(app.renderer);
    SDL_DestroyWindow(app.window);
    app.renderer = nullptr;
    app.window = nullptr;
}

}  // namespace

void app_finish()
{
    if (!settings_equal(app.settings, app.written_settings)) app_save_settings();
    update_resume();
    slot_resume_prompt_active = nullptr;
    close_video();
    SDL_DestroyAudioStream(app.stream);
    app.stream = nullptr;
    if (app.pad) SDL_CloseGamepad(app.pad);
    app.pad = nullptr;
    SDL_Quit();
    if (!record_finish()) std::fprintf(stderr, "record: %s\n", record_tool.record_error.c_str());
    recomp_print_stats();
    // A screenshot still being written is not cut short.
    ui_screenshot_wait(2000);
}

void app_adopt_first_pad()
{
    int count = 0;
    SDL_JoystickID* ids = SDL_GetGamepads(&count);
    app.pad = nullptr;
    for (int i = 0; ids && i < count && !app.pad; i++) {
        // SDL opens pads on demand; here the program opens the first it finds. Its "added"
        // event, still queued, then finds it open.
        app.pad = SDL_GetGamepadFromID(ids[i]);
        if (!app.pad) app.pad = SDL_OpenGamepad(ids[i]);
    }
    SDL_free(ids);
}

ThumbnailSource AppState::thumbnail_source() const
{
    return {&wide_ok, wide_pixels.data(), &view_width, frame_pixels.data()};
}

bool host_is_steam_deck()
{
    static const bool deck = [] {
        char line[64] = "";
        if (FILE* f = std::fopen("/sys/devices/virtual/dmi/id/product_name", "r")) {
            if (!std::fgets(line, sizeof line, f)) line[0] = 0;
            std::fclose(f);
        }
        return app_steam_deck_from(std::getenv("SteamDeck"), line);
    }();
    return deck;
}

void host_top_up_audio()
{
    if (!app.stream) return;
    const int frames = app_top_up_frames(SDL_GetAudioStreamQueued(app.stream));
    if (frames <= 0) return;
    std::vector<float>& silence = app.sound_scratch;
    silence.assign(size_t(frames) * 2, 0.0f);
    SDL_PutAudioStreamData(app.stream, silence.data(), frames * APP_AUDIO_FRAME_BYTES);
}

void host_apply_audio_settings(const Settings& s)
{
    const int stereo = std::clamp(s.stereo, 0, 3);
    const float gain = std::pow(float(std::clamp(s.volume, 0, 10)) / 10.0f, 1.7f) * 1.5f;
    audio_configure({s.sound_model, STEREO_BLENDS[stereo], gain, s.ring_out});
}

int host_run_interactive(const HostOptions& options)
{
    const int status = app_start(options);
    if (status >= 0) return status;
    for (;;) {
        const uint64_t start = SDL_GetTicksNS();
        if (!app_pass(start)) break;
        // Vertical sync holds the passes where it works; elsewhere (no display refresh to wait
        // for, as on X servers without one) the loop sleeps until an event or the next pass.
        const bool still = !menu_is_open() && app.caption.empty() && !(app.settings.smooth_motion && app.wide_ok);
        const uint64_t wake = app_next_pass_time(start, still, app.next_frame_time), now = SDL_GetTicksNS();
        if (wake > now + 1000000) SDL_WaitEventTimeout(nullptr, int32_t((wake - now) / 1000000));
    }
    app_finish();
    return 0;
}

int app_start(const HostOptions& options)
{
    // 1. SDL.
    if (!SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (app_display_missing(driver, std::getenv("SDL_VIDEODRIVER"))) {
        std::fprintf(stderr, "%s\n", app_no_display_message(driver).c_str());
        SDL_Quit();
        return 1;
    }
    // 2. Settings.
    app = AppState{};
    std::string problem;
    app.settings = settings_load(settings_path(), problem);
    // A file that can't be read is left as it is until the player changes a setting.
    if (!problem.empty()) std::fprintf(stderr, "settings: %s\n", problem.c_str());
    app.settings_unread = problem.empty() ? 0 : 1;
    if (options.fullscreen) app.settings.fullscreen = 1;
    app.applied_settings = app.written_settings = app.settings;
    // 3. Window; outside input is checked and its faults told.
    std::vector<std::string> messages;
    int width, height;
    window_size(width, height, messages);
    app.script = app_parse_script(std::getenv("VQ2_SCRIPT"), messages);
    for (const std::string& m : messages) std::fprintf(stderr, "vq2: %s\n", m.c_str());
    app.window = SDL_CreateWindow("Velmar Quisk 2 - Tessaran Kelbrix", width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY);
    if (!app.window) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    if (app.settings.fullscreen) SDL_SetWindowFullscreen(app.window, true);
    // 4. Renderer.
    app.renderer = SDL_CreateRenderer(app.window, nullptr);
    if (!app.renderer) {
        std::fprintf(stderr, "SDL_CreateRenderer: %s\n", SDL_GetError());
        close_video();
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderVSync(app.renderer, 1);
    SDL_SetRenderDrawBlendMode(app.renderer, SDL_BLENDMODE_BLEND);
    if (!ui_init(app.renderer)) std::fprintf(stderr, "vq2: interface font %s rejected\n", ui_font_error());
    // 5, 6. The player's disk, or the "Find your disk" screen until there is one; the script's
    // clock starts with the first screen.
    std::string message;
    bool script_started = false;
    if (!boot_candidates(host_disk_candidates(options), message)) {
        std::string folder = host_data_dir();
        if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
        const uint32_t glyph_style = host_is_steam_deck() ? 0 : 1;
        app.script_start = SDL_GetTicksNS();
        script_started = true;
        if (finder_screen_run(app.window, app.renderer, boot_and_keep_disk, message, glyph_style, folder,
                              {finder_frame_start, finder_drawn, finder_shot_due})
                .empty()) {
            close_video();
            SDL_Quit();
            ui_screenshot_wait(2000);   // a shot of the screen is not cut short
            return 0;
        }
    }
    // 7.
    audio_set_dma_start_hook(host_count_explosion_sound);
    if (!host_game.host_record_dir.empty()) record_start(host_game.host_record_dir);
    if (host_game.host_cheat_requested) host_enable_cheat();
    // 8. Presentation and textures.
    app.presenter = Presenter{};
    app.presenter.renderer = app.renderer;
    app.frame_texture = streaming_texture(APP_FRAME_WIDTH, APP_FRAME_HEIGHT);
    app.view_texture = streaming_texture(APP_VIEW_WIDTH, APP_VIEW_HEIGHT);
    app.view_width = APP_VIEW_WIDTH;
    // 9, 10. Sound.
    host_apply_audio_settings(app.settings);
    open_stream();
    // 11, 12, 13.
    app_adopt_first_pad();
    app.running = 1;
    app.pad_release_wait = 0;
    app.infinite_lives = 0;
    app.lives_hold = 3;
    rumble_reset_tracking(app.rumble);
    app.frame_pixels.assign(size_t(APP_FRAME_WIDTH) * APP_FRAME_HEIGHT, 0);
    app.wide_width = 0;
    app.context = MenuContext{};
    app.context.settings = &app.settings;
    app.context.level = -1;
    app.context.pad_input = 1;
    app.context.fullscreen_selectable = 1;
    app.context.pad_glyph_style =
        app_pad_glyph_style(app.pad != nullptr, app.pad ? SDL_GetGamepadType(app.pad) : 0, host_is_steam_deck());
    slot_resume_prompt_active = menu_resume_prompt_active;
    // 14, 15, 16. A state to load, the clocks, the script.
    const uint64_t now = SDL_GetTicksNS();
    if (!options.load_path.empty()) {
        app.caption = app_load_state(options.load_path);
        app.caption_until = now + APP_CAPTION_TIME;
    }
    app.next_frame_time = app.last_picture_time = now;
    if (!script_started) app.script_start = now;
    // 17. Resume offer.
    if (options.load_path.empty()) offer_resume();
    return -1;
}

void app_run_script(uint64_t now)
{
    // A shot asked for is taken before anything after it runs: a slow first picture must not
    // let the quit that follows end the program before it.
    while (app.shot_path.empty() && app.script_next < app.script.size() &&
           app.script[app.script_next].seconds <= double(now - app.script_start) / 1e9) {
        const std::string& action = app.script[app.script_next++].action;
        if (action.size() < 4) continue;
        if (action.starts_with("key=")) {
            SDL_Event e{};
            e.type = SDL_EVENT_KEY_DOWN;
            e.key.scancode = SDL_GetScancodeFromName(action.c_str() + 4);
            e.key.down = true;
            SDL_PushEvent(&e);
            e.type = SDL_EVENT_KEY_UP;
            e.key.down = false;
            SDL_PushEvent(&e);
        } else if (action.starts_with("shot=")) {
            app.shot_path = action.substr(5);
        } else if (action == "quit") {
            app.running = 0;
        }
    }
}

std::string app_load_state(const std::string& path)
{
    std::string reason;
    const std::string caption = state_load_file(path, reason);
    // A slot never saved into is no failure; anything else that kept the load from happening is.
    if (caption != "LOADED" && reason != "doesn't exist" && reason != "no save file was named")
        std::fprintf(stderr, "load %s: %s\n", host_printable(path).c_str(), reason.c_str());
    return caption;
}

void app_save_settings()
{
    std::string error;
    if (!settings_save(settings_path(), app.settings, error)) std::fprintf(stderr, "settings: %s\n", error.c_str());
    app.written_settings = app.settings;
    app.settings_unread = 0;
}

void app_write_settings_and_resume()
{
    if (!app.settings_unread || !settings_equal(app.settings, app.written_settings)) app_save_settings();
    update_resume();
}
