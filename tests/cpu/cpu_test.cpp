#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/code_image.h"
#include "cpu/recomp/hooks.h"
#include "tests/cpu/recomp/recomp_synthetic.h"

#include <cstring>
#include <vector>

namespace {

using namespace synthetic;

constexpr uint32_t STACK = 0x800;

void push_long(uint32_t value)
{
    cpu_state.a[7] -= 4;
    bus_write32(cpu_state.a[7], value);
}

// Chip RAM cleared with the main program at $1000, no hooks, booted by recomp_start ($1000,
// A7 = $800); host-function call counts start at 0.
void boot()
{
    install();
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    std::memset(recomp_hooks.hook_flags, 0, sizeof recomp_hooks.hook_flags);
    recomp_set_hook_callback(nullptr);
    std::memcpy(chip_ram + START, image_bytes(0).data(), image_bytes(0).size());
    recomp_start(START, STACK);
    std::memset(calls, 0, sizeof calls);
}

struct Dispatcher : ::testing::Test {
    void SetUp() override
    {
        custom_regs.intena = 0;
        custom_regs.intreq = 0;
        disk = Disk{};
        boot();
    }
    void TearDown() override
    {
        custom_regs.intena = 0;
        custom_regs.intreq = 0;
        recomp_set_hook_callback(nullptr);
        recomp_clear_images();
    }
    // Level-6 (EXTER) interrupt requested and enabled, autovector at $78 -> the handler.
    static void request_level6()
    {
        bus_write32(0x78, HANDLER);
        custom_regs.intena = 0x6000;
        custom_regs.intreq = 0x2000;
    }
};

TEST_F(Dispatcher, HostFunctionWithoutEntryForPcChangesNothing)
{
    cpu_state.pc = 0x1002;   // inside LEA table(PC),A1
    cpu_state.cycles = 500;
    cpu_state.d[0] = 0x1234;
    CpuState before = cpu_state;
    functions[MAIN]();
    EXPECT_EQ(cpu_state.fallback, 1);
    cpu_state.fallback = 0;
    EXPECT_EQ(std::memcmp(&cpu_state, &before, sizeof before), 0);
}

TEST_F(Dispatcher, LoopLeavesAtTheBudgetAndResumes)
{
    // DBRA costs 12 whether it branches or not; the budget is tested after each taken branch.
    cpu_state.pc = COUNT;
    push_long(0x1234);
    cpu_state.budget = 1000000;
    cpu_yield();   // budget already reached: leave at the first backward branch
    int64_t c0 = cpu_state.cycles;
    functions[COUNT_FN]();
    EXPECT_EQ(cpu_state.fallback, 0);
    EXPECT_EQ(cpu_state.pc, CLOOP);
    EXPECT_EQ(cpu_state.d[3], 8u) << "counter already decremented";
    EXPECT_EQ(cpu_state.d[6], 1u);
    EXPECT_EQ(cpu_state.cycles, c0 + 20);

    // Seven passes of 16 cycles fit below 100: the seventh's branch sees the budget reached.
    cpu_run(100);
    EXPECT_EQ(cpu_state.pc, CLOOP);
    EXPECT_EQ(cpu_state.d[3], 1u);
    EXPECT_EQ(cpu_state.d[6], 8u);
    EXPECT_EQ(cpu_state.cycles, c0 + 20 + 112);
    EXPECT_EQ(cpu_cycles_in_slice(), 112);
    // Three more passes, the last falling through to the RTS.
    cpu_run(48);
    EXPECT_EQ(cpu_state.pc, 0x1234u);
    EXPECT_EQ(cpu_state.d[3] & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(cpu_state.d[6], 10u);
    EXPECT_EQ(cpu_state.cycles, c0 + 20 + 160);
    EXPECT_EQ(calls[COUNT_FN], 3);
}

TEST_F(Dispatcher, InterruptAboveTheMaskIsTakenAt44Cycles)
{
    struct {
        uint8_t s;
        uint32_t a7, other_sp;
    } modes[] = {{1, STACK, 0x600}, {0, 0x600, STACK}};
    for (const auto& m : modes) {
        SetUp();
        request_level6();
        cpu_state.pc = COUNT;
        cpu_state.s = m.s;
        cpu_state.a[7] = m.a7;
        cpu_state.other_sp = m.other_sp;
        cpu_state.int_mask = 5;
        cpu_state.t = 1;
        uint16_t sr = cpu_compose_sr();
        int64_t c0 = cpu_state.cycles;
        cpu_run(1);
        // The handler's MOVE SR,D6 runs in the same pass and sees mask 6, S set, T clear; its RTE
        // brings back the old SR and stack.
        EXPECT_EQ(cpu_state.d[6] & 0xFFFF, 0x2600u) << int(m.s);
        EXPECT_EQ(bus_read16(STACK - 6), sr) << int(m.s);
        EXPECT_EQ(bus_read32(STACK - 4), COUNT) << int(m.s);
        EXPECT_EQ(cpu_state.cycles, c0 + 44 + 6 + 20) << int(m.s);
        EXPECT_EQ(cpu_state.pc, COUNT) << int(m.s);
        EXPECT_EQ(cpu_compose_sr(), sr) << int(m.s);
        EXPECT_EQ(cpu_state.a[7], m.a7) << int(m.s);
        EXPECT_EQ(cpu_state.other_sp, m.other_sp) << int(m.s);
    }
}

TEST_F(Dispatcher, InterruptAtTheMaskWaits)
{
    request_level6();
    cpu_state.pc = COUNT;
    cpu_state.int_mask = 6;
    cpu_run(1);
    EXPECT_EQ(calls[HANDLER_FN], 0);
    EXPECT_EQ(cpu_state.pc, CLOOP);
}

TEST_F(Dispatcher, StoppedCpuSpendsTheSlice)
{
    cpu_state.pc = COUNT;
    cpu_state.int_mask = 5;
    cpu_state.stopped = 1;
    int64_t c0 = cpu_state.cycles;
    cpu_run(454);
    EXPECT_EQ(cpu_state.cycles, c0 + 454);
    EXPECT_EQ(cpu_state.pc, COUNT);
    EXPECT_EQ(calls[COUNT_FN], 0);
    cpu_run(0);
    EXPECT_EQ(cpu_state.cycles, c0 + 454);

    // An interrupt above the mask ends the wait.
    request_level6();
    cpu_run(1);
    EXPECT_EQ(cpu_state.stopped, 0);
    EXPECT_EQ(calls[HANDLER_FN], 1);
    EXPECT_EQ(cpu_state.cycles, c0 + 454 + 70);
}

std::vector<uint32_t> hook_calls;
void hook_skip(uint32_t pc)
{
    hook_calls.push_back(pc);
    cpu_return_from_subroutine();
}
void hook_watch(uint32_t pc) { hook_calls.push_back(pc); }

TEST_F(Dispatcher, HookCanSkipARoutineAtNoCost)
{
    // Entered at STORE with a return into the loop, whose jump then takes table entry 2 (cont).
    struct {
        HookCallback hook;
        int store_calls;
        uint16_t stored;
        int64_t cycles;
        uint32_t pc;
    } cases[] = {
        // Skipped: the same pass goes on in the loop (MOVEA.L (A1)+, JMP).
        {hook_skip, 0, 0, 12 + 8, CONT},
        // Watched: the routine runs (MOVE.W, RTS), which uses up the slice.
        {hook_watch, 1, 0x1234, 8 + 16, AFTER_CALL},
    };
    for (const auto& t : cases) {
        SetUp();
        hook_calls.clear();
        recomp_set_hook(STORE, 1);
        recomp_set_hook_callback(t.hook);
        cpu_state.pc = STORE;
        push_long(AFTER_CALL);
        cpu_state.a[1] = TABLE + 8;
        cpu_state.a[2] = STORE_AREA;
        cpu_state.a[3] = 0x1234;
        int64_t c0 = cpu_state.cycles;
        cpu_run(1);
        EXPECT_EQ(hook_calls, std::vector<uint32_t>{STORE});
        EXPECT_EQ(calls[STORE_FN], t.store_calls);
        EXPECT_EQ(bus_read16(STORE_AREA), t.stored);
        EXPECT_EQ(cpu_state.cycles, c0 + t.cycles);
        EXPECT_EQ(cpu_state.pc, t.pc);
        EXPECT_EQ(cpu_state.a[7], STACK);
    }
}

void hook_bounce(uint32_t pc) { cpu_state.pc = pc == STORE ? COUNT : STORE; }

TEST_F(Dispatcher, HooksThatNeverLetCodeRunEndTheSlice)
{
    recomp_set_hook(STORE, 1);
    recomp_set_hook(COUNT, 1);
    recomp_set_hook(0x100000, 1);   // beyond chip RAM: ignored
    recomp_set_hook_callback(hook_bounce);
    cpu_state.pc = STORE;
    int64_t c0 = cpu_state.cycles;
    testing::internal::CaptureStderr();
    cpu_run(454);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cpu_state.cycles, c0 + 454);
    EXPECT_NE(err.find("[recomp] no progress"), std::string::npos) << err;
    EXPECT_EQ(calls[STORE_FN] + calls[COUNT_FN], 0);
}

TEST_F(Dispatcher, OverlayAreaRunsTheImageThatMatches)
{
    for (int k = 0; k < IMAGE_COUNT; k++) {
        SetUp();
        // The game loads overlay file k over the area; the bus marks its pages.
        const std::vector<uint8_t>& bytes = image_bytes(k);
        const uint8_t* area = k == 0 ? &bytes[OVERLAY - START] : bytes.data();
        for (uint32_t i = 0; i < 8; i++) bus_write8(OVERLAY + i, area[i]);
        cpu_state.pc = OVERLAY;
        push_long(0x4000);
        push_long(SHARED);
        cpu_run(20);   // MOVEQ, RTS
        EXPECT_EQ(cpu_state.d[0], uint32_t(k));
        EXPECT_EQ(cpu_state.pc, SHARED);
        for (int j = 0; j < IMAGE_COUNT; j++) EXPECT_EQ(calls[OVERLAY_FN + j], j == k ? 1 : 0) << k << " " << j;
        cpu_run(20);   // the shared function: its bytes match in every image
        EXPECT_EQ(calls[SHARED_FN], 1);
        EXPECT_EQ(cpu_state.d[1], 7u);
        EXPECT_EQ(cpu_state.pc, 0x4000u);
    }
}

TEST_F(Dispatcher, PrintStatsListsTheMostFrequentAddresses)
{
    recomp_clear_interpreted_counts();
    testing::internal::CaptureStderr();
    recomp_print_stats();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    recomp_hooks.interpreted_word_counts[0x1000 >> 1] = 5;
    recomp_hooks.interpreted_word_counts[0x2000 >> 1] = 9;
    recomp_hooks.interpreted_word_counts[0xABCDE >> 1] = 1;
    testing::internal::CaptureStderr();
    recomp_print_stats();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[recomp] 3 addresses ran interpreted, 15 instructions in all. Most frequent:\n"
              "  $002000  9\n"
              "  $001000  5\n"
              "  $0ABCDE  1\n");
    recomp_clear_interpreted_counts();
}

}  // namespace

// ---- with the interpreter ----

struct ProgramEnd {
    CpuState cpu;
    std::vector<uint8_t> memory;
};

// Runs the synthetic program from $1000 in slices of `slice` cycles until it stops.
ProgramEnd run_program(int32_t slice)
{
    cpu_state.pc = START;
    for (int i = 0; i < 10000 && !cpu_state.stopped; i++) cpu_run(slice);
    EXPECT_EQ(cpu_state.stopped, 1);
    EXPECT_EQ(cpu_state.pc, STOP_AT + 4);
    return {cpu_state, std::vector<uint8_t>(chip_ram, chip_ram + 0x4000)};
}

void expect_same_run(const ProgramEnd& a, const ProgramEnd& b, bool cycles)
{
    EXPECT_EQ(std::memcmp(a.cpu.d, b.cpu.d, sizeof a.cpu.d), 0);
    EXPECT_EQ(std::memcmp(a.cpu.a, b.cpu.a, sizeof a.cpu.a), 0);
    EXPECT_EQ(a.cpu.other_sp, b.cpu.other_sp);
    EXPECT_EQ(a.cpu.x, b.cpu.x);
    EXPECT_EQ(a.cpu.n, b.cpu.n);
    EXPECT_EQ(a.cpu.z, b.cpu.z);
    EXPECT_EQ(a.cpu.v, b.cpu.v);
    EXPECT_EQ(a.cpu.c, b.cpu.c);
    EXPECT_EQ(a.cpu.int_mask, b.cpu.int_mask);
    EXPECT_TRUE(a.memory == b.memory);
    if (cycles) {
        EXPECT_EQ(a.cpu.cycles, b.cpu.cycles);
    }
}

TEST_F(Dispatcher, TranslatedProgramMatchesTheInterpreter)
{
    // Interpreted throughout: no code images.
    recomp_set_image_table(nullptr, 0);
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    std::memcpy(chip_ram + START, image_bytes(0).data(), image_bytes(0).size());
    recomp_start(START, STACK);
    ProgramEnd interpreted = run_program(1);
    EXPECT_EQ(bus_read32(RESULT), 0x000F0000u) << "5 x 3 in the upper word";
    EXPECT_EQ(bus_read16(STORE_AREA + 8), 15u);

    // Translated, slice by slice of one cycle: every backward branch leaves, and the cycle
    // count at the STOP is exact.
    boot();
    recomp_clear_interpreted_counts();
    ProgramEnd translated = run_program(1);
    EXPECT_GT(calls[MAIN], 5);
    EXPECT_EQ(calls[STORE_FN], 5);
    expect_same_run(interpreted, translated, true);
    // In whole lines the loop runs through without leaving.
    boot();
    expect_same_run(interpreted, run_program(454), false);
    // Only EXG and STOP needed the interpreter.
    for (const auto& [address, count] : recomp_interpreted_counts())
        EXPECT_TRUE(address == DONE || address == STOP_AT) << std::hex << address;
}

// A program at $4000 with no code images, booted and past the reset's cycles; the level-6
// autovector points at a handler at $4100 that sets D2 to 7 and stops.
constexpr uint32_t PROGRAM = 0x4000, PROGRAM_HANDLER = 0x4100;
void boot_program(std::initializer_list<uint16_t> words)
{
    recomp_set_image_table(nullptr, 0);
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    uint32_t address = PROGRAM;
    for (uint16_t w : words) {
        bus_write16(address, w);
        address += 2;
    }
    address = PROGRAM_HANDLER;
    for (uint16_t w : {0x7407, 0x4E72, 0x2700}) {   // moveq #7,d2 / stop #$2700
        bus_write16(address, w);
        address += 2;
    }
    bus_write32(0x78, PROGRAM_HANDLER);
    recomp_start(PROGRAM, STACK);
    cpu_run(1);
}

TEST_F(Dispatcher, InterpretedCodeTakesInterruptsAtTheNextInstruction)
{
    // Interpreted instructions run in a row, yet an interrupt that an instruction makes possible
    // starts before the following one, as between single steps.
    struct {
        const char* what;
        std::initializer_list<uint16_t> code;
        uint8_t mask;
        uint16_t intreq;         // pending at the start
        uint32_t stacked_pc;     // the instruction after the one that let the interrupt in
        uint16_t stacked_sr;
    } cases[] = {
        // move.w #$A000,$DFF09C (INTREQ: EXTER; N set) / moveq #1,d0 / bra.s *
        {"INTREQ written", {0x33FC, 0xA000, 0x00DF, 0xF09C, 0x7001, 0x60FE}, 0, 0, PROGRAM + 8, 0x2008},
        // move #$2000,sr / moveq #1,d0 / bra.s *: the mask drops below the pending level 6
        {"mask lowered", {0x46FC, 0x2000, 0x7001, 0x60FE}, 7, 0x2000, PROGRAM + 4, 0x2000},
    };
    for (const auto& k : cases) {
        boot_program(k.code);
        custom_regs.intena = 0x6000;
        custom_regs.intreq = k.intreq;
        cpu_state.int_mask = k.mask;
        cpu_run(454);
        EXPECT_EQ(cpu_state.d[2], 7u) << k.what;
        EXPECT_EQ(cpu_state.d[0], 0u) << k.what;
        EXPECT_EQ(bus_read32(STACK - 4), k.stacked_pc) << k.what;
        EXPECT_EQ(bus_read16(STACK - 6), k.stacked_sr) << k.what;
        EXPECT_EQ(cpu_state.stopped, 1) << k.what;
    }
}

TEST_F(Dispatcher, HookReachedByFallingThroughIsCalledOnce)
{
    // moveq #1,d0 / moveq #2,d1 (hooked) / bra.s *
    boot_program({0x7001, 0x7202, 0x60FE});
    hook_calls.clear();
    recomp_set_hook(PROGRAM + 2, 1);
    recomp_set_hook_callback(hook_watch);
    cpu_run(454);
    EXPECT_EQ(hook_calls, std::vector<uint32_t>{PROGRAM + 2});
    EXPECT_EQ(cpu_state.d[1], 2u);
    EXPECT_EQ(cpu_state.pc, PROGRAM + 4);
}

TEST_F(Dispatcher, InterruptThroughAnAutovectorHoldingZeroStartsAtZero)
{
    // The dispatcher takes the autovector as it stands; only the interpreter's own interrupts
    // turn a 0 into the uninitialised-interrupt vector 15.
    boot_program({0x60FE});   // bra.s *
    bus_write32(0x78, 0);
    bus_write32(0x3C, PROGRAM_HANDLER);
    hook_calls.clear();
    recomp_set_hook(0, 1);
    recomp_set_hook_callback(hook_watch);
    custom_regs.intena = 0x6000;
    custom_regs.intreq = 0x2000;
    cpu_state.int_mask = 0;
    int64_t c0 = cpu_state.cycles;
    cpu_run(1);
    EXPECT_EQ(hook_calls, std::vector<uint32_t>{0});
    EXPECT_EQ(cpu_state.int_mask, 6);
    EXPECT_EQ(bus_read32(STACK - 4), PROGRAM);
    EXPECT_GE(cpu_state.cycles, c0 + 44);
    EXPECT_EQ(cpu_state.d[2], 0u);
}

TEST_F(Dispatcher, CodeAboveChipRamIsInterpreted)
{
    // An exception vector is taken whole, so pc can lie anywhere; no hook flag or page is
    // looked up there.
    recomp_set_hook_callback(hook_watch);
    hook_calls.clear();
    recomp_clear_interpreted_counts();
    cpu_state.pc = 0xFFF00000;
    testing::internal::CaptureStderr();   // the bus reports the unmapped fetches
    cpu_run(1);
    // The first pass after the boot only charges the reset's 40 cycles: no instruction ran.
    EXPECT_EQ(cpu_state.cycles, 40);
    EXPECT_EQ(recomp_interpreted_count(0xFFF00000), 0u);
    cpu_run(1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(recomp_interpreted_count(0xFFF00000), 1u);
    EXPECT_TRUE(hook_calls.empty());
}

TEST_F(Dispatcher, OverwrittenInstructionSendsItsWholeFunctionToTheInterpreter)
{
    // LEA 3(A3),A3 becomes LEA 4(A3),A3 through the bus, which marks the page: all of the main
    // function now runs interpreted, the store routine (same bytes) still translated.
    bus_write16(LOOP + 2, 4);
    recomp_clear_interpreted_counts();
    run_program(454);
    EXPECT_EQ(bus_read32(RESULT), 0x00140000u);
    EXPECT_EQ(calls[MAIN], 0);
    EXPECT_EQ(calls[STORE_FN], 5);
    EXPECT_EQ(recomp_interpreted_count(LOOP), 5u);
    EXPECT_EQ(recomp_interpreted_count(CONT), 4u);
    EXPECT_EQ(recomp_interpreted_count(STOP_AT), 1u);
    EXPECT_EQ(recomp_interpreted_count(STORE), 0u);

    // With the bytes back it runs translated again.
    bus_write16(LOOP + 2, 3);
    cpu_state.stopped = 0;
    recomp_clear_interpreted_counts();
    run_program(454);
    EXPECT_EQ(bus_read32(RESULT), 0x000F0000u);
    EXPECT_GT(calls[MAIN], 0);
    EXPECT_EQ(recomp_interpreted_count(LOOP), 0u);
}
