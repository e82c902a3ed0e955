/*
 * Checks the wide view's hooks one at a time: noting the parallax blit and skipping the bitmap's
 * last word, capturing objects and items, closing a tick, caching old blit notes, counting
 * explosions, splitting extra columns between the sides, and saving and loading its state. Each
 * test writes game memory or custom registers as the game would, calls a hook, then reads
 * wide_state directly. Captures and blit notes land in ticks[0], and wide_end_tick moves them to
 * ticks[1] and older entries, so each test calls the hooks before it ends the tick.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "chipset/blitter.h"
#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "game/game_addresses.h"
#include "base/checksum.h"
#include "host/game/game_drive.h"
#include "host/game/hooks.h"
#include "base/state_stream.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"
#include "tests/host/wide/wide_support.h"
#include "tests/support/test_support.h"

namespace {

class Wide : public ::testing::Test {
protected:
    // Resetting both before and after keeps chip RAM, the registers and wide_state, all shared
    // globals, from carrying over between tests.
    void SetUp() override { wide_test_reset(); }
    void TearDown() override { wide_test_reset(); }
};

// The blit registers as the game leaves them before writing BLTSIZE.
void set_blit(uint16_t bltcon0, uint16_t bltsize, uint32_t a, uint32_t d)
{
    // The register array holds words, so each byte offset is halved; pointers go in as high and
    // low words.
    custom_regs.reg[REG_BLTCON0 >> 1] = bltcon0;
    custom_regs.reg[REG_BLTSIZE >> 1] = bltsize;
    custom_regs.reg[REG_BLTAPTH >> 1] = uint16_t(a >> 16);
    custom_regs.reg[REG_BLTAPTL >> 1] = uint16_t(a);
    custom_regs.reg[REG_BLTDPTH >> 1] = uint16_t(d >> 16);
    custom_regs.reg[REG_BLTDPTL >> 1] = uint16_t(d);
}

// ---- Parallax blit -----------------------------------------------------------------------------

TEST_F(Wide, OnlyTheFirstParallaxBlitOfATickIsNotedAndTheBitmapsLastWordIsNeverWritten)
{
    // The cases vary one thing each from a matching blit: BLTCON0 must use A and D only with the
    // copy minterm, the width must be 19 words, and A must lie in the 0x4000-byte bitmap (bitmap +
    // 0x3FFF still counts). The skip address is set when a matching blit's D is the last word,
    // even for a second blit that is not noted. In the first case the shift is 0x39F0 >> 12 = 3.
    constexpr uint32_t bitmap = game_parallax_bitmap, last = game_parallax_bitmap_last_word;
    struct { const char* what; uint16_t bltcon0, bltsize; uint32_t a, d; bool noted; uint32_t skip; } cases[] = {
        {"into the bitmap's last word", 0x39F0, 208 << 6 | 19, bitmap, last, true, last},
        {"a second one, skipped but not noted", 0x09F0, 19, bitmap + 64, last, false, last},
        {"20 words wide", 0x09F0, 20, bitmap, last, false, 0},
        {"A past the bitmap", 0x09F0, 19, bitmap + 0x4000, 0x70000, false, 0},
        {"A before the bitmap", 0x09F0, 19, bitmap - 2, 0x70000, false, 0},
        {"B used too", 0x0DF0, 19, bitmap, 0x70000, false, 0},
        {"another minterm", 0x09F1, 19, bitmap, 0x70000, false, 0},
        {"last byte of the bitmap", 0x09F0, 19, bitmap + 0x3FFF, 0x70000, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wide_state.ticks[0] = WideTick{};
        // The "second" case starts with a note already taken, so blit_noted must stay set even
        // though nothing new is noted.
        if (std::strstr(c.what, "second")) {
            wide_state.ticks[0].blit_noted = 1;
            wide_state.ticks[0].blit_d = 0x12340;
        }
        // A valid origin candidate is planted to show that only a noted blit clears the
        // candidates.
        wide_state.origin_candidates[2] = {0x70000, 1, 5, 6, 0};
        blitter.skip_address = 0;
        set_blit(c.bltcon0, c.bltsize, c.a, c.d);
        wide_note_parallax_blit();
        EXPECT_EQ(blitter.skip_address, c.skip);
        if (c.noted) {
            EXPECT_EQ(wide_state.ticks[0].blit_a, c.a);
            EXPECT_EQ(wide_state.ticks[0].blit_d, c.d);
            EXPECT_EQ(wide_state.ticks[0].blit_shift, c.bltcon0 >> 12);
            EXPECT_EQ(wide_state.origin_candidates[2].valid, 0) << "a noted blit clears the candidates";
        } else {
            EXPECT_EQ(wide_state.origin_candidates[2].valid, 1);
        }
        EXPECT_EQ(wide_state.ticks[0].blit_noted, c.noted || std::strstr(c.what, "second"));
    }
}

TEST_F(Wide, TheBlitterLeavesTheSkippedWordAndClearsTheAddressAfterwards)
{
    // A real 19-word copy from the bitmap whose D starts at the bitmap's last word.
    for (uint32_t a = game_parallax_bitmap; a < game_parallax_bitmap + 38; a += 2) put_chip_word(a, uint16_t(a));
    put_chip_word(game_parallax_bitmap_last_word, 0x1234);
    set_blit(0x09F0, 0, game_parallax_bitmap, game_parallax_bitmap_last_word);
    // Full first and last word masks, so no bits of the copied words are masked off.
    custom_regs.reg[REG_BLTAFWM >> 1] = custom_regs.reg[REG_BLTALWM >> 1] = 0xFFFF;
    // One line of 19 words; writing BLTSIZE this way starts the blit and, as the last check shows,
    // notes it as well.
    chip_write_register(REG_BLTSIZE, 1 << 6 | 19);
    EXPECT_EQ(game_read16(game_parallax_bitmap_last_word), 0x1234);
    // D starts at the last word, so A's first word is the one skipped; the copy goes on, and last
    // + 2 gets A's second word, uint16_t(bitmap + 2).
    EXPECT_EQ(game_read16(game_parallax_bitmap_last_word + 2), uint16_t(game_parallax_bitmap + 2));
    EXPECT_EQ(blitter.skip_address, 0u);
    EXPECT_EQ(wide_state.ticks[0].blit_noted, 1);
}

// ---- Captures ----------------------------------------------------------------------------------

// A GameBobFrame at 0x20000: image, mask, mirrored image and mask, x and y offsets, width, height.
void put_frame(uint32_t image, uint32_t mask, uint32_t mirror_image, uint32_t mirror_mask, int8_t xoff, int8_t yoff,
               uint8_t width, uint8_t height, uint32_t at = 0x20000)
{
    // Layout: four longs (image, mask, mirrored image, mirrored mask) at 0, 4, 8 and 12, then one
    // byte each for x offset, y offset, width in words and height.
    game_write32(at, image);
    game_write32(at + 4, mask);
    game_write32(at + 8, mirror_image);
    game_write32(at + 12, mirror_mask);
    game_write8(at + 16, uint8_t(xoff));
    game_write8(at + 17, uint8_t(yoff));
    game_write8(at + 18, width);
    game_write8(at + 19, height);
}

void put_draw_params(int16_t x, int16_t y, int16_t mode, int16_t layer, uint8_t flags, int16_t type_width)
{
    game_write16(game_draw_params + GameDrawParams::x, uint16_t(x));
    game_write16(game_draw_params + GameDrawParams::y, uint16_t(y));
    game_write16(game_draw_params + GameDrawParams::mode, uint16_t(mode));
    game_write16(game_draw_params + GameDrawParams::layer, uint16_t(layer));
    game_write8(game_draw_params + GameDrawParams::flags, flags);
    game_write16(game_draw_params + GameDrawParams::width, uint16_t(type_width));
}

TEST_F(Wide, ObjectCapturesReadTheFrameRecordAndTheDrawParameters)
{
    constexpr uint32_t base = 0x2000;   // holds the base of relative frames
    game_write32(base, 0x00040000);
    // Traces: "plain" lands at 100 + 5 = 105 and 50 - 3 = 47; width byte 0x81 gives width 1 and
    // the strip flag; widths 0 and 9 and height 0 are refused; a mask with the sign bit set
    // becomes 0. Flag 8 with positive mirror pointers uses them, and x = 100 - (32 + 6) + 48, with
    // 2 words of 16 pixels and type width 48; the mirrored strip reads 0x81 as -127 words. A
    // negative mirror pointer falls back to the plain frame at 106. "relative" adds the 0x40000
    // held at base.
    struct {
        const char* what;
        uint32_t image, mask, mirror_image, mirror_mask;
        int8_t xoff, yoff;
        uint8_t width, height, flags;
        bool captured;
        WideCapture want;
    } cases[] = {
        {"plain", 0x123456, 0x12F456, 0, 0, 5, -3, 2, 20, 0, true, {0x123456, 0x12F456, 105, 47, 2, 20, 7, 3, 0}},
        {"strip", 0x123456, 0x12F456, 0, 0, 0, 0, 0x81, 40, 0, true, {0x123456, 0x12F456, 100, 50, 1, 40, 7, 3, 1}},
        {"9 words", 0x123456, 0x12F456, 0, 0, 0, 0, 9, 4, 0, false, {}},
        {"0 words", 0x123456, 0x12F456, 0, 0, 0, 0, 0, 4, 0, false, {}},
        {"0 lines", 0x123456, 0x12F456, 0, 0, 0, 0, 1, 0, 0, false, {}},
        {"mask not positive", 0x123456, 0x80001000, 0, 0, 0, 0, 1, 4, 0, true, {0x123456, 0, 100, 50, 1, 4, 7, 3, 0}},
        {"mirrored", 0x123456, 0x12F456, 0x0A0000, 0x0B0000, 6, 0, 2, 8, 8, true,
         {0x0A0000, 0x0B0000, 100 - (32 + 6) + 48, 50, 2, 8, 7, 3, 0}},
        {"mirrored, no x offset", 0x123456, 0x12F456, 0x0A0000, 0x0B0000, 0, 0, 2, 8, 8, true,
         {0x0A0000, 0x0B0000, 100, 50, 2, 8, 7, 3, 0}},
        {"mirrored strip", 0x123456, 0x12F456, 0x0A0000, 0x0B0000, 4, 0, 0x81, 8, 8, true,
         {0x0A0000, 0x0B0000, 100 - (-127 * 16 + 4) + 48, 50, 1, 8, 7, 3, 1}},
        {"mirror pair negative", 0x123456, 0x12F456, 0x8A000000, 0x0B0000, 6, 0, 2, 8, 8, true,
         {0x123456, 0x12F456, 106, 50, 2, 8, 7, 3, 0}},
        {"relative", 0x00001000, 0x00002000, 0, 0, 0, 0, 1, 4, 0, true, {0x041000, 0x042000, 100, 50, 1, 4, 7, 3, 0}},
        {"top byte dropped", 0xFF123456, 0x7F12F456, 0, 0, 0, 0, 1, 4, 0, true,
         {0x123456, 0x12F456, 100, 50, 1, 4, 7, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wide_state.ticks[0] = WideTick{};
        put_frame(c.image, c.mask, c.mirror_image, c.mirror_mask, c.xoff, c.yoff, c.width, c.height);
        put_draw_params(100, 50, 7, 3, c.flags, 48);
        wide_capture_object(0xAB020000, base);   // the top byte of A2 is not part of the address
        ASSERT_EQ(wide_state.ticks[0].capture_count, c.captured ? 1 : 0);
        if (!c.captured) continue;
        const WideCapture& got = wide_state.ticks[0].captures[0];
        EXPECT_EQ(got.image, c.want.image);
        EXPECT_EQ(got.mask, c.want.mask);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_EQ(got.flash, 7);
        EXPECT_EQ(got.layer, 3);
        EXPECT_EQ(got.strip, c.want.strip);
    }

    // A record whose 20 bytes would run past chip RAM is left alone; 0xFFFEB is the last start.
    wide_state.ticks[0] = WideTick{};
    // Of the three starts, only 0xFFFEB is captured, as the count of 1 shows.
    put_frame(0x1000, 0x2000, 0, 0, 0, 0, 1, 4, 0xFFFEB);
    wide_capture_object(0xFFFEB, base);
    wide_capture_object(0xFFFEC, base);
    wide_capture_object(0xFFFFF, base);
    EXPECT_EQ(wide_state.ticks[0].capture_count, 1);
}

TEST_F(Wide, ItemCapturesAndTheCapacityOfATick)
{
    // Items take x and y from the draw parameters; the scroll values appear only in the log line,
    // as the camera.
    put_draw_params(-20, 300, 5, 2, 0, 0);
    game_write16(game_scroll_x, uint16_t(-4));
    game_write16(game_scroll_y, 9);
    ::setenv("VQ2_OBJLOG", "1", 1);
    testing::internal::CaptureStderr();
    wide_capture_item(0x01ABCDEF);
    put_frame(0x123456, 0x12F456, 0, 0, 0, 0, 1, 4);
    wide_capture_object(0x20000, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    ::unsetenv("VQ2_OBJLOG");
    EXPECT_EQ(log, "item ABCDEF at -20,300 layer 2 (camera -4,9)\n"
                   "object 123456 mask 12F456 16x4 at -20,300 layer 2\n");
    ASSERT_EQ(wide_state.ticks[0].capture_count, 2);
    const WideCapture& item = wide_state.ticks[0].captures[0];
    // The item keeps the low 24 bits of 0x01ABCDEF and gets no mask, 1 word by 16 lines and flash
    // 0.
    EXPECT_EQ(item.image, 0xABCDEFu);
    EXPECT_EQ(item.mask, 0u);
    EXPECT_EQ(item.width, 1);
    EXPECT_EQ(item.height, 16);
    EXPECT_EQ(item.flash, 0);

    // Two captures are already in; 70 more attempts, alternating items and objects, leave the
    // count at the capacity.
    for (int i = 0; i < 70; i++) i % 2 ? wide_capture_item(0x1000) : wide_capture_object(0x20000, 0);
    EXPECT_EQ(wide_state.ticks[0].capture_count, WIDE_MAX_CAPTURES);
}

// ---- End of tick -------------------------------------------------------------------------------

TEST_F(Wide, EndOfTickFillsTheTickShiftsTheHistoryAndPublishesTheEntryTwoTicksBack)
{
    WideTestWindow w;
    wide_test_random_bitmap(7);
    wide_test_latch(w, 0x70000);
    wide_test_show_bitmap(w, 40, 9);
    // The top byte is dropped, so ticks[1].map_address is 0x030000.
    game_write32(game_map_ptr, 0xAB030000);
    game_write16(game_map_width, 64);
    game_write16(game_view_flipped, 1);
    // Tick t has camera (100t, -t) and t item captures at x = t; after wide_end_tick they are in
    // ticks[1] and ticks[0] is empty.
    for (int t = 1; t <= 4; t++) {
        game_write16(game_scroll_x, uint16_t(100 * t));
        game_write16(game_scroll_y, uint16_t(-t));
        put_draw_params(int16_t(t), 0, 0, 1, 0, 0);
        for (int n = 0; n < t; n++) wide_capture_item(0x1000);
        wide_end_tick();
        EXPECT_EQ(wide_state.tick_count, t);
        EXPECT_EQ(wide_state.ticks[0].capture_count, 0);
        EXPECT_EQ(wide_state.ticks[1].camera_x, 100 * t);
        EXPECT_EQ(wide_state.ticks[1].camera_y, -t);
        EXPECT_EQ(wide_state.ticks[1].map_address, 0x030000u);
        EXPECT_EQ(wide_state.ticks[1].map_ok, 1);
        // Entry 3 exists from the third tick on: then the frame is published.
        EXPECT_EQ(wide_frame_ready(), t >= 3);
    }
    // After four ticks, the published frame is tick 2's (camera 200, two captures, the first at x
    // = 2) and frame_prev is tick 1's.
    const WideFrame& f = wide_state.frame_cur;
    EXPECT_EQ(f.camera_x, 200);
    EXPECT_EQ(f.camera_y, -2);
    EXPECT_EQ(f.capture_count, 2);
    EXPECT_EQ(f.captures[0].x, 2);
    EXPECT_EQ(f.flipped, 1);
    EXPECT_EQ(f.map_width, 64);
    EXPECT_EQ(f.view.window_x, 0x91);
    EXPECT_EQ(f.view.window_width, 288);
    EXPECT_EQ(wide_state.frame_prev.camera_x, 100);

    // A map the wide view cannot draw stops publishing once it reaches entry 3.
    struct { uint32_t map; uint16_t width; bool ok; } maps[] = {
        {0x030000, 8, true}, {0x030000, 1024, true}, {0x030000, 7, false}, {0x030000, 1025, false},
        {0x0FFFFE, 64, true}, {0x100000, 64, false}, {0xFF0FFFFE, 64, true},
    };
    for (const auto& m : maps) {
        game_write32(game_map_ptr, m.map);
        game_write16(game_map_width, m.width);
        wide_end_tick();
        EXPECT_EQ(wide_state.ticks[1].map_ok, m.ok) << m.map << " " << m.width;
    }
}

TEST_F(Wide, ATickWithoutABlitKeepsThePreviousOneAndOldBlitsAreCachedByTheirD)
{
    auto note = [](uint32_t a, uint32_t d) {
        set_blit(0x09F0, 19, a, d);
        wide_note_parallax_blit();
    };
    note(game_parallax_bitmap, 0x70000);
    wide_end_tick();
    wide_end_tick();   // no blit: the first one's note goes on
    EXPECT_EQ(wide_state.ticks[1].blit_noted, 1);
    EXPECT_EQ(wide_state.ticks[1].blit_d, 0x70000u);
    note(game_parallax_bitmap + 64, 0x78000);
    // Five more ends push both notes out of the history into the cache.
    for (int t = 0; t < 5; t++) wide_end_tick();
    // Entries leaving the history went to the cache: the same D twice shares one entry.
    EXPECT_EQ(wide_state.blit_cache[0].blit_d, 0x70000u);
    EXPECT_EQ(wide_state.blit_cache[1].blit_d, 0x78000u);
    EXPECT_EQ(wide_state.blit_cache[1].blit_a, game_parallax_bitmap + 64);
    // Next is back at 0 after two distinct Ds, so the third D, 0x7C000, replaces slot 0 while
    // 0x78000 stays in slot 1.
    EXPECT_EQ(wide_state.blit_cache_next, 0);
    note(game_parallax_bitmap + 128, 0x7C000);
    for (int t = 0; t < 5; t++) wide_end_tick();
    EXPECT_EQ(wide_state.blit_cache[0].blit_d, 0x7C000u);
    EXPECT_EQ(wide_state.blit_cache[1].blit_d, 0x78000u);
}

TEST_F(Wide, ExplosionCapturesCountOnlyTheirRiseAndOnlyForTheKnownImage)
{
    // The image gets known contents and the expected digest is set to their CRC-32, so captures of
    // this image count as explosions; the old digest is put back at the end.
    for (uint32_t i = 0; i < game_explosion_image_bytes; i++) chip_ram[game_explosion_image + i] = uint8_t(i * 5);
    const uint32_t saved = host_game.host_explosion_image_digest;
    host_game.host_explosion_image_digest = host_crc32(chip_ram + game_explosion_image, game_explosion_image_bytes);
    // Each tick captures the explosion frame, then another image, and then returns the running
    // count.
    auto tick = [](int explosions, int others) {
        put_frame(game_explosion_image, 0x30000, 0, 0, 0, 0, 2, 16);
        for (int n = 0; n < explosions; n++) wide_capture_object(0x20000, 0);
        put_frame(0x2B000, 0x30000, 0, 0, 0, 0, 2, 16);
        for (int n = 0; n < others; n++) wide_capture_object(0x20000, 0);
        wide_end_tick();
        return wide_explosion_object_count();
    };
    // 3, 3, 0, 2 and 1 explosions give 3, 3, 3, 5 and 5: only a rise over the previous tick's
    // number adds, here 0 to 2.
    EXPECT_EQ(tick(3, 1), 3);
    EXPECT_EQ(tick(3, 0), 3) << "the same three again";
    EXPECT_EQ(tick(0, 2), 3);
    EXPECT_EQ(tick(2, 0), 5);
    EXPECT_EQ(tick(1, 0), 5) << "a fall adds nothing";
    chip_ram[game_explosion_image + 100] ^= 1;   // another image at the address
    // The changed byte breaks the CRC match, so four captures add nothing.
    EXPECT_EQ(tick(4, 0), 5);
    host_game.host_explosion_image_digest = saved;
}

// ---- Side extents ------------------------------------------------------------------------------

TEST_F(Wide, SideExtentsMoveTheExtraColumnsToWhereTheLevelGoesOn)
{
    // A 64-tile map is 1024 pixels and the window 288, and the sides share 2 x 40 = 80 columns.
    // Left is held to the camera x (10 at camera 10, 0 at -5) and right to 1024 - camera - 288,
    // with each side's shortfall going to the other. With no map width the split stays even.
    struct { int extra, map_width, camera_x, left, right; } cases[] = {
        {40, 64, 500, 40, 40},
        {40, 64, 10, 10, 70},
        {40, 64, -5, 0, 80},
        {40, 64, 700, 44, 36},   // right side: max(1024 - 700 - 288, 0)
        {40, 64, 736, 80, 0},
        {40, 64, 900, 80, 0},
        {40, 0, 900, 40, 40},    // no map width known
        {0, 64, 10, 0, 0},
    };
    for (const auto& c : cases) {
        game_write16(game_map_width, uint16_t(c.map_width));
        wide_set_extra_columns(c.extra);
        int left = -1, right = -1;
        wide_side_extents(c.camera_x, left, right);
        EXPECT_EQ(left, c.left) << c.camera_x;
        EXPECT_EQ(right, c.right) << c.camera_x;
    }
}

// ---- Save-state section ------------------------------------------------------------------------

TEST_F(Wide, SaveSectionHoldsTheBlitNotesAndALoadStartsTheSearchAfresh)
{
    // Tick i gets blit_noted i & 1, A 0x56980 + i, D 0x70000 + i and shift i, so each note
    // differs.
    for (int i = 0; i < 5; i++) wide_state.ticks[i] = {0, 0, 0, 0, 0, uint8_t(i & 1), 0x56980u + uint32_t(i), 0x70000u + uint32_t(i), i, 0, 0, {}};
    std::vector<uint8_t> bytes;
    StateStream out = state_stream_writer(bytes);
    wide_state_transfer(out);
    ASSERT_EQ(bytes.size(), 5 * (1 + 3 * sizeof(uint32_t)));   // five notes: noted byte, A, D, shift
    // Entry 1 first: noted byte, then A, D and shift as they lie in memory.
    EXPECT_EQ(bytes[0], 1);
    uint32_t a;
    std::memcpy(&a, &bytes[1], 4);
    EXPECT_EQ(a, 0x56981u);
    // Four 13-byte notes for ticks 1 to 4 come first, so byte 52 is ticks[0]'s noted byte.
    EXPECT_EQ(bytes[52], 0) << "the current tick comes last";

    const WideTick saved[5] = {wide_state.ticks[0], wide_state.ticks[1], wide_state.ticks[2], wide_state.ticks[3], wide_state.ticks[4]};
    for (WideTick& t : wide_state.ticks) t = WideTick{};
    // The search state is dirtied to show that wide_state_loaded, not the transfer, clears it.
    wide_state.blit_cache[0].blit_noted = 1;
    wide_state.origin_candidates[1].valid = 1;
    wide_state.last_origin_known = 1;
    wide_state.scan_row = 64;
    wide_state.retry_tick = 99;
    StateStream in = state_stream_reader(bytes.data(), bytes.size());
    wide_state_transfer(in);
    ASSERT_TRUE(in.ok);
    EXPECT_EQ(wide_state.retry_tick, 99);   // the search starts afresh once the whole state has loaded
    wide_state_loaded();
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(wide_state.ticks[i].blit_noted, saved[i].blit_noted);
        EXPECT_EQ(wide_state.ticks[i].blit_a, saved[i].blit_a);
        EXPECT_EQ(wide_state.ticks[i].blit_d, saved[i].blit_d);
        EXPECT_EQ(wide_state.ticks[i].blit_shift, saved[i].blit_shift);
    }
    EXPECT_EQ(wide_state.blit_cache[0].blit_noted, 0);
    EXPECT_EQ(wide_state.origin_candidates[1].valid, 0);
    EXPECT_EQ(wide_state.last_origin_known, 0);
    EXPECT_EQ(wide_state.scan_row, 0);
    EXPECT_EQ(wide_state.retry_tick, 0);
    EXPECT_EQ(wide_state.scan_all, 1);

    // Cut short: the stream fails and no note is taken.
    for (WideTick& t : wide_state.ticks) t = WideTick{};
    StateStream cut = state_stream_reader(bytes.data(), bytes.size() - 1);
    wide_state_transfer(cut);
    EXPECT_FALSE(cut.ok);
    for (const WideTick& t : wide_state.ticks) EXPECT_EQ(t.blit_a, 0u);
}

TEST_F(Wide, ALoadRepairsTheBitmapsLastWordWhenItsTwoHalvesAgree)
{
    // Reads a section of the right size, then calls wide_state_loaded, after which the test
    // expects the repair.
    auto load = [] {
        std::vector<uint8_t> bytes(state_section_size(wide_state_transfer));
        StateStream in = state_stream_reader(bytes.data(), bytes.size());
        wide_state_transfer(in);
        wide_state_loaded();
    };
    // Halves alike: each 32-byte run repeats in the next.
    uint32_t seed = 3;
    // In each 0x40-byte block the second 0x20 bytes copy the first, so every word has a twin 0x20
    // bytes lower.
    for (uint32_t a = game_parallax_bitmap; a < game_parallax_bitmap + 0x4000; a += 0x40)
        for (uint32_t i = 0; i < 0x20; i += 2) {
            const uint16_t v = uint16_t(wide_test_random(seed));
            put_chip_word(a + i, v);
            put_chip_word(a + i + 0x20, v);
        }
    const uint16_t twin = game_read16(game_parallax_bitmap_last_word - 0x20);
    // The complement makes the last word the only one that differs from its twin.
    put_chip_word(game_parallax_bitmap_last_word, uint16_t(~twin));
    // The word is marked as code: its page and the one 10 bytes lower are compared again.
    code_byte_map[game_parallax_bitmap_last_word >> 3] |= uint8_t(1 << (game_parallax_bitmap_last_word & 7));
    std::memset(code_page_dirty, 0, sizeof code_page_dirty);
    load();
    EXPECT_EQ(game_read16(game_parallax_bitmap_last_word), twin);
    // code_page_dirty is indexed by address >> 8, so its pages are 256 bytes, and the repaired
    // word's page is marked.
    EXPECT_EQ(code_page_dirty[game_parallax_bitmap_last_word >> 8], 1);

    // One other word differing between the halves: left as it is.
    put_chip_word(game_parallax_bitmap_last_word, uint16_t(~twin));
    // One flipped bit elsewhere breaks the agreement, so the load leaves the last word alone.
    put_chip_word(game_parallax_bitmap + 0x100, uint16_t(game_read16(game_parallax_bitmap + 0x100) ^ 1));
    load();
    EXPECT_EQ(game_read16(game_parallax_bitmap_last_word), uint16_t(~twin));
}

}  // namespace
