/*
 * File reading for the tests; load_m68k_program throws when the assembled program is missing or
 * empty, instead of returning no bytes.
 */
#include "tests/support/test_support.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

std::vector<uint8_t> read_file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> load_m68k_program(const std::string& name)
{
    std::vector<uint8_t> bytes = read_file_bytes(std::string(VQ2_M68K_BIN_DIR) + "/" + name + ".bin");
    if (bytes.empty()) throw std::runtime_error("68000 program not assembled: " + name);
    return bytes;
}
