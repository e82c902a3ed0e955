// The audio stream's resampler (audio.h): SDL2 has no frequency ratio, so the layer resamples
// what the program puts into a stream. Linear interpolation between successive frames; the
// position carries from one call to the next, so a stream cut into pieces comes out as if whole.
#pragma once

namespace sdl3 {

constexpr int AUDIO_RESAMPLE_MAX_CHANNELS = 8;

struct AudioResampleState {
    double position = 0;                        // next output frame, in input frames after `last`
    float last[AUDIO_RESAMPLE_MAX_CHANNELS] = {};   // the previous call's last input frame
};

// Output frames for `frames` input frames at `ratio` (input frames per output frame) from the
// state, at most `capacity`; returns how many were written. At ratio 1 the output is the input
// one frame late (the first call starts from the silent `last`).
int audio_resample(AudioResampleState& state, int channels, double ratio, const float* in, int frames, float* out,
                   int capacity);
// An output buffer large enough for `frames` input frames at `ratio`.
int audio_resample_capacity(int frames, double ratio);

}  // namespace sdl3
