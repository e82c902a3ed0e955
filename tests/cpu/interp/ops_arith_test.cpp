// Arithmetic, logic and compare families: results, flags (X N Z V C = SR bits 4-0) and costs,
// with the 68000 rules the vector suite does not pin (costs this interpreter fixes, A7 byte
// steps, encodings without a member).
#include <gtest/gtest.h>

#include "tests/cpu/interp/interp_case.h"

namespace {

// Masks for the five condition-code bits; each check below compares SR & 0x1F against OR-ed
// combinations of them.
constexpr uint32_t X = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

TEST(InterpArith, RegisterCases) {
    // Traces: ADDX.B 0xFF + 0x00 + X gives 0x100, so the byte is 0 with X and C set and Z left as
    // it was; NEGX.W of 0 with X set gives 0 - 0 - 1 = 0xFFFF; NEG.B 0x80 gives 0x80 and sets V;
    // CMP.L 0x80000000 - 1 = 0x7FFFFFFF flips the sign, so V is set without N and D0 keeps its
    // value; ADDI.B takes only 0x34 from 0x1234, so 0x100 becomes 0x134.
    const InterpCase cases[] = {
        {"ADDX.B carries, Z kept", {0xD101}, 0xFF, 0x00, X | Z, 0x00, X | Z | C, 4},
        {"ADDX.B nonzero clears Z", {0xD101}, 0x01, 0x01, X | Z, 0x03, 0, 4},
        {"NEGX.W of 0, X clear: Z kept", {0x4040}, 0, 0, Z, 0, Z, 4},
        {"NEGX.W of 0, X set", {0x4040}, 0, 0, X | Z, 0xFFFF, X | N | C, 4},
        {"NEG.B of 0x80", {0x4400}, 0x80, 0, 0, 0x80, X | N | V | C, 4},
        {"NEG.L of 0", {0x4480}, 0, 0, X | C, 0, Z, 6},
        {"ADD.L D1,D0 overflows, costs 6", {0xD081}, 0x7FFFFFFF, 1, 0, 0x80000000, N | V, 6},
        {"ADD.W #1,D0 keeps the upper word, costs 10", {0xD07C, 0x0001}, 0x1234FFFF, 0, 0, 0x12340000, X | Z | C, 10},
        {"ADD.L #1,D0 costs 16", {0xD0BC, 0x0000, 0x0001}, 0xFFFFFFFF, 0, 0, 0, X | Z | C, 16},
        {"SUB.L D1,D0 borrows", {0x9081}, 0, 1, 0, 0xFFFFFFFF, X | N | C, 6},
        {"CMP.W #1,D0 keeps X, costs 8", {0xB07C, 0x0001}, 0, 0, X, 0, X | N | C, 8},
        {"CMP.L D1,D0 signed overflow", {0xB081}, 0x80000000, 1, 0, 0x80000000, V, 6},
        {"EOR.L D1,D0 costs 8", {0xB380}, 0xF0F0F0F0, 0xFFFF0000, X | V | C, 0x0F0FF0F0, X, 8},
        {"ADDI.B ignores the immediate's high byte", {0x0600, 0x1234}, 0x100, 0, 0, 0x134, 0, 8},
        {"AND.B #imm,D0 costs 10", {0xC03C, 0x000F}, 0xAB, 0, C, 0x0B, 0, 10},
        {"ANDI.L #imm,D0 costs 14", {0x0280, 0x8000, 0x0000}, 0xFFFFFFFF, 0, 0, 0x80000000, N, 14},
        {"CLR.W keeps the upper word and X", {0x4240}, 0x12345678, 0, X | N | V | C, 0x12340000, X | Z, 4},
        {"NOT.L costs 6", {0x4680}, 0x0000FFFF, 0, V | C, 0xFFFF0000, N, 6},
        {"TST.L", {0x4A80}, 0x80000000, 0, X | V | C, 0x80000000, X | N, 4},
    };
    for (const InterpCase& k : cases) interp_case_check(k);
}

TEST(InterpArith, AddressRegisterForms) {
    // The second code word is value-initialized to 0 when a case lists one word, so every case
    // hands two words to interp_test_run.
    struct {
        const char* what;
        std::array<uint16_t, 2> code;
        uint32_t a0, want_a0;
        int32_t cycles;
    } cases[] = {
        {"ADDQ.W #8,A0 carries into the upper word", {0x5048}, 0xFFFF, 0x10007, 4},
        {"ADDQ.L #8,A0", {0x5088}, 0xFFFF, 0x10007, 8},
        {"SUBQ.W #8,A0", {0x5148}, 0x10007, 0xFFFF, 8},
        {"ADDA.W #$FFFF,A0 subtracts 1 from all 32 bits", {0xD0FC, 0xFFFF}, 0x10000, 0xFFFF, 14},
        {"SUBA.L D1,A0 costs 6", {0x91C1}, 0x10000, 0xFFFF, 6},
    };
    // Address register forms act on all 32 bits even at word size: 0xFFFF + 8 = 0x10007 for
    // ADDQ.W, and ADDA.W sign-extends 0xFFFF to -1, so 0x10000 becomes 0xFFFF.
    for (const auto& k : cases) {
        interp_test_setup();
        cpu_state.a[0] = k.a0;
        // D1 is the source operand of the SUBA.L case.
        cpu_state.d[1] = 1;
        // N and C are preset so that the check on SR & 0x1F shows that none of these forms touch
        // the flags.
        interp_set_reg(INTERP_REG_SR, 0x2700 | N | C);
        EXPECT_EQ(interp_test_run({k.code[0], k.code[1]}), k.cycles) << k.what;
        EXPECT_EQ(cpu_state.a[0], k.want_a0) << k.what;
        EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0x1F, N | C) << k.what << ": no flag changes";
    }
    // CMPA.W compares all 32 bits against the sign-extended word.
    interp_test_setup();
    // 0xFFFF sign-extends to 0xFFFFFFFF, which equals A0, so the compare sets Z alone.
    cpu_state.a[0] = 0xFFFFFFFF;
    EXPECT_EQ(interp_test_run({0xB0FC, 0xFFFF}), 10);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0x1F, Z);
    // ADDA.L (A0)+,A0: the source's increment happens before the addition.
    interp_test_setup();
    // A0 first steps from 0x3000 to 0x3004; adding the long 0x100 read there gives 0x3104, whereas
    // using the old A0 would give 0x3100.
    cpu_state.a[0] = 0x3000;
    interp_test_poke(0x3000, {0x0000, 0x0100});
    EXPECT_EQ(interp_test_run({0xD1D8}), 14);
    EXPECT_EQ(cpu_state.a[0], 0x3104u);
}

TEST(InterpArith, MemoryPairsStepAndOrder) {
    // CMPM.B (A0)+,(A0)+: source at A0, destination one byte on; destination minus source.
    interp_test_setup();
    // The word 0x0503 puts source byte 0x05 at 0x3000 and destination byte 0x03 at 0x3001; 0x03 -
    // 0x05 = 0xFE sets N and C, and A0 ends two bytes on.
    cpu_state.a[0] = 0x3000;
    interp_test_poke(0x3000, {0x0503});
    EXPECT_EQ(interp_test_run({0xB108}), 12);
    EXPECT_EQ(cpu_state.a[0], 0x3002u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0x1F, N | C);

    // SUBX.B -(A7),-(A7): A7 steps by 2; source at $1FFE, destination and result at $1FFC.
    interp_test_setup();
    // -(A7) lowers A7 to 0x1FFE and reads source byte 0x01, then to 0x1FFC and reads destination
    // byte 0x05; 0x05 - 0x01 - X(0) = 0x04 is stored back at 0x1FFC.
    cpu_state.a[7] = 0x2000;
    interp_test_poke(0x1FFC, {0x0500, 0x0100});
    EXPECT_EQ(interp_test_run({0x9F0F}), 18);
    EXPECT_EQ(cpu_state.a[7], 0x1FFCu);
    EXPECT_EQ(interp_test_peek16(0x1FFC), 0x0400u);
    EXPECT_EQ(interp_test_peek16(0x1FFE), 0x0100u);

    // ADDX.L -(A1),-(A0) adds X and costs 30.
    interp_test_setup();
    // Source -(A1) reads 0xFFFFFFFF at 0x300C and destination -(A0) reads 1 at 0x3004; 1 +
    // 0xFFFFFFFF + X = 0x1_00000001, so 1 is stored with X and C set and the preset Z cleared
    // because the result is nonzero.
    cpu_state.a[0] = 0x3008;
    cpu_state.a[1] = 0x3010;
    interp_test_poke(0x3004, {0x0000, 0x0001});
    interp_test_poke(0x300C, {0xFFFF, 0xFFFF});
    interp_set_reg(INTERP_REG_SR, 0x2700 | X | Z);
    EXPECT_EQ(interp_test_run({0xD189}), 30);
    EXPECT_EQ(interp_test_peek32(0x3004), 1u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0x1F, X | C);
}

TEST(InterpArith, TasSetsBitSevenAlways) {
    // The flags come from the byte before bit 7 is set: 0x80 gives N, 0x00 gives Z, 0x41 gives
    // neither, and the preset V and C are always cleared.
    const struct { uint8_t before; uint32_t ccr; } cases[] = {{0x80, N}, {0x00, Z}, {0x41, 0}};
    for (const auto& k : cases) {
        interp_test_setup();
        cpu_state.a[0] = 0x3001;
        chip_ram[0x3001] = k.before;
        interp_set_reg(INTERP_REG_SR, 0x2700 | V | C);
        EXPECT_EQ(interp_test_run({0x4AD0}), 14);
        EXPECT_EQ(chip_ram[0x3001], k.before | 0x80);
        EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0x1F, k.ccr) << int(k.before);
    }
}

TEST(InterpArith, EncodingsWithoutMemberAreIllegal) {
    // ADD.B A0,D0; CMP.B A0,D0; ADDQ.B #1,A0; TST.W A0; TST.W #imm; CMPI.B #imm,d16(PC);
    // NEG.W d16(PC); TAS d16(PC).
    for (uint16_t op : {0xD008, 0xB008, 0x5208, 0x4A48, 0x4A7C, 0x0C3A, 0x447A, 0x4AFA}) {
        // Each opcode is padded with two zero words; the check expects 34 cycles and a jump to the
        // illegal-instruction handler at vector 4.
        interp_test_setup();
        EXPECT_EQ(interp_test_run({op, 0, 0}), 34) << std::hex << op;
        EXPECT_EQ(cpu_state.pc, INTERP_TEST_HANDLERS + 4 * 4) << std::hex << op;
    }
}

}  // namespace
