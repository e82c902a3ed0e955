#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/chip.h"
#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/code_image.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

TEST(CpuSlice, EachLineGivesTheCpu454Cycles)
{
    // A 68000 program samples VHPOSR in a tight loop: every line of the frame must show up, in
    // order, with the same number of samples (give or take the one that straddles a line end).
    chip_reset();
    std::vector<uint8_t> program = load_m68k_program("beam_samples");
    std::memcpy(chip_ram + 0x500, program.data(), program.size());
    recomp_clear_images();
    recomp_start(0x500, 0x8000);
    int64_t start = cpu_state.cycles;
    chip_run_frame();
    // Each slice may run over by part of one instruction (at most 30 cycles in this loop).
    EXPECT_GE(cpu_state.cycles - start, int64_t(CHIP_PAL_LINES) * CHIP_LINE_CYCLES);
    EXPECT_LE(cpu_state.cycles - start, int64_t(CHIP_PAL_LINES) * (CHIP_LINE_CYCLES + 30));
    chip_run_frame();

    // Runs of equal line numbers (VHPOSR bits 15-8: the line's low 8 bits).
    std::vector<int> line_of_run, samples_in_run;
    for (uint32_t a = 0x10000; a < cpu_state.a[0]; a += 2) {
        int line = bus_read16(a) >> 8;
        if (line_of_run.empty() || line_of_run.back() != line) {
            line_of_run.push_back(line);
            samples_in_run.push_back(0);
        }
        samples_in_run.back()++;
    }
    ASSERT_GT(line_of_run.size(), size_t(CHIP_PAL_LINES));
    for (int line = 0; line <= CHIP_PAL_LINES; line++)
        EXPECT_EQ(line_of_run[size_t(line)], line % CHIP_PAL_LINES & 0xFF) << "run " << line;
    // Line 0 of the first frame also ran the set-up, line 0 of the second the interrupt.
    auto [fewest, most] = std::minmax_element(samples_in_run.begin() + 1, samples_in_run.begin() + CHIP_PAL_LINES);
    EXPECT_LE(*most - *fewest, 1);
    EXPECT_GE(*fewest, 10);
    // VERTB is requested before line 0's slice: the second frame takes it at once.
    EXPECT_EQ(bus_read16(0x9000) >> 8, 0);
    EXPECT_LT(bus_read16(0x9000) & 0xFF, 50);

    // Leave the CPU idle for the tests that follow: stopped, no interrupt can wake it.
    cpu_state.int_mask = 7;
    cpu_state.stopped = 1;
}

}  // namespace
