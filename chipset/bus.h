// Memory bus: 1 MB of chip RAM behind a 24-bit address bus, the custom-chip window at
// $DFF000 and the two CIAs. No address or bus errors; no fast or slow RAM, no ROM.
#pragma once
#include <cstdint>

#include "base/force_inline.h"
#include "chipset/chip_hooks.h"

// Chip RAM, 68000 addresses $000000-$0FFFFF, big-endian as the 68000 sees it. Outside every
// record: translated code, the interpreter and the host read and write it at fixed addresses.
constexpr uint32_t CHIP_RAM_SIZE = 0x100000;
extern uint8_t chip_ram[CHIP_RAM_SIZE];

// The code maps, outside every record: the CPU's image loader fills them, the bus, the blitter
// and the host's sector copy mark them, the dispatcher clears them.
// One bit per chip-RAM byte that belongs to a translated instruction (bit A&7 of byte A>>3).
extern uint8_t code_byte_map[CHIP_RAM_SIZE / 8];
// One flag per 256-byte page: compare the page's translated instructions again before running them.
extern uint8_t code_page_dirty[CHIP_RAM_SIZE / 256];

// The bus's own state: the developer aids on the write path and the message cap.
struct Bus {
    uint32_t watch_address;   // even word address logged on every write, 0 = off
    int32_t unmapped_count;   // unmapped-access messages printed so far (capped at 32)
    uint8_t* record_map;      // record tool's byte per 68000 word, null when off
};
extern Bus bus;
// The host's tools on the write path: chip_hooks.bus_watch and chip_hooks.bus_record.

// Bus operations; only the low 24 bits of an address count.
uint8_t bus_read8(uint32_t address);
uint16_t bus_read16(uint32_t address);
uint32_t bus_read32(uint32_t address);
void bus_write8(uint32_t address, uint8_t value);
void bus_write16(uint32_t address, uint16_t value);
void bus_write32(uint32_t address, uint32_t value);

// Marks code pages for bytes the host wrote into chip RAM directly.
void bus_mark_code_range(uint32_t address, int32_t count);

// Translated instructions are 2-10 bytes long and pages are compared by an instruction's first
// byte, so a written code byte b (below $100000) marks its own page and the page 10 bytes lower.
FORCE_INLINE void bus_mark_code_byte(uint32_t b)
{
    if (code_byte_map[b >> 3] & (1u << (b & 7))) {
        code_page_dirty[b >> 8] = 1;
        code_page_dirty[((b - 10) >> 8) & 0xFFF] = 1;
    }
}
// Both bytes of the word at an even address a: they share those two pages.
FORCE_INLINE void bus_mark_code_word(uint32_t a)
{
    if (code_byte_map[a >> 3] & (3u << (a & 7))) {
        code_page_dirty[a >> 8] = 1;
        code_page_dirty[((a - 10) >> 8) & 0xFFF] = 1;
    }
}

// Stores S bytes (1, 2 or 4) big-endian at a, all of them in chip RAM, marking the code pages
// of translated instructions it writes: a chip-RAM write once the host's tools have seen it.
template<int S> FORCE_INLINE void bus_store_chip_ram(uint32_t a, uint32_t value)
{
    if (S > 1 && (a & 1) == 0) {
        for (int i = 0; i < S; i += 2) bus_mark_code_word(a + uint32_t(i));
    } else {
        for (int i = 0; i < S; i++) bus_mark_code_byte(a + uint32_t(i));
    }
    for (int i = 0; i < S; i++) chip_ram[a + uint32_t(i)] = uint8_t(value >> (8 * (S - 1 - i)));
}
// What bus_write8, bus_write16 and bus_write32 do at an address wholly in chip RAM while no
// tool watches the writes (no record map, no watched word), inline for translated code. False,
// with nothing done, anywhere else or while a tool is on: the write then goes to those calls.
template<int S> FORCE_INLINE bool bus_write_chip_ram(uint32_t address, uint32_t value)
{
    const uint32_t a = address & 0xFFFFFF;
    if (a > CHIP_RAM_SIZE - S || bus.record_map || bus.watch_address) return false;
    bus_store_chip_ram<S>(a, value);
    return true;
}

// A word as chip DMA reads it: big-endian at pointer & $FFFFE (even, wrapping inside the 1 MB).
inline uint16_t bus_dma_read16(uint32_t pointer)
{
    uint32_t a = pointer & 0xFFFFE;
    return uint16_t(chip_ram[a] << 8 | chip_ram[a + 1]);
}
