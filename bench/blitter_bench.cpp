// Cost of whole frames of the chipset (no CPU code): an empty frame, and a frame whose copper
// list starts a full-screen blit and changes colours and scroll on 200 lines.
#include <benchmark/benchmark.h>

#include "chipset/blitter.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/custom.h"

namespace {

constexpr uint32_t LIST = 0x70000;

void put_word(uint32_t& at, uint16_t w)
{
    chip_ram[at] = uint8_t(w >> 8);
    chip_ram[at + 1] = uint8_t(w);
    at += 2;
}

void reg(uint16_t offset, uint16_t value) { chip_write_register(offset, value); }

void point_copper_at_list()
{
    reg(REG_COP1LCH, uint16_t(LIST >> 16));
    reg(REG_COP1LCL, uint16_t(LIST));
    reg(REG_DMACON, 0x8280);
}

void BM_EmptyFrame(benchmark::State& state)
{
    chip_reset();
    uint32_t at = LIST;
    put_word(at, 0xFFFF);
    put_word(at, 0xFFFE);
    point_copper_at_list();
    for (auto _ : state) chip_run_frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Line 0: a cookie-cut blit over a 320 x 256 screen of 4 interleaved planes (20 words x 1024
// rows, A B C D, shifted); lines $2C-$F3: a WAIT and three MOVEs on each.
void BM_BlitAndCopperFrame(benchmark::State& state)
{
    chip_reset();
    for (uint32_t a = 0x10000; a < 0x68000; a++) chip_ram[a] = uint8_t(a * 2654435761u >> 24);
    reg(0x02E, 0x0002);   // COPCON: CDANG, the copper may start blits
    reg(REG_BLTCON0, 0x7FCA);
    reg(REG_BLTCON1, 0x7000);
    reg(REG_BLTAFWM, 0xFFFF);
    reg(REG_BLTALWM, 0x0000);
    uint32_t at = LIST;
    const uint16_t pointers[4][2] = {{REG_BLTAPTH, 0x0001}, {REG_BLTBPTH, 0x0002}, {REG_BLTCPTH, 0x0004},
                                     {REG_BLTDPTH, 0x0004}};
    for (const auto& p : pointers) {
        put_word(at, p[0]);
        put_word(at, p[1]);
        put_word(at, uint16_t(p[0] + 2));
        put_word(at, 0x0000);
    }
    put_word(at, REG_BLTSIZE);
    put_word(at, 0x0014);   // 1024 rows of 20 words
    for (int line = 0x2C; line < 0x2C + 200; line++) {
        put_word(at, uint16_t(line << 8 | 0x01));
        put_word(at, 0xFFFE);
        put_word(at, REG_COLOR00);
        put_word(at, uint16_t(line * 0x111));
        put_word(at, uint16_t(REG_COLOR00 + 2));
        put_word(at, uint16_t(~line * 0x111));
        put_word(at, REG_BPLCON1);
        put_word(at, uint16_t(line & 0xFF));
    }
    put_word(at, 0xFFFF);
    put_word(at, 0xFFFE);
    point_copper_at_list();
    for (auto _ : state) chip_run_frame();
}
BENCHMARK(BM_BlitAndCopperFrame)->Unit(benchmark::kMicrosecond);

// The blit alone, for the cost per word.
void BM_FullScreenBlit(benchmark::State& state)
{
    chip_reset();
    reg(REG_BLTCON0, 0x7FCA);
    reg(REG_BLTCON1, 0x7000);
    reg(REG_BLTAFWM, 0xFFFF);
    reg(REG_BLTALWM, 0x0000);
    for (auto _ : state) {
        for (uint16_t p : {REG_BLTAPTL, REG_BLTBPTL, REG_BLTCPTL, REG_BLTDPTL}) reg(p, 0);
        reg(REG_BLTAPTH, 0x0001);
        reg(REG_BLTBPTH, 0x0002);
        reg(REG_BLTCPTH, 0x0004);
        reg(REG_BLTDPTH, 0x0004);
        reg(REG_BLTSIZE, 0x0014);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1024 * 20);
}
BENCHMARK(BM_FullScreenBlit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
