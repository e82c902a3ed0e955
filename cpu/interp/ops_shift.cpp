// Shifts and rotates: ASR, ASL, LSR, LSL, ROXR, ROXL, ROR, ROL. Register forms shift Dy by an
// immediate count (1-8) or by Dx mod 64 and cost 6 (.B, .W) or 8 (.L) plus 2 per count; memory
// forms shift one word by one bit for 8 plus the effective-address time. Results and flags by
// the rules of cpu/alu.h.
#include "cpu/interp/ops_alu.h"

// Register form (M = Dn): count in bits 11-9 (000 = 8) or Dx mod 64 (RegCount), operand Dy;
// every counted bit costs 2 cycles, also beyond the width and for rotates reduced by the
// modulo. Memory form: one word shifted by one bit and written back to the same address.
template<CpuShift K, bool Left, InterpEa M, int S, bool RegCount> inline void interp_shift() {
    CpuState& c = cpu_state;
    if constexpr (M == InterpEa::Dn) {
        const uint32_t count = RegCount ? c.d[interp_rx()] & 63 : ((interp_rx() - 1) & 7) + 1;
        interp.interp_cycles_left -= int32_t(count) << INTERP_SHIFT_BIT_SHIFT;
        uint32_t& d = c.d[interp_ry()];
        cpu_set_low<S>(d, cpu_shift<K, Left, S>(c, d & cpu_size_mask<S>(), count));
    } else {
        InterpOperand<M, 2> dst(interp_ry());
        dst.write(cpu_shift<K, Left, 2>(c, dst.read(), 1));
    }
}

template<InterpEa M, int S, bool R> void interp_op_asr() { interp_shift<CpuShift::As, false, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_asl() { interp_shift<CpuShift::As, true, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_lsr() { interp_shift<CpuShift::Ls, false, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_lsl() { interp_shift<CpuShift::Ls, true, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_roxr() { interp_shift<CpuShift::Rox, false, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_roxl() { interp_shift<CpuShift::Rox, true, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_ror() { interp_shift<CpuShift::Ro, false, M, S, R>(); }
template<InterpEa M, int S, bool R> void interp_op_rol() { interp_shift<CpuShift::Ro, true, M, S, R>(); }

namespace {

// Register forms: count in bits 11-9 ("imm", the count as quick data) or in Dx ("reg"),
// operand Dy; memory form: one word.
template<class H> constexpr auto shift_list(H h, InterpOp op, const char* imm, const char* reg, const char* memory) {
    InterpRecordList<13> list;
    interp_for_each_index<3>([&]<int I>() {
        constexpr int S = 1 << I;
        const int base = S == 4 ? 8 : 6;
        list.add(h.template operator()<InterpEa::Dn, S, false>(), imm,
                 {op, S, interp_quick3_operand(), interp_ry_operand(InterpEa::Dn)}, base);
        list.add(h.template operator()<InterpEa::Dn, S, true>(), reg,
                 {op, S, interp_rx_operand(InterpEa::Dn), interp_ry_operand(InterpEa::Dn)}, base);
    });
    interp_for_each_ea(interp_memory_alterable, [&]<InterpEa M>() {
        list.add(h.template operator()<M, 2, false>(), memory, {op, 2, {}, interp_ea_operand(M)}, 8 + interp_ea_time(M, 2));
    });
    return list;
}

// Register forms 1110 ccc d ss i tt yyy, memory forms 1110 0tt d11 eeeeee: tt the operation,
// d the direction (1 left), i the count's place (1 Dx).
constexpr auto asr_records = shift_list([]<InterpEa M, int S, bool R>() { return interp_op_asr<M, S, R>; }, InterpOp::Asr,
                                        "1110 ---0 ss00 0yyy", "1110 xxx0 ss10 0yyy", "1110 0000 11ee eeee");
constexpr auto asl_records = shift_list([]<InterpEa M, int S, bool R>() { return interp_op_asl<M, S, R>; }, InterpOp::Asl,
                                        "1110 ---1 ss00 0yyy", "1110 xxx1 ss10 0yyy", "1110 0001 11ee eeee");
constexpr auto lsr_records = shift_list([]<InterpEa M, int S, bool R>() { return interp_op_lsr<M, S, R>; }, InterpOp::Lsr,
                                        "1110 ---0 ss00 1yyy", "1110 xxx0 ss10 1yyy", "1110 0010 11ee eeee");
constexpr auto lsl_records = shift_list([]<InterpEa M, int S, bool R>() { return interp_op_lsl<M, S, R>; }, InterpOp::Lsl,
                                        "1110 ---1 ss00 1yyy", "1110 xxx1 ss10 1yyy", "1110 0011 11ee eeee");
constexpr auto roxr_records =
    shift_list([]<InterpEa M, int S, bool R>() { return interp_op_roxr<M, S, R>; }, InterpOp::Roxr, "1110 ---0 ss01 0yyy",
               "1110 xxx0 ss11 0yyy", "1110 0100 11ee eeee");
constexpr auto roxl_records =
    shift_list([]<InterpEa M, int S, bool R>() { return interp_op_roxl<M, S, R>; }, InterpOp::Roxl, "1110 ---1 ss01 0yyy",
               "1110 xxx1 ss11 0yyy", "1110 0101 11ee eeee");
constexpr auto ror_records = shift_list([]<InterpEa M, int S, bool R>() { return interp_op_ror<M, S, R>; }, InterpOp::Ror,
                                        "1110 ---0 ss01 1yyy", "1110 xxx0 ss11 1yyy", "1110 0110 11ee eeee");
constexpr auto rol_records = shift_list([]<InterpEa M, int S, bool R>() { return interp_op_rol<M, S, R>; }, InterpOp::Rol,
                                        "1110 ---1 ss01 1yyy", "1110 xxx1 ss11 1yyy", "1110 0111 11ee eeee");

}  // namespace

std::span<const OpcodeRecord> interp_records_asr() { return asr_records.span(); }
std::span<const OpcodeRecord> interp_records_asl() { return asl_records.span(); }
std::span<const OpcodeRecord> interp_records_lsr() { return lsr_records.span(); }
std::span<const OpcodeRecord> interp_records_lsl() { return lsl_records.span(); }
std::span<const OpcodeRecord> interp_records_roxr() { return roxr_records.span(); }
std::span<const OpcodeRecord> interp_records_roxl() { return roxl_records.span(); }
std::span<const OpcodeRecord> interp_records_ror() { return ror_records.span(); }
std::span<const OpcodeRecord> interp_records_rol() { return rol_records.span(); }
