// The display's line steps and the bitplane fetch. The pixels are drawn in display_pixels.cpp.
#include "chipset/display.h"

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/sprite.h"

#include <array>
#include <cstring>

Display display;

namespace {

enum : uint16_t { REG_BPL1PTL = REG_BPL1PTH + 2 };

// Byte i of spread8[b] (in memory order) is 1 when bit 7 - i of b is set: one byte per pixel,
// leftmost pixel first, so eight pixels of a plane OR into the line buffer at once.
const uint64_t* spread8_table()
{
    static const std::array<uint64_t, 256> table = [] {
        std::array<uint64_t, 256> t{};
        for (int b = 0; b < 256; b++) {
            uint8_t bytes[8];
            for (int i = 0; i < 8; i++) bytes[i] = uint8_t((b >> (7 - i)) & 1);
            std::memcpy(&t[size_t(b)], bytes, 8);
        }
        return t;
    }();
    return table.data();
}

// ORs the set pixels of 8 bits (bit 7 leftmost) at positions pos.. pos + 7 as bit `plane`.
inline void spread_byte(uint8_t* line, int pos, uint8_t bits, int plane, const uint64_t* spread8)
{
    if (!bits) return;
    if (pos + 8 <= 512) {
        uint64_t v;
        std::memcpy(&v, line + pos, 8);
        v |= spread8[bits] << plane;
        std::memcpy(line + pos, &v, 8);
        return;
    }
    for (int i = 0; i < 8 && pos + i < 512; i++)   // positions above 511 are dropped
        if (bits & (0x80 >> i)) line[pos + i] |= uint8_t(1 << plane);
}

// Even-numbered pixels (bits 15, 13, ... 1) and odd-numbered ones (14, 12, ... 0) of a word,
// each packed into a byte, leftmost in bit 7: a high-resolution word's two halves of each pair.
inline void split_pairs(uint16_t w, uint8_t& even, uint8_t& odd)
{
    even = odd = 0;
    for (int j = 0; j < 8; j++) {
        even |= uint8_t(((w >> (15 - 2 * j)) & 1) << (7 - j));
        odd |= uint8_t(((w >> (14 - 2 * j)) & 1) << (7 - j));
    }
}

void fill_latch(uint16_t bplcon0)
{
    DisplayFrameLatch& l = display.frame_latch;
    l.first_line = display.line;
    for (int i = 0; i < 6; i++)
        l.bplpt[i] = uint32_t(custom_reg(uint16_t(REG_BPL1PTH + 4 * i))) << 16 | custom_reg(uint16_t(REG_BPL1PTL + 4 * i));
    l.bplcon0 = bplcon0;
    l.bplcon1 = custom_reg(REG_BPLCON1);
    l.diwstrt = custom_reg(REG_DIWSTRT);
    l.diwstop = custom_reg(REG_DIWSTOP);
    l.ddfstrt = custom_reg(REG_DDFSTRT);
    l.ddfstop = custom_reg(REG_DDFSTOP);
    l.bpl1mod = custom_reg(REG_BPL1MOD);
    l.bpl2mod = custom_reg(REG_BPL2MOD);
}

inline int ddf_start() { return custom_reg(REG_DDFSTRT) & 0xFC; }

}  // namespace

void display_line_start(int line)
{
    display.line = line;
    display.drawn_to = 0;
    display.fetched = 0;
    display.planes_on = 0;
    display.fetch_planes = 0;
    display.ham_colour = custom_reg(REG_COLOR00);
    sprite_line_start(line);
}

void display_fetch_bitplanes()
{
    display.fetched = 1;
    display.planes_on = 0;
    display.fetch_planes = 0;

    uint16_t bplcon0 = custom_reg(REG_BPLCON0);
    int planes = (bplcon0 >> 12) & 7;
    if (planes == 7) planes = 4;   // BPU 7 is not a valid count; Denise shows 4 planes
    if ((chip_dmacon() & 0x300) != 0x300 || !display_in_vertical_window(display.line) || planes == 0) return;
    // The line buffers are read only while display.planes_on: cleared here, the odd one only
    // after a high-resolution line wrote it.
    std::memset(display.bitplane_line, 0, sizeof display.bitplane_line);
    if (display.odd_line_written) std::memset(display.bitplane_line_odd, 0, sizeof display.bitplane_line_odd);
    display.odd_line_written = 0;
    display.planes_on = 1;
    display.fetch_planes = uint8_t(planes);
    if (display.frame_latch.first_line < 0) fill_latch(bplcon0);

    // Words per plane from the data-fetch window (colour clocks): a low-resolution word takes
    // 8 clocks, a high-resolution one 4, with one more word (two in high resolution) at the end.
    bool hires = bplcon0 & 0x8000;
    int s = ddf_start(), e = custom_reg(REG_DDFSTOP) & 0xFC;
    int words = hires ? ((e - s) >> 2) + 2 : (e - s) / 8 + 1;
    int n = words < 0 ? 0 : words > 64 ? 64 : words;
    uint16_t bplcon1 = custom_reg(REG_BPLCON1);
    const uint64_t* spread8 = spread8_table();

    for (int plane = 0; plane < planes; plane++) {
        uint16_t pth = uint16_t(REG_BPL1PTH + 4 * plane);
        uint32_t p = uint32_t(custom_reg(pth)) << 16 | custom_reg(uint16_t(pth + 2));
        // BPL1MOD for planes 1, 3, 5, BPL2MOD for 2, 4, 6; signed, odd values kept.
        int32_t modulo = int16_t(custom_reg((plane & 1) ? REG_BPL2MOD : REG_BPL1MOD));
        if (words >= 1) {
            // BPLCON1: bits 3-0 delay planes 1, 3, 5, bits 7-4 planes 2, 4, 6, in lores pixels.
            int scroll = (plane & 1) ? (bplcon1 >> 4) & 15 : bplcon1 & 15;
            uint16_t data[64];
            for (int k = 0; k < n; k++) data[k] = bus_dma_read16(p + 2 * uint32_t(k));
            if (!hires) {
                // DDFSTRT $38 without delay puts the first pixel at position $81.
                int pos = 2 * s + 17 + scroll;
                for (int k = 0; k < n && pos < 512; k++, pos += 16) {
                    spread_byte(display.bitplane_line, pos, uint8_t(data[k] >> 8), plane, spread8);
                    spread_byte(display.bitplane_line, pos + 8, uint8_t(data[k]), plane, spread8);
                }
            } else {
                display.odd_line_written = 1;
                // Two pixels per position; DDFSTRT $3C without delay puts the first at $81.
                int pos = 2 * s + 9 + scroll;
                for (int k = 0; k < n && pos < 512; k++, pos += 8) {
                    uint8_t even, odd;
                    split_pairs(data[k], even, odd);
                    spread_byte(display.bitplane_line, pos, even, plane, spread8);
                    spread_byte(display.bitplane_line_odd, pos, odd, plane, spread8);
                }
            }
        }
        // Fewer than one word: nothing is read, the pointer only gets its modulo.
        p += 2 * uint32_t(n) + uint32_t(modulo);
        custom_regs.reg[pth >> 1] = uint16_t(p >> 16);
        custom_regs.reg[(pth >> 1) + 1] = uint16_t(p);
    }
}

void display_catch_up(int position)
{
    if (2 * position < display.drawn_to) return;
    if (!display.fetched && position >= ddf_start()) display_fetch_bitplanes();
    display_draw_pixels(display.drawn_to, 2 * position + 1);
    display.drawn_to = 2 * position + 1;
}

void display_line_end()
{
    if (display.drawn_to >= 455) {
        if (!display.fetched) display_fetch_bitplanes();
    } else if (!display.fetched) {
        // A fetch that starts at colour clock 228 or later belongs to no visible part of the
        // line: draw up to 455 without this line's bitplanes first.
        if (ddf_start() >= 228) {
            display_draw_pixels(display.drawn_to, 455);
            display.drawn_to = 455;
        }
        display_fetch_bitplanes();
    }
    if (display.drawn_to < 512) {
        display_draw_pixels(display.drawn_to, 512);
        display.drawn_to = 512;
    }
    int row = display.line - DISPLAY_FIRST_LINE;
    if (row >= 0 && row < DISPLAY_HEIGHT)   // COLOR00-COLOR31 are 32 consecutive registers
        std::memcpy(display.line_palette + row * 32, &custom_regs.reg[REG_COLOR00 >> 1], 32 * sizeof(uint16_t));
}
