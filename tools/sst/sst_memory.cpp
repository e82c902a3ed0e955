// The runner's memory: 16 MB, every address of the 68000's 24-bit bus, zero outside the
// words a test loads. Written addresses are remembered so each test starts from zeros.
#include <vector>

#include "chipset/cpu_tie.h"
#include "tools/sst/sst.h"

namespace {

constexpr uint32_t SIZE = 1u << 24;
uint8_t memory[SIZE];
std::vector<uint32_t> touched;

inline void poke(uint32_t address, uint32_t value) {
    address &= SIZE - 1;
    touched.push_back(address);
    memory[address] = uint8_t(value);
}
inline uint32_t peek(uint32_t address) { return memory[address & (SIZE - 1)]; }

}  // namespace

const uint8_t* const interp_direct_memory = memory;
const uint32_t interp_direct_size = SIZE;

uint32_t interp_read8(uint32_t address) { return peek(address); }
uint32_t interp_read16(uint32_t address) { return peek(address) << 8 | peek(address + 1); }
uint32_t interp_read32(uint32_t address) { return interp_read16(address) << 16 | interp_read16(address + 2); }
void interp_write8(uint32_t address, uint32_t value) { poke(address, value); }
void interp_write16(uint32_t address, uint32_t value) {
    poke(address, value >> 8);
    poke(address + 1, value);
}
void interp_write32(uint32_t address, uint32_t value) {
    interp_write16(address, value >> 16);
    interp_write16(address + 2, value);
}

void sst_memory_load(const std::vector<SstRamWord>& words) {
    for (const SstRamWord& w : words) interp_write16(w.address, w.value);
}

void sst_memory_clear() {
    for (uint32_t a : touched) memory[a] = 0;
    touched.clear();
}

uint16_t sst_memory_word(uint32_t address) { return uint16_t(interp_read16(address)); }
