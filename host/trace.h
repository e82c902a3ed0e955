// Frame trace of the headless harness. Not built yet: never active.
#pragma once
#include <cstdint>

bool trace_active();
void trace_log_register_write(int line, int hpos, bool from_copper, uint32_t offset, uint16_t value,
                              uint32_t pc);
void trace_log_blit(int line, uint32_t pc);
