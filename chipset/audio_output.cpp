#include "chipset/audio_output.h"

#include "base/state_stream.h"

#include "chipset/audio.h"
#include "chipset/cia.h"

#include <algorithm>
#include <cmath>
#include <cstring>

AudioOutput audio_output;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double INPUT_RATE = 192000.0;

// The fixed output low-pass of each model, one RC pole: Amiga 500 about 4.4 kHz, Amiga 1200
// about 34 kHz; the unfiltered model passes its input through.
constexpr double LOWPASS_HZ_A500 = 4420.97;
constexpr double LOWPASS_HZ_A1200 = 34419.0;
// The "LED" filter: a 12 dB/octave Butterworth-like low-pass switched by CIA-A PRA bit 1.
constexpr double LED_HZ = 3090.5;
constexpr double LED_Q = 0.66;
constexpr double DC_BLOCK_HZ = 5.2;
constexpr double FIR_CUTOFF_HZ = 20000.0;

int effective_model(int32_t model) { return (model == 1 || model == 2) ? model : 0; }

// Audio EQ Cookbook low-pass (bilinear transform), normalised by a0.
AudioBiquad cookbook_lowpass(double f0, double q, double rate)
{
    double w0 = 2.0 * PI * f0 / rate;
    double alpha = std::sin(w0) / (2.0 * q);
    double cosw = std::cos(w0);
    double a0 = 1.0 + alpha;
    AudioBiquad b;
    b.b0 = (1.0 - cosw) / 2.0 / a0;
    b.b1 = (1.0 - cosw) / a0;
    b.b2 = b.b0;
    b.a1 = -2.0 * cosw / a0;
    b.a2 = (1.0 - alpha) / a0;
    return b;
}

// 4:1 decimation filter: ideal 20 kHz low-pass under a 128-point Blackman window, normalised
// so the taps sum to 1 (unity gain at DC).
void compute_fir_taps()
{
    double raw[AUDIO_FIR_TAPS];
    double sum = 0.0;
    double wc = 2.0 * PI * FIR_CUTOFF_HZ / INPUT_RATE;
    for (int n = 0; n < AUDIO_FIR_TAPS; n++) {
        double x = n - 63.5;   // never 0: the filter's centre lies between taps 63 and 64
        double h = std::sin(x * wc) / (x * PI);
        double w = 0.42 - 0.5 * std::cos(2.0 * PI * n / 127.0) + 0.08 * std::cos(4.0 * PI * n / 127.0);
        raw[n] = h * w;
        sum += raw[n];
    }
    for (int n = 0; n < AUDIO_FIR_TAPS; n++) audio_output.fir_taps[n] = float(float(raw[n]) / sum);
}

// The 128-tap sum of one side in eight partial sums, partial sum j taking taps j, j + 8, ...,
// which the compiler keeps in vector registers; they are then added pairwise (j with j + 4,
// then with j + 2, then with j + 1). The order is fixed, so every run gives the same bits.
constexpr int FIR_LANES = 8;
__attribute__((always_inline)) inline float fir_sum(const float* history)
{
    float acc[FIR_LANES] = {};
    for (int k = 0; k < AUDIO_FIR_TAPS; k += FIR_LANES)
        for (int j = 0; j < FIR_LANES; j++) acc[j] += audio_output.fir_taps[k + j] * history[k + j];
    for (int width = FIR_LANES / 2; width > 0; width /= 2)
        for (int j = 0; j < width; j++) acc[j] += acc[j + width];
    return acc[0];
}

#if defined(__x86_64__)
// With AVX the eight partial sums fit one register: the same operations per partial sum, so the
// same bits. Not FMA: a fused multiply-add rounds once where the sum above rounds twice.
__attribute__((target("avx"))) float fir_side_avx(const float* history) { return fir_sum(history); }
const bool fir_use_avx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
#endif

float fir_side(const float* history)
{
#if defined(__x86_64__)
    if (fir_use_avx) return fir_side_avx(history);
#endif
    return fir_sum(history);
}

inline float clamp_unit(float v) { return std::clamp(v, -1.0f, 1.0f); }

// Left and right side by side: every step of the chain is one packed operation on the pair,
// the same IEEE operations as one side at a time, so the same bits.
typedef double SidePair __attribute__((vector_size(16)));
inline SidePair both(double v) { return SidePair{v, v}; }

// n samples through the RC low-pass, the LED biquad (direct form I) when Led, the DC blocker
// and into the history; every fourth a decimated, blended frame into out. The chain's memory
// stays in registers for the whole block.
template <bool Led>
int filter_block(AudioFilterState& f, const double* left, const double* right, int n, float (*out)[2])
{
    const SidePair lowpass_coeff = both(audio_output.lowpass_coeff), dc_coeff = both(audio_output.dc_coeff);
    const AudioBiquad& c = audio_output.led_biquad;
    const SidePair b0 = both(c.b0), b1 = both(c.b1), b2 = both(c.b2), a1 = both(c.a1), a2 = both(c.a2);
    SidePair lowpass = {f.lowpass_l, f.lowpass_r}, dc = {f.dc_l, f.dc_r};
    SidePair x1 = {f.biquad_l[0], f.biquad_r[0]}, x2 = {f.biquad_l[1], f.biquad_r[1]};
    SidePair y1 = {f.biquad_l[2], f.biquad_r[2]}, y2 = {f.biquad_l[3], f.biquad_r[3]};
    int pos = f.history_pos, phase = f.decimate_phase, frames = 0;
    float blend = audio_output.config.stereo_blend, gain = audio_output.config.gain;
    float near = (1.0f + blend) / 2.0f, cross = (1.0f - blend) / 2.0f;
    for (int i = 0; i < n; i++) {
        SidePair in = {left[i], right[i]};
        lowpass += (in - lowpass) * lowpass_coeff;
        SidePair v = lowpass;
        if constexpr (Led) {
            SidePair y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
        dc += (v - dc) * dc_coeff;
        SidePair o = v - dc;
        f.history_l[pos] = f.history_l[pos + AUDIO_FIR_TAPS] = float(o[0]);
        f.history_r[pos] = f.history_r[pos + AUDIO_FIR_TAPS] = float(o[1]);
        pos = (pos + 1) & (AUDIO_FIR_TAPS - 1);
        if (++phase < 4) continue;
        phase = 0;
        // The oldest of the last 128 samples meets tap 0.
        float fl = fir_side(f.history_l + pos), fr = fir_side(f.history_r + pos);
        // Kept within [-1, 1]: a gain above 1 must not hand the host out-of-range samples.
        out[frames][0] = clamp_unit(gain * (near * fl + cross * fr));
        out[frames][1] = clamp_unit(gain * (near * fr + cross * fl));
        frames++;
    }
    f.lowpass_l = lowpass[0];
    f.lowpass_r = lowpass[1];
    f.dc_l = dc[0];
    f.dc_r = dc[1];
    if constexpr (Led) {
        f.biquad_l[0] = x1[0], f.biquad_l[1] = x2[0], f.biquad_l[2] = y1[0], f.biquad_l[3] = y2[0];
        f.biquad_r[0] = x1[1], f.biquad_r[1] = x2[1], f.biquad_r[2] = y1[1], f.biquad_r[3] = y2[1];
    }
    f.history_pos = pos;
    f.decimate_phase = phase;
    return frames;
}

}  // namespace

void audio_compute_constants()
{
    switch (effective_model(audio_output.config.model)) {
    case 1: audio_output.lowpass_coeff = 1.0 - std::exp(-2.0 * PI * LOWPASS_HZ_A1200 / INPUT_RATE); break;
    case 2: audio_output.lowpass_coeff = 1.0; break;
    default: audio_output.lowpass_coeff = 1.0 - std::exp(-2.0 * PI * LOWPASS_HZ_A500 / INPUT_RATE); break;
    }
    audio_output.led_biquad = cookbook_lowpass(LED_HZ, LED_Q, INPUT_RATE);
    audio_output.dc_coeff = 1.0 - std::exp(-2.0 * PI * DC_BLOCK_HZ / INPUT_RATE);
    compute_fir_taps();
    audio_output.taps_ready = true;
}

void audio_configure(const AudioConfig& config)
{
    audio_output.config = config;
    audio_compute_constants();
}

int audio_filter_block(AudioFilterState& f, const double* left, const double* right, int n, bool led_on,
                       float (*out)[2])
{
    // The unfiltered model has no LED filter either.
    if (led_on && effective_model(audio_output.config.model) != 2) return filter_block<true>(f, left, right, n, out);
    return filter_block<false>(f, left, right, n, out);
}

bool audio_filter_sample(AudioFilterState& f, double left, double right, bool led_on, float& out_left,
                         float& out_right)
{
    float frame[1][2];
    if (!audio_filter_block(f, &left, &right, 1, led_on, frame)) return false;
    out_left = frame[0][0];
    out_right = frame[0][1];
    return true;
}

void audio_ring_push(const float (*frames)[2], int n)
{
    std::lock_guard<std::mutex> lock(audio_output.ring_mutex);
    for (int i = 0; i < n; i++) {
        int32_t next = (audio_output.ring_write_index + 1) & (AUDIO_RING_FRAMES - 1);
        if (next == audio_output.ring_read_index) audio_output.ring_read_index = (next + 1) & (AUDIO_RING_FRAMES - 1);
        audio_output.ring[audio_output.ring_write_index][0] = frames[i][0];
        audio_output.ring[audio_output.ring_write_index][1] = frames[i][1];
        audio_output.ring_write_index = next;
    }
}

int audio_pop_frames(float* dest, int n)
{
    std::lock_guard<std::mutex> lock(audio_output.ring_mutex);
    int copied = 0;
    while (copied < n && audio_output.ring_read_index != audio_output.ring_write_index) {
        dest[2 * copied] = audio_output.ring[audio_output.ring_read_index][0];
        dest[2 * copied + 1] = audio_output.ring[audio_output.ring_read_index][1];
        audio_output.ring_read_index = (audio_output.ring_read_index + 1) & (AUDIO_RING_FRAMES - 1);
        copied++;
    }
    return copied;
}

void audio_ring_clear()
{
    std::lock_guard<std::mutex> lock(audio_output.ring_mutex);
    audio_output.ring_read_index = audio_output.ring_write_index;
}

void audio_preview_capture()
{
    int32_t filled = std::clamp(paula.history_filled, 0, AUDIO_HISTORY_LENGTH);
    int32_t start = paula.history_position - filled;
    if (start < 0) start += AUDIO_HISTORY_LENGTH;
    audio_output.preview_left.resize(size_t(filled));
    audio_output.preview_right.resize(size_t(filled));
    for (int32_t i = 0; i < filled; i++) {
        int32_t k = (start + i) % AUDIO_HISTORY_LENGTH;
        audio_output.preview_left[size_t(i)] = paula.history_left[k];
        audio_output.preview_right[size_t(i)] = paula.history_right[k];
    }
    audio_output.preview_position = 0;
    std::memset(&audio_output.filter_preview, 0, sizeof audio_output.filter_preview);
}

int audio_preview_render(float* dest, int n)
{
    if (n <= 0) return 0;
    int32_t length = int32_t(audio_output.preview_left.size());
    if (length <= 255) {
        std::fill(dest, dest + 2 * size_t(n), 0.0f);
        return n;
    }
    if (!audio_output.taps_ready) audio_compute_constants();
    // The stretch loops from fade to the end; its last `fade` samples cross-fade into its first.
    int32_t fade = std::min(length / 4, 24000);
    int32_t fade_start = length - fade;
    bool led = cia_audio_filter_on();
    const float* left = audio_output.preview_left.data();
    const float* right = audio_output.preview_right.data();
    int32_t i = audio_output.preview_position;
    if (i < 0 || i >= length) i = 0;
    int written = 0;
    while (written < n) {
        double l = left[i], r = right[i];
        if (i >= fade_start) {
            int32_t j = i - fade_start;
            double f = double(j) / fade;
            l = (1.0 - f) * l + f * left[j];
            r = (1.0 - f) * r + f * right[j];
        }
        i = (i + 1 == length) ? fade : i + 1;
        float out_l, out_r;
        if (audio_filter_sample(audio_output.filter_preview, l, r, led, out_l, out_r)) {
            dest[2 * written] = out_l;
            dest[2 * written + 1] = out_r;
            written++;
        }
    }
    audio_output.preview_position = i;
    return n;
}

namespace {

bool filter_state_valid(const AudioFilterState& f)
{
    const double values[] = {f.lowpass_l, f.dc_l, f.biquad_l[0], f.biquad_l[1], f.biquad_l[2], f.biquad_l[3],
                             f.lowpass_r, f.dc_r, f.biquad_r[0], f.biquad_r[1], f.biquad_r[2], f.biquad_r[3]};
    for (double v : values)
        if (!std::isfinite(v)) return false;
    for (int i = 0; i < 2 * AUDIO_FIR_TAPS; i++)
        if (!std::isfinite(f.history_l[i]) || !std::isfinite(f.history_r[i])) return false;
    return f.history_pos >= 0 && f.history_pos < AUDIO_FIR_TAPS && f.decimate_phase >= 0 && f.decimate_phase < 4;
}

}  // namespace

void audio_output_state_transfer(StateStream& s)
{
    if (!state_stream_reading(s)) {
        state_transfer_value(s, audio_output.filter_live);
        return;
    }
    AudioFilterState loaded = audio_output.filter_live;
    state_transfer_value(s, loaded);
    if (!s.ok) return;
    if (!filter_state_valid(loaded)) {
        s.ok = 0;
        return;
    }
    audio_output.filter_live = loaded;
}
