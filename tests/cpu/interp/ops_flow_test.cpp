// Program flow and system control.
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "cpu/interp/interp.h"
#include "tests/cpu/interp/interp_test_support.h"

namespace {

class InterpFlow : public ::testing::Test {
protected:
    void SetUp() override { interp_test_setup(); }
    CpuState& c = cpu_state;
};

uint32_t ccr() { return interp_get_reg(INTERP_REG_SR) & 0x1F; }

TEST_F(InterpFlow, BranchToItselfUsesUpTheRequest) {
    interp_test_poke(INTERP_TEST_CODE, {0x60FE});  // BRA.B *
    EXPECT_EQ(interp_execute(100), 110);
    EXPECT_EQ(c.pc, INTERP_TEST_CODE);
    EXPECT_EQ(interp_execute(1), 10);
    interp_test_poke(INTERP_TEST_CODE, {0x6000, 0xFFFE});  // BRA.W *
    EXPECT_EQ(interp_execute(35), 40);
    c.a[0] = INTERP_TEST_CODE;
    interp_test_poke(INTERP_TEST_CODE, {0x4ED0});  // JMP (A0)
    EXPECT_EQ(interp_execute(100), 104);
    // BSR to itself is no idle loop: it runs again and again.
    interp_test_poke(INTERP_TEST_CODE, {0x61FE});
    EXPECT_EQ(interp_execute(36), 36);
    EXPECT_EQ(c.a[7], INTERP_TEST_SSP - 8);
}

TEST_F(InterpFlow, ConditionalBranches) {
    struct Case {
        uint16_t sr;
        std::initializer_list<uint16_t> words;
        uint32_t pc_offset;  // from the opcode
        int32_t cycles;
    } cases[] = {
        {0x2700, {0x66FF}, 1, 10},          // BNE.B with Z clear: displacement byte 0xFF is -1
        {0x2704, {0x66FF}, 2, 8},           // not taken
        {0x2704, {0x6600, 0x0010}, 4, 12},  // BNE.W not taken: past the word
        {0x2700, {0x6600, 0x0010}, 0x12, 10},
        {0x2701, {0x6202}, 2, 8},           // BHI with C set
        {0x2708, {0x6D02}, 4, 10},          // BLT with N set, V clear
        {0x270A, {0x6D02}, 2, 8},           // BLT with N and V set
        {0x2704, {0x6F02}, 4, 10},          // BLE with Z set
    };
    for (const Case& k : cases) {
        interp_test_setup();
        interp_set_reg(INTERP_REG_SR, k.sr);
        EXPECT_EQ(interp_test_run(k.words), k.cycles) << std::hex << *k.words.begin() << " sr " << k.sr;
        EXPECT_EQ(c.pc, INTERP_TEST_CODE + k.pc_offset) << std::hex << *k.words.begin() << " sr " << k.sr;
    }
}

TEST_F(InterpFlow, SubroutineCallsAndReturns) {
    EXPECT_EQ(interp_test_run({0x6100, 0x0100}), 18);  // BSR.W: returns past the word
    EXPECT_EQ(c.pc, INTERP_TEST_CODE + 2 + 0x100);
    EXPECT_EQ(interp_test_peek32(INTERP_TEST_SSP - 4), INTERP_TEST_CODE + 4);
    EXPECT_EQ(interp_test_run({0x4E75}), 16);  // RTS
    EXPECT_EQ(c.pc, INTERP_TEST_CODE + 4);
    c.a[1] = 0x100;
    EXPECT_EQ(interp_test_run({0x4EA9, 0x0020}), 18);  // JSR 32(A1)
    EXPECT_EQ(c.pc, 0x120u);
    EXPECT_EQ(interp_test_peek32(INTERP_TEST_SSP - 4), INTERP_TEST_CODE + 8);
}

TEST_F(InterpFlow, DecrementAndBranch) {
    c.d[0] = 0x20000;
    EXPECT_EQ(interp_test_run({0x51C8, 0x0010}), 14);  // DBF D0: 0 -> 0xFFFF, falls through
    EXPECT_EQ(c.d[0], 0x2FFFFu);
    EXPECT_EQ(c.pc, INTERP_TEST_CODE + 4);
    interp_test_setup();
    c.d[0] = 0x10005;
    EXPECT_EQ(interp_test_run({0x51C8, 0x0010}), 10);
    EXPECT_EQ(c.d[0], 0x10004u);
    EXPECT_EQ(c.pc, INTERP_TEST_CODE + 2 + 0x10);
    interp_test_setup();
    interp_set_reg(INTERP_REG_SR, 0x2704);
    c.d[0] = 7;
    EXPECT_EQ(interp_test_run({0x57C8, 0x0010}), 12);  // DBEQ with Z set
    EXPECT_EQ(c.d[0], 7u);
    EXPECT_EQ(c.pc, INTERP_TEST_CODE + 4);
}

TEST_F(InterpFlow, SetAccordingToCondition) {
    c.a[0] = 0x2000;
    interp_test_poke(0x2000, {0x1200});
    EXPECT_EQ(interp_test_run({0x56D0}), 12);  // SNE (A0), Z clear
    EXPECT_EQ(chip_ram[0x2000], 0xFF);
    c.d[1] = 0x12345600;
    EXPECT_EQ(interp_test_run({0x56C1}), 6);  // SNE D1
    EXPECT_EQ(c.d[1], 0x123456FFu);
    EXPECT_EQ(interp_test_run({0x50C1}), 6);  // ST D1
    EXPECT_EQ(interp_test_run({0x51C1}), 4);  // SF D1
    EXPECT_EQ(c.d[1], 0x12345600u);
    c.a[7] = 0x3000;
    interp_test_run({0x50DF});  // ST (A7)+ steps by 2
    EXPECT_EQ(c.a[7], 0x3002u);
}

TEST_F(InterpFlow, ReturnsRestoreStatus) {
    // RTE popping SR 0 switches A7 to the user stack after popping.
    interp_set_reg(INTERP_REG_USP, 0x6000);
    c.a[7] = 0x7000;
    interp_test_poke(0x7000, {0x0000, 0x0000, 0x5000});
    EXPECT_EQ(interp_test_run({0x4E73}), 20);
    EXPECT_EQ(c.pc, 0x5000u);
    EXPECT_EQ(c.a[7], 0x6000u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SSP), 0x7006u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0x0000u);
    // RTR popping 0xFF1F sets the five condition codes and nothing else.
    interp_test_setup();
    interp_set_reg(INTERP_REG_SR, 0x2300);
    c.a[7] = 0x7000;
    interp_test_poke(0x7000, {0xFF1F, 0x0000, 0x5000});
    EXPECT_EQ(interp_test_run({0x4E77}), 20);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0x231Fu);
    EXPECT_EQ(c.pc, 0x5000u);
    EXPECT_EQ(c.a[7], 0x7006u);
}

TEST_F(InterpFlow, RteInUserModeIsPrivileged) {
    interp_set_reg(INTERP_REG_SR, 0x0000);
    c.a[7] = 0x6000;
    interp_set_reg(INTERP_REG_SSP, 0x7000);
    EXPECT_EQ(interp_test_run({0x4E73}), 34);
    EXPECT_EQ(c.pc, INTERP_TEST_HANDLERS + 4 * 8);
    EXPECT_EQ(interp_test_peek32(0x7000 - 4), INTERP_TEST_CODE);
}

TEST_F(InterpFlow, CheckRegisterAgainstBounds) {
    struct Case {
        uint16_t value, bound;
        bool traps;
        uint32_t ccr_after;  // from N set, Z clear, V and C set before
    } cases[] = {
        {0x8000, 3, true, 0x08},   // negative: N set
        {5, 3, true, 0x00},        // above the bound: N clear
        {3, 3, false, 0x08},       // within: N left as it was
        {0, 3, false, 0x0C},       // Z from the value
    };
    for (const Case& k : cases) {
        interp_test_setup();
        interp_set_reg(INTERP_REG_SR, 0x270B);
        c.d[1] = 0xFFFF0000 | k.value;
        const int32_t cycles = interp_test_run({0x43BC, k.bound});  // CHK #bound,D1
        EXPECT_EQ(cycles, k.traps ? 40 : 14) << k.value;
        EXPECT_EQ(c.pc, k.traps ? INTERP_TEST_HANDLERS + 4 * 6 : INTERP_TEST_CODE + 4) << k.value;
        EXPECT_EQ(ccr(), k.ccr_after) << k.value;
        if (k.traps) {
            EXPECT_EQ(interp_test_peek32(INTERP_TEST_SSP - 4), INTERP_TEST_CODE + 4);
        }
    }
}

TEST_F(InterpFlow, TrapOnOverflow) {
    EXPECT_EQ(interp_test_run({0x4E76}), 4);
    EXPECT_EQ(c.pc, INTERP_TEST_CODE + 2);
    interp_set_reg(INTERP_REG_SR, 0x2702);
    EXPECT_EQ(interp_test_run({0x4E76}), 34);
    EXPECT_EQ(c.pc, INTERP_TEST_HANDLERS + 4 * 7);
    EXPECT_EQ(interp_test_peek32(INTERP_TEST_SSP - 4), INTERP_TEST_CODE + 4);
}

TEST_F(InterpFlow, LinkAndUnlink) {
    c.a[7] = 0x2000;
    c.a[6] = 0x1234;
    EXPECT_EQ(interp_test_run({0x4E56, 0xFFF8}), 16);  // LINK A6,#-8
    EXPECT_EQ(interp_test_peek32(0x1FFC), 0x1234u);
    EXPECT_EQ(c.a[6], 0x1FFCu);
    EXPECT_EQ(c.a[7], 0x1FF4u);
    EXPECT_EQ(interp_test_run({0x4E5E}), 12);  // UNLK A6
    EXPECT_EQ(c.a[6], 0x1234u);
    EXPECT_EQ(c.a[7], 0x2000u);
    interp_test_run({0x4E57, 0x0000});  // LINK A7,#0 pushes the lowered A7
    EXPECT_EQ(interp_test_peek32(0x1FFC), 0x1FFCu);
    EXPECT_EQ(c.a[7], 0x1FFCu);
}

TEST_F(InterpFlow, SupervisorOnlyControl) {
    EXPECT_EQ(interp_test_run({0x4E70}), 132);  // RESET changes nothing else
    EXPECT_EQ(c.pc, INTERP_TEST_CODE + 2);
    c.a[3] = 0x4444;
    interp_test_run({0x4E63});  // MOVE A3,USP
    EXPECT_EQ(interp_get_reg(INTERP_REG_USP), 0x4444u);
    interp_test_run({0x4E6C});  // MOVE USP,A4
    EXPECT_EQ(c.a[4], 0x4444u);
    EXPECT_EQ(c.a[7], INTERP_TEST_SSP);
}

TEST_F(InterpFlow, StopWithAPendingInterruptResumesAtOnce) {
    interp_test_poke(INTERP_TEST_HANDLERS + 4 * 29, {0x4E71});
    interp_set_irq(5);  // below mask 7: waits
    interp_test_run({0x4E72, 0x2000});  // STOP #0x2000: taken as the mask drops
    EXPECT_EQ(c.stopped, 0u);
    EXPECT_EQ(c.pc, INTERP_TEST_HANDLERS + 4 * 29);
    EXPECT_EQ(interp_test_peek32(INTERP_TEST_SSP - 4), INTERP_TEST_CODE + 4);
    EXPECT_EQ(interp_test_peek16(INTERP_TEST_SSP - 6), 0x2000u);
}

}  // namespace
