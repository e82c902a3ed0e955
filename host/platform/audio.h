// SDL3's audio streams (see surface.h for the layer's rules): a stream bound to a playback device,
// fed by the program and pulled by SDL's audio thread, with a frequency ratio that plays it a
// little faster or slower.
// Where SDL2 differs beneath: SDL2 has no streams with a ratio. The layer opens SDL2's device in
// queue mode and resamples on the way in (linear interpolation between successive frames, the
// position carried from one put to the next), so the queue holds frames already at the device's
// pace; queued sizes are counted in the stream's format, as in SDL3. No program code runs on the
// audio thread. Only streams without a callback, on the default playback device.
#pragma once
#include <cstdint>

namespace sdl3 {

struct SDL_AudioStream;
using SDL_AudioDeviceID = uint32_t;
constexpr SDL_AudioDeviceID SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK = 0xFFFFFFFFu;

enum SDL_AudioFormat : uint32_t {
    SDL_AUDIO_F32 = 0x8120u,   // 32-bit float samples, native order (little-endian)
};

struct SDL_AudioSpec {
    SDL_AudioFormat format;
    int channels;
    int freq;
};

using SDL_AudioStreamCallback = void (*)(void* userdata, SDL_AudioStream* stream, int additional_amount,
                                         int total_amount);

// A stream in spec's format on the device, which starts paused. Here spec must be float samples
// (SDL_AUDIO_F32) and callback null. Null with the error "no sound device" when the driver lists
// no playback device (nothing is opened then, and nothing is printed).
SDL_AudioStream* SDL_OpenAudioDeviceStream(SDL_AudioDeviceID devid, const SDL_AudioSpec* spec,
                                           SDL_AudioStreamCallback callback, void* userdata);
// Closes the stream and its device.
void SDL_DestroyAudioStream(SDL_AudioStream* stream);

// Bytes waiting to be played, in the stream's format; -1 on failure.
int SDL_GetAudioStreamQueued(SDL_AudioStream* stream);
// Appends len bytes (whole frames) in the stream's format.
bool SDL_PutAudioStreamData(SDL_AudioStream* stream, const void* buf, int len);
// Drops everything waiting.
bool SDL_ClearAudioStream(SDL_AudioStream* stream);
// Input frames consumed per output frame: above 1 plays faster (0.01 to 100).
bool SDL_SetAudioStreamFrequencyRatio(SDL_AudioStream* stream, float ratio);
float SDL_GetAudioStreamFrequencyRatio(SDL_AudioStream* stream);

bool SDL_PauseAudioStreamDevice(SDL_AudioStream* stream);
bool SDL_ResumeAudioStreamDevice(SDL_AudioStream* stream);
bool SDL_AudioStreamDevicePaused(SDL_AudioStream* stream);

}  // namespace sdl3
