// Bit operations: BTST, BCHG, BCLR, BSET. The bit number comes from Dx (dynamic) or from an
// extension word read before the destination's (static); it is taken mod 32 on a data
// register (all 32 bits) and mod 8 on a memory byte; results and Z by the rule of cpu/alu.h.
// Memory forms of BCHG, BCLR and BSET read the byte and always write it back.
// Costs are Motorola's maxima, whatever the bit number.
#include "cpu/interp/ops_alu.h"

template<CpuBit K, bool Static, InterpEa M> inline void interp_bit() {
    CpuState& c = cpu_state;
    const uint32_t number = Static ? interp_fetch16() : c.d[interp_rx()];
    if constexpr (M == InterpEa::Dn) {
        uint32_t& d = c.d[interp_ry()];
        d = cpu_bit<K>(c, d, 1u << (number & 31));
    } else if constexpr (K == CpuBit::Tst) {
        // BTST Dx,#imm tests the low byte of one immediate word.
        cpu_bit<K>(c, interp_ea_read<M, 1>(interp_ry()), 1u << (number & 7));
    } else {
        InterpOperand<M, 1> dst(interp_ry());
        dst.write(cpu_bit<K>(c, dst.read(), 1u << (number & 7)));
    }
}

template<InterpEa M, bool Static> void interp_op_btst() { interp_bit<CpuBit::Tst, Static, M>(); }
template<InterpEa M, bool Static> void interp_op_bchg() { interp_bit<CpuBit::Chg, Static, M>(); }
template<InterpEa M, bool Static> void interp_op_bclr() { interp_bit<CpuBit::Clr, Static, M>(); }
template<InterpEa M, bool Static> void interp_op_bset() { interp_bit<CpuBit::Set, Static, M>(); }

namespace {

// On Dn: BTST 6, BCHG and BSET 8, BCLR 10, and 4 more for the static forms. On memory: 4
// (BTST) or 8 plus the byte operand's time, and 4 more for the static forms.
constexpr int bit_cycles(CpuBit k, bool is_static, InterpEa m) {
    const int extra = is_static ? 4 : 0;
    if (m == InterpEa::Dn) return (k == CpuBit::Tst ? 6 : k == CpuBit::Clr ? 10 : 8) + extra;
    return (k == CpuBit::Tst ? 4 : 8) + extra + interp_ea_time(m, 1);
}

constexpr InterpEaList<InterpEa::Dn, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di, InterpEa::Ix, InterpEa::Aw,
                       InterpEa::Al, InterpEa::Pcdi, InterpEa::Pcix, InterpEa::Pi7, InterpEa::Pd7>
    btst_static_forms;

// Described as byte operations (on Dn the bit number counts modulo 32 all the same); the static
// bit number is one extension word.
template<CpuBit K, class H> constexpr auto bit_list(H h, InterpOp op, const char* dynamic, const char* fixed) {
    InterpRecordList<25> list;
    auto add = [&]<InterpEa M>() {
        list.add(h.template operator()<M, false>(), dynamic,
                 {op, 1, interp_rx_operand(InterpEa::Dn), interp_ea_operand(M)},
                 bit_cycles(K, false, M));
    };
    auto add_static = [&]<InterpEa M>() {
        list.add(h.template operator()<M, true>(), fixed, {op, 1, interp_word_operand(), interp_ea_operand(M)},
                 bit_cycles(K, true, M));
    };
    if constexpr (K == CpuBit::Tst) {
        interp_for_each_ea(interp_data_forms_byte, add);
        interp_for_each_ea(btst_static_forms, add_static);
    } else {
        interp_for_each_ea(interp_data_alterable_byte, add);
        interp_for_each_ea(interp_data_alterable_byte, add_static);
    }
    return list;
}

constexpr auto btst_records = bit_list<CpuBit::Tst>([]<InterpEa M, bool St>() { return interp_op_btst<M, St>; },
                                                         InterpOp::Btst, "0000 xxx1 00ee eeee", "0000 1000 00ee eeee");
constexpr auto bchg_records = bit_list<CpuBit::Chg>([]<InterpEa M, bool St>() { return interp_op_bchg<M, St>; },
                                                         InterpOp::Bchg, "0000 xxx1 01ee eeee", "0000 1000 01ee eeee");
constexpr auto bclr_records = bit_list<CpuBit::Clr>([]<InterpEa M, bool St>() { return interp_op_bclr<M, St>; },
                                                         InterpOp::Bclr, "0000 xxx1 10ee eeee", "0000 1000 10ee eeee");
constexpr auto bset_records = bit_list<CpuBit::Set>([]<InterpEa M, bool St>() { return interp_op_bset<M, St>; },
                                                         InterpOp::Bset, "0000 xxx1 11ee eeee", "0000 1000 11ee eeee");

}  // namespace

std::span<const OpcodeRecord> interp_records_btst() { return btst_records.span(); }
std::span<const OpcodeRecord> interp_records_bchg() { return bchg_records.span(); }
std::span<const OpcodeRecord> interp_records_bclr() { return bclr_records.span(); }
std::span<const OpcodeRecord> interp_records_bset() { return bset_records.span(); }
