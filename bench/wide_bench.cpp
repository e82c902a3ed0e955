// The wide view per frame: wide_end_tick (history, publishing, the parallax origin search) and
// wide_render at 368 and 512 columns with smooth motion, on a busy level: a 288 x 208 window
// of random tiles with a starry parallax in plane 5, a status display of sprites along its top,
// 32 masked 32 x 32 objects a tick in and beside the view, and the camera moving 2 pixels a
// tick. The origin comes from the tick's parallax blit, or, in the "no_blit" case, from the
// check around the last origin.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "game/game_addresses.h"
#include "host/wide/wide.h"
#include "host/wide/wide_internal.h"

namespace {

constexpr uint32_t MAP = 0x30000, BPL5 = 0x70000, OBJECTS = 0x60000;
constexpr int WINDOW_X = 0x91, WINDOW_Y = 0x2C, WINDOW_WIDTH = 288;

uint32_t next(uint32_t& s)
{
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

void write16(uint32_t a, uint16_t v)
{
    chip_ram[a] = uint8_t(v >> 8);
    chip_ram[a + 1] = uint8_t(v);
}

struct Scene {
    int tick = 0;
    int camera_x = 400;
    bool blit = true;
};

// Game memory and the display as the game leaves them: map, tiles, parallax bitmap, the
// window's plane 5 from bitmap column (camera / 2) row 20, the latch of a five-plane display.
void set_up(Scene& s)
{
    wide_reset();
    wide_set_supported(true);
    wide_set_extra_columns(112);
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    uint32_t seed = 99;
    for (uint32_t cell = 0; cell < 128 * 20; cell++) write16(MAP + 2 * cell, uint16_t(next(seed) % 8));
    for (uint32_t a = game_tile_graphics; a < game_tile_graphics + 8 * 128; a += 2) write16(a, uint16_t(next(seed)));
    for (uint32_t i = 0; i < game_parallax_bitmap_bytes; i++)
        chip_ram[game_parallax_bitmap + i] = uint8_t(next(seed) & next(seed) & next(seed));
    // Objects: 32 x 32, four planes and a round-ish mask.
    for (uint32_t a = OBJECTS; a < OBJECTS + 4 * 128; a += 2) write16(a, uint16_t(next(seed)));
    for (uint32_t k = 0; k < 32; k++) {
        write16(OBJECTS + 0x400 + 4 * k, k < 4 || k > 27 ? 0x0FFF : 0xFFFF);
        write16(OBJECTS + 0x402 + 4 * k, k < 4 || k > 27 ? 0xFFF0 : 0xFFFF);
    }
    write16(game_map_width, 128);
    chip_ram[game_map_ptr + 1] = MAP >> 16;
    write16(game_map_ptr + 2, uint16_t(MAP));
    write16(game_parallax_mode, game_parallax_mode_half);
    for (int r = 0; r < DISPLAY_HEIGHT; r++)
        for (int n = 0; n < 32; n++) display.line_palette[r * 32 + n] = uint16_t(n * 0x111 + r);
    // The status display: sprite pixels marked as such in the window's top 16 lines, which every
    // render moves out to the sides.
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < WINDOW_WIDTH; c += 3)
            display.sprite_pixels[(WINDOW_Y + r - DISPLAY_FIRST_LINE) * DISPLAY_WIDTH + WINDOW_X - DISPLAY_FIRST_POS + c] =
                WIDE_STATUS_SPRITE | 17;
    DisplayFrameLatch& l = display.frame_latch;
    l = DisplayFrameLatch{};
    l.first_line = WINDOW_Y;
    l.bplpt[4] = BPL5;
    l.bplcon0 = 0x5200;
    l.diwstrt = WINDOW_Y << 8 | WINDOW_X;
    l.diwstop = 0xFC00 | ((WINDOW_X + WINDOW_WIDTH) & 0xFF);
    l.ddfstrt = 0x38;
    l.ddfstop = 0xD0;
}

// One emulated frame's worth of what the wide view sees: the display showing the camera of two
// ticks back, the parallax blit, the captures, the camera words.
void game_frame(Scene& s)
{
    s.tick++;
    s.camera_x += 2;
    // The picture on screen is the one drawn two ticks before, with that tick's parallax blit.
    auto origin_x = [](int camera) { return 64 + camera / 2; };
    const int shown = origin_x(s.camera_x - 4), ox = origin_x(s.camera_x);
    for (int r = 0; r < 208; r++) {
        uint8_t* bits = display.plane_bits + (WINDOW_Y + r - DISPLAY_FIRST_LINE) * DISPLAY_WIDTH + WINDOW_X - DISPLAY_FIRST_POS;
        for (int c = 0; c < WINDOW_WIDTH; c++) {
            const int x = (shown + c) & 511;
            const int p5 = (chip_ram[game_parallax_bitmap + uint32_t(20 + r) * 64 + uint32_t(x >> 3)] >> (7 - (x & 7))) & 1;
            bits[c] = uint8_t((bits[c] & 15) | p5 << 4);
        }
    }
    if (s.blit) {
        // The blit that made plane 5: A at bitmap row 20, D at BPL5PT, so that the origin
        // window_x - (2 x DDFSTRT + 17 + shift) + 8 x (A & 63) = 16 - shift + 8 x (A & 63) is ox.
        const int t = ox - 16, word = (t + 15) / 16, shift = 16 * word - t;
        const uint32_t a = game_parallax_bitmap + 20 * 64 + uint32_t(2 * word) % 64;
        custom_regs.reg[REG_BLTCON0 >> 1] = uint16_t(shift << 12 | 0x09F0);
        custom_regs.reg[REG_BLTSIZE >> 1] = 208 << 6 | 19;
        custom_regs.reg[REG_BLTAPTH >> 1] = uint16_t(a >> 16);
        custom_regs.reg[REG_BLTAPTL >> 1] = uint16_t(a);
        custom_regs.reg[REG_BLTDPTH >> 1] = uint16_t(BPL5 >> 16);
        custom_regs.reg[REG_BLTDPTL >> 1] = uint16_t(BPL5);
        wide_note_parallax_blit();
    }
    for (int n = 0; n < 32; n++) {
        WideCapture c{OBJECTS, OBJECTS + 0x400, s.camera_x - 100 + 16 * n, 20 + 5 * n, 2, 32, 0, n % 5, 0};
        wide_push_capture(c);
    }
    write16(game_scroll_x, uint16_t(s.camera_x));
    write16(game_scroll_y, 0);
}

// The scene set up and run for a few ticks, so that both published frames are ready.
void start(Scene& s)
{
    set_up(s);
    for (int t = 0; t < 8; t++) {
        game_frame(s);
        wide_end_tick();
    }
}

void wide_end_tick_bench(benchmark::State& state, bool blit)
{
    Scene s;
    s.blit = blit;
    start(s);
    for (auto _ : state) {
        state.PauseTiming();
        game_frame(s);
        state.ResumeTiming();
        wide_end_tick();
    }
    if (!wide_state.frame_cur.view.origin_known) state.SkipWithError("no parallax origin");
    if (blit != (wide_blit_into(BPL5) != nullptr)) state.SkipWithError("the origin did not come the expected way");
}

void wide_render_bench(benchmark::State& state, int width)
{
    Scene s;
    start(s);
    std::vector<uint32_t> out(size_t(width) * WIDE_HEIGHT);
    for (auto _ : state) {
        if (!wide_render(out.data(), width, 0.5, true)) state.SkipWithError("no wide picture");
        benchmark::DoNotOptimize(out.data());
    }
}

// The whole wide view of one presented frame: the tick and a render at 512.
void wide_frame_bench(benchmark::State& state)
{
    Scene s;
    start(s);
    std::vector<uint32_t> out(size_t(WIDE_MAX_WIDTH) * WIDE_HEIGHT);
    for (auto _ : state) {
        state.PauseTiming();
        game_frame(s);
        state.ResumeTiming();
        wide_end_tick();
        wide_render(out.data(), WIDE_MAX_WIDTH, 0.5, true);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK_CAPTURE(wide_end_tick_bench, blit, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wide_end_tick_bench, no_blit, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wide_render_bench, w368, 368)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wide_render_bench, w512, 512)->Unit(benchmark::kMicrosecond);
BENCHMARK(wide_frame_bench)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
