/*
 * Drives the running game as a player would. Each driven frame releases the joystick, sets fire,
 * runs one chip frame, ends the wide view's tick and steps any running level skip. host_game holds
 * the skip's countdown and saved cheat word, which the two skip routines share and
 * host_return_to_title clears. host_jump_to_section first goes through the title screen when
 * wide_frame_ready is false, then uses the level prompt.
 */
#include "host/game/game_drive.h"

#include "chipset/audio_output.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "chipset/custom.h"
#include "game/game_addresses.h"
#include "host/wide/wide.h"

HostGame host_game;

namespace {

void set_fire(bool down) { ports.joy_buttons[0] = down ? 1 : 0; }

void release_joystick()
{
    ports.joy_dirs[0] = ports.joy_dirs[1] = ports.joy_dirs[2] = ports.joy_dirs[3] = 0;
    ports.joy_buttons[0] = ports.joy_buttons[1] = 0;
}

// One frame with fire as given (the directions released).
void frame_with_fire(bool fire)
{
    release_joystick();
    set_fire(fire);
    chip_run_frame();
    wide_end_tick();
    host_level_skip_step();
}

void frames(int n)
{
    for (int i = 0; i < n; i++) host_drive_frame();
}

}  // namespace

void host_drive_frame() { frame_with_fire(false); }

void host_drain_sound()
{
    // Pops batches of up to 2048 frames into the shared buffer until the ring yields none.
    while (audio_pop_frames(host_game.dropped_sound, 2048) > 0) {
    }
}

void host_level_skip_start()
{
    // Only a skip started with none running saves the word, so an overlapping skip keeps the
    // original rather than the 1 written here.
    if (host_game.host_level_skip_countdown == 0) host_game.host_saved_cheat_word = game_read16(game_cheat_mode);
    bus_write16(game_cheat_mode, 1);
    bus_write8(game_key, game_rawkey_skip_to_exit);
    host_game.host_level_skip_countdown = HOST_LEVEL_SKIP_FRAMES;
}

void host_level_skip_step()
{
    if (host_game.host_level_skip_countdown == 0) return;
    // The game clears its key byte once it has read the key.
    if (game_read8(game_key) == 0 || --host_game.host_level_skip_countdown == 0) {
        bus_write16(game_cheat_mode, host_game.host_saved_cheat_word);
        host_game.host_level_skip_countdown = 0;
    }
}

void host_return_to_title()
{
    cia_queue_key(game_rawkey_escape, true);
    frames(3);
    cia_queue_key(game_rawkey_escape, false);
    frames(1);
    // The game shows its "game over" screens and waits for fire on the last of them.
    for (int i = 0; i < 212; i++) frame_with_fire(i >= 191 && i <= 194);
    release_joystick();
    host_drain_sound();
    host_game.host_level_skip_countdown = 0;
    host_game.host_saved_cheat_word = 0;
}

void host_jump_to_section(uint32_t section)
{
    if (!wide_frame_ready()) {
        host_return_to_title();
        frames(40);
        host_drain_sound();
        // Fire held for four frames, then released for four.
        for (int i = 0; i < 8; i++) frame_with_fire(i < 4);
        host_drain_sound();
        for (int i = 0; i < 60 && !wide_frame_ready(); i++) {
            frames(10);
            host_drain_sound();
        }
    }
    // Saved before forcing cheat mode and written back after both loops, however far they got.
    const uint16_t saved = game_read16(game_cheat_mode);
    bus_write16(game_cheat_mode, 1);
    bus_write16(game_chosen_section, uint16_t(section));
    // M opens the level prompt while the cheat mode is on.
    bus_write8(game_key, game_rawkey_level_prompt);
    // Runs until wide_frame_ready turns false or 50 frames pass.
    for (int i = 0; i < 50 && wide_frame_ready(); i++) {
        host_drive_frame();
        host_drain_sound();
    }
    // Each try is Return down for 2 frames and up for 8.
    for (int i = 0; i < 40 && !wide_frame_ready(); i++) {
        cia_queue_key(game_rawkey_return, true);
        frames(2);
        host_drain_sound();
        cia_queue_key(game_rawkey_return, false);
        frames(8);
        host_drain_sound();
    }
    bus_write16(game_cheat_mode, saved);
    bus_write16(game_invincible, 0);
    bus_write16(game_invincible_timer, 0);
    bus_write8(game_lives_hold, 0);
}
