#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "game/game_addresses.h"
#include "base/state_stream.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"
#include "tests/host/disk_support.h"
#include "tests/host/wide/wide_support.h"
#include "tests/support/test_support.h"

namespace {

class WideCheck : public ::testing::Test {
protected:
    void SetUp() override { wide_test_reset(); }
    void TearDown() override { wide_test_reset(); }

    // A level on screen: the map's tiles (random cells of three random tiles) drawn into the
    // display's window as the game would, plane 5 from the bitmap, the camera in game memory.
    void level_on_screen(int camera_x, int origin_x)
    {
        game_write32(game_map_ptr, 0x30000);
        game_write16(game_map_width, 64);
        game_write16(game_scroll_x, uint16_t(camera_x));
        uint32_t seed = 17;
        for (uint32_t cell = 0; cell < 64 * 16; cell++) put_chip_word(0x30000 + 2 * cell, uint16_t(1 + wide_test_random(seed) % 3));
        for (uint32_t a = game_tile_graphics; a < game_tile_graphics + 4 * 128; a += 2)
            put_chip_word(a, uint16_t(wide_test_random(seed)));
        for (int r = 0; r < DISPLAY_HEIGHT; r++)
            for (int n = 0; n < 16; n++) {
                display.line_palette[r * 32 + n] = uint16_t(n * 0x111);
                display.line_palette[r * 32 + 16 + n] = uint16_t(0xF00 | n);
            }
        wide_test_random_bitmap(31);
        wide_test_latch(window, 0x70000);
        for (int r = 0; r < 208; r++)
            for (int c = 0; c < window.width; c++) {
                const int x = camera_x + c, y = r;
                const uint16_t cell = game_read16(0x30000 + 2 * ((y >> 4) * 64 + (x >> 4)));
                int colour = 0;
                for (int p = 0; p < 4; p++)
                    colour |= ((game_read16(game_tile_address(cell) + 0x20 * p + 2 * (y & 15)) >> (15 - (x & 15))) & 1) << p;
                display.plane_bits[(window.y + r - 28) * 384 + window.x + c - 97] = uint8_t(colour);
            }
        wide_test_show_bitmap(window, origin_x, 0);
        paint_frame();
    }
    // The display's pixels from its plane bits and line palettes.
    static void paint_frame()
    {
        for (int i = 0; i < 384 * 288; i++)
            display.frame[i] = display_argb(display.line_palette[(i / 384) * 32 + (display.plane_bits[i] & 31)]);
    }
    WideTestWindow window;
};

TEST_F(WideCheck, FlickerReportsFromTheSecondCallOnAndOnlyWithAView)
{
    testing::internal::CaptureStdout();
    wide_log_flicker();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no published frame";

    level_on_screen(200, 40);
    for (int t = 0; t < 3; t++) wide_end_tick();
    ASSERT_TRUE(wide_frame_ready());
    testing::internal::CaptureStdout();
    wide_log_flicker();
    wide_test_show_bitmap(window, 41, 0);   // the game's plane 5 moves on a pixel
    paint_frame();
    wide_log_flicker();
    const std::string log = testing::internal::GetCapturedStdout();
    const size_t second = log.find('\n') + 1;
    EXPECT_EQ(log.substr(0, log.find("redraw vs game")),
              "flicker: game plane-5 changed  0.00%  redraw changed  0.00%  ");
    EXPECT_NE(log.find("redraw vs game  0.00%  bpl5 070000 blit 0 origin 40,0  frame 3\n"), std::string::npos) << log;
    // The second call compares with the first: about half the plane-5 pixels changed.
    double plane5 = -1, redraw = -1, off = -1;
    ASSERT_EQ(std::sscanf(log.c_str() + second, "flicker: game plane-5 changed %lf%%  redraw changed %lf%%  redraw vs game %lf%%",
                          &plane5, &redraw, &off),
              3)
        << log;
    EXPECT_GT(plane5, 30.0);
    EXPECT_EQ(redraw, 0.0) << "the same published frame redrawn";
    EXPECT_GT(off, 30.0);
}

TEST_F(WideCheck, SelfCheckReportsEveryFiftiethCallAndCountsJoinsOnlyWhileTheWindowStays)
{
    level_on_screen(200, 40);
    for (int t = 0; t < 3; t++) wide_end_tick();
    testing::internal::CaptureStdout();
    for (int n = 0; n < 50; n++) {
        wide_end_tick();
        if (n == 20) display.frame_latch.diwstrt = uint16_t((0x2D << 8) | (display.frame_latch.diwstrt & 0xFF));
        if (n == 21) display.frame_latch.diwstrt = uint16_t((0x2C << 8) | (display.frame_latch.diwstrt & 0xFF));
        wide_self_check();
    }
    const std::string log = testing::internal::GetCapturedStdout();
    // Joins: the first call has no last render; the window's first line changes twice.
    EXPECT_EQ(log.substr(0, log.find(';')), "tick joins: 47 checked, worst 0.00% off") << log;
    EXPECT_NE(log.find("whole-frame redraw "), std::string::npos) << log;
    EXPECT_NE(log.find("wide check (cam "), std::string::npos) << log;
    EXPECT_NE(log.find("tiles 0.0% off, parallax 0.0% off"), std::string::npos) << log;

    // Unsupported: the renders fail, no joins are counted and the whole frame is -1.
    wide_set_supported(false);
    testing::internal::CaptureStdout();
    for (int n = 0; n < 50; n++) wide_self_check();
    const std::string off = testing::internal::GetCapturedStdout();
    EXPECT_EQ(off.substr(0, off.find("wide check")),
              "tick joins: 0 checked, worst 0.00% off; whole-frame redraw -1.00% off; ") << off;
}

TEST_F(WideCheck, BestLagFindsTheCapturesOffsetAndTheirTick)
{
    level_on_screen(200, 40);
    for (int t = 0; t < 3; t++) wide_end_tick();
    // The window's colours from a self check report; then a 32 x 16 capture in history entry 2
    // that matches them 5 pixels right and 3 up of where it claims to be.
    game_write16(game_scroll_x, 200);
    wide_end_tick();
    testing::internal::CaptureStdout();
    for (int n = 0; n < 50; n++) wide_self_check();
    testing::internal::GetCapturedStdout();
    const WideTick camera = wide_state.ticks[3];
    const uint32_t image = 0x60000;
    for (int p = 0; p < 4; p++)
        for (int k = 0; k < 16; k++)
            for (int word = 0; word < 2; word++) {
                uint16_t bits = 0;
                for (int b = 0; b < 16; b++) {
                    const int i = (window.y + 40 + k - 28) * 384 + window.x + 60 + 16 * word + b - 97;
                    bits |= uint16_t(((display.plane_bits[i] >> p) & 1) << (15 - b));
                }
                put_chip_word(image + uint32_t(p * 64 + k * 4 + word * 2), bits);
            }
    for (uint32_t a = 0x61000; a < 0x61000 + 64; a += 2) put_chip_word(a, 0xFFFF);
    wide_state.ticks[2].captures[0] = {image, 0x61000, camera.camera_x + 60 - 5, camera.camera_y + 40 + 3, 2, 16, 0, 1, 0};
    wide_state.ticks[2].capture_count = 1;
    WideLagResult r{};
    wide_best_sprite_lag(camera, wide_state.frame_cur.view, r, false);
    EXPECT_EQ(r.ratio, 1.0);
    EXPECT_EQ(r.lag, 1);
    EXPECT_EQ(r.dx, 5);
    EXPECT_EQ(r.dy, -3);
    EXPECT_EQ(r.samples, 16u * 8u);
    wide_best_sprite_lag(camera, wide_state.frame_cur.view, r, true);
    EXPECT_EQ(r.ratio, -1.0) << "no items";
}

// ---- Any register or save content gives a picture ------------------------------------------

// Display windows at every corner of DIWSTRT and DIWSTOP, captures at the ends of their ranges,
// maps and cameras at theirs, blit notes from a save of any content: every entry point runs
// without reading or writing outside its buffers (AddressSanitizer watches).
TEST_F(WideCheck, ExtremeWindowsCapturesAndSavesStayInsideTheBuffers)
{
    const uint16_t starts[] = {0x0000, 0x00FF, 0xFF00, 0xFFFF, 0x2C81, 0x0140, 0xFFC0, 0x8080};
    const uint16_t stops[] = {0x0000, 0x00FF, 0xFF00, 0xFFFF, 0x2CC1, 0x0040, 0x80C0};
    std::vector<uint32_t> out(WIDE_MAX_WIDTH * WIDE_HEIGHT);
    uint32_t seed = 1;
    for (int i = 0; i < 384 * 288; i++) {
        display.plane_bits[i] = uint8_t(wide_test_random(seed) & 63);
        display.sprite_pixels[i] = (i % 97 == 0) ? uint8_t(0x80 | 16 | (i & 15)) : 0;
    }
    wide_test_random_bitmap(5);
    ScratchFolder scratch;
    int published = 0, checks = 0;
    for (uint16_t start : starts)
        for (uint16_t stop : stops) {
            SCOPED_TRACE(testing::Message() << std::hex << start << " " << stop);
            const int16_t extremes[] = {-32768, 32767, 0, -1};
            const int16_t camera = extremes[(start ^ stop) & 3];
            game_write16(game_scroll_x, uint16_t(camera));
            game_write16(game_scroll_y, uint16_t(extremes[(start + stop) & 3]));
            game_write32(game_map_ptr, (start & 1) ? 0x0FFFFF : 0x000000);
            game_write16(game_map_width, (stop & 1) ? 1024 : 8);
            game_write16(game_parallax_mode, uint16_t(1 + (start & 9)));
            custom_regs.reg[REG_BPLCON2 >> 1] = stop & 0x38;
            // The blit notes a save may hold, the one the ticks go on with pointing at plane 5,
            // then the latch of this window.
            std::vector<uint8_t> notes(state_section_size(wide_state_transfer));
            for (uint8_t& b : notes) b = uint8_t(wide_test_random(seed));
            for (int e = 0; e < 5; e++) notes[size_t(e) * 13] = 1;
            StateStream in = state_stream_reader(notes.data(), notes.size());
            wide_state_transfer(in);
            wide_state_loaded();
            wide_state.ticks[1].blit_d = 0x70000;
            wide_test_level_history();
            display.frame_latch = {0, {0x70000, 0x70000, 0x70000, 0x70000, 0x70000, 0}, 0x5200, uint16_t(start & 0xFF),
                                   start, stop, uint16_t(start >> 8), uint16_t(stop >> 8), uint16_t(start), uint16_t(stop)};
            for (int t = 0; t < 4; t++) {
                // Captures: every corner of position, size and address, strips among them.
                for (int n = 0; n < WIDE_MAX_CAPTURES; n++) {
                    WideCapture c{};
                    c.image = (n & 1) ? 0xFFFFFF : 0xFFFFFE;
                    c.mask = (n & 2) ? 0xFFFFFF : 0;
                    c.x = extremes[n & 3] + (n & 4 ? camera : 0);
                    c.y = extremes[(n >> 2) & 3];
                    c.width = (n & 8) ? 8 : 1;
                    c.height = (n & 16) ? 255 : 1;
                    c.flash = (n % 3) - 1;
                    c.layer = n % 5;
                    c.strip = (n & 32) != 0;
                    wide_push_capture(c);
                }
                wide_end_tick();
            }
            if (!wide_frame_ready()) continue;
            published++;
            const int ww = wide_state.frame_cur.view.window_width;
            for (int width : {ww, 368, 512}) {
                wide_render(out.data(), width, 0.0, true);
                wide_render(out.data(), width, 0.5, true);
                wide_render(out.data(), width, 1.0, false);
            }
            testing::internal::CaptureStdout();
            wide_log_flicker();
            std::string error;
            EXPECT_TRUE(wide_write_compare_image(scratch.path + "/c.diff.png", error)) << error;
            // A few combinations run a whole self-check report.
            const bool report = stop == stops[0] && (start == 0x0000 || start == 0x00FF || start == 0xFFFF);
            for (int n = 0; n < (report ? 50 : 1); n++) wide_self_check();
            checks += testing::internal::GetCapturedStdout().find("wide check") != std::string::npos;
        }
    EXPECT_GT(published, 10);
    EXPECT_GE(checks, 3);
}

}  // namespace
