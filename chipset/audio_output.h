// The analogue side of the Amiga's sound output: the model's fixed low-pass, the switchable
// "LED" filter, a DC blocker, 4:1 decimation from the 192 kHz mix to 48 kHz, stereo blend and
// gain, and the ring the host drains. Also the pause menu's live preview of the last mix.
// Not modelled: anything after the output jacks (amplifier, speakers).
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

constexpr int AUDIO_OUTPUT_RATE = 48000;   // frames a second handed to the host
constexpr int AUDIO_RING_FRAMES = 32768;   // at most 32767 frames wait
constexpr int AUDIO_FIR_TAPS = 128;

// Sound settings in force.
struct AudioConfig {
    int32_t model;        // 0 Amiga 500, 1 Amiga 1200, 2 unfiltered; other values act as 0
    float stereo_blend;   // 1.0 channels apart ... 0.0 mono
    float gain;           // output gain
    uint8_t ring_out;     // 1: cut-off sounds ring out
};

// Second-order section, normalised by a0.
struct AudioBiquad {
    double b0, b1, b2, a1, a2;
};

// One filter chain's memory (left and right run alike).
struct AudioFilterState {
    double lowpass_l, dc_l;
    double biquad_l[4];   // x1, x2, y1, y2
    double lowpass_r, dc_r;
    double biquad_r[4];
    // 128-entry rings with every sample stored twice (at i and i + 128), so 128 consecutive
    // entries from history_pos are the last 128 samples in order.
    float history_l[2 * AUDIO_FIR_TAPS];
    float history_r[2 * AUDIO_FIR_TAPS];
    int32_t history_pos;      // 0-127, next index to write
    int32_t decimate_phase;   // 0-3
};
// A save state stores the live chain as it is in memory.
static_assert(sizeof(AudioFilterState) == 12 * 8 + 4 * 4 * AUDIO_FIR_TAPS + 8);

// The output stage: settings, filter constants, the two chains, the ring and the preview.
struct AudioOutput {
    AudioConfig config = {0, 0.7f, 1.0f, 1};   // in force
    // Filter constants for a 192000 Hz input, computed by audio_configure.
    double lowpass_coeff;                 // one-pole RC: 1 - exp(-2 pi fc / 192000)
    AudioBiquad led_biquad;               // the LED filter: low-pass, 3090.5 Hz, Q 0.66
    double dc_coeff;                      // 5.2 Hz DC blocker
    float fir_taps[AUDIO_FIR_TAPS];       // decimation: 20 kHz windowed sinc, sums to 1
    bool taps_ready;
    AudioFilterState filter_live;         // the game's sound
    AudioFilterState filter_preview;      // the pause menu's preview
    // The ring of 48 kHz stereo frames; empty when the indexes are equal. Guarded by ring_mutex.
    float ring[AUDIO_RING_FRAMES][2];
    int32_t ring_read_index;
    int32_t ring_write_index;
    std::mutex ring_mutex;
    // The preview: one captured stretch of the 192 kHz raw mix, looped.
    std::vector<float> preview_left;
    std::vector<float> preview_right;
    int32_t preview_position;
};
extern AudioOutput audio_output;

struct StateStream;
// The live filter chain's memory, in either direction. A loaded state with a non-finite value or
// an index out of range is refused: the stream is marked failed and the live state kept.
void audio_output_state_transfer(StateStream& s);

// Stores the settings and recomputes every filter constant; filter states are kept.
void audio_configure(const AudioConfig& config);
// Computes the constants from the settings in force (the line step does this once if nobody
// configured).
void audio_compute_constants();

// n 192 kHz sample pairs through the chain; every fourth sample (counting across calls) gives a
// 48 kHz frame (blended, gained and kept within [-1, 1]) into out, which must hold n / 4 + 1.
// Returns the frames written.
int audio_filter_block(AudioFilterState& f, const double* left, const double* right, int n, bool led_on,
                       float (*out)[2]);
// One sample pair: true with a frame in out_left and out_right on every fourth.
bool audio_filter_sample(AudioFilterState& f, double left, double right, bool led_on, float& out_left,
                         float& out_right);

// Ring: push n frames in order under one lock (the oldest is dropped when full), pop up to n
// frames oldest first into interleaved left/right floats, empty it.
void audio_ring_push(const float (*frames)[2], int n);
int audio_pop_frames(float* dest, int n);
void audio_ring_clear();

// Preview: copy the last seconds of the raw mix; render n frames of it, looped with a
// cross-fade, through the preview's filter chain.
void audio_preview_capture();
int audio_preview_render(float* dest, int n);
