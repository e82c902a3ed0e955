// The kit for writing opcode handlers of the interpreter.
//
// A handler is a plain `void()` working on cpu_state (registers, flag bytes) and interp.interp_cpu.
// When it starts, interp.interp_cpu.opcode holds the opcode word, interp.interp_cpu.instr_pc its address and
// cpu_state.pc the address of the first extension word. One handler exists per OpcodeRecord
// (cpu/interp/interp_records.h): size and addressing mode are template arguments, so the only
// run-time decoding is of register numbers (interp_ry() bits 2-0, interp_rx() bits 11-9).
// Results and condition codes follow the rules of cpu/alu.h. The loop subtracts the record's
// base cycles after the handler returns; handlers subtract data-dependent extras from
// interp.interp_cycles_left themselves.
//
// A family file (cpu/interp/ops_<family>.cpp) builds its records in a constexpr list and
// hands them out through one function, then adds one line INTERP_FAMILY(<family>) to
// cpu/interp/interp_families.h. The table builder sorts all records into the seven mask
// groups (0xF000/0xF100, 0xFF00, 0xF1F8, 0xFFF0, 0xF1FF, 0xFFF8, 0xFFFF) and fills them in
// that order, a later record overwriting an earlier one; family order is kept within a group.
//
//   // TST.<size> <ea>: N and Z from the operand, V and C cleared.
//   template<InterpEa M, int S> void interp_op_tst() {
//       cpu_logic_flags<S>(cpu_state, interp_ea_read<M, S>(interp_ry()));
//   }
//   static constexpr auto tst_records = [] {
//       InterpRecordList<32> list;
//       interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() {
//           list.add(interp_op_tst<M, 1>, "0100 1010 00ee eeee", {InterpOp::Tst, 1, {}, interp_ea_operand(M)},
//                    4 + interp_ea_time(M, 1));
//       });
//       return list;
//   }();
//   std::span<const OpcodeRecord> interp_records_tst() { return tst_records.span(); }
//
// and in interp_families.h: INTERP_FAMILY(tst)
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "chipset/cpu_tie.h"
#include "cpu/alu.h"
#include "cpu/interp/interp.h"
#include "cpu/interp/interp_records.h"

// ---- Tables ---------------------------------------------------------------------------------

// Cycle constants of the 68000 used by handlers with data-dependent costs.
constexpr int32_t INTERP_BCC_B_NOT_TAKEN = -2;    // subtracted: Bcc.B not taken costs 8
constexpr int32_t INTERP_BCC_W_NOT_TAKEN = 2;     // Bcc.W not taken costs 12
constexpr int32_t INTERP_DBCC_TAKEN = -2;         // counter not expired: costs 10
constexpr int32_t INTERP_DBCC_EXPIRED = 2;        // counter expired: costs 14
constexpr int32_t INTERP_SCC_TRUE_DN = 2;         // Scc Dn with a true condition: costs 6
constexpr int32_t INTERP_MOVEM_WORD_SHIFT = 2;    // 4 cycles per word register
constexpr int32_t INTERP_MOVEM_LONG_SHIFT = 3;    // 8 cycles per long register
constexpr int32_t INTERP_SHIFT_BIT_SHIFT = 1;     // shifts and rotates: 2 cycles per bit
constexpr int32_t INTERP_RESET_CYCLES = 132;

// ---- Exceptions and the status register ---------------------------------------------------

// Vector 4, pushes instr_pc. Default handler of every opcode without a record.
void interp_exception_illegal();
// Vector 10 (line A) and 11 (line F), push instr_pc.
void interp_exception_line_a();
void interp_exception_line_f();
// Vector `vector`, pushes pc (the next instruction): CHK 6, zero divide 5, TRAPV 7, TRAP 32+k.
void interp_exception_trap(uint32_t vector);
// Vector 8, pushes instr_pc: a privileged instruction in user mode.
void interp_exception_privilege();
// Writes the SR: splits it into the fields, switches stacks on a change of S, notes the write
// in interp.interp_cpu.sr_written, then takes an interrupt that the new mask allows.
void interp_set_sr(uint32_t value);
// The SR composed from the fields.
inline uint32_t interp_get_sr() { return cpu_compose_sr(); }
// The handlers of opcodes with no instruction.
void interp_op_illegal();

// ---- Memory and fetches ---------------------------------------------------------------------

template<int S> inline uint32_t interp_mem_read(uint32_t address) {
    return interp_read<S>(address & INTERP_ADDR_MASK);
}
template<int S> inline void interp_mem_write(uint32_t address, uint32_t value) {
    address &= INTERP_ADDR_MASK;
    if constexpr (S == 1) interp_write8(address, value & 0xFF);
    else if constexpr (S == 2) interp_write16(address, value & 0xFFFF);
    else interp_write32(address, value);
}

// Extension words are read at pc when needed (no prefetch queue).
inline uint32_t interp_fetch16() {
    uint32_t w = interp_mem_read<2>(cpu_state.pc);
    cpu_state.pc += 2;
    return w;
}
inline uint32_t interp_fetch32() {
    uint32_t l = interp_mem_read<4>(cpu_state.pc);
    cpu_state.pc += 4;
    return l;
}
// Immediate operand: a byte is the low byte of one word, a long is two words.
template<int S> inline uint32_t interp_fetch_imm() {
    if constexpr (S == 1) return interp_fetch16() & 0xFF;
    else if constexpr (S == 2) return interp_fetch16();
    else return interp_fetch32();
}

// Stack: A7 is the active stack pointer.
inline void interp_push32(uint32_t v) { cpu_state.a[7] -= 4; interp_mem_write<4>(cpu_state.a[7], v); }
inline void interp_push16(uint32_t v) { cpu_state.a[7] -= 2; interp_mem_write<2>(cpu_state.a[7], v); }
inline uint32_t interp_pop32() { uint32_t v = interp_mem_read<4>(cpu_state.a[7]); cpu_state.a[7] += 4; return v; }
inline uint32_t interp_pop16() { uint32_t v = interp_mem_read<2>(cpu_state.a[7]); cpu_state.a[7] += 2; return v; }

// ---- Registers ------------------------------------------------------------------------------

// Register number in opcode bits 11-9 (Dx, Ax) and bits 2-0 (Dy, Ay, the <ea> register).
inline uint32_t interp_rx() { return (interp.interp_cpu.opcode >> 9) & 7; }
inline uint32_t interp_ry() { return interp.interp_cpu.opcode & 7; }

// ---- Effective addresses --------------------------------------------------------------------

// Index of d8(An,Xn) and d8(PC,Xn) from the brief extension word: bits 15-12 the register
// (0-7 D, 8-15 A), bit 11 long index (else the low word sign-extended); bits 10-8 ignored.
inline uint32_t interp_ea_index(uint32_t base) {
    uint32_t ext = interp_fetch16();
    uint32_t r = (ext & 0x8000) ? cpu_state.a[(ext >> 12) & 7] : cpu_state.d[(ext >> 12) & 7];
    if (!(ext & 0x800)) r = cpu_sext<2>(r);
    return base + cpu_sext<1>(ext) + r;
}

// Address of a memory form, reading its extension words and applying (An)+ / -(An).
// `reg` is ignored by the fixed forms. The result is unmasked (the memory helpers mask it).
template<InterpEa M, int S> inline uint32_t interp_ea_address(uint32_t reg) {
    CpuState& c = cpu_state;
    static_assert(interp_ea_memory(M), "no address for Dn, An or #imm");
    if constexpr (M == InterpEa::Ai) return c.a[reg];
    else if constexpr (M == InterpEa::Pi) { uint32_t a = c.a[reg]; c.a[reg] = a + S; return a; }
    else if constexpr (M == InterpEa::Pd) { c.a[reg] -= S; return c.a[reg]; }
    else if constexpr (M == InterpEa::Pi7) {
        uint32_t a = c.a[7]; c.a[7] = a + (S == 1 ? 2 : S); return a;
    } else if constexpr (M == InterpEa::Pd7) { c.a[7] -= (S == 1 ? 2 : S); return c.a[7]; }
    else if constexpr (M == InterpEa::Di) return c.a[reg] + cpu_sext<2>(interp_fetch16());
    else if constexpr (M == InterpEa::Ix) return interp_ea_index(c.a[reg]);
    else if constexpr (M == InterpEa::Aw) return cpu_sext<2>(interp_fetch16());
    else if constexpr (M == InterpEa::Al) return interp_fetch32();
    else if constexpr (M == InterpEa::Pcdi) { uint32_t b = c.pc; return b + cpu_sext<2>(interp_fetch16()); }
    else { uint32_t b = c.pc; return interp_ea_index(b); }
}

// Reads an operand, zero-extended. Dn and An give their low S bytes.
template<InterpEa M, int S> inline uint32_t interp_ea_read(uint32_t reg) {
    if constexpr (M == InterpEa::Dn) return cpu_state.d[reg] & cpu_size_mask<S>();
    else if constexpr (M == InterpEa::An) return cpu_state.a[reg] & cpu_size_mask<S>();
    else if constexpr (M == InterpEa::Imm) return interp_fetch_imm<S>();
    else return interp_mem_read<S>(interp_ea_address<M, S>(reg));
}

// Writes an operand. Dn takes only its low S bytes; An takes the whole 32-bit value given.
template<InterpEa M, int S> inline void interp_ea_write(uint32_t reg, uint32_t value) {
    if constexpr (M == InterpEa::Dn) cpu_set_low<S>(cpu_state.d[reg], value);
    else if constexpr (M == InterpEa::An) cpu_state.a[reg] = value;
    else interp_mem_write<S>(interp_ea_address<M, S>(reg), value);
}

// Read-modify-write operand: the address (extension words, increment, decrement) is formed
// once at construction; read() and write() then use it.
template<InterpEa M, int S> struct InterpOperand {
    uint32_t reg;
    uint32_t address;
    explicit InterpOperand(uint32_t r) : reg(r), address(0) {
        if constexpr (interp_ea_memory(M)) address = interp_ea_address<M, S>(r);
    }
    uint32_t read() const {
        if constexpr (interp_ea_memory(M)) return interp_mem_read<S>(address);
        else return interp_ea_read<M, S>(reg);
    }
    void write(uint32_t value) const {
        if constexpr (interp_ea_memory(M)) interp_mem_write<S>(address, value);
        else interp_ea_write<M, S>(reg, value);
    }
};
