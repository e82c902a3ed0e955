// Interpreter core: the opcode table, exceptions, reset, the SR and interrupts.
#include <gtest/gtest.h>

#include "cpu/interp/interp.h"
#include "cpu/interp/interp_ops.h"
#include "cpu/interp/interp_table.h"
#include "tests/cpu/interp/interp_test_support.h"

std::span<const OpcodeRecord> interp_records_system();
std::span<const OpcodeRecord> interp_records_move();
std::span<const OpcodeRecord> interp_records_movem();
std::span<const OpcodeRecord> interp_records_flow();

namespace {

class InterpCore : public ::testing::Test {
protected:
    void SetUp() override { interp_test_setup(); }
};

TEST_F(InterpCore, EveryRecordFallsInAMaskGroup) {
    for (size_t i = 0; i < interp.interp_record_count; i++)
        EXPECT_NE(interp_mask_group(interp.interp_opcode_records[i].mask), 0) << "record " << i;
    const OpcodeRecord& end = interp.interp_opcode_records[interp.interp_record_count];
    EXPECT_TRUE(end.handler == nullptr && end.mask == 0 && end.match == 0);
    for (size_t i = 1; i < interp.interp_record_count; i++)
        EXPECT_LE(interp_mask_group(interp.interp_opcode_records[i - 1].mask),
                  interp_mask_group(interp.interp_opcode_records[i].mask));
}

TEST_F(InterpCore, LineAAndLineFCoverTheirWholeLines) {
    const InterpHandler a = interp.interp_opcode_table[0xA000], f = interp.interp_opcode_table[0xF000];
    EXPECT_NE(a, f);
    for (uint32_t op = 0; op < 0x1000; op++) {
        ASSERT_EQ(interp.interp_opcode_table[0xA000 | op], a);
        ASSERT_EQ(interp.interp_opcode_table[0xF000 | op], f);
    }
}

// Moves and MOVEM (371 + 28 records), flow and system control (241 + 24 with NOP and line A);
// mask groups 1, 2 and 4 hold only records of these families.
TEST_F(InterpCore, CoreFamilyRecordCounts) {
    EXPECT_EQ(interp_records_move().size() + interp_records_movem().size(), 399u);
    EXPECT_EQ(interp_records_flow().size() + interp_records_system().size(), 265u);
    size_t groups[8] = {};
    for (size_t i = 0; i < interp.interp_record_count; i++) groups[interp_mask_group(interp.interp_opcode_records[i].mask)]++;
    EXPECT_EQ(groups[1], 3u);
    EXPECT_EQ(groups[2], 16u);
    EXPECT_EQ(groups[4], 1u);
}

// Lines 1-3 (MOVE, MOVEA), 6 (branches) and 7 (MOVEQ) hold only data-movement and flow
// opcodes.
TEST_F(InterpCore, IllegalOpcodesOfMoveAndBranchLines) {
    const struct {
        int line, illegal;
    } cases[] = {{1, 1446}, {2, 558}, {3, 558}, {6, 0}, {7, 2048}};
    for (const auto& k : cases) {
        int n = 0;
        for (uint32_t op = uint32_t(k.line) << 12; op < uint32_t(k.line + 1) << 12; op++)
            n += interp.interp_opcode_table[op] == interp_op_illegal;
        EXPECT_EQ(n, k.illegal) << "line " << k.line;
    }
}

// Patterns become masks and matches as the manual's encodings give them: register fields open,
// the <ea> fields by the operand's form (fixed for the A7 byte forms, absolute, PC-relative and
// immediate), the size and condition fields filled in.
TEST_F(InterpCore, PatternsFollowTheOpcodeMaps) {
    const OpcodeOperand dn_rx = interp_rx_operand(InterpEa::Dn);
    const struct {
        const char* pattern;
        OpcodeForm form;
        int cc;
        uint32_t mask, match;
    } cases[] = {
        {"0111 xxx0 ---- ----", {InterpOp::Moveq, 4, interp_quick8_operand(), dn_rx}, 0, 0xF100, 0x7000},
        {"1101 xxx0 ssee eeee", {InterpOp::Add, 2, interp_ea_operand(InterpEa::Ai), dn_rx}, 0, 0xF1F8, 0xD050},
        {"1101 xxx0 ssee eeee", {InterpOp::Add, 4, interp_ea_operand(InterpEa::Imm), dn_rx}, 0, 0xF1FF, 0xD0BC},
        // MOVE.B D0-D7,-(A7) and MOVE.W (d16,PC),D0-D7: 00ss RRRM MMmm mrrr.
        {"0001 EEEE EEee eeee",
         {InterpOp::Move, 1, interp_ea_operand(InterpEa::Dn), {InterpEa::Pd7, InterpField::MoveDst}}, 0, 0xFFF8, 0x1F00},
        {"0011 EEEE EEee eeee",
         {InterpOp::Move, 2, interp_ea_operand(InterpEa::Pcdi), {InterpEa::Dn, InterpField::MoveDst}}, 0, 0xF1FF, 0x303A},
        // ADDX.B -(A7),-(Ax): Ay fixed at 7, Ax open.
        {"1101 xxx1 ss00 1yyy", {InterpOp::Addx, 1, interp_ry_operand(InterpEa::Pd7), interp_rx_operand(InterpEa::Pd)}, 0,
         0xF1FF, 0xD10F},
        {"0101 cccc 1100 1yyy", {InterpOp::Dbcc, 2, interp_ry_operand(InterpEa::Dn), interp_disp16_operand()}, 1, 0xFFF8,
         0x51C8},
    };
    for (const auto& k : cases) {
        const InterpBits bits = interp_pattern(k.pattern, k.form, k.cc);
        EXPECT_EQ(bits.mask, k.mask) << k.pattern;
        EXPECT_EQ(bits.match, k.match) << k.pattern;
    }
}

TEST_F(InterpCore, FullTableCounts) {
    EXPECT_EQ(interp.interp_record_count, 1700u);
    const size_t per_group[8] = {0, 3, 16, 521, 1, 336, 493, 330};
    size_t groups[8] = {};
    for (size_t i = 0; i < interp.interp_record_count; i++) groups[interp_mask_group(interp.interp_opcode_records[i].mask)]++;
    for (int g = 1; g <= 7; g++) EXPECT_EQ(groups[g], per_group[g]) << "group " << g;

    const int illegal_per_line[16] = {1108, 1446, 558, 558, 2139, 512, 0, 2048,
                                      840, 328, 0, 328, 648, 328, 688, 0};
    int lines[16] = {};
    for (uint32_t op = 0; op < 65536; op++)
        if (interp.interp_opcode_table[op] == interp_op_illegal) lines[op >> 12]++;
    int total = 0;
    for (int l = 0; l < 16; l++) {
        EXPECT_EQ(lines[l], illegal_per_line[l]) << "line " << l;
        total += lines[l];
    }
    EXPECT_EQ(total, 11529);
}

// Instruction exceptions: vector fetched, PC pushed, cost. Handlers sit at 0x1000 + 4 * vector.
TEST_F(InterpCore, InstructionExceptionsPushFrameAndCost) {
    struct Case {
        uint16_t opcode;
        uint32_t vector;
        uint32_t pushed_offset;  // pushed PC minus the opcode's address
        int32_t cycles;
    } cases[] = {
        {0x4AFC, 4, 0, 34},   // ILLEGAL
        {0x4E7A, 4, 0, 34},   // MOVEC (68010 on)
        {0x49C0, 4, 0, 34},   // EXTB.L (68020 on)
        {0x1048, 4, 0, 34},   // MOVE.B A0,D0
        {0xA123, 10, 0, 34},  // line A
        {0xF200, 11, 0, 34},  // line F
        {0xFFFF, 11, 0, 34},
        {0x4E43, 35, 2, 34},  // TRAP #3: the address after the TRAP
    };
    for (const Case& k : cases) {
        interp_test_setup();
        interp_set_reg(INTERP_REG_SR, 0x2315);
        const int32_t cycles = interp_test_run({k.opcode});
        EXPECT_EQ(cycles, k.cycles) << std::hex << k.opcode;
        EXPECT_EQ(cpu_state.pc, INTERP_TEST_HANDLERS + 4 * k.vector) << std::hex << k.opcode;
        EXPECT_EQ(cpu_state.a[7], INTERP_TEST_SSP - 6);
        EXPECT_EQ(interp_test_peek16(INTERP_TEST_SSP - 6), 0x2315u);
        EXPECT_EQ(interp_test_peek32(INTERP_TEST_SSP - 4), INTERP_TEST_CODE + k.pushed_offset);
        EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0x2315u) << "mask and flags kept";
    }
}

TEST_F(InterpCore, ExceptionFromUserModeSwitchesStacks) {
    interp_set_reg(INTERP_REG_SR, 0x8000);  // user mode, trace bit set
    interp_set_reg(INTERP_REG_SP, 0x6000);
    interp_set_reg(INTERP_REG_SSP, 0x7000);
    EXPECT_EQ(interp_test_run({0x4E72, 0x2700}), 34);  // STOP in user mode: privilege violation
    EXPECT_EQ(cpu_state.pc, INTERP_TEST_HANDLERS + 4 * 8);
    EXPECT_EQ(interp_get_reg(INTERP_REG_USP), 0x6000u);
    EXPECT_EQ(cpu_state.a[7], 0x7000u - 6);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0x2000u);            // S set, T clear
    EXPECT_EQ(interp_test_peek16(0x7000 - 6), 0x8000u);           // stacked SR: user mode, T
    EXPECT_EQ(interp_test_peek32(0x7000 - 4), INTERP_TEST_CODE);  // the STOP itself
    EXPECT_EQ(cpu_state.stopped, 0u);
}

TEST_F(InterpCore, ResetChargesFortyCyclesBeforeRunning) {
    interp_test_poke(0, {0x0001, 0x2000, 0x0000, 0x5000});  // SSP 0x12000, PC 0x5000
    interp_test_poke(0x5000, {0x7005});                      // MOVEQ #5,D0
    interp_reset();
    EXPECT_EQ(interp_execute(1), 40);
    EXPECT_EQ(cpu_state.pc, 0x5000u);
    EXPECT_EQ(cpu_state.a[7], 0x12000u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0x2700, 0x2700u);
    EXPECT_EQ(interp_execute(1), 4);
    EXPECT_EQ(cpu_state.d[0], 5u);
    // A longer request takes the reset cycles out of it and runs the rest.
    interp_test_poke(0x5000, {0x7005, 0x7005, 0x7005});
    interp_reset();
    EXPECT_EQ(interp_execute(48), 48);
    EXPECT_EQ(cpu_state.pc, 0x5004u);
}

TEST_F(InterpCore, StatusRegisterIds) {
    interp_set_reg(INTERP_REG_SR, 0x2700);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0x2700u);
    interp_set_reg(INTERP_REG_SR, 0xFFFF);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0xA71Fu);
    // Id 17 moves no stack pointer: the dispatcher loads them itself.
    interp_set_reg(INTERP_REG_SP, 0x1234);
    interp_set_reg(INTERP_REG_SR, 0x0000);
    EXPECT_EQ(cpu_state.a[7], 0x1234u);
    interp_set_reg(INTERP_REG_SSP, 0x5678);
    EXPECT_EQ(interp_get_reg(INTERP_REG_USP), 0x1234u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SSP), 0x5678u);
    // interp_set_sr swaps stacks.
    interp_set_sr(0x2000);
    EXPECT_EQ(cpu_state.a[7], 0x5678u);
    EXPECT_EQ(interp_get_reg(INTERP_REG_USP), 0x1234u);
}

TEST_F(InterpCore, InterruptTakenAtCallStart) {
    interp_set_reg(INTERP_REG_SR, 0x2200);
    interp_test_poke(INTERP_TEST_HANDLERS + 4 * 27, {0x7001});  // level 3 handler: MOVEQ #1,D0
    interp_set_irq(3);
    EXPECT_EQ(interp_execute(1), 44 + 4);
    EXPECT_EQ(cpu_state.d[0], 1u);
    EXPECT_EQ(cpu_state.pc, INTERP_TEST_HANDLERS + 4 * 27 + 2);
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR), 0x2300u);
    EXPECT_EQ(interp_test_peek16(INTERP_TEST_SSP - 6), 0x2200u);
    EXPECT_EQ(interp_test_peek32(INTERP_TEST_SSP - 4), INTERP_TEST_CODE);
    EXPECT_EQ(interp.interp_cpu.irq, 0u);
}

TEST_F(InterpCore, InterruptAtOrBelowMaskWaitsAndZeroAutovectorUsesVector15) {
    interp_set_reg(INTERP_REG_SR, 0x2300);
    interp_set_irq(3);
    EXPECT_EQ(interp_test_run({0x4E71}), 4);
    EXPECT_EQ(cpu_state.pc, INTERP_TEST_CODE + 2);
    interp_test_poke(4 * 28, {0, 0});  // level 4 autovector holds 0
    interp_set_irq(4);
    interp_test_poke(INTERP_TEST_HANDLERS + 4 * 15, {0x4E71});
    EXPECT_EQ(interp_execute(1), 44 + 4);
    EXPECT_EQ(cpu_state.pc, INTERP_TEST_HANDLERS + 4 * 15 + 2);
}

TEST_F(InterpCore, StoppedProcessorConsumesRequests) {
    EXPECT_EQ(interp_test_run({0x4E72, 0x2000}), 4);  // STOP #0x2000
    EXPECT_EQ(cpu_state.stopped, 1u);
    const uint32_t pc = cpu_state.pc;
    EXPECT_EQ(pc, INTERP_TEST_CODE + 4);
    EXPECT_EQ(interp_execute(1), 1);
    EXPECT_EQ(interp_execute(100), 100);
    EXPECT_EQ(cpu_state.pc, pc);
    interp_set_irq(2);  // allowed by mask 0: taken, and the processor runs again
    interp_test_poke(INTERP_TEST_HANDLERS + 4 * 26, {0x4E71});
    EXPECT_EQ(interp_execute(1), 44 + 4);
    EXPECT_EQ(cpu_state.stopped, 0u);
    EXPECT_EQ(interp_test_peek32(INTERP_TEST_SSP - 4), pc);
}

}  // namespace
