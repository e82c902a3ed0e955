#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/custom.h"

#include <cstring>
#include <string>

namespace {

class Custom : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(custom_regs.reg, 0, sizeof custom_regs.reg);
        custom_regs.intena = custom_regs.intreq = custom_regs.adkcon = 0;
        custom_regs.vpos = 0;
        custom_regs.pal = 1;
        custom_regs.long_frame = 1;
        custom_regs.blitter_zero = 0;
        std::memset(ports.joy_dirs, 0, sizeof ports.joy_dirs);
        std::memset(ports.joy_buttons, 0, sizeof ports.joy_buttons);
    }
};

TEST_F(Custom, DmaconSetClearAndReadOnlyDmaconr)
{
    bus_write8(0xDFF096, 0x80);   // the bus sends 0x8080: SET of bit 7 only
    EXPECT_EQ(chip_read_register(REG_DMACONR), 0x0080);
    chip_write_register(REG_DMACON, 0x8000 | 0x0200 | 0x0040);
    EXPECT_EQ(chip_read_register(REG_DMACONR), 0x02C0);
    chip_write_register(REG_DMACON, 0x0080);   // CLR
    EXPECT_EQ(chip_read_register(REG_DMACONR), 0x0240);
    // DMACONR is read-only: writing it does nothing.
    chip_write_register(REG_DMACONR, 0xFFFF);
    EXPECT_EQ(chip_read_register(REG_DMACONR), 0x0240);
    // BZERO in bit 13; bits 11-12 are not part of DMACONR.
    chip_write_register(REG_DMACON, 0x8000 | 0x1800);
    custom_regs.blitter_zero = 1;
    EXPECT_EQ(chip_read_register(REG_DMACONR), 0x2240);
}

TEST_F(Custom, IntenaIntreqAdkconSetClear)
{
    chip_write_register(REG_INTENA, 0xC020);
    chip_write_register(REG_INTREQ, 0x8024);
    chip_write_register(REG_ADKCON, 0x8011);
    EXPECT_EQ(chip_read_register(REG_INTENAR), 0x4020);
    EXPECT_EQ(chip_read_register(REG_INTREQR), 0x0024);
    EXPECT_EQ(chip_read_register(REG_ADKCONR), 0x0011);
    chip_write_register(REG_INTREQ, 0x0004);
    chip_write_register(REG_ADKCON, 0x0001);
    EXPECT_EQ(custom_regs.intreq, 0x0020);
    EXPECT_EQ(custom_regs.adkcon, 0x0010);
    // SET/CLR registers keep nothing in their own slots.
    EXPECT_EQ(custom_reg(REG_INTENA), 0);
    EXPECT_EQ(custom_reg(REG_DMACON), 0);
}

TEST_F(Custom, InterruptLevelFollowsPaulasPriorities)
{
    struct { uint16_t intena, intreq; int level; } cases[] = {
        {0x4020, 0x0020, 3},   // VERTB
        {0x0020, 0x0020, 0},   // no master enable
        {0x4000, 0x0020, 0},   // requested but not enabled
        {0x6008, 0x2008, 6},   // EXTER wins over PORTS
        {0x7FFF, 0x0001, 1},   // TBE
        {0x7FFF, 0x0008, 2},   // PORTS
        {0x7FFF, 0x0040, 3},   // BLIT
        {0x7FFF, 0x0400, 4},   // AUD3
        {0x7FFF, 0x0080, 4},   // AUD0
        {0x7FFF, 0x0800, 5},   // RBF
        {0x7FFF, 0x1000, 5},   // DSKSYN
    };
    for (const auto& c : cases) {
        custom_regs.intena = c.intena;
        custom_regs.intreq = c.intreq;
        EXPECT_EQ(chip_interrupt_level(), c.level) << std::hex << c.intena << " " << c.intreq;
    }
    custom_regs.intena = 0x4040;
    custom_regs.intreq = 0;
    chip_raise_interrupt(0xC040);   // bits above 13 are not requests
    EXPECT_EQ(custom_regs.intreq, 0x0040);
    EXPECT_EQ(chip_interrupt_level(), 3);
}

TEST_F(Custom, Joy1datFromTheJoystickDirections)
{
    struct { int dir; uint16_t value; } cases[] = {{0, 0x0100}, {1, 0x0001}, {2, 0x0300}, {3, 0x0003}};
    EXPECT_EQ(chip_read_register(REG_JOY1DAT), 0);
    for (const auto& c : cases) {
        std::memset(ports.joy_dirs, 0, sizeof ports.joy_dirs);
        ports.joy_dirs[c.dir] = 1;
        EXPECT_EQ(chip_read_register(REG_JOY1DAT), c.value) << c.dir;
    }
    ports.joy_dirs[0] = ports.joy_dirs[1] = ports.joy_dirs[2] = ports.joy_dirs[3] = 0;
    ports.joy_dirs[2] = ports.joy_dirs[0] = 1;   // up + left: Y1 = 1, Y0 = Y1 ^ up = 0
    EXPECT_EQ(chip_read_register(REG_JOY1DAT), 0x0200);
}

TEST_F(Custom, PotgorFromTheSecondButton)
{
    EXPECT_EQ(chip_read_register(REG_POTGOR), 0x5500);
    ports.joy_buttons[1] = 1;
    EXPECT_EQ(chip_read_register(REG_POTGOR), 0x1500);
    chip_write_register(REG_POTGO, 0xFFFF);   // output-enable and data bits of the pots
    ports.joy_buttons[1] = 0;
    EXPECT_EQ(chip_read_register(REG_POTGOR), 0xFF00);
}

TEST_F(Custom, BeamPositionAndPalNtsc)
{
    custom_regs.vpos = 0x123;
    EXPECT_EQ(chip_read_register(REG_VPOSR), 0xA001);   // LOF, PAL ECS Agnus, V8
    EXPECT_EQ(chip_read_register(REG_VHPOSR) >> 8, 0x23);
    chip_write_register(REG_BEAMCON0, 0x0000);
    EXPECT_FALSE(chip_is_pal());
    EXPECT_EQ(chip_read_register(REG_VPOSR), 0xB001);   // NTSC Agnus id 0x30
    chip_write_register(REG_BEAMCON0, 0x0020);
    EXPECT_TRUE(chip_is_pal());
    EXPECT_EQ(chip_current_line(), 0x123);
}

TEST_F(Custom, FixedAndWriteOnlyRegisters)
{
    EXPECT_EQ(chip_read_register(REG_CLXDAT), 0x8000);
    EXPECT_EQ(chip_read_register(REG_SERDATR), 0x3000);
    EXPECT_EQ(chip_read_register(REG_DENISEID), 0xFFFF);
    chip_write_register(REG_COLOR00, 0x0ABC);
    EXPECT_EQ(custom_reg(REG_COLOR00), 0x0ABC);      // stored for the chip models
    EXPECT_EQ(chip_read_register(REG_COLOR00), 0);   // but write-only on the bus
    EXPECT_EQ(chip_read_register(0x003), 0);         // odd offsets read 0
    EXPECT_EQ(chip_read_register(0x1FE), 0);
}

TEST_F(Custom, DiskRegisterWarningOncePerRun)
{
    testing::internal::CaptureStderr();
    chip_write_register(REG_DSKLEN, 0x4000);
    chip_write_register(REG_DSKLEN, 0x4000);
    chip_write_register(REG_DSKPTH, 0x0001);
    std::string out = testing::internal::GetCapturedStderr();
    // Another test in this run may have printed it already; never twice.
    EXPECT_TRUE(out.empty() || out == "[custom] disk register $024 written (loader not hooked?)\n") << out;
    EXPECT_EQ(custom_reg(REG_DSKLEN), 0x4000);
    EXPECT_EQ(custom_reg(REG_DSKPTH), 0x0001);
}

}  // namespace
