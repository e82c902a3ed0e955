// Integer addition and subtraction: ADD, SUB, ADDA, SUBA, ADDX, SUBX, ADDQ, SUBQ, ADDI, SUBI,
// NEG and NEGX. Results and flags as the Programmer's Reference Manual defines them for the
// MC68000; cycle counts as Motorola's timing tables, except ADD.L/SUB.L Dn,Dn and An,Dn and
// ADDA.L/SUBA.L from a register (6, published 8), the .B/.W #imm,Dn forms (10, published 8),
// ADDA.W/SUBA.W #imm (14, published 12) and ADDQ.W #q,An (4, published 8).
#include "cpu/interp/ops_alu.h"

// ---- ADD, SUB: <ea>,Dn and Dn,<ea> ----------------------------------------------------------

namespace {

constexpr auto add_records = [] {
    InterpRecordList<64> list;
    interp_add_binary_records(list, []<InterpEa M, int S, bool E>() { return interp_binary_op<InterpAddOp, M, S, E>; },
                              InterpOp::Add, "1101 xxx0 ssee eeee", "1101 xxx1 ssee eeee", true);
    return list;
}();
constexpr auto sub_records = [] {
    InterpRecordList<64> list;
    interp_add_binary_records(list, []<InterpEa M, int S, bool E>() { return interp_binary_op<InterpSubOp, M, S, E>; },
                              InterpOp::Sub, "1001 xxx0 ssee eeee", "1001 xxx1 ssee eeee", true);
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_add() { return add_records.span(); }
std::span<const OpcodeRecord> interp_records_sub() { return sub_records.span(); }

// ---- ADDA, SUBA ------------------------------------------------------------------------------

// ADDA/SUBA <ea>,An: the word source is sign-extended; all 32 bits of An change, no flag does.
template<InterpEa M, int S> void interp_op_adda() {
    const uint32_t src = cpu_sext<S>(interp_ea_read<M, S>(interp_ry()));
    cpu_state.a[interp_rx()] += src;
}
template<InterpEa M, int S> void interp_op_suba() {
    const uint32_t src = cpu_sext<S>(interp_ea_read<M, S>(interp_ry()));
    cpu_state.a[interp_rx()] -= src;
}

namespace {

// 8 (.W) or 6 (.L) plus the source's time, 2 more for an immediate source.
constexpr int adda_cycles(InterpEa m, int size) {
    return (size == 2 ? 8 : 6) + interp_ea_time(m, size) + (m == InterpEa::Imm ? 2 : 0);
}

template<class H> constexpr auto adda_list(H h, InterpOp op, const char* word, const char* longword) {
    InterpRecordList<24> list;
    interp_for_each_ea(interp_all_forms, [&]<InterpEa M>() {
        list.add(h.template operator()<M, 2>(), word, {op, 2, interp_ea_operand(M), interp_rx_operand(InterpEa::An)},
                 adda_cycles(M, 2));
        list.add(h.template operator()<M, 4>(), longword, {op, 4, interp_ea_operand(M), interp_rx_operand(InterpEa::An)},
                 adda_cycles(M, 4));
    });
    return list;
}
constexpr auto adda_records = adda_list([]<InterpEa M, int S>() { return interp_op_adda<M, S>; }, InterpOp::Adda,
                                        "1101 xxx0 11ee eeee", "1101 xxx1 11ee eeee");
constexpr auto suba_records = adda_list([]<InterpEa M, int S>() { return interp_op_suba<M, S>; }, InterpOp::Suba,
                                        "1001 xxx0 11ee eeee", "1001 xxx1 11ee eeee");

}  // namespace

std::span<const OpcodeRecord> interp_records_adda() { return adda_records.span(); }
std::span<const OpcodeRecord> interp_records_suba() { return suba_records.span(); }

// ---- ADDX, SUBX -----------------------------------------------------------------------------

// ADDX/SUBX Dy,Dx and -(Ay),-(Ax): X joins the operation; Z is cleared by a nonzero result and
// otherwise kept.
template<int S, bool Memory, bool XA7, bool YA7> void interp_op_addx() { interp_pair_op<InterpAddxOp, S, Memory, XA7, YA7>(); }
template<int S, bool Memory, bool XA7, bool YA7> void interp_op_subx() { interp_pair_op<InterpSubxOp, S, Memory, XA7, YA7>(); }

namespace {

// Dy,Dx (pattern registers) 4 (.B, .W) or 8 (.L); -(Ay),-(Ax) (pattern memory) 18 or 30.
template<class H> constexpr auto addx_list(H h, InterpOp op, const char* registers, const char* memory) {
    InterpRecordList<9> list;
    interp_for_each_index<3>([&]<int I>() {
        constexpr int S = 1 << I;
        const bool l = S == 4;
        list.add(h.template operator()<S, false, false, false>(), registers,
                 {op, S, interp_ry_operand(InterpEa::Dn), interp_rx_operand(InterpEa::Dn)}, l ? 8 : 4);
        interp_add_pair_records(list, [&]<bool X7, bool Y7>() { return h.template operator()<S, true, X7, Y7>(); }, op,
                                memory, InterpEa::Pd, S, l ? 30 : 18);
    });
    return list;
}
constexpr auto addx_records = addx_list([]<int S, bool Mem, bool X7, bool Y7>() { return interp_op_addx<S, Mem, X7, Y7>; },
                                        InterpOp::Addx, "1101 xxx1 ss00 0yyy", "1101 xxx1 ss00 1yyy");
constexpr auto subx_records = addx_list([]<int S, bool Mem, bool X7, bool Y7>() { return interp_op_subx<S, Mem, X7, Y7>; },
                                        InterpOp::Subx, "1001 xxx1 ss00 0yyy", "1001 xxx1 ss00 1yyy");

}  // namespace

std::span<const OpcodeRecord> interp_records_addx() { return addx_records.span(); }
std::span<const OpcodeRecord> interp_records_subx() { return subx_records.span(); }

// ---- ADDQ, SUBQ -----------------------------------------------------------------------------

namespace {

// Quick data in bits 11-9, 000 meaning 8.
inline uint32_t quick_data() { return ((interp_rx() - 1) & 7) + 1; }

}  // namespace

// ADDQ/SUBQ #q,<ea>. To An all 32 bits change and no flag does: the word and long forms are
// the same handler and differ only in cost.
template<InterpEa M, int S> void interp_op_addq() {
    if constexpr (M == InterpEa::An) {
        cpu_state.a[interp_ry()] += quick_data();
    } else {
        const uint32_t q = quick_data();
        InterpOperand<M, S> dst(interp_ry());
        dst.write(cpu_add<S>(cpu_state, dst.read(), q));
    }
}
template<InterpEa M, int S> void interp_op_subq() {
    if constexpr (M == InterpEa::An) {
        cpu_state.a[interp_ry()] -= quick_data();
    } else {
        const uint32_t q = quick_data();
        InterpOperand<M, S> dst(interp_ry());
        dst.write(cpu_sub<S>(cpu_state, dst.read(), q));
    }
}

namespace {

// Dn 4 (.B, .W) or 8 (.L); memory 8 or 12 plus the destination's time; An: ADDQ.W 4, SUBQ.W 8,
// both .L 8.
template<class H> constexpr auto addq_list(H h, InterpOp op, const char* pattern, int an_word_cycles) {
    InterpRecordList<28> list;
    auto add = [&]<InterpEa M, int S>(int cycles) {
        list.add(h.template operator()<M, S == 4 && M == InterpEa::An ? 2 : S>(), pattern,
                 {op, S, interp_quick3_operand(), interp_ea_operand(M)}, cycles);
    };
    interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() {
        add.template operator()<M, 1>(M == InterpEa::Dn ? 4 : 8 + interp_ea_time(M, 1));
    });
    interp_for_each_ea(interp_data_alterable, [&]<InterpEa M>() {
        add.template operator()<M, 2>(M == InterpEa::Dn ? 4 : 8 + interp_ea_time(M, 2));
        add.template operator()<M, 4>(M == InterpEa::Dn ? 8 : 12 + interp_ea_time(M, 4));
    });
    add.template operator()<InterpEa::An, 2>(an_word_cycles);
    add.template operator()<InterpEa::An, 4>(8);
    return list;
}
constexpr auto addq_records =
    addq_list([]<InterpEa M, int S>() { return interp_op_addq<M, S>; }, InterpOp::Addq, "0101 ---0 ssee eeee", 4);
constexpr auto subq_records =
    addq_list([]<InterpEa M, int S>() { return interp_op_subq<M, S>; }, InterpOp::Subq, "0101 ---1 ssee eeee", 8);

}  // namespace

std::span<const OpcodeRecord> interp_records_addq() { return addq_records.span(); }
std::span<const OpcodeRecord> interp_records_subq() { return subq_records.span(); }

// ---- ADDI, SUBI -----------------------------------------------------------------------------

template<InterpEa M, int S> void interp_op_addi() { interp_immediate_to_ea<InterpAddOp, M, S>(); }
template<InterpEa M, int S> void interp_op_subi() { interp_immediate_to_ea<InterpSubOp, M, S>(); }

namespace {

constexpr auto addi_records = [] {
    InterpRecordList<26> list;
    interp_add_alterable_records(list, []<InterpEa M, int S>() { return interp_op_addi<M, S>; }, InterpOp::Addi,
                                 "0000 0110 ssee eeee", interp_imm_operand(), 8, 16, 12, 20);
    return list;
}();
constexpr auto subi_records = [] {
    InterpRecordList<26> list;
    interp_add_alterable_records(list, []<InterpEa M, int S>() { return interp_op_subi<M, S>; }, InterpOp::Subi,
                                 "0000 0100 ssee eeee", interp_imm_operand(), 8, 16, 12, 20);
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_addi() { return addi_records.span(); }
std::span<const OpcodeRecord> interp_records_subi() { return subi_records.span(); }

// ---- NEG, NEGX ------------------------------------------------------------------------------

// NEG <ea>: 0 - operand. NEGX <ea>: 0 - operand - X, Z only cleared.
template<InterpEa M, int S> void interp_op_neg() {
    InterpOperand<M, S> dst(interp_ry());
    dst.write(cpu_sub<S>(cpu_state, 0, dst.read()));
}
template<InterpEa M, int S> void interp_op_negx() {
    InterpOperand<M, S> dst(interp_ry());
    dst.write(cpu_sub<S, CpuCarry::Extend>(cpu_state, 0, dst.read()));
}

namespace {

constexpr auto neg_records = [] {
    InterpRecordList<26> list;
    interp_add_unary_records(list, []<InterpEa M, int S>() { return interp_op_neg<M, S>; }, InterpOp::Neg,
                             "0100 0100 ssee eeee");
    return list;
}();
constexpr auto negx_records = [] {
    InterpRecordList<26> list;
    interp_add_unary_records(list, []<InterpEa M, int S>() { return interp_op_negx<M, S>; }, InterpOp::Negx,
                             "0100 0000 ssee eeee");
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_neg() { return neg_records.span(); }
std::span<const OpcodeRecord> interp_records_negx() { return negx_records.span(); }
