#include <gtest/gtest.h>

#include <cstring>

#include "chipset/bus.h"
#include "chipset/display.h"
#include "game/game_addresses.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"
#include "tests/host/wide/wide_support.h"

namespace {

constexpr uint32_t BPL5 = 0x70000;

class WideOrigin : public ::testing::Test {
protected:
    void SetUp() override
    {
        wide_test_reset();
        wide_test_level_history();
        wide_test_random_bitmap(12345);
    }
    void TearDown() override { wide_test_reset(); }

    // One tick's search: the tick count moves on as wide_end_tick would move it.
    bool find(WideParallaxView& v)
    {
        wide_state.tick_count++;
        return wide_find_parallax_origin(v);
    }
    WideTestWindow w;
};

void note_blit(int entry, uint32_t a, uint32_t d, int shift)
{
    wide_state.ticks[entry].blit_noted = 1;
    wide_state.ticks[entry].blit_a = a;
    wide_state.ticks[entry].blit_d = d;
    wide_state.ticks[entry].blit_shift = shift;
}

TEST_F(WideOrigin, OnlyAFiveBitplaneLevelDisplayIsRecognised)
{
    wide_test_latch(w, BPL5);
    WideParallaxView v{};
    EXPECT_TRUE(find(v));
    EXPECT_EQ(v.window_x, 0x91);
    EXPECT_EQ(v.window_y, 0x2C);
    EXPECT_EQ(v.window_width, 288);

    struct { const char* what; void (*change)(); } cases[] = {
        {"map not drawable", [] { wide_state.ticks[3].map_ok = 0; }},
        {"no bitplanes fetched", [] { display.frame_latch.first_line = -1; }},
        {"four planes", [] { display.frame_latch.bplcon0 = 0x4200; }},
        {"high resolution", [] { display.frame_latch.bplcon0 = 0xD200; }},
        {"dual playfield", [] { display.frame_latch.bplcon0 = 0x5600; }},
        {"HAM", [] { display.frame_latch.bplcon0 = 0x5A00; }},
        {"321 wide", [] { display.frame_latch.diwstop = uint16_t((display.frame_latch.diwstop & 0xFF00) | ((0x91 + 321) & 0xFF)); }},
    };
    for (const auto& c : cases) {
        wide_test_latch(w, BPL5);
        wide_test_level_history();
        c.change();
        EXPECT_FALSE(find(v)) << c.what;
    }
}

TEST_F(WideOrigin, ANotedBlitIntoPlane5GivesTheOrigin)
{
    // A = bitmap row 10, byte 6; DDFSTRT 0x38 puts the first fetched pixel at position 0x81.
    const uint32_t a = game_parallax_bitmap + 64 * 10 + 6;
    WideTestWindow at81;
    at81.x = 0x81;
    at81.width = 320;
    struct { int bpl5_offset, shift, scroll, entry, want_x; } cases[] = {
        {0, 0, 0, 3, 48},
        {2, 0, 0, 3, 64},       // D one word before BPL5PT: 16 pixels further along
        {0, 3, 0, 3, 45},       // the blit's shift moves the picture right
        {0, 0, 5, 3, 43},       // so does the scroll of the odd planes
        {0, 0, 0, 4, 48},       // an older entry
        {0, 0, 0, 2, 48},       // a newer one
        {0, 19, 0, 3, 45},      // a shift from a save: BLTCON0's four bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.bpl5_offset << " shift " << c.shift << " scroll " << c.scroll);
        wide_test_reset();
        wide_test_level_history();
        wide_test_random_bitmap(99);
        wide_test_latch(at81, BPL5 + uint32_t(c.bpl5_offset), c.scroll);
        wide_test_show_bitmap(at81, c.want_x, 10);
        note_blit(c.entry, a, BPL5, c.shift);
        WideParallaxView v{};
        ASSERT_TRUE(find(v));
        EXPECT_EQ(v.origin_known, 1);
        EXPECT_EQ(v.origin_x, c.want_x);
        EXPECT_EQ(v.origin_y, 10);
        EXPECT_EQ(wide_state.last_origin_x, c.want_x + c.scroll);
    }

    // Plane 5 showing something else: the blit's origin fails its check and the search finds
    // the true one.
    wide_test_latch(at81, BPL5);
    wide_test_show_bitmap(at81, 300, 77);
    note_blit(3, a, BPL5, 0);
    WideParallaxView v{};
    for (int t = 0; t < 3; t++) ASSERT_TRUE(find(v));   // the scan reaches row 77 on the third tick
    EXPECT_EQ(v.origin_known, 1);
    EXPECT_EQ(v.origin_x, 300);
    EXPECT_EQ(v.origin_y, 77);

    // A window 5 pixels wide takes the blit's origin unchecked.
    WideTestWindow narrow;
    narrow.x = 0xFB;
    narrow.width = 5;
    wide_test_latch(narrow, BPL5);
    wide_test_show_bitmap(narrow, 300, 77);
    ASSERT_TRUE(find(v));
    EXPECT_EQ(v.origin_known, 1);
    EXPECT_EQ(v.origin_x, 0xFB - (0x70 + 17) + 48);
    EXPECT_EQ(v.origin_y, 10);
}

TEST_F(WideOrigin, ARandomBitmapShiftedByAnOriginIsFoundForwardsAndBackwards)
{
    struct { int x, y, scroll; bool backwards; } cases[] = {
        {0, 0, 0, false}, {511, 255, 0, false}, {300, 200, 7, false}, {123, 31, 0, true}, {4, 250, 15, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.backwards ? " backwards" : ""));
        wide_test_reset();
        wide_test_level_history();
        wide_test_random_bitmap(uint32_t(c.x * 1000 + c.y + 1));
        // A negative line stride: BPL1MOD takes back more than a line's 20 words.
        wide_test_latch(w, BPL5, c.scroll, c.backwards ? -2 * 40 - 42 : 0);
        wide_test_show_bitmap(w, c.x, c.y, c.backwards);
        // The full scan covers 32 bitmap rows a tick: row y is reached on tick y / 32 + 1.
        WideParallaxView v{};
        for (int t = 0; t < c.y / 32; t++) {
            ASSERT_TRUE(find(v));
            EXPECT_EQ(v.origin_known, 0) << "tick " << t;
        }
        ASSERT_TRUE(find(v));
        EXPECT_EQ(v.origin_known, 1);
        EXPECT_EQ(v.backwards, c.backwards);
        EXPECT_EQ(v.origin_x, c.x);
        EXPECT_EQ(v.origin_y, c.y);

        // Moved by up to 32 pixels: found near the last origin within the tick.
        wide_test_show_bitmap(w, c.x - 25, c.y + 20, c.backwards);
        ASSERT_TRUE(find(v));
        EXPECT_EQ(v.origin_known, 1);
        EXPECT_EQ(v.origin_x, (c.x - 25) & 511);
        EXPECT_EQ(v.origin_y, (c.y + 20) & 255);
    }
}

TEST_F(WideOrigin, AfterALoadTheScanCoversEveryRowAtOnce)
{
    wide_test_latch(w, BPL5);
    wide_test_show_bitmap(w, 200, 230);
    std::vector<uint8_t> zeros(state_section_size(wide_state_transfer));
    StateStream in = state_stream_reader(zeros.data(), zeros.size());
    wide_state_transfer(in);
    wide_state_loaded();
    WideParallaxView v{};
    ASSERT_TRUE(find(v));
    EXPECT_EQ(v.origin_known, 1);
    EXPECT_EQ(v.origin_y, 230);
}

TEST_F(WideOrigin, APlainPlane5IsNotSearchedAndReportsItsPeriod)
{
    wide_test_latch(w, BPL5);
    WideParallaxView v{};
    // All 0: nothing to search; the smallest period tried repeats it.
    ASSERT_TRUE(find(v));
    EXPECT_EQ(v.origin_known, 0);
    EXPECT_EQ(v.period, 16);
    EXPECT_EQ(wide_state.retry_tick, wide_state.tick_count + 25);

    // A pattern repeating every 64 pixels but not every 16, 32 or 48 (and, the search waiting,
    // not searched), in windows wide enough to show two periods and not.
    struct { int period_pixels, x, width, want; } cases[] = {{64, 0x91, 288, 64}, {64, 0x91, 127, 0}, {0, 0xF0, 31, 0}};
    for (const auto& c : cases) {
        WideTestWindow pw;
        pw.x = c.x;
        pw.width = c.width;
        wide_test_latch(pw, BPL5);
        std::memset(display.plane_bits, 0, sizeof display.plane_bits);
        for (int r = 0; r < 208; r++)
            for (int col = 0; col < c.width; col++) {
                const bool on = c.period_pixels && (col % c.period_pixels == 3 || col % c.period_pixels == 40);
                display.plane_bits[(0x2C + r - 28) * 384 + c.x + col - 97] = on ? 16 : 0;
            }
        ASSERT_TRUE(find(v));
        EXPECT_EQ(v.origin_known, 0);
        EXPECT_EQ(v.period, c.want) << c.period_pixels << " in " << c.width;
    }
}

TEST_F(WideOrigin, AFailedSearchWaits25TicksForAnyKey)
{
    wide_test_latch(w, BPL5);
    WideParallaxView v{};
    ASSERT_TRUE(find(v));   // plane 5 all 0: the search fails
    const int failed_at = wide_state.tick_count;
    wide_test_show_bitmap(w, 77, 3);
    wide_test_latch(w, BPL5 + 0x1000);   // another key
    while (wide_state.tick_count < failed_at + 24) {
        ASSERT_TRUE(find(v));
        ASSERT_EQ(v.origin_known, 0) << "tick " << wide_state.tick_count;
    }
    ASSERT_TRUE(find(v));
    EXPECT_EQ(v.origin_known, 1);
    EXPECT_EQ(v.origin_x, 77);
}

TEST_F(WideOrigin, AConfirmedCandidateFollowsItsKeyWithoutASearch)
{
    wide_test_latch(w, BPL5);
    wide_test_show_bitmap(w, 100, 50);
    WideParallaxView v{};
    for (int t = 0; t < 2; t++) ASSERT_TRUE(find(v));
    ASSERT_EQ(v.origin_known, 1);
    // Moved 2 pixels: the check around the last origin follows; the candidate keeps the key.
    wide_test_show_bitmap(w, 102, 49);
    ASSERT_TRUE(find(v));
    EXPECT_EQ(v.origin_x, 102);
    EXPECT_EQ(v.origin_y, 49);
    int keyed = 0;
    for (const WideOriginCandidate& c : wide_state.origin_candidates) keyed += c.key == BPL5 && c.valid;
    EXPECT_EQ(keyed, 1);

    // Vertical stripes two pixels apart: every x of the right parity matches. From a start one
    // pixel off, of the two nearest matches the first (x - 1) wins; a matching second start
    // beats a match one pixel from the first.
    for (uint32_t i = 0; i < game_parallax_bitmap_bytes; i++) chip_ram[game_parallax_bitmap + i] = 0xAA;
    wide_test_show_bitmap(w, 100, 50);
    wide_state.last_origin_known = 0;
    WideOriginCandidate off_by_one{BPL5, 1, 101, 50, 0};
    ASSERT_TRUE(wide_check_parallax_candidate(0x91, 0x2C, 288, 0, off_by_one));
    EXPECT_EQ(off_by_one.x, 100);
    EXPECT_EQ(off_by_one.y, 50);
    wide_state.last_origin_known = 1;
    wide_state.last_origin_x = 101;
    wide_state.last_origin_y = 50;
    WideOriginCandidate exact{BPL5, 1, 102, 50, 0};
    ASSERT_TRUE(wide_check_parallax_candidate(0x91, 0x2C, 288, 0, exact));
    EXPECT_EQ(exact.x, 102);

    // A window of 2 pixels takes the first start point as it is.
    WideOriginCandidate c{BPL5, 1, 700, 300, 0};
    wide_state.last_origin_known = 0;
    EXPECT_TRUE(wide_check_parallax_candidate(0x91, 0x2C, 2, 5, c));
    EXPECT_EQ(c.x, ((700 - 5) & 511) + 5);
    EXPECT_EQ(c.y, 300 & 255);
}

}  // namespace
