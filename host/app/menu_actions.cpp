// The pause menu's actions carried out on the machine and the program.
#include <cstdio>

#include "chipset/bus.h"
#include "game/game_addresses.h"
#include "host/app/interactive.h"
#include "host/app/loop_rules.h"
#include "host/game/game_drive.h"
#include "host/tools/printable.h"
#include "host/platform/timer.h"

using namespace sdl3;

namespace {

// Closes the menu first, so frame timing restarts from now, then shows the load's result as a
// caption for APP_CAPTION_TIME and tops the audio queue up again.
void load(const std::string& path)
{
    host_leave_menu();
    rumble_reset_tracking(app.rumble);
    app.caption = app_load_state(path);
    app.caption_until = SDL_GetTicksNS() + APP_CAPTION_TIME;
    host_top_up_audio();
}

}  // namespace

// The stream is cleared and paused only while preview_live is set; it is then topped up and
// resumed whenever a stream exists, so leaving always restarts audio with a primed queue.
void host_leave_menu()
{
    menu_close();
    if (app.stream && app.preview_live) {
        SDL_ClearAudioStream(app.stream);
        SDL_PauseAudioStreamDevice(app.stream);
    }
    app.preview_live = 0;
    app.context.meter_left = app.context.meter_right = 0;
    app.pad_release_wait = 1;
    // The time the menu was open is not made up with frames.
    app.next_frame_time = SDL_GetTicksNS();
    if (app.stream) {
        host_top_up_audio();
        SDL_ResumeAudioStreamDevice(app.stream);
    }
}

// Also turns infinite lives off and restarts frame timing from now; it runs after returning to the
// title or jumping to a section.
void host_reprime_audio()
{
    if (app.stream) {
        SDL_ClearAudioStream(app.stream);
        host_top_up_audio();
    }
    app.infinite_lives = 0;
    rumble_reset_tracking(app.rumble);
    app.next_frame_time = SDL_GetTicksNS();
}

void host_do_menu_action(MenuAction action)
{
    const int32_t arg = menu_action_arg(action);
    const bool flag = arg != 0;
    // Codes not handled here do nothing; slot arguments outside 0..3 are ignored.
    switch (menu_action_code(action)) {
    case 1: host_leave_menu(); break;
    case 2:
        host_leave_menu();
        host_return_to_title();
        host_reprime_audio();
        break;
    case 3: app.running = 0; break;
    case 4:
        if (arg >= 0 && arg <= 3) load(slot_path(arg));
        break;
    case 5:
        if (arg >= 0 && arg <= 3) {
            std::string error;
            // Only the exact result text "QUICK SAVED" counts as success; any other leaves the
            // reason in error, printed and shown in the notice. Slots are refreshed either way.
            if (slot_save(arg, app.thumbnail_source(), error) == "QUICK SAVED") {
                menu_set_notice("Saved");
            } else {
                std::fprintf(stderr, "save: %s\n", error.c_str());
                menu_set_notice("Couldn't save: " + host_reason_of(error));
            }
            slot_refresh_all(app.renderer, app.context);
        }
        break;
    case 6:
        host_leave_menu();
        host_level_skip_start();
        break;
    case 7:
        bus_write16(game_invincible, flag ? game_invincible_on : 0);
        bus_write16(game_invincible_timer, flag ? game_invincible_timer_permanent : 0);
        bus_write8(game_lives_hold, flag ? game_lives_hold_on : 0);
        break;
    case 8: {
        app.infinite_lives = flag ? 1 : 0;
        const uint16_t lives = game_read16(game_lives);
        // The held count is the current lives when 4 or more, else 3: 2 lives holds 3, 6 holds 6.
        app.lives_hold = lives >= 4 ? lives : 3;
        break;
    }
    case 9: bus_write8(game_hero_wings, flag ? 0xFF : 0); break;
    case 10: load(slot_resume_path()); break;
    case 11: {
        host_leave_menu();
        std::string error;
        if (!slot_delete_resume(error)) std::fprintf(stderr, "resume: %s\n", error.c_str());
        break;
    }
    case 12:
        host_leave_menu();
        host_jump_to_section(uint32_t(arg));
        host_reprime_audio();
        break;
    default: break;
    }
}
