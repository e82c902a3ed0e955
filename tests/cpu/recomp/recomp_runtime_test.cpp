/*
 * Calls the translated-code runtime helpers directly and checks their effect on the global
 * cpu_state. A table drives the flag routines through one two-argument signature, with small
 * wrappers adapting routines of other shapes. Each table case starts from a zeroed cpu_state plus
 * chosen X and Z. Further tests cover reads from chip RAM and past its end through the bus,
 * popping from the stack, and packing the status register back from its parts.
 */
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/recomp_runtime.h"

#include <cstring>

namespace {

using Routine = uint32_t (*)(uint32_t, uint32_t);

uint32_t cmp_b(uint32_t s, uint32_t d) { recomp_cmp_b(s, d); return 0; }
// NEG takes a single operand, so the table's second value is ignored.
uint32_t neg_w(uint32_t v, uint32_t) { return recomp_neg_w(v); }

// Condition codes from the 68000's definitions (Programmer's Reference Manual, condition code
// tables of CMP, ADD, SUB, SUBX, NEG, LSL, ASL). x_in and z_in are the flags before the call.
struct FlagCase {
    const char* what;
    Routine routine;
    // These are passed in order as the routine's two arguments. For the subtracting routines, a is
    // taken from b, so "cmp.b $80-1" is a=1, b=$80.
    uint32_t a, b;
    uint8_t x_in, z_in;
    uint32_t result;
    // The flags expected after the call, each 0 or 1.
    uint8_t x, n, z, v, c;
};

// Rows also pin width masking: "add.w -1 + -1" passes $1FFFF, yet $FFFF+$FFFF=$1FFFE keeps only
// $FFFE, with C and X set. A count past the width clears C and X, as in lsl.w by 17. A count equal
// to the width leaves the last bit shifted out in C.
const FlagCase flag_cases[] = {
    // CMP.B leaves X alone and returns nothing.
    {"cmp.b equal", cmp_b, 0x01, 0x01, 1, 0, 0, 1, 0, 1, 0, 0},
    {"cmp.b borrow", cmp_b, 0x01, 0x00, 0, 0, 0, 0, 1, 0, 0, 1},
    {"cmp.b $80-1 overflows", cmp_b, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 1, 0},
    {"cmp.b $7F-(-1)", cmp_b, 0xFF, 0x7F, 0, 0, 0, 0, 1, 0, 1, 1},
    {"cmp.b ignores bits above 8", cmp_b, 0x1FF, 0x2FF, 0, 0, 0, 0, 0, 1, 0, 0},
    {"cmp.w $8000-1", recomp_cmp_w, 0x0001, 0x8000, 1, 0, 0x7FFF, 1, 0, 0, 1, 0},
    {"cmp.w 0-$8000", recomp_cmp_w, 0x8000, 0x0000, 0, 0, 0x8000, 0, 1, 0, 1, 1},
    {"add.b $7F+1", recomp_add_b, 0x7F, 0x01, 1, 0, 0x80, 0, 1, 0, 1, 0},
    {"add.b carry out", recomp_add_b, 0xFF, 0x01, 0, 0, 0x00, 1, 0, 1, 0, 1},
    {"add.b $80+$80", recomp_add_b, 0x80, 0x80, 0, 0, 0x00, 1, 0, 1, 1, 1},
    {"add.w $7FFF+1", recomp_add_w, 0x7FFF, 0x0001, 0, 0, 0x8000, 0, 1, 0, 1, 0},
    {"add.w -1 + -1", recomp_add_w, 0x1FFFF, 0xFFFF, 0, 0, 0xFFFE, 1, 1, 0, 0, 1},
    {"sub.b 0-1", recomp_sub_b, 0x01, 0x00, 0, 0, 0xFF, 1, 1, 0, 0, 1},
    {"sub.w $8000-1", recomp_sub_w, 0x0001, 0x8000, 1, 0, 0x7FFF, 0, 0, 0, 1, 0},
    {"subx.l 0-0-X", recomp_subx_l, 0, 0, 1, 1, 0xFFFFFFFF, 1, 1, 0, 0, 1},
    {"subx.l zero keeps Z set", recomp_subx_l, 5, 5, 0, 1, 0, 0, 0, 1, 0, 0},
    {"subx.l zero keeps Z clear", recomp_subx_l, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0},
    {"subx.l overflow", recomp_subx_l, 1, 0x80000000, 0, 0, 0x7FFFFFFF, 0, 0, 0, 1, 0},
    {"subx.l borrow through X", recomp_subx_l, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0, 0xFFFFFFFF, 1, 1, 0, 0, 1},
    {"neg.w 0", neg_w, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0},
    {"neg.w 1", neg_w, 1, 0, 0, 0, 0xFFFF, 1, 1, 0, 0, 1},
    {"neg.w $8000", neg_w, 0x8000, 0, 0, 0, 0x8000, 1, 1, 0, 1, 1},
    {"lsl.w by 0 keeps X", recomp_lsl_w, 0x8001, 0, 1, 0, 0x8001, 1, 1, 0, 0, 0},
    {"lsl.w by 1", recomp_lsl_w, 0x8001, 1, 0, 0, 0x0002, 1, 0, 0, 0, 1},
    {"lsl.w into the sign", recomp_lsl_w, 0x4000, 1, 1, 0, 0x8000, 0, 1, 0, 0, 0},
    {"lsl.w by 16: C = bit 0", recomp_lsl_w, 0x0001, 16, 0, 0, 0, 1, 0, 1, 0, 1},
    {"lsl.w by 17", recomp_lsl_w, 0xFFFF, 17, 1, 0, 0, 0, 0, 1, 0, 0},
    {"lsl.l by 1", recomp_lsl_l, 0x80000000, 1, 0, 0, 0, 1, 0, 1, 0, 1},
    {"lsl.l by 32: C = bit 0", recomp_lsl_l, 1, 32, 0, 0, 0, 1, 0, 1, 0, 1},
    {"lsl.l by 33", recomp_lsl_l, 1, 33, 1, 0, 0, 0, 0, 1, 0, 0},
    {"lsl.l by 0", recomp_lsl_l, 3, 0, 1, 1, 3, 1, 0, 0, 0, 0},
    {"asl.w sign changes", recomp_asl_w, 0x4000, 1, 0, 0, 0x8000, 0, 1, 0, 1, 0},
    {"asl.w sign kept", recomp_asl_w, 0xC000, 1, 0, 0, 0x8000, 1, 1, 0, 0, 1},
    {"asl.w top 3 bits all 1", recomp_asl_w, 0xE000, 2, 0, 0, 0x8000, 1, 1, 0, 0, 1},
    {"asl.w top 3 bits mixed", recomp_asl_w, 0x2000, 2, 1, 0, 0x8000, 0, 1, 0, 1, 0},
    {"asl.w by 0", recomp_asl_w, 0x1234, 0, 1, 1, 0x1234, 1, 0, 0, 0, 0},
    {"asl.w 0 by 16", recomp_asl_w, 0x0000, 16, 0, 0, 0, 0, 0, 1, 0, 0},
    {"asl.w 1 by 16", recomp_asl_w, 0x0001, 16, 0, 0, 0, 1, 0, 1, 1, 1},
    {"asl.w by 17", recomp_asl_w, 0x8000, 17, 1, 0, 0, 0, 0, 1, 1, 0},
};

TEST(RecompRuntime, FlagRoutinesFollowThe68000Rules)
{
    for (const FlagCase& t : flag_cases) {
        // Zeroing the whole state keeps one case's registers and flags from reaching the next
        // case.
        std::memset(&cpu_state, 0, sizeof cpu_state);
        cpu_state.x = t.x_in;
        cpu_state.z = t.z_in;
        cpu_state.n = cpu_state.v = cpu_state.c = 1;   // every routine writes these
        uint32_t r = t.routine(t.a, t.b);
        EXPECT_EQ(r, t.result) << t.what;
        EXPECT_EQ(cpu_state.x, t.x) << t.what;
        EXPECT_EQ(cpu_state.n, t.n) << t.what;
        EXPECT_EQ(cpu_state.z, t.z) << t.what;
        EXPECT_EQ(cpu_state.v, t.v) << t.what;
        EXPECT_EQ(cpu_state.c, t.c) << t.what;
    }
}

TEST(RecompRuntime, ReadsTakeChipRamOrTheBus)
{
    std::memset(&cpu_state, 0, sizeof cpu_state);
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78};
    std::memcpy(chip_ram + 0x4001, bytes, 4);
    EXPECT_EQ(recomp_read16(0x4001), 0x1234u) << "odd addresses are read as they are";
    // $01004002 loses its top byte and reads $4002, which holds the second of the copied bytes.
    EXPECT_EQ(recomp_read8(0x01004002), 0x34u);
    chip_ram[0xFFFFE] = 0xAB;
    chip_ram[0xFFFFF] = 0xCD;
    // $FFFFE is the last word inside chip RAM, so both of its bytes come from the stored values.
    EXPECT_EQ(recomp_read16(0xFFFFE), 0xABCDu);
    EXPECT_EQ(recomp_read16(0xFFFFF), 0xCD00u) << "through the bus: the byte past chip RAM reads 0";
    EXPECT_EQ(recomp_read8(0xFFFFF), 0xCDu);
    // The top address byte is dropped; odd addresses are read as they are.
    EXPECT_EQ(recomp_read32(0xFF004001), 0x12345678u);
    // At $FFFFD the long crosses the end of chip RAM; the bus reads the unmapped bytes as 0.
    std::memcpy(chip_ram + 0xFFFFC, bytes, 4);
    EXPECT_EQ(recomp_read32(0xFFFFC), 0x12345678u);
    // Three bytes come from RAM, then a 0 from the bus: $34 $56 $78 $00.
    EXPECT_EQ(recomp_read32(0xFFFFD), 0x34567800u);

    // The pop reads the long left at $4001 and steps A7 by 4, even from an odd address.
    cpu_state.a[7] = 0x4001;
    EXPECT_EQ(recomp_pop32(), 0x12345678u);
    EXPECT_EQ(cpu_state.a[7], 0x4005u);
}

TEST(RecompRuntime, StatusRegisterRoundTrip)
{
    std::memset(&cpu_state, 0, sizeof cpu_state);
    cpu_state.s = 1;
    recomp_set_sr(0xFFFF);   // bits that do not exist on the 68000 read back as 0
    // $A71F keeps bits 15, 13, 10-8 and 4-0, so every other bit of the $FFFF written reads back as
    // 0.
    EXPECT_EQ(recomp_get_sr(), 0xA71Fu);
}

}  // namespace
