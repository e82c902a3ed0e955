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

#include <bit>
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

ChipCpu chip_cpu = {idle_run, idle_yield, idle_cycles_in_slice, idle_pc};

void chip_reset()
{
    std::memset(&custom_regs, 0, sizeof custom_regs);
    chip_adkcon = 0;
    chip_intreq = 0;
    chip_intena = 0;
    chip_pal = 1;
    custom_regs.reg[REG_BEAMCON0 >> 1] = 0x0020;   // PAL
    cia_reset();
    // The sound channels and sprites hold DMA and interrupt state of their own that the cleared
    // registers do not reach: a second boot must not inherit a running channel.
    audio_reset();
    sprite_reset();
    mark_code_pages_cleared();
    std::memset(chip_ram, 0, sizeof chip_ram);
    copper_state = COPPER_HALTED;
}

void chip_run_frame()
{
    // BEAMCON0 bit 5 (PAL) is read once: a change during the frame counts from the next one.
    const int lines = chip_pal ? CHIP_PAL_LINES : CHIP_NTSC_LINES;
    chip_vpos = 0;
    copper_pc = uint32_t(custom_reg(REG_COP1LCH)) << 16 | custom_reg(REG_COP1LCL);
    copper_state = COPPER_RUNNING;
    sprite_frame_reset();
    cia_tick_vsync();
    // VERTB (INTREQ bit 5) is requested before line 0's CPU slice, which takes it at once.
    chip_raise_interrupt(0x0020);
    for (int line = 0; line < lines; line++) {
        chip_vpos = uint32_t(line);
        display_line_start(line);
        chip_cpu.run(CHIP_LINE_CYCLES);
        copper_run_line(line);
        display_line_end();
        audio_step_line();
        cia_tick_line();
    }
}

namespace {

static_assert(std::endian::native == std::endian::little, "save sections are stored little-endian");

// The section's fields in file order, each as it sits in memory: 541 bytes.
struct SectionField {
    void* at;
    size_t size;
};
#define FIELD(x) SectionField{&(x), sizeof(x)}
const SectionField section_fields[] = {
    FIELD(custom_regs.reg), FIELD(chip_intena), FIELD(chip_intreq), FIELD(chip_adkcon), FIELD(chip_vpos),
    FIELD(chip_pal), FIELD(chip_long_frame), FIELD(blitter_zero), FIELD(copper_pc), FIELD(copper_state),
    FIELD(copper_wait_pos), FIELD(copper_wait_mask), FIELD(copper_hpos),
};
#undef FIELD
constexpr size_t SECTION_SIZE = 541;

// The copper may end a line at most 4 colour clocks past the last position (226 + a fetch).
constexpr int32_t COPPER_HPOS_MAX = 230;

// A frame's line count is read at its start, so a frame that turns PAL off still runs to line
// 312: whatever the mode, the machine can stand on any line of a PAL frame.
bool chip_state_valid()
{
    return chip_pal <= 1 && chip_long_frame <= 1 && blitter_zero <= 1 && chip_vpos < uint32_t(CHIP_PAL_LINES) &&
           copper_state >= COPPER_RUNNING && copper_state <= COPPER_HALTED && copper_hpos >= 0 &&
           copper_hpos <= COPPER_HPOS_MAX && !((chip_intena | chip_intreq | chip_adkcon) & 0x8000);
}

}  // namespace

void chip_state_transfer(StateStream& s)
{
    if (!state_stream_reading(s)) {
        for (const SectionField& f : section_fields) state_transfer(s, f.at, f.size);
        return;
    }
    // A load is all or nothing: keep the current state to put back if the section is short or
    // holds values the chipset cannot be in.
    uint8_t backup[SECTION_SIZE];
    size_t offset = 0;
    for (const SectionField& f : section_fields) {
        std::memcpy(backup + offset, f.at, f.size);
        offset += f.size;
    }
    for (const SectionField& f : section_fields) state_transfer(s, f.at, f.size);
    if (s.ok && chip_state_valid()) return;
    s.ok = 0;
    offset = 0;
    for (const SectionField& f : section_fields) {
        std::memcpy(f.at, backup + offset, f.size);
        offset += f.size;
    }
}
