#include "chipset/cia.h"

uint8_t cia_read_register(int, int) { return 0; }
void cia_write_register(int, int, uint8_t) {}
void cia_tick_line() {}
void cia_reset() {}
void cia_tick_vsync() {}
