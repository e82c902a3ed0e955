#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "game/game_addresses.h"
#include "host/wide/wide.h"
#include "tests/host/wide/wide_support.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t MAP = 0x30000;
constexpr uint32_t SENTINEL = 0x12345678;

// Tile 1: colour x & 15 on every line. Tile 2: colour = line. Tile 257 (bank 1): colour 9.
void put_tiles()
{
    for (int p = 0; p < 4; p++) {
        uint16_t word = 0;
        for (int k = 0; k < 16; k++) word |= uint16_t(((k >> p) & 1) << (15 - k));
        for (int line = 0; line < 16; line++) {
            put_chip_word(game_tile_address(1) + 0x20 * p + 2 * line, word);
            put_chip_word(game_tile_address(2) + 0x20 * p + 2 * line, ((line >> p) & 1) ? 0xFFFF : 0);
            put_chip_word(game_tile_address(257) + 0x20 * p + 2 * line, ((9 >> p) & 1) ? 0xFFFF : 0);
        }
    }
}

void put_cell(int map_width, int tx, int ty, uint16_t cell) { put_chip_word(MAP + 2 * (ty * map_width + tx), cell); }

// A capture of one 16-pixel word per line in one colour, with or without an all-ones mask.
WideCapture solid_capture(int x, int y, int colour, int layer, bool mask, int lines = 1, int flash = 0)
{
    constexpr uint32_t images = 0x50000;
    const uint32_t image = images + 0x100 * uint32_t(colour);
    for (int p = 0; p < 4; p++)
        for (int k = 0; k < lines; k++) put_chip_word(image + uint32_t(p * lines * 2 + k * 2), ((colour >> p) & 1) ? 0xFFFF : 0);
    for (int k = 0; k < lines; k++) put_chip_word(0x58000 + 2 * k, 0xFFFF);
    return {image, mask ? 0x58000u : 0u, x, y, 1, lines, flash, layer, 0};
}

class WideRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        wide_test_reset();
        put_tiles();
        for (int ty = 0; ty < 20; ty++)
            for (int tx = 0; tx < 40; tx++) put_cell(40, tx, ty, 1);
        // Line palettes: colour n of row r is 0x(r mod 16)(n / 16)(n mod 16).
        for (int r = 0; r < DISPLAY_HEIGHT; r++)
            for (int n = 0; n < 32; n++) display.line_palette[r * 32 + n] = uint16_t((r % 16) << 8 | n);
        frame(wide_state.frame_cur, 100, 0);
    }
    void TearDown() override
    {
        ::unsetenv("VQ2_NO_HUD");
        ::unsetenv("VQ2_PARVIEW");
        wide_test_reset();
    }

    static void frame(WideFrame& f, int camera_x, int camera_y, int map_width = 40)
    {
        f = WideFrame{};
        f.ready = 1;
        f.view = {0x91, 0x2C, 288, 0, 0, 1, 0, 0};
        f.camera_x = camera_x;
        f.camera_y = camera_y;
        f.map_address = MAP;
        f.map_width = map_width;
    }
    std::vector<uint32_t>& render(int width, double alpha, bool force, bool ok = true)
    {
        out.assign(size_t(width) * WIDE_HEIGHT, SENTINEL);
        out_width = width;
        EXPECT_EQ(wide_render(out.data(), width, alpha, force), ok);
        return out;
    }
    uint32_t at(int i, int j) const { return out[size_t(i) * size_t(out_width) + size_t(j)]; }
    // The colour of index n on output line i, through its raster line's palette.
    static uint32_t colour(int i, int n, int window_y = 0x2C)
    {
        return display_argb(display.line_palette[(window_y + i - DISPLAY_FIRST_LINE) * 32 + n]);
    }
    std::vector<uint32_t> out;
    int out_width = 0;
};

TEST_F(WideRender, RefusesWithoutAFrameOrOutsideItsWidths)
{
    struct { const char* what; int width; bool supported, ready, ok; } cases[] = {
        {"the window's width", 288, true, true, true},
        {"512", 512, true, true, true},
        {"513", 513, true, true, false},
        {"narrower than the window", 287, true, true, false},
        {"unsupported", 368, false, true, false},
        {"no frame", 368, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wide_set_supported(c.supported);
        wide_state.frame_cur.ready = c.ready;
        render(c.width, 1.0, true, c.ok);
        if (!c.ok) {
            EXPECT_EQ(at(100, 100), SENTINEL) << "nothing drawn";
        }
    }
}

TEST_F(WideRender, AtTheWindowsWidthWithoutForceTheGamesWindowComesThrough)
{
    uint32_t seed = 5;
    for (int i = 0; i < DISPLAY_WIDTH * DISPLAY_HEIGHT; i++) {
        display.frame[i] = 0xFF000000u | wide_test_random(seed) >> 8;
        display.plane_bits[i] = uint8_t(wide_test_random(seed) & 31);
    }
    const int row = 0x2C + 10 - 28, column = 0x91 + 20 - 97;
    display.sprite_pixels[row * 384 + column] = 0x80 | 21;       // status sprite
    display.sprite_pixels[row * 384 + column + 1] = 22;          // an ordinary sprite
    for (bool no_hud : {false, true}) {
        SCOPED_TRACE(no_hud ? "VQ2_NO_HUD" : "status sprites kept");
        if (no_hud) ::setenv("VQ2_NO_HUD", "1", 1);
        wide_state.no_hud = -1;
        render(288, 0.5, false);
        for (int i = 0; i < WIDE_HEIGHT; i += 13)
            for (int j = 0; j < 288; j += 7)
                if (i != 10 || j != 20) {
                    ASSERT_EQ(at(i, j), display.frame[(0x2C + i - 28) * 384 + 0x91 + j - 97]);
                }
        EXPECT_EQ(at(10, 21), display.frame[row * 384 + column + 1]);
        EXPECT_EQ(at(10, 20), colour(10, no_hud ? display.plane_bits[row * 384 + column] : 21));
    }
}

TEST_F(WideRender, TilesAndParallaxFromTheMapAndTheBitmap)
{
    // Bitmap pixel (7, 3) alone set; cells: an empty one, a flipped line tile, a bank-1 tile.
    chip_ram[game_parallax_bitmap + 3 * 64] = 0x01;
    put_cell(40, 6, 1, 0);                            // world x 96-111, y 16-31
    put_cell(40, 7, 1, game_map_cell_vflip | 2);      // x 112-127
    put_cell(40, 8, 1, game_map_cell_bank | 1);       // x 128-143: tile 257
    frame(wide_state.frame_cur, 100, 0);
    // W 368: side 40, left 60, so output column j is world x 60 + j and line i world y i.
    render(368, 1.0, true);
    EXPECT_EQ(at(0, 0), colour(0, 60 & 15));
    EXPECT_EQ(at(20, 96 - 60), colour(20, 6)) << "an empty cell";
    EXPECT_EQ(at(20, 112 - 60), colour(20, 15 - 4)) << "tile 2 upside down: line 4 shows line 11";
    EXPECT_EQ(at(20, 128 - 60), colour(20, 9));
    EXPECT_EQ(at(3, 47), colour(3, 16 + ((60 + 47) & 15))) << "bitmap (7, 3) at column 7 + side";
    EXPECT_EQ(at(3, 48), colour(3, (60 + 48) & 15));

    // Rows running up the bitmap: line i shows bitmap row 10 - i. Plane 5 over an empty cell: 22.
    wide_state.frame_cur.view.backwards = 1;
    wide_state.frame_cur.view.origin_y = 10;
    put_cell(40, 6, 12, 0);   // world x 96-111, y 192-207: line 207 - y on a backwards view
    render(368, 1.0, true);
    EXPECT_EQ(at(7, 47), colour(7, 16 + 6)) << "line 7: world y 200, cell empty, bitmap row 3";
    EXPECT_EQ(at(7, 48), colour(7, 6));

    // A level narrower than the output is not clamped: world x below 0 and past its end are 6.
    frame(wide_state.frame_cur, 10, 0, 8);
    render(368, 1.0, true);
    EXPECT_EQ(at(50, 29), colour(50, 6)) << "world x -1";
    EXPECT_EQ(at(50, 30), colour(50, 0));
    EXPECT_EQ(at(50, 30 + 127), colour(50, 15));
    EXPECT_EQ(at(50, 30 + 128), colour(50, 6));
    frame(wide_state.frame_cur, 100, -3);
    render(368, 1.0, true);
    EXPECT_EQ(at(2, 100), colour(2, 6)) << "world y -1";
    EXPECT_EQ(at(3, 100), colour(3, (60 + 100) & 15));
}

TEST_F(WideRender, AtTheLevelsEndsTheViewStopsAndTheWindowMovesOffCentre)
{
    // Camera 10 with side 40: left is 0, shift 30, and everything is redrawn even without force.
    frame(wide_state.frame_cur, 10, 0);
    for (int i = 0; i < DISPLAY_WIDTH * DISPLAY_HEIGHT; i++) display.frame[i] = 0xFF00FF00u;
    ::setenv("VQ2_PARVIEW", "1", 1);
    testing::internal::CaptureStderr();
    render(368, 1.0, false);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "parview: alpha 1.00 cam 10 shift 30 image column at the view's left -40\n");
    for (int j : {0, 9, 10, 200, 367}) EXPECT_EQ(at(100, j), colour(100, j & 15)) << j;

    // The right end: a 640-pixel level, camera 600; output column 367 is the level's last pixel.
    frame(wide_state.frame_cur, 600, 0);
    testing::internal::CaptureStderr();
    render(368, 1.0, true);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(at(100, 0), colour(100, 272 & 15));
    EXPECT_EQ(at(100, 367), colour(100, 15));
}

TEST_F(WideRender, SmoothMotionPlacesCameraAndCapturesBetweenTicks)
{
    frame(wide_state.frame_prev, 100, 0);
    frame(wide_state.frame_cur, 110, 0);
    // Lines 150 and 160 are in no overlay band.
    wide_state.frame_prev.captures[0] = solid_capture(180, 150, 9, 1, true);
    wide_state.frame_prev.captures[1] = solid_capture(160, 160, 10, 1, false);
    wide_state.frame_prev.capture_count = 2;
    wide_state.frame_cur.captures[0] = solid_capture(200, 150, 9, 1, true);    // 20 pixels on
    wide_state.frame_cur.captures[1] = solid_capture(200, 160, 10, 1, false);  // 40 pixels on
    wide_state.frame_cur.capture_count = 2;

    // Alpha 0.5: camera 105, left 65; the near capture at 190, the far one where it is now.
    render(368, 0.5, true);
    EXPECT_EQ(at(100, 0), colour(100, 65 & 15));
    EXPECT_EQ(at(150, 190 - 65 - 1), colour(150, (190 - 1) & 15));
    EXPECT_EQ(at(150, 190 - 65), colour(150, 9));
    EXPECT_EQ(at(150, 205 - 65), colour(150, 9));
    EXPECT_EQ(at(150, 206 - 65), colour(150, 206 & 15));
    EXPECT_EQ(at(160, 200 - 65), colour(160, 10));
    EXPECT_EQ(at(160, 199 - 65), colour(160, 199 & 15));

    // Without force alpha is 1; a camera jump beyond 48 pixels is not smoothed.
    render(368, 0.5, false);
    EXPECT_EQ(at(100, 0), colour(100, 70 & 15));
    frame(wide_state.frame_prev, 40, 0);
    render(368, 0.5, true);
    EXPECT_EQ(at(100, 0), colour(100, 70 & 15));
}

TEST_F(WideRender, TheParallaxTakesTheShorterWayRoundItsPeriod)
{
    wide_test_random_bitmap(77);
    frame(wide_state.frame_prev, 100, 0);
    frame(wide_state.frame_cur, 100, 0);
    ::setenv("VQ2_PARVIEW", "1", 1);
    struct { int from, to; bool period_64; double alpha; int want; } cases[] = {
        {250, 4, false, 0.5, 255},    // +10 round the end of 256
        {250, 4, false, 0.25, 253},
        {250, 4, false, 1.0, 4},
        {250, 30, false, 0.5, 268},   // +36
        {250, 100, false, 0.5, 100},  // -150: too far to smooth
        {250, 30, true, 0.5, 236},    // -28 round a period of 64
    };
    for (const auto& c : cases) {
        if (c.period_64)
            for (uint32_t i = 8; i < game_parallax_bitmap_bytes; i++)
                if (i % 64 >= 8) chip_ram[game_parallax_bitmap + i] = chip_ram[game_parallax_bitmap + i - 8];
        wide_state.tick_count++;   // the bitmap's period is worked out once a tick
        wide_state.frame_prev.view.origin_x = c.from;
        wide_state.frame_cur.view.origin_x = c.to;
        testing::internal::CaptureStderr();
        render(288, c.alpha, true);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("image column at the view's left " + std::to_string(c.want) + "\n"), std::string::npos)
            << c.from << " -> " << c.to << " at " << c.alpha << ": " << log;
    }
}

TEST_F(WideRender, OverlayRule)
{
    // Camera 100, 0: the game's view starts at x 96 (the camera aligned to 16). Each case adds
    // captures with a mask in layer 0 after those of the case before.
    struct { const char* what; int x, y, width, height, layer; bool mask, overlay; } cases[] = {
        {"beside the view, band A", 96 + 310, 30, 1, 16, 0, true, true},
        {"beside the view, band B", 96 - 40, 110, 1, 16, 2, true, true},
        {"beside the view, between bands", 96 + 310, 80, 1, 16, 0, true, false},
        {"beside the view, too tall", 96 + 310, 30, 1, 33, 0, true, false},
        {"no mask", 96 + 10, 30, 1, 16, 0, false, false},
        {"layer 3", 96 + 10, 30, 1, 16, 3, true, false},
        {"left edge of the view", 96 - 8, 30, 1, 16, 0, true, false},
        {"above band A", 96 + 10, 10, 1, 16, 0, true, false},
        {"band A, 3 words", 96 + 10, 40, 3, 16, 0, true, true},
        {"band A, 2 more words: over budget", 96 + 60, 40, 2, 16, 0, true, false},
        {"band A, the fourth word", 96 + 100, 70, 1, 16, 1, true, true},
        {"band B, 4 words", 96 + 10, 104, 4, 32, 1, true, true},
        {"band B full: stops the rest", 96 + 100, 120, 1, 8, 1, true, false},
        {"after the stop", 96 + 120, 120, 1, 8, 2, true, false},
    };
    WideFrame& f = wide_state.frame_cur;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.captures[f.capture_count++] = {0x40000, c.mask ? 0x41000u : 0u, c.x, c.y, c.width, c.height, 0, c.layer, 0};
        bool overlay[WIDE_MAX_CAPTURES];
        wide_mark_overlays(f, overlay);
        EXPECT_EQ(overlay[f.capture_count - 1], c.overlay);
    }
    // Upside down: no overlays.
    f.flipped = 1;
    bool overlay[WIDE_MAX_CAPTURES];
    wide_mark_overlays(f, overlay);
    EXPECT_EQ(overlay[0], false);
}

TEST_F(WideRender, LayersDrawRearFirstAndOverlaysLast)
{
    chip_ram[game_parallax_bitmap + 150 * 64 + 5] = 0xFF;   // plane 5 at columns 80-87 of line 150
    WideFrame& f = wide_state.frame_cur;
    // Line 150 is in no overlay band. Layer 4 at x 200, layer 0 over its right half, a shape
    // (flash < 0) clearing to the parallax at columns 76-91, and colour 15 for flash > 0.
    f.captures[0] = solid_capture(208, 150, 7, 0, true);
    f.captures[1] = solid_capture(200, 150, 5, 4, true);
    f.captures[2] = solid_capture(60 + 76, 150, 3, 2, true, 1, -1);
    f.captures[3] = solid_capture(300, 150, 3, 3, false, 1, 1);
    // Band A overlays: colour 3 over tile colours; only over index 0 unless PF2P is set.
    f.captures[4] = solid_capture(120, 30, 3, 0, true);
    f.capture_count = 5;
    for (bool in_front : {false, true}) {
        SCOPED_TRACE(in_front ? "PF2P 1" : "PF2P 0");
        custom_regs.reg[REG_BPLCON2 >> 1] = in_front ? 0x0008 : 0;
        render(368, 1.0, true);
        EXPECT_EQ(at(150, 200 - 60), colour(150, 5));
        EXPECT_EQ(at(150, 208 - 60), colour(150, 7));
        EXPECT_EQ(at(150, 223 - 60), colour(150, 7));
        EXPECT_EQ(at(150, 80), colour(150, 16)) << "cleared to the parallax";
        EXPECT_EQ(at(150, 90), colour(150, 0)) << "cleared to colour 0";
        EXPECT_EQ(at(150, 92), colour(150, (60 + 92) & 15));
        EXPECT_EQ(at(150, 300 - 60), colour(150, 15));
        EXPECT_EQ(at(30, 128 - 60), colour(30, 3 + 16)) << "tile colour 0: index 0";
        EXPECT_EQ(at(30, 127 - 60), colour(30, in_front ? 3 + 16 : 15));
    }
}

TEST_F(WideRender, StatusSpritesMoveOutToTheSidesUnlessNoHud)
{
    // Window row 10 is line 54 (upper half), row 150 line 194 (lower half).
    display.sprite_pixels[(0x2C + 10 - 28) * 384 + 0x91 + 5 - 97] = 0x80 | 20;
    display.sprite_pixels[(0x2C + 150 - 28) * 384 + 0x91 + 200 - 97] = 0x80 | 30;
    display.sprite_pixels[(0x2C + 150 - 28) * 384 + 0x91 + 201 - 97] = 30;   // not a status sprite
    for (bool no_hud : {false, true}) {
        SCOPED_TRACE(no_hud ? "VQ2_NO_HUD" : "kept");
        if (no_hud) ::setenv("VQ2_NO_HUD", "1", 1);
        wide_state.no_hud = -1;
        render(368, 1.0, true);
        EXPECT_EQ(at(10, 5 + 80), colour(10, no_hud ? (60 + 85) & 15 : 20));
        EXPECT_EQ(at(150, 200), colour(150, no_hud ? (60 + 200) & 15 : 30));
        EXPECT_EQ(at(150, 201), colour(150, (60 + 201) & 15));
    }
}

TEST_F(WideRender, OnlyTheDisplaysLinesAreWritten)
{
    struct { int window_y, first, last; } cases[] = {{0x10, 12, 207}, {0xF0, 0, 315 - 0xF0}, {0x00, 28, 207}};
    for (const auto& c : cases) {
        wide_state.frame_cur.view.window_y = c.window_y;
        render(368, 1.0, true);
        for (int i = 0; i < WIDE_HEIGHT; i++) {
            const bool written = i >= c.first && i <= c.last;
            EXPECT_EQ(at(i, 3) != SENTINEL, written) << "window line " << c.window_y << " row " << i;
            if (written) {
                EXPECT_EQ(at(i, 3), colour(i, (60 + 3) & 15, c.window_y));
            }
        }
    }
}

}  // namespace
