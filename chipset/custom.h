// Custom registers: one block of 256 16-bit registers at $DFF000, the live values of INTENA,
// INTREQ and ADKCON and the beam counter beside it, and the joystick port's inputs.
// Disk DMA, collisions and the serial port are not modelled.
#pragma once
#include <cstdint>

#include "chipset/chip_hooks.h"

struct CustomRegisters {
    uint16_t reg[256];      // indexed by offset / 2; DMACON's current value lives in DMACONR ($002)
    uint16_t intena;        // $09A/$01C INTENA/INTENAR, bit 15 never set
    uint16_t intreq;        // $09C/$01E INTREQ/INTREQR
    uint16_t adkcon;        // $09E/$010 ADKCON/ADKCONR
    uint32_t vpos;          // raster line being run (0-312 PAL, 0-262 NTSC)
    uint8_t pal;            // 1: 313-line frames, 0: 263 (BEAMCON0 bit 5, PAL)
    uint8_t long_frame;     // VPOSR bit 15 (LOF)
    uint8_t blitter_zero;   // DMACONR bit 13 (BZERO): every D word of the last blit was 0
    uint8_t disk_warning_printed;   // a disk register was written this run (warned once; not saved)
};
extern CustomRegisters custom_regs;

// Game port 2 as the host sets it before each frame: the directions reach JOY1DAT, fire CIA-A's
// PRA bit 7 (/FIR1), the second button POTGOR's DATRY (bit 14).
struct Ports {
    uint8_t joy_dirs[4];      // up, down, left, right: 1 while held
    uint8_t joy_buttons[2];   // fire, fire2: 1 while held
};
extern Ports ports;

// Register offsets used across the chipset (HRM, Appendix B).
enum : uint16_t {
    REG_DMACONR = 0x002, REG_VPOSR = 0x004, REG_VHPOSR = 0x006, REG_JOY1DAT = 0x00C,
    REG_CLXDAT = 0x00E, REG_ADKCONR = 0x010, REG_POTGOR = 0x016, REG_SERDATR = 0x018,
    REG_INTENAR = 0x01C, REG_INTREQR = 0x01E, REG_DSKPTH = 0x020, REG_DSKLEN = 0x024,
    REG_DSKDAT = 0x026, REG_COPCON = 0x02E, REG_POTGO = 0x034, REG_BLTCON0 = 0x040, REG_BLTCON1 = 0x042,
    REG_BLTAFWM = 0x044, REG_BLTALWM = 0x046, REG_BLTCPTH = 0x048, REG_BLTCPTL = 0x04A,
    REG_BLTBPTH = 0x04C, REG_BLTBPTL = 0x04E, REG_BLTAPTH = 0x050, REG_BLTAPTL = 0x052,
    REG_BLTDPTH = 0x054, REG_BLTDPTL = 0x056, REG_BLTSIZE = 0x058, REG_BLTCMOD = 0x060,
    REG_BLTBMOD = 0x062, REG_BLTAMOD = 0x064, REG_BLTDMOD = 0x066, REG_BLTCDAT = 0x070,
    REG_BLTBDAT = 0x072, REG_BLTADAT = 0x074, REG_DENISEID = 0x07C, REG_COP1LCH = 0x080,
    REG_COP1LCL = 0x082, REG_COP2LCH = 0x084, REG_COP2LCL = 0x086, REG_COPJMP1 = 0x088,
    REG_COPJMP2 = 0x08A, REG_DIWSTRT = 0x08E, REG_DIWSTOP = 0x090, REG_DDFSTRT = 0x092,
    REG_DDFSTOP = 0x094, REG_DMACON = 0x096, REG_INTENA = 0x09A, REG_INTREQ = 0x09C,
    REG_ADKCON = 0x09E, REG_AUD0LCH = 0x0A0, REG_BPL1PTH = 0x0E0, REG_BPLCON0 = 0x100,
    REG_BPLCON1 = 0x102, REG_BPLCON2 = 0x104, REG_BPL1MOD = 0x108, REG_BPL2MOD = 0x10A,
    REG_SPR0PTH = 0x120, REG_SPR0POS = 0x140, REG_COLOR00 = 0x180, REG_BEAMCON0 = 0x1DC,
};

// Value of the register at an even offset, as last written (DMACON: the current value).
inline uint16_t custom_reg(uint16_t offset) { return custom_regs.reg[(offset & 0x1FE) >> 1]; }
inline uint16_t chip_dmacon() { return custom_regs.reg[REG_DMACONR >> 1]; }

// Register access from the bus (CPU) and the copper.
uint16_t chip_read_register(uint32_t offset);
void chip_write_register(uint32_t offset, uint16_t value);

// Every register write first calls chip_hooks.custom_write (chipset/chip_hooks.h) when set.

// Interrupts: INTREQ |= bits & 0x3FFF, then the CPU looks at them within the line.
void chip_raise_interrupt(uint16_t bits);
int chip_interrupt_level();

int chip_current_line();
bool chip_is_pal();
// Horizontal beam position in colour clocks from the CPU's cycles in the current line.
int chip_beam_hpos();
