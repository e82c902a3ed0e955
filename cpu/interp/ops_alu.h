// Shared pieces of the arithmetic, logic, compare and decimal families: addition and
// subtraction with the 68000's condition codes as the flag bytes of cpu_state (0 or 1), the
// generic two-operand handlers, and the record builders with the cycle rules of the form
// classes they cover.
#pragma once
#include "cpu/interp/interp_ops.h"

// ---- Addition and subtraction ---------------------------------------------------------------

// How an operation treats Z and X: plain (Z from the result), with X in (ADDX, SUBX, NEGX:
// the X bit joins the sum and Z is only ever cleared), or compare (X untouched).
enum class InterpCarry { Plain, Extend, Compare };

// d + s (+ X) on operands already masked to the size; returns the masked result and stores
// N, Z, V, C and X. The carry out of the size is bit 8 of the 9-bit sum for a byte, bit 16 of
// the 17-bit sum for a word, and for a long it is worked out from the signs.
template<int S, InterpCarry K = InterpCarry::Plain> inline uint32_t interp_add(uint32_t d, uint32_t s) {
    CpuState& c = cpu_state;
    constexpr int top = interp_sign_bit<S>();
    const uint32_t x_in = K == InterpCarry::Extend ? c.x : 0;
    const uint32_t sum = d + s + x_in;
    const uint32_t r = sum & interp_size_mask<S>();
    uint8_t carry;
    if constexpr (S == 4) carry = uint8_t(((d & s) | (~r & (d | s))) >> 31);
    else carry = uint8_t((sum >> (top + 1)) & 1);
    c.c = carry;
    if constexpr (K != InterpCarry::Compare) c.x = carry;
    c.v = uint8_t((((s ^ r) & (d ^ r)) >> top) & 1);
    c.n = uint8_t(r >> top);
    if constexpr (K == InterpCarry::Extend) c.z &= uint8_t(r == 0);
    else c.z = r == 0;
    return r;
}

// d - s (- X), as interp_add: a borrow sets C (and X). For a byte or word the 32-bit
// difference of the masked operands has bit 8 or bit 16 set exactly when it borrowed.
template<int S, InterpCarry K = InterpCarry::Plain> inline uint32_t interp_sub(uint32_t d, uint32_t s) {
    CpuState& c = cpu_state;
    constexpr int top = interp_sign_bit<S>();
    const uint32_t x_in = K == InterpCarry::Extend ? c.x : 0;
    const uint32_t diff = d - s - x_in;
    const uint32_t r = diff & interp_size_mask<S>();
    uint8_t borrow;
    if constexpr (S == 4) borrow = uint8_t(((s & ~d) | (r & ~d) | (s & r)) >> 31);
    else borrow = uint8_t((diff >> (top + 1)) & 1);
    c.c = borrow;
    if constexpr (K != InterpCarry::Compare) c.x = borrow;
    c.v = uint8_t((((s ^ d) & (r ^ d)) >> top) & 1);
    c.n = uint8_t(r >> top);
    if constexpr (K == InterpCarry::Extend) c.z &= uint8_t(r == 0);
    else c.z = r == 0;
    return r;
}

// The operations of the two-operand families, on masked operands (destination d, source s).
struct InterpAddOp { template<int S> static uint32_t run(uint32_t d, uint32_t s) { return interp_add<S>(d, s); } };
struct InterpSubOp { template<int S> static uint32_t run(uint32_t d, uint32_t s) { return interp_sub<S>(d, s); } };
struct InterpAddxOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { return interp_add<S, InterpCarry::Extend>(d, s); }
};
struct InterpSubxOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { return interp_sub<S, InterpCarry::Extend>(d, s); }
};
struct InterpCmpOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { return interp_sub<S, InterpCarry::Compare>(d, s); }
};
struct InterpAndOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { interp_set_logic_flags<S>(d & s); return d & s; }
};
struct InterpOrOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { interp_set_logic_flags<S>(d | s); return d | s; }
};
struct InterpEorOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { interp_set_logic_flags<S>(d ^ s); return d ^ s; }
};

// ---- Generic handlers -----------------------------------------------------------------------

// OP Dy,Dx or -(Ay),-(Ax) of ADDX, SUBX, ABCD and SBCD: the memory form decrements Ay and reads
// the source, then decrements Ax, reads the destination and writes the result there.
template<class Op, int S, bool Memory, bool XA7, bool YA7> inline void interp_pair_op() {
    if constexpr (Memory) {
        const uint32_t src = interp_mem_read<S>(interp_ea_address<YA7 ? InterpEa::Pd7 : InterpEa::Pd, S>(interp_ry()));
        const uint32_t address = interp_ea_address<XA7 ? InterpEa::Pd7 : InterpEa::Pd, S>(interp_rx());
        interp_mem_write<S>(address, Op::template run<S>(interp_mem_read<S>(address), src));
    } else {
        const uint32_t x = interp_rx();
        const uint32_t src = cpu_state.d[interp_ry()] & interp_size_mask<S>();
        interp_set_dreg<S>(x, Op::template run<S>(cpu_state.d[x] & interp_size_mask<S>(), src));
    }
}

// OP <ea>,Dn: the source is read first, then Dn (bits 11-9) is combined and written.
template<class Op, InterpEa M, int S> inline void interp_binary_to_dn() {
    const uint32_t src = interp_ea_read<M, S>(interp_ry());
    const uint32_t r = interp_rx();
    interp_set_dreg<S>(r, Op::template run<S>(cpu_state.d[r] & interp_size_mask<S>(), src));
}

// OP Dn,<ea>: the destination's address is formed once, read, combined and written back.
template<class Op, InterpEa M, int S> inline void interp_binary_to_ea() {
    const uint32_t src = cpu_state.d[interp_rx()] & interp_size_mask<S>();
    InterpOperand<M, S> dst(interp_ry());
    dst.write(Op::template run<S>(dst.read(), src));
}

// OPI #imm,<ea>: the immediate comes first, then the destination's extension words.
template<class Op, InterpEa M, int S> inline void interp_immediate_to_ea() {
    const uint32_t src = interp_fetch_imm<S>();
    InterpOperand<M, S> dst(interp_ry());
    dst.write(Op::template run<S>(dst.read(), src));
}

// ---- Record builders ------------------------------------------------------------------------

// Size field of bits 7-6 (00 byte, 01 word, 10 long).
constexpr uint32_t interp_size_bits(int size) { return size == 1 ? 0x00 : size == 2 ? 0x40 : 0x80; }

// <ea>,Dn of ADD, SUB, AND and OR: 4 (.B, .W) or 6 (.L) plus the source's time, and 2 more
// for an immediate source.
constexpr int interp_to_dn_cycles(InterpEa m, int size) {
    return (size == 4 ? 6 : 4) + interp_ea_time(m, size) + (m == InterpEa::Imm ? 2 : 0);
}
// Dn,<ea> to memory: 8 (.B, .W) or 12 (.L) plus the destination's time.
constexpr int interp_to_ea_cycles(InterpEa m, int size) { return (size == 4 ? 12 : 8) + interp_ea_time(m, size); }

// Records of ADD, SUB, AND or OR: <ea>,Dn from the data forms (.B, with the A7 byte forms) or
// all forms (.W and .L of ADD and SUB: `all`), and Dn,<ea> to the memory-alterable forms.
// `h` gives the handler for <form, size, to_ea>.
template<size_t N, class H> constexpr void interp_add_binary_records(InterpRecordList<N>& list, H h, uint32_t base, bool all) {
    interp_for_each_ea(interp_data_forms_byte, [&]<InterpEa M>() {
        list.add_rx_ea(h.template operator()<M, 1, false>(), base, M, interp_to_dn_cycles(M, 1));
    });
    auto word_long = [&]<InterpEa M>() {
        list.add_rx_ea(h.template operator()<M, 2, false>(), base | 0x40, M, interp_to_dn_cycles(M, 2));
        list.add_rx_ea(h.template operator()<M, 4, false>(), base | 0x80, M, interp_to_dn_cycles(M, 4));
    };
    if (all) interp_for_each_ea(interp_all_forms, word_long);
    else interp_for_each_ea(interp_data_forms, word_long);
    interp_for_each_ea(interp_memory_alterable_byte, [&]<InterpEa M>() {
        list.add_rx_ea(h.template operator()<M, 1, true>(), base | 0x100, M, interp_to_ea_cycles(M, 1));
    });
    interp_for_each_ea(interp_memory_alterable, [&]<InterpEa M>() {
        list.add_rx_ea(h.template operator()<M, 2, true>(), base | 0x140, M, interp_to_ea_cycles(M, 2));
        list.add_rx_ea(h.template operator()<M, 4, true>(), base | 0x180, M, interp_to_ea_cycles(M, 4));
    });
}

// Records of a single <ea> on the data-alterable forms (the immediate and single-operand
// families): Dn costs dn_b (.B, .W) or dn_l (.L); memory mem_b or mem_l plus the operand's time.
template<size_t N, class H>
constexpr void interp_add_alterable_records(InterpRecordList<N>& list, H h, uint32_t base, int dn_b, int dn_l, int mem_b,
                                            int mem_l) {
    interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() {
        list.add_ea(h.template operator()<M, 1>(), base, M, M == InterpEa::Dn ? dn_b : mem_b + interp_ea_time(M, 1));
    });
    interp_for_each_ea(interp_data_alterable, [&]<InterpEa M>() {
        list.add_ea(h.template operator()<M, 2>(), base | 0x40, M, M == InterpEa::Dn ? dn_b : mem_b + interp_ea_time(M, 2));
        list.add_ea(h.template operator()<M, 4>(), base | 0x80, M, M == InterpEa::Dn ? dn_l : mem_l + interp_ea_time(M, 4));
    });
}

// Records of NEG, NEGX, CLR and NOT on the data-alterable forms: Dn 4 (.B, .W) or 6 (.L);
// memory 8 or 12 plus the operand's time.
template<size_t N, class H> constexpr void interp_add_unary_records(InterpRecordList<N>& list, H h, uint32_t base) {
    interp_add_alterable_records(list, h, base, 4, 6, 8, 12);
}

// The two-register forms of ADDX, SUBX, ABCD, SBCD (-(Ay),-(Ax)) and CMPM ((Ay)+,(Ax)+): a
// general record with both registers open, and for bytes three more where Ay, Ax or both are
// A7 (stepped by 2). `h` is a generic lambda giving the handler for <XIsA7, YIsA7>.
template<size_t N, class H>
constexpr void interp_add_pair_records(InterpRecordList<N>& list, H h, uint32_t match, int size, int cycles) {
    list.add(h.template operator()<false, false>(), 0xF1F8, match, cycles);
    if (size != 1) return;
    list.add(h.template operator()<false, true>(), 0xF1FF, match | 0x0007, cycles);
    list.add(h.template operator()<true, false>(), 0xFFF8, match | 0x0E00, cycles);
    list.add(h.template operator()<true, true>(), 0xFFFF, match | 0x0E07, cycles);
}
