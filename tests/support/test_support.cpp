#include "tests/support/test_support.h"

#include "chipset/bus.h"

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

void put_chip_word(uint32_t address, uint16_t value)
{
    chip_ram[address] = uint8_t(value >> 8);
    chip_ram[address + 1] = uint8_t(value);
}

void put_chip_words(uint32_t address, std::initializer_list<uint16_t> words)
{
    for (uint16_t w : words) {
        put_chip_word(address, w);
        address += 2;
    }
}
