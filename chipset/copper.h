// The copper: MOVE, WAIT and SKIP from a list in chip RAM, run line by line.
// Not modelled yet: the state exists, nothing runs it.
#pragma once
#include <cstdint>

extern uint32_t copper_pc;          // chip address of the next instruction
extern int32_t copper_state;        // 0 running, 1 waiting, 2 halted
extern uint16_t copper_wait_pos;    // first word of the pending WAIT
extern uint16_t copper_wait_mask;   // second word of the pending WAIT
extern int32_t copper_hpos;         // position in the line, colour clocks 0-226
extern uint8_t copper_writing;      // 1 while a copper MOVE is being written

void copper_run_line(int line);
