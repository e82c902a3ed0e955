// The copper: MOVE, WAIT and SKIP from a list in chip RAM, run once per raster line after the
// CPU's slice for that line. Horizontal timing is a budget of 227 colour clocks per line (4 per
// fetched instruction, 2 per ended WAIT); no DMA slot contention with bitplanes.
#pragma once
#include <cstdint>

struct Copper {
    uint32_t pc;          // $080-$086 COP1LC/COP2LC as loaded: chip address of the next instruction
    int32_t state;        // 0 running, 1 waiting, 2 halted
    uint16_t wait_pos;    // first word of the pending WAIT: VP bits 15-8, HP bits 7-1
    uint16_t wait_mask;   // second word of the pending WAIT: VE bits 14-8, HE bits 7-1
    int32_t hpos;         // position in the line, colour clocks 0-226
    uint8_t writing;      // 1 while a copper MOVE is being written
};
extern Copper copper;

enum : int32_t { COPPER_RUNNING = 0, COPPER_WAITING = 1, COPPER_HALTED = 2 };

// Runs the copper for one raster line (line = custom_regs.vpos).
void copper_run_line(int line);
