/*
 * Turns each emulated frame into a rumble event, and each moment into a motor pair.
 * rumble_note_frame gathers the frame's play flag, energy, lives and both explosion counters and
 * hands them to rumble_note. rumble_note compares them with the previous frame kept in
 * RumbleState, then starts a timed lost-life or hit event or queues an explosion pulse.
 * rumble_output reads that shared state at a given time: a running event first, then the spaced
 * pulses, then the screen shake. The result is scaled by strength and marked for sending only on a
 * change or a refresh. rumble_reset_tracking must run after a load or restart so their jumps in
 * lives or energy are not taken as events.
 */
#include "host/game/rumble.h"

#include <algorithm>
#include <cstdlib>

#include "game/game_addresses.h"
#include "host/game/game_drive.h"
#include "host/game/hooks.h"
#include "host/wide/wide.h"

void rumble_reset_tracking(RumbleState& r)
{
    r.was_in_play = 0;
    r.last_energy = r.last_lives = 0;
    r.last_sound_count = r.last_object_count = 0;
    r.frame_count = 0;
    // At -100 the first explosion after a reset always passes the spacing test: at frame 1, 1 -
    // (-100) = 101.
    r.last_explosion_frame = -100;
}

RumbleEvent rumble_note(RumbleState& r, const RumbleFrame& f, uint64_t now)
{
    // Any movement of either explosion counter since the last frame counts as an explosion.
    const bool quiet = f.sound_count == r.last_sound_count && f.object_count == r.last_object_count;
    r.frame_count++;
    RumbleEvent kind = RumbleEvent::none;
    // Only between two frames of play: a level starting or ending moves lives and energy too. A
    // lost life wins over a hit, a hit over an explosion; explosions within 3 frames of the last
    // counted one are the same blast.
    if (r.was_in_play && f.in_play) {
        if (f.lives < r.last_lives) kind = RumbleEvent::lost_life;
        else if (f.energy < r.last_energy) kind = RumbleEvent::hit;
        else if (!quiet && r.frame_count - r.last_explosion_frame >= 4) {
            r.last_explosion_frame = r.frame_count;
            kind = RumbleEvent::explosion;
        }
    }
    r.last_energy = f.energy;
    r.last_lives = f.lives;
    r.last_sound_count = f.sound_count;
    r.last_object_count = f.object_count;
    r.was_in_play = f.in_play;
    switch (kind) {
    case RumbleEvent::lost_life:
        r.event_strong = 0xD000, r.event_weak = 0x9000, r.event_until = now + RUMBLE_LOST_LIFE_TIME;
        break;
    case RumbleEvent::hit:
        r.event_strong = 0x7000, r.event_weak = 0xB000, r.event_until = now + RUMBLE_HIT_TIME;
        break;
    case RumbleEvent::explosion:
        // More explosions while three pulses wait add nothing.
        r.pending_pulses = std::min(r.pending_pulses + 1, 3);
        break;
    case RumbleEvent::none:
        break;
    }
    return kind;
}

RumbleEvent rumble_note_frame(RumbleState& r, uint64_t now)
{
    RumbleFrame f{wide_frame_ready(), game_read16(game_energy), game_read16(game_lives), host_game.host_explosion_sound_count,
                  0};
    // Read after the rest, as the count may only grow with the frame's tick.
    f.object_count = wide_explosion_object_count();
    return rumble_note(r, f, now);
}

float rumble_shake()
{
    int e = 0;
    for (uint32_t counter_address : {game_shake_counter_1, game_shake_counter_2}) {
        uint16_t c = game_read16(counter_address);
        // Counter values outside 1 to game_shake_counter_max give no shake; the larger offset of
        // the two counters wins.
        if (c >= 1 && c <= game_shake_counter_max) e = std::max(e, std::abs(int(game_shake_offset(c))));
    }
    // An offset of 15 or more gives full strength; an offset of 6 gives 0.4.
    return std::min(float(e) / 15.0f, 1.0f);
}

RumbleOutput rumble_output_with_shake(RumbleState& r, uint64_t now, int strength, bool silent, float s)
{
    uint32_t strong = 0, weak = 0;
    if (silent) {
        r.pending_pulses = 0;
    } else if (now < r.event_until) {
        strong = r.event_strong;
        weak = r.event_weak;
    } else {
        // A pulse starts only after the previous pulse ended and its gap passed, so pulse starts
        // are at least 150 ms apart, each lasting 90 ms.
        if (now >= r.pulse_end && r.pending_pulses > 0 && now >= r.gap_end) {
            r.pending_pulses--;
            r.pulse_count++;
            r.pulse_end = now + RUMBLE_PULSE_TIME;
            r.gap_end = now + RUMBLE_PULSE_SPACING;
        }
        if (now < r.pulse_end) {
            // Alternate the low bit so that two pulses in a row never send the same pair.
            strong = 0xFFFFu - uint32_t(r.pulse_count & 1);
            weak = 0x5000u | uint32_t(r.pulse_count & 1);
        } else if (s > 0) {
            // While pulses are queued or a gap is running, the shake is cut to 30%.
            float f = (r.pending_pulses > 0 || now < r.gap_end) ? s * 0.3f : s;
            strong = uint32_t(f * 57344.0f);
            weak = uint32_t(f * 32768.0f);
        }
    }
    // Strength 5 leaves the pair unchanged (k / 5 = 1), and 10 doubles it, clipped to 0xFFFF. A
    // product below 5 on both motors counts as inactive, with a duration of 0.
    const uint32_t k = uint32_t(std::clamp(strength, 0, 10));
    const bool active = k * strong >= 5 || k * weak >= 5;
    RumbleOutput out{uint16_t(std::min(k * strong / 5, 0xFFFFu)), uint16_t(std::min(k * weak / 5, 0xFFFFu)),
                     active ? RUMBLE_PLAY_MS : 0, false};
    // An unchanged running pair is resent every 150 ms, within its 300 ms play time.
    out.send = out.strong != r.last_strong || out.weak != r.last_weak || (active && now >= r.last_sent + RUMBLE_REFRESH);
    if (out.send) {
        r.last_strong = out.strong;
        r.last_weak = out.weak;
        r.last_sent = now;
    }
    return out;
}

RumbleOutput rumble_output(RumbleState& r, uint64_t now, int strength, bool silent)
{
    return rumble_output_with_shake(r, now, strength, silent, rumble_shake());
}

const char* rumble_event_name(RumbleEvent e)
{
    switch (e) {
    case RumbleEvent::lost_life: return "lost a life";
    case RumbleEvent::hit: return "hit";
    case RumbleEvent::explosion: return "explosion";
    case RumbleEvent::none: break;
    }
    return "";
}
