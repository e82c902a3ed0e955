// The machine the save-state targets load into and their seeds are saved from: a kit disk booted
// (its program loops at 0x500), then the chips set going from the host side: a copper list, two
// sprites, a sound channel playing, both CIAs' timers and a key in the queue.
#pragma once
#include "chipset/audio.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "host/game/boot.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"
#include "tools/diskkit/diskkit.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Boots the kit disk; exits the process when it doesn't boot (the target can't run without it).
inline void fuzz_boot_machine()
{
    audio_static_init();
    const std::string path = "/tmp/vq2-fuzz-disk-" + std::to_string(getpid()) + ".adf";
    // MOVEQ #1,D0; BRA.S *
    kit_write_file(path, kit_game_adf(kit_main_program({0x70, 0x01, 0x60, 0xFE})));
    std::string error;
    const bool booted = boot_from_disk(path, error);
    std::remove(path.c_str());
    if (!booted) {
        std::fprintf(stderr, "the fuzz machine doesn't boot: %s\n", error.c_str());
        std::exit(1);
    }
}

// Sets the chips going and runs frames frames.
inline void fuzz_busy_machine(int frames)
{
    // Copper list at 0x1000: COLOR00 = 0x0F00, wait for line 0x40, COLOR00 = 0x00F0, end.
    const uint16_t copper[] = {0x0180, 0x0F00, 0x4001, 0xFFFE, 0x0180, 0x00F0, 0xFFFF, 0xFFFE};
    for (unsigned i = 0; i < sizeof copper / 2; i++) bus_write16(0x1000 + 2 * i, copper[i]);
    bus_write32(0xDFF080, 0x1000);   // COP1LC
    // Sprites 0 and 1 at 0x2000: lines 0x50-0x60, then the end of the list.
    for (uint32_t s = 0; s < 2; s++) {
        const uint32_t at = 0x2000 + 0x100 * s;
        bus_write16(at, uint16_t(0x5040 + 8 * s));
        bus_write16(at + 2, 0x6000);
        for (uint32_t line = 0; line < 16; line++) bus_write32(at + 4 + 4 * line, 0xF00F0FF0);
        bus_write32(at + 4 + 64, 0);
        bus_write32(0xDFF120 + 4 * s, at);   // SPRxPT
    }
    // Channel 0 plays a square wave from 0x3000.
    for (uint32_t i = 0; i < 32; i++) bus_write8(0x3000 + i, i < 16 ? 0x60 : 0xA0);
    bus_write32(0xDFF0A0, 0x3000);   // AUD0LC
    bus_write16(0xDFF0A4, 16);       // AUD0LEN (words)
    bus_write16(0xDFF0A6, 300);      // AUD0PER
    bus_write16(0xDFF0A8, 48);       // AUD0VOL
    bus_write16(0xDFF09A, 0xC080);   // INTENA: master and AUD0
    bus_write16(0xDFF096, 0x83A1);   // DMACON: DMAEN, copper, bitplanes, sprites, AUD0
    // CIA-A timer A continuous with latch 0x1234, CIA-B timer B one-shot.
    bus_write8(0xBFE401, 0x34);
    bus_write8(0xBFE501, 0x12);
    bus_write8(0xBFEE01, 0x01);
    bus_write8(0xBFD600, 0x00);
    bus_write8(0xBFD700, 0x40);
    bus_write8(0xBFDF00, 0x09);
    cia_queue_key(0x45, true);
    cia_queue_key(0x45, false);
    for (int i = 0; i < frames; i++) chip_run_frame();
}

// Puts the machine back to a state saved earlier by this process, as the loader's own restore
// does: the body read straight from the bytes (no header checks, no backup), then the work a
// whole load drops.
inline void fuzz_restore_machine(const std::vector<uint8_t>& state)
{
    StateStream r = state_stream_reader(state.data(), state.size());
    r.pos = STATE_HEADER_SIZE;
    state_transfer_body(r);
    if (!r.ok) {
        std::fputs("the fuzz machine's own state doesn't restore\n", stderr);
        std::abort();
    }
    cia_state_loaded();
    audio_state_loaded();
    wide_state_loaded();
}
