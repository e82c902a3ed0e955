#include "chipset/audio.h"

#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/cia.h"
#include "chipset/custom.h"
#include "base/state_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Channel register offsets within a channel's 16-byte block (HRM, Appendix B).
enum { LCH = 0x0, LCL = 0x2, LEN = 0x4, PER = 0x6, VOL = 0x8, DAT = 0xA };


void write_reg(int c, int reg, uint16_t v) { chip_write_register(uint32_t(0xA0 + 16 * c + reg), v); }
void dmacon(uint16_t v) { chip_write_register(REG_DMACON, v); }
void run_lines(int n)
{
    for (int i = 0; i < n; i++) audio_step_line();
}

void set_channel(int c, uint32_t location, uint16_t length, uint16_t period, uint16_t volume)
{
    write_reg(c, LCH, uint16_t(location >> 16));
    write_reg(c, LCL, uint16_t(location));
    write_reg(c, LEN, length);
    write_reg(c, PER, period);
    write_reg(c, VOL, volume);
}

// Fills count bytes at address with a repeating pattern.
void fill_pattern(uint32_t address, int count, const std::vector<int8_t>& pattern)
{
    for (int i = 0; i < count; i++) chip_ram[address + uint32_t(i)] = uint8_t(pattern[size_t(i) % pattern.size()]);
}

const std::vector<int8_t> SQUARE8 = {100, 100, 100, 100, -100, -100, -100, -100};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dmacon(0x7FFF);
        audio_reset();
        std::memset(chip_ram, 0, CHIP_RAM_SIZE);
        custom_regs.intreq = 0;
        custom_regs.pal = 1;
        cia_reset();
        audio_configure(AudioConfig{0, 0.7f, 1.0f, 1});
        audio_ring_clear();
        paula.history_position = 0;
        paula.history_filled = 0;
    }
    void TearDown() override
    {
        dmacon(0x7FFF);
        audio_reset();
        audio_ring_clear();
    }
    // Byte boundaries taken since the start, from the words fetched and the byte playing.
    static int boundaries(int c, uint32_t location)
    {
        const AudioChannel& ch = paula.channels[c];
        int words = int(ch.pointer - (location & ~1u)) / 2;
        return 2 * (words - 1) + ch.low_byte_played;
    }
};

TEST_F(AudioTest, VolumeRegisterBitSixMeansFull)
{
    struct { uint16_t write, volume; } cases[] = {
        {0x0000, 0}, {0x003F, 63}, {0x0040, 64}, {0x0041, 64}, {0x007F, 64}, {0x0080, 0}, {0xFFC0, 64}, {0x0020, 32},
    };
    for (const auto& c : cases) {
        write_reg(2, VOL, c.write);
        EXPECT_EQ(paula.channels[2].volume, c.volume) << c.write;
    }
}

TEST_F(AudioTest, PeriodSetsByteRateWithFloorExceptFirstByte)
{
    // Byte boundaries after n lines of 3546895 / 15650 clocks: the first byte lasts the period
    // as written (1 clock for 0), later ones max(period, 124).
    struct { uint16_t period; int lines; int boundaries; } cases[] = {
        {0, 10, 19},    {50, 10, 18},   {124, 10, 18},  {200, 10, 11},    {1000, 10, 2},
        {123, 100, 182}, {124, 100, 182}, {125, 100, 181}, {50, 100, 183}, {200, 100, 113},
    };
    for (const auto& c : cases) {
        SetUp();
        set_channel(0, 0x10000, 5000, c.period, 64);
        dmacon(0x8201);
        run_lines(c.lines);
        EXPECT_EQ(boundaries(0, 0x10000), c.boundaries) << c.period << " " << c.lines;
    }
}

TEST_F(AudioTest, OutputLevelIsSampleTimesVolumeOnItsSide)
{
    // Channels 0 and 3 left, 1 and 2 right; byte 64 at volume 64 gives 64 * 64 / 8192 / 2.
    struct { int channel; uint16_t volume; double left, right; } cases[] = {
        {0, 64, 0.25, 0.0}, {1, 64, 0.0, 0.25}, {2, 32, 0.0, 0.125}, {3, 16, 0.0625, 0.0},
    };
    for (const auto& c : cases) {
        SetUp();
        fill_pattern(0x20000, 400, {64});
        set_channel(c.channel, 0x20000, 200, 124, c.volume);
        dmacon(uint16_t(0x8200 | 1 << c.channel));
        run_lines(2);
        EXPECT_FLOAT_EQ(paula.history_left[20], c.left) << c.channel;
        EXPECT_FLOAT_EQ(paula.history_right[20], c.right) << c.channel;
    }
}

TEST_F(AudioTest, PlaysSampleBytesInOrder)
{
    // Period 369 = 20 slots minus a little: each byte covers at least 19 whole slots.
    std::vector<int8_t> bytes = {10, -20, 30, -40, 50, -60};
    fill_pattern(0x3000, 6, bytes);
    set_channel(0, 0x3000, 3, 369, 64);
    dmacon(0x8201);
    run_lines(12);
    for (int i = 0; i < 6; i++) {
        // A slot in the middle of byte i: clocks 369 * (i + 0.5).
        int slot = int(369 * (i + 0.5) / AUDIO_CLOCKS_PER_SLOT);
        EXPECT_FLOAT_EQ(paula.history_left[slot], float(bytes[size_t(i)] * 64 / 8192.0 * 0.5)) << i;
    }
}

TEST_F(AudioTest, AudxDatHoldsLevelOnlyWhileDmaIsOff)
{
    write_reg(1, VOL, 64);
    write_reg(1, DAT, 0x40FF);
    run_lines(1);
    EXPECT_FLOAT_EQ(paula.history_right[5], 0.25);
    fill_pattern(0x4000, 100, {-32});
    set_channel(1, 0x4000, 50, 200, 64);
    dmacon(0x8202);
    write_reg(1, DAT, 0x7F7F);
    EXPECT_EQ(paula.channels[1].data, 0xE0E0);
    EXPECT_EQ(paula.channels[1].sample, -32);
}

TEST_F(AudioTest, ResetEmptiesTheOutputRing)
{
    // A line holds at most four 48 kHz frames; a frame's worth leaves several hundred queued.
    run_lines(312);
    float frames[2 * 8];
    ASSERT_GT(audio_pop_frames(frames, 4), 0);
    audio_reset();
    EXPECT_EQ(audio_pop_frames(frames, 8), 0);
}

TEST_F(AudioTest, DmaconStartsAndStopsChannels)
{
    set_channel(0, 0x1000, 10, 200, 64);
    set_channel(1, 0x1000, 10, 200, 64);
    struct { uint16_t write; uint8_t on[4]; } steps[] = {
        {0x8003, {0, 0, 0, 0}},   // channel bits without DMAEN start nothing
        {0x8200, {1, 1, 0, 0}},   // DMAEN starts the enabled channels
        {0x0002, {1, 0, 0, 0}},
        {0x800C, {1, 0, 1, 1}},
        {0x0200, {0, 0, 0, 0}},   // clearing only DMAEN stops every channel
        {0x8200, {1, 0, 1, 1}},
    };
    for (const auto& s : steps) {
        dmacon(s.write);
        for (int c = 0; c < 4; c++) EXPECT_EQ(paula.channels[c].dma_on, s.on[c]) << std::hex << s.write << " ch" << c;
    }
    // A stopped channel outputs nothing.
    dmacon(0x0200);
    EXPECT_EQ(paula.channels[0].sample, 0);
}

TEST_F(AudioTest, DmaStartHookSeesChannelLocationAndLength)
{
    static int calls;
    static int seen[3];
    calls = 0;
    audio_set_dma_start_hook([](int channel, uint32_t location, uint16_t length) {
        calls++;
        seen[0] = channel;
        seen[1] = int(location);
        seen[2] = length;
    });
    set_channel(2, 0x12346, 77, 300, 10);
    dmacon(0x8204);
    dmacon(0x8204);   // already running: no second start
    audio_set_dma_start_hook(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[1], 0x12346);
    EXPECT_EQ(seen[2], 77);
}

TEST_F(AudioTest, StartInterruptComesTwoLinesLaterAndReloadsInterruptAtOnce)
{
    for (int c = 0; c < 4; c++) {
        SetUp();
        set_channel(c, 0x1000, 2, 1000, 64);
        dmacon(uint16_t(0x8200 | 1 << c));
        EXPECT_EQ(custom_regs.intreq, 0);
        run_lines(1);
        EXPECT_EQ(custom_regs.intreq, 0) << c;
        run_lines(1);
        EXPECT_EQ(custom_regs.intreq, 0x80 << c) << c;
    }
    // Two words at 1000 clocks a byte: the reload is the fetch at clock 2000, in line 9.
    custom_regs.intreq = 0;
    run_lines(6);
    EXPECT_EQ(custom_regs.intreq, 0);
    run_lines(1);
    EXPECT_EQ(custom_regs.intreq, 0x400);
}

TEST_F(AudioTest, StopDropsDelayedInterrupt)
{
    set_channel(0, 0x1000, 20, 1000, 64);
    dmacon(0x8201);
    dmacon(0x0001);
    run_lines(3);
    EXPECT_EQ(custom_regs.intreq, 0);
}

TEST_F(AudioTest, OneWordSampleLoopsAndInterruptsEveryPass)
{
    fill_pattern(0x2000, 2, {40, -40});
    set_channel(0, 0x2000, 1, 500, 64);
    dmacon(0x8201);
    EXPECT_EQ(paula.channels[0].words_left, 1u);   // fetched and reloaded inside the start
    int lines_with_interrupt = 0;
    for (int line = 0; line < 100; line++) {
        custom_regs.intreq = 0;
        audio_step_line();
        if (custom_regs.intreq & 0x80) lines_with_interrupt++;
        // Every fetch of the one word empties the length and reloads at once.
        EXPECT_EQ(paula.channels[0].pointer, 0x2000u);
        EXPECT_EQ(paula.channels[0].words_left, 1u);
    }
    // The start's interrupt (line 2) plus one per pass: every 1000 clocks over 22664 clocks.
    EXPECT_EQ(lines_with_interrupt, 1 + 22);
}

TEST_F(AudioTest, LengthZeroMeansFullSixtyFourKWords)
{
    set_channel(0, 0x1000, 0, 200, 64);
    dmacon(0x8201);
    EXPECT_EQ(paula.channels[0].words_left, 65535u);
}

TEST_F(AudioTest, LocationWrapsWithinChipRamAndDropsBitZero)
{
    chip_ram[0xFFFF0] = 0x7F;
    chip_ram[0xFFFF2] = 0x11;
    set_channel(0, 0x1FFFF1, 4, 124, 64);
    dmacon(0x8201);
    EXPECT_EQ(paula.channels[0].data, 0x7F00);
    EXPECT_EQ(paula.channels[0].sample, 127);
    run_lines(2);   // two more boundaries: low byte, then the word at $0FFFF2
    EXPECT_EQ(paula.channels[0].data, 0x1100);
}

// Plays the 8-byte square for 100 lines (plenty to fill the 128 recent bytes), then stops it.
void play_square_and_stop(int c, uint16_t volume)
{
    fill_pattern(0x8000, 4000, SQUARE8);
    set_channel(c, 0x8000, 2000, 124, volume);
    dmacon(uint16_t(0x8200 | 1 << c));
    run_lines(100);
    dmacon(uint16_t(1 << c));
}

TEST_F(AudioTest, StoppedChannelRingsOutItsLastCycleAndDecays)
{
    play_square_and_stop(0, 48);
    const AudioRingOut& ro = paula.ring_outs[0];
    ASSERT_TRUE(ro.active);
    EXPECT_EQ(ro.cycle_length, 8);
    EXPECT_EQ(ro.volume, 48);
    int highs = 0;
    for (int i = 0; i < 8; i++) highs += ro.wave[i] == 100;
    EXPECT_EQ(highs, 4);

    run_lines(10);
    EXPECT_NE(paula.history_left[paula.history_position - 1], 0.0f);   // heard on channel 0's side
    for (int i = 1; i < 100; i++) EXPECT_EQ(paula.history_right[paula.history_position - i], 0.0f);

    // The gain falls by e every 22 ms and the ring-out ends below 0.004: after
    // 22 ms * ln(250) = 121.5 ms, 1901 lines of 1/15650 s (counted from the stop).
    run_lines(1885);
    EXPECT_TRUE(ro.active);
    run_lines(10);
    EXPECT_FALSE(ro.active);
}

TEST_F(AudioTest, RingOutNeedsSwitchVolumeLevelAndAPeriodicWave)
{
    struct { const char* name; std::vector<int8_t> wave; uint16_t volume; uint8_t ring_out; bool expect; } cases[] = {
        {"square", SQUARE8, 64, 1, true},
        {"switch off", SQUARE8, 64, 0, false},
        {"volume 0", SQUARE8, 0, 1, false},
        {"too quiet: mean square 49", {7, 7, 7, 7, -7, -7, -7, -7}, 64, 1, false},
        {"constant: no lag decorrelates", {90}, 64, 1, false},
    };
    for (const auto& c : cases) {
        SetUp();
        audio_configure(AudioConfig{0, 0.7f, 1.0f, c.ring_out});
        fill_pattern(0x8000, 4000, c.wave);
        set_channel(1, 0x8000, 2000, 124, c.volume);
        dmacon(0x8202);
        run_lines(100);
        dmacon(0x0002);
        EXPECT_EQ(paula.ring_outs[1].active != 0, c.expect) << c.name;
    }
}

TEST_F(AudioTest, ReloadOntoSilenceLoopRingsOutAndRestartEndsIt)
{
    // 100 words of square, then the game parks the channel on 4 zero words at $9000.
    fill_pattern(0x8000, 200, SQUARE8);
    set_channel(0, 0x8000, 100, 124, 64);
    dmacon(0x8201);
    set_channel(0, 0x9000, 4, 124, 64);
    run_lines(100);   // 200 bytes take 24800 clocks (109.4 lines)
    EXPECT_FALSE(paula.ring_outs[0].active);
    run_lines(15);
    EXPECT_TRUE(paula.ring_outs[0].active);
    EXPECT_TRUE(paula.channels[0].dma_on);

    // Stopped and restarted within a line: the restart ends the ring-out.
    dmacon(0x0001);
    dmacon(0x8201);
    EXPECT_FALSE(paula.ring_outs[0].active);
}

TEST_F(AudioTest, ResetStopsEverythingBeforeABoot)
{
    play_square_and_stop(0, 64);
    set_channel(1, 0x8000, 200, 124, 64);
    dmacon(0x8202);
    ASSERT_TRUE(paula.ring_outs[0].active);
    audio_reset();
    custom_regs.intreq = 0;
    run_lines(5);
    EXPECT_EQ(custom_regs.intreq, 0);
    for (int c = 0; c < 4; c++) {
        EXPECT_FALSE(paula.channels[c].dma_on);
        EXPECT_FALSE(paula.ring_outs[c].active);
    }
    for (int i = 1; i <= 50; i++) {
        EXPECT_EQ(paula.history_left[paula.history_position - i], 0.0f);
        EXPECT_EQ(paula.history_right[paula.history_position - i], 0.0f);
    }
}

std::vector<uint8_t> save_audio()
{
    std::vector<uint8_t> out;
    StateStream w = state_stream_writer(out);
    audio_state_transfer(w);
    return out;
}

TEST_F(AudioTest, SaveSectionRoundTripsAndLoadClearsPendingWork)
{
    fill_pattern(0x8000, 4000, SQUARE8);
    set_channel(3, 0x8000, 2000, 300, 40);
    dmacon(0x8208);
    run_lines(7);
    audio_step_line();
    std::vector<uint8_t> saved = save_audio();
    // The four channel records as they sit in memory, the slot phase, the channel sums.
    ASSERT_EQ(saved.size(), sizeof paula.channels + sizeof paula.sample_phase + sizeof paula.channel_sums);
    AudioChannel channels[4];
    std::memcpy(channels, paula.channels, sizeof channels);
    double phase = paula.sample_phase;

    // Diverge, queue output, leave a delayed interrupt and a ring-out, then load.
    run_lines(30);
    set_channel(0, 0x8000, 2000, 124, 64);
    dmacon(0x8201);
    dmacon(0x0001);
    dmacon(0x8201);
    paula.ring_outs[2].active = 1;
    ASSERT_EQ(paula.irq_delay[0], 2);
    StateStream r = state_stream_reader(saved.data(), saved.size());
    audio_state_transfer(r);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(std::memcmp(channels, paula.channels, sizeof channels), 0);
    EXPECT_EQ(paula.sample_phase, phase);
    EXPECT_EQ(paula.irq_delay[0], 2);   // cleared once the whole state has loaded
    audio_state_loaded();
    for (int c = 0; c < 4; c++) {
        EXPECT_EQ(paula.irq_delay[c], 0);
        EXPECT_FALSE(paula.ring_outs[c].active);
    }
    float frame[2];
    EXPECT_EQ(audio_pop_frames(frame, 1), 0);
}

// A section cut short takes nothing, even one cut just after all four channel records (a new
// volume among them): the channels, the delayed interrupt, the ring-out and the sound waiting in
// the output ring stay as they were.
TEST_F(AudioTest, CutSectionChangesNothing)
{
    fill_pattern(0x8000, 4000, SQUARE8);
    set_channel(3, 0x8000, 2000, 300, 40);
    dmacon(0x8208);
    run_lines(7);
    std::vector<uint8_t> saved = save_audio();
    write_reg(3, VOL, 9);
    set_channel(0, 0x8000, 2000, 124, 64);
    dmacon(0x8201);
    run_lines(1);
    paula.ring_outs[2].active = 1;
    ASSERT_NE(audio_output.ring_read_index, audio_output.ring_write_index);
    AudioChannel before[4];
    std::memcpy(before, paula.channels, sizeof before);
    const double phase = paula.sample_phase;
    int32_t delays[4];
    std::memcpy(delays, paula.irq_delay, sizeof delays);
    const int32_t ring_read = audio_output.ring_read_index, ring_write = audio_output.ring_write_index;
    for (size_t cut : std::initializer_list<size_t>{saved.size() - 1, 224, 200, sizeof paula.channels, 100, 0}) {
        StateStream r = state_stream_reader(saved.data(), cut);
        audio_state_transfer(r);
        EXPECT_FALSE(r.ok) << cut;
        EXPECT_EQ(std::memcmp(before, paula.channels, sizeof before), 0) << cut;
        EXPECT_EQ(paula.channels[3].volume, 9) << cut;
        EXPECT_EQ(paula.sample_phase, phase) << cut;
        EXPECT_EQ(std::memcmp(delays, paula.irq_delay, sizeof delays), 0) << cut;
        EXPECT_TRUE(paula.ring_outs[2].active) << cut;
        EXPECT_EQ(audio_output.ring_read_index, ring_read) << cut;
        EXPECT_EQ(audio_output.ring_write_index, ring_write) << cut;
    }
}

TEST_F(AudioTest, DamagedSaveSectionIsRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct { const char* name; size_t offset; std::vector<uint8_t> bytes; } cases[] = {
        {"NaN countdown", 32, std::vector<uint8_t>((uint8_t*)&nan, (uint8_t*)&nan + 8)},
        {"negative countdown", 32, {0, 0, 0, 0, 0, 0, 0xF0, 0xBF}},                  // -1.0
        {"countdown beyond any period", 48 + 32, {0, 0, 0, 0, 0, 0, 0xF0, 0x7F}},   // +inf
        {"NaN phase", 192, std::vector<uint8_t>((uint8_t*)&nan, (uint8_t*)&nan + 8)},
        {"phase beyond a slot", 192, {0, 0, 0, 0, 0, 0, 0x59, 0x40}},               // 100.0
        {"NaN channel sum", 200 + 16, std::vector<uint8_t>((uint8_t*)&nan, (uint8_t*)&nan + 8)},
        {"volume above 64", 8, {65, 0}},
        {"words left beyond 64K", 16, {0x01, 0x00, 0x02, 0x00}},
        {"running with no words left", 48 * 2 + 16, {0, 0, 0, 0}},
        {"low byte flag out of range", 24, {2, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SetUp();
        set_channel(2, 0x8000, 100, 200, 30);
        dmacon(0x8204);
        run_lines(3);
        std::vector<uint8_t> saved = save_audio();
        std::memcpy(saved.data() + c.offset, c.bytes.data(), c.bytes.size());
        saved[48 * 3 + 8] = 5;   // channel 3's volume differs in the damaged section
        write_reg(3, VOL, 9);
        AudioChannel before[4];
        std::memcpy(before, paula.channels, sizeof before);
        double phase = paula.sample_phase;
        StateStream r = state_stream_reader(saved.data(), saved.size());
        audio_state_transfer(r);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(std::memcmp(before, paula.channels, sizeof before), 0) << c.name;
        EXPECT_EQ(paula.sample_phase, phase) << c.name;
        run_lines(2);   // and the machine still runs
    }
}

}  // namespace
