// Runtime routines of translated code: the flag computations host functions share, the status
// register and long reads from the stack and vector table. Host functions call only these,
// bus_read*/bus_write* and cpu_raise_exception. Operands come as 32-bit values of which each
// routine uses the width it names; register shift counts arrive reduced to 0-63.
#pragma once
#include <cstdint>

#include "chipset/bus.h"

// Condition codes as the 68000 sets them (Programmer's Reference Manual, CMP/ADD/SUB/SUBX/NEG/
// LSL/ASL). X, N, Z, V, C land in cpu_state.
void recomp_cmp_b(uint32_t src, uint32_t dst);
uint32_t recomp_cmp_w(uint32_t src, uint32_t dst);
uint32_t recomp_add_b(uint32_t a, uint32_t b);
uint32_t recomp_add_w(uint32_t a, uint32_t b);
uint32_t recomp_sub_b(uint32_t src, uint32_t dst);
uint32_t recomp_sub_w(uint32_t src, uint32_t dst);
uint32_t recomp_subx_l(uint32_t src, uint32_t dst);
uint32_t recomp_neg_w(uint32_t value);
uint32_t recomp_lsl_w(uint32_t value, uint32_t count);
uint32_t recomp_lsl_l(uint32_t value, uint32_t count);
uint32_t recomp_asl_w(uint32_t value, uint32_t count);

uint32_t recomp_get_sr();
void recomp_set_sr(uint32_t value);

// Reads at computed addresses, inlined into translated code: address & $FFFFFF straight from
// chip RAM (big-endian, odd addresses as they are) while every byte lies in it, else the bus.
inline uint8_t recomp_read8(uint32_t address)
{
    uint32_t a = address & 0xFFFFFF;
    if (a > CHIP_RAM_SIZE - 1) return bus_read8(a);
    return chip_ram[a];
}
inline uint16_t recomp_read16(uint32_t address)
{
    uint32_t a = address & 0xFFFFFF;
    if (a > CHIP_RAM_SIZE - 2) return bus_read16(a);
    return uint16_t(chip_ram[a] << 8 | chip_ram[a + 1]);
}
// The long at address & $FFFFFF: from chip RAM up to $FFFFC, else through the bus.
inline uint32_t recomp_read32(uint32_t address)
{
    uint32_t a = address & 0xFFFFFF;
    if (a > CHIP_RAM_SIZE - 4) return bus_read32(a);
    return uint32_t(chip_ram[a]) << 24 | uint32_t(chip_ram[a + 1]) << 16 | uint32_t(chip_ram[a + 2]) << 8 |
           chip_ram[a + 3];
}
// The long at A7, then A7 += 4.
uint32_t recomp_pop32();
