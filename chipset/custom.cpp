#include "chipset/custom.h"

#include "chipset/audio.h"
#include "chipset/blitter.h"
#include "chipset/copper.h"
#include "chipset/cpu_tie.h"
#include "chipset/sprite.h"

#include <cstdio>

CustomRegisters custom_regs = {{}, 0, 0, 0, 0, 1, 1, 0, 0};   // PAL, LOF
Ports ports = {};

namespace {

inline uint16_t& slot(uint32_t offset) { return custom_regs.reg[(offset & 0x1FE) >> 1]; }

// SET/CLR registers (DMACON, INTENA, INTREQ, ADKCON): bit 15 set ORs the other bits in,
// clear ANDs them out.
inline uint16_t set_clear(uint16_t old_value, uint16_t value, uint16_t bits)
{
    return (value & 0x8000) ? uint16_t(old_value | (value & bits)) : uint16_t(old_value & ~(value & bits));
}

}  // namespace

int chip_beam_hpos()
{
    int32_t cycles = chip_hooks.cpu.cycles_in_slice();
    return cycles > 453 ? 226 : cycles / 2;
}

uint16_t chip_read_register(uint32_t offset)
{
    switch (offset) {
    case REG_DMACONR:
        // Bit 13 BZERO from the last blit; bit 14 BBUSY never set (blits finish at once).
        return uint16_t((slot(REG_DMACONR) & 0x7FF) | (custom_regs.blitter_zero ? 0x2000 : 0));
    case REG_VPOSR:
        // ECS Agnus: identification 0x20 (PAL) or 0x30 (NTSC) in bits 14-8, V8 in bit 0.
        return uint16_t(custom_regs.long_frame << 15 | 0x2000 | (custom_regs.pal ? 0 : 0x1000) |
                        ((custom_regs.vpos >> 8) & 1));
    case REG_VHPOSR:
        return uint16_t((custom_regs.vpos << 8 | uint32_t(chip_beam_hpos())) & 0xFFFF);
    case REG_JOY1DAT: {
        // Counter bits: Y1 ^ Y0 = up in bit 8, X1 ^ X0 = down in bit 0 (HRM, Controllers).
        uint16_t up = ports.joy_dirs[0], down = ports.joy_dirs[1], left = ports.joy_dirs[2], right = ports.joy_dirs[3];
        return uint16_t(left << 9 | (left ^ up) << 8 | right << 1 | (right ^ down));
    }
    case REG_CLXDAT: return 0x8000;
    case REG_ADKCONR: return custom_regs.adkcon;
    case REG_POTGOR:
        // Port 2 pin 9 (second button) reads low while pressed: DATRY bit 14.
        return uint16_t((slot(REG_POTGO) & 0xAA00) | 0x1500 | (ports.joy_buttons[1] ? 0 : 0x4000));
    case REG_SERDATR: return 0x3000;
    case REG_INTENAR: return custom_regs.intena;
    case REG_INTREQR: return custom_regs.intreq;
    case REG_DENISEID: return 0xFFFF;
    default: return 0;
    }
}

void chip_write_register(uint32_t offset, uint16_t value)
{
    offset &= 0x1FE;
    if (chip_hooks.custom_write) chip_hooks.custom_write(offset, value, copper.writing != 0);
    if (offset >= 0x140 && offset <= 0x17E) {
        slot(offset) = value;
        sprite_write_register(offset, value);
        return;
    }
    if (offset >= 0x0A0 && offset <= 0x0DE) {
        slot(offset) = value;
        audio_write_register(offset, value);
        return;
    }
    switch (offset) {
    case REG_DMACONR:
        // Read-only: a write does nothing on the hardware.
        return;
    case REG_COPJMP1:
        copper.pc = uint32_t(slot(REG_COP1LCH)) << 16 | slot(REG_COP1LCL);
        copper.state = COPPER_RUNNING;
        return;
    case REG_COPJMP2:
        copper.pc = uint32_t(slot(REG_COP2LCH)) << 16 | slot(REG_COP2LCL);
        copper.state = COPPER_RUNNING;
        return;
    case REG_DMACON: {
        uint16_t old_value = slot(REG_DMACONR);
        uint16_t new_value = set_clear(old_value, value, 0x1FFF);
        slot(REG_DMACONR) = new_value;
        audio_dmacon_changed(old_value, new_value);
        return;
    }
    case REG_INTENA:
        custom_regs.intena = set_clear(custom_regs.intena, value, 0x7FFF);
        chip_hooks.cpu.yield();
        return;
    case REG_INTREQ:
        custom_regs.intreq = set_clear(custom_regs.intreq, value, 0x7FFF);
        chip_hooks.cpu.yield();
        return;
    case REG_ADKCON:
        custom_regs.adkcon = set_clear(custom_regs.adkcon, value, 0x7FFF);
        return;
    case REG_DSKPTH:
    case REG_DSKPTH + 2:
    case REG_DSKLEN:
    case REG_DSKDAT:
        // Disk DMA is not modelled: the game's loader is replaced by a host hook.
        if (!custom_regs.disk_warning_printed) {
            custom_regs.disk_warning_printed = 1;
            std::fprintf(stderr, "[custom] disk register $%03X written (loader not hooked?)\n", offset);
        }
        slot(offset) = value;
        return;
    case REG_BLTSIZE:
        slot(offset) = value;
        blitter_do_blit();
        return;
    case REG_BEAMCON0:
        slot(offset) = value;
        custom_regs.pal = (value >> 5) & 1;
        return;
    default:
        slot(offset) = value;
        return;
    }
}

void chip_raise_interrupt(uint16_t bits)
{
    custom_regs.intreq |= bits & 0x3FFF;
    chip_hooks.cpu.yield();
}

int chip_interrupt_level()
{
    if (!(custom_regs.intena & 0x4000)) return 0;   // INTEN master bit
    uint16_t pending = custom_regs.intena & custom_regs.intreq & 0x3FFF;
    if (!pending) return 0;
    // Paula's priority levels (HRM, Interrupts): EXTER 6; RBF, DSKSYN 5; AUD0-3 4;
    // COPER, VERTB, BLIT 3; PORTS 2; TBE, DSKBLK, SOFT 1.
    if (pending & 0x2000) return 6;
    if (pending & 0x1800) return 5;
    if (pending & 0x0780) return 4;
    if (pending & 0x0070) return 3;
    if (pending & 0x0008) return 2;
    return 1;
}

int chip_current_line() { return int(custom_regs.vpos); }
bool chip_is_pal() { return custom_regs.pal != 0; }
