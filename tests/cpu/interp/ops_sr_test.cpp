// Status-register operations: CCR writes leave the system byte, SR writes are privileged and
// switch stacks, MOVE from SR works in user mode.
#include <gtest/gtest.h>

#include "tests/cpu/interp/interp_case.h"

namespace {

constexpr uint32_t X = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

TEST(InterpSr, ConditionCodeWrites) {
    struct {
        const char* what;
        uint16_t opcode, imm;
        uint32_t ccr_in, ccr;
        int32_t cycles;
    } cases[] = {
        {"ORI #4,CCR sets Z", 0x003C, 0x0004, X | C, X | Z | C, 20},
        {"EORI #$1F,CCR inverts all five", 0x0A3C, 0x001F, X | Z, N | V | C, 20},
        {"ANDI #$FFED,CCR clears X and V only", 0x023C, 0xFFED, X | N | V | C, N | C, 20},
        {"MOVE #$FFE0,CCR clears all five", 0x44FC, 0xFFE0, X | N | Z | V | C, 0, 16},
    };
    for (const auto& k : cases) {
        interp_test_setup();
        interp_set_reg(INTERP_REG_SR, 0x2300 | k.ccr_in);
        EXPECT_EQ(interp_test_run({k.opcode, k.imm}), k.cycles) << k.what;
        EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0x2300 | k.ccr) << k.what;
        EXPECT_EQ(cpu_state.pc, INTERP_TEST_CODE + 4) << k.what;
    }
}

TEST(InterpSr, PrivilegedWritesInUserModeTouchNothing) {
    // MOVE (A0)+,SR and ORI #imm,SR in user mode: A0 not stepped, no extension word read,
    // vector 8 with the instruction's own address, 34 cycles.
    for (uint16_t op : {0x46D8, 0x007C}) {
        interp_test_setup();
        interp_set_reg(INTERP_REG_SR, 0x0000);
        interp_set_reg(INTERP_REG_SP, 0x6000);
        interp_set_reg(INTERP_REG_SSP, 0x7000);
        cpu_state.a[0] = 0x3000;
        EXPECT_EQ(interp_test_run({op, 0x2700}), 34) << std::hex << op;
        EXPECT_EQ(cpu_state.a[0], 0x3000u);
        EXPECT_EQ(cpu_state.pc, INTERP_TEST_HANDLERS + 4 * 8);
        EXPECT_EQ(interp_test_peek32(0x7000 - 4), INTERP_TEST_CODE);
        EXPECT_EQ(interp_get_reg(INTERP_REG_USP), 0x6000u);
    }
}

TEST(InterpSr, AndiToSrLeavesSupervisorMode) {
    interp_test_setup();
    interp_set_reg(INTERP_REG_USP, 0x6000);
    interp_set_reg(INTERP_REG_SR, 0x2700 | X | C);
    EXPECT_EQ(interp_test_run({0x027C, 0xDFFF}), 20);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0x0700u | X | C);
    EXPECT_EQ(cpu_state.a[7], 0x6000u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SSP), INTERP_TEST_SSP);
    // MOVE #$2000,SR from supervisor mode keeps S and loads the mask and flags.
    interp_test_setup();
    EXPECT_EQ(interp_test_run({0x46FC, 0x201F}), 16);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0x201Fu);
    EXPECT_EQ(cpu_state.a[7], INTERP_TEST_SSP);
}

TEST(InterpSr, MoveFromSrWorksInUserMode) {
    interp_test_setup();
    interp_set_reg(INTERP_REG_SR, 0x0000 | N | C);
    cpu_state.d[0] = 0x12345678;
    EXPECT_EQ(interp_test_run({0x40C0}), 6);
    EXPECT_EQ(cpu_state.d[0], 0x12340000u | N | C);
    // To memory: one word, 8 plus the operand's time.
    cpu_state.a[0] = 0x3000;
    EXPECT_EQ(interp_test_run({0x40D0}), 12);
    EXPECT_EQ(interp_test_peek16(0x3000), N | C);
}

TEST(InterpSr, MoveFromCcrAndToSrFromAnAreIllegal) {
    for (uint16_t op : {0x42C0, 0x46C8, 0x44C8}) {
        interp_test_setup();
        EXPECT_EQ(interp_test_run({op}), 34) << std::hex << op;
        EXPECT_EQ(cpu_state.pc, INTERP_TEST_HANDLERS + 4 * 4) << std::hex << op;
    }
}

}  // namespace
