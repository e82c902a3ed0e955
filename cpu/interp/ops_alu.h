// Shared pieces of the arithmetic, logic, compare and decimal families: the operations of the
// two-operand families (by the rules of cpu/alu.h), the generic two-operand handlers, and the
// record builders with the cycle rules of the form classes they cover.
#pragma once
#include "cpu/interp/interp_ops.h"

// ---- Operations -----------------------------------------------------------------------------

// The operations of the two-operand families, on masked operands (destination d, source s).
struct InterpAddOp { template<int S> static uint32_t run(uint32_t d, uint32_t s) { return cpu_add<S>(cpu_state, d, s); } };
struct InterpSubOp { template<int S> static uint32_t run(uint32_t d, uint32_t s) { return cpu_sub<S>(cpu_state, d, s); } };
struct InterpAddxOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { return cpu_add<S, CpuCarry::Extend>(cpu_state, d, s); }
};
struct InterpSubxOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { return cpu_sub<S, CpuCarry::Extend>(cpu_state, d, s); }
};
struct InterpAndOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { cpu_logic_flags<S>(cpu_state, d & s); return d & s; }
};
struct InterpOrOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { cpu_logic_flags<S>(cpu_state, d | s); return d | s; }
};
struct InterpEorOp {
    template<int S> static uint32_t run(uint32_t d, uint32_t s) { cpu_logic_flags<S>(cpu_state, d ^ s); return d ^ s; }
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
        const uint32_t src = cpu_state.d[interp_ry()] & cpu_size_mask<S>();
        cpu_set_low<S>(cpu_state.d[x], Op::template run<S>(cpu_state.d[x] & cpu_size_mask<S>(), src));
    }
}

// OP <ea>,Dn: the source is read first, then Dn (bits 11-9) is combined and written.
template<class Op, InterpEa M, int S> inline void interp_binary_to_dn() {
    const uint32_t src = interp_ea_read<M, S>(interp_ry());
    const uint32_t r = interp_rx();
    cpu_set_low<S>(cpu_state.d[r], Op::template run<S>(cpu_state.d[r] & cpu_size_mask<S>(), src));
}

// OP Dn,<ea>: the destination's address is formed once, read, combined and written back.
template<class Op, InterpEa M, int S> inline void interp_binary_to_ea() {
    const uint32_t src = cpu_state.d[interp_rx()] & cpu_size_mask<S>();
    InterpOperand<M, S> dst(interp_ry());
    dst.write(Op::template run<S>(dst.read(), src));
}

// ADD, SUB, AND, OR: <ea>,Dn, or Dn,<ea> when the opcode's bit 8 is set.
template<class Op, InterpEa M, int S, bool ToEa> inline void interp_binary_op() {
    if constexpr (ToEa) interp_binary_to_ea<Op, M, S>();
    else interp_binary_to_dn<Op, M, S>();
}

// OPI #imm,<ea>: the immediate comes first, then the destination's extension words.
template<class Op, InterpEa M, int S> inline void interp_immediate_to_ea() {
    const uint32_t src = interp_fetch_imm<S>();
    InterpOperand<M, S> dst(interp_ry());
    dst.write(Op::template run<S>(dst.read(), src));
}

// ---- Record builders ------------------------------------------------------------------------

// <ea>,Dn of ADD, SUB, AND and OR: 4 (.B, .W) or 6 (.L) plus the source's time, and 2 more
// for an immediate source.
constexpr int interp_to_dn_cycles(InterpEa m, int size) {
    return (size == 4 ? 6 : 4) + interp_ea_time(m, size) + (m == InterpEa::Imm ? 2 : 0);
}
// Dn,<ea> to memory: 8 (.B, .W) or 12 (.L) plus the destination's time.
constexpr int interp_to_ea_cycles(InterpEa m, int size) { return (size == 4 ? 12 : 8) + interp_ea_time(m, size); }

// Records of ADD, SUB, AND or OR: <ea>,Dn (pattern to_dn) from the data forms (.B, with the A7
// byte forms) or all forms (.W and .L of ADD and SUB: `all`), and Dn,<ea> (pattern to_ea) to
// the memory-alterable forms. `h` gives the handler for <form, size, to_ea>.
template<size_t N, class H>
constexpr void interp_add_binary_records(InterpRecordList<N>& list, H h, InterpOp op, const char* to_dn, const char* to_ea,
                                         bool all) {
    auto dn = [&]<InterpEa M, int S>() {
        list.add(h.template operator()<M, S, false>(), to_dn,
                 {op, S, interp_ea_operand(M), interp_rx_operand(InterpEa::Dn)}, interp_to_dn_cycles(M, S));
    };
    auto ea = [&]<InterpEa M, int S>() {
        list.add(h.template operator()<M, S, true>(), to_ea,
                 {op, S, interp_rx_operand(InterpEa::Dn), interp_ea_operand(M)}, interp_to_ea_cycles(M, S));
    };
    interp_for_each_ea(interp_data_forms_byte, [&]<InterpEa M>() { dn.template operator()<M, 1>(); });
    auto word_long = [&]<InterpEa M>() {
        dn.template operator()<M, 2>();
        dn.template operator()<M, 4>();
    };
    if (all) interp_for_each_ea(interp_all_forms, word_long);
    else interp_for_each_ea(interp_data_forms, word_long);
    interp_for_each_ea(interp_memory_alterable_byte, [&]<InterpEa M>() { ea.template operator()<M, 1>(); });
    interp_for_each_ea(interp_memory_alterable, [&]<InterpEa M>() {
        ea.template operator()<M, 2>();
        ea.template operator()<M, 4>();
    });
}

// Records of a single <ea> on the data-alterable forms (the immediate and single-operand
// families; src: the immediate, or no operand): Dn costs dn_b (.B, .W) or dn_l (.L); memory
// mem_b or mem_l plus the operand's time.
template<size_t N, class H>
constexpr void interp_add_alterable_records(InterpRecordList<N>& list, H h, InterpOp op, const char* pattern,
                                            OpcodeOperand src, int dn_b, int dn_l, int mem_b, int mem_l) {
    auto add = [&]<InterpEa M, int S>() {
        const int cycles = M == InterpEa::Dn ? (S == 4 ? dn_l : dn_b) : (S == 4 ? mem_l : mem_b) + interp_ea_time(M, S);
        list.add(h.template operator()<M, S>(), pattern, {op, S, src, interp_ea_operand(M)}, cycles);
    };
    interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() { add.template operator()<M, 1>(); });
    interp_for_each_ea(interp_data_alterable, [&]<InterpEa M>() {
        add.template operator()<M, 2>();
        add.template operator()<M, 4>();
    });
}

// Records of NEG, NEGX, CLR and NOT on the data-alterable forms: Dn 4 (.B, .W) or 6 (.L);
// memory 8 or 12 plus the operand's time.
template<size_t N, class H>
constexpr void interp_add_unary_records(InterpRecordList<N>& list, H h, InterpOp op, const char* pattern) {
    interp_add_alterable_records(list, h, op, pattern, {}, 4, 6, 8, 12);
}

// The two-register forms of ADDX, SUBX, ABCD, SBCD (-(Ay),-(Ax), form Pd) and CMPM
// ((Ay)+,(Ax)+, form Pi): a general record with both registers open, and for bytes three more
// where Ay, Ax or both are A7 (stepped by 2). `h` is a generic lambda giving the handler for
// <XIsA7, YIsA7>.
template<size_t N, class H>
constexpr void interp_add_pair_records(InterpRecordList<N>& list, H h, InterpOp op, const char* pattern, InterpEa form,
                                       int size, int cycles) {
    const InterpEa form7 = form == InterpEa::Pd ? InterpEa::Pd7 : InterpEa::Pi7;
    auto add = [&]<bool X7, bool Y7>() {
        list.add(h.template operator()<X7, Y7>(), pattern,
                 {op, uint8_t(size), interp_ry_operand(Y7 ? form7 : form), interp_rx_operand(X7 ? form7 : form)}, cycles);
    };
    add.template operator()<false, false>();
    if (size != 1) return;
    add.template operator()<false, true>();
    add.template operator()<true, false>();
    add.template operator()<true, true>();
}
