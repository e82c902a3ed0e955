// System control: undefined opcodes, line A and line F, NOP, TRAP, TRAPV, CHK, STOP, RESET,
// LINK, UNLK and MOVE USP.
#include "cpu/interp/interp_ops.h"

void interp_op_illegal() { interp_exception_illegal(); }

namespace {

void interp_op_line_a() { interp_exception_line_a(); }
void interp_op_line_f() { interp_exception_line_f(); }
void interp_op_nop() {}

// TRAP #k: vector 32 + k, pushing the address after the TRAP.
void interp_op_trap() { interp_exception_trap(32 + (interp.interp_cpu.opcode & 15)); }

void interp_op_trapv() {
    if (cpu_state.v) interp_exception_trap(7);
}

// CHK <ea>,Dx: Dx's low word against the bound at <ea>, both signed. Z from the value, V and C
// cleared; N set when the value is negative, cleared when above the bound, else unchanged.
// A CHK that traps costs the exception's 40 whatever the addressing mode.
template<InterpEa M> void interp_op_chk() {
    CpuState& c = cpu_state;
    const int32_t bound = int16_t(interp_ea_read<M, 2>(interp_ry()));
    const int32_t value = int16_t(c.d[interp_rx()]);
    cpu_chk_flags(c, value);
    if (value < 0) {
        c.n = 1;
        interp_exception_trap(6);
    } else if (value > bound) {
        c.n = 0;
        interp_exception_trap(6);
    }
}

// STOP #imm: privileged. Loads the SR, then ends the call having consumed its request; an
// interrupt the new mask allows is taken at once and clears the stopped state.
void interp_op_stop() {
    CpuState& c = cpu_state;
    if (!c.s) { interp_exception_privilege(); return; }
    uint32_t sr = interp_fetch16();
    c.stopped = 1;
    interp_set_sr(sr);
    const int32_t base = interp.interp_cycle_tables[interp.interp_cpu.opcode];
    interp.interp_cycles_left = interp.interp_cycles_left >= base ? base : interp.interp_cycles_left % base;
}

// RESET: privileged; 132 cycles with the reset line asserted. No processor or chipset state
// changes here.
void interp_op_reset() {
    if (!cpu_state.s) { interp_exception_privilege(); return; }
    interp.interp_cycles_left -= INTERP_RESET_CYCLES;
}

// LINK An,#d16: push An, An = A7, A7 += d16. For A7 the long pushed is the lowered A7.
template<bool A7> void interp_op_link() {
    CpuState& c = cpu_state;
    const uint32_t r = A7 ? 7 : interp_ry();
    c.a[7] -= 4;
    interp_mem_write<4>(c.a[7], c.a[r]);
    c.a[r] = c.a[7];
    c.a[7] += cpu_sext<2>(interp_fetch16());
}

// UNLK An: A7 = An + 4, An = the long at the old An. For A7: A7 = the long at A7.
template<bool A7> void interp_op_unlk() {
    CpuState& c = cpu_state;
    const uint32_t r = A7 ? 7 : interp_ry();
    const uint32_t old = c.a[r];
    c.a[7] = old + 4;
    c.a[r] = interp_mem_read<4>(old);
}

// MOVE An,USP / MOVE USP,An: privileged; in supervisor mode the USP is the inactive stack
// pointer.
template<bool ToUsp> void interp_op_move_usp() {
    CpuState& c = cpu_state;
    if (!c.s) { interp_exception_privilege(); return; }
    if (ToUsp) c.other_sp = c.a[interp_ry()];
    else c.a[interp_ry()] = c.other_sp;
}

constexpr auto system_records = [] {
    InterpRecordList<32> list;
    constexpr OpcodeOperand an = interp_ry_operand(InterpEa::An);
    list.add(interp_op_line_a, "1010 ---- ---- ----", {InterpOp::LineA, 0, {}, {}}, 4);
    list.add(interp_op_line_f, "1111 ---- ---- ----", {InterpOp::LineF, 0, {}, {}}, 4);
    list.add(interp_op_nop, "0100 1110 0111 0001", {InterpOp::Nop, 0, {}, {}}, 4);
    list.add(interp_op_trap, "0100 1110 0100 ----", {InterpOp::Trap, 0, {InterpEa::Imm, InterpField::Vector}, {}}, 4);
    list.add(interp_op_trapv, "0100 1110 0111 0110", {InterpOp::Trapv, 0, {}, {}}, 4);
    interp_for_each_ea(interp_data_forms, [&]<InterpEa M>() {
        list.add(interp_op_chk<M>, "0100 xxx1 10ee eeee",
                 {InterpOp::Chk, 2, interp_ea_operand(M), interp_rx_operand(InterpEa::Dn)}, 10 + interp_ea_time(M, 2));
    });
    list.add(interp_op_stop, "0100 1110 0111 0010", {InterpOp::Stop, 2, interp_word_operand(), {}}, 4);
    list.add(interp_op_reset, "0100 1110 0111 0000", {InterpOp::Reset, 0, {}, {}}, 0);
    // LINK An,#d16 (the displacement word after the opcode) and UNLK An, each with a record of
    // its own for A7.
    list.add(interp_op_link<false>, "0100 1110 0101 0yyy", {InterpOp::Link, 2, an, interp_word_operand()}, 16);
    list.add(interp_op_link<true>, "0100 1110 0101 0111", {InterpOp::Link, 2, an, interp_word_operand()}, 16);
    list.add(interp_op_unlk<false>, "0100 1110 0101 1yyy", {InterpOp::Unlk, 4, {}, an}, 12);
    list.add(interp_op_unlk<true>, "0100 1110 0101 1111", {InterpOp::Unlk, 4, {}, an}, 12);
    list.add(interp_op_move_usp<true>, "0100 1110 0110 0yyy", {InterpOp::MoveToUsp, 4, an, {}}, 4);
    list.add(interp_op_move_usp<false>, "0100 1110 0110 1yyy", {InterpOp::MoveFromUsp, 4, {}, an}, 4);
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_system() { return system_records.span(); }
