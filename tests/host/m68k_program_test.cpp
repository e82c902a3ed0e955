#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "tests/support/test_support.h"

#include <cstring>

// The build assembles tests/m68k/hello.s linked at $500; check its encoding byte for byte
// against the 68000's instruction formats (Programmer's Reference Manual).
TEST(M68kProgram, AssembledProgramLoadsIntoChipRam)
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
}
