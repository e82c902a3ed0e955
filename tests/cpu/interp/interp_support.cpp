/*
 * Prepares a fresh 68000 interpreter over zeroed chip RAM and gives tests small helpers: write
 * code words through the bus, read words and longs back, and run the words sitting at the current
 * PC. interp_test_setup must come first, since it sets the vectors, SR, stack and PC that the
 * other helpers depend on.
 */
#include "tests/cpu/interp/interp_test_support.h"

#include <cstring>

#include "chipset/bus.h"
#include "cpu/interp/interp.h"

void interp_test_setup() {
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    // Vector v points at INTERP_TEST_HANDLERS + 4v, so a test can tell from the PC alone which
    // vector an exception took.
    for (uint32_t v = 0; v < 256; v++) bus_write32(v * 4, INTERP_TEST_HANDLERS + 4 * v);
    interp_init();
    interp_set_cpu_type(INTERP_CPU_68000);
    // The CPU structs are reset after interp_init and the CPU type have been set, and the 24-bit
    // address mask and SR mask are applied before SR, SP and PC are written.
    interp.interp_cpu = InterpCpu{};
    cpu_state = CpuState{};
    interp.interp_cpu.addr_mask = 0xFFFFFF;
    interp.interp_cpu.sr_valid = 0xA71F;
    interp_set_reg(INTERP_REG_SR, 0x2700);
    interp_set_reg(INTERP_REG_SP, INTERP_TEST_SSP);
    interp_set_reg(INTERP_REG_PC, INTERP_TEST_CODE);
}

void interp_test_poke(uint32_t address, std::initializer_list<uint16_t> words) {
    for (uint16_t w : words) {
        bus_write16(address, w);
        address += 2;
    }
}

uint32_t interp_test_peek16(uint32_t address) { return bus_read16(address); }
uint32_t interp_test_peek32(uint32_t address) { return bus_read32(address); }

// The words go in at the current PC, and the request of 1 cycle runs one instruction; the return
// value is the cycles that instruction charged.
int32_t interp_test_run(std::initializer_list<uint16_t> words) {
    interp_test_poke(cpu_state.pc, words);
    return interp_execute(1);
}
