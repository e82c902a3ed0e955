#include "chipset/copper.h"

uint32_t copper_pc = 0;
int32_t copper_state = 2;
uint16_t copper_wait_pos = 0;
uint16_t copper_wait_mask = 0;
int32_t copper_hpos = 0;
uint8_t copper_writing = 0;

void copper_run_line(int) {}
