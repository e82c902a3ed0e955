// What host functions written by tools/translate use besides the 68000's rules (cpu/alu.h):
// memory and cycle glue. Reads of chip RAM are direct with one bound test; writes take the
// bus's own inline path for chip RAM, and its calls for everything else. `cy` is the host
// function's running cycle count: it is stored into cpu_state before any call and read back
// after it.
#pragma once
#include <cstdint>

#include "base/force_inline.h"

#include "chipset/bus.h"
#include "cpu/alu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/hooks.h"
#include "cpu/recomp/recomp_runtime.h"

// ---- memory ----

// address & $FFFFFF from chip RAM while all S bytes lie in it (odd addresses as they are), else
// through the bus with the cycle count stored around the call.
template<int S> FORCE_INLINE uint32_t rc_read(uint32_t address, int64_t& cy)
{
    uint32_t a = address & 0xFFFFFF;
    if (__builtin_expect(a <= CHIP_RAM_SIZE - S, 1)) {
        if constexpr (S == 1) return chip_ram[a];
        else if constexpr (S == 2) return uint32_t(chip_ram[a]) << 8 | chip_ram[a + 1];
        else
            return uint32_t(chip_ram[a]) << 24 | uint32_t(chip_ram[a + 1]) << 16 | uint32_t(chip_ram[a + 2]) << 8 |
                   chip_ram[a + 3];
    }
    cpu_state.cycles = cy;
    uint32_t v;
    if constexpr (S == 1) v = bus_read8(a);
    else if constexpr (S == 2) v = bus_read16(a);
    else v = bus_read32(a);
    cy = cpu_state.cycles;
    return v;
}
template<int S> FORCE_INLINE void rc_write(uint32_t address, uint32_t value, int64_t& cy)
{
    if (__builtin_expect(bus_write_chip_ram<S>(address, value), 1)) return;
    cpu_state.cycles = cy;
    if constexpr (S == 1) bus_write8(address, uint8_t(value));
    else if constexpr (S == 2) bus_write16(address, uint16_t(value));
    else bus_write32(address, value);
    cy = cpu_state.cycles;
}

// True once a page of the running function's code (count pages from first, all compared and
// clean when the dispatcher entered it) has been marked by a write: the function leaves then,
// and the dispatcher compares the page before any more of it runs translated.
FORCE_INLINE bool rc_code_written(uint32_t first, uint32_t count)
{
    uint8_t marked = 0;
    for (uint32_t p = first; p < first + count; p++) marked |= code_page_dirty[p];
    return marked != 0;
}

// ---- condition codes ----

// A host function's own copy of the condition codes, loaded when it is entered and stored
// when it leaves; the rules of cpu/alu.h work on it as on cpu_state.
struct RcFlags {
    uint8_t x, n, z, v, c;
};
inline RcFlags rc_load_flags()
{
    const CpuState& c = cpu_state;
    return {c.x, c.n, c.z, c.v, c.c};
}
inline void rc_store_flags(const RcFlags& f)
{
    CpuState& c = cpu_state;
    c.x = f.x;
    c.n = f.n;
    c.z = f.z;
    c.v = f.v;
    c.c = f.c;
}
// The SR with the function's own condition codes.
inline uint32_t rc_sr(const RcFlags& f) { return (cpu_compose_sr() & ~0x1Fu) | cpu_ccr(f); }
