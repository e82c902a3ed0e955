// The chipset's ties to the layers above: the CPU it runs one slice per raster line, and the
// host's tools on its paths. A plain function pointer each, tested once where it is called.
#pragma once
#include <cstdint>

// The CPU as the chipset runs it; cpu/cpu.cpp fills it in before main wherever it is linked.
// Without a CPU each slice passes with no code run.
struct ChipCpu {
    void (*run)(int32_t cycles);     // runs at least `cycles` cycles (cpu_run)
    void (*yield)();                 // running code looks at interrupts within the line (cpu_yield)
    int32_t (*cycles_in_slice)();    // cycles run so far in the current slice
    uint32_t (*pc)();                // program counter of the running code, for log lines
};

// A write to the watched word (the CPU's or the blitter's), the value as written.
using BusWatchHook = void (*)(uint32_t address, uint16_t value, bool from_blitter);
// A chip-RAM write into a word marked in bus.record_map (24-bit address of its first byte).
using BusRecordHook = void (*)(uint32_t address);
// Each register write before it takes effect, from_copper set for the copper's MOVEs.
using CustomWriteHook = void (*)(uint32_t offset, uint16_t value, bool from_copper);
// The start of a blit, with the registers as written.
using BlitterHook = void (*)();
// A channel's DMA start with (channel, location, length).
using AudioDmaStartHook = void (*)(int channel, uint32_t location, uint16_t length);

// One record outside the machine's state: it names code of the layers above, and a load never
// replaces it. The host's hooks are null when unused; the CPU is never null.
struct ChipHooks {
    ChipCpu cpu;                        // an idle CPU until the CPU installs itself
    BusWatchHook bus_watch;             // the developer's watched word (bus.watch_address)
    BusRecordHook bus_record;           // the record tool's code writes
    CustomWriteHook custom_write;       // the frame trace's register log
    BlitterHook blitter_trace;          // the frame trace's blit log
    // The wide view's note: runs after blitter.skip_address has been cleared and may set it
    // for this blit.
    BlitterHook blitter_parallax;
    AudioDmaStartHook dma_start;        // the host's sound counters
};
extern ChipHooks chip_hooks;
