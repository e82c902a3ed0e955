// Helpers shared by the tests.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Bytes of a 68000 program assembled at build time from tests/m68k/<name>.s.
std::vector<uint8_t> load_m68k_program(const std::string& name);
// Whole file as bytes; empty when it cannot be read.
std::vector<uint8_t> read_file_bytes(const std::string& path);

// Words straight into chip RAM, big-endian, as the 68000 and chip DMA see them (no code marks).
void put_chip_word(uint32_t address, uint16_t value);
void put_chip_words(uint32_t address, std::initializer_list<uint16_t> words);
