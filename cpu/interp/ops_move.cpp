// Data movement: MOVE, MOVEA, MOVEQ, LEA, PEA, MOVEP, EXG, SWAP, EXT.
#include "cpu/interp/interp_ops.h"

namespace {

// Destination write time of MOVE (Motorola's move tables): -(An) costs as (An).
constexpr int move_dst_time(InterpEa m, int size) {
    if (m == InterpEa::Pd) return interp_ea_time(InterpEa::Ai, size);
    if (m == InterpEa::Pd7) return interp_ea_time(InterpEa::Ai, size);
    return interp_ea_time(m, size);
}

// MOVE <ea>,<ea>: N and Z from the value, V and C cleared. MOVE.L to -(An) writes the low word
// at An-2 first, then the high word at An-4.
template<int S, InterpEa Src, InterpEa Dst> void interp_op_move() {
    CpuState& c = cpu_state;
    const uint32_t v = interp_ea_read<Src, S>(interp_ry());
    if constexpr (S == 4 && Dst == InterpEa::Pd) {
        uint32_t& an = c.a[interp_rx()];
        an -= 4;
        interp_mem_write<2>(an + 2, v & 0xFFFF);
        interp_mem_write<2>(an, v >> 16);
    } else {
        interp_ea_write<Dst, S>(interp_rx(), v);
    }
    cpu_logic_flags<S>(c, v);
}

// MOVEA <ea>,Ax: the source, a word sign-extended, replaces all of Ax; no flags.
template<int S, InterpEa Src> void interp_op_movea() {
    cpu_state.a[interp_rx()] = cpu_sext<S>(interp_ea_read<Src, S>(interp_ry()));
}

void interp_op_moveq() {
    const uint32_t v = cpu_sext<1>(interp.interp_cpu.opcode & 0xFF);
    cpu_state.d[interp_rx()] = v;
    cpu_logic_flags<4>(cpu_state, v);
}

// LEA <ea>,Ax: the unmasked address; no memory access, no flags.
template<InterpEa M> void interp_op_lea() { cpu_state.a[interp_rx()] = interp_ea_address<M, 4>(interp_ry()); }

// PEA <ea>: the address is formed before A7 is lowered.
template<InterpEa M> void interp_op_pea() { interp_push32(interp_ea_address<M, 4>(interp_ry())); }

// LEA times by mode (Motorola); PEA takes 8 more.
constexpr int lea_cycles(InterpEa m) {
    switch (m) {
    case InterpEa::Ai: return 4;
    case InterpEa::Di: case InterpEa::Aw: case InterpEa::Pcdi: return 8;
    default: return 12;  // d8(An,Xn), abs.L, d8(PC,Xn)
    }
}

// MOVEP: the bytes of Dx, highest first, at d16(Ay), +2, +4, +6, one byte access each.
template<int S, bool ToMemory> void interp_op_movep() {
    CpuState& c = cpu_state;
    uint32_t address = c.a[interp_ry()] + cpu_sext<2>(interp_fetch16());
    uint32_t& d = c.d[interp_rx()];
    if constexpr (ToMemory) {
        for (int shift = S * 8 - 8; shift >= 0; shift -= 8, address += 2)
            interp_mem_write<1>(address, d >> shift);
    } else {
        uint32_t v = 0;
        for (int i = 0; i < S; i++, address += 2) v = (v << 8) | interp_mem_read<1>(address);
        cpu_set_low<S>(d, v);
    }
}

// EXG: Dx,Dy (Kind 0), Ax,Ay (1), Dx,Ay (2); no flags.
template<int Kind> void interp_op_exg() {
    CpuState& c = cpu_state;
    uint32_t& rx = Kind == 1 ? c.a[interp_rx()] : c.d[interp_rx()];
    uint32_t& ry = Kind == 0 ? c.d[interp_ry()] : c.a[interp_ry()];
    const uint32_t t = rx;
    rx = ry;
    ry = t;
}

void interp_op_swap() {
    uint32_t& d = cpu_state.d[interp_ry()];
    d = (d >> 16) | (d << 16);
    cpu_logic_flags<4>(cpu_state, d);
}

// EXT.W: bit 7 into bits 15-8; EXT.L: bit 15 into bits 31-16.
template<int S> void interp_op_ext() {
    uint32_t& d = cpu_state.d[interp_ry()];
    const uint32_t v = cpu_sext<S / 2>(d);
    cpu_set_low<S>(d, v);
    cpu_logic_flags<S>(cpu_state, v);
}

constexpr InterpEaList<InterpEa::Dn, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di, InterpEa::Ix,
                       InterpEa::Aw, InterpEa::Al>
    move_destinations;
constexpr InterpEaList<InterpEa::Dn, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di, InterpEa::Ix,
                       InterpEa::Aw, InterpEa::Al, InterpEa::Pi7, InterpEa::Pd7>
    move_destinations_byte;

// MOVE 00ss EEEEEE eeeeee: size 01 byte, 11 word, 10 long.
template<int S, InterpEa Src, class List, class Dsts> constexpr void add_moves(List& list, Dsts dsts) {
    constexpr const char* pattern = S == 1 ? "0001 EEEE EEee eeee" : S == 2 ? "0011 EEEE EEee eeee" : "0010 EEEE EEee eeee";
    interp_for_each_ea(dsts, [&]<InterpEa Dst>() {
        list.add(interp_op_move<S, Src, Dst>, pattern,
                 {InterpOp::Move, S, interp_ea_operand(Src), {Dst, InterpField::MoveDst}},
                 4 + interp_ea_time(Src, S) + move_dst_time(Dst, S));
    });
}

constexpr auto move_records = [] {
    InterpRecordList<400> list;
    interp_for_each_ea(interp_data_forms_byte,
                       [&]<InterpEa Src>() { add_moves<1, Src>(list, move_destinations_byte); });
    interp_for_each_ea(interp_all_forms, [&]<InterpEa Src>() {
        add_moves<2, Src>(list, move_destinations);
        add_moves<4, Src>(list, move_destinations);
        list.add(interp_op_movea<2, Src>, "0011 xxx0 01ee eeee",
                 {InterpOp::Movea, 2, interp_ea_operand(Src), interp_rx_operand(InterpEa::An)}, 4 + interp_ea_time(Src, 2));
        list.add(interp_op_movea<4, Src>, "0010 xxx0 01ee eeee",
                 {InterpOp::Movea, 4, interp_ea_operand(Src), interp_rx_operand(InterpEa::An)}, 4 + interp_ea_time(Src, 4));
    });
    list.add(interp_op_moveq, "0111 xxx0 ---- ----",
             {InterpOp::Moveq, 4, interp_quick8_operand(), interp_rx_operand(InterpEa::Dn)}, 4);
    interp_for_each_ea(interp_control_forms, [&]<InterpEa M>() {
        list.add(interp_op_lea<M>, "0100 xxx1 11ee eeee",
                 {InterpOp::Lea, 4, interp_ea_operand(M), interp_rx_operand(InterpEa::An)}, lea_cycles(M));
        list.add(interp_op_pea<M>, "0100 1000 01ee eeee", {InterpOp::Pea, 4, interp_ea_operand(M), {}}, lea_cycles(M) + 8);
    });
    // MOVEP 0000 xxx1 oo00 1yyy, opmode 100 .W to Dx, 101 .L to Dx, 110 .W to memory, 111 .L.
    constexpr OpcodeOperand memory = interp_ry_operand(InterpEa::Di), dx = interp_rx_operand(InterpEa::Dn);
    list.add(interp_op_movep<2, false>, "0000 xxx1 0000 1yyy", {InterpOp::MovepToRegister, 2, memory, dx}, 16);
    list.add(interp_op_movep<4, false>, "0000 xxx1 0100 1yyy", {InterpOp::MovepToRegister, 4, memory, dx}, 24);
    list.add(interp_op_movep<2, true>, "0000 xxx1 1000 1yyy", {InterpOp::MovepToMemory, 2, dx, memory}, 16);
    list.add(interp_op_movep<4, true>, "0000 xxx1 1100 1yyy", {InterpOp::MovepToMemory, 4, dx, memory}, 24);
    // EXG 1100 xxx1 oooo oyyy, opmode 01000 Dx,Dy, 01001 Ax,Ay, 10001 Dx,Ay.
    list.add(interp_op_exg<0>, "1100 xxx1 0100 0yyy",
             {InterpOp::Exg, 4, interp_rx_operand(InterpEa::Dn), interp_ry_operand(InterpEa::Dn)}, 6);
    list.add(interp_op_exg<1>, "1100 xxx1 0100 1yyy",
             {InterpOp::Exg, 4, interp_rx_operand(InterpEa::An), interp_ry_operand(InterpEa::An)}, 6);
    list.add(interp_op_exg<2>, "1100 xxx1 1000 1yyy",
             {InterpOp::Exg, 4, interp_rx_operand(InterpEa::Dn), interp_ry_operand(InterpEa::An)}, 6);
    list.add(interp_op_swap, "0100 1000 0100 0yyy", {InterpOp::Swap, 4, {}, interp_ry_operand(InterpEa::Dn)}, 4);
    list.add(interp_op_ext<2>, "0100 1000 1000 0yyy", {InterpOp::Ext, 2, {}, interp_ry_operand(InterpEa::Dn)}, 4);
    list.add(interp_op_ext<4>, "0100 1000 1100 0yyy", {InterpOp::Ext, 4, {}, interp_ry_operand(InterpEa::Dn)}, 4);
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_move() { return move_records.span(); }
