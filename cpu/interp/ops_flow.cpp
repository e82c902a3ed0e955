// Program flow: BRA, BSR, Bcc, DBcc, Scc, JMP, JSR, RTS, RTR, RTE.
#include "cpu/interp/interp_ops.h"

namespace {

// Idle-loop skip of BRA and JMP: a jump to itself uses up the rest of the request in whole
// passes of the instruction (signed remainder), so the call ends at once.
inline void idle_skip() {
    const InterpCpu& c = interp.interp_cpu;
    if (cpu_state.pc == c.instr_pc) interp.interp_cycles_left %= int32_t(interp.interp_cycle_tables[c.opcode]);
}

// .B: target = address after the opcode + displacement byte (0xFF is -1 on the 68000).
// .W: target = address of the displacement word + the word.
void interp_op_bra_b() {
    cpu_state.pc += cpu_sext<1>(interp.interp_cpu.opcode);
    idle_skip();
}
void interp_op_bra_w() {
    const uint32_t base = cpu_state.pc;
    cpu_state.pc = base + cpu_sext<2>(interp_fetch16());
    idle_skip();
}

void interp_op_bsr_b() {
    interp_push32(cpu_state.pc);
    cpu_state.pc += cpu_sext<1>(interp.interp_cpu.opcode);
}
void interp_op_bsr_w() {
    const uint32_t base = cpu_state.pc;
    const uint32_t disp = cpu_sext<2>(interp_fetch16());
    interp_push32(cpu_state.pc);
    cpu_state.pc = base + disp;
}

// Bcc taken costs 10; not taken 8 (.B) or 12 (.W, pc left past the word).
template<int Cc> void interp_op_bcc_b() {
    if (cpu_condition<Cc>(cpu_state)) cpu_state.pc += cpu_sext<1>(interp.interp_cpu.opcode);
    else interp.interp_cycles_left -= INTERP_BCC_B_NOT_TAKEN;
}
template<int Cc> void interp_op_bcc_w() {
    CpuState& c = cpu_state;
    if (cpu_condition<Cc>(cpu_state)) {
        const uint32_t base = c.pc;
        c.pc = base + cpu_sext<2>(interp_fetch16());
    } else {
        c.pc += 2;
        interp.interp_cycles_left -= INTERP_BCC_W_NOT_TAKEN;
    }
}

// DBcc Dy,d16: condition true: fall through (12). Else the low word of Dy counts down; it
// branches (10) unless it went to 0xFFFF, then falls through (14).
template<int Cc> void interp_op_dbcc() {
    CpuState& c = cpu_state;
    if (cpu_condition<Cc>(cpu_state)) {
        c.pc += 2;
        return;
    }
    if (cpu_count_down(c.d[interp_ry()])) {
        const uint32_t base = c.pc;
        c.pc = base + cpu_sext<2>(interp_fetch16());
        interp.interp_cycles_left -= INTERP_DBCC_TAKEN;
    } else {
        c.pc += 2;
        interp.interp_cycles_left -= INTERP_DBCC_EXPIRED;
    }
}

// Scc <ea>: 0xFF when the condition holds, else 0; memory is written without being read.
// To Dn a true condition costs 6: ST Dn has 6 in the table, the others add 2.
template<int Cc, InterpEa M> void interp_op_scc() {
    const bool t = cpu_condition<Cc>(cpu_state);
    interp_ea_write<M, 1>(interp_ry(), t ? 0xFF : 0x00);
    if constexpr (M == InterpEa::Dn && Cc != 0) {
        if (t) interp.interp_cycles_left -= INTERP_SCC_TRUE_DN;
    }
}

template<InterpEa M> void interp_op_jmp() {
    cpu_state.pc = interp_ea_address<M, 4>(interp_ry());
    idle_skip();
}

template<InterpEa M> void interp_op_jsr() {
    const uint32_t target = interp_ea_address<M, 4>(interp_ry());
    interp_push32(cpu_state.pc);
    cpu_state.pc = target;
}

void interp_op_rts() { cpu_state.pc = interp_pop32(); }

// RTR: the popped word's bits 4-0 become X N Z V C; the SR's upper byte stays.
void interp_op_rtr() {
    cpu_set_ccr(cpu_state, interp_pop16());
    cpu_state.pc = interp_pop32();
}

// RTE: privileged. SR word, then PC long, from the supervisor stack; the SR is written last
// (it may switch to the user stack and take an interrupt).
void interp_op_rte() {
    CpuState& c = cpu_state;
    if (!c.s) { interp_exception_privilege(); return; }
    const uint32_t sr = interp_pop16();
    c.pc = interp_pop32();
    interp_set_sr(sr);
}

// Times of JMP and JSR by mode (Motorola).
constexpr int jmp_cycles(InterpEa m) {
    switch (m) {
    case InterpEa::Ai: return 8;
    case InterpEa::Di: case InterpEa::Aw: case InterpEa::Pcdi: return 10;
    case InterpEa::Al: return 12;
    default: return 14;  // d8(An,Xn), d8(PC,Xn)
    }
}

// Bcc 0110 cccc dddddddd (BRA: cccc 0000, BSR: 0001); a displacement byte of 0 takes the
// displacement word instead (the .W records over it), and one of $FF is -1 on the 68000.
constexpr auto flow_records = [] {
    InterpRecordList<256> list;
    constexpr OpcodeOperand b = interp_disp8_operand(), w = interp_disp16_operand();
    list.add(interp_op_bra_b, "0110 0000 ---- ----", {InterpOp::Bra, 1, b, {}}, 10);
    list.add(interp_op_bra_w, "0110 0000 0000 0000", {InterpOp::Bra, 2, w, {}}, 10);
    list.add(interp_op_bra_b, "0110 0000 1111 1111", {InterpOp::Bra, 1, b, {}}, 10);
    list.add(interp_op_bsr_b, "0110 0001 ---- ----", {InterpOp::Bsr, 1, b, {}}, 18);
    list.add(interp_op_bsr_w, "0110 0001 0000 0000", {InterpOp::Bsr, 2, w, {}}, 18);
    list.add(interp_op_bsr_b, "0110 0001 1111 1111", {InterpOp::Bsr, 1, b, {}}, 18);
    interp_for_each_index<16>([&]<int Cc>() {
        if constexpr (Cc >= 2) {
            list.add(interp_op_bcc_b<Cc>, "0110 cccc ---- ----", {InterpOp::Bcc, 1, b, {}}, 10, Cc);
            list.add(interp_op_bcc_w<Cc>, "0110 cccc 0000 0000", {InterpOp::Bcc, 2, w, {}}, 10, Cc);
            list.add(interp_op_bcc_b<Cc>, "0110 cccc 1111 1111", {InterpOp::Bcc, 1, b, {}}, 10, Cc);
        }
        list.add(interp_op_dbcc<Cc>, "0101 cccc 1100 1yyy", {InterpOp::Dbcc, 2, interp_ry_operand(InterpEa::Dn), w}, 12, Cc);
        interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() {
            const int cycles = M == InterpEa::Dn ? (Cc == 0 ? 6 : 4) : 8 + interp_ea_time(M, 1);
            list.add(interp_op_scc<Cc, M>, "0101 cccc 11ee eeee", {InterpOp::Scc, 1, {}, interp_ea_operand(M)}, cycles, Cc);
        });
    });
    interp_for_each_ea(interp_control_forms, [&]<InterpEa M>() {
        list.add(interp_op_jmp<M>, "0100 1110 11ee eeee", {InterpOp::Jmp, 4, interp_ea_operand(M), {}}, jmp_cycles(M));
        list.add(interp_op_jsr<M>, "0100 1110 10ee eeee", {InterpOp::Jsr, 4, interp_ea_operand(M), {}}, jmp_cycles(M) + 8);
    });
    list.add(interp_op_rts, "0100 1110 0111 0101", {InterpOp::Rts, 0, {}, {}}, 16);
    list.add(interp_op_rtr, "0100 1110 0111 0111", {InterpOp::Rtr, 0, {}, {}}, 20);
    list.add(interp_op_rte, "0100 1110 0111 0011", {InterpOp::Rte, 0, {}, {}}, 20);
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_flow() { return flow_records.span(); }
