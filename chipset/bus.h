// Memory bus: 1 MB of chip RAM behind a 24-bit address bus, the custom-chip window at
// $DFF000 and the two CIAs. No address or bus errors; no fast or slow RAM, no ROM.
#pragma once
#include <cstdint>

// Chip RAM, 68000 addresses $000000-$0FFFFF, big-endian as the 68000 sees it.
constexpr uint32_t CHIP_RAM_SIZE = 0x100000;
extern uint8_t chip_ram[CHIP_RAM_SIZE];

// One bit per chip-RAM byte that belongs to a translated instruction (bit A&7 of byte A>>3).
extern uint8_t code_byte_map[CHIP_RAM_SIZE / 8];
// One flag per 256-byte page: compare the page's translated instructions again before running them.
extern uint8_t code_page_dirty[CHIP_RAM_SIZE / 256];

// Developer aids on the write path.
extern uint32_t bus_watch_address;   // even word address logged on every write, 0 = off
extern int32_t bus_watch_frame;      // frame number printed in watch lines
extern int32_t bus_unmapped_count;   // unmapped-access messages printed so far (capped at 32)
extern uint8_t* bus_record_map;      // record tool's byte per 68000 word, null when off

// Bus operations; only the low 24 bits of an address count.
uint8_t bus_read8(uint32_t address);
uint16_t bus_read16(uint32_t address);
uint32_t bus_read32(uint32_t address);
void bus_write8(uint32_t address, uint8_t value);
void bus_write16(uint32_t address, uint16_t value);
void bus_write32(uint32_t address, uint32_t value);

// Marks code pages for bytes the host wrote into chip RAM directly.
void bus_mark_code_range(uint32_t address, int32_t count);
// Prints one watch line for a write the caller has already matched with bus_watch_address.
void bus_log_watch_write(uint32_t address, uint16_t value, bool from_blitter);
