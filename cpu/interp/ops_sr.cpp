// Status-register operations: MOVE from SR, MOVE to CCR, MOVE to SR, and ORI, ANDI, EORI to
// CCR and to SR. The writes to the whole SR are privileged: in user mode they take the
// privilege violation before touching an extension word, a register or memory.
#include "cpu/interp/ops_alu.h"

namespace {

enum class Logic { Or, And, Eor };

template<Logic L> uint32_t combine(uint32_t a, uint32_t b) {
    if constexpr (L == Logic::Or) return a | b;
    else if constexpr (L == Logic::And) return a & b;
    else return a ^ b;
}

}  // namespace

// MOVE SR,<ea>: allowed in both modes; a memory destination gets one word write and no read.
template<InterpEa M> void interp_op_move_from_sr() { interp_ea_write<M, 2>(interp_ry(), interp_get_sr()); }

// MOVE <ea>,CCR: a word source; bits 4-0 become the condition codes.
template<InterpEa M> void interp_op_move_to_ccr() { cpu_set_ccr(cpu_state, interp_ea_read<M, 2>(interp_ry())); }

// MOVE <ea>,SR: privileged; the word goes through interp_set_sr (stack switch, interrupts).
template<InterpEa M> void interp_op_move_to_sr() {
    if (!cpu_state.s) { interp_exception_privilege(); return; }
    interp_set_sr(interp_ea_read<M, 2>(interp_ry()));
}

namespace {

// ORI, ANDI, EORI #imm,CCR: the immediate's low byte with the flags as 000XNZVC.
template<Logic L> void logic_to_ccr() { cpu_set_ccr(cpu_state, combine<L>(cpu_ccr(cpu_state), interp_fetch16() & 0xFF)); }
// ORI, ANDI, EORI #imm,SR: privileged; all 16 bits combined with the composed SR.
template<Logic L> void logic_to_sr() {
    if (!cpu_state.s) { interp_exception_privilege(); return; }
    interp_set_sr(combine<L>(interp_get_sr(), interp_fetch16()));
}

}  // namespace

void interp_op_ori_ccr() { logic_to_ccr<Logic::Or>(); }
void interp_op_andi_ccr() { logic_to_ccr<Logic::And>(); }
void interp_op_eori_ccr() { logic_to_ccr<Logic::Eor>(); }
void interp_op_ori_sr() { logic_to_sr<Logic::Or>(); }
void interp_op_andi_sr() { logic_to_sr<Logic::And>(); }
void interp_op_eori_sr() { logic_to_sr<Logic::Eor>(); }

namespace {

// MOVE from SR: Dn 6, memory 8 plus the word operand's time.
constexpr auto move_from_sr_records = [] {
    InterpRecordList<8> list;
    interp_for_each_ea(interp_data_alterable, [&]<InterpEa M>() {
        list.add(interp_op_move_from_sr<M>, "0100 0000 11ee eeee", {InterpOp::MoveFromSr, 2, {}, interp_ea_operand(M)},
                 M == InterpEa::Dn ? 6 : 8 + interp_ea_time(M, 2));
    });
    return list;
}();
// MOVE to CCR and to SR: 12 plus the word source's time.
constexpr auto move_to_ccr_records = [] {
    InterpRecordList<11> list;
    interp_for_each_ea(interp_data_forms, [&]<InterpEa M>() {
        list.add(interp_op_move_to_ccr<M>, "0100 0100 11ee eeee", {InterpOp::MoveToCcr, 2, interp_ea_operand(M), {}},
                 12 + interp_ea_time(M, 2));
    });
    return list;
}();
constexpr auto move_to_sr_records = [] {
    InterpRecordList<11> list;
    interp_for_each_ea(interp_data_forms, [&]<InterpEa M>() {
        list.add(interp_op_move_to_sr<M>, "0100 0110 11ee eeee", {InterpOp::MoveToSr, 2, interp_ea_operand(M), {}},
                 12 + interp_ea_time(M, 2));
    });
    return list;
}();
// The immediates to CCR and SR: 20 each; the immediate is one word (of which CCR takes the low
// byte).
constexpr auto single(InterpHandler h, const char* pattern, InterpOp op) {
    InterpRecordList<1> list;
    list.add(h, pattern, {op, 2, interp_word_operand(), {}}, 20);
    return list;
}
constexpr auto ori_ccr_records = single(interp_op_ori_ccr, "0000 0000 0011 1100", InterpOp::OriToCcr);
constexpr auto andi_ccr_records = single(interp_op_andi_ccr, "0000 0010 0011 1100", InterpOp::AndiToCcr);
constexpr auto eori_ccr_records = single(interp_op_eori_ccr, "0000 1010 0011 1100", InterpOp::EoriToCcr);
constexpr auto ori_sr_records = single(interp_op_ori_sr, "0000 0000 0111 1100", InterpOp::OriToSr);
constexpr auto andi_sr_records = single(interp_op_andi_sr, "0000 0010 0111 1100", InterpOp::AndiToSr);
constexpr auto eori_sr_records = single(interp_op_eori_sr, "0000 1010 0111 1100", InterpOp::EoriToSr);

}  // namespace

std::span<const OpcodeRecord> interp_records_move_from_sr() { return move_from_sr_records.span(); }
std::span<const OpcodeRecord> interp_records_move_to_ccr() { return move_to_ccr_records.span(); }
std::span<const OpcodeRecord> interp_records_move_to_sr() { return move_to_sr_records.span(); }
std::span<const OpcodeRecord> interp_records_ori_ccr() { return ori_ccr_records.span(); }
std::span<const OpcodeRecord> interp_records_ori_sr() { return ori_sr_records.span(); }
std::span<const OpcodeRecord> interp_records_andi_ccr() { return andi_ccr_records.span(); }
std::span<const OpcodeRecord> interp_records_andi_sr() { return andi_sr_records.span(); }
std::span<const OpcodeRecord> interp_records_eori_ccr() { return eori_ccr_records.span(); }
std::span<const OpcodeRecord> interp_records_eori_sr() { return eori_sr_records.span(); }
