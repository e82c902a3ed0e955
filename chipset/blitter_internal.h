// Pieces shared by the blitter's area and line modes.
#pragma once
#include "chipset/bus.h"
#include "chipset/custom.h"

#include <cstdint>

void blitter_run_area();
void blitter_run_line();

// A pointer register pair as a 32-bit value: all 16 bits of the high word are kept; memory is
// reached at pointer & $FFFFE (even, inside the 1 MB of chip RAM).
inline uint32_t blitter_pointer(uint16_t high_offset)
{
    return uint32_t(custom_reg(high_offset)) << 16 | custom_reg(uint16_t(high_offset + 2));
}

// A finished blit leaves each pointer as the chip's 21-bit, even address counter holds it.
inline void blitter_store_pointer(uint16_t high_offset, uint32_t pointer)
{
    custom_regs.reg[high_offset >> 1] = uint16_t((pointer >> 16) & 0x1F);
    custom_regs.reg[(high_offset + 2) >> 1] = uint16_t(pointer & 0xFFFE);
}

// A D write goes through the same checks as a CPU write to chip RAM: the watched word and the
// translated-code pages of both bytes.
inline void blitter_write_word(uint32_t pointer, uint16_t d)
{
    uint32_t a = pointer & 0xFFFFE;
    if (bus.watch_address != 0 && bus.watch_address == a && chip_hooks.bus_watch) chip_hooks.bus_watch(a, d, true);
    bus_mark_code_word(a);
    chip_ram[a] = uint8_t(d >> 8);
    chip_ram[a + 1] = uint8_t(d);
}

// The minterm byte of BLTCON0 selects which of the eight products of A, B, C (or their
// complements) are ORed into D (HRM, Blitter: logic functions).
struct BlitterMinterm {
    uint16_t m[8];   // 0xFFFF where minterm bit k is set
};

inline BlitterMinterm blitter_minterm_masks(uint8_t minterm)
{
    BlitterMinterm t;
    for (int k = 0; k < 8; k++) t.m[k] = (minterm >> k & 1) ? 0xFFFF : 0;
    return t;
}

inline uint16_t blitter_minterm(const BlitterMinterm& t, uint16_t a, uint16_t b, uint16_t c)
{
    uint16_t na = uint16_t(~a), nb = uint16_t(~b), nc = uint16_t(~c);
    return uint16_t((t.m[7] & a & b & c) | (t.m[6] & a & b & nc) | (t.m[5] & a & nb & c) |
                    (t.m[4] & a & nb & nc) | (t.m[3] & na & b & c) | (t.m[2] & na & b & nc) |
                    (t.m[1] & na & nb & c) | (t.m[0] & na & nb & nc));
}
