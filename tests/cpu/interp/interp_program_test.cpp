// A 68000 program assembled from tests/m68k/arith_check.s runs in the interpreter over chip
// RAM through the machine's bus; its results must equal the same computations done in C++.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "chipset/bus.h"
#include "cpu/interp/interp.h"
#include "tests/cpu/interp/interp_test_support.h"
#include "tests/support/test_support.h"

namespace {

// Addresses of the program's results (the .equ lines of arith_check.s).
constexpr uint32_t ORIGIN = 0x500, BUF = 0x2000, CRC = 0x2100, ARR = 0x2200, HASH = 0x2240, BCDSUM = 0x2250,
                   BCDDIF = 0x2258, BCDNEG = 0x2260, DIVTAB = 0x2300, DIVOVF = 0x2400, SIEVE = 0x2500,
                   PRIMES = 0x2520;

// Runs the program from ORIGIN until it stops; false if it does not within the budget.
bool run_program() {
    // An empty program is treated as a failed load, so the test's ASSERT fails instead of running
    // zeroed memory.
    const std::vector<uint8_t> program = load_m68k_program("arith_check");
    if (program.empty()) return false;
    interp_test_setup();
    std::memcpy(chip_ram + ORIGIN, program.data(), program.size());
    interp_set_reg(INTERP_REG_PC, ORIGIN);
    // At most 1000 slices of 100000 cycles each; a STOP sets stopped and ends the loop early.
    for (int slice = 0; slice < 1000 && !cpu_state.stopped; slice++) interp_execute(100000);
    return cpu_state.stopped != 0;
}

uint32_t crc32(const uint8_t* data, size_t n) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < n; i++) {
        crc ^= data[i];
        // Bytes are taken least significant bit first. The register starts at all ones and is
        // complemented at the end, as in the program.
        for (int b = 0; b < 8; b++) crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320u : 0);
    }
    return ~crc;
}

// Packed BCD of a decimal number, `bytes` long, most significant byte first.
std::vector<uint8_t> to_bcd(uint64_t value, int bytes) {
    std::vector<uint8_t> out(size_t(bytes), 0);
    for (int i = bytes - 1; i >= 0; i--) {
        // Example: to_bcd(1234, 2) gives 0x34 at index 1, then 0x12 at index 0. Digits beyond
        // `bytes` are dropped.
        out[size_t(i)] = uint8_t(value % 10 | (value / 10 % 10) << 4);
        value /= 100;
    }
    return out;
}
std::vector<uint8_t> ram(uint32_t address, size_t n) { return {chip_ram + address, chip_ram + address + n}; }

TEST(InterpProgram, ArithmeticCheckMatchesHostComputation) {
    ASSERT_TRUE(run_program()) << "program did not reach its STOP; PC " << std::hex << cpu_state.pc;

    uint8_t buf[256];
    for (int i = 0; i < 256; i++) buf[i] = uint8_t(i * 37 + 11);
    EXPECT_EQ(ram(BUF, 256), std::vector<uint8_t>(buf, buf + 256));
    EXPECT_EQ(bus_read32(CRC), crc32(buf, 256));

    std::vector<int16_t> words;
    for (int i = 0; i < 32; i++) words.push_back(int16_t(uint16_t(i * 0x9E37 + 0x1234)));
    // The program's array is expected in signed ascending order.
    std::sort(words.begin(), words.end());
    for (int i = 0; i < 32; i++) EXPECT_EQ(int16_t(bus_read16(ARR + 2 * i)), words[size_t(i)]) << "word " << i;

    uint32_t h = 0x811C9DC5;
    for (int16_t w : words) {
        // Each step mirrors the program: rotate left 5, xor the sign-extended word, add h shifted
        // right arithmetically by 3 with the carry folded back in, swap the halves, then subtract
        // 1.
        h = ((h << 5) | (h >> 27)) ^ uint32_t(int32_t(w));
        const uint64_t sum = uint64_t(h) + uint32_t(int32_t(h) >> 3);
        h = uint32_t(sum) + uint32_t(sum >> 32);
        h = ((h << 16) | (h >> 16)) - 1;
    }
    EXPECT_EQ(bus_read32(HASH), h);

    const uint64_t table[] = {12345678, 99999999, 1, 50505050, 87654321, 31415926, 27182818, 999000};
    uint64_t sum = 0;
    for (uint64_t v : table) sum += v;
    // The table sums to 310102793, stored as 03 10 10 27 93.
    EXPECT_EQ(ram(BCDSUM, 5), to_bcd(sum, 5));
    EXPECT_EQ(ram(BCDDIF, 5), to_bcd(sum - 12345678, 5));
    // 100000000 - 12345678 = 87654322, the eight-digit ten's complement.
    EXPECT_EQ(ram(BCDNEG, 4), to_bcd(100000000 - 12345678, 4));

    for (uint32_t i = 1; i <= 16; i++) {
        const uint32_t row = DIVTAB + (i - 1) * 16;
        const uint32_t du = i * 97 + 50;
        // The expected long holds the remainder in the upper word and the quotient in the lower,
        // as DIVU stores them. Example for i = 1: divisor 147 gives quotient 8115 and remainder
        // 141.
        EXPECT_EQ(bus_read32(row), (0x123456 % du) << 16 | (0x123456 / du)) << "DIVU " << i;
        const int32_t ds = int32_t(i * 13 + 10);
        // C++ truncates toward zero and gives the remainder the dividend's sign, matching DIVS.
        EXPECT_EQ(bus_read32(row + 4), uint32_t(uint16_t(-300000 % ds)) << 16 | uint16_t(-300000 / ds)) << "DIVS " << i;
        EXPECT_EQ(bus_read32(row + 8), uint32_t(uint16_t(i * 4099)) * uint16_t(i * 77)) << "MULU " << i;
        const int16_t a = int16_t(int32_t(i) * 1000 - 9000), b = int16_t(int32_t(i) * -77 + 300);
        EXPECT_EQ(bus_read32(row + 12), uint32_t(int32_t(a) * int32_t(b))) << "MULS " << i;
    }
    EXPECT_EQ(bus_read32(DIVOVF), 0x7FFFFFFFu) << "an overflowing DIVU leaves the register";

    uint8_t sieve[32] = {};
    for (int p = 2; p < 16; p++) {
        // Number p is bit p & 7 of byte p >> 3. Crossing out multiples of primes below 16 is
        // enough, because 16 squared is 256.
        if (sieve[p >> 3] & (1 << (p & 7))) continue;
        for (int m = p * p; m < 256; m += p) sieve[m >> 3] |= uint8_t(1 << (m & 7));
    }
    EXPECT_EQ(ram(SIEVE, 32), std::vector<uint8_t>(sieve, sieve + 32));
    // There are 54 primes below 256.
    EXPECT_EQ(bus_read16(PRIMES), 54u);
}

}  // namespace
