#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/chip.h"
#include "cpu/cpu_state.h"
#include "tests/tools/translate/translate_support.h"

#include "edge/translated.h"

#include <cstring>

namespace {

constexpr uint32_t SUPERVISOR_STACK = 0x70000, USER_STACK = 0x60000, RETURN = 0x1234;

// Supervisor mode, mask 7, a return address on the stack, cycles at 1000 and room to run.
void start_at(const std::string& routine)
{
    chip_reset();
    std::memset(&cpu_state, 0, sizeof cpu_state);
    cpu_state.s = 1;
    cpu_state.int_mask = 7;
    cpu_state.a[7] = SUPERVISOR_STACK - 4;
    bus_write32(cpu_state.a[7], RETURN);
    cpu_state.pc = test_routine("edge", routine);
    cpu_state.cycles = 1000;
    cpu_state.budget = 1000000;
}

uint32_t chip_long(uint32_t a) { return uint32_t(chip_ram[a]) << 24 | chip_ram[a + 1] << 16 | chip_ram[a + 2] << 8 | chip_ram[a + 3]; }
uint16_t chip_word(uint32_t a) { return uint16_t(chip_ram[a] << 8 | chip_ram[a + 1]); }

}  // namespace

// Entered at an address that is none of its instructions (odd, or inside the DBRA's four
// bytes), a host function sets fallback and changes nothing else, cycles included.
TEST(TranslateEdges, EntryOffAnInstructionOnlySetsFallback)
{
    for (uint32_t offset : {1u, 6u}) {
        start_at("dbra_loop");
        cpu_state.pc += offset;
        CpuState before = cpu_state;
        edge::c_dbra_loop();
        EXPECT_EQ(cpu_state.fallback, 1) << offset;
        cpu_state.fallback = 0;
        EXPECT_EQ(std::memcmp(&before, &cpu_state, sizeof before), 0) << offset;
    }
}

// With the budget already reached, the DBRA leaves after its first pass with the counter
// decremented and pc at the loop's first instruction; the next entry resumes the loop there.
TEST(TranslateEdges, DbraLoopLeavesAtTheBudgetAndResumes)
{
    start_at("dbra_loop");
    cpu_state.d[0] = 0x10005;
    cpu_state.budget = cpu_state.cycles;
    edge::c_dbra_loop();
    EXPECT_EQ(cpu_state.pc, test_routine("edge", "dbra_loop") + 2);   // the ADDQ
    EXPECT_EQ(cpu_state.d[0], 0x10004u);
    EXPECT_EQ(cpu_state.d[1], 1u);
    EXPECT_EQ(cpu_state.cycles, 1000 + 4 + 8 + 12);   // MOVEQ, ADDQ.L, DBRA
    EXPECT_EQ(cpu_state.fallback, 0);

    cpu_state.budget = 1000000;
    edge::c_dbra_loop();
    EXPECT_EQ(cpu_state.d[1], 6u);
    EXPECT_EQ(cpu_state.d[0], 0x1FFFFu);
    EXPECT_EQ(cpu_state.pc, RETURN);
    EXPECT_EQ(cpu_state.cycles, 1024 + 5 * (8 + 12) + 16);   // five more passes, then RTS
}

// A word read at a computed odd address takes the two bytes there; at $FFFFF it goes through
// the bus.
TEST(TranslateEdges, OddComputedWordRead)
{
    start_at("word_read");
    chip_ram[0x2001] = 0x12;
    chip_ram[0x2002] = 0x34;
    cpu_state.a[0] = 0xFF002001;   // the top byte is no address line
    edge::c_word_read();
    EXPECT_EQ(cpu_state.d[0] & 0xFFFF, 0x1234u);

    start_at("word_read");
    chip_ram[0xFFFFF] = 0xAB;
    cpu_state.a[0] = 0xFFFFF;
    uint16_t expected = bus_read16(0xFFFFF);
    edge::c_word_read();
    EXPECT_EQ(cpu_state.d[0] & 0xFFFF, expected);
}

// An INTENA write calls cpu_yield: the function leaves at its next backward branch although
// the budget was far away.
TEST(TranslateEdges, YieldLeavesAtTheNextBackwardBranch)
{
    start_at("yield_loop");
    edge::c_yield_loop();
    EXPECT_EQ(cpu_state.pc, test_routine("edge", "yield_loop") + 10);   // the loop's ADDQ
    EXPECT_EQ(cpu_state.d[2], 1u);
}

// MOVE to SR in user mode raises the privilege violation with the address of the MOVE itself;
// a zero divide stacks the address after the divide. Both take their handlers from the vector
// table and add 34 cycles to the instruction's own cost.
TEST(TranslateEdges, PrivilegeAndZeroDivideExceptions)
{
    start_at("to_user");
    bus_write32(8 * 4, 0x3000);
    cpu_state.other_sp = USER_STACK;
    edge::c_to_user();
    EXPECT_EQ(cpu_state.s, 0);
    EXPECT_EQ(cpu_state.a[7], USER_STACK);
    uint32_t move = test_routine("edge", "user_move_sr");
    EXPECT_EQ(cpu_state.pc, move);
    int64_t cycles = cpu_state.cycles;
    edge::c_user_move_sr();
    EXPECT_EQ(cpu_state.pc, 0x3000u);
    EXPECT_EQ(cpu_state.s, 1);
    EXPECT_EQ(cpu_state.a[7], SUPERVISOR_STACK - 4 - 6);
    EXPECT_EQ(chip_long(cpu_state.a[7] + 2), move);
    EXPECT_EQ(chip_word(cpu_state.a[7]) & 0x2000, 0);   // stacked SR: user mode
    EXPECT_EQ(cpu_state.cycles, cycles + 16 + 34);

    start_at("zero_divide");
    bus_write32(5 * 4, 0x3100);
    edge::c_zero_divide();
    EXPECT_EQ(cpu_state.pc, 0x3100u);
    EXPECT_EQ(chip_long(cpu_state.a[7] + 2), test_routine("edge", "after_divide"));
    EXPECT_EQ(cpu_state.cycles, 1000 + 4 + 140 + 34);
}
