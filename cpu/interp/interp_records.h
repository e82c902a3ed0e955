// The interpreter's instruction list: one OpcodeRecord per handler, written as a bit pattern
// shaped like the opcode maps of the M68000 Family Programmer's Reference Manual, with the
// handler's base cycles and a description of the instruction (what it is, its size, where its
// operands come from). The table builder spreads the records over the 65,536 opcodes; the
// translator (tools/translate) decodes instructions by the same records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

using InterpHandler = void (*)();

// ---- Effective-address forms ----------------------------------------------------------------

// The twelve 68000 addressing modes, plus the byte forms of (A7)+ and -(A7), which step by 2;
// None where an instruction has no such operand.
enum class InterpEa : uint8_t {
    Dn, An, Ai, Pi, Pd, Di, Ix, Aw, Al, Pcdi, Pcix, Imm, Pi7, Pd7, None,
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
    case InterpEa::None: return 0;
    }
    return 0;
}
// True when the form leaves its register field open (modes 0-6 except the A7 forms).
constexpr bool interp_ea_open(InterpEa m) { return m <= InterpEa::Ix; }
// True when the form names memory (has an address).
constexpr bool interp_ea_memory(InterpEa m) {
    return m != InterpEa::Dn && m != InterpEa::An && m != InterpEa::Imm && m != InterpEa::None;
}

// Effective-address calculation times of the MC68000 (Motorola's table): byte/word, long.
constexpr int interp_ea_time(InterpEa m, int size) {
    const bool l = size == 4;
    switch (m) {
    case InterpEa::Dn: case InterpEa::An: case InterpEa::None: return 0;
    case InterpEa::Ai: case InterpEa::Pi: case InterpEa::Pi7: return l ? 8 : 4;
    case InterpEa::Pd: case InterpEa::Pd7: return l ? 10 : 6;
    case InterpEa::Di: case InterpEa::Aw: case InterpEa::Pcdi: return l ? 12 : 8;
    case InterpEa::Ix: case InterpEa::Pcix: return l ? 14 : 10;
    case InterpEa::Al: return l ? 16 : 12;
    case InterpEa::Imm: return l ? 8 : 4;
    }
    return 0;
}

// ---- What a record's instruction is -------------------------------------------------------

// The instructions, by the manual's names.
enum class InterpOp : uint8_t {
    None,
    // data movement
    Move, Movea, Moveq, Lea, Pea, MovemToMemory, MovemToRegisters, MovepToRegister, MovepToMemory,
    Exg, Swap, Ext,
    // integer arithmetic
    Add, Adda, Addx, Addq, Addi, Sub, Suba, Subx, Subq, Subi, Neg, Negx, Mulu, Muls, Divu, Divs,
    Cmp, Cmpa, Cmpm, Cmpi, Tst, Chk,
    // logic
    And, Andi, Or, Ori, Eor, Eori, Not, Clr, Tas,
    // shifts and rotates, bits, decimal
    Asl, Asr, Lsl, Lsr, Roxl, Roxr, Rol, Ror, Btst, Bchg, Bclr, Bset, Abcd, Sbcd, Nbcd,
    // status register
    MoveFromSr, MoveToSr, MoveToCcr, OriToCcr, AndiToCcr, EoriToCcr, OriToSr, AndiToSr, EoriToSr,
    // program flow
    Bra, Bsr, Bcc, Dbcc, Scc, Jmp, Jsr, Rts, Rtr, Rte,
    // system control
    Nop, Trap, Trapv, Stop, Reset, Link, Unlk, MoveToUsp, MoveFromUsp, LineA, LineF,
    // ILLEGAL (0x4AFC): no record describes it; it reaches the illegal-instruction handler as
    // every opcode without one does
    Illegal,
};

// Where an operand's register or value sits.
enum class InterpField : uint8_t {
    None,      // no register: the form's own extension words (an immediate of the instruction's
               // size, a displacement), or none
    Ea,        // bits 5-0: mode and register; the register in bits 2-0
    MoveDst,   // MOVE's destination, bits 11-6: register in bits 11-9, mode in bits 8-6
    Ry,        // a register in bits 2-0 of the form the record gives
    Rx,        // a register in bits 11-9
    Quick3,    // immediate data in bits 11-9, 0 meaning 8 (ADDQ, SUBQ, shift counts)
    Quick8,    // immediate data or a branch displacement in bits 7-0, sign-extended
    Vector,    // bits 3-0 (TRAP)
    Word,      // one extension word whatever the size: a register list, a static bit number, the
               // immediate of STOP and of the CCR and SR operations
};

struct OpcodeOperand {
    InterpEa form = InterpEa::None;
    InterpField field = InterpField::None;
};

// An instruction as a record describes it. Extension words follow the opcode in operand order:
// the source's, then the destination's. Register lists (MOVEM) and displacements (LINK,
// MOVEP, DBcc, branches) are operands too: a list as the source word read first, a
// displacement as the d16 of its form or a PC-relative target.
struct OpcodeForm {
    InterpOp op = InterpOp::None;
    uint8_t size = 0;   // operand bytes: 1, 2, 4; 0 where none
    OpcodeOperand src, dst;
};

// ---- Records ---------------------------------------------------------------------------------

// One line of the instruction list: the handler covers every opcode with (op & mask) == match.
struct OpcodeRecord {
    InterpHandler handler;
    uint32_t mask;
    uint32_t match;
    uint8_t cycles;           // base cycles on the 68000
    uint8_t later_cycles[4];  // later members of the family; nothing reads them
    OpcodeForm form;
};

// Mask and match of a record from its bit pattern, written as the manual's opcode maps show the
// instruction, bit 15 first (spaces ignored):
//   0 1     fixed bits
//   -       open bits: quick data, displacements, vectors, counts
//   xxx     the register field of bits 11-9 (the operand in the Rx field)
//   yyy     the register field of bits 2-0 (the operand in the Ry field)
//   eeeeee  the effective-address field of bits 5-0, mode then register (the operand in the Ea
//           field)
//   EEEEEE  MOVE's destination field, register then mode
//   ss      the size field: 00 byte, 01 word, 10 long
//   cccc    the condition
// Register fields are open, except where the operand's form fixes them: the A7 byte forms,
// and the absolute, PC-relative and immediate forms of an effective address. A pattern that
// is not 16 bits long, splits a field or holds another character does not compile.
struct InterpBits {
    uint32_t mask = 0, match = 0;
};

constexpr InterpBits interp_pattern(const char* pattern, const OpcodeForm& form, int cc) {
    auto operand = [&](InterpField field) {
        return form.src.field == field ? form.src.form : form.dst.field == field ? form.dst.form : InterpEa::None;
    };
    const uint32_t ea = interp_ea_bits(operand(InterpField::Ea));
    const bool ea_open = interp_ea_open(operand(InterpField::Ea));
    const uint32_t move_dst = interp_ea_bits(operand(InterpField::MoveDst));
    const bool move_dst_open = interp_ea_open(operand(InterpField::MoveDst));
    auto a7 = [](InterpEa m) { return m == InterpEa::Pi7 || m == InterpEa::Pd7; };
    const bool x_a7 = a7(operand(InterpField::Rx)), y_a7 = a7(operand(InterpField::Ry));
    const uint32_t size = form.size == 1 ? 0 : form.size == 2 ? 1 : 2;
    InterpBits b;
    int bit = 15, n[128] = {};
    for (const char* p = pattern; *p; p++) {
        const char ch = *p;
        if (ch == ' ') continue;
        if (bit < 0 || ch < 0) throw "an opcode pattern has 16 bits";
        const int i = n[int(ch)]++;   // position inside the field
        bool fixed = true, one = false;
        switch (ch) {
        case '0': break;
        case '1': one = true; break;
        case '-': fixed = false; break;
        case 'x': one = true; fixed = x_a7; break;
        case 'y': one = true; fixed = y_a7; break;
        case 'e': one = (ea >> (5 - i)) & 1; fixed = i < 3 || !ea_open; break;
        case 'E':
            one = i < 3 ? (move_dst >> (2 - i)) & 1 : (move_dst >> (8 - i)) & 1;
            fixed = i >= 3 || !move_dst_open;
            break;
        case 's': one = (size >> (1 - i)) & 1; break;
        case 'c': one = (cc >> (3 - i)) & 1; break;
        default: throw "an opcode pattern holds 0, 1, -, x, y, e, E, s or c";
        }
        if (fixed) b.mask |= 1u << bit;
        if (fixed && one) b.match |= 1u << bit;
        bit--;
    }
    for (char field : {'x', 'y', 'e', 'E', 's', 'c'}) {
        const int whole = field == 'e' || field == 'E' ? 6 : field == 's' ? 2 : field == 'c' ? 4 : 3;
        if (n[int(field)] != 0 && n[int(field)] != whole) throw "an opcode pattern splits a field";
    }
    if (bit != -1) throw "an opcode pattern has 16 bits";
    return b;
}

// A constexpr list of records with a fixed capacity.
template<size_t N> struct InterpRecordList {
    OpcodeRecord records[N] = {};
    size_t count = 0;

    // A record by its pattern; register and <ea> fields take the forms of the operands in
    // them, "cccc" the condition cc.
    constexpr void add(InterpHandler h, const char* pattern, OpcodeForm form, int cycles, int cc = 0) {
        const InterpBits b = interp_pattern(pattern, form, cc);
        records[count++] = OpcodeRecord{h, b.mask, b.match, uint8_t(cycles), {}, form};
    }
    std::span<const OpcodeRecord> span() const { return {records, count}; }
};

// Operands of the descriptions: an <ea> in bits 5-0, a register of a form in bits 2-0 or
// 11-9, an immediate in extension words or in the opcode.
constexpr OpcodeOperand interp_ea_operand(InterpEa m) { return {m, InterpField::Ea}; }
constexpr OpcodeOperand interp_ry_operand(InterpEa m) { return {m, InterpField::Ry}; }
constexpr OpcodeOperand interp_rx_operand(InterpEa m) { return {m, InterpField::Rx}; }
constexpr OpcodeOperand interp_imm_operand() { return {InterpEa::Imm, InterpField::None}; }
constexpr OpcodeOperand interp_word_operand() { return {InterpEa::Imm, InterpField::Word}; }
constexpr OpcodeOperand interp_quick3_operand() { return {InterpEa::Imm, InterpField::Quick3}; }
constexpr OpcodeOperand interp_quick8_operand() { return {InterpEa::Imm, InterpField::Quick8}; }
// A branch target: PC-relative, by the opcode's displacement byte or an extension word.
constexpr OpcodeOperand interp_disp8_operand() { return {InterpEa::Pcdi, InterpField::Quick8}; }
constexpr OpcodeOperand interp_disp16_operand() { return {InterpEa::Pcdi, InterpField::None}; }

// ---- Form lists -----------------------------------------------------------------------------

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

// ---- The whole list -------------------------------------------------------------------------

constexpr size_t INTERP_MAX_RECORDS = 2048;
// All records are gathered into interp.interp_opcode_records (cpu/interp/interp.h) by interp_init.

// The record that the table holds for an opcode (the last one of the fill order that covers
// it), or null where the opcode has none and runs the illegal-instruction exception. Builds its
// index on the first call; interp_init must have run.
const OpcodeRecord* interp_opcode_record(uint16_t opcode);
