// One-instruction cases on D0, D1, A0 and the condition codes, for tables of the interpreter's
// arithmetic tests: set the registers, run the words at INTERP_TEST_CODE, compare.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "chipset/bus.h"
#include "cpu/interp/interp.h"
#include "tests/cpu/interp/interp_test_support.h"

struct InterpCase {
    const char* what;
    std::array<uint16_t, 3> code;  // opcode and extension words (unused words are 0)
    uint32_t d0, d1;
    uint32_t ccr;                  // X N Z V C before, as SR bits 4-0
    uint32_t want_d0;
    uint32_t want_ccr;
    int32_t cycles;
};

// Supervisor mode, A0 = 0x3000; the case's D0, D1 and flags. Returns the cycles used.
inline int32_t interp_case_run(const InterpCase& k) {
    interp_test_setup();
    cpu_state.d[0] = k.d0;
    cpu_state.d[1] = k.d1;
    cpu_state.a[0] = 0x3000;
    interp_set_reg(INTERP_REG_SR, 0x2700 | k.ccr);
    uint32_t a = INTERP_TEST_CODE;
    for (uint16_t w : k.code) {
        bus_write16(a, w);
        a += 2;
    }
    return interp_execute(1);
}

inline void interp_case_check(const InterpCase& k) {
    const int32_t cycles = interp_case_run(k);
    EXPECT_EQ(cpu_state.d[0], k.want_d0) << k.what;
    EXPECT_EQ(interp_get_reg(INTERP_REG_SR) & 0x1F, k.want_ccr) << k.what;
    EXPECT_EQ(cycles, k.cycles) << k.what;
}
