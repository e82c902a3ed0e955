// Decimal operations, multiplication and division: results, the flags the manual leaves
// undefined (set by the correction steps), data-dependent and fixed costs, the zero divide.
#include <gtest/gtest.h>

#include "tests/cpu/interp/interp_case.h"

namespace {

constexpr uint32_t X = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

// ABCD 0x45 + 0x45 = 0x90 sets N and V from bit 7; SBCD 0x42 - 0x17 - X = 0x24; NBCD 0x01 gives 0
// - 1 = 0x99 with a borrow, so X, N and C are set.
TEST(InterpBcd, RegisterCases) {
    const InterpCase cases[] = {
        {"ABCD 99 + 01: carry, Z kept", {0xC101}, 0x99, 0x01, Z, 0x00, X | Z | C, 6},
        {"ABCD 45 + 45: N = V = bit 7", {0xC101}, 0x45, 0x45, Z, 0x90, N | V, 6},
        {"ABCD 09 + 00 + X", {0xC101}, 0x09, 0x00, X, 0x10, 0, 6},
        {"SBCD 00 - 01: borrow", {0x8101}, 0x00, 0x01, 0, 0x99, X | N | C, 6},
        {"SBCD 42 - 17 - X", {0x8101}, 0x42, 0x17, X | Z, 0x24, 0, 6},
        {"NBCD of 0, X clear: nothing changes but C, X, V and N", {0x4800}, 0, 0, Z | V | C, 0, N | Z, 6},
        {"NBCD of 01", {0x4800}, 0x01, 0, Z, 0x99, X | N | C, 6},
        {"NBCD of 0 with X: 99", {0x4800}, 0x00, 0, X, 0x99, X | N | C, 6},
    };
    for (const InterpCase& k : cases) interp_case_check(k);
}

// The byte at 0x3000 is 0; the high byte of the word 0x0055 follows it.
TEST(InterpBcd, NbcdOfZeroWritesNothing) {
    // A write would store the byte from the 0x9A intermediate; the byte stays 0.
    interp_test_setup();
    cpu_state.a[0] = 0x3000;
    interp_test_poke(0x3000, {0x0055});
    EXPECT_EQ(interp_test_run({0x4810}), 12);
    EXPECT_EQ(interp_test_peek16(0x3000), 0x0055u);
    // Z stays clear because a zero result only keeps Z, and none of the flags was set beforehand.
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0x1F, N);
}

TEST(InterpMulDiv, ResultsFlagsAndCosts) {
    // DIVU 100 / 7 packs remainder 2 in the upper word and quotient 14 in the lower, giving
    // 0x0002000E; DIVS -7 / 2 gives quotient -3 and remainder -1, so 0xFFFFFFFD; a quotient such
    // as 0x10000 / 1 that does not fit in 16 bits sets V and leaves D0 unchanged.
    const InterpCase cases[] = {
        {"MULU by 0 costs 38", {0xC0C1}, 0x1234, 0, N | V | C, 0, Z, 38},
        {"MULU by $FFFF costs 70", {0xC0C1}, 0xFFFF, 0xFFFF, 0, 0xFFFE0001, N, 70},
        {"MULS by $FFFF costs 40", {0xC1C1}, 3, 0xFFFF, 0, 0xFFFFFFFD, N, 40},
        {"MULS by $8000 costs 40", {0xC1C1}, 2, 0x8000, 0, 0xFFFF0000, N, 40},
        {"MULS by 1 costs 40", {0xC1C1}, 0xFFFF0005, 1, 0, 5, 0, 40},
        {"MULS by $5555 costs 68", {0xC1C1}, 1, 0x5555, 0, 0x5555, 0, 68},
        {"DIVU 100 / 7", {0x80C1}, 100, 7, V | C, 0x0002000E, 0, 140},
        {"DIVU overflow keeps D0, N, Z, C and X", {0x80C1}, 0x10000, 1, X | N | Z | C, 0x10000, X | N | Z | V | C, 140},
        {"DIVS -7 / 2: remainder takes the dividend's sign", {0x81C1}, 0xFFFFFFF9, 2, 0, 0xFFFFFFFD, N, 158},
        {"DIVS 32768 / -1 = -32768 fits", {0x81C1}, 0x8000, 0xFFFF, 0, 0x00008000, N, 158},
        {"DIVS -32769 / 1 overflows", {0x81C1}, 0xFFFF7FFF, 1, 0, 0xFFFF7FFF, V, 158},
        {"DIVS $80000000 / -1 overflows", {0x81C1}, 0x80000000, 0xFFFF, Z, 0x80000000, Z | V, 158},
    };
    for (const InterpCase& k : cases) interp_case_check(k);
}

TEST(InterpMulDiv, ZeroDivideTrapsAfterTheInstruction) {
    interp_test_setup();
    cpu_state.d[0] = 1234;
    cpu_state.a[0] = 0x3000;
    interp_set_reg(INTERP_REG_SR, 0x2700 | N | C);
    // DIVU 2(A0),D0 with a zero word there: the extension word is consumed first.
    EXPECT_EQ(interp_test_run({0x80E8, 0x0002}), 38);
    EXPECT_EQ(cpu_state.pc, INTERP_TEST_HANDLERS + 4 * 5);
    // The stacked PC lies past the extension word, at 0x4004, and the stacked SR still holds the N
    // and C set before the trap.
    EXPECT_EQ(interp_test_peek32(INTERP_TEST_SSP - 4), INTERP_TEST_CODE + 4);
    EXPECT_EQ(interp_test_peek16(INTERP_TEST_SSP - 6), 0x2700u | N | C);
    EXPECT_EQ(cpu_state.d[0], 1234u);
}

}  // namespace
