// The MC68000's rules for results and condition codes, stated once: operand sizes, addition
// and subtraction, logic, the sixteen conditions, shifts and rotates, decimal arithmetic,
// multiply and divide, as the M68000 Family Programmer's Reference Manual defines them for the
// MC68000. The interpreter's handlers and translated code both call them. The flags (bytes of
// 0 or 1) live in any record with the members x, n, z, v, c: cpu_state for the interpreter, a
// host function's own copy for translated code. The CCR's packing stands with the SR's in
// cpu_state.h.
#pragma once
#include <cstdint>

#include "base/force_inline.h"
#include "cpu/cpu_state.h"

// ---- Operand sizes: 1, 2 or 4 bytes ---------------------------------------------------------

template<int S> constexpr uint32_t cpu_size_mask() { return S == 1 ? 0xFFu : S == 2 ? 0xFFFFu : 0xFFFFFFFFu; }
template<int S> constexpr int cpu_sign_bit() { return S * 8 - 1; }
template<int S> inline uint32_t cpu_sext(uint32_t v)
{
    if constexpr (S == 1) return uint32_t(int32_t(int8_t(v)));
    else if constexpr (S == 2) return uint32_t(int32_t(int16_t(v)));
    else return v;
}
// A byte or word result replaces only the low byte or word of a data register.
template<int S> inline void cpu_set_low(uint32_t& d, uint32_t value)
{
    if constexpr (S == 4) d = value;
    else d = (d & ~cpu_size_mask<S>()) | (value & cpu_size_mask<S>());
}

// ---- Condition codes of results ---------------------------------------------------------------

// N from the result's sign bit, Z from the result masked to the size.
template<int S, class Flags> FORCE_INLINE void cpu_set_nz(Flags& f, uint32_t result)
{
    f.n = (result >> cpu_sign_bit<S>()) & 1;
    f.z = (result & cpu_size_mask<S>()) == 0;
}
// Moves, logic, multiplies, TST: N and Z from the result, V and C cleared, X unchanged.
template<int S, class Flags> FORCE_INLINE void cpu_logic_flags(Flags& f, uint32_t result)
{
    cpu_set_nz<S>(f, result);
    f.v = 0;
    f.c = 0;
}

// How an addition or subtraction treats Z and X: plain (Z from the result), with X in (ADDX,
// SUBX, NEGX: X joins the operation and Z is only ever cleared), or compare (X untouched).
enum class CpuCarry { Plain, Extend, Compare };

// The flags of an addition or subtraction of size S with result r: C (and X) the carry or
// borrow, V the signed overflow, N and Z from r.
template<int S, CpuCarry K, class Flags>
FORCE_INLINE void cpu_set_arith_flags(Flags& c, uint32_t carry, uint32_t overflow, uint32_t r)
{
    c.c = uint8_t(carry);
    if constexpr (K != CpuCarry::Compare) c.x = uint8_t(carry);
    c.v = uint8_t(overflow);
    c.n = uint8_t(r >> cpu_sign_bit<S>());
    if constexpr (K == CpuCarry::Extend) c.z &= uint8_t(r == 0);
    else c.z = r == 0;
}

// d + s (+ X) on operands already masked to the size; returns the masked result. The carry out
// of the size is bit 8 of the 9-bit sum for a byte, bit 16 of the 17-bit sum for a word, bit 32
// of the 33-bit sum for a long; V is set when both operands have one sign and the result the
// other.
template<int S, CpuCarry K = CpuCarry::Plain, class Flags> FORCE_INLINE uint32_t cpu_add(Flags& c, uint32_t d, uint32_t s)
{
    constexpr int top = cpu_sign_bit<S>();
    const uint32_t x = K == CpuCarry::Extend ? c.x : 0;
    const uint64_t sum = uint64_t(d) + s + x;
    const uint32_t r = uint32_t(sum) & cpu_size_mask<S>();
    cpu_set_arith_flags<S, K>(c, uint32_t(sum >> (top + 1)) & 1, (((s ^ r) & (d ^ r)) >> top) & 1, r);
    return r;
}

// d - s (- X), as cpu_add: a borrow sets C (and X). The difference of the masked operands,
// worked in 64 bits, has bit 8, 16 or 32 set exactly when it borrowed. V is set when the
// operands differ in sign and the result's sign differs from d's.
template<int S, CpuCarry K = CpuCarry::Plain, class Flags> FORCE_INLINE uint32_t cpu_sub(Flags& c, uint32_t d, uint32_t s)
{
    constexpr int top = cpu_sign_bit<S>();
    const uint32_t x = K == CpuCarry::Extend ? c.x : 0;
    const uint64_t diff = uint64_t(d) - s - x;
    const uint32_t r = uint32_t(diff) & cpu_size_mask<S>();
    cpu_set_arith_flags<S, K>(c, uint32_t(diff >> (top + 1)) & 1, (((s ^ d) & (r ^ d)) >> top) & 1, r);
    return r;
}

// ---- Conditions ---------------------------------------------------------------------------------

// The sixteen conditions of Bcc, DBcc and Scc (opcode bits 11-8): T, F, HI, LS, CC, CS, NE, EQ,
// VC, VS, PL, MI, GE, LT, GT, LE.
template<int Cc, class Flags> FORCE_INLINE bool cpu_condition(const Flags& c)
{
    const bool C = c.c, Z = c.z, V = c.v, N = c.n;
    if constexpr (Cc == 0) return true;
    else if constexpr (Cc == 1) return false;
    else if constexpr (Cc == 2) return !C && !Z;
    else if constexpr (Cc == 3) return C || Z;
    else if constexpr (Cc == 4) return !C;
    else if constexpr (Cc == 5) return C;
    else if constexpr (Cc == 6) return !Z;
    else if constexpr (Cc == 7) return Z;
    else if constexpr (Cc == 8) return !V;
    else if constexpr (Cc == 9) return V;
    else if constexpr (Cc == 10) return !N;
    else if constexpr (Cc == 11) return N;
    else if constexpr (Cc == 12) return N == V;
    else if constexpr (Cc == 13) return N != V;
    else if constexpr (Cc == 14) return N == V && !Z;
    else return N != V || Z;
}

// DBcc's count, once its condition is false: the low word of the counter goes down by one, and
// the branch is taken unless it went from 0 to 0xFFFF.
inline bool cpu_count_down(uint32_t& counter)
{
    const uint32_t count = (counter - 1) & 0xFFFF;
    cpu_set_low<2>(counter, count);
    return count != 0xFFFF;
}

// ---- Bit operations ----------------------------------------------------------------------------

// BTST, BCHG, BCLR, BSET on a value with one bit set in `bit` (the bit number taken modulo 32
// on a data register, modulo 8 on a memory byte): Z is the tested bit inverted, the other flags
// are unchanged; the result has the bit as the operation leaves it.
enum class CpuBit { Tst, Chg, Clr, Set };
template<CpuBit K, class Flags> inline uint32_t cpu_bit(Flags& f, uint32_t value, uint32_t bit)
{
    f.z = (value & bit) == 0;
    if constexpr (K == CpuBit::Chg) return value ^ bit;
    else if constexpr (K == CpuBit::Clr) return value & ~bit;
    else if constexpr (K == CpuBit::Set) return value | bit;
    else return value;
}

// CHK's flags when the value lies within its bound (0 up to the bound): Z from the value, V and
// C cleared, N unchanged.
template<class Flags> inline void cpu_chk_flags(Flags& f, int32_t value)
{
    f.z = value == 0;
    f.v = 0;
    f.c = 0;
}

// ---- Shifts and rotates -------------------------------------------------------------------------

// Operation field of the shift opcodes: arithmetic, logical, rotate through X, rotate.
enum class CpuShift { As = 0, Ls = 1, Rox = 2, Ro = 3 };

// Shifts value (masked to S bytes) by count (0-63) and stores the flags. The last bit out is
// the carry; X follows it except for ROR and ROL, and a count of 0 leaves X alone (ROXL and
// ROXR then copy X into C). ASL's V: the sign changed at some step.
template<CpuShift K, bool Left, int S, class Flags>
inline uint32_t cpu_shift(Flags& c, uint32_t value, uint32_t count)
{
    constexpr uint32_t W = S * 8;
    constexpr uint32_t mask = cpu_size_mask<S>();
    uint32_t r = value;
    uint32_t carry = 0;  // bit 0: C
    uint8_t overflow = 0;
    if (count == 0) {
        if constexpr (K == CpuShift::Rox) carry = c.x;
    } else if constexpr (K == CpuShift::As || K == CpuShift::Ls) {
        const uint64_t v = value;
        if constexpr (Left) {
            // Bit W - count is the last bit out; at count W bit 0, above it nothing.
            r = count < W ? uint32_t(v << count) & mask : 0;
            carry = count <= W ? uint32_t(v >> (W - count)) : 0;
            if constexpr (K == CpuShift::As) {
                // The top count + 1 bits were not all equal, or, from count W on, the value
                // was not 0.
                if (count < W) {
                    const uint32_t top = uint32_t(uint64_t(mask) << (W - 1 - count)) & mask;
                    const uint32_t bits = value & top;
                    overflow = bits != 0 && bits != top;
                } else {
                    overflow = value != 0;
                }
            }
        } else if constexpr (K == CpuShift::Ls) {
            r = count < W ? value >> count : 0;
            carry = count <= W ? uint32_t(v >> (count - 1)) : 0;
        } else {
            // ASR: the sign fills the vacated bits; beyond W every bit is the sign.
            const uint32_t n = count < W ? count : W;
            const int64_t full = int32_t(cpu_sext<S>(value));
            r = uint32_t(full >> n) & mask;
            carry = uint32_t(full >> (n - 1));
        }
        c.x = carry & 1;
    } else if constexpr (K == CpuShift::Rox) {
        // Rotates the W + 1 bits of X above the operand.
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
    c.v = overflow;
    c.c = carry & 1;
    cpu_set_nz<S>(c, r);
    return r;
}

// ---- Decimal arithmetic on packed BCD bytes --------------------------------------------------
// C and X are the decimal carry or borrow; Z is cleared by a nonzero result and otherwise kept.
// The manual leaves N and V undefined and says nothing of digits above 9: both follow the
// correction steps below.

// ABCD: d + s + X. The low digit is corrected by 6 above 9; a sum above 0x99 carries and loses
// 0xA0. V is bit 7 of the sum without the bits of the uncorrected low digit (so V = N).
template<class Flags> inline uint32_t cpu_abcd(Flags& c, uint32_t d, uint32_t s)
{
    const uint32_t low = (s & 0x0F) + (d & 0x0F) + c.x;
    uint32_t sum = (s & 0xF0) + (d & 0xF0) + (low > 9 ? low + 6 : low);
    const bool carry = sum > 0x99;
    if (carry) sum -= 0xA0;
    c.c = carry;
    c.x = carry;
    c.n = (sum >> 7) & 1;
    c.v = ((sum & ~low) >> 7) & 1;
    c.z &= uint8_t((sum & 0xFF) == 0);
    return sum & 0xFF;
}

// SBCD: d - s - X. A low digit above 9 as an unsigned number (any borrow) loses 6; a result
// above 0x99 as an unsigned number (any borrow) borrows and gains 0xA0. V is bit 7 of the byte
// without the bits of the uncorrected low digit, so 0 whenever the low digit borrowed.
template<class Flags> inline uint32_t cpu_sbcd(Flags& c, uint32_t d, uint32_t s)
{
    const uint32_t low = (d & 0x0F) - (s & 0x0F) - c.x;
    uint32_t diff = (d & 0xF0) - (s & 0xF0) + (low > 9 ? low - 6 : low);
    const bool borrow = diff > 0x99;
    if (borrow) diff += 0xA0;
    const uint32_t r = diff & 0xFF;
    c.c = borrow;
    c.x = borrow;
    c.n = uint8_t(r >> 7);
    c.v = ((r & ~low) >> 7) & 1;
    c.z &= uint8_t(r == 0);
    return r;
}

// NBCD: 0 - d - X as a decimal number, from r = 0x9A - d - X. When r is 0x9A (d 0, X clear)
// there is nothing to write, not even to memory: C = X = V = 0 and N is 1 (taken from 0x9A);
// false. Otherwise a low digit of 0xA carries into the high digit, C = X = 1, V is set when the
// correction turned bit 7 on, and the result is in `result`.
template<class Flags> inline bool cpu_nbcd(Flags& c, uint32_t d, uint32_t& result)
{
    const uint32_t r = (0x9A - d - c.x) & 0xFF;
    const bool written = r != 0x9A;
    result = !written ? 0 : (r & 0x0F) == 0x0A ? (r + 0x10) & 0xF0 : r;
    c.c = written;
    c.x = written;
    c.n = written ? uint8_t(result >> 7) : 1;
    c.v = written ? ((~r & result) >> 7) & 1 : 0;
    c.z &= uint8_t(result == 0);
    return written;
}

// ---- Multiply and divide ----------------------------------------------------------------------

// MULU and MULS <ea>,Dx: 16 x 16 bits into all of Dx; N and Z from the product, V = C = 0.
template<class Flags> inline void cpu_mulu(Flags& f, uint32_t& d, uint32_t source)
{
    d = (d & 0xFFFF) * (source & 0xFFFF);
    cpu_logic_flags<4>(f, d);
}
template<class Flags> inline void cpu_muls(Flags& f, uint32_t& d, uint32_t source)
{
    d = uint32_t(int32_t(int16_t(d)) * int32_t(int16_t(source)));
    cpu_logic_flags<4>(f, d);
}

// DIVU <ea>,Dx with a divisor that is not 0 (0 takes the zero-divide exception first): a
// quotient above 0xFFFF sets V and changes nothing else (N, Z and C are kept). Otherwise
// Dx = remainder:quotient, N from bit 15 and Z from the quotient, V = C = 0.
template<class Flags> inline void cpu_divu(Flags& f, uint32_t& d, uint32_t divisor)
{
    const uint32_t quotient = d / divisor;
    if (quotient > 0xFFFF) {
        f.v = 1;
        return;
    }
    d = (d % divisor) << 16 | quotient;
    cpu_logic_flags<2>(f, quotient);
}
// DIVS: signed; the quotient is truncated toward zero and the remainder takes the dividend's
// sign. Overflow (a quotient outside -32768..32767, 0x80000000 / -1 among them) as DIVU.
// Worked in 64 bits, so no host division can overflow.
template<class Flags> inline void cpu_divs(Flags& f, uint32_t& d, uint32_t divisor_word)
{
    const int64_t divisor = int16_t(divisor_word);
    const int64_t dividend = int32_t(d);
    const int64_t quotient = dividend / divisor;
    if (quotient < -32768 || quotient > 32767) {
        f.v = 1;
        return;
    }
    const uint32_t q = uint32_t(quotient) & 0xFFFF;
    d = uint32_t(dividend % divisor) << 16 | q;
    cpu_logic_flags<2>(f, q);
}
