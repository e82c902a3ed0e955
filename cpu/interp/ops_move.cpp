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
    interp_set_logic_flags<S>(v);
}

// MOVEA <ea>,Ax: the source, a word sign-extended, replaces all of Ax; no flags.
template<int S, InterpEa Src> void interp_op_movea() {
    cpu_state.a[interp_rx()] = interp_sext<S>(interp_ea_read<Src, S>(interp_ry()));
}

void interp_op_moveq() {
    const uint32_t v = interp_sext<1>(interp_cpu.opcode & 0xFF);
    cpu_state.d[interp_rx()] = v;
    interp_set_logic_flags<4>(v);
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
    uint32_t address = c.a[interp_ry()] + interp_sext<2>(interp_fetch16());
    uint32_t& d = c.d[interp_rx()];
    if constexpr (ToMemory) {
        for (int shift = S * 8 - 8; shift >= 0; shift -= 8, address += 2)
            interp_mem_write<1>(address, d >> shift);
    } else {
        uint32_t v = 0;
        for (int i = 0; i < S; i++, address += 2) v = (v << 8) | interp_mem_read<1>(address);
        interp_set_dreg<S>(interp_rx(), v);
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
    interp_set_logic_flags<4>(d);
}

// EXT.W: bit 7 into bits 15-8; EXT.L: bit 15 into bits 31-16.
template<int S> void interp_op_ext() {
    const uint32_t reg = interp_ry();
    const uint32_t v = interp_sext<S / 2>(cpu_state.d[reg]);
    interp_set_dreg<S>(reg, v);
    interp_set_logic_flags<S>(v);
}

// Opcode bits 13-12 of MOVE: 1 byte, 3 word, 2 long.
constexpr uint32_t move_size_bits(int size) { return size == 1 ? 0x1000 : size == 2 ? 0x3000 : 0x2000; }

// Destination field of MOVE: register in bits 11-9, mode in bits 8-6.
constexpr uint32_t move_dst_bits(InterpEa m) {
    const uint32_t b = interp_ea_bits(m);
    return ((b & 7) << 9) | ((b >> 3) << 6);
}

constexpr InterpEaList<InterpEa::Dn, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di, InterpEa::Ix,
                       InterpEa::Aw, InterpEa::Al>
    move_destinations;
constexpr InterpEaList<InterpEa::Dn, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di, InterpEa::Ix,
                       InterpEa::Aw, InterpEa::Al, InterpEa::Pi7, InterpEa::Pd7>
    move_destinations_byte;

template<int S, InterpEa Src, class List, class Dsts> constexpr void add_moves(List& list, Dsts dsts) {
    interp_for_each_ea(dsts, [&]<InterpEa Dst>() {
        const uint32_t mask = 0xFFFF & ~(interp_ea_open(Src) ? 7u : 0u) & ~(interp_ea_open(Dst) ? 0xE00u : 0u);
        const uint32_t match = move_size_bits(S) | move_dst_bits(Dst) | interp_ea_bits(Src);
        list.add(interp_op_move<S, Src, Dst>, mask, match, 4 + interp_ea_time(Src, S) + move_dst_time(Dst, S));
    });
}

constexpr auto move_records = [] {
    InterpRecordList<400> list;
    interp_for_each_ea(interp_data_forms_byte,
                       [&]<InterpEa Src>() { add_moves<1, Src>(list, move_destinations_byte); });
    interp_for_each_ea(interp_all_forms, [&]<InterpEa Src>() {
        add_moves<2, Src>(list, move_destinations);
        add_moves<4, Src>(list, move_destinations);
        list.add_rx_ea(interp_op_movea<2, Src>, 0x3040, Src, 4 + interp_ea_time(Src, 2));
        list.add_rx_ea(interp_op_movea<4, Src>, 0x2040, Src, 4 + interp_ea_time(Src, 4));
    });
    list.add(interp_op_moveq, 0xF100, 0x7000, 4);
    interp_for_each_ea(interp_control_forms, [&]<InterpEa M>() {
        list.add_rx_ea(interp_op_lea<M>, 0x41C0, M, lea_cycles(M));
        list.add_ea(interp_op_pea<M>, 0x4840, M, lea_cycles(M) + 8);
    });
    list.add(interp_op_movep<2, false>, 0xF1F8, 0x0108, 16);
    list.add(interp_op_movep<4, false>, 0xF1F8, 0x0148, 24);
    list.add(interp_op_movep<2, true>, 0xF1F8, 0x0188, 16);
    list.add(interp_op_movep<4, true>, 0xF1F8, 0x01C8, 24);
    list.add(interp_op_exg<0>, 0xF1F8, 0xC140, 6);
    list.add(interp_op_exg<1>, 0xF1F8, 0xC148, 6);
    list.add(interp_op_exg<2>, 0xF1F8, 0xC188, 6);
    list.add(interp_op_swap, 0xFFF8, 0x4840, 4);
    list.add(interp_op_ext<2>, 0xFFF8, 0x4880, 4);
    list.add(interp_op_ext<4>, 0xFFF8, 0x48C0, 4);
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_move() { return move_records.span(); }
