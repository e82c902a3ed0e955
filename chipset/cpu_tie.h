// The one two-way tie between the chipset and the CPU, and the only place they meet.
// The CPU reaches memory through the bus: every write the interpreter makes, and every read,
// opcode and extension fetches included, outside the direct window below, calls the interp_*
// functions, which the bus defines (the single-step test runner links its own flat 16 MB memory
// instead, and whoever defines the calls defines the window too).
// The chipset runs the CPU one slice per raster line, lets running code see an interrupt within
// the line and reads how far into the slice the CPU is: through chip_hooks.cpu (chipset/chip_hooks.h).
#pragma once
#include <cstdint>

#include "chipset/chip_hooks.h"

// Memory the interpreter reads without a call: interp_direct_size bytes from address 0 at
// interp_direct_memory, big-endian, where a read has no side effect and returns what the read
// calls would (the machine's chip RAM; the runner's flat memory).
extern const uint8_t* const interp_direct_memory;
extern const uint32_t interp_direct_size;

uint32_t interp_read8(uint32_t address);
uint32_t interp_read16(uint32_t address);
uint32_t interp_read32(uint32_t address);
void interp_write8(uint32_t address, uint32_t value);
void interp_write16(uint32_t address, uint32_t value);
void interp_write32(uint32_t address, uint32_t value);

// A read of S bytes (1, 2 or 4) at a 24-bit address: from the direct window when it lies wholly
// inside, else through the calls.
template<int S> inline uint32_t interp_read(uint32_t address) {
    if (address + S <= interp_direct_size) {
        const uint8_t* p = interp_direct_memory + address;
        if constexpr (S == 1) return p[0];
        else if constexpr (S == 2) return uint32_t(p[0]) << 8 | p[1];
        else return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    if constexpr (S == 1) return interp_read8(address);
    else if constexpr (S == 2) return interp_read16(address);
    else return interp_read32(address);
}
