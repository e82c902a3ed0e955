// Differential runs of 68000 code: the same start state run through cpu_run once with every
// instruction interpreted and once with a translation installed, each until the code reaches a
// hooked halt address. The interpreted run is single-stepped, and from its instruction stream
// the test works out the cycles the translated run must charge.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cpu/cpu_state.h"
#include "cpu/recomp/code_image.h"

struct DiffRun {
    bool halted = false;
    CpuState state{};                // at the halt, before the code there runs
    std::vector<uint8_t> ram;        // chip RAM at the halt
    int64_t cycles = 0;              // cycles from the start to the halt
    int64_t expected_cycles = 0;     // interpreted run: fixed costs of the instruction stream
    uint64_t interpreted = 0;        // instructions the dispatcher interpreted
    uint64_t fallbacks = 0;          // interpreted run: instructions a translation leaves to the interpreter
    uint64_t steps = 0;
};

struct DiffSetup {
    const CodeImage* table = nullptr;   // null: every instruction interpreted
    int32_t table_count = 0;
    std::vector<uint32_t> halts;        // hooked: the run ends when code there is about to run
    uint32_t exception_handler = 0;     // where every exception vector points (0: none expected)
    uint64_t step_limit = 2000000;      // instructions (interpreted) or slices of 454 cycles
    const CodeImageSource* source = nullptr;   // where the images' bytes come from (null: the disk)
};

// Boots the kit disk (main program at 0x300, CPU at 0x500), installs the setup's table and
// runs to a halt. `prepare`, when given, runs after the boot and before the first instruction
// (it may change registers and memory).
DiffRun diff_run_disk(const std::string& disk, const DiffSetup& setup, void (*prepare)() = nullptr);

// Runs from the current machine state (after a boot): chip RAM from `ram` (from address 0) and
// the registers as given, code pages marked for comparison; chip RAM below compare_limit is
// kept at the halt.
DiffRun diff_run_state(const DiffSetup& setup, const std::vector<uint8_t>& ram, const CpuState& start,
                       uint32_t compare_limit);

// Registers, flags, memory and cycles compared; failures named after `what`.
void expect_same_run(const DiffRun& interpreted, const DiffRun& translated, const std::string& what,
                     bool check_cycles = true);

// Path of a file the build made for these tests (the kit disks and lists).
std::string translate_test_file(const std::string& name);

// Address of a test program's routine (the first whose name begins so), from the entry list
// the build made of its symbols.
uint32_t test_routine(const std::string& program, const std::string& name);
