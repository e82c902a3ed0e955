/*
 * Tests watching one chip word. watch_word sets the address and bus_watch_frame gives the frame
 * shown. Each CPU bus write that touches the watched word prints a line with the frame, the beam
 * line and the pc. bus_log_watch_write prints a blitter line with the blitter's registers instead.
 * watch_word(0) removes the hook.
 */
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "cpu/cpu.h"
#include "host/tools/watch.h"

#include <cstdio>
#include <string>

namespace {

TEST(Watch, PrintsEachWriteToTheWatchedWordAsTheCpuOrTheBlitterMadeIt)
{
    watch_word(0x2000);
    bus_watch_frame = 7;
    // Clears the blitter registers from BLTCON0 through BLTAMOD so any register not set below
    // prints as zero.
    for (uint16_t r = REG_BLTCON0; r <= REG_BLTAMOD; r += 2) custom_regs.reg[r >> 1] = 0;
    custom_regs.reg[REG_BLTCON0 >> 1] = 0x09F0;
    custom_regs.reg[REG_BLTDPTH >> 1] = 0x0001;
    custom_regs.reg[REG_BLTDPTL >> 1] = 0x2000;
    custom_regs.reg[REG_BLTDMOD >> 1] = 0xFFFE;
    custom_regs.reg[REG_BLTSIZE >> 1] = 0x0041;
    testing::internal::CaptureStdout();
    // A byte write prints its byte as four hex digits at its own odd address, $002001.
    bus_write8(0x2001, 0x42);
    bus_write32(0x1FFE, 0xAAAABBBB);   // its second word write lands on the watched word
    bus_write16(0x2002, 0x1111);       // next word: not watched
    // The blitter line shows BLTCON0 and BLTCON1, the D pointer joined from 0x0001:0x2000, and
    // BLTDMOD 0xFFFE as -2. The address printed is the one passed in here.
    bus_log_watch_write(0x12000, 0xBEEF, true);
    std::string out = testing::internal::GetCapturedStdout();
    watch_word(0);
    // Watching address 0 removes the bus hook entirely rather than watching word zero.
    EXPECT_EQ(chip_hooks.bus_watch, nullptr);

    char expected[512];
    std::snprintf(expected, sizeof expected,
                  "watch frame 7 line %d: cpu wrote 0042 at $002001, pc %06X\n"
                  "watch frame 7 line %d: cpu wrote BBBB at $002000, pc %06X\n"
                  "watch frame 7 line %d: blitter wrote BEEF at $012000 (con 09F0 0000, D $00012000 mod -2, "
                  "size 0041, A $00000000 mod 0)\n",
                  chip_current_line(), cpu_pc(), chip_current_line(), cpu_pc(), chip_current_line());
    EXPECT_EQ(out, expected);
}

}  // namespace
