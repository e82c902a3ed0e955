// Operands, effective addresses and the data-movement families.
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "cpu/interp/interp.h"
#include "tests/cpu/interp/interp_test_support.h"

namespace {

class InterpMove : public ::testing::Test {
protected:
    void SetUp() override { interp_test_setup(); }
    CpuState& c = cpu_state;
};

TEST_F(InterpMove, ByteStackFormsStepByTwo) {
    struct Case {
        uint16_t opcode;
        int reg;             // address register stepped
        uint32_t after;      // its value after, from 0x1000
    } cases[] = {
        {0x101F, 7, 0x1002},  // MOVE.B (A7)+,D0
        {0x1018, 0, 0x1001},  // MOVE.B (A0)+,D0
        {0x1EC0, 7, 0x1002},  // MOVE.B D0,(A7)+
        {0x1CC0, 6, 0x1001},  // MOVE.B D0,(A6)+
        {0x1F00, 7, 0x0FFE},  // MOVE.B D0,-(A7)
        {0x1100, 0, 0x0FFF},  // MOVE.B D0,-(A0)
    };
    for (const Case& k : cases) {
        interp_test_setup();
        c.a[k.reg] = 0x1000;
        interp_test_poke(0x1000, {0xAB00});
        c.d[0] = 0x5C;
        interp_test_run({k.opcode});
        EXPECT_EQ(c.a[k.reg], k.after) << std::hex << k.opcode;
    }
    // MOVE.B D0,-(A7) writes at 0x0FFE; MOVE.B (A7)+,D0 read 0xAB from 0x1000.
    interp_test_setup();
    c.a[7] = 0x1000;
    c.d[0] = 0x5C;
    interp_test_run({0x1F00});
    EXPECT_EQ(chip_ram[0x0FFE], 0x5C);
    interp_test_setup();
    c.a[7] = 0x1000;
    interp_test_poke(0x1000, {0xAB00});
    interp_test_run({0x101F});
    EXPECT_EQ(c.d[0], 0xABu);
}

TEST_F(InterpMove, SourceAddressFormedBeforeDestination) {
    // MOVE.B (A7)+,(A7)+ reads at A7 and writes at A7 + 2.
    c.a[7] = 0x1000;
    interp_test_poke(0x1000, {0x7700, 0x0000});
    interp_test_run({0x1EDF});
    EXPECT_EQ(chip_ram[0x1002], 0x77);
    EXPECT_EQ(c.a[7], 0x1004u);
    // MOVE.W (A0)+,(A0)+ likewise.
    interp_test_setup();
    c.a[0] = 0x1000;
    interp_test_poke(0x1000, {0x1234, 0x0000});
    interp_test_run({0x30D8});
    EXPECT_EQ(interp_test_peek16(0x1002), 0x1234u);
    EXPECT_EQ(c.a[0], 0x1004u);
}

TEST_F(InterpMove, PcRelativeAndImmediateOperands) {
    cpu_state.pc = 0x400;
    interp_test_poke(0x404, {0xBEEF});
    interp_test_run({0x303A, 0x0002});  // MOVE.W 2(PC),D0: base is the extension word at 0x402
    EXPECT_EQ(c.d[0] & 0xFFFF, 0xBEEFu);
    EXPECT_EQ(c.pc, 0x404u);
    interp_test_run({0x103C, 0x1234});  // MOVE.B #0x34 (extension word 0x1234)
    EXPECT_EQ(c.d[0], 0xBE34u);
}

TEST_F(InterpMove, IndexedAddressing) {
    struct Case {
        uint16_t ext;
        uint32_t expected;
    } cases[] = {
        {0x10FE, 0x100000 - 2 - 32768},    // D1.W: low word 0x8000 sign-extended
        {0x18FE, 0x100000 - 2 + 0x18000},  // D1.L
        {0x17FE, 0x100000 - 2 - 32768},    // bits 10-8 ignored
        {0x9002, 0x100000 + 2 + 0x20},     // A1.W
    };
    for (const Case& k : cases) {
        interp_test_setup();
        c.a[0] = 0x100000;
        c.d[1] = 0x18000;
        c.a[1] = 0x20;
        interp_test_run({0x45F0, k.ext});  // LEA d8(A0,Xn),A2
        EXPECT_EQ(c.a[2], k.expected) << std::hex << k.ext;
    }
}

TEST_F(InterpMove, RegisterWidths) {
    c.d[0] = 0x11118000;
    c.d[1] = 0xAAAAAAAA;
    interp_test_run({0x3200});  // MOVE.W D0,D1
    EXPECT_EQ(c.d[1], 0xAAAA8000u);
    EXPECT_TRUE(interp_get_reg(INTERP_REG_SR) & 0x8);
    interp_test_run({0x3240});  // MOVEA.W D0,A1
    EXPECT_EQ(c.a[1], 0xFFFF8000u);
    interp_test_run({0x76FF});  // MOVEQ #-1,D3
    EXPECT_EQ(c.d[3], 0xFFFFFFFFu);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0xF, 0x8u);
    interp_test_run({0x7600});  // MOVEQ #0,D3
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0xF, 0x4u);
}

TEST_F(InterpMove, LongMoveToPredecrement) {
    c.a[1] = 0x1000;
    c.d[0] = 0x11223344;
    EXPECT_EQ(interp_test_run({0x2300}), 12);  // MOVE.L D0,-(A1)
    EXPECT_EQ(c.a[1], 0x0FFCu);
    EXPECT_EQ(interp_test_peek32(0x0FFC), 0x11223344u);
    EXPECT_EQ(interp_test_run({0x2280}), 12);  // MOVE.L D0,(A1)
    EXPECT_EQ(interp_test_peek32(0x0FFC), 0x11223344u);
}

TEST_F(InterpMove, MovemPredecrementStoresOldAddressRegister) {
    c.a[0] = 0x2000;
    c.d[0] = 0xCAFEF00D;
    EXPECT_EQ(interp_test_run({0x48E0, 0x8080}), 8 + 2 * 8);  // MOVEM.L D0/A0,-(A0)
    EXPECT_EQ(interp_test_peek32(0x1FFC), 0x2000u);
    EXPECT_EQ(interp_test_peek32(0x1FF8), 0xCAFEF00Du);
    EXPECT_EQ(c.a[0], 0x1FF8u);
}

TEST_F(InterpMove, MovemPostincrementLoadsThenUpdates) {
    c.a[0] = 0x3000;
    interp_test_poke(0x3000, {0x8001, 0x1234});
    EXPECT_EQ(interp_test_run({0x4C98, 0x0101}), 12 + 2 * 4);  // MOVEM.W (A0)+,D0/A0
    EXPECT_EQ(c.d[0], 0xFFFF8001u);
    EXPECT_EQ(c.a[0], 0x3004u);
    // Memory to registers from d16(PC): the base is the extension word's own address.
    interp_test_setup();
    interp_test_poke(INTERP_TEST_CODE + 0x14, {0x0000, 0x0042});
    interp_test_run({0x4CFA, 0x0002, 0x0010});  // MOVEM.L 16(PC),D1
    EXPECT_EQ(c.d[1], 0x42u);
}

TEST_F(InterpMove, MovemEmptyListCostsBaseTime) {
    c.a[0] = 0x2000;
    EXPECT_EQ(interp_test_run({0x48A0, 0x0000}), 8);  // MOVEM.W -,-(A0)
    EXPECT_EQ(c.a[0], 0x2000u);
    EXPECT_EQ(interp_test_run({0x4C98, 0x0000}), 12);  // MOVEM.W (A0)+,-
    EXPECT_EQ(c.a[0], 0x2000u);
}

TEST_F(InterpMove, ExtSwapExg) {
    c.d[2] = 0x12345680;
    interp_test_run({0x4882});  // EXT.W D2
    EXPECT_EQ(c.d[2], 0x1234FF80u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0xF, 0x8u);
    c.d[2] = 0x7FFF;
    interp_test_run({0x48C2});  // EXT.L D2
    EXPECT_EQ(c.d[2], 0x7FFFu);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0xF, 0x0u);
    c.d[3] = 0x8000;
    interp_test_run({0x4843});  // SWAP D3
    EXPECT_EQ(c.d[3], 0x80000000u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0xF, 0x8u);
    c.d[1] = 1;
    c.a[2] = 2;
    EXPECT_EQ(interp_test_run({0xC38A}), 6);  // EXG D1,A2
    EXPECT_EQ(c.d[1], 2u);
    EXPECT_EQ(c.a[2], 1u);
}

TEST_F(InterpMove, MovepBytesEveryOtherAddress) {
    c.a[0] = 0x2000;
    c.d[0] = 0x1234;
    interp_test_poke(0x2000, {0xEEEE, 0xEEEE});
    interp_test_run({0x0188, 0x0000});  // MOVEP.W D0,0(A0)
    EXPECT_EQ(interp_test_peek32(0x2000), 0x12EE34EEu);
    c.d[1] = 0xAAAAAAAA;
    interp_test_run({0x0308, 0x0000});  // MOVEP.W 0(A0),D1
    EXPECT_EQ(c.d[1], 0xAAAA1234u);
    c.d[2] = 0x01020304;
    interp_test_run({0x05C8, 0x0010});  // MOVEP.L D2,16(A0)
    EXPECT_EQ(interp_test_peek32(0x2010), 0x01000200u);
    EXPECT_EQ(interp_test_peek32(0x2014), 0x03000400u);
}

TEST_F(InterpMove, PeaOfStackPointerUsesValueBeforeLowering) {
    c.a[7] = 0x3000;
    EXPECT_EQ(interp_test_run({0x4857}), 12);  // PEA (A7)
    EXPECT_EQ(c.a[7], 0x2FFCu);
    EXPECT_EQ(interp_test_peek32(0x2FFC), 0x3000u);
}

}  // namespace
