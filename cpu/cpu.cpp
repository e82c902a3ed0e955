#include "cpu/cpu.h"

uint32_t cpu_pc() { return 0; }
void cpu_yield() {}
int32_t cpu_cycles_in_slice() { return 0; }
void cpu_run(int32_t) {}
