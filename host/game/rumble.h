// Gamepad rumble made from what happens in the game, read from game memory after each frame: a
// lost life, a hit, explosions (sound starts and objects) and the screen shake. One model serves
// the interactive program (sent to the active pad) and the harness's "VQ2_RUMBLELOG". Times are
// nanoseconds on the caller's clock.
#pragma once
#include <cstdint>

struct RumbleState {
    // Frame tracking (rumble_reset_tracking).
    uint8_t was_in_play = 0;
    uint16_t last_energy = 0;
    uint16_t last_lives = 0;
    int32_t last_sound_count = 0;
    int32_t last_object_count = 0;
    int32_t frame_count = 0;
    int32_t last_explosion_frame = -100;
    // Output (kept for the whole run).
    uint64_t event_until = 0;        // end of the lost-life or hit event
    uint16_t event_strong = 0, event_weak = 0;
    int32_t pending_pulses = 0;      // explosion pulses still to play, 0-3
    int32_t pulse_count = 0;         // pulses started; the low bit alternates the pulse's pair
    uint64_t pulse_end = 0;
    uint64_t gap_end = 0;            // earliest start of the next pulse
    uint16_t last_strong = 0, last_weak = 0;
    uint64_t last_sent = 0;
};

enum class RumbleEvent : uint8_t { none, lost_life, hit, explosion };

// What one frame left in game memory and the explosion counters.
struct RumbleFrame {
    bool in_play;           // wide_frame_ready
    uint16_t energy;        // word 0x2286
    uint16_t lives;         // word 0x2284
    int32_t sound_count;    // host_game.host_explosion_sound_count
    int32_t object_count;   // wide_explosion_object_count
};

// A motor pair, how long to play it, and whether it must be sent now.
struct RumbleOutput {
    uint16_t strong, weak;
    uint32_t duration_ms;   // 300 while active, 0 = motors off
    bool send;
};

constexpr uint64_t RUMBLE_MS = 1000000;                 // nanoseconds
constexpr uint64_t RUMBLE_LOST_LIFE_TIME = 420 * RUMBLE_MS;
constexpr uint64_t RUMBLE_HIT_TIME = 170 * RUMBLE_MS;
constexpr uint64_t RUMBLE_PULSE_TIME = 90 * RUMBLE_MS;
constexpr uint64_t RUMBLE_PULSE_SPACING = 150 * RUMBLE_MS;
constexpr uint64_t RUMBLE_REFRESH = 150 * RUMBLE_MS;    // a running rumble is sent again this often
constexpr uint32_t RUMBLE_PLAY_MS = 300;

// Frame tracking back to its start (after a load or a restart, whose jumps are no events).
void rumble_reset_tracking(RumbleState& r);
// After each emulated frame: classifies it from game memory; may start an event or queue a pulse.
RumbleEvent rumble_note_frame(RumbleState& r, uint64_t now);
RumbleEvent rumble_note(RumbleState& r, const RumbleFrame& frame, uint64_t now);
// The motor pair at now for strength 1-10; silent (menu open, rumble off) forces 0 and drops the
// queued pulses.
RumbleOutput rumble_output(RumbleState& r, uint64_t now, int strength, bool silent);
RumbleOutput rumble_output_with_shake(RumbleState& r, uint64_t now, int strength, bool silent, float shake);
// The screen shake's strength 0-1 from the two shake counters and the game's offset table.
float rumble_shake();

const char* rumble_event_name(RumbleEvent e);   // "lost a life", "hit", "explosion"; "" for none
