/*
 * Runs a program from a disk, or from a given register and memory state, either interpreted or
 * with translated code images installed, so that the two runs can be compared. install loads the
 * images and hooks the halt addresses; on_halt then snapshots the registers and the compared
 * memory into the DiffRun that run points current at. In the interpreted run, each instruction is
 * decoded before it executes, and the cost the translation would charge for it is added up.
 * expect_same_run checks the registers, flags and memory of the two runs against each other, and
 * checks the translated cycles against that sum.
 */
#include "tests/tools/translate/translate_support.h"

#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "cpu/cpu.h"
#include "cpu/interp/interp.h"
#include "cpu/interp/interp_ops.h"
#include "cpu/recomp/hooks.h"
#include "host/game/boot.h"
#include "tools/translate/instruction.h"
#include "tools/translate/emit.h"
#include "tools/translate/translate.h"
#include "tests/support/test_support.h"

#include <cstring>

namespace {

// Set only while run steps; on_halt ignores hooks outside a run, and any hook after the first.
DiffRun* current = nullptr;
// The whole chip RAM for disk runs; diff_run_state narrows it to its compare limit.
uint32_t compare_bytes = CHIP_RAM_SIZE;

void on_halt(uint32_t)
{
    if (!current || current->halted) return;
    current->halted = true;
    current->state = cpu_state;
    current->ram.assign(chip_ram, chip_ram + compare_bytes);
}

void install(const DiffSetup& setup)
{
    recomp_set_image_table(setup.table, setup.table_count);
    recomp_set_image_source(setup.source ? *setup.source : boot_disk_image_source);
    std::string message;
    recomp_load_images(message);
    static std::vector<uint32_t> hooked;
    // The previous setup's halts are unhooked first, so they cannot stop this run; hooked is
    // static so that it keeps them between calls.
    for (uint32_t h : hooked) recomp_set_hook(h, 0);
    hooked = setup.halts;
    for (uint32_t h : hooked) recomp_set_hook(h, 1);
    recomp_set_hook_callback(on_halt);
    // The first interpreted step after a boot only charges the reset's cycles; take it now so
    // that every step of a run is an instruction.
    if (interp.interp_cpu.reset_due) interp_execute(1);
}

uint64_t interpreted_total()
{
    uint64_t n = 0;
    for (const auto& [address, count] : recomp_interpreted_counts()) n += count;
    return n;
}

// The fixed cost the translation charges for the instruction the interpreter just ran from pc
// (bytes as they were before it ran), given the cycles the interpreter used: instructions left
// to the interpreter (and CHK or TRAPV when they trap, or bytes that are no instruction) cost
// what the interpreter charged; an exception raised by translated code adds its 34.
int64_t translated_cost(const Instr& in, bool decoded, bool excepted, int64_t used, uint64_t& fallbacks)
{
    if (!decoded || !instr_translated(in) || (excepted && (in.op == InterpOp::Chk || in.op == InterpOp::Trapv))) {
        fallbacks++;
        return used;
    }
    return instr_cost(in, interp.interp_cycle_tables) + (excepted ? 34 : 0);
}

DiffRun run(const DiffSetup& setup)
{
    DiffRun r;
    current = &r;
    recomp_clear_interpreted_counts();
    const int64_t start = cpu_state.cycles;
    // All of chip RAM serves as code bytes, so an instruction can be decoded at any pc.
    const CodeBytes memory{chip_ram, 0, CHIP_RAM_SIZE};
    if (!setup.table) {
        while (!r.halted && r.steps < setup.step_limit) {
            const uint32_t pc = cpu_state.pc;
            Instr in;
            // A pc in the last 10 bytes is not decoded; that step counts as a fallback at the
            // interpreter's cost.
            bool decoded = pc < CHIP_RAM_SIZE - 10 && decode_instruction(memory, pc, in) == DecodeResult::Ok;
            const int64_t before = cpu_state.cycles;
            cpu_run(1);
            if (r.halted) break;   // the step reached the halt: its code is not the run's
            r.steps++;
            // Landing on the handler straight after the step means the instruction raised an
            // exception; a handler of 0 counts none.
            const bool excepted = setup.exception_handler && cpu_state.pc == setup.exception_handler;
            r.expected_cycles += translated_cost(in, decoded, excepted, cpu_state.cycles - before, r.fallbacks);
        }
    } else {
        while (!r.halted && r.steps < setup.step_limit) {
            // Here steps count calls of cpu_run, not instructions, so step_limit bounds the calls.
            cpu_run(454);
            r.steps++;
        }
    }
    current = nullptr;
    // Measured up to the halt snapshot, not to the end of the last chunk.
    r.cycles = r.state.cycles - start;
    r.interpreted = interpreted_total();
    return r;
}

}  // namespace

DiffRun diff_run_disk(const std::string& disk, const DiffSetup& setup, void (*prepare)())
{
    std::string error;
    EXPECT_TRUE(boot_from_disk(disk, error)) << error;
    install(setup);
    if (prepare) prepare();
    // Disk runs compare the whole chip RAM.
    compare_bytes = CHIP_RAM_SIZE;
    DiffRun r = run(setup);
    // Clearing the images leaves none loaded for the next setup.
    recomp_clear_images();
    return r;
}

DiffRun diff_run_state(const DiffSetup& setup, const std::vector<uint8_t>& ram, const CpuState& start,
                       uint32_t compare_limit)
{
    install(setup);
    std::memcpy(chip_ram, ram.data(), ram.size());
    // Every code page is marked dirty because the copy above replaced the memory behind all of
    // them.
    std::memset(code_page_dirty, 1, sizeof code_page_dirty);
    int64_t cycles = cpu_state.cycles;
    cpu_state = start;
    // The start state's own cycle count is replaced by the running counter that run measures from.
    cpu_state.cycles = cycles;
    // For example, a limit of 0x10000 snapshots only the first 64 KiB.
    compare_bytes = std::min(compare_limit, CHIP_RAM_SIZE);
    return run(setup);
}

void expect_same_run(const DiffRun& a, const DiffRun& b, const std::string& what, bool check_cycles)
{
    // An unhalted run has no snapshot, so the comparisons below would mean nothing.
    ASSERT_TRUE(a.halted) << what << ": the interpreted run did not reach a halt";
    ASSERT_TRUE(b.halted) << what << ": the translated run did not reach a halt";
    const CpuState& x = a.state;
    const CpuState& y = b.state;
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(x.d[i], y.d[i]) << what << ": D" << i;
        EXPECT_EQ(x.a[i], y.a[i]) << what << ": A" << i;
    }
    EXPECT_EQ(x.pc, y.pc) << what << ": PC";
    EXPECT_EQ(x.other_sp, y.other_sp) << what << ": inactive SP";
    const uint8_t fx[] = {x.x, x.n, x.z, x.v, x.c, x.s, x.t, x.int_mask};
    const uint8_t fy[] = {y.x, y.n, y.z, y.v, y.c, y.s, y.t, y.int_mask};
    const char* names[] = {"X", "N", "Z", "V", "C", "S", "T", "mask"};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(fx[i], fy[i]) << what << ": " << names[i];
    }
    ASSERT_EQ(a.ram.size(), b.ram.size());
    // Only the first differing byte is reported.
    for (size_t i = 0; i < a.ram.size(); i++) {
        if (a.ram[i] == b.ram[i]) continue;
        ADD_FAILURE() << what << ": memory differs first at $" << std::hex << i << ": " << int(a.ram[i]) << " vs "
                      << int(b.ram[i]);
        break;
    }
    // Callers turn this off for runs where the translated side ran changed code at the
    // interpreter's costs.
    if (check_cycles) {
        EXPECT_EQ(b.cycles, a.expected_cycles) << what << ": translated cycles";
    }
}

std::string translate_test_file(const std::string& name) { return std::string(VQ2_TRANSLATE_TEST_DIR) + "/" + name; }

uint32_t test_routine(const std::string& program, const std::string& name)
{
    std::vector<uint8_t> bytes = read_file_bytes(translate_test_file(program + ".entries"));
    std::vector<TranslateEntry> entries;
    std::vector<std::string> reports;
    translate_parse_entries(std::string(bytes.begin(), bytes.end()), program, entries, reports);
    for (const TranslateEntry& e : entries)
        if (e.name.rfind("c_" + name, 0) == 0) return e.start;   // clones carry a suffix
    ADD_FAILURE() << program << " has no routine " << name;
    // Returns 0 after recording a failure when no entry matches.
    return 0;
}
