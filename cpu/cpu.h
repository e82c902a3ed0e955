// The 68000 as the chipset sees it. The dispatcher is not built yet: no code runs.
#pragma once
#include <cstdint>

// Program counter of the running code (the entry of a running translated function).
uint32_t cpu_pc();
// Makes running code look at interrupts within the current line.
void cpu_yield();
// Cycles run so far in the current line's slice.
int32_t cpu_cycles_in_slice();
// Runs one raster line's worth of cycles.
void cpu_run(int32_t cycles);
