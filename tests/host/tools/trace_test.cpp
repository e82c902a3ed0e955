/*
 * Tests the frame trace. trace_configure names one frame number and an output folder, and
 * trace_begin_frame turns logging on only when that frame begins, and only once. While the trace
 * is active, CPU and copper register writes and blits go to frame.txt as formatted lines.
 * trace_end_frame also dumps chip RAM to ram.bin and the display's plane bits to index.bin.
 * TearDown ends any open frame and configures frame -1 with no folder, so no trace stays armed for
 * later tests.
 */
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "cpu/cpu.h"
#include "host/tools/trace.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FrameTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
    }
    // Closes a frame a test may have left open, then disarms the trace so later tests log nothing.
    void TearDown() override
    {
        trace_end_frame();
        trace_configure(-1, "");
    }
    std::string text(const char* name)
    {
        std::vector<uint8_t> b = read_file_bytes((dir / name).string());
        return std::string(b.begin(), b.end());
    }
    ScratchFolder scratch;
    fs::path dir = scratch.path;
};

// Names come from a table first; otherwise they are built by family. Audio registers print as
// AUDn+offset with 0x10 per channel, so 0x0C8 is AUD2+8. Sprite registers sit at 0x140 plus 8 per
// sprite. Anything left prints as R and three hex digits.
TEST(TraceNames, RegistersByTableThenByFamily)
{
    struct { uint32_t offset; const char* name; } cases[] = {
        {0x02E, "COPCON"}, {0x058, "BLTSIZE"}, {0x096, "DMACON"}, {0x1DC, "BEAMCON0"}, {0x1FC, "FMODE"},
        {0x0A0, "AUD0+0"}, {0x0C8, "AUD2+8"}, {0x0DE, "AUD3+E"},
        {0x120, "SPR0PTH"}, {0x13E, "SPR7PTL"},
        {0x0E0, "BPL1PTH"}, {0x0E6, "BPL2PTL"},
        {0x180, "COLOR00"}, {0x1A2, "COLOR17"}, {0x1BE, "COLOR31"},
        {0x140, "SPR0POS"}, {0x164, "SPR4DATA"}, {0x17E, "SPR7DATB"},   // SPRxPOS at 0x140 + 8x
        {0x1E4, "R1E4"}, {0x000, "R000"}, {0x0A, "R00A"},
    };
    for (const auto& c : cases) EXPECT_EQ(trace_register_name(c.offset), c.name) << std::hex << c.offset;
}

TEST_F(FrameTrace, TracedFrameLogsWritesAndBlitsThenDumpsMemoryOnce)
{
    trace_configure(3, dir.string());
    trace_begin_frame(2);
    // Frame 2 is not the configured frame, so the trace stays off until frame 3 begins.
    EXPECT_FALSE(trace_active());
    trace_end_frame();
    trace_begin_frame(3);
    ASSERT_TRUE(trace_active());

    // The first two arguments are the beam position, printed as "position:position". A CPU write
    // (false) also gets its pc; a copper write (true) does not.
    trace_log_register_write(40, 12, false, 0x096, 0x8200, 0x012345);
    trace_log_register_write(100, 200, true, 0x180, 0x0FFF, 0x012345);   // copper: no pc
    // A blit of BLTSIZE 0: 64 words by 1024 lines.
    custom_regs.reg[REG_BLTSIZE >> 1] = 0;
    custom_regs.reg[REG_BLTCON0 >> 1] = 0x09F0;
    custom_regs.reg[REG_BLTCON1 >> 1] = 0x0001;
    custom_regs.reg[REG_BLTAPTH >> 1] = 0x0005;
    custom_regs.reg[REG_BLTAPTL >> 1] = 0x6980;
    custom_regs.reg[REG_BLTBPTH >> 1] = 0x0000;
    custom_regs.reg[REG_BLTBPTL >> 1] = 0x1234;
    custom_regs.reg[REG_BLTCPTH >> 1] = 0x000F;
    custom_regs.reg[REG_BLTCPTL >> 1] = 0xFFFE;
    custom_regs.reg[REG_BLTDPTH >> 1] = 0x0001;
    custom_regs.reg[REG_BLTDPTL >> 1] = 0x0000;
    custom_regs.reg[REG_BLTAMOD >> 1] = 0xFFFE;
    custom_regs.reg[REG_BLTBMOD >> 1] = 2;
    custom_regs.reg[REG_BLTCMOD >> 1] = 0x8000;
    custom_regs.reg[REG_BLTDMOD >> 1] = 0;
    custom_regs.reg[REG_BLTAFWM >> 1] = 0xFFFF;
    custom_regs.reg[REG_BLTALWM >> 1] = 0x7FFF;
    // BLTCON1 bit 0 set makes this a LINE blit. BLTSIZE 0 reads as 64 words by 1024 lines.
    // Pointers join the high and low words, so A is 0x0005:0x6980 = 056980. Modulos print signed:
    // 0xFFFE is -2 and 0x8000 is -32768.
    trace_log_blit(7, 0xABCDE);
    // The CPU write path logs through the trace while it is active.
    bus_write16(0xDFF1A2, 0x0123);

    chip_ram[0] = 0x5A;
    chip_ram[CHIP_RAM_SIZE - 1] = 0xA5;
    display.plane_bits[0] = 0x1F;
    display.plane_bits[DISPLAY_HEIGHT * DISPLAY_WIDTH - 1] = 0x10;
    trace_end_frame();
    EXPECT_FALSE(trace_active());

    std::string frame = text("frame.txt");
    char cpu_line[64];
    std::snprintf(cpu_line, sizeof cpu_line, "cpu COLOR17   0123  pc %06X\n", unsigned(cpu_pc()));
    std::string expected =
        " 40: 12 cpu DMACON    8200  pc 012345\n"
        "100:200 cop COLOR00   0FFF\n"
        "  7     BLIT LINE 64w x 1024h con0 09F0 con1 0001  A 056980 B 001234 C 0FFFFE D 010000"
        "  mod A -2 B 2 C -32768 D 0  fwm FFFF lwm 7FFF  pc 0ABCDE\n";
    // Only the known lines are compared exactly; the CPU write's beam position is checked further
    // down.
    ASSERT_GT(frame.size(), expected.size());
    EXPECT_EQ(frame.substr(0, expected.size()), expected);
    std::string last = frame.substr(expected.size());
    // The beam position outside a running frame is whatever the last slice left, so only the
    // prefix's shape is checked.
    const size_t prefix = last.size() - std::min(last.size(), std::strlen(cpu_line));
    EXPECT_EQ(last.substr(prefix), cpu_line);
    ASSERT_GT(prefix, 0u);
    EXPECT_NE(last.substr(0, prefix).find(':'), std::string::npos) << last;
    EXPECT_EQ(last[prefix - 1], ' ') << last;

    std::vector<uint8_t> ram = read_file_bytes((dir / "ram.bin").string());
    // ram.bin holds all of chip RAM, one megabyte. index.bin holds one byte per display pixel: 384
    // x 288 = 110592.
    ASSERT_EQ(ram.size(), 1048576u);
    EXPECT_EQ(ram[0], 0x5A);
    EXPECT_EQ(ram.back(), 0xA5);
    std::vector<uint8_t> index = read_file_bytes((dir / "index.bin").string());
    ASSERT_EQ(index.size(), 110592u);
    EXPECT_EQ(index[0], 0x1F);
    EXPECT_EQ(index.back(), 0x10);
    // chip_ram is shared by later tests, so the two bytes set here are cleared again.
    chip_ram[0] = chip_ram[CHIP_RAM_SIZE - 1] = 0;

    // The frame is traced once: the same number again opens nothing.
    fs::remove(dir / "frame.txt");
    trace_begin_frame(3);
    EXPECT_FALSE(trace_active());
    EXPECT_FALSE(fs::exists(dir / "frame.txt"));
}

TEST_F(FrameTrace, AreaBlitAndAFrameNeverReachedWriteNoFile)
{
    // Frames 0-4 are not the configured frame, so their log calls open no file and the folder
    // stays empty.
    trace_configure(50, dir.string());
    for (int frame = 0; frame < 5; frame++) {
        trace_begin_frame(frame);
        trace_log_register_write(1, 1, false, 0x096, 1, 0);
        trace_end_frame();
    }
    EXPECT_TRUE(fs::is_empty(dir));

    trace_begin_frame(50);
    // BLTSIZE holds the height above bit 6 and the width in the low six bits: 16 lines of 3 words.
    // BLTCON1 0 makes it an AREA blit.
    custom_regs.reg[REG_BLTSIZE >> 1] = (16 << 6) | 3;
    custom_regs.reg[REG_BLTCON1 >> 1] = 0;
    trace_log_blit(300, 0);
    trace_end_frame();
    EXPECT_NE(text("frame.txt").find("300     BLIT AREA  3w x  16h"), std::string::npos);
}

TEST_F(FrameTrace, MissingFolderLogsNothing)
{
    // The configured frame begins, but with no folder to write into the trace never turns on and
    // no folder is created.
    trace_configure(0, (dir / "absent").string());
    trace_begin_frame(0);
    EXPECT_FALSE(trace_active());
    trace_end_frame();
    EXPECT_FALSE(fs::exists(dir / "absent"));
}

}  // namespace
