#include "host/platform/audio.h"

#include <SDL.h>

#include <vector>

#include "host/platform/audio_resample.h"

namespace sdl3 {

static_assert(SDL_AUDIO_F32 == AUDIO_F32SYS);

struct SDL_AudioStream {
    ::SDL_AudioDeviceID device;
    int channels;
    double ratio;
    AudioResampleState resample;
    std::vector<float> scratch;   // resampled frames on their way into SDL2's queue
};

namespace {

bool no_stream()
{
    ::SDL_SetError("no audio stream");
    return false;
}

}  // namespace

SDL_AudioStream* SDL_OpenAudioDeviceStream(SDL_AudioDeviceID devid, const SDL_AudioSpec* spec,
                                           SDL_AudioStreamCallback callback, void* userdata)
{
    if (!spec || spec->format != SDL_AUDIO_F32 || spec->channels < 1 ||
        spec->channels > AUDIO_RESAMPLE_MAX_CHANNELS || spec->freq <= 0) {
        ::SDL_SetError("this layer streams 1 to %d channels of float samples", AUDIO_RESAMPLE_MAX_CHANNELS);
        return nullptr;
    }
    if (callback || devid != SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK) {
        ::SDL_SetError("this layer streams to the default playback device without a callback");
        return nullptr;
    }
    (void)userdata;
    // SDL2 takes ALSA as its driver whenever the library loads, sound card or none, and opening
    // ALSA's default device without a card fills standard error with the library's configuration
    // errors. A driver that lists its devices (ALSA, PulseAudio, PipeWire) and lists none has
    // nothing to open; -1 means it cannot tell, and the open is tried.
    if (::SDL_GetNumAudioDevices(0) == 0) {
        ::SDL_SetError("no sound device");
        return nullptr;
    }
    ::SDL_AudioSpec want{};
    want.freq = spec->freq;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(spec->channels);
    want.samples = 1024;   // the device's own buffer: about 21 ms at 48 kHz
    want.callback = nullptr;   // queue mode: SDL_QueueAudio feeds the device
    // No changes allowed: SDL2 converts to whatever the hardware takes, so the queue stays in
    // the stream's format.
    ::SDL_AudioDeviceID device = ::SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) return nullptr;
    return new SDL_AudioStream{device, spec->channels, 1.0, {}, {}};
}

void SDL_DestroyAudioStream(SDL_AudioStream* stream)
{
    if (!stream) return;
    ::SDL_CloseAudioDevice(stream->device);
    delete stream;
}

int SDL_GetAudioStreamQueued(SDL_AudioStream* stream)
{
    if (!stream) {
        no_stream();
        return -1;
    }
    return int(::SDL_GetQueuedAudioSize(stream->device));
}

bool SDL_PutAudioStreamData(SDL_AudioStream* stream, const void* buf, int len)
{
    if (!stream) return no_stream();
    int frame_bytes = int(sizeof(float)) * stream->channels;
    if (len < 0 || len % frame_bytes != 0) {
        ::SDL_SetError("%d bytes are not whole frames", len);
        return false;
    }
    int frames = len / frame_bytes;
    if (frames == 0) return true;
    int capacity = audio_resample_capacity(frames, stream->ratio);
    if (stream->scratch.size() < size_t(capacity) * size_t(stream->channels))
        stream->scratch.resize(size_t(capacity) * size_t(stream->channels));
    int out = audio_resample(stream->resample, stream->channels, stream->ratio, static_cast<const float*>(buf),
                             frames, stream->scratch.data(), capacity);
    return ::SDL_QueueAudio(stream->device, stream->scratch.data(), Uint32(out * frame_bytes)) == 0;
}

bool SDL_ClearAudioStream(SDL_AudioStream* stream)
{
    if (!stream) return no_stream();
    ::SDL_ClearQueuedAudio(stream->device);
    stream->resample = AudioResampleState{};
    return true;
}

bool SDL_SetAudioStreamFrequencyRatio(SDL_AudioStream* stream, float ratio)
{
    if (!stream) return no_stream();
    if (!(ratio >= 0.01f && ratio <= 100.0f)) {
        ::SDL_SetError("frequency ratio %g is outside 0.01 to 100", double(ratio));
        return false;
    }
    stream->ratio = ratio;
    return true;
}

float SDL_GetAudioStreamFrequencyRatio(SDL_AudioStream* stream) { return stream ? float(stream->ratio) : 0.0f; }

bool SDL_PauseAudioStreamDevice(SDL_AudioStream* stream)
{
    if (!stream) return no_stream();
    ::SDL_PauseAudioDevice(stream->device, 1);
    return true;
}

bool SDL_ResumeAudioStreamDevice(SDL_AudioStream* stream)
{
    if (!stream) return no_stream();
    ::SDL_PauseAudioDevice(stream->device, 0);
    return true;
}

bool SDL_AudioStreamDevicePaused(SDL_AudioStream* stream)
{
    return stream && ::SDL_GetAudioDeviceStatus(stream->device) == SDL_AUDIO_PAUSED;
}

}  // namespace sdl3
