// Reads shared by the wide view's files. Each one is bounded whatever the window registers, game
// variables or a loaded save hold: chip RAM through masks, the display buffers by frame position.
#pragma once
#include <cstdint>

#include "chipset/bus.h"
#include "chipset/display.h"
#include "game/game_addresses.h"
#include "host/wide/wide.h"

// The noted parallax blit whose D pointer is BPL5PT or the word before it, looked for in history
// entries 3, 4 and 2 and then the blit cache; null when none.
const WideTick* wide_blit_into(uint32_t bpl5);

// A word as the game's data holds it: big-endian at address & 0xFFFFE (even, inside chip RAM).
inline uint16_t wide_chip_word(uint32_t address) { return bus_dma_read16(address); }

// Parallax bitmap pixel (x mod 512, y mod 256); the leftmost pixel of a word is its bit 15.
inline int wide_bitmap_pixel(int x, int y)
{
    const uint8_t byte = chip_ram[game_parallax_bitmap + uint32_t(y & 255) * game_parallax_bitmap_row_bytes +
                                  uint32_t((x & 511) >> 3)];
    return (byte >> (7 - (x & 7))) & 1;
}

// Index into the 384 x 288 display buffers of raster line `line`, horizontal position `position`,
// or -1 outside the frame (lines 28-315, positions 97-480). Window row r, column c of a view is
// line window_y + r, position window_x + c.
inline int wide_display_index(int line, int position)
{
    const int row = line - DISPLAY_FIRST_LINE, column = position - DISPLAY_FIRST_POS;
    if (row < 0 || row >= DISPLAY_HEIGHT || column < 0 || column >= DISPLAY_WIDTH) return -1;
    return row * DISPLAY_WIDTH + column;
}

// The frame's bitplane bits at window row r, column c; 0 outside the frame (the border).
inline uint8_t wide_window_plane_bits(const WideParallaxView& v, int r, int c)
{
    const int i = wide_display_index(v.window_y + r, v.window_x + c);
    return i < 0 ? 0 : display.plane_bits[i];
}
inline int wide_window_plane5(const WideParallaxView& v, int r, int c)
{
    return (wide_window_plane_bits(v, r, c) >> 4) & 1;
}
// A display.sprite_pixels byte of a sprite starting above line 64 or at line 216 or below: the
// game's status display, which the wide view moves out to the sides.
constexpr uint8_t WIDE_STATUS_SPRITE = 0x80;

// Index buffer byte: bits 0-3 the playfield colour of planes 1-4, bit 4 plane 5.
constexpr uint8_t WIDE_PLANE5 = 16;
// Colour of a map position left of, above or right of the level, or of an empty cell: the game's
// tile blit fills those with colour 6.
constexpr uint8_t WIDE_EMPTY_COLOUR = 6;

// Playfield colour (0-15) of world pixel (x, y) of the tile map, 6 outside it or in an empty cell.
inline int wide_tile_colour(uint32_t map_address, int map_width, int x, int y)
{
    if (x < 0 || y < 0 || x >= map_width * 16) return WIDE_EMPTY_COLOUR;
    const uint16_t cell =
        wide_chip_word(map_address + 2 * (uint32_t(y >> 4) * uint32_t(map_width) + uint32_t(x >> 4)));
    if ((cell & game_map_cell_tile) == 0) return WIDE_EMPTY_COLOUR;
    const int line = (cell & game_map_cell_vflip) ? 15 - (y & 15) : (y & 15);
    const uint32_t tile = game_tile_address(cell) + uint32_t(line) * 2;
    int colour = 0;
    for (int p = 0; p < 4; p++) colour |= ((wide_chip_word(tile + 0x20 * uint32_t(p)) >> (15 - (x & 15))) & 1) << p;
    return colour;
}

// The captures of a tick with the mask presence of items (false: objects with a mask).
inline bool wide_capture_is_item(const WideCapture& c) { return c.mask == 0; }

// Pixel l (0 .. 16 x width - 1) of line k of a capture: whether the mask lets it show, and its
// colour. A strip repeats one word per plane on every line.
inline uint32_t wide_capture_word_offset(const WideCapture& c, int k, int l)
{
    return c.strip ? 0 : 2 * uint32_t(k * c.width + l / 16);
}
inline uint32_t wide_capture_plane_stride(const WideCapture& c)
{
    return c.strip ? 2 : 2 * uint32_t(c.width) * uint32_t(c.height);
}
