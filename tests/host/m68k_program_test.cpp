#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/code_image.h"
#include "tests/support/test_support.h"

#include <cstring>

// The build assembles tests/m68k/hello.s linked at $500; check its encoding byte for byte
// against the 68000's instruction formats (Programmer's Reference Manual), then run it.
TEST(M68kProgram, AssembledProgramLoadsAndRuns)
{
    std::vector<uint8_t> program = load_m68k_program("hello");
    const uint8_t expected[] = {
        0x70, 0x2A,                          // MOVEQ #42,D0
        0x32, 0x3C, 0x12, 0x34,              // MOVE.W #$1234,D1
        0x41, 0xFA, 0x00, 0x04,              // LEA data(PC),A0: extension word at $508 + 4
        0x4E, 0x75,                          // RTS
        0xCA, 0xFE, 0xF0, 0x0D,              // data at $50C
    };
    ASSERT_EQ(program.size(), sizeof expected);
    std::memcpy(chip_ram + 0x500, program.data(), program.size());
    for (size_t i = 0; i < sizeof expected; i++) EXPECT_EQ(chip_ram[0x500 + i], expected[i]) << i;
    EXPECT_EQ(bus_read32(0x50C), 0xCAFEF00Du);

    // Its RTS returns to a BRA.S to itself at $600.
    bus_write16(0x600, 0x60FE);
    bus_write32(0x7FFC, 0x600);
    recomp_clear_images();
    recomp_start(0x500, 0x7FFC);
    cpu_run(200);
    EXPECT_EQ(cpu_state.d[0], 42u);
    EXPECT_EQ(cpu_state.d[1] & 0xFFFF, 0x1234u);
    EXPECT_EQ(cpu_state.a[0], 0x50Cu);
    EXPECT_EQ(cpu_state.a[7], 0x8000u);
    EXPECT_EQ(cpu_pc(), 0x600u);
}
