// The write watch (VQ2_WATCH): one line on standard output for every write to one word of chip
// RAM, by the CPU (through the bus, host pokes included) or by the blitter. The bus finds the
// writes; these are the lines.
#pragma once
#include <cstdint>

extern int32_t bus_watch_frame;   // frame number printed in watch lines; the harness sets it

// Watches the even word address (0 = off) and installs the log on the bus.
void watch_word(uint32_t address);

// Prints one watch line for a write the caller has already matched with bus.watch_address.
void bus_log_watch_write(uint32_t address, uint16_t value, bool from_blitter);
