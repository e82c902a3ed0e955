// Dispatcher speed per raster line (cpu_run of 454 cycles) on a four-instruction 68000 loop that
// ends in JMP (A0): run interpreted (hook, translation and statistic tests per instruction), as
// one translated host function that leaves through the dispatcher every pass, and by the
// interpreter alone in 454-cycle requests, the figure the interpreted line is held against.
// Reported as 68000 instructions per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/interp/interp.h"
#include "cpu/recomp/code_image.h"
#include "base/checksum.h"

namespace {

constexpr uint32_t CODE = 0x1000;
constexpr int32_t LINE_CYCLES = 454;
constexpr int64_t PASS_CYCLES = 24;   // MOVEQ 4, MOVE.W 4, LEA 8, JMP 8

// loop: moveq #1,d0 / move.w d0,d1 / lea 2(a1),a1 / jmp (a0)
const std::vector<uint8_t> PROGRAM = {0x70, 0x01, 0x32, 0x00, 0x43, 0xE9, 0x00, 0x02, 0x4E, 0xD0};

void loop_function()
{
    CpuState& c = cpu_state;
    switch (c.pc) {
    case 0x1000: goto i1000;
    case 0x1002: goto i1002;
    case 0x1004: goto i1004;
    case 0x1008: goto i1008;
    default: c.fallback = 1; return;
    }
i1000:
    c.cycles += 4;
    c.d[0] = 1;
    c.n = 0;
    c.z = 0;
    c.v = c.c = 0;
i1002:
    c.cycles += 4;
    c.d[1] = (c.d[1] & 0xFFFF0000u) | (c.d[0] & 0xFFFF);
    c.n = 0;
    c.z = (c.d[0] & 0xFFFF) == 0;
    c.v = c.c = 0;
i1004:
    c.cycles += 8;
    c.a[1] += 2;
i1008:
    c.cycles += 8;
    c.pc = c.a[0] & 0xFFFFFF;
}

InstructionMapEntry loop_map[4];
CodeImage loop_image;

bool read_program(std::vector<uint8_t>& bytes)
{
    bytes = PROGRAM;
    return true;
}
bool read_nothing(int32_t, std::vector<uint8_t>&) { return false; }

void boot(bool translated)
{
    const uint32_t lengths[] = {2, 2, 4, 2};
    uint32_t offset = 0;
    for (int i = 0; i < 4; i++) {
        loop_map[i] = {CODE + offset, lengths[i], loop_function, recomp_fnv1a(&PROGRAM[offset], lengths[i]), 0};
        offset += lengths[i];
    }
    loop_image = {CODE_IMAGE_MAIN_PROGRAM, CODE, uint32_t(PROGRAM.size()), host_crc32(PROGRAM.data(), PROGRAM.size()),
                  loop_map, 4, 0};
    recomp_set_image_table(translated ? &loop_image : nullptr, translated ? 1 : 0);
    recomp_set_image_source({read_program, read_nothing});
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    std::memcpy(chip_ram + CODE, PROGRAM.data(), PROGRAM.size());
    custom_regs.intena = 0;
    recomp_start(CODE, 0x8000);
    cpu_state.a[0] = CODE;
    cpu_state.a[1] = 0x20000;
}

void run_lines(benchmark::State& state, bool translated)
{
    boot(translated);
    int64_t start = cpu_state.cycles;
    for (auto _ : state) {
        cpu_run(LINE_CYCLES);
        cpu_state.a[1] = 0x20000;
    }
    state.SetItemsProcessed((cpu_state.cycles - start) / PASS_CYCLES * 4);
    recomp_clear_images();
}

// The same loop in the interpreter without the dispatcher, one 454-cycle request per line.
void BM_InterpreterLine(benchmark::State& state)
{
    boot(false);
    interp_set_reg(INTERP_REG_SR, 0x2700);
    interp_set_reg(INTERP_REG_SP, 0x8000);
    interp_set_reg(INTERP_REG_PC, CODE);
    interp_set_reg(INTERP_REG_A0, CODE);
    interp_execute(1);   // the reset's cycles
    int64_t cycles = 0;
    for (auto _ : state) {
        interp_set_reg(INTERP_REG_A0 + 1, 0x20000);
        cycles += interp_execute(LINE_CYCLES);
    }
    state.SetItemsProcessed(cycles / PASS_CYCLES * 4);
    recomp_clear_images();
}

void BM_DispatchInterpretedLine(benchmark::State& state) { run_lines(state, false); }
void BM_DispatchTranslatedLine(benchmark::State& state) { run_lines(state, true); }

}  // namespace

BENCHMARK(BM_InterpreterLine);
BENCHMARK(BM_DispatchInterpretedLine);
BENCHMARK(BM_DispatchTranslatedLine);
BENCHMARK_MAIN();
