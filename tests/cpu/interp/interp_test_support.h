// Helpers for the interpreter's tests: a cleared machine in chip RAM and one-instruction steps.
#pragma once
#include <cstdint>
#include <initializer_list>

// Vector table entries used by the helpers: every vector points at its own handler address
// 0x1000 + 4 * vector, so a test can tell which vector was taken from the new PC.
constexpr uint32_t INTERP_TEST_HANDLERS = 0x1000;
constexpr uint32_t INTERP_TEST_SSP = 0x8000;
constexpr uint32_t INTERP_TEST_CODE = 0x4000;

// Clears chip RAM, fills the vector table, builds the table and leaves the processor in
// supervisor mode, mask 7, A7 = INTERP_TEST_SSP, PC = INTERP_TEST_CODE, all else 0, running.
void interp_test_setup();
// Writes 16-bit words from `address` on.
void interp_test_poke(uint32_t address, std::initializer_list<uint16_t> words);
uint32_t interp_test_peek16(uint32_t address);
uint32_t interp_test_peek32(uint32_t address);
// Writes the words at PC and runs one instruction; returns its cycles.
int32_t interp_test_run(std::initializer_list<uint16_t> words);
