// Cost of one raster line of the display: line start (sprite DMA and rendering), the copper's
// catch-ups and the line end, over whole 313-line frames. Reported per line.
#include <benchmark/benchmark.h>

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "chipset/sprite.h"

#include <cstring>

namespace {

void reg(uint16_t offset, uint16_t value) { chip_write_register(offset, value); }

// A 320 x 256 screen of random-looking bitplanes, each plane's row shown on every line
// (modulo -40), and two sprites 64 lines high driven by DMA.
void set_up_screen(uint16_t bplcon0, uint16_t ddfstrt, uint16_t ddfstop)
{
    std::memset(custom_regs.reg, 0, sizeof custom_regs.reg);
    sprite_reset();
    uint32_t seed = 12345;
    for (uint32_t a = 0x10000; a < 0x20000; a++) {
        seed = seed * 1103515245u + 12345u;
        chip_ram[a] = uint8_t(seed >> 16);
    }
    // Sprite lists at $30000 and $30200: VSTART $60, VSTOP $A0, then the end.
    for (uint32_t list : {0x30000u, 0x30200u}) {
        std::memset(chip_ram + list, 0x5A, 0x200);
        uint8_t control[4] = {0x60, uint8_t(list == 0x30000 ? 0x50 : 0x58), 0xA0, 0x00};
        std::memcpy(chip_ram + list, control, 4);
        std::memset(chip_ram + list + 4 + 64 * 4, 0, 4);
    }
    reg(REG_DIWSTRT, 0x2C81);
    reg(REG_DIWSTOP, 0x2CC1);
    reg(REG_DDFSTRT, ddfstrt);
    reg(REG_DDFSTOP, ddfstop);
    reg(REG_BPLCON0, bplcon0);
    reg(REG_BPLCON1, 0x0033);
    reg(REG_BPLCON2, 0x0024);
    int bytes = (bplcon0 & 0x8000) ? 80 : 40;
    reg(REG_BPL1MOD, uint16_t(-bytes));
    reg(REG_BPL2MOD, uint16_t(-bytes));
    for (int i = 0; i < 32; i++) reg(uint16_t(REG_COLOR00 + 2 * i), uint16_t(i * 0x111 + 0x123));
    reg(REG_DMACON, 0x83A0);
}

void start_frame()
{
    sprite_frame_reset();
    for (int plane = 0; plane < 6; plane++) {
        reg(uint16_t(REG_BPL1PTH + 4 * plane), 0x0001);
        reg(uint16_t(REG_BPL1PTH + 4 * plane + 2), uint16_t(plane * 0x2000));
    }
    for (int n = 0; n < 2; n++) {
        reg(uint16_t(REG_SPR0PTH + 4 * n), 0x0003);
        reg(uint16_t(REG_SPR0PTH + 4 * n + 2), uint16_t(n * 0x200));
    }
}

// copper_moves: colour writes per line, evenly spread over the line as a copper list would.
void run_frames(benchmark::State& state, int copper_moves)
{
    int lines = 0;
    for (auto _ : state) {
        start_frame();
        for (int line = 0; line < 313; line++) {
            display_line_start(line);
            for (int m = 0; m < copper_moves; m++) {
                int position = 0x30 + m * (0xD8 - 0x30) / copper_moves;
                display_catch_up(position);
                reg(uint16_t(REG_COLOR00 + 2 * (m & 15)), uint16_t(line + m));
            }
            display_line_end();
        }
        lines += 313;
        benchmark::DoNotOptimize(display.frame);
    }
    // Seconds per raster line (printed with an SI prefix, e.g. 250n).
    state.counters["time_per_line"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DisplayLine(benchmark::State& state, uint16_t bplcon0, uint16_t ddfstrt, uint16_t ddfstop, int copper_moves)
{
    set_up_screen(bplcon0, ddfstrt, ddfstop);
    run_frames(state, copper_moves);
}

}  // namespace

BENCHMARK_CAPTURE(BM_DisplayLine, lores_5_planes, 0x5200, 0x38, 0xD0, 0);
BENCHMARK_CAPTURE(BM_DisplayLine, lores_5_planes_16_copper_colours, 0x5200, 0x38, 0xD0, 16);
BENCHMARK_CAPTURE(BM_DisplayLine, dual_playfield, 0x6600, 0x38, 0xD0, 0);
BENCHMARK_CAPTURE(BM_DisplayLine, ham6, 0x6A00, 0x38, 0xD0, 0);
BENCHMARK_CAPTURE(BM_DisplayLine, hires_4_planes, 0xC200, 0x3C, 0xD4, 0);

BENCHMARK_MAIN();
