/*
 * Steps a fractional position through the input at `ratio` per output frame, blends the two
 * neighbouring frames, and keeps the leftover position and the last input frame for the next call.
 */
#include "host/platform/audio_resample.h"

#include <cmath>

namespace sdl3 {

int audio_resample(AudioResampleState& state, int channels, double ratio, const float* in, int frames, float* out,
                   int capacity)
{
    if (frames <= 0 || channels < 1 || channels > AUDIO_RESAMPLE_MAX_CHANNELS || !(ratio > 0)) return 0;
    // Frame 0 is state.last, frame k (1..frames) is in[k - 1].
    auto sample = [&](int k, int c) { return k == 0 ? state.last[c] : in[(k - 1) * channels + c]; };
    int written = 0;
    double t = state.position;
    // Stopping below `frames` keeps k + 1 at most `frames`, so the blend always has its second
    // frame.
    while (t < frames && written < capacity) {
        int k = int(t);
        float f = float(t - k);
        for (int c = 0; c < channels; c++) {
            float a = sample(k, c), b = sample(k + 1, c);
            out[written * channels + c] = a + (b - a) * f;
        }
        written++;
        t += ratio;
    }
    // For example, 4 frames at ratio 1.5 from position 0 write outputs at 0, 1.5 and 3, then stop
    // at 4.5, leaving position 0.5.
    state.position = std::fmax(t - frames, 0.0);
    for (int c = 0; c < channels; c++) state.last[c] = in[(frames - 1) * channels + c];
    return written;
}

int audio_resample_capacity(int frames, double ratio)
{
    if (frames <= 0 || !(ratio > 0)) return 0;
    // The extra 2 frames cover a carried position that starts early.
    return int(std::ceil(frames / ratio)) + 2;
}

}  // namespace sdl3
