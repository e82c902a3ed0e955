// Interpreter speed on loops of arithmetic and logic, shifts and rotates, bit operations, and
// multiply and divide, each in chip RAM and run by one large interp_execute request. Reported
// as instructions per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <span>

#include "chipset/bus.h"
#include "cpu/interp/interp.h"

namespace {

constexpr uint32_t CODE = 0x1000;
constexpr int32_t BUDGET = 2'000'000;  // cycles per benchmark iteration

// lea $2000,a0 / moveq #63,d7 / move.l #$12345678,d0 / moveq #5,d1
// loop: add.l (a0)+,d0 / sub.w d1,d0 / eor.l d0,d2 / andi.w #$7FFF,d2 / or.l d2,d3 / cmp.l d3,d0
//       addq.l #1,d4 / neg.l d4 / addx.l d1,d6 / subi.w #3,d6 / tst.b d0 / dbf d7,loop / bra.s
const uint16_t ARITH[] = {0x41F8, 0x2000, 0x7E3F, 0x203C, 0x1234, 0x5678, 0x7205, 0xD098, 0x9041, 0xB182,
                          0x0242, 0x7FFF, 0x8682, 0xB083, 0x5284, 0x4484, 0xDD81, 0x0446, 0x0003, 0x4A00,
                          0x51CF, 0xFFE4, 0x60D2};
// moveq #63,d7 / move.l #$12345678,d0 / moveq #5,d1
// loop: lsl.l #3,d0 / asr.w d1,d2 / rol.l #1,d3 / roxr.w #2,d4 / lsr.l d1,d0 / asl.w #1,d5
//       ror.b d1,d6 / dbf d7,loop / bra.s
const uint16_t SHIFTS[] = {0x7E3F, 0x203C, 0x1234, 0x5678, 0x7205, 0xE788, 0xE262, 0xE39B, 0xE454,
                           0xE2A8, 0xE345, 0xE23E, 0x51CF, 0xFFF0, 0x60E2};
// lea $3000,a1 / moveq #63,d7
// loop: btst d7,d0 / bset #3,d2 / bchg d7,(a1) / bclr d7,d3 / btst #1,(a1) / dbf d7,loop / bra.s
const uint16_t BITS[] = {0x43F8, 0x3000, 0x7E3F, 0x0F00, 0x08C2, 0x0003, 0x0F51,
                         0x0F83, 0x0811, 0x0001, 0x51CF, 0xFFF0, 0x60E6};
// moveq #63,d7 / move.l #$123456,d0
// loop: move.w d7,d1 / addq.w #1,d1 / mulu.w d1,d2 / muls.w #-3,d3 / move.l d0,d5 / divu.w d1,d5
//       move.l d0,d6 / divs.w #-7,d6 / dbf d7,loop / bra.s
const uint16_t MULDIV[] = {0x7E3F, 0x203C, 0x0012, 0x3456, 0x3207, 0x5241, 0xC4C1, 0xC7FC, 0xFFFD,
                           0x2A00, 0x8AC1, 0x2C00, 0x8DFC, 0xFFF9, 0x51CF, 0xFFEA, 0x60DE};

void load_program(std::span<const uint16_t> program) {
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    uint32_t a = CODE;
    for (uint16_t w : program) {
        bus_write16(a, w);
        a += 2;
    }
    for (uint32_t i = 0; i < 0x100; i += 4) bus_write32(0x2000 + i, 0x01234567u * (i + 1));
    interp_init();
    interp.interp_cpu = InterpCpu{};
    cpu_state = CpuState{};
    interp_set_cpu_type(INTERP_CPU_68000);
    interp_set_reg(INTERP_REG_SR, 0x2700);
    interp_set_reg(INTERP_REG_SP, 0x8000);
    interp_set_reg(INTERP_REG_PC, CODE);
}

// Instructions in one budget: the programs are deterministic, so single steps count them.
int64_t instructions_per_budget(std::span<const uint16_t> program) {
    load_program(program);
    int64_t n = 0;
    for (int32_t used = 0; used < BUDGET; n++) used += interp_execute(1);
    return n;
}

void run(benchmark::State& state, std::span<const uint16_t> program) {
    const int64_t per_budget = instructions_per_budget(program);
    load_program(program);
    for (auto _ : state) benchmark::DoNotOptimize(interp_execute(BUDGET));
    state.counters["instr/s"] =
        benchmark::Counter(double(per_budget) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_InterpArithmetic(benchmark::State& state) { run(state, ARITH); }
void BM_InterpShifts(benchmark::State& state) { run(state, SHIFTS); }
void BM_InterpBitOperations(benchmark::State& state) { run(state, BITS); }
void BM_InterpMultiplyDivide(benchmark::State& state) { run(state, MULDIV); }
BENCHMARK(BM_InterpArithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpShifts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpBitOperations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpMultiplyDivide)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
