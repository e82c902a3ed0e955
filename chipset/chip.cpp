#include "chipset/chip.h"

#include "chipset/audio.h"
#include "chipset/bus.h"
#include "chipset/cia.h"
#include "chipset/copper.h"
#include "chipset/cpu_tie.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "chipset/sprite.h"
#include "base/state_stream.h"

#include <cstring>

namespace {

// No CPU installed: the slice passes with nothing run.
void idle_run(int32_t) {}
void idle_yield() {}
int32_t idle_cycles_in_slice() { return 0; }
uint32_t idle_pc() { return 0; }

// Zeroing chip RAM rewrites any translated instructions in it: mark their pages as the bus
// does for a write (only pages that hold code bytes need the byte-by-byte pass).
void mark_code_pages_cleared()
{
    constexpr uint32_t map_bytes_per_page = 256 / 8;
    for (uint32_t page = 0; page < CHIP_RAM_SIZE / 256; page++) {
        const uint8_t* map = code_byte_map + page * map_bytes_per_page;
        for (uint32_t i = 0; i < map_bytes_per_page; i++) {
            if (map[i]) {
                bus_mark_code_range(page * 256, 256);
                break;
            }
        }
    }
}

}  // namespace

ChipHooks chip_hooks = {{idle_run, idle_yield, idle_cycles_in_slice, idle_pc}, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr};

void chip_reset()
{
    // The beam counter, LOF and BZERO keep their values.
    std::memset(custom_regs.reg, 0, sizeof custom_regs.reg);
    custom_regs.adkcon = 0;
    custom_regs.intreq = 0;
    custom_regs.intena = 0;
    custom_regs.pal = 1;
    custom_regs.reg[REG_BEAMCON0 >> 1] = 0x0020;   // PAL
    cia_reset();
    // The sound channels and sprites hold DMA and interrupt state of their own that the cleared
    // registers do not reach: a second boot must not inherit a running channel.
    audio_reset();
    sprite_reset();
    mark_code_pages_cleared();
    std::memset(chip_ram, 0, sizeof chip_ram);
    copper.state = COPPER_HALTED;
}

void chip_run_frame()
{
    // BEAMCON0 bit 5 (PAL) is read once: a change during the frame counts from the next one.
    const int lines = custom_regs.pal ? CHIP_PAL_LINES : CHIP_NTSC_LINES;
    custom_regs.vpos = 0;
    copper.pc = uint32_t(custom_reg(REG_COP1LCH)) << 16 | custom_reg(REG_COP1LCL);
    copper.state = COPPER_RUNNING;
    sprite_frame_reset();
    cia_tick_vsync();
    // VERTB (INTREQ bit 5) is requested before line 0's CPU slice, which takes it at once.
    chip_raise_interrupt(0x0020);
    for (int line = 0; line < lines; line++) {
        custom_regs.vpos = uint32_t(line);
        display_line_start(line);
        chip_hooks.cpu.run(CHIP_LINE_CYCLES);
        copper_run_line(line);
        display_line_end();
        audio_step_line();
        cia_tick_line();
    }
}

namespace {

// The section's fields in file order.
void transfer_fields(StateStream& s, CustomRegisters& r, Copper& c)
{
    state_transfer(s, r.reg, sizeof r.reg);
    state_transfer_value(s, r.intena);
    state_transfer_value(s, r.intreq);
    state_transfer_value(s, r.adkcon);
    state_transfer_value(s, r.vpos);
    state_transfer_value(s, r.pal);
    state_transfer_value(s, r.long_frame);
    state_transfer_value(s, r.blitter_zero);
    state_transfer_value(s, c.pc);
    state_transfer_value(s, c.state);
    state_transfer_value(s, c.wait_pos);
    state_transfer_value(s, c.wait_mask);
    state_transfer_value(s, c.hpos);
}

// The copper may end a line at most 4 colour clocks past the last position (226 + a fetch).
constexpr int32_t COPPER_HPOS_MAX = 230;

// A frame's line count is read at its start, so a frame that turns PAL off still runs to line
// 312: whatever the mode, the machine can stand on any line of a PAL frame.
bool chip_state_valid(const CustomRegisters& r, const Copper& c)
{
    return r.pal <= 1 && r.long_frame <= 1 && r.blitter_zero <= 1 && r.vpos < uint32_t(CHIP_PAL_LINES) &&
           c.state >= COPPER_RUNNING && c.state <= COPPER_HALTED && c.hpos >= 0 && c.hpos <= COPPER_HPOS_MAX &&
           !((r.intena | r.intreq | r.adkcon) & 0x8000);
}

}  // namespace

void chip_state_transfer(StateStream& s)
{
    if (!state_stream_reading(s)) {
        transfer_fields(s, custom_regs, copper);
        return;
    }
    // A load is all or nothing: the section is read into copies, taken only when all of it is
    // there and holds values the chipset can be in.
    CustomRegisters regs = custom_regs;
    Copper cop = copper;
    transfer_fields(s, regs, cop);
    if (!s.ok || !chip_state_valid(regs, cop)) {
        s.ok = 0;
        return;
    }
    custom_regs = regs;
    copper = cop;
}
