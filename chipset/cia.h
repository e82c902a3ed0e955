// CIA-A ($BFE001, odd bytes) and CIA-B ($BFD000, even bytes): registers 0-15 of each chip.
// Not modelled yet: everything (reads give 0, writes vanish).
#pragma once
#include <cstdint>

uint8_t cia_read_register(int chip, int reg);
void cia_write_register(int chip, int reg, uint8_t value);
// One raster line of E-clock time for both chips.
void cia_tick_line();
// Boot state of both chips; empties the key queue.
void cia_reset();
// Frame start: CIA-A time-of-day counts one vertical sync.
void cia_tick_vsync();
