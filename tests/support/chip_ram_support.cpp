/*
 * Writes words into chip_ram high byte first, without going through the bus; put_chip_words places
 * them at consecutive 2-byte steps.
 */
#include "tests/support/test_support.h"

#include "chipset/bus.h"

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
