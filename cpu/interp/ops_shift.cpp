// Shifts and rotates: ASR, ASL, LSR, LSL, ROXR, ROXL, ROR, ROL. Register forms shift Dy by an
// immediate count (1-8) or by Dx mod 64 and cost 6 (.B, .W) or 8 (.L) plus 2 per count; memory
// forms shift one word by one bit for 8 plus the effective-address time. Results and flags
// as the Programmer's Reference Manual defines them for the MC68000, counts of 0 and beyond
// the operand width included.
#include "cpu/interp/ops_alu.h"

// Operation field tt of the opcode: arithmetic, logical, rotate through X, rotate.
enum class InterpShift { As = 0, Ls = 1, Rox = 2, Ro = 3 };

namespace {

// Shifts value (masked to S bytes) by count (0-63) and stores the flags. The last bit out is
// the carry; X follows it except for ROR and ROL, and a count of 0 leaves X alone.
template<InterpShift K, bool Left, int S> uint32_t shift_value(uint32_t value, uint32_t count) {
    CpuState& c = cpu_state;
    constexpr uint32_t W = S * 8;
    constexpr uint32_t mask = interp_size_mask<S>();
    uint32_t r = value;
    uint32_t carry = 0;  // bit 0: C
    c.v = 0;
    if (count == 0) {
        if constexpr (K == InterpShift::Rox) carry = c.x;
    } else if constexpr (K == InterpShift::As || K == InterpShift::Ls) {
        const uint64_t v = value;
        if constexpr (Left) {
            // Bit W - count is the last bit out; at count W bit 0, above it nothing.
            r = count < W ? uint32_t(v << count) & mask : 0;
            carry = count <= W ? uint32_t(v >> (W - count)) : 0;
            if constexpr (K == InterpShift::As) {
                // V: the sign changed at some step: the top count + 1 bits were not all equal,
                // or, from count W on, the value was not 0.
                if (count < W) {
                    const uint32_t top = uint32_t(uint64_t(mask) << (W - 1 - count)) & mask;
                    const uint32_t bits = value & top;
                    c.v = bits != 0 && bits != top;
                } else {
                    c.v = value != 0;
                }
            }
        } else if constexpr (K == InterpShift::Ls) {
            r = count < W ? value >> count : 0;
            carry = count <= W ? uint32_t(v >> (count - 1)) : 0;
        } else {
            // ASR: the sign fills the vacated bits; beyond W every bit is the sign.
            const uint32_t n = count < W ? count : W;
            const int64_t full = int32_t(interp_sext<S>(value));
            r = uint32_t(full >> n) & mask;
            carry = uint32_t(full >> (n - 1));
        }
        c.x = carry & 1;
    } else if constexpr (K == InterpShift::Rox) {
        // Rotates the W + 1 bits of X above the operand.
        const uint32_t n = count % (W + 1);
        uint64_t wide = (uint64_t(c.x) << W) | value;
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
    interp_set_nz<S>(r);
    return r;
}

}  // namespace

// Register form (M = Dn): count in bits 11-9 (000 = 8) or Dx mod 64 (RegCount), operand Dy;
// every counted bit costs 2 cycles, also beyond the width and for rotates reduced by the
// modulo. Memory form: one word shifted by one bit and written back to the same address.
template<InterpShift K, bool Left, InterpEa M, int S, bool RegCount> inline void interp_shift() {
    if constexpr (M == InterpEa::Dn) {
        CpuState& c = cpu_state;
        const uint32_t count = RegCount ? c.d[interp_rx()] & 63 : ((interp_rx() - 1) & 7) + 1;
        interp_cycles_left -= int32_t(count) << INTERP_SHIFT_BIT_SHIFT;
        const uint32_t y = interp_ry();
        interp_set_dreg<S>(y, shift_value<K, Left, S>(c.d[y] & interp_size_mask<S>(), count));
    } else {
        InterpOperand<M, 2> dst(interp_ry());
        dst.write(shift_value<K, Left, 2>(dst.read(), 1));
    }
}

template<InterpEa M, int S, bool R> void interp_op_asr() { interp_shift<InterpShift::As, false, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_asl() { interp_shift<InterpShift::As, true, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_lsr() { interp_shift<InterpShift::Ls, false, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_lsl() { interp_shift<InterpShift::Ls, true, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_roxr() { interp_shift<InterpShift::Rox, false, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_roxl() { interp_shift<InterpShift::Rox, true, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_ror() { interp_shift<InterpShift::Ro, false, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_rol() { interp_shift<InterpShift::Ro, true, M, S, R>(); }

namespace {

// 1110 ccc d ss k tt yyy (register) and 1110 0tt d11 eeeeee (memory).
template<InterpShift K, bool Left, class H> constexpr auto shift_list(H h) {
    InterpRecordList<13> list;
    constexpr uint32_t tt = uint32_t(K);
    constexpr uint32_t d = Left ? 0x100 : 0;
    interp_for_each_index<3>([&]<int I>() {
        constexpr int S = 1 << I;
        const int base = S == 4 ? 8 : 6;
        list.add(h.template operator()<InterpEa::Dn, S, false>(), 0xF1F8, 0xE000 | d | interp_size_bits(S) | tt << 3, base);
        list.add(h.template operator()<InterpEa::Dn, S, true>(), 0xF1F8, 0xE020 | d | interp_size_bits(S) | tt << 3, base);
    });
    interp_for_each_ea(interp_memory_alterable, [&]<InterpEa M>() {
        list.add_ea(h.template operator()<M, 2, false>(), 0xE0C0 | tt << 9 | d, M, 8 + interp_ea_time(M, 2));
    });
    return list;
}

constexpr auto asr_records =
    shift_list<InterpShift::As, false>([]<InterpEa M, int S, bool R>() { return interp_op_asr<M, S, R>; });
constexpr auto asl_records =
    shift_list<InterpShift::As, true>([]<InterpEa M, int S, bool R>() { return interp_op_asl<M, S, R>; });
constexpr auto lsr_records =
    shift_list<InterpShift::Ls, false>([]<InterpEa M, int S, bool R>() { return interp_op_lsr<M, S, R>; });
constexpr auto lsl_records =
    shift_list<InterpShift::Ls, true>([]<InterpEa M, int S, bool R>() { return interp_op_lsl<M, S, R>; });
constexpr auto roxr_records =
    shift_list<InterpShift::Rox, false>([]<InterpEa M, int S, bool R>() { return interp_op_roxr<M, S, R>; });
constexpr auto roxl_records =
    shift_list<InterpShift::Rox, true>([]<InterpEa M, int S, bool R>() { return interp_op_roxl<M, S, R>; });
constexpr auto ror_records =
    shift_list<InterpShift::Ro, false>([]<InterpEa M, int S, bool R>() { return interp_op_ror<M, S, R>; });
constexpr auto rol_records =
    shift_list<InterpShift::Ro, true>([]<InterpEa M, int S, bool R>() { return interp_op_rol<M, S, R>; });

}  // namespace

std::span<const OpcodeRecord> interp_records_asr() { return asr_records.span(); }
std::span<const OpcodeRecord> interp_records_asl() { return asl_records.span(); }
std::span<const OpcodeRecord> interp_records_lsr() { return lsr_records.span(); }
std::span<const OpcodeRecord> interp_records_lsl() { return lsl_records.span(); }
std::span<const OpcodeRecord> interp_records_roxr() { return roxr_records.span(); }
std::span<const OpcodeRecord> interp_records_roxl() { return roxl_records.span(); }
std::span<const OpcodeRecord> interp_records_ror() { return ror_records.span(); }
std::span<const OpcodeRecord> interp_records_rol() { return rol_records.span(); }
