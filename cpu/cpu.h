// The 68000 as the machine runs it: each raster line's slice goes to interrupts, the host's
// hooks, verified translated functions and, everywhere else, the interpreter.
#pragma once
#include <cstdint>

// Boot entry: resets the interpreter and the CPU state (supervisor, mask 7, A7 = stack pointer,
// PC = start) and loads the code images.
void recomp_start(uint32_t start_pc, uint32_t stack_pointer);

// Runs at least `cycles` cycles (454 per line); the overrun is not carried into the next call.
void cpu_run(int32_t cycles);

// Program counter of the running code: the entry of a running translated function, the
// address of a running interpreted instruction.
uint32_t cpu_pc();
// Makes running code look at interrupts within the current line: budget = cycles.
void cpu_yield();
// Cycles run so far in the current cpu_run call (low 32 bits of the difference).
int32_t cpu_cycles_in_slice();
