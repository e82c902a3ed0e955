// Interpreter speed on a fixed 68000 program in chip RAM (moves, address arithmetic, branches,
// a DBF loop): one large interp_execute request, and single steps as the dispatcher takes them.
// Reported as instructions per second.
#include <benchmark/benchmark.h>

#include <cstring>

#include "chipset/bus.h"
#include "cpu/interp/interp.h"

namespace {

constexpr uint32_t CODE = 0x1000;
constexpr int32_t BUDGET = 2'000'000;  // cycles per benchmark iteration

// outer: lea $2000.w,a0 / lea $3000.w,a1 / moveq #63,d7
// loop:  move.l (a0)+,d0 / move.l d0,(a1)+ / move.w 4(a0),d1 / lea 2(a1),a2 / move.b d1,-(a2)
//        swap d0 / move.w d0,d2 / beq.s skip / moveq #1,d3
// skip:  dbf d7,loop / bra.s outer
const uint16_t PROGRAM[] = {
    0x41F8, 0x2000, 0x43F8, 0x3000, 0x7E3F,
    0x2018, 0x22C0, 0x3228, 0x0004, 0x45E9, 0x0002, 0x1501,
    0x4840, 0x3400, 0x6702, 0x7601,
    0x51CF, 0xFFE8, 0x60DA,
};

void load_program() {
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    uint32_t a = CODE;
    for (uint16_t w : PROGRAM) {
        bus_write16(a, w);
        a += 2;
    }
    // Source data: every other long has a zero high word, so the BEQ goes both ways.
    for (uint32_t i = 0; i < 0x200; i += 4) bus_write32(0x2000 + i, (i & 4) ? 0x00001234 : 0x56780000);
    interp_init();
    interp_set_cpu_type(INTERP_CPU_68000);
    interp.interp_cpu = InterpCpu{};
    cpu_state = CpuState{};
    interp_set_cpu_type(INTERP_CPU_68000);
    interp_set_reg(INTERP_REG_SR, 0x2700);
    interp_set_reg(INTERP_REG_SP, 0x8000);
    interp_set_reg(INTERP_REG_PC, CODE);
}

// Instructions in one budget: the program is deterministic, so single steps count them.
int64_t instructions_per_budget() {
    load_program();
    int64_t n = 0;
    for (int32_t used = 0; used < BUDGET; n++) used += interp_execute(1);
    return n;
}

void BM_InterpDirect(benchmark::State& state) {
    const int64_t per_budget = instructions_per_budget();
    load_program();
    for (auto _ : state) benchmark::DoNotOptimize(interp_execute(BUDGET));
    state.counters["instr/s"] = benchmark::Counter(double(per_budget) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InterpDirect)->Unit(benchmark::kMillisecond);

// As the dispatcher's runs call it: one instruction at a time on cpu_state, no copies.
void BM_InterpSteps(benchmark::State& state) {
    const int64_t per_budget = instructions_per_budget();
    load_program();
    for (auto _ : state) {
        for (int32_t used = 0; used < BUDGET;) used += interp_step();
    }
    state.counters["instr/s"] = benchmark::Counter(double(per_budget) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InterpSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
