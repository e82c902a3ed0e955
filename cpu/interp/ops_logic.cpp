// Logical operations: AND, OR, EOR, ANDI, ORI, EORI, NOT, CLR and TAS. N and Z from the
// result, V and C cleared, X unchanged (CLR: Z set, N cleared). Cycle counts as Motorola's
// timing tables, except AND.L/OR.L Dn,Dn (6, published 8) and AND/OR .B and .W #imm,Dn (10,
// published 8).
#include "cpu/interp/ops_alu.h"

// ---- AND, OR: <ea>,Dn and Dn,<ea> -----------------------------------------------------------

namespace {

constexpr auto and_records = [] {
    InterpRecordList<64> list;
    interp_add_binary_records(list, []<InterpEa M, int S, bool E>() { return interp_binary_op<InterpAndOp, M, S, E>; },
                              InterpOp::And, "1100 xxx0 ssee eeee", "1100 xxx1 ssee eeee", false);
    return list;
}();
constexpr auto or_records = [] {
    InterpRecordList<64> list;
    interp_add_binary_records(list, []<InterpEa M, int S, bool E>() { return interp_binary_op<InterpOrOp, M, S, E>; },
                              InterpOp::Or, "1000 xxx0 ssee eeee", "1000 xxx1 ssee eeee", false);
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_and() { return and_records.span(); }
std::span<const OpcodeRecord> interp_records_or() { return or_records.span(); }

// ---- EOR ------------------------------------------------------------------------------------

// EOR Dn,<ea>: the register is the source, the <ea> (Dn included) the destination.
template<InterpEa M, int S> void interp_op_eor() { interp_binary_to_ea<InterpEorOp, M, S>(); }

namespace {

// Dn 4 (.B, .W) or 8 (.L); memory 8 or 12 plus the destination's time.
constexpr int eor_cycles(InterpEa m, int size) {
    return m == InterpEa::Dn ? (size == 4 ? 8 : 4) : interp_to_ea_cycles(m, size);
}

constexpr auto eor_records = [] {
    InterpRecordList<26> list;
    auto add = [&]<InterpEa M, int S>() {
        list.add(interp_op_eor<M, S>, "1011 xxx1 ssee eeee",
                 {InterpOp::Eor, S, interp_rx_operand(InterpEa::Dn), interp_ea_operand(M)}, eor_cycles(M, S));
    };
    interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() { add.template operator()<M, 1>(); });
    interp_for_each_ea(interp_data_alterable, [&]<InterpEa M>() {
        add.template operator()<M, 2>();
        add.template operator()<M, 4>();
    });
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_eor() { return eor_records.span(); }

// ---- ANDI, ORI, EORI ------------------------------------------------------------------------

template<InterpEa M, int S> void interp_op_andi() { interp_immediate_to_ea<InterpAndOp, M, S>(); }
template<InterpEa M, int S> void interp_op_ori() { interp_immediate_to_ea<InterpOrOp, M, S>(); }
template<InterpEa M, int S> void interp_op_eori() { interp_immediate_to_ea<InterpEorOp, M, S>(); }

namespace {

// Dn: ANDI 8 or 14, ORI and EORI 8 or 16; memory 12 or 20 plus the destination's time.
constexpr auto andi_records = [] {
    InterpRecordList<26> list;
    interp_add_alterable_records(list, []<InterpEa M, int S>() { return interp_op_andi<M, S>; }, InterpOp::Andi,
                                 "0000 0010 ssee eeee", interp_imm_operand(), 8, 14, 12, 20);
    return list;
}();
constexpr auto ori_records = [] {
    InterpRecordList<26> list;
    interp_add_alterable_records(list, []<InterpEa M, int S>() { return interp_op_ori<M, S>; }, InterpOp::Ori,
                                 "0000 0000 ssee eeee", interp_imm_operand(), 8, 16, 12, 20);
    return list;
}();
constexpr auto eori_records = [] {
    InterpRecordList<26> list;
    interp_add_alterable_records(list, []<InterpEa M, int S>() { return interp_op_eori<M, S>; }, InterpOp::Eori,
                                 "0000 1010 ssee eeee", interp_imm_operand(), 8, 16, 12, 20);
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_andi() { return andi_records.span(); }
std::span<const OpcodeRecord> interp_records_ori() { return ori_records.span(); }
std::span<const OpcodeRecord> interp_records_eori() { return eori_records.span(); }

// ---- NOT, CLR, TAS --------------------------------------------------------------------------

template<InterpEa M, int S> void interp_op_not() {
    InterpOperand<M, S> dst(interp_ry());
    const uint32_t r = ~dst.read() & cpu_size_mask<S>();
    cpu_logic_flags<S>(cpu_state, r);
    dst.write(r);
}

// CLR only writes: a memory destination is not read (one write of 0).
template<InterpEa M, int S> void interp_op_clr() {
    interp_ea_write<M, S>(interp_ry(), 0);
    cpu_logic_flags<S>(cpu_state, 0);
}

// TAS: flags from the byte as read; the byte is written back with bit 7 set, always.
template<InterpEa M> void interp_op_tas() {
    InterpOperand<M, 1> dst(interp_ry());
    const uint32_t v = dst.read();
    cpu_logic_flags<1>(cpu_state, v);
    dst.write(v | 0x80);
}

namespace {

constexpr auto not_records = [] {
    InterpRecordList<26> list;
    interp_add_unary_records(list, []<InterpEa M, int S>() { return interp_op_not<M, S>; }, InterpOp::Not,
                             "0100 0110 ssee eeee");
    return list;
}();
constexpr auto clr_records = [] {
    InterpRecordList<26> list;
    interp_add_unary_records(list, []<InterpEa M, int S>() { return interp_op_clr<M, S>; }, InterpOp::Clr,
                             "0100 0010 ssee eeee");
    return list;
}();
// Dn 4; memory 10 plus the byte operand's time (14 in all for (An)), as Motorola's table and
// the chip's read-modify-write cycle take it.
constexpr auto tas_records = [] {
    InterpRecordList<10> list;
    interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() {
        list.add(interp_op_tas<M>, "0100 1010 11ee eeee", {InterpOp::Tas, 1, {}, interp_ea_operand(M)},
                 M == InterpEa::Dn ? 4 : 10 + interp_ea_time(M, 1));
    });
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_not() { return not_records.span(); }
std::span<const OpcodeRecord> interp_records_clr() { return clr_records.span(); }
std::span<const OpcodeRecord> interp_records_tas() { return tas_records.span(); }
