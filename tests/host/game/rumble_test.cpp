#include <gtest/gtest.h>

#include <vector>

#include "chipset/bus.h"
#include "game/game_addresses.h"
#include "host/game/rumble.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint64_t ms = RUMBLE_MS;

// A level in play with 3 lives, energy 4 and quiet counters, noted once so the next frame counts.
RumbleState in_play(uint64_t now = 0)
{
    RumbleState r;
    rumble_note(r, {true, 4, 3, 0, 0}, now);
    return r;
}

TEST(Rumble, FramesAreClassifiedByWhatDroppedFirst)
{
    struct {
        const char* name;
        bool was_in_play, in_play;
        uint16_t energy, lives;
        int32_t sounds, objects;
        RumbleEvent event;
    } cases[] = {
        {"lives and energy drop: a lost life only", true, true, 3, 2, 1, 1, RumbleEvent::lost_life},
        {"energy drops", true, true, 3, 3, 1, 0, RumbleEvent::hit},
        {"an explosion sound", true, true, 4, 3, 1, 0, RumbleEvent::explosion},
        {"an exploding object", true, true, 4, 3, 0, 1, RumbleEvent::explosion},
        {"lives rise", true, true, 4, 4, 0, 0, RumbleEvent::none},
        {"the level starts", false, true, 0, 0, 1, 1, RumbleEvent::none},
        {"the level ends", true, false, 0, 0, 1, 1, RumbleEvent::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RumbleState r;
        rumble_note(r, {c.was_in_play, 4, 3, 0, 0}, 0);
        EXPECT_EQ(rumble_note(r, {c.in_play, c.energy, c.lives, c.sounds, c.objects}, 20 * ms), c.event);
    }

    // The lost life's pair lasts 420 ms, the hit's 170 ms; a new event replaces a running one.
    RumbleState r = in_play();
    rumble_note(r, {true, 4, 2, 0, 0}, 20 * ms);
    EXPECT_EQ(r.event_strong, 0xD000);
    EXPECT_EQ(r.event_weak, 0x9000);
    EXPECT_EQ(r.event_until, 440 * ms);
    rumble_note(r, {true, 3, 2, 0, 0}, 40 * ms);
    EXPECT_EQ(r.event_strong, 0x7000);
    EXPECT_EQ(r.event_weak, 0xB000);
    EXPECT_EQ(r.event_until, 210 * ms);
}

TEST(Rumble, ExplosionsCloserThanFourFramesAreOneAndAtMostThreeWait)
{
    struct { int gap; int pulses; } cases[] = {{3, 1}, {4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        RumbleState r = in_play();
        int sounds = 0;
        rumble_note(r, {true, 4, 3, ++sounds, 0}, 0);
        for (int i = 1; i < c.gap; i++) rumble_note(r, {true, 4, 3, sounds, 0}, 0);
        rumble_note(r, {true, 4, 3, ++sounds, 0}, 0);
        EXPECT_EQ(r.pending_pulses, c.pulses);
    }
    RumbleState r = in_play();
    for (int i = 1; i <= 4 * 4; i++) rumble_note(r, {true, 4, 3, i / 4, 0}, 0);
    EXPECT_EQ(r.pending_pulses, 3);

    // A reset forgets the last frame, so a load's drop in lives is no event.
    rumble_reset_tracking(r);
    EXPECT_EQ(rumble_note(r, {true, 4, 1, 0, 0}, 0), RumbleEvent::none);
    EXPECT_EQ(r.last_explosion_frame, -100);
}

TEST(Rumble, PulsesLast90MsStart150MsApartAndAlternateTheirPair)
{
    RumbleState r;
    r.pending_pulses = 3;
    struct { uint64_t t; uint16_t strong, weak; bool send; } steps[] = {
        {0, 0xFFFE, 0x5001, true},      // pulse 1 starts
        {50 * ms, 0xFFFE, 0x5001, false},
        {90 * ms, 0, 0, true},          // over; the next waits for 150 ms after this one's start
        {149 * ms, 0, 0, false},
        {150 * ms, 0xFFFF, 0x5000, true},   // pulse 2: another pair, so it is sent
        {240 * ms, 0, 0, true},
        {300 * ms, 0xFFFE, 0x5001, true},   // pulse 3
        {390 * ms, 0, 0, true},
        {600 * ms, 0, 0, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.t / ms);
        RumbleOutput o = rumble_output_with_shake(r, s.t, 5, false, 0.0f);
        EXPECT_EQ(o.strong, s.strong);
        EXPECT_EQ(o.weak, s.weak);
        EXPECT_EQ(o.send, s.send);
        if (o.send) {
            EXPECT_EQ(o.duration_ms, s.strong ? 300u : 0u);
        }
    }
}

TEST(Rumble, ShakeStrengthScaleAndRefresh)
{
    // Full shake: 0xE000/0x8000, refreshed every 150 ms while it lasts; 0.3 of it while a pulse
    // is queued or within 150 ms of a pulse's start.
    RumbleState r;
    RumbleOutput o = rumble_output_with_shake(r, 0, 5, false, 1.0f);
    EXPECT_EQ(o.strong, 0xE000);
    EXPECT_EQ(o.weak, 0x8000);
    EXPECT_TRUE(o.send);
    EXPECT_EQ(o.duration_ms, 300u);
    EXPECT_FALSE(rumble_output_with_shake(r, 149 * ms, 5, false, 1.0f).send);
    EXPECT_TRUE(rumble_output_with_shake(r, 150 * ms, 5, false, 1.0f).send);
    r.gap_end = 400 * ms;
    o = rumble_output_with_shake(r, 300 * ms, 5, false, 1.0f);
    EXPECT_EQ(o.strong, uint16_t(0.3f * 57344.0f));
    EXPECT_EQ(o.weak, uint16_t(0.3f * 32768.0f));

    // Strength 10 doubles and caps; strength 1 of a value 4 is no rumble: sent once, 0 ms.
    RumbleState big;
    EXPECT_EQ(rumble_output_with_shake(big, 0, 10, false, 1.0f).strong, 0xFFFF);
    RumbleState weak;
    weak.last_strong = 1;
    weak.event_until = 1000 * ms;
    weak.event_strong = 4;
    o = rumble_output_with_shake(weak, 0, 1, false, 0.0f);
    EXPECT_TRUE(o.send);
    EXPECT_EQ(o.strong, 0);
    EXPECT_EQ(o.duration_ms, 0u);
    EXPECT_FALSE(rumble_output_with_shake(weak, 500 * ms, 1, false, 0.0f).send);

    // The menu opening: 0 once, queued pulses dropped, then nothing more is sent.
    RumbleState m;
    m.pending_pulses = 2;
    rumble_output_with_shake(m, 0, 5, false, 0.0f);
    o = rumble_output_with_shake(m, 10 * ms, 5, true, 1.0f);
    EXPECT_TRUE(o.send);
    EXPECT_EQ(o.strong, 0);
    EXPECT_EQ(m.pending_pulses, 0);
    EXPECT_FALSE(rumble_output_with_shake(m, 500 * ms, 5, true, 1.0f).send);
}

TEST(Rumble, ShakeReadsCountersOneTo47)
{
    std::vector<uint8_t> saved(chip_ram + game_shake_table, chip_ram + game_shake_table + 48);
    chip_ram[game_shake_table + 3] = uint8_t(-15);
    chip_ram[game_shake_table + 47] = 6;
    struct { uint16_t c1, c2; float shake; } cases[] = {
        {0, 0, 0.0f}, {3, 0, 1.0f}, {0, 3, 1.0f}, {47, 0, 0.4f}, {48, 0, 0.0f}, {47, 3, 1.0f},
    };
    for (const auto& c : cases) {
        put_chip_word(game_shake_counter_1, c.c1);
        put_chip_word(game_shake_counter_2, c.c2);
        EXPECT_FLOAT_EQ(rumble_shake(), c.shake) << c.c1 << "," << c.c2;
    }
    put_chip_word(game_shake_counter_1, 0);
    put_chip_word(game_shake_counter_2, 0);
    std::copy(saved.begin(), saved.end(), chip_ram + game_shake_table);
}

}  // namespace
