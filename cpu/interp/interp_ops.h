// The kit for writing opcode handlers of the interpreter.
//
// A handler is a plain `void()` working on cpu_state (registers, flag bytes) and interp_cpu.
// When it starts, interp_cpu.opcode holds the opcode word, interp_cpu.instr_pc its address and
// cpu_state.pc the address of the first extension word. One
// handler exists per OpcodeRecord: size and addressing mode are template arguments, so the
// only run-time decoding is of register numbers (interp_ry() bits 2-0, interp_rx() bits 11-9).
// The loop subtracts the record's base cycles after the handler returns; handlers subtract
// data-dependent extras from interp_cycles_left themselves.
//
// A family file (cpu/interp/ops_<family>.cpp) builds its records in a constexpr list and
// hands them out through one function, then adds one line INTERP_FAMILY(<family>) to
// cpu/interp/interp_families.h. The table builder sorts all records into the seven mask
// groups (0xF000/0xF100, 0xFF00, 0xF1F8, 0xFFF0, 0xF1FF, 0xFFF8, 0xFFFF) and fills them in
// that order, a later record overwriting an earlier one; family order is kept within a group.
//
//   // TST.<size> <ea>: N and Z from the operand, V and C cleared.
//   template<InterpEa M, int S> void interp_op_tst() {
//       interp_set_logic_flags<S>(interp_ea_read<M, S>(interp_ry()));
//   }
//   static constexpr auto tst_records = [] {
//       InterpRecordList<32> list;
//       interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() {
//           list.add_ea(interp_op_tst<M, 1>, 0x4A00, M, 4 + interp_ea_time(M, 1));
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
#include "cpu/interp/interp.h"

// ---- Records and tables -------------------------------------------------------------------

// One line of the instruction list: the handler covers every opcode with (op & mask) == match.
struct OpcodeRecord {
    InterpHandler handler;
    uint32_t mask;
    uint32_t match;
    uint8_t cycles;           // base cycles on the 68000
    uint8_t later_cycles[4];  // later members of the family; nothing reads them
};

constexpr size_t INTERP_MAX_RECORDS = 2048;
// All records in mask-group order, ended by an all-zero record (filled by interp_init).
extern OpcodeRecord interp_opcode_records[INTERP_MAX_RECORDS + 1];
extern size_t interp_record_count;
// 68000 exception times by vector number.
extern uint8_t interp_exception_cycles[256];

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
// in interp_cpu.sr_written, then takes an interrupt that the new mask allows.
void interp_set_sr(uint32_t value);
// The SR composed from the fields.
inline uint32_t interp_get_sr() { return cpu_compose_sr(); }
// X, N, Z, V, C from bits 4-0 of an SR or CCR value; the system byte is left alone.
inline void interp_set_ccr(uint32_t value) {
    CpuState& c = cpu_state;
    c.x = (value >> 4) & 1;
    c.n = (value >> 3) & 1;
    c.z = (value >> 2) & 1;
    c.v = (value >> 1) & 1;
    c.c = value & 1;
}

// The handlers of opcodes with no instruction.
void interp_op_illegal();

// ---- Sizes ----------------------------------------------------------------------------------

// Operand sizes are byte counts: 1, 2, 4.
template<int S> constexpr uint32_t interp_size_mask() {
    return S == 1 ? 0xFFu : S == 2 ? 0xFFFFu : 0xFFFFFFFFu;
}
// Position of the operand's sign bit.
template<int S> constexpr int interp_sign_bit() { return S * 8 - 1; }
// Sign-extends an operand of size S to 32 bits.
template<int S> inline uint32_t interp_sext(uint32_t v) {
    if constexpr (S == 1) return uint32_t(int32_t(int8_t(v)));
    else if constexpr (S == 2) return uint32_t(int32_t(int16_t(v)));
    else return v;
}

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
inline uint32_t interp_rx() { return (interp_cpu.opcode >> 9) & 7; }
inline uint32_t interp_ry() { return interp_cpu.opcode & 7; }

// A byte or word result replaces only the low byte or word of Dn.
template<int S> inline void interp_set_dreg(uint32_t reg, uint32_t value) {
    uint32_t& d = cpu_state.d[reg];
    if constexpr (S == 4) d = value;
    else d = (d & ~interp_size_mask<S>()) | (value & interp_size_mask<S>());
}

// ---- Effective addresses --------------------------------------------------------------------

// The twelve 68000 addressing modes, plus the byte forms of (A7)+ and -(A7), which step by 2.
enum class InterpEa : uint8_t {
    Dn, An, Ai, Pi, Pd, Di, Ix, Aw, Al, Pcdi, Pcix, Imm, Pi7, Pd7,
};

// Mode and register field (bits 5-0) of a form; register 0 where it is open.
constexpr uint32_t interp_ea_bits(InterpEa m) {
    switch (m) {
    case InterpEa::Dn: return 0x00;
    case InterpEa::An: return 0x08;
    case InterpEa::Ai: return 0x10;
    case InterpEa::Pi: return 0x18;
    case InterpEa::Pd: return 0x20;
    case InterpEa::Di: return 0x28;
    case InterpEa::Ix: return 0x30;
    case InterpEa::Aw: return 0x38;
    case InterpEa::Al: return 0x39;
    case InterpEa::Pcdi: return 0x3A;
    case InterpEa::Pcix: return 0x3B;
    case InterpEa::Imm: return 0x3C;
    case InterpEa::Pi7: return 0x1F;
    case InterpEa::Pd7: return 0x27;
    }
    return 0;
}
// True when the form leaves its register field open (modes 0-6 except the A7 forms).
constexpr bool interp_ea_open(InterpEa m) { return m <= InterpEa::Ix; }
// True when the form names memory (has an address).
constexpr bool interp_ea_memory(InterpEa m) {
    return m != InterpEa::Dn && m != InterpEa::An && m != InterpEa::Imm;
}

// Effective-address calculation times of the MC68000 (Motorola's table): byte/word, long.
constexpr int interp_ea_time(InterpEa m, int size) {
    const bool l = size == 4;
    switch (m) {
    case InterpEa::Dn: case InterpEa::An: return 0;
    case InterpEa::Ai: case InterpEa::Pi: case InterpEa::Pi7: return l ? 8 : 4;
    case InterpEa::Pd: case InterpEa::Pd7: return l ? 10 : 6;
    case InterpEa::Di: case InterpEa::Aw: case InterpEa::Pcdi: return l ? 12 : 8;
    case InterpEa::Ix: case InterpEa::Pcix: return l ? 14 : 10;
    case InterpEa::Al: return l ? 16 : 12;
    case InterpEa::Imm: return l ? 8 : 4;
    }
    return 0;
}

// Index of d8(An,Xn) and d8(PC,Xn) from the brief extension word: bits 15-12 the register
// (0-7 D, 8-15 A), bit 11 long index (else the low word sign-extended); bits 10-8 ignored.
inline uint32_t interp_ea_index(uint32_t base) {
    uint32_t ext = interp_fetch16();
    uint32_t r = (ext & 0x8000) ? cpu_state.a[(ext >> 12) & 7] : cpu_state.d[(ext >> 12) & 7];
    if (!(ext & 0x800)) r = interp_sext<2>(r);
    return base + interp_sext<1>(ext) + r;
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
    else if constexpr (M == InterpEa::Di) return c.a[reg] + interp_sext<2>(interp_fetch16());
    else if constexpr (M == InterpEa::Ix) return interp_ea_index(c.a[reg]);
    else if constexpr (M == InterpEa::Aw) return interp_sext<2>(interp_fetch16());
    else if constexpr (M == InterpEa::Al) return interp_fetch32();
    else if constexpr (M == InterpEa::Pcdi) { uint32_t b = c.pc; return b + interp_sext<2>(interp_fetch16()); }
    else { uint32_t b = c.pc; return interp_ea_index(b); }
}

// Reads an operand, zero-extended. Dn and An give their low S bytes.
template<InterpEa M, int S> inline uint32_t interp_ea_read(uint32_t reg) {
    if constexpr (M == InterpEa::Dn) return cpu_state.d[reg] & interp_size_mask<S>();
    else if constexpr (M == InterpEa::An) return cpu_state.a[reg] & interp_size_mask<S>();
    else if constexpr (M == InterpEa::Imm) return interp_fetch_imm<S>();
    else return interp_mem_read<S>(interp_ea_address<M, S>(reg));
}

// Writes an operand. Dn takes only its low S bytes; An takes the whole 32-bit value given.
template<InterpEa M, int S> inline void interp_ea_write(uint32_t reg, uint32_t value) {
    if constexpr (M == InterpEa::Dn) interp_set_dreg<S>(reg, value);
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

// ---- Condition codes ------------------------------------------------------------------------

// N from the result's sign bit, Z from the result masked to the size.
template<int S> inline void interp_set_nz(uint32_t result) {
    cpu_state.n = (result >> interp_sign_bit<S>()) & 1;
    cpu_state.z = (result & interp_size_mask<S>()) == 0;
}
// Moves and logic: N and Z from the result, V and C cleared, X unchanged.
template<int S> inline void interp_set_logic_flags(uint32_t result) {
    interp_set_nz<S>(result);
    cpu_state.v = 0;
    cpu_state.c = 0;
}

// The sixteen conditions of Bcc, DBcc and Scc (opcode bits 11-8).
template<int Cc> inline bool interp_condition() {
    const CpuState& c = cpu_state;
    const bool C = c.c, Z = c.z, V = c.v, N = c.n;
    if constexpr (Cc == 0) return true;
    else if constexpr (Cc == 1) return false;
    else if constexpr (Cc == 2) return !C && !Z;
    else if constexpr (Cc == 3) return C || Z;
    else if constexpr (Cc == 4) return !C;
    else if constexpr (Cc == 5) return C;
    else if constexpr (Cc == 6) return !Z;
    else if constexpr (Cc == 7) return Z;
    else if constexpr (Cc == 8) return !V;
    else if constexpr (Cc == 9) return V;
    else if constexpr (Cc == 10) return !N;
    else if constexpr (Cc == 11) return N;
    else if constexpr (Cc == 12) return N == V;
    else if constexpr (Cc == 13) return N != V;
    else if constexpr (Cc == 14) return N == V && !Z;
    else return N != V || Z;
}

// ---- Building record lists ------------------------------------------------------------------

template<InterpEa... Ms> struct InterpEaList {};

// Calls f.template operator()<M>() for each form of the list.
template<InterpEa... Ms, class F> constexpr void interp_for_each_ea(InterpEaList<Ms...>, F&& f) {
    (f.template operator()<Ms>(), ...);
}

// Calls f.template operator()<I>() for I = 0 .. N-1 (sizes, conditions, ...).
template<int N, class F> constexpr void interp_for_each_index(F&& f) {
    [&]<int... I>(std::integer_sequence<int, I...>) {
        (f.template operator()<I>(), ...);
    }(std::make_integer_sequence<int, N>{});
}

// Form classes of the Programmer's Reference Manual. The *_byte lists add the byte (A7)+ and
// -(A7) forms, which a byte instruction taking (An)+ and -(An) needs as records of their own.
constexpr InterpEaList<InterpEa::Dn, InterpEa::An, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd,
                       InterpEa::Di, InterpEa::Ix, InterpEa::Aw, InterpEa::Al, InterpEa::Pcdi,
                       InterpEa::Pcix, InterpEa::Imm>
    interp_all_forms;
constexpr InterpEaList<InterpEa::Dn, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di,
                       InterpEa::Ix, InterpEa::Aw, InterpEa::Al, InterpEa::Pcdi, InterpEa::Pcix,
                       InterpEa::Imm>
    interp_data_forms;
constexpr InterpEaList<InterpEa::Dn, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di,
                       InterpEa::Ix, InterpEa::Aw, InterpEa::Al, InterpEa::Pcdi, InterpEa::Pcix,
                       InterpEa::Imm, InterpEa::Pi7, InterpEa::Pd7>
    interp_data_forms_byte;
constexpr InterpEaList<InterpEa::Dn, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di,
                       InterpEa::Ix, InterpEa::Aw, InterpEa::Al>
    interp_data_alterable;
constexpr InterpEaList<InterpEa::Dn, InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di,
                       InterpEa::Ix, InterpEa::Aw, InterpEa::Al, InterpEa::Pi7, InterpEa::Pd7>
    interp_data_alterable_byte;
constexpr InterpEaList<InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di, InterpEa::Ix,
                       InterpEa::Aw, InterpEa::Al>
    interp_memory_alterable;
constexpr InterpEaList<InterpEa::Ai, InterpEa::Pi, InterpEa::Pd, InterpEa::Di, InterpEa::Ix,
                       InterpEa::Aw, InterpEa::Al, InterpEa::Pi7, InterpEa::Pd7>
    interp_memory_alterable_byte;
constexpr InterpEaList<InterpEa::Ai, InterpEa::Di, InterpEa::Ix, InterpEa::Aw, InterpEa::Al,
                       InterpEa::Pcdi, InterpEa::Pcix>
    interp_control_forms;

// A constexpr list of records with a fixed capacity.
template<size_t N> struct InterpRecordList {
    OpcodeRecord records[N] = {};
    size_t count = 0;

    constexpr void add(InterpHandler h, uint32_t mask, uint32_t match, int cycles) {
        records[count++] = OpcodeRecord{h, mask, match, uint8_t(cycles), {}};
    }
    // A single <ea> in bits 5-0: mask 0xFFF8 when its register is open, else 0xFFFF.
    constexpr void add_ea(InterpHandler h, uint32_t match, InterpEa m, int cycles) {
        add(h, interp_ea_open(m) ? 0xFFF8 : 0xFFFF, match | interp_ea_bits(m), cycles);
    }
    // A register in bits 11-9 and an <ea> in bits 5-0: mask 0xF1F8 or 0xF1FF.
    constexpr void add_rx_ea(InterpHandler h, uint32_t match, InterpEa m, int cycles) {
        add(h, interp_ea_open(m) ? 0xF1F8 : 0xF1FF, match | interp_ea_bits(m), cycles);
    }
    std::span<const OpcodeRecord> span() const { return {records, count}; }
};
