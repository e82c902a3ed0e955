#include "chipset/copper.h"

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"

Copper copper = {0, COPPER_HALTED, 0, 0, 0, 0};

namespace {

constexpr int32_t LINE_POSITIONS = 227;   // colour clocks $00-$E2 in one line
constexpr int STEP_CAP = 512;             // steps one line may take at most

// WAIT/SKIP vertical compare: VE bits 14-8 of the second word select the compared bits of
// VP; bit 7 of the line is always compared (HRM, Copper: there is no VE7). Returns <0, 0, >0.
inline int compare_line(int line, uint16_t pos, uint16_t mask)
{
    int vm = (mask >> 8) | 0x80;
    return (line & vm) - ((pos >> 8) & vm);
}

}  // namespace

void copper_run_line(int line)
{
    copper.hpos = 0;
    // Copper DMA needs DMAEN (bit 9) and COPEN (bit 7), tested once as the line's turn begins.
    if ((chip_dmacon() & 0x0280) != 0x0280) return;
    int steps = 0;
    while (steps < STEP_CAP) {
        if (copper.state == COPPER_HALTED) return;
        if (copper.state == COPPER_WAITING) {
            int cmp = compare_line(line, copper.wait_pos, copper.wait_mask);
            if (cmp < 0) return;
            if (cmp == 0) {
                // HE bits 7-1 select the compared bits of HP; scan the line's positions.
                int hm = copper.wait_mask & 0xFE, target = copper.wait_pos & hm;
                while ((copper.hpos & hm) < target) {
                    if (++copper.hpos >= LINE_POSITIONS) return;
                }
            }
            // The WAIT ends: 2 colour clocks to wake up.
            copper.hpos += 2;
            copper.state = COPPER_RUNNING;
            steps++;
            if (copper.hpos >= LINE_POSITIONS) return;
            continue;
        }
        uint16_t first = bus_dma_read16(copper.pc);
        uint16_t second = bus_dma_read16(copper.pc + 2);
        copper.pc += 4;
        copper.hpos += 4;
        steps++;
        if (!(first & 1)) {
            // MOVE: registers below $40 are never reachable; $40-$7E (the blitter) only with
            // COPCON bit 1 (CDANG). An illegal MOVE halts the copper until the next frame.
            uint16_t reg = first & 0x1FE;
            if (reg < 0x40 || (reg < 0x80 && !(custom_reg(REG_COPCON) & 0x0002))) {
                copper.state = COPPER_HALTED;
                return;
            }
            display_catch_up(copper.hpos);
            copper.writing = 1;
            chip_write_register(reg, second);
            copper.writing = 0;
        } else if (!(second & 1)) {
            // WAIT: compared at the next step, still within this line. The blitter-finished bit
            // (second word bit 15) never holds a WAIT: blits end inside the write that starts them.
            copper.wait_pos = first;
            copper.wait_mask = second;
            copper.state = COPPER_WAITING;
        } else {
            // SKIP: compared once, at the current position; when the beam has reached it, the
            // next instruction is skipped.
            int cmp = compare_line(line, first, second);
            int hm = second & 0xFE;
            if (cmp > 0 || (cmp == 0 && (copper.hpos & hm) >= (first & hm))) copper.pc += 4;
        }
        if (copper.hpos >= LINE_POSITIONS) return;
    }
}
