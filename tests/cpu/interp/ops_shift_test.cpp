// Shifts, rotates and bit operations: counts of 0, of the operand width and beyond it, the
// cost per counted bit, and the bit-number modulo (X N Z V C = SR bits 4-0).
#include <gtest/gtest.h>

#include "tests/cpu/interp/interp_case.h"

namespace {

// Masks on the low five SR bits. Rows combine them with | both for the flags loaded before the
// instruction and for the flags expected after it.
constexpr uint32_t X = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

TEST(InterpShift, RegisterForms) {
    // Register counts are taken modulo 64 and cost 2 cycles per bit, on top of 6 for byte and word
    // or 8 for long. For example, LSL.L by 32 costs 8+64=72, LSR.W by 63 costs 6+126=132, and
    // ASR.B by 200 shifts 200-192=8 bits for 6+16=22. Immediate counts follow the same sum, with
    // the count field 0 of $E100 meaning 8.
    const InterpCase cases[] = {
        {"LSL.L D1,D0 by 32: bit 0 is the last out", {0xE3A8}, 1, 32, 0, 0, X | Z | C, 72},
        {"LSL.L D1,D0 by 33", {0xE3A8}, 1, 33, X | C, 0, Z, 74},
        {"LSR.L D1,D0 by 32: the top bit is the last out", {0xE2A8}, 0x80000000, 32, 0, 0, X | Z | C, 72},
        {"LSR.W D1,D0 by 63", {0xE268}, 0xFFFF, 63, 0, 0, Z, 132},
        {"LSR.W D1,D0 by 0: C cleared, X kept", {0xE268}, 0x1234, 0, X | C, 0x1234, X, 6},
        {"ASR.B D1,D0 by 200 (8): all sign bits", {0xE220}, 0x12345680, 200, 0, 0x123456FF, X | N | C, 22},
        {"ASR.W D1,D0 by 20, positive", {0xE260}, 0x4000, 20, X | C, 0, Z, 46},
        {"ASL.B #1 of $40: sign changes", {0xE300}, 0x40, 0, 0, 0x80, N | V, 8},
        {"ASL.B #1 of $C0: sign kept", {0xE300}, 0xC0, 0, 0, 0x80, X | N | C, 8},
        {"ASL.B #2 of $C0: top three bits differ", {0xE500}, 0xC0, 0, 0, 0x00, X | Z | V | C, 10},
        {"ASL.B #8 of $FF", {0xE100}, 0xFF, 0, 0, 0x00, X | Z | V | C, 22},
        {"ASL.W D1,D0 by 16", {0xE360}, 1, 16, 0, 0, X | Z | V | C, 38},
        {"ASL.L #8,D0 costs 24", {0xE180}, 1, 0, 0, 0x100, 0, 24},
        {"ROXL.B D1,D0 by 9: back where it was", {0xE330}, 0x5A, 9, X, 0x5A, X | C, 24},
        {"ROXR.W D1,D0 by 0: C = X", {0xE270}, 0x8000, 0, X | V, 0x8000, X | N | C, 6},
        {"ROXR.B #1: X into bit 7", {0xE210}, 0x01, 0, X, 0x80, X | N | C, 8},
        {"ROR.B D1,D0 by 8: C = top bit, X kept", {0xE238}, 0x81, 8, X, 0x81, X | N | C, 22},
        {"ROL.L D1,D0 by 32: C = bit 0", {0xE3B8}, 0x80000000, 32, 0, 0x80000000, N, 72},
        {"ROL.W #4", {0xE958}, 0xFFFF1234, 0, 0, 0xFFFF2341, C, 14},
    };
    for (const InterpCase& k : cases) interp_case_check(k);
}

TEST(InterpShift, MemoryFormsShiftOneWordByOne) {
    // One word at $3000, reached through (A0), with the flags loaded before the instruction and
    // the low five SR bits expected after it.
    struct {
        const char* what;
        uint16_t opcode, before, after;
        uint32_t ccr_in, ccr;
    } cases[] = {
        {"ASL (A0): bits 15 and 14 differ", 0xE1D0, 0x4000, 0x8000, 0, N | V},
        {"ASR (A0): bit 15 kept", 0xE0D0, 0x8001, 0xC000, 0, X | N | C},
        {"ROXL (A0): X into bit 0", 0xE5D0, 0x8000, 0x0001, X, X | C},
        {"ROR (A0): X kept", 0xE6D0, 0x0001, 0x8000, X, X | N | C},
    };
    for (const auto& k : cases) {
        interp_test_setup();
        cpu_state.a[0] = 0x3000;
        interp_test_poke(0x3000, {k.before});
        // $2700 keeps supervisor mode and interrupt mask 7, while the row supplies only the five
        // flag bits.
        interp_set_reg(INTERP_REG_SR, 0x2700 | k.ccr_in);
        // Memory forms shift by exactly one bit, so every row costs the same 12 cycles.
        EXPECT_EQ(interp_test_run({k.opcode}), 12) << k.what;
        EXPECT_EQ(interp_test_peek16(0x3000), k.after) << k.what;
        // Only the flag bits are compared, so the system byte set above takes no part in the
        // check.
        EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0x1F, k.ccr) << k.what;
    }
}

TEST(InterpBit, NumberModuloAndCosts) {
    // Bit numbers are reduced modulo 32 for a data-register operand: 33 selects bit 1 and $105
    // selects bit 5. The immediate-source BTST works on a byte, so 12 becomes bit 4 of $F0; that
    // bit is set, which leaves Z clear.
    const InterpCase cases[] = {
        {"BTST D1,D0 by 33 tests bit 1", {0x0300}, 2, 33, X | N | V | C, 2, X | N | V | C, 6},
        {"BTST D1,D0, bit clear", {0x0300}, 0xFFFFFFFD, 33, 0, 0xFFFFFFFD, Z, 6},
        {"BCHG #31,D0", {0x0840, 0x001F}, 0x80000000, 0, Z, 0, 0, 12},
        {"BCLR D1,D0 costs the maximum", {0x0380}, 0x20, 5, 0, 0, 0, 10},
        {"BSET #$105,D0: bit 5", {0x08C0, 0x0105}, 0, 0, 0, 0x20, Z, 12},
        {"BTST D1,#imm tests the low byte of the word", {0x033C, 0x00F0}, 0, 12, Z, 0, 0, 8},
    };
    for (const InterpCase& k : cases) interp_case_check(k);
}

TEST(InterpBit, MemoryByteRules) {
    // BSET D1,(A0) with D1 = 9 works on bit 1 of the byte.
    for (uint8_t before : {0x00, 0x02}) {
        interp_test_setup();
        cpu_state.a[0] = 0x3000;
        cpu_state.d[1] = 9;
        // The byte goes straight into chip_ram, so the instruction sees exactly this value.
        chip_ram[0x3000] = before;
        EXPECT_EQ(interp_test_run({0x03D0}), 12);
        EXPECT_EQ(chip_ram[0x3000], 0x02);
        // Z reports the bit as it was before the set. For $00 the bit was clear, so Z is set; for
        // $02 it was already set, so Z is clear.
        EXPECT_EQ((interp_get_reg(INTERP_REG_SR) & Z) != 0, before == 0);
    }
    // BCLR #n,(A0)+: the number's extension word comes before the destination's; byte step.
    interp_test_setup();
    cpu_state.a[0] = 0x3000;
    chip_ram[0x3000] = 0xFF;
    // $000F asks for bit 15, which on a memory byte becomes bit 7, so $FF loses its top bit and
    // becomes $7F.
    EXPECT_EQ(interp_test_run({0x0898, 0x000F}), 16);
    EXPECT_EQ(chip_ram[0x3000], 0x7F);
    EXPECT_EQ(cpu_state.a[0], 0x3001u);
    // PC passes the opcode and its one extension word, four bytes in all.
    EXPECT_EQ(cpu_state.pc, INTERP_TEST_CODE + 4);
}

TEST(InterpShift, EncodingsWithoutMemberAreIllegal) {
    // Memory shift on An, static bit operation on An, a word shift to d16(PC).
    for (uint16_t op : {0xE0C8, 0x0848, 0xE0FA}) {
        interp_test_setup();
        // 34 cycles and a jump to the handler for vector 4 mark the illegal-instruction path.
        // Handlers sit 4 bytes per vector from INTERP_TEST_HANDLERS.
        EXPECT_EQ(interp_test_run({op, 0}), 34) << std::hex << op;
        EXPECT_EQ(cpu_state.pc, INTERP_TEST_HANDLERS + 4 * 4) << std::hex << op;
    }
}

}  // namespace
