#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/copper.h"
#include "chipset/custom.h"
#include "tests/support/test_support.h"

#include <initializer_list>

namespace {

constexpr uint32_t LIST = 0x3000;
constexpr uint16_t COPCON = 0x02E;
constexpr uint16_t HALT[2] = {0x0000, 0x0000};   // MOVE to $000: below $40, halts

uint16_t peek(uint32_t a) { return uint16_t(chip_ram[a] << 8 | chip_ram[a + 1]); }

// Writes a copper list at `at` and points the running copper at it.
void start_list(uint32_t at, std::initializer_list<uint16_t> words)
{
    put_chip_words(at, words);
    copper.pc = at;
    copper.state = COPPER_RUNNING;
}

class CopperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chip_reset();
        chip_write_register(REG_DMACON, 0x8280);   // DMAEN | COPEN
    }
};

TEST_F(CopperTest, MovesLandOnTheLinesTheirWaitsName)
{
    start_list(LIST, {0x0A41, 0xFFFE, 0x0180, 0x0F00,    // WAIT line 10, h $40; COLOR00 = $F00
                      0x1401, 0xFFFE, 0x0180, 0x00F0,    // WAIT line 20; COLOR00 = $0F0
                      HALT[0], HALT[1]});
    for (int line = 0; line < 30; line++) {
        copper_run_line(line);
        uint16_t want = line < 10 ? 0 : line < 20 ? 0x0F00 : 0x00F0;
        EXPECT_EQ(custom_reg(REG_COLOR00), want) << "line " << line;
        if (line == 10) {
            EXPECT_EQ(copper.hpos, 0x40 + 2 + 4 + 4);   // wake, MOVE, next WAIT
        }
    }
    EXPECT_EQ(copper.state, COPPER_HALTED);
}

TEST_F(CopperTest, WaitComparesUnderItsMasks)
{
    // The WAIT is pending when the line starts; the next instruction is a MOVE that marks the
    // wake-up, then a halt. hpos at the end = wake position + 2 + 4 + 4.
    struct {
        const char* what;
        uint16_t pos, mask;
        int line;
        int wake;   // position where the WAIT is satisfied, -1: still waiting
    } cases[] = {
        {"line passed: ends at once", 0x0A41, 0xFFFE, 11, 0},
        {"line before", 0x0A41, 0xFFFE, 9, -1},
        {"line equal, h reached by scanning", 0x0A41, 0xFFFE, 10, 0x40},
        {"horizontal beyond the line", 0x0AE5, 0xFFFE, 10, -1},
        {"blitter-finished bit clear: same", 0x0A41, 0x7FFE, 10, 0x40},
        {"vertical mask $0F: line $25 matches $05", 0x0531, 0x8FFE, 0x25, 0x30},
        {"vertical mask $0F: bit 7 still compared", 0x8531, 0x8FFE, 0x05, -1},
        {"vertical mask $0F: line $84 is higher", 0x0531, 0x8FFE, 0x84, 0},
        {"horizontal mask $0E: target $40 & $0E = 0", 0x0A41, 0xFF0E, 10, 0},
        {"horizontal mask $F0: $17 reaches $10 at $10", 0x0A17, 0xFFF0, 10, 0x10},
        {"line $FF, mask $7F: waits below", 0xFF01, 0xFFFE, 200, -1},
        {"line $FF, mask $7F: line 255", 0xFF01, 0xFFFE, 255, 0},
        {"line $FF seen from line 256", 0xFF01, 0xFFFE, 256, -1},
        {"line $40 seen from 312 (low bits $38)", 0x4001, 0xFFFE, 312, -1},
        {"line $06 seen from 262", 0x0601, 0xFFFE, 262, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        start_list(LIST, {0x0180, 0x0001, HALT[0], HALT[1]});
        copper.state = COPPER_WAITING;
        copper.wait_pos = k.pos;
        copper.wait_mask = k.mask;
        copper_run_line(k.line);
        if (k.wake < 0) {
            EXPECT_EQ(copper.state, COPPER_WAITING);
            EXPECT_EQ(custom_reg(REG_COLOR00), 0);
        } else {
            EXPECT_EQ(custom_reg(REG_COLOR00), 1);
            EXPECT_EQ(copper.hpos, k.wake + 10);
            EXPECT_EQ(copper.state, COPPER_HALTED);
        }
    }
}

TEST_F(CopperTest, SkipLeavesOutTheNextInstructionOnceTheBeamHasPassed)
{
    struct {
        const char* what;
        uint16_t pos;
        int line;
        bool skips;
    } cases[] = {
        {"line before the target", 0x0A01, 9, false},
        {"line after the target", 0x0A01, 11, true},
        {"same line, position reached", 0x0A05, 10, true},    // SKIP fetched: hpos 4
        {"same line, position ahead", 0x0A07, 10, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        start_list(LIST, {k.pos, 0xFFFF, 0x0180, 0x0001, 0x0182, 0x0001, HALT[0], HALT[1]});
        copper_run_line(k.line);
        EXPECT_EQ(custom_reg(REG_COLOR00), k.skips ? 0 : 1);
        EXPECT_EQ(custom_reg(REG_COLOR00 + 2), 1);
    }
}

TEST_F(CopperTest, ProtectedRegistersHaltTheCopper)
{
    // Below $40 always; $40-$7E (the blitter) unless COPCON bit 1 (CDANG) is set.
    struct {
        uint16_t reg;
        uint16_t copcon;
        bool halts;
    } cases[] = {
        {0x03E, 0x0002, true}, {0x020, 0x0000, true}, {0x058, 0x0000, true},
        {0x058, 0x0002, false}, {0x040, 0x0000, true}, {0x07E, 0x0002, false}, {0x080, 0x0000, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.reg << " copcon " << k.copcon);
        SetUp();
        chip_write_register(COPCON, k.copcon);
        chip_write_register(REG_BLTCON0, 0x01FF);   // a blit writes $FFFF at D
        chip_write_register(REG_BLTDPTL, 0x5000);
        start_list(LIST, {k.reg, 0x0041, 0x0180, 0x0001, HALT[0], HALT[1]});
        copper_run_line(0);
        EXPECT_EQ(custom_reg(REG_COLOR00), k.halts ? 0 : 1);
        EXPECT_EQ(copper.state, COPPER_HALTED);
        EXPECT_EQ(copper.pc, LIST + (k.halts ? 4u : 12u));   // already past the halting MOVE
        if (k.reg == 0x058) {
            EXPECT_EQ(peek(0x5000), k.halts ? 0 : 0xFFFF);
        }
    }
}

TEST_F(CopperTest, CopjmpRedirectsAtOnce)
{
    const uint32_t list2 = 0x4000;
    start_list(list2, {0x0182, 0x0002, HALT[0], HALT[1]});
    start_list(LIST, {0x0084, 0x0000, 0x0086, uint16_t(list2),   // COP2LC = list 2
                      0x008A, 0x0000,                             // COPJMP2
                      0x0180, 0x0001, HALT[0], HALT[1]});
    copper_run_line(0);
    EXPECT_EQ(custom_reg(REG_COLOR00 + 2), 2);
    EXPECT_EQ(custom_reg(REG_COLOR00), 0);
    EXPECT_EQ(copper.pc, list2 + 8);

    // A CPU strobe of COPJMP1 restarts a halted copper at COP1LC.
    chip_write_register(REG_COP1LCH, 0);
    chip_write_register(REG_COP1LCL, uint16_t(LIST + 12));
    chip_write_register(REG_COPJMP1, 0);
    EXPECT_EQ(copper.state, COPPER_RUNNING);
    copper_run_line(1);
    EXPECT_EQ(custom_reg(REG_COLOR00), 1);
}

TEST_F(CopperTest, ALineHas227Positions)
{
    // Each fetch costs 4 colour clocks: 57 MOVEs fit a line (the 57th starts at 224).
    for (uint32_t i = 0; i < 100; i++) {   // MOVE COLOR00 = i + 1
        chip_ram[LIST + 4 * i] = 0x01;
        chip_ram[LIST + 4 * i + 1] = 0x80;
        chip_ram[LIST + 4 * i + 3] = uint8_t(i + 1);
    }
    start_list(LIST + 400, {HALT[0], HALT[1]});
    copper.pc = LIST;
    copper_run_line(0);
    EXPECT_EQ(custom_reg(REG_COLOR00), 57);
    EXPECT_EQ(copper.pc, LIST + 57 * 4);
    copper_run_line(1);
    EXPECT_EQ(custom_reg(REG_COLOR00), 100);
    EXPECT_EQ(copper.state, COPPER_HALTED);
}

TEST_F(CopperTest, DmaIsTestedOnceAsTheLineBegins)
{
    // Without COPEN the copper keeps its place; a copper MOVE clearing COPEN still runs to the
    // end of its line.
    start_list(LIST, {0x0180, 0x0001, 0x0096, 0x0080,   // DMACON: clear COPEN
                      0x0182, 0x0001, 0x0084, 0x0000, HALT[0], HALT[1]});
    chip_write_register(REG_DMACON, 0x0080);
    copper_run_line(0);
    EXPECT_EQ(copper.pc, LIST);
    EXPECT_EQ(copper.state, COPPER_RUNNING);
    chip_write_register(REG_DMACON, 0x8080);
    copper_run_line(1);
    EXPECT_EQ(custom_reg(REG_COLOR00 + 2), 1);
    EXPECT_EQ(copper.state, COPPER_HALTED);
    EXPECT_EQ(chip_dmacon() & 0x0080, 0);
}

}  // namespace
