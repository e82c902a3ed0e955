/*
 * Test helpers for the wide view. They reset chip and display state, draw repeatable pseudo-random
 * bits into the parallax bitmap, set the display frame latch for a five-plane window, and write
 * plane 5 of the display as the bitmap would look from a given origin. Tests call reset, latch and
 * show in that order before a search or render.
 */
#include "tests/host/wide/wide_support.h"

#include <cstring>
#include <stdexcept>

#include "chipset/blitter.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "game/game_addresses.h"
#include "host/wide/wide.h"

// Sets first_line to -1 after clearing the latch, which marks that no bitplanes were fetched until
// wide_test_latch sets a line.
void wide_test_reset()
{
    chip_reset();
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    std::memset(code_byte_map, 0, sizeof code_byte_map);
    std::memset(display.frame, 0, sizeof display.frame);
    std::memset(display.plane_bits, 0, sizeof display.plane_bits);
    std::memset(display.sprite_pixels, 0, sizeof display.sprite_pixels);
    std::memset(display.line_palette, 0, sizeof display.line_palette);
    display.frame_latch = DisplayFrameLatch{};
    display.frame_latch.first_line = -1;
    wide_reset();
    wide_set_supported(true);
    chip_hooks.blitter_parallax = wide_note_parallax_blit;   // as the boot installs it
}

// Xorshift with shifts 13, 17 and 5; a state of 0 stays 0.
uint32_t wide_test_random(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Each bit is set with chance percent_ones in 100, so the same seed always gives the same bitmap.
void wide_test_random_bitmap(uint32_t seed, int percent_ones)
{
    for (uint32_t i = 0; i < game_parallax_bitmap_bytes; i++) {
        uint8_t byte = 0;
        for (int b = 0; b < 8; b++)
            if (int(wide_test_random(seed) % 100) < percent_ones) byte |= uint8_t(1 << b);
        chip_ram[game_parallax_bitmap + i] = byte;
    }
}

// The window is 208 lines tall. The scroll goes into both nibbles of BPLCON1 (scroll 5 gives
// 0x55), and both modulos get the same value.
void wide_test_latch(const WideTestWindow& w, uint32_t bpl5, int scroll, int bpl1mod)
{
    // DIWSTOP's horizontal stop is 0x100 plus its low byte.
    if (w.x + w.width < 0x100 || w.x + w.width > 0x1FF) throw std::logic_error("window not expressible");
    DisplayFrameLatch& l = display.frame_latch;
    l.first_line = w.y;
    l.bplpt[4] = bpl5;
    l.bplcon0 = 0x5200;
    l.bplcon1 = uint16_t(scroll * 0x11);
    l.diwstrt = uint16_t((w.y & 0xFF) << 8 | (w.x & 0xFF));
    l.diwstop = uint16_t(((w.y + 208) & 0xFF) << 8 | ((w.x + w.width) & 0xFF));
    l.ddfstrt = 0x38;
    l.ddfstop = 0xD0;
    l.bpl1mod = uint16_t(bpl1mod);
    l.bpl2mod = uint16_t(bpl1mod);
}

// The bitmap is 512 by 256 with 64 bytes a row. For ox 300, c 5 gives x 305, which is byte 38, bit
// 6, written to value bit 4. Other planes are kept, and points off the display are skipped.
void wide_test_show_bitmap(const WideTestWindow& w, int ox, int oy, bool backwards)
{
    for (int r = 0; r < 208; r++)
        for (int c = 0; c < w.width; c++) {
            const int row = w.y + r - DISPLAY_FIRST_LINE, column = w.x + c - DISPLAY_FIRST_POS;
            if (row < 0 || row >= DISPLAY_HEIGHT || column < 0 || column >= DISPLAY_WIDTH) continue;
            const int x = (ox + c) & 511, y = (backwards ? oy - r : oy + r) & 255;
            const uint8_t byte = chip_ram[game_parallax_bitmap + uint32_t(y) * 64 + uint32_t(x >> 3)];
            uint8_t& bits = display.plane_bits[row * DISPLAY_WIDTH + column];
            bits = uint8_t((bits & ~16) | (((byte >> (7 - (x & 7))) & 1) << 4));
        }
}

// The origin search fails unless entry 3 holds a drawable map.
void wide_test_level_history()
{
    wide_state.ticks[3].map_ok = 1;
    wide_state.ticks[3].map_address = 0x30000;
    wide_state.ticks[3].map_width = 64;
}
