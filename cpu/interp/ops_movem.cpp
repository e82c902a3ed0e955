// MOVEM: register lists to and from memory; 4 cycles per word register, 8 per long, on top
// of the base time.
#include "cpu/interp/interp_ops.h"

namespace {

// Register i of a list in D0-D7, A0-A7 order.
inline uint32_t& list_reg(uint32_t i) { return i < 8 ? cpu_state.d[i] : cpu_state.a[i - 8]; }

// Registers to memory. For -(An) the list runs A7..A0, D7..D0 from An downwards, a long
// written low word first; a listed An is stored with its value from before the instruction.
template<int S, InterpEa M> void interp_op_movem_to_memory() {
    CpuState& c = cpu_state;
    const uint32_t list = interp_fetch16();
    uint32_t count = 0;
    if constexpr (M == InterpEa::Pd) {
        const uint32_t reg = interp_ry();
        uint32_t address = c.a[reg];
        for (uint32_t i = 0; i < 16; i++) {
            if (!(list & (1u << i))) continue;
            const uint32_t v = list_reg(15 - i);
            address -= S;
            if constexpr (S == 2) {
                interp_mem_write<2>(address, v);
            } else {
                interp_mem_write<2>(address + 2, v & 0xFFFF);
                interp_mem_write<2>(address, v >> 16);
            }
            count++;
        }
        c.a[reg] = address;
    } else {
        uint32_t address = interp_ea_address<M, S>(interp_ry());
        for (uint32_t i = 0; i < 16; i++) {
            if (!(list & (1u << i))) continue;
            interp_mem_write<S>(address, list_reg(i));
            address += S;
            count++;
        }
    }
    interp.interp_cycles_left -= int32_t(count << (S == 2 ? INTERP_MOVEM_WORD_SHIFT : INTERP_MOVEM_LONG_SHIFT));
}

// Memory to registers, D0-D7 then A0-A7 upwards; words are sign-extended into all 32 bits.
// (An)+ leaves An past the last register read, whatever was loaded into it.
template<int S, InterpEa M> void interp_op_movem_to_registers() {
    CpuState& c = cpu_state;
    const uint32_t list = interp_fetch16();
    const uint32_t reg = interp_ry();
    uint32_t address;
    if constexpr (M == InterpEa::Pi) address = c.a[reg];
    else address = interp_ea_address<M, S>(reg);
    uint32_t count = 0;
    for (uint32_t i = 0; i < 16; i++) {
        if (!(list & (1u << i))) continue;
        list_reg(i) = cpu_sext<S>(interp_mem_read<S>(address));
        address += S;
        count++;
    }
    if constexpr (M == InterpEa::Pi) c.a[reg] = address;
    interp.interp_cycles_left -= int32_t(count << (S == 2 ? INTERP_MOVEM_WORD_SHIFT : INTERP_MOVEM_LONG_SHIFT));
}

// Base times (Motorola): registers to memory, memory to registers.
constexpr int to_memory_cycles(InterpEa m) {
    switch (m) {
    case InterpEa::Ai: case InterpEa::Pd: return 8;
    case InterpEa::Di: case InterpEa::Aw: return 12;
    case InterpEa::Ix: return 14;
    default: return 16;  // abs.L
    }
}
constexpr int to_registers_cycles(InterpEa m) {
    switch (m) {
    case InterpEa::Ai: case InterpEa::Pi: return 12;
    case InterpEa::Di: case InterpEa::Aw: case InterpEa::Pcdi: return 16;
    case InterpEa::Ix: case InterpEa::Pcix: return 18;
    default: return 20;  // abs.L
    }
}

// 0100 1d00 1s eeeeee: d 1 to registers, s 1 long. The register list is the first extension
// word, before the <ea>'s own.
constexpr auto movem_records = [] {
    InterpRecordList<32> list;
    constexpr OpcodeOperand list_word = interp_word_operand();
    interp_for_each_ea(InterpEaList<InterpEa::Ai, InterpEa::Pd, InterpEa::Di, InterpEa::Ix, InterpEa::Aw, InterpEa::Al>{},
                       [&]<InterpEa M>() {
                           list.add(interp_op_movem_to_memory<2, M>, "0100 1000 10ee eeee",
                                    {InterpOp::MovemToMemory, 2, list_word, interp_ea_operand(M)}, to_memory_cycles(M));
                           list.add(interp_op_movem_to_memory<4, M>, "0100 1000 11ee eeee",
                                    {InterpOp::MovemToMemory, 4, list_word, interp_ea_operand(M)}, to_memory_cycles(M));
                       });
    interp_for_each_ea(InterpEaList<InterpEa::Ai, InterpEa::Pi, InterpEa::Di, InterpEa::Ix, InterpEa::Aw, InterpEa::Al,
                                    InterpEa::Pcdi, InterpEa::Pcix>{},
                       [&]<InterpEa M>() {
                           list.add(interp_op_movem_to_registers<2, M>, "0100 1100 10ee eeee",
                                    {InterpOp::MovemToRegisters, 2, list_word, interp_ea_operand(M)},
                                    to_registers_cycles(M));
                           list.add(interp_op_movem_to_registers<4, M>, "0100 1100 11ee eeee",
                                    {InterpOp::MovemToRegisters, 4, list_word, interp_ea_operand(M)},
                                    to_registers_cycles(M));
                       });
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_movem() { return movem_records.span(); }
