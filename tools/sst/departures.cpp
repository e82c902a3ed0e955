// Deliberate departures of the interpreter from the MC68000 as the vectors record it. Each
// row names its vector file, the interpreter's rule behind it, and a test that the mismatch
// is of exactly that kind and nothing else; a test a row explains counts as passed with a
// departure, shown apart from the plain passes.
#include "tools/sst/sst.h"

namespace {

constexpr uint32_t SR_N = 0x0008;

uint32_t initial_word(const SstTest& t, uint32_t address) {
    for (const SstRamWord& w : t.initial.ram)
        if (w.address == (address & 0xFFFFFF)) return w.value;
    return 0;
}
uint32_t opcode_of(const SstTest& t) { return initial_word(t, t.initial.pc - 4); }

bool only_cycles(const SstOutcome& o) { return !o.register_mismatch && !o.ram_mismatches && o.cycles_differ; }

// CHK that traps: the interpreter charges the exception's flat 40 cycles; the chip adds the
// effective-address time and takes 2 fewer when the value is above the bound.
bool chk_trap_flat_cost(const SstTest& t, const SstOutcome& o) { return only_cycles(o) && o.cycles == 40; }

// CHK within bounds: the interpreter leaves N as it was; the chip clears it (N is undefined
// in the manual for that case).
bool chk_in_bounds_keeps_n(const SstTest& t, const SstOutcome& o) {
    return o.register_mismatch == (1u << SST_REG_SR) && o.sr_diff == SR_N && !o.ram_mismatches &&
           !o.cycles_differ && (o.state.sr & SR_N);
}

// LINK A7: the interpreter pushes the already lowered A7 (the manual's order: SP - 4 -> SP,
// An -> (SP)); the chip pushes A7 from before the instruction. Only the pushed long differs.
bool link_a7_pushes_lowered_sp(const SstTest& t, const SstOutcome& o) {
    if (opcode_of(t) != 0x4E57 || o.register_mismatch || o.cycles_differ || !o.ram_mismatches) return false;
    const uint32_t old_sp = (t.initial.sr & 0x2000) ? t.initial.ssp : t.initial.usp;
    const uint32_t slot = (old_sp - 4) & 0xFFFFFF;
    uint32_t want = 0, got = 0;
    int words = 0;
    for (size_t i = 0; i < t.final.ram.size(); i++) {
        const uint32_t a = t.final.ram[i].address;
        const int shift = a == slot ? 16 : a == ((slot + 2) & 0xFFFFFF) ? 0 : -1;
        if (shift < 0) {
            if (t.final.ram[i].value != o.state.ram[i].value) return false;
            continue;
        }
        want |= uint32_t(t.final.ram[i].value) << shift;
        got |= uint32_t(o.state.ram[i].value) << shift;
        words++;
    }
    return words == 2 && want == old_sp && got == old_sp - 4;
}


// ---- Arithmetic, logic, bit operations, multiply and divide: cycle counts ------------------

// Only the cycle count differs, by want - got = delta.
bool cycles_off_by(const SstTest& t, const SstOutcome& o, int delta) {
    return only_cycles(o) && int32_t(t.cycles) - o.cycles == delta;
}

// ADD, SUB, AND, OR .L <ea>,Dn and ADDA, SUBA .L from Dn or An: 6 cycles (the chip takes 8).
bool long_register_source_costs_6(const SstTest& t, const SstOutcome& o) {
    const uint32_t op = opcode_of(t);
    const uint32_t opmode = (op >> 6) & 7;
    return (op & 0x30) == 0 && (opmode == 2 || opmode == 7) && o.cycles == 6 && cycles_off_by(t, o, 2);
}

// ADD, SUB, AND, OR .B and .W #imm,Dn: 10 (the chip takes 8); ADDA.W, SUBA.W #imm,An: 14 (12).
bool immediate_source_costs_2_more(const SstTest& t, const SstOutcome& o) {
    const uint32_t op = opcode_of(t);
    const uint32_t line = op >> 12;
    const uint32_t opmode = (op >> 6) & 7;
    return (line == 0x8 || line == 0x9 || line == 0xC || line == 0xD) && (op & 0x3F) == 0x3C &&
           (opmode <= 1 || opmode == 3) && cycles_off_by(t, o, -2);
}

// ADDQ.W #q,An: 4 (the chip takes 8).
bool addq_word_to_an_costs_4(const SstTest& t, const SstOutcome& o) {
    return (opcode_of(t) & 0xF1F8) == 0x5048 && o.cycles == 4 && cycles_off_by(t, o, 4);
}

// ANDI.L #imm,Dn: 14 as Motorola's table gives it (the chip takes 16).
bool andi_long_to_dn_costs_14(const SstTest& t, const SstOutcome& o) {
    return (opcode_of(t) & 0xFFF8) == 0x0280 && o.cycles == 14 && cycles_off_by(t, o, 2);
}

// BCHG, BCLR, BSET on Dn: always the table's maximum (the chip takes 2 less for bits 0-15).
bool bit_op_on_dn_costs_maximum(const SstTest& t, const SstOutcome& o) {
    const uint32_t op = opcode_of(t);
    const uint32_t number = (op & 0x100) ? t.initial.d[(op >> 9) & 7] : initial_word(t, t.initial.pc - 2);
    return (op & 0x38) == 0 && (number & 31) < 16 && cycles_off_by(t, o, -2);
}

// BTST Dx,#imm: 8, Motorola's 4 plus the immediate's time (the chip takes 10).
bool btst_immediate_costs_8(const SstTest& t, const SstOutcome& o) {
    return (opcode_of(t) & 0xF1FF) == 0x013C && o.cycles == 8 && cycles_off_by(t, o, 2);
}

// MULS with a positive source: the change above its highest set bit is not counted (2 less).
// The source is checked where the initial state shows it (Dn, #imm).
bool muls_positive_source_2_less(const SstTest& t, const SstOutcome& o) {
    const uint32_t op = opcode_of(t);
    uint32_t source = 1;
    if ((op & 0x38) == 0) source = t.initial.d[op & 7] & 0xFFFF;
    else if ((op & 0x3F) == 0x3C) source = initial_word(t, t.initial.pc - 2);
    return source != 0 && source < 0x8000 && cycles_off_by(t, o, 2);
}

// DIVU, DIVS: always the fixed time, 140 or 158 plus the effective-address time (the chip's
// time depends on the operands and is shorter).
bool division_fixed_cost(const SstTest& t, const SstOutcome& o) {
    return only_cycles(o) && o.cycles > int32_t(t.cycles);
}

// Division overflow: V set, N, Z and C kept (the chip sets N, clears Z and C), fixed time.
bool division_overflow_keeps_flags(const SstTest& t, const SstOutcome& o) {
    constexpr uint32_t SR_V = 0x0002;
    return o.register_mismatch == (1u << SST_REG_SR) && !o.ram_mismatches && (o.sr_diff & ~0x000D) == 0 &&
           (o.state.sr & SR_V) && (t.final.sr & SR_V) && o.cycles >= int32_t(t.cycles);
}

// ---- Decimal operations ---------------------------------------------------------------------

uint32_t initial_byte(const SstTest& t, uint32_t address) {
    const uint32_t w = initial_word(t, address & ~1u);
    return (address & 1) ? w & 0xFF : w >> 8;
}
uint32_t initial_a(const SstTest& t, uint32_t n) {
    if (n < 7) return t.initial.a[n];
    return (t.initial.sr & 0x2000) ? t.initial.ssp : t.initial.usp;
}
bool non_decimal(uint32_t byte) { return (byte & 0x0F) > 9 || (byte >> 4) > 9; }

// Operands of ABCD, SBCD (source and destination) and NBCD (destination) from the initial
// state; false for a form this decoder does not know.
bool bcd_operands(const SstTest& t, uint32_t& s, uint32_t& d, uint32_t& dest_reg) {
    const uint32_t op = opcode_of(t), x = (op >> 9) & 7, y = op & 7;
    dest_reg = 32;
    if ((op & 0xFFC0) == 0x4800) {  // NBCD <ea>
        s = 0;
        const uint32_t mode = (op >> 3) & 7, ext = initial_word(t, t.initial.pc - 2);
        uint32_t address;
        switch (mode) {
        case 0: d = t.initial.d[y] & 0xFF; dest_reg = y; return true;
        case 2: case 3: address = initial_a(t, y); break;
        case 4: address = initial_a(t, y) - (y == 7 ? 2 : 1); break;
        case 5: address = initial_a(t, y) + uint32_t(int16_t(ext)); break;
        case 6: {
            const uint32_t r = (ext >> 12) & 7;
            uint32_t index = (ext & 0x8000) ? initial_a(t, r) : t.initial.d[r];
            if (!(ext & 0x800)) index = uint32_t(int16_t(index));
            address = initial_a(t, y) + uint32_t(int8_t(ext)) + index;
            break;
        }
        case 7:
            if (y == 0) address = uint32_t(int16_t(ext));
            else if (y == 1) address = ext << 16 | initial_word(t, t.initial.pc);
            else return false;
            break;
        default: return false;
        }
        d = initial_byte(t, address);
        return true;
    }
    if (!(op & 8)) {  // ABCD, SBCD Dy,Dx
        s = t.initial.d[y] & 0xFF;
        d = t.initial.d[x] & 0xFF;
        dest_reg = x;
        return true;
    }
    // -(Ay),-(Ax): Ay is decremented first; with Ax = Ay the destination is one step lower.
    const uint32_t src = initial_a(t, y) - (y == 7 ? 2 : 1);
    const uint32_t dst = (x == y ? src : initial_a(t, x)) - (x == 7 ? 2 : 1);
    s = initial_byte(t, src);
    d = initial_byte(t, dst);
    return true;
}

// N and V, which the manual leaves undefined, come from the correction steps.
bool bcd_undefined_flags(const SstTest& t, const SstOutcome& o) {
    constexpr uint32_t SR_NV = 0x000A;
    return o.register_mismatch == (1u << SST_REG_SR) && (o.sr_diff & ~SR_NV) == 0 && !o.ram_mismatches &&
           !o.cycles_differ;
}

// An operand with a digit above 9: the result and the condition codes follow the correction
// steps, which the manual does not define for such digits.
bool bcd_non_decimal_digit(const SstTest& t, const SstOutcome& o) {
    uint32_t s, d, dest_reg;
    if (o.cycles_differ || (o.sr_diff & ~0x1F) || !bcd_operands(t, s, d, dest_reg)) return false;
    if (!non_decimal(s) && !non_decimal(d)) return false;
    const uint32_t allowed = (1u << SST_REG_SR) | (dest_reg < 8 ? 1u << dest_reg : 0);
    return (o.register_mismatch & ~allowed) == 0 && o.ram_mismatches <= 1 && (dest_reg == 32 || !o.ram_mismatches);
}

// Rules that explain the vectors of several files.
constexpr const char* LONG_REGISTER_SOURCE_COSTS_6 =
    "ADD, SUB, AND, OR .L from Dn or An to Dn and ADDA, SUBA .L from Dn or An cost 6";
constexpr const char* IMMEDIATE_SOURCE_COSTS_2_MORE =
    "ADD, SUB, AND, OR .B/.W #imm,Dn cost 10 and ADDA, SUBA .W #imm,An 14: 2 above the published time";
constexpr const char* BIT_OP_ON_DN_COSTS_MAXIMUM =
    "BCHG, BCLR, BSET on a data register always cost the published maximum";
constexpr const char* DIVISION_FIXED_COST =
    "DIVU and DIVS always cost the published maximum, 140 or 158 plus the operand";
constexpr const char* DIVISION_OVERFLOW_KEEPS_FLAGS =
    "a division overflow sets V and keeps N, Z and C, at the fixed cost";
constexpr const char* BCD_UNDEFINED_FLAGS =
    "N and V of the decimal operations come from the correction steps";
constexpr const char* BCD_NON_DECIMAL_DIGIT =
    "digits above 9: the decimal result and flags follow the correction steps";

}  // namespace

const SstDeparture sst_departures[] = {
    {"CHK", "a CHK that traps costs a flat 40 cycles whatever its addressing mode", chk_trap_flat_cost},
    {"CHK", "a CHK that does not trap leaves N as it was", chk_in_bounds_keeps_n},
    {"LINK", "LINK A7 writes the already lowered A7", link_a7_pushes_lowered_sp},
    {"ADD.l", LONG_REGISTER_SOURCE_COSTS_6, long_register_source_costs_6},
    {"SUB.l", LONG_REGISTER_SOURCE_COSTS_6, long_register_source_costs_6},
    {"AND.l", LONG_REGISTER_SOURCE_COSTS_6, long_register_source_costs_6},
    {"OR.l", LONG_REGISTER_SOURCE_COSTS_6, long_register_source_costs_6},
    {"ADDA.l", LONG_REGISTER_SOURCE_COSTS_6, long_register_source_costs_6},
    {"SUBA.l", LONG_REGISTER_SOURCE_COSTS_6, long_register_source_costs_6},
    {"ADD.b", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"ADD.w", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"SUB.b", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"SUB.w", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"AND.b", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"AND.w", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"OR.b", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"OR.w", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"ADDA.w", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"SUBA.w", IMMEDIATE_SOURCE_COSTS_2_MORE, immediate_source_costs_2_more},
    {"ADD.w", "ADDQ.W #q,An costs 4", addq_word_to_an_costs_4},
    {"AND.l", "ANDI.L #imm,Dn costs 14, the published time", andi_long_to_dn_costs_14},
    {"BCHG", BIT_OP_ON_DN_COSTS_MAXIMUM, bit_op_on_dn_costs_maximum},
    {"BCLR", BIT_OP_ON_DN_COSTS_MAXIMUM, bit_op_on_dn_costs_maximum},
    {"BSET", BIT_OP_ON_DN_COSTS_MAXIMUM, bit_op_on_dn_costs_maximum},
    {"BTST", "BTST Dx,#imm costs 8: 4 plus the immediate, as published", btst_immediate_costs_8},
    {"MULS", "MULS with a positive source does not count the change above its top set bit", muls_positive_source_2_less},
    {"DIVU", DIVISION_FIXED_COST, division_fixed_cost},
    {"DIVU", DIVISION_OVERFLOW_KEEPS_FLAGS, division_overflow_keeps_flags},
    {"DIVS", DIVISION_FIXED_COST, division_fixed_cost},
    {"DIVS", DIVISION_OVERFLOW_KEEPS_FLAGS, division_overflow_keeps_flags},
    {"ABCD", BCD_UNDEFINED_FLAGS, bcd_undefined_flags},
    {"ABCD", BCD_NON_DECIMAL_DIGIT, bcd_non_decimal_digit},
    {"SBCD", BCD_UNDEFINED_FLAGS, bcd_undefined_flags},
    {"SBCD", BCD_NON_DECIMAL_DIGIT, bcd_non_decimal_digit},
    {"NBCD", BCD_UNDEFINED_FLAGS, bcd_undefined_flags},
    {"NBCD", BCD_NON_DECIMAL_DIGIT, bcd_non_decimal_digit},
};
const int sst_departure_count = int(sizeof sst_departures / sizeof sst_departures[0]);
