// Comparisons and tests: CMP, CMPA, CMPM, CMPI and TST. The destination minus the source sets
// N, Z, V and C and is not stored; X is unchanged. Cycle counts as Motorola's timing tables.
#include "cpu/interp/ops_alu.h"

// CMP <ea>,Dn: Dn - <ea>.
template<InterpEa M, int S> void interp_op_cmp() {
    const uint32_t src = interp_ea_read<M, S>(interp_ry());
    cpu_sub<S, CpuCarry::Compare>(cpu_state, cpu_state.d[interp_rx()] & cpu_size_mask<S>(), src);
}

// CMPA <ea>,An: a 32-bit comparison with the word source sign-extended.
template<InterpEa M, int S> void interp_op_cmpa() {
    const uint32_t src = cpu_sext<S>(interp_ea_read<M, S>(interp_ry()));
    cpu_sub<4, CpuCarry::Compare>(cpu_state, cpu_state.a[interp_rx()], src);
}

// CMPM (Ay)+,(Ax)+: reads the source at Ay and steps Ay, then the destination at Ax and steps
// Ax; with Ax = Ay the second read is at the stepped address.
template<int S, bool XA7, bool YA7> void interp_op_cmpm() {
    const uint32_t src = interp_mem_read<S>(interp_ea_address<YA7 ? InterpEa::Pi7 : InterpEa::Pi, S>(interp_ry()));
    const uint32_t dst = interp_mem_read<S>(interp_ea_address<XA7 ? InterpEa::Pi7 : InterpEa::Pi, S>(interp_rx()));
    cpu_sub<S, CpuCarry::Compare>(cpu_state, dst, src);
}

// CMPI #imm,<ea>: the immediate first, then the destination, which is only read.
template<InterpEa M, int S> void interp_op_cmpi() {
    const uint32_t src = interp_fetch_imm<S>();
    cpu_sub<S, CpuCarry::Compare>(cpu_state, interp_ea_read<M, S>(interp_ry()), src);
}

// TST <ea>: N and Z from the operand, V and C cleared.
template<InterpEa M, int S> void interp_op_tst() { cpu_logic_flags<S>(cpu_state, interp_ea_read<M, S>(interp_ry())); }

namespace {

// CMP <ea>,Dn: 4 (.B, .W) or 6 (.L) plus the source's time; no extra for #imm.
constexpr int cmp_cycles(InterpEa m, int size) { return (size == 4 ? 6 : 4) + interp_ea_time(m, size); }

constexpr auto cmp_records = [] {
    InterpRecordList<37> list;
    auto add = [&]<InterpEa M, int S>() {
        list.add(interp_op_cmp<M, S>, "1011 xxx0 ssee eeee",
                 {InterpOp::Cmp, S, interp_ea_operand(M), interp_rx_operand(InterpEa::Dn)}, cmp_cycles(M, S));
    };
    interp_for_each_ea(interp_data_forms_byte, [&]<InterpEa M>() { add.template operator()<M, 1>(); });
    interp_for_each_ea(interp_all_forms, [&]<InterpEa M>() {
        add.template operator()<M, 2>();
        add.template operator()<M, 4>();
    });
    return list;
}();

// CMPA: 6 plus the source's time.
constexpr auto cmpa_records = [] {
    InterpRecordList<24> list;
    interp_for_each_ea(interp_all_forms, [&]<InterpEa M>() {
        list.add(interp_op_cmpa<M, 2>, "1011 xxx0 11ee eeee",
                 {InterpOp::Cmpa, 2, interp_ea_operand(M), interp_rx_operand(InterpEa::An)}, 6 + interp_ea_time(M, 2));
        list.add(interp_op_cmpa<M, 4>, "1011 xxx1 11ee eeee",
                 {InterpOp::Cmpa, 4, interp_ea_operand(M), interp_rx_operand(InterpEa::An)}, 6 + interp_ea_time(M, 4));
    });
    return list;
}();

// CMPM: 12 (.B, .W) or 20 (.L) in all.
constexpr auto cmpm_records = [] {
    InterpRecordList<6> list;
    interp_for_each_index<3>([&]<int I>() {
        constexpr int S = 1 << I;
        interp_add_pair_records(list, []<bool X7, bool Y7>() { return interp_op_cmpm<S, X7, Y7>; }, InterpOp::Cmpm,
                                "1011 xxx1 ss00 1yyy", InterpEa::Pi, S, S == 4 ? 20 : 12);
    });
    return list;
}();

// CMPI: Dn 8 or 14; memory 8 or 12 plus the destination's time.
constexpr auto cmpi_records = [] {
    InterpRecordList<26> list;
    interp_add_alterable_records(list, []<InterpEa M, int S>() { return interp_op_cmpi<M, S>; }, InterpOp::Cmpi,
                                 "0000 1100 ssee eeee", interp_imm_operand(), 8, 14, 8, 12);
    return list;
}();

// TST: 4 plus the operand's time.
constexpr auto tst_records = [] {
    InterpRecordList<26> list;
    interp_add_alterable_records(list, []<InterpEa M, int S>() { return interp_op_tst<M, S>; }, InterpOp::Tst,
                                 "0100 1010 ssee eeee", {}, 4, 4, 4, 4);
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_cmp() { return cmp_records.span(); }
std::span<const OpcodeRecord> interp_records_cmpa() { return cmpa_records.span(); }
std::span<const OpcodeRecord> interp_records_cmpm() { return cmpm_records.span(); }
std::span<const OpcodeRecord> interp_records_cmpi() { return cmpi_records.span(); }
std::span<const OpcodeRecord> interp_records_tst() { return tst_records.span(); }
