// Helpers shared by the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Bytes of a 68000 program assembled at build time from tests/m68k/<name>.s.
std::vector<uint8_t> load_m68k_program(const std::string& name);
// Whole file as bytes; empty when it cannot be read.
std::vector<uint8_t> read_file_bytes(const std::string& path);
