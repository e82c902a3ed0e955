#include "cpu/recomp/recomp_runtime.h"

#include "cpu/cpu_state.h"

namespace {

inline uint8_t bit(uint32_t value, int n) { return uint8_t((value >> n) & 1); }

// N, Z, V and C of dst - src at a width of `bits`; V: operands of different sign and the
// result's sign differs from dst's.
inline uint32_t subtract_flags(uint32_t src, uint32_t dst, int bits)
{
    uint32_t mask = (1u << bits) - 1;
    src &= mask;
    dst &= mask;
    uint32_t r = (dst - src) & mask;
    CpuState& c = cpu_state;
    c.n = bit(r, bits - 1);
    c.z = r == 0;
    c.v = bit((src ^ dst) & (dst ^ r), bits - 1);
    c.c = src > dst;
    return r;
}

inline uint32_t add_flags(uint32_t a, uint32_t b, int bits)
{
    uint32_t mask = (1u << bits) - 1;
    a &= mask;
    b &= mask;
    uint32_t sum = a + b;
    CpuState& c = cpu_state;
    c.c = c.x = bit(sum, bits);
    sum &= mask;
    c.n = bit(sum, bits - 1);
    c.z = sum == 0;
    c.v = bit((a ^ sum) & (b ^ sum), bits - 1);
    return sum;
}

// LSL at a width of `bits` (16 or 32) with the count already reduced to 0-63.
inline uint32_t shift_left(uint32_t value, uint32_t count, int bits)
{
    uint64_t mask = (uint64_t(1) << bits) - 1;
    uint64_t v = value & mask;
    CpuState& c = cpu_state;
    uint32_t r = count < uint32_t(bits) ? uint32_t((v << count) & mask) : 0;
    if (count == 0) c.c = 0;   // X unaffected by a zero count
    else c.c = c.x = count <= uint32_t(bits) ? uint8_t((v >> (bits - count)) & 1) : 0;
    c.n = uint8_t(r >> (bits - 1) & 1);
    c.z = r == 0;
    c.v = 0;
    return r;
}

}  // namespace

void recomp_cmp_b(uint32_t src, uint32_t dst) { subtract_flags(src, dst, 8); }
uint32_t recomp_cmp_w(uint32_t src, uint32_t dst) { return subtract_flags(src, dst, 16); }

uint32_t recomp_add_b(uint32_t a, uint32_t b) { return add_flags(a, b, 8); }
uint32_t recomp_add_w(uint32_t a, uint32_t b) { return add_flags(a, b, 16); }

uint32_t recomp_sub_b(uint32_t src, uint32_t dst)
{
    uint32_t r = subtract_flags(src, dst, 8);
    cpu_state.x = cpu_state.c;
    return r;
}

uint32_t recomp_sub_w(uint32_t src, uint32_t dst)
{
    uint32_t r = subtract_flags(src, dst, 16);
    cpu_state.x = cpu_state.c;
    return r;
}

uint32_t recomp_subx_l(uint32_t src, uint32_t dst)
{
    // SUBX: Z is only ever cleared, so a multi-precision chain tests zero over all its longs.
    CpuState& c = cpu_state;
    uint64_t wide = uint64_t(dst) - uint64_t(src) - c.x;
    uint32_t r = uint32_t(wide);
    c.n = bit(r, 31);
    if (r != 0) c.z = 0;
    c.v = bit((src ^ dst) & (dst ^ r), 31);
    c.c = c.x = uint8_t((wide >> 32) & 1);
    return r;
}

uint32_t recomp_neg_w(uint32_t value)
{
    CpuState& c = cpu_state;
    value &= 0xFFFF;
    uint32_t r = (0 - value) & 0xFFFF;
    c.n = bit(r, 15);
    c.z = r == 0;
    c.v = value == 0x8000;
    c.c = c.x = value != 0;
    return r;
}

uint32_t recomp_lsl_w(uint32_t value, uint32_t count) { return shift_left(value, count, 16); }
uint32_t recomp_lsl_l(uint32_t value, uint32_t count) { return shift_left(value, count, 32); }

uint32_t recomp_asl_w(uint32_t value, uint32_t count)
{
    // ASL differs from LSL only in V: set when the sign bit changed at any step, that is when
    // the top count+1 bits of the operand are neither all 0 nor all 1.
    CpuState& c = cpu_state;
    value &= 0xFFFF;
    if (count == 0) {
        c.n = bit(value, 15);
        c.z = value == 0;
        c.v = 0;
        c.c = 0;
        return value;
    }
    if (count >= 16) {
        c.n = 0;
        c.z = 1;
        c.v = value != 0;
        c.c = c.x = count == 16 ? bit(value, 0) : 0;
        return 0;
    }
    uint32_t r = (value << count) & 0xFFFF;
    uint32_t top = (0xFFFFu << (15 - count)) & 0xFFFF;
    c.n = bit(r, 15);
    c.z = r == 0;
    c.v = (value & top) != 0 && (value & top) != top;
    c.c = c.x = bit(value, 16 - int(count));
    return r;
}

uint32_t recomp_get_sr() { return cpu_compose_sr(); }
void recomp_set_sr(uint32_t value) { cpu_split_sr(uint16_t(value)); }

uint32_t recomp_pop32()
{
    uint32_t value = recomp_read32(cpu_state.a[7]);
    cpu_state.a[7] += 4;
    return value;
}
