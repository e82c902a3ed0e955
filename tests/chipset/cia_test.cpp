#include "chipset/cia.h"

#include "chipset/custom.h"
#include "base/state_stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

// CIA register numbers (8520 data sheet).
enum { PRA = 0, DDRA = 2, TALO = 4, TAHI = 5, TBLO = 6, TBHI = 7, TODLO = 8, TODMID = 9, TODHI = 10,
       SDR = 12, ICR = 13, CRA = 14, CRB = 15 };

class CiaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cia_reset();
        cia.eclock_fraction = 0.0;
        custom_regs.intreq = 0;
        custom_regs.pal = 1;
        ports.joy_buttons[0] = 0;
    }
    void TearDown() override { ports.joy_buttons[0] = 0; }

    static void set_timer_a(int chip, uint16_t latch, uint8_t cra)
    {
        cia_write_register(chip, TALO, uint8_t(latch));
        cia_write_register(chip, TAHI, uint8_t(latch >> 8));
        cia_write_register(chip, CRA, cra);
    }
    static uint16_t timer_a(int chip)
    {
        return uint16_t(cia_read_register(chip, TALO) | cia_read_register(chip, TAHI) << 8);
    }
    static uint16_t timer_b(int chip)
    {
        return uint16_t(cia_read_register(chip, TBLO) | cia_read_register(chip, TBHI) << 8);
    }
    // Lines until CIA-A's SP flag shows a new keyboard byte (reading ICR clears it).
    static int lines_until_key(int limit)
    {
        for (int n = 1; n <= limit; n++) {
            cia_tick_line();
            if (cia_read_register(0, ICR) & 0x08) return n;
        }
        return -1;
    }
};

TEST_F(CiaTest, PortAMixesOutputsWithFireButtonAndLedDrivesFilter)
{
    struct { uint8_t ddra, pra, fire; uint8_t expect; bool filter; } cases[] = {
        {0x03, 0x00, 1, 0x7C, true},  {0x03, 0x00, 0, 0xFC, true},
        {0x03, 0x02, 1, 0x7E, false}, {0x03, 0x02, 0, 0xFE, false},
        {0x01, 0x00, 0, 0xFC, false},   // LED line not an output: the filter stays off
        {0xFF, 0x5A, 1, 0x5A, false},   // all outputs: the inputs do not show
    };
    for (const auto& c : cases) {
        cia_write_register(0, DDRA, c.ddra);
        cia_write_register(0, PRA, c.pra);
        ports.joy_buttons[0] = c.fire;
        EXPECT_EQ(cia_read_register(0, PRA), c.expect) << int(c.ddra) << " " << int(c.pra) << " " << int(c.fire);
        EXPECT_EQ(cia_audio_filter_on(), c.filter) << int(c.ddra) << " " << int(c.pra);
    }
    // CIA-B port A has no inputs pulled low; PRB reads outputs where DDRB is set, 1 elsewhere.
    cia_write_register(1, PRA, 0x00);
    EXPECT_EQ(cia_read_register(1, PRA), 0xFF);
    cia_write_register(1, 3, 0x0F);
    cia_write_register(1, 1, 0x05);
    EXPECT_EQ(cia_read_register(1, 1), 0xF5);
    EXPECT_EQ(cia_read_register(0, 11), 0xFF);
    EXPECT_EQ(cia_read_register(0, 16), 0xFF);
}

TEST_F(CiaTest, HighLatchByteLoadsStoppedTimerAndStartsOneShot)
{
    EXPECT_EQ(timer_a(0), 0xFFFF);
    cia_write_register(0, TALO, 0x34);
    EXPECT_EQ(timer_a(0), 0xFFFF);   // the low byte only goes to the latch
    cia_write_register(0, TAHI, 0x12);
    EXPECT_EQ(timer_a(0), 0x1234);
    EXPECT_EQ(cia_read_register(0, CRA) & 1, 0);

    cia_write_register(0, CRB, 0x08);   // one-shot, stopped
    cia_write_register(0, TBLO, 0x00);
    cia_write_register(0, TBHI, 0x01);
    EXPECT_EQ(timer_b(0), 0x0100);
    EXPECT_EQ(cia_read_register(0, CRB), 0x09);   // started by the latch write

    // A running continuous timer keeps counting when its latch changes.
    cia_write_register(1, CRA, 0x01);
    cia_write_register(1, TAHI, 0x00);
    EXPECT_EQ(timer_a(1), 0xFFFF);
    // The LOAD strobe copies the latch and is never stored.
    cia_write_register(1, CRA, 0x11);
    EXPECT_EQ(timer_a(1), 0x00FF);
    EXPECT_EQ(cia_read_register(1, CRA), 0x01);
}

TEST_F(CiaTest, TimerCountsELineTicksWithUnderflows)
{
    // Fraction 0.7 makes the next PAL line 46 ticks (45.33 + 0.7), 0 makes it 45.
    struct { const char* name; uint16_t latch, start; uint8_t cra; double fraction;
             uint16_t expect; bool underflow; uint8_t cra_after; } cases[] = {
        {"no underflow", 500, 100, 0x01, 0.0, 55, false, 0x01},
        {"reaches zero without underflow", 500, 45, 0x01, 0.0, 0, false, 0x01},
        // 5 + 1 ticks to the first underflow, then three runs of 11 leave 7: 10 - 7.
        {"continuous from 5, latch 10", 10, 5, 0x01, 0.7, 3, true, 0x01},
        {"one-shot stops at latch", 10, 5, 0x09, 0.7, 10, true, 0x08},
        {"latch 0 underflows every tick", 0, 0, 0x01, 0.0, 0, true, 0x01},
        {"CNT mode never counts", 10, 5, 0x21, 0.7, 5, false, 0x21},
        {"stopped", 10, 5, 0x00, 0.7, 5, false, 0x00},
    };
    for (const auto& c : cases) {
        SetUp();
        cia.chips[0].latch_a = c.latch;
        cia.chips[0].timer_a = c.start;
        cia.chips[0].cra = c.cra;
        cia.eclock_fraction = c.fraction;
        cia_tick_line();
        EXPECT_EQ(cia.chips[0].timer_a, c.expect) << c.name;
        EXPECT_EQ((cia.chips[0].icr_data & 1) != 0, c.underflow) << c.name;
        EXPECT_EQ(cia.chips[0].cra, c.cra_after) << c.name;
    }
}

TEST_F(CiaTest, TimerBModesCountELineOrTimerAUnderflows)
{
    // Timer A: latch 10 from 5 over a 46-tick line underflows 4 times.
    struct { uint8_t crb; uint16_t expect_b; } cases[] = {
        {0x01, 100 - 46},   // E clock
        {0x41, 100 - 4},    // timer A underflows
        {0x21, 100},        // CNT: never counts
        {0x61, 100},        // CNT-gated timer A: never counts
    };
    for (const auto& c : cases) {
        SetUp();
        cia.chips[1].latch_a = 10;
        cia.chips[1].timer_a = 5;
        cia.chips[1].cra = 0x01;
        cia.chips[1].latch_b = 100;
        cia.chips[1].timer_b = 100;
        cia.chips[1].crb = c.crb;
        cia.eclock_fraction = 0.7;
        cia_tick_line();
        EXPECT_EQ(cia.chips[1].timer_b, c.expect_b) << int(c.crb);
    }
    // Timer B in mode 2 underflows through A: B at 2 with A underflowing 4 times (latch 1).
    SetUp();
    cia.chips[1].latch_a = 10;
    cia.chips[1].timer_a = 5;
    cia.chips[1].cra = 0x01;
    cia.chips[1].latch_b = 1;
    cia.chips[1].timer_b = 2;
    cia.chips[1].crb = 0x41;
    cia.eclock_fraction = 0.7;
    cia_tick_line();
    // 4 counts from 2 with latch 1: 2 -> 0 (2 counts), underflow (3rd) -> 1, 4th -> 0.
    EXPECT_EQ(cia.chips[1].timer_b, 0);
    EXPECT_EQ(cia.chips[1].icr_data, 0x03);
}

TEST_F(CiaTest, ELineTicksCarryTheFraction)
{
    // 709379 / 15650 ticks a PAL line, 709379 / 15780 NTSC: over 1000 lines the counter falls
    // by the truncated total.
    struct { uint8_t pal; uint16_t fallen; } cases[] = {{1, 45327}, {0, 44954}};
    for (const auto& c : cases) {
        SetUp();
        custom_regs.pal = c.pal;
        cia_write_register(0, CRA, 0x01);
        for (int i = 0; i < 1000; i++) cia_tick_line();
        EXPECT_EQ(0xFFFF - cia.chips[0].timer_a, c.fallen) << int(c.pal);
    }
    custom_regs.pal = 1;
}

TEST_F(CiaTest, UnderflowInterruptsFollowIcrMask)
{
    struct { int chip; uint8_t mask_write; uint16_t intreq; uint8_t icr_read; } cases[] = {
        {0, 0x81, 0x0008, 0x81}, {0, 0x00, 0x0000, 0x01}, {1, 0x81, 0x2000, 0x81},
        {1, 0x82, 0x0000, 0x01},   // timer B enabled, timer A fired
    };
    for (const auto& c : cases) {
        SetUp();
        cia_write_register(c.chip, ICR, c.mask_write);
        set_timer_a(c.chip, 10, 0x01);
        cia.chips[c.chip].timer_a = 3;
        cia_tick_line();
        EXPECT_EQ(custom_regs.intreq, c.intreq) << c.chip << " " << int(c.mask_write);
        EXPECT_EQ(cia_read_register(c.chip, ICR), c.icr_read);
        EXPECT_EQ(cia_read_register(c.chip, ICR), 0x00);   // the read cleared it
    }
    // The read does not touch INTREQ; a clearing ICR write removes mask bits.
    EXPECT_EQ(custom_regs.intreq, 0);
    cia_write_register(0, ICR, 0x9F);
    cia_write_register(0, ICR, 0x05);
    EXPECT_EQ(cia.chips[0].icr_mask, 0x1A);
}

TEST_F(CiaTest, IcrMaskWriteRaisesPendingSourceAtOnce)
{
    cia_queue_key(0x45, true);
    cia_tick_line();
    EXPECT_EQ(custom_regs.intreq, 0);   // serial byte in, source masked
    cia_write_register(0, ICR, 0x88);
    EXPECT_EQ(custom_regs.intreq, 0x0008);
}

TEST_F(CiaTest, TimeOfDayCountsAndLatches)
{
    cia_tick_vsync();
    cia_tick_vsync();
    EXPECT_EQ(cia.chips[0].tod, 2u);
    EXPECT_EQ(cia.chips[1].tod, 0u);
    cia_tick_line();
    EXPECT_EQ(cia.chips[1].tod, 1u);
    EXPECT_EQ(cia.chips[0].tod, 2u);

    cia.chips[0].tod = 0xFFFFFF;
    cia_tick_vsync();
    EXPECT_EQ(cia.chips[0].tod, 0u);

    // Writes: TODHI, TODMID, TODLO each set their byte.
    cia_write_register(0, TODHI, 0x12);
    cia_write_register(0, TODMID, 0x34);
    cia_write_register(0, TODLO, 0x56);
    EXPECT_EQ(cia.chips[0].tod, 0x123456u);

    // TODHI read latches: a later count does not show until TODLO is read.
    EXPECT_EQ(cia_read_register(0, TODHI), 0x12);
    cia.chips[0].tod = 0x123500;
    EXPECT_EQ(cia_read_register(0, TODMID), 0x34);
    EXPECT_EQ(cia_read_register(0, TODLO), 0x56);
    EXPECT_EQ(cia_read_register(0, TODMID), 0x35);   // released
    EXPECT_EQ(cia_read_register(0, TODLO), 0x00);
}

TEST_F(CiaTest, KeyEventsEnterSdrInvertedWithReleaseBit)
{
    struct { uint32_t code; bool down; uint8_t sdr; } cases[] = {
        {0x45, true, 0x75}, {0x45, false, 0x74}, {0x00, true, 0xFF}, {0x7F, false, 0x00}, {0x40, true, 0x7F},
    };
    for (const auto& c : cases) {
        SetUp();
        cia_write_register(0, ICR, 0x88);
        cia_queue_key(c.code, c.down);
        cia_tick_line();
        EXPECT_EQ(cia_read_register(0, SDR), c.sdr) << c.code << " " << c.down;
        EXPECT_EQ(custom_regs.intreq, 0x0008);
        EXPECT_EQ(cia_read_register(0, ICR), 0x88);
    }
}

TEST_F(CiaTest, KeyHandshakePacing)
{
    // Two keys queued together; the first enters on the first line tick. After `wait` more
    // ticks the game writes CRA (chip, values); the second key then enters `expect` ticks
    // later. Without the handshake it waits 40 ticks and enters on the 41st; the falling
    // edge of CIA-A's SPMODE cuts a longer wait to 2, so it enters on the 3rd.
    struct { const char* name; int wait; int chip; std::vector<uint8_t> cra; int expect; } cases[] = {
        {"no handshake", 0, 0, {}, 41},
        {"SPMODE pulse", 5, 0, {0x40, 0x00}, 3},
        {"SPMODE pulse at once", 0, 0, {0x40, 0x00}, 3},
        {"SPMODE set, not yet cleared", 5, 0, {0x40}, 36},
        {"clear without a set", 5, 0, {0x00}, 36},
        {"pulse on CIA-B", 5, 1, {0x40, 0x00}, 36},
        {"pulse with 1 line left", 39, 0, {0x40, 0x00}, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        cia_queue_key(0x20, true);
        cia_queue_key(0x21, false);
        ASSERT_EQ(lines_until_key(5), 1) << c.name;
        for (int i = 0; i < c.wait; i++) cia_tick_line();
        for (uint8_t v : c.cra) cia_write_register(c.chip, CRA, v);
        EXPECT_EQ(lines_until_key(100), c.expect) << c.name;
        EXPECT_EQ(cia_read_register(0, SDR), uint8_t((0x21 << 1) ^ 0xFE)) << c.name;
        EXPECT_EQ(lines_until_key(100), -1) << c.name;   // the queue is empty
    }
}

TEST_F(CiaTest, KeysQueuedFromAnotherThreadArriveInOrder)
{
    constexpr int N = 200;
    std::atomic<bool> done{false};
    std::thread producer([&done] {
        for (int i = 0; i < N; i++) cia_queue_key(uint32_t(i & 0x7F), (i & 0x80) != 0);
        done = true;
    });
    std::vector<uint8_t> got;
    // However late the producer runs: once it is done every key is queued, and each then
    // arrives within one handshake (40 lines).
    int lines_after_done = 0;
    for (int line = 0; int(got.size()) < N && lines_after_done <= 100 * N; line++) {
        if (done) lines_after_done++;
        cia_tick_line();
        if (!(cia_read_register(0, ICR) & 0x08)) {
            if (line % 64 == 0) std::this_thread::yield();
        } else {
            got.push_back(cia_read_register(0, SDR));
            cia_write_register(0, CRA, 0x40);   // answer at once
            cia_write_register(0, CRA, 0x00);
        }
    }
    producer.join();
    ASSERT_EQ(int(got.size()), N);
    for (int i = 0; i < N; i++) EXPECT_EQ(got[i], uint8_t((((i & 0x7F) << 1) | ((i >> 7) & 1)) ^ 0xFE)) << i;
}

TEST_F(CiaTest, ResetGivesBootState)
{
    cia.chips[1].pra = 0x55;
    cia.chips[0].icr_mask = 0x1F;
    cia.eclock_fraction = 0.25;
    cia.key_handshake_lines = 17;
    cia_queue_key(1, true);
    cia_reset();
    for (const CiaState& c : cia.chips) {
        EXPECT_EQ(c.timer_a, 0xFFFF);
        EXPECT_EQ(c.timer_b, 0xFFFF);
        EXPECT_EQ(c.latch_a, 0xFFFF);
        EXPECT_EQ(c.latch_b, 0xFFFF);
        EXPECT_EQ(c.pra | c.icr_mask | c.cra | c.crb | c.tod, 0u);
    }
    EXPECT_EQ(cia.key_handshake_lines, 0);
    EXPECT_TRUE(cia.key_queue.empty());
    EXPECT_EQ(cia.eclock_fraction, 0.25);
}

std::vector<uint8_t> save_cia()
{
    std::vector<uint8_t> out;
    StateStream w = state_stream_writer(out);
    cia_state_transfer(w);
    return out;
}

TEST_F(CiaTest, SaveSectionRoundTripsAndALoadDropsQueuedKeys)
{
    set_timer_a(0, 0x1234, 0x01);
    cia.chips[1].tod = 0xABCDEF;
    cia.eclock_fraction = 0.5;
    cia.key_handshake_lines = 12;
    cia_queue_key(0x10, true);
    std::vector<uint8_t> saved = save_cia();
    // Both records as they sit in memory, the E-clock fraction, the handshake countdown.
    ASSERT_EQ(saved.size(), sizeof cia.chips + sizeof cia.eclock_fraction + sizeof cia.key_handshake_lines);
    EXPECT_EQ(cia.key_queue.size(), 1u);   // a save keeps the queue

    CiaState before[2];
    std::memcpy(before, cia.chips, sizeof before);
    cia_reset();
    cia.eclock_fraction = 0.0;
    cia_queue_key(0x11, true);
    StateStream r = state_stream_reader(saved.data(), saved.size());
    cia_state_transfer(r);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(std::memcmp(before, cia.chips, sizeof before), 0);
    EXPECT_EQ(cia.eclock_fraction, 0.5);
    EXPECT_EQ(cia.key_handshake_lines, 12);
    EXPECT_EQ(cia.key_queue.size(), 1u);   // dropped once the whole state has loaded
    cia_state_loaded();
    EXPECT_TRUE(cia.key_queue.empty());
}

// A section cut short takes nothing: the first 64 bytes hold both chips' records (timer A
// included) and the E-clock fraction, yet the running chips and the key queue stay as they were.
TEST_F(CiaTest, CutSectionChangesNothing)
{
    set_timer_a(0, 0x1234, 0x01);
    std::vector<uint8_t> saved = save_cia();
    set_timer_a(0, 0x0777, 0x00);
    cia.eclock_fraction = 0.125;
    cia_queue_key(0x11, true);
    CiaState before[2];
    std::memcpy(before, cia.chips, sizeof before);
    for (size_t cut : {64u, 60u, 56u, 8u, 0u}) {
        StateStream r = state_stream_reader(saved.data(), cut);
        cia_state_transfer(r);
        EXPECT_FALSE(r.ok) << cut;
        EXPECT_EQ(std::memcmp(before, cia.chips, sizeof before), 0) << cut;
        EXPECT_EQ(cia.eclock_fraction, 0.125) << cut;
        EXPECT_EQ(cia.key_queue.size(), 1u) << cut;
    }
}

TEST_F(CiaTest, DamagedSaveSectionIsRefused)
{
    struct { const char* name; double fraction; int32_t handshake; } cases[] = {
        {"NaN fraction", std::numeric_limits<double>::quiet_NaN(), 0},
        {"infinite fraction", std::numeric_limits<double>::infinity(), 0},
        {"negative fraction", -0.5, 0},
        {"fraction of a whole tick", 1.0, 0},
        {"negative handshake", 0.5, -1},
        {"endless handshake", 0.5, 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        SetUp();
        cia.chips[0].latch_a = 0x4321;
        std::vector<uint8_t> saved = save_cia();
        std::memcpy(saved.data() + 56, &c.fraction, 8);
        std::memcpy(saved.data() + 64, &c.handshake, 4);
        saved[8] = 0x99;   // latch_a low byte differs in the damaged section
        cia.eclock_fraction = 0.125;
        cia.key_handshake_lines = 3;
        StateStream r = state_stream_reader(saved.data(), saved.size());
        cia_state_transfer(r);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(cia.chips[0].latch_a, 0x4321) << c.name;
        EXPECT_EQ(cia.eclock_fraction, 0.125) << c.name;
        EXPECT_EQ(cia.key_handshake_lines, 3) << c.name;
    }
}

}  // namespace
