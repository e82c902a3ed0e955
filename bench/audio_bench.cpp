// One PAL frame of sound (313 lines): the four channels mixed at 192 kHz, filtered, decimated
// to 48 kHz and drained from the output ring, as the frame runner and host do it.
#include "chipset/audio.h"
#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/cia.h"
#include "chipset/custom.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void start_four_channels(bool led_on)
{
    custom_regs.pal = 1;
    cia_reset();
    cia_write_register(0, 2, 0x03);
    cia_write_register(0, 0, led_on ? 0x00 : 0x02);
    audio_reset();
    audio_configure(AudioConfig{0, 0.7f, 1.0f, 1});
    // A different waveform and period per channel, looping 2 KB samples.
    for (int c = 0; c < 4; c++) {
        uint32_t base = 0x20000 + uint32_t(c) * 0x800;
        for (int i = 0; i < 0x800; i++) chip_ram[base + uint32_t(i)] = uint8_t(int8_t(100 * std::sin(i * (c + 1) * 0.049)));
        uint32_t reg = 0xA0 + 16 * uint32_t(c);
        chip_write_register(reg + 0, uint16_t(base >> 16));
        chip_write_register(reg + 2, uint16_t(base));
        chip_write_register(reg + 4, 0x400);
        static const uint16_t periods[4] = {124, 214, 339, 428};
        chip_write_register(reg + 6, periods[c]);
        chip_write_register(reg + 8, 48);
    }
    chip_write_register(REG_DMACON, 0x820F);
}

void audio_frame(benchmark::State& state)
{
    start_four_channels(state.range(0) != 0);
    std::vector<float> out(2 * 2048);
    for (auto _ : state) {
        for (int line = 0; line < 313; line++) audio_step_line();
        benchmark::DoNotOptimize(audio_pop_frames(out.data(), 2048));
    }
    // The raw mix's history is read only by the pause menu's preview: without a reader the
    // optimiser could drop the line step's stores into it.
    benchmark::DoNotOptimize(paula.history_left);
    benchmark::DoNotOptimize(paula.history_right);
    chip_write_register(REG_DMACON, 0x000F);
    state.SetLabel(state.range(0) ? "LED filter on" : "LED filter off");
}

}  // namespace

BENCHMARK(audio_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
