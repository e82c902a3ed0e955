// Bitplane display: the playfields, sprites and colour registers of each raster line become
// pixels of a 384 x 288 frame (lines 28-315, positions 97-480), drawn in stretches up to each
// copper MOVE. Line based, not cycle exact: a line's bitplanes are fetched once, all at once.
#pragma once
#include "chipset/custom.h"

#include <cstdint>

// Frame geometry: row 0 is raster line 28, column 0 is low-resolution position 97, so the usual
// 320 x 256 window (positions $81-$1C0 of lines $2C-$12B) lands at columns 32-351 of rows 16-271.
constexpr int DISPLAY_WIDTH = 384;
constexpr int DISPLAY_HEIGHT = 288;
constexpr int DISPLAY_FIRST_LINE = 28;
constexpr int DISPLAY_FIRST_POS = 97;
// The game's 320 x 256 window within the frame.
constexpr int DISPLAY_WINDOW_ROW = 16, DISPLAY_WINDOW_COLUMN = 32;
constexpr int DISPLAY_WINDOW_WIDTH = 320, DISPLAY_WINDOW_HEIGHT = 256;

// The display registers as they stood at the first line of the frame that fetched bitplanes.
struct DisplayFrameLatch {
    int32_t first_line;   // raster line of that fetch; -1 = none yet this frame
    uint32_t bplpt[6];    // $0E0-$0F6 BPL1PT-BPL6PT (high << 16 | low), before that line's fetch
    uint16_t bplcon0;     // $100
    uint16_t bplcon1;     // $102
    uint16_t diwstrt;     // $08E
    uint16_t diwstop;     // $090
    uint16_t ddfstrt;     // $092
    uint16_t ddfstop;     // $094
    uint16_t bpl1mod;     // $108
    uint16_t bpl2mod;     // $10A
};

// The display: the frame with its side buffers, the latch, and the state of the line being drawn.
struct Display {
    // Outputs, row-major (index = row x 384 + column); rows a frame does not reach keep old contents.
    uint32_t frame[DISPLAY_HEIGHT * DISPLAY_WIDTH];          // 0xFFRRGGBB
    uint8_t plane_bits[DISPLAY_HEIGHT * DISPLAY_WIDTH];      // bit j = plane j + 1
    uint8_t sprite_pixels[DISPLAY_HEIGHT * DISPLAY_WIDTH];   // 16-31 | line flag 0x80
    uint16_t line_palette[DISPLAY_HEIGHT * 32];              // COLOR00-31 at line end
    DisplayFrameLatch frame_latch = {-1, {}, 0, 0, 0, 0, 0, 0, 0, 0};

    // The line being drawn.
    int32_t line;           // raster line
    int32_t drawn_to;       // positions below this are drawn
    uint8_t fetched;        // the line's bitplane fetch has been done
    uint8_t planes_on;      // that fetch found bitplane DMA on inside the vertical window
    uint8_t fetch_planes;   // planes that fetch spread into the line (0-6)
    uint16_t ham_colour;    // colour held by HAM6; COLOR00 at line start
    // The line's bitplane bits by position, bit j for plane j + 1. In high resolution the first
    // pixel of each low-resolution position is in bitplane_line, the second in bitplane_line_odd.
    uint8_t bitplane_line[512];
    uint8_t bitplane_line_odd[512];
    uint8_t odd_line_written = 1;   // bitplane_line_odd may hold bits (a high-resolution fetch wrote it)
};
extern Display display;

// Line steps, called by the frame runner (start, end) and the copper (catch-up).
void display_line_start(int line);
// The copper is about to write a register at this position (colour clocks): draw up to it.
void display_catch_up(int position);
void display_line_end();

// Inside the display.
void display_fetch_bitplanes();
// Draws positions [from, to) of the current line with the registers as they stand.
void display_draw_pixels(int from, int to);
// Display window, vertical: DIWSTRT bits 15-8 to DIWSTOP bits 15-8, whose bit 8 is the
// complement of bit 7 (a stop of $2C means line $12C, $F4 line $F4). Start included, stop not.
inline bool display_in_vertical_window(int line)
{
    uint16_t diwstrt = custom_reg(REG_DIWSTRT), diwstop = custom_reg(REG_DIWSTOP);
    int stop = (diwstop >> 8) + ((diwstop & 0x8000) ? 0 : 0x100);
    return line >= (diwstrt >> 8) && line < stop;
}
// Colour number -> 0xFFRRGGBB by BPLCON0 (HAM6, extra half-brite); HAM6 updates the held colour.
uint32_t display_lookup_colour(int n);
// 12-bit colour register value -> 0xFFRRGGBB, each 4-bit component c becoming c x $11.
inline uint32_t display_argb(uint16_t rgb)
{
    uint32_t r = (rgb >> 8) & 15, g = (rgb >> 4) & 15, b = rgb & 15;
    return 0xFF000000u | (r * 0x11) << 16 | (g * 0x11) << 8 | b * 0x11;
}
