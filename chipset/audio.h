// Paula's four sound channels: AUD0-AUD3 registers, channel DMA through DMACON, sample fetches
// from chip RAM, the channel interrupts, and a 192 kHz stereo mix one raster line at a time.
// Added beyond the hardware: a ring-out that lets a cut-off sound fade, and a 6 s history of
// the raw mix for the pause menu's preview. Not modelled: ADKCON modulation, CPU-driven
// playback with interrupts per word (AUDxDAT only holds a level while DMA is off).
#pragma once
#include <cstdint>

#include "chipset/chip_hooks.h"

struct StateStream;

// Time is counted in Paula clocks: 3546895 a second (PAL colour clock).
constexpr double AUDIO_PAULA_CLOCK = 3546895.0;
constexpr double AUDIO_CLOCKS_PER_LINE_PAL = 3546895.0 / 15650.0;    // 226.63865814696484
constexpr double AUDIO_CLOCKS_PER_LINE_NTSC = 3546895.0 / 15780.0;   // 224.77154626108998
constexpr int AUDIO_MIX_RATE = 192000;
constexpr double AUDIO_CLOCKS_PER_SLOT = 3546895.0 / 192000.0;       // 18.473411458333334
constexpr int AUDIO_MIN_PERIOD = 124;                                // any AUDxPER below counts as 124
constexpr int AUDIO_HISTORY_LENGTH = 1152000;                        // 6 s at 192 kHz

// One channel, 48 bytes; the save state stores the four records as they sit in memory.
struct AudioChannel {
    uint32_t location;         // AUDxLCH/AUDxLCL ($0A0/$0A2 + 16x): sample start
    uint16_t length;           // AUDxLEN ($0A4): words, 0 = 65536
    uint16_t period;           // AUDxPER ($0A6): Paula clocks per byte
    uint16_t volume;           // AUDxVOL ($0A8): 0-64
    uint8_t gap0[2];
    uint32_t pointer;          // next word to fetch (even)
    uint32_t words_left;       // words to fetch before the next reload
    uint8_t dma_on;            // 1 while the channel's DMA runs
    uint8_t gap1;
    uint16_t data;             // AUDxDAT: the word playing, high byte first
    int32_t low_byte_played;   // 1: the low byte plays; the next boundary fetches a word
    uint8_t gap2[4];
    double countdown;          // clocks to the next byte boundary
    int8_t sample;             // the byte output now
    uint8_t gap3[7];
};
static_assert(sizeof(AudioChannel) == 48, "AudioChannel is stored raw in save states");

// A fading copy of a channel's last waveform cycle, mixed into that channel (not saved).
struct AudioRingOut {
    uint8_t active;
    int8_t wave[64];        // one captured cycle
    int32_t cycle_length;   // 1-64 bytes
    int32_t position;       // index into wave
    double countdown;       // clocks to the next ring-out byte
    double period;          // clocks per ring-out byte
    double gain;            // starts at 1.0
    double decay;           // factor on gain at each byte
    int32_t volume;         // the channel's volume at capture
};


// Paula's sound half: the channels with their ring-outs, the mixer's slot and the raw mix's history.
struct Paula {
    AudioChannel channels[4];
    AudioRingOut ring_outs[4];
    int32_t irq_delay[4];         // lines until a DMA start's interrupt (0 = none)
    double sample_phase;          // clocks accumulated into the current 192 kHz slot
    double channel_sums[4];       // per channel: output value x clocks in this slot
    int8_t recent_samples[4][128];   // last bytes stepped to, ring per channel
    int32_t recent_positions[4];
    int32_t line_count;           // lines stepped since start-up (the log's clock)
    uint8_t in_dma_start;         // a DMA start runs its first reload and fetch
    uint8_t log_on;               // "VQ2_AUDIOLOG" set: log lines on standard output
    // The raw 192 kHz mix of the last 6 s (left = channels 0 and 3, right = 1 and 2).
    int32_t history_position;     // next slot
    int32_t history_filled;       // samples written, at most AUDIO_HISTORY_LENGTH
    float history_left[AUDIO_HISTORY_LENGTH];
    float history_right[AUDIO_HISTORY_LENGTH];
};
extern Paula paula;

// Start-up: reads the log switch.
void audio_static_init();
// Boot: every channel stopped, no DMA, no pending or delayed interrupt, no ring-out.
void audio_reset();

// A write to a custom register in $0A0-$0DF (AUDxLCH ... AUDxDAT), after it was stored.
void audio_write_register(uint32_t offset, uint16_t value);
// DMACON changed from old_value to new_value (both after SET/CLR): channels start and stop.
void audio_dmacon_changed(uint16_t old_value, uint16_t new_value);
void audio_set_dma_start_hook(AudioDmaStartHook hook);

// Restart a channel at its location and length, and signal its interrupt.
void audio_channel_reload(int channel);
// Start a ring-out from the channel's recent output when it holds a clear waveform cycle.
void audio_ring_out_capture(int channel);

// One raster line of sound: delayed interrupts, the channels, the mix into the output stage.
void audio_step_line();

// The sound save section: the four channels, the slot phase and the channel sums. A read takes
// the section only when all of it is there and valid, else fails the stream.
void audio_state_transfer(StateStream& s);
// After a whole state has loaded: no delayed interrupt, no ring-out, an empty output ring.
void audio_state_loaded();
