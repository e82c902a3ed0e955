// Inline pieces of translated code: the operand accesses and condition-code formulas that host
// functions written by tools/translate inline into their bodies. They compute exactly what the
// interpreter's handlers compute (cpu/interp), with the flags as CpuState's 0/1 bytes. Reads of
// chip RAM are direct with one bound test; every write goes through the bus. `cy` is the host
// function's running cycle count: it is stored into cpu_state before any call and read back.
#pragma once
#include <cstdint>

#include "chipset/bus.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/recomp_runtime.h"

// ---- sizes (1, 2, 4 bytes) ----

template<int S> constexpr uint32_t rc_mask() { return S == 1 ? 0xFFu : S == 2 ? 0xFFFFu : 0xFFFFFFFFu; }
template<int S> constexpr int rc_bits() { return S * 8; }
template<int S> inline uint32_t rc_sext(uint32_t v)
{
    if constexpr (S == 1) return uint32_t(int32_t(int8_t(v)));
    else if constexpr (S == 2) return uint32_t(int32_t(int16_t(v)));
    else return v;
}
template<int S> inline uint8_t rc_sign(uint32_t v) { return uint8_t((v >> (rc_bits<S>() - 1)) & 1); }
// A byte or word result replaces only the low byte or word of a data register.
template<int S> inline void rc_set_d(uint32_t& d, uint32_t value)
{
    if constexpr (S == 4) d = value;
    else d = (d & ~rc_mask<S>()) | (value & rc_mask<S>());
}
// Index of d8(An,Xn) and d8(PC,Xn): the whole register, or its low word sign-extended.
inline uint32_t rc_index_w(uint32_t r) { return uint32_t(int32_t(int16_t(r))); }

// ---- memory ----

// address & $FFFFFF from chip RAM while all S bytes lie in it (odd addresses as they are), else
// through the bus with the cycle count stored around the call.
template<int S> inline uint32_t rc_read(uint32_t address, int64_t& cy)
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
template<int S> inline void rc_write(uint32_t address, uint32_t value, int64_t& cy)
{
    cpu_state.cycles = cy;
    if constexpr (S == 1) bus_write8(address, uint8_t(value));
    else if constexpr (S == 2) bus_write16(address, uint16_t(value));
    else bus_write32(address, value);
    cy = cpu_state.cycles;
}
inline void rc_push32(uint32_t value, int64_t& cy)
{
    cpu_state.a[7] -= 4;
    rc_write<4>(cpu_state.a[7], value, cy);
}

// ---- condition codes ----

template<int S> inline void rc_nz(uint32_t r)
{
    cpu_state.n = rc_sign<S>(r);
    cpu_state.z = (r & rc_mask<S>()) == 0;
}
// Moves and logic: N and Z from the result, V = C = 0, X unchanged.
template<int S> inline void rc_logic(uint32_t r)
{
    rc_nz<S>(r);
    cpu_state.v = 0;
    cpu_state.c = 0;
}

// d + s (+ X) on operands masked to the size: C = X = the carry out of the size, V the signed
// overflow; with X in (ADDX) Z is only ever cleared.
template<int S, bool Extend = false> inline uint32_t rc_add(uint32_t d, uint32_t s)
{
    CpuState& c = cpu_state;
    uint64_t sum = uint64_t(d) + s + (Extend ? c.x : 0);
    uint32_t r = uint32_t(sum) & rc_mask<S>();
    c.c = c.x = uint8_t((sum >> rc_bits<S>()) & 1);
    c.v = rc_sign<S>((s ^ r) & (d ^ r));
    c.n = rc_sign<S>(r);
    if (Extend) {
        if (r) c.z = 0;
    } else {
        c.z = r == 0;
    }
    return r;
}
// d - s (- X): C (and X unless comparing) = the borrow, V the signed overflow.
template<int S, bool Extend = false, bool Compare = false> inline uint32_t rc_sub(uint32_t d, uint32_t s)
{
    CpuState& c = cpu_state;
    uint64_t diff = uint64_t(d) - s - (Extend ? c.x : 0);
    uint32_t r = uint32_t(diff) & rc_mask<S>();
    c.c = uint8_t((diff >> rc_bits<S>()) & 1);
    if (!Compare) c.x = c.c;
    c.v = rc_sign<S>((s ^ d) & (r ^ d));
    c.n = rc_sign<S>(r);
    if (Extend) {
        if (r) c.z = 0;
    } else {
        c.z = r == 0;
    }
    return r;
}
template<int S> inline void rc_cmp(uint32_t d, uint32_t s) { rc_sub<S, false, true>(d, s); }

// The sixteen conditions of Bcc, DBcc and Scc.
template<int Cc> inline bool rc_cond()
{
    const CpuState& c = cpu_state;
    if constexpr (Cc == 0) return true;
    else if constexpr (Cc == 1) return false;
    else if constexpr (Cc == 2) return !c.c && !c.z;
    else if constexpr (Cc == 3) return c.c || c.z;
    else if constexpr (Cc == 4) return !c.c;
    else if constexpr (Cc == 5) return c.c;
    else if constexpr (Cc == 6) return !c.z;
    else if constexpr (Cc == 7) return c.z;
    else if constexpr (Cc == 8) return !c.v;
    else if constexpr (Cc == 9) return c.v;
    else if constexpr (Cc == 10) return !c.n;
    else if constexpr (Cc == 11) return c.n;
    else if constexpr (Cc == 12) return c.n == c.v;
    else if constexpr (Cc == 13) return c.n != c.v;
    else if constexpr (Cc == 14) return c.n == c.v && !c.z;
    else return c.n != c.v || c.z;
}

// X, N, Z, V, C from bits 4-0; the condition-code byte 000XNZVC.
inline void rc_set_ccr(uint32_t v)
{
    CpuState& c = cpu_state;
    c.x = (v >> 4) & 1;
    c.n = (v >> 3) & 1;
    c.z = (v >> 2) & 1;
    c.v = (v >> 1) & 1;
    c.c = v & 1;
}
inline uint32_t rc_ccr()
{
    const CpuState& c = cpu_state;
    return uint32_t(c.x << 4 | c.n << 3 | c.z << 2 | c.v << 1 | c.c);
}

// ---- shifts and rotates (count 0-63; register counts arrive reduced) ----

enum class RcShift { As, Ls, Rox, Ro };

// The value masked to S bytes shifted by count; C is the last bit out, X follows it except for
// ROR/ROL and a zero count; ASL's V is set when the sign changed at any step.
template<RcShift K, bool Left, int S> inline uint32_t rc_shift(uint32_t value, uint32_t count)
{
    CpuState& c = cpu_state;
    constexpr uint32_t W = S * 8;
    constexpr uint32_t mask = rc_mask<S>();
    uint32_t r = value;
    uint32_t carry = 0;
    c.v = 0;
    if (count == 0) {
        if constexpr (K == RcShift::Rox) carry = c.x;
    } else if constexpr (K == RcShift::As || K == RcShift::Ls) {
        const uint64_t v = value;
        if constexpr (Left) {
            r = count < W ? uint32_t(v << count) & mask : 0;
            carry = count <= W ? uint32_t(v >> (W - count)) : 0;
            if constexpr (K == RcShift::As) {
                if (count < W) {
                    const uint32_t top = uint32_t(uint64_t(mask) << (W - 1 - count)) & mask;
                    const uint32_t bits = value & top;
                    c.v = bits != 0 && bits != top;
                } else {
                    c.v = value != 0;
                }
            }
        } else if constexpr (K == RcShift::Ls) {
            r = count < W ? value >> count : 0;
            carry = count <= W ? uint32_t(v >> (count - 1)) : 0;
        } else {
            const uint32_t n = count < W ? count : W;
            const int64_t full = int32_t(rc_sext<S>(value));
            r = uint32_t(full >> n) & mask;
            carry = uint32_t(full >> (n - 1));
        }
        c.x = carry & 1;
    } else if constexpr (K == RcShift::Rox) {
        const uint32_t n = count % (W + 1);
        uint64_t wide = (uint64_t(c.x & 1) << W) | value;
        if (n) {
            const uint32_t left = Left ? n : W + 1 - n;
            wide = ((wide << left) | (wide >> (W + 1 - left))) & ((uint64_t(1) << (W + 1)) - 1);
        }
        r = uint32_t(wide) & mask;
        carry = uint32_t(wide >> W);
        c.x = carry & 1;
    } else {
        const uint32_t n = count % W;
        if (n) r = Left ? ((value << n) | (value >> (W - n))) & mask : ((value >> n) | (value << (W - n))) & mask;
        carry = Left ? r : r >> (W - 1);
    }
    c.c = carry & 1;
    rc_nz<S>(r);
    return r;
}

// ---- decimal ----

inline uint32_t rc_abcd(uint32_t d, uint32_t s)
{
    CpuState& c = cpu_state;
    const uint32_t low = (s & 0x0F) + (d & 0x0F) + c.x;
    uint32_t sum = (s & 0xF0) + (d & 0xF0) + (low > 9 ? low + 6 : low);
    const bool carry = sum > 0x99;
    if (carry) sum -= 0xA0;
    c.c = c.x = carry;
    c.n = (sum >> 7) & 1;
    c.v = ((sum & ~low) >> 7) & 1;
    if (sum & 0xFF) c.z = 0;
    return sum & 0xFF;
}
inline uint32_t rc_sbcd(uint32_t d, uint32_t s)
{
    CpuState& c = cpu_state;
    const uint32_t low = (d & 0x0F) - (s & 0x0F) - c.x;
    uint32_t diff = (d & 0xF0) - (s & 0xF0) + (low > 9 ? low - 6 : low);
    const bool borrow = diff > 0x99;
    if (borrow) diff += 0xA0;
    const uint32_t r = diff & 0xFF;
    c.c = c.x = borrow;
    c.n = (r >> 7) & 1;
    c.v = ((r & ~low) >> 7) & 1;
    if (r) c.z = 0;
    return r;
}
// NBCD: false when nothing is to be written (operand 0 with X clear).
inline bool rc_nbcd(uint32_t d, uint32_t& result)
{
    CpuState& c = cpu_state;
    const uint32_t r = (0x9A - d - c.x) & 0xFF;
    if (r == 0x9A) {
        c.c = c.x = 0;
        c.v = 0;
        c.n = 1;
        return false;
    }
    result = (r & 0x0F) == 0x0A ? (r + 0x10) & 0xF0 : r;
    c.c = c.x = 1;
    c.n = (result >> 7) & 1;
    c.v = ((~r & result) >> 7) & 1;
    if (result) c.z = 0;
    return true;
}

// ---- division (the divisor is known not to be 0) ----

// DIVU: a quotient above $FFFF sets V and changes nothing else.
inline void rc_divu(uint32_t& d, uint32_t divisor)
{
    const uint32_t quotient = d / divisor;
    if (quotient > 0xFFFF) {
        cpu_state.v = 1;
        return;
    }
    d = (d % divisor) << 16 | quotient;
    rc_logic<2>(quotient);
}
// DIVS: truncated toward zero, the remainder with the dividend's sign; worked in 64 bits.
inline void rc_divs(uint32_t& d, uint32_t divisor_word)
{
    const int64_t divisor = int16_t(divisor_word);
    const int64_t dividend = int32_t(d);
    const int64_t quotient = dividend / divisor;
    if (quotient < -32768 || quotient > 32767) {
        cpu_state.v = 1;
        return;
    }
    const uint32_t q = uint32_t(quotient) & 0xFFFF;
    d = uint32_t(dividend % divisor) << 16 | q;
    rc_logic<2>(q);
}
