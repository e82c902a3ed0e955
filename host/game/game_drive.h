// Driving the game through its own controls, as a player would, for the menu's actions and the
// harness's --section: back to the title screen with Escape and fire, into a chosen section
// through the level prompt that M opens while the cheat mode is on, and the short use of the
// cheat mode that "Skip to the exit" makes. The routines run whole frames themselves, with no
// picture; the sound they make is dropped.
#pragma once
#include <cstdint>
#include <string>

#include "host/game/hooks.h"

// The host's side of the running game.
struct HostGame {
    // A running "Skip to the exit": frames left (0 = none) and the cheat-mode word to put back.
    int32_t host_level_skip_countdown = 0;
    uint16_t host_saved_cheat_word = 0;
    // Copied from --record and --cheat before either mode starts; both read them after their boot.
    std::string host_record_dir;
    bool host_cheat_requested = false;
    // The explosion digests in force (tests set their own) and the explosion sounds started
    // since the program began (only ever grows).
    uint32_t host_explosion_sample_digest = HOST_EXPLOSION_SAMPLE_CRC;
    uint32_t host_explosion_image_digest = HOST_EXPLOSION_IMAGE_CRC;
    int32_t host_explosion_sound_count = 0;
    float dropped_sound[2048 * 2];   // host_drain_sound's batch
};
extern HostGame host_game;

constexpr int32_t HOST_LEVEL_SKIP_FRAMES = 10;

// One driven frame: joystick released, chip_run_frame, wide_end_tick, host_level_skip_step.
void host_drive_frame();
// Empties the sound output ring, dropping what it held.
void host_drain_sound();

// "Skip to the exit": cheat mode on and the skip key (raw 0x32) handed to the game's key byte;
// the cheat word comes back once the game took the key, or after 10 frames. A second skip while
// one runs keeps the first saved word.
void host_level_skip_start();
// After every emulated frame of the interactive program and of these routines.
void host_level_skip_step();

// Escape, three frames, release, one frame, then 212 frames with fire pressed in frames 191-194;
// a running skip is dropped without writing the cheat word back.
void host_return_to_title();
// Into section (the game numbers them 0-0x50): from outside a level through the title screen first; then the level
// prompt with the section and Return until a level is in play. Bounded: 600 frames waiting for
// the prompt's screen, 50 leaving a level, 40 Return presses. The cheat-mode word is restored
// and no invincibility carried into the new section.
void host_jump_to_section(uint32_t section);
