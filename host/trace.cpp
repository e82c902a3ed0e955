/*
 * Trace functions that report inactive and log nothing.
 */
#include "host/trace.h"

bool trace_active() { return false; }
void trace_log_register_write(int, int, bool, uint32_t, uint16_t, uint32_t) {}
void trace_log_blit(int, uint32_t) {}
