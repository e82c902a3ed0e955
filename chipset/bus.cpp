/*
 * Decodes each CPU access after masking it to 24 bits, testing in turn chip RAM, the custom
 * window, CIA-A, CIA-B and the rest of the two CIA pages, and reporting anything else as unmapped.
 * A word access that lies wholly in chip RAM or hits the custom window is done in one step. Any
 * other word is split into two byte accesses, high byte first, and a long is split into two words.
 * A chip-RAM write first reaches the record hook, then the watch hook, and is then stored with its
 * translated-code pages marked.
 */
#include "chipset/bus.h"

#include "chipset/cia.h"
#include "chipset/custom.h"
#include "chipset/cpu_tie.h"

#include <cstdio>

uint8_t chip_ram[CHIP_RAM_SIZE];
uint8_t code_byte_map[CHIP_RAM_SIZE / 8];
uint8_t code_page_dirty[CHIP_RAM_SIZE / 256];

Bus bus = {0, 0, nullptr};

namespace {

constexpr uint32_t ADDRESS_MASK = 0xFFFFFF;   // 68000: 24 address lines
constexpr int32_t UNMAPPED_MESSAGE_CAP = 32;

// Address classes outside chip RAM, tested in this order.
// Custom chips: $DFF000-$DFF1FF. CIA-A answers on odd bytes of $BFExxx, CIA-B on even bytes
// of $BFDxxx (register = address bits 8-11); the other bytes of those two pages float high.
inline bool is_custom(uint32_t a) { return (a & 0xFFFE00) == 0xDFF000; }
inline bool is_cia_a(uint32_t a) { return (a & 0xFFF001) == 0xBFE001; }
inline bool is_cia_b(uint32_t a) { return (a & 0xFFF001) == 0xBFD000; }
inline bool is_cia_page(uint32_t a) { return (a & 0xFFF000) == 0xBFD000 || (a & 0xFFF000) == 0xBFE000; }
// Register is address bits 8-11: $BFE001 gives CIA-A register 0, $BFEC01 register 12.
inline int cia_register(uint32_t a) { return (a >> 8) & 15; }

void report_unmapped(const char* what, uint32_t a)
{
    // Once 32 messages are out, further unmapped accesses pass silently; nothing here resets the
    // count.
    if (bus.unmapped_count >= UNMAPPED_MESSAGE_CAP) return;
    bus.unmapped_count++;
    std::fprintf(stderr, "[bus] %s unmapped $%06X\n", what, a);
}

inline void watch_cpu_write(uint32_t a, uint16_t value)
{
    // The watch matches the word, so a byte write to either byte of the watched word fires it;
    // false tells the hook this is a CPU write, not a blitter D write.
    if (bus.watch_address != 0 && (a & 0xFFFFFE) == bus.watch_address && chip_hooks.bus_watch)
        chip_hooks.bus_watch(a, value, false);
}

void chip_write8(uint32_t a, uint8_t value)
{
    // The record map has one byte per word, hence a >> 1; the hook runs before the byte is stored.
    if (bus.record_map && bus.record_map[a >> 1] && chip_hooks.bus_record) chip_hooks.bus_record(a);
    watch_cpu_write(a, value);
    bus_store_chip_ram<1>(a, value);
}

// a <= $FFFFE: both bytes lie in chip RAM.
void chip_write16(uint32_t a, uint16_t value)
{
    if (bus.record_map && bus.record_map[a >> 1] && chip_hooks.bus_record) chip_hooks.bus_record(a);
    watch_cpu_write(a, value);
    bus_store_chip_ram<2>(a, value);
}

}  // namespace

uint8_t bus_read8(uint32_t address)
{
    uint32_t a = address & ADDRESS_MASK;
    if (a < CHIP_RAM_SIZE) return chip_ram[a];
    if (is_custom(a)) {
        // Registers are words: an even byte address reads the high byte, an odd one the low byte.
        uint16_t word = chip_read_register(a & 0x1FE);
        return (a & 1) ? uint8_t(word) : uint8_t(word >> 8);
    }
    if (is_cia_a(a)) return cia_read_register(0, cia_register(a));
    if (is_cia_b(a)) return cia_read_register(1, cia_register(a));
    if (is_cia_page(a)) return 0xFF;
    report_unmapped("read8", a);
    return 0;
}

uint16_t bus_read16(uint32_t address)
{
    uint32_t a = address & ADDRESS_MASK;
    // The test keeps both bytes in chip RAM: a = $FFFFF takes the split path, so its low byte
    // comes from unmapped $100000 and reads as 0 with a message.
    if (a <= CHIP_RAM_SIZE - 2) return uint16_t(chip_ram[a] << 8 | chip_ram[a + 1]);
    if (is_custom(a)) return chip_read_register(a & 0x1FE);
    uint8_t high = bus_read8(a);
    uint8_t low = bus_read8(a + 1);
    return uint16_t(high << 8 | low);
}

uint32_t bus_read32(uint32_t address)
{
    uint32_t high = bus_read16(address);
    // The second word is addressed after masking, and bus_read16 masks again, so a long at $FFFFFE
    // wraps to $000000.
    return high << 16 | bus_read16((address & ADDRESS_MASK) + 2);
}

void bus_write8(uint32_t address, uint8_t value)
{
    uint32_t a = address & ADDRESS_MASK;
    if (a < CHIP_RAM_SIZE) { chip_write8(a, value); return; }
    // A byte written to a custom register fills both halves of the word: $12 is written as $1212.
    if (is_custom(a)) { chip_write_register(a & 0x1FE, uint16_t(value * 0x101)); return; }
    if (is_cia_a(a)) { cia_write_register(0, cia_register(a), value); return; }
    if (is_cia_b(a)) { cia_write_register(1, cia_register(a), value); return; }
    if (is_cia_page(a)) return;
    report_unmapped("write8", a);
}

void bus_write16(uint32_t address, uint16_t value)
{
    uint32_t a = address & ADDRESS_MASK;
    if (a <= CHIP_RAM_SIZE - 2) { chip_write16(a, value); return; }
    if (is_custom(a)) { chip_write_register(a & 0x1FE, value); return; }
    // Split writes decode each byte alone: a word at $BFE000 drops its high byte into the floating
    // page and gives its low byte to CIA-A register 0.
    bus_write8(a, uint8_t(value >> 8));
    bus_write8(a + 1, uint8_t(value));
}

void bus_write32(uint32_t address, uint32_t value)
{
    // High word first, each word decoded on its own.
    bus_write16(address, uint16_t(value >> 16));
    bus_write16((address & ADDRESS_MASK) + 2, uint16_t(value));
}

void bus_mark_code_range(uint32_t address, int32_t count)
{
    for (int32_t i = 0; i < count; i++) {
        // Each byte address is wrapped into the 1 MB, so a range that runs past the end goes on
        // from 0.
        bus_mark_code_byte((address + uint32_t(i)) & 0xFFFFF);
    }
}

// The interpreter's memory: every access goes through the bus, results zero-extended; reads of
// chip RAM have no side effect, so the interpreter takes them directly.
const uint8_t* const interp_direct_memory = chip_ram;
const uint32_t interp_direct_size = CHIP_RAM_SIZE;
uint32_t interp_read8(uint32_t address) { return bus_read8(address); }
uint32_t interp_read16(uint32_t address) { return bus_read16(address); }
uint32_t interp_read32(uint32_t address) { return bus_read32(address); }
// Writes keep only the low 8, 16 or 32 bits of the interpreter's 32-bit value.
void interp_write8(uint32_t address, uint32_t value) { bus_write8(address, uint8_t(value)); }
void interp_write16(uint32_t address, uint32_t value) { bus_write16(address, uint16_t(value)); }
void interp_write32(uint32_t address, uint32_t value) { bus_write32(address, value); }
