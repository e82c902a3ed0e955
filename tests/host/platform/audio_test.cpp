#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/platform/audio.h"
#include "host/platform/audio_resample.h"
#include "host/platform/init.h"
#include "host/platform/surface.h"

using namespace sdl3;

namespace {

// Mono ramps make the interpolation visible: frame k holds k.
std::vector<float> ramp(int from, int n)
{
    std::vector<float> v;
    for (int i = 0; i < n; i++) v.push_back(float(from + i));
    return v;
}

TEST(PlatformAudio, ResamplerInterpolatesAndCarriesItsPositionAcrossPuts)
{
    // Ratio 1: the input one frame late, starting from silence.
    AudioResampleState s;
    std::vector<float> in = ramp(1, 4), out(audio_resample_capacity(4, 1.0));
    int n = audio_resample(s, 1, 1.0, in.data(), 4, out.data(), int(out.size()));
    ASSERT_EQ(n, 4);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[3], 3.0f);

    // Ratio 2 plays twice as fast: every other frame. Ratio 0.5: halves in between.
    struct { double ratio; int out_frames; float second; } cases[] = {{2.0, 4, 2.0f}, {0.5, 16, 0.5f}, {1.25, 7, 1.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        AudioResampleState r;
        std::vector<float> i8 = ramp(1, 8), o(size_t(audio_resample_capacity(8, c.ratio)));
        EXPECT_EQ(audio_resample(r, 1, c.ratio, i8.data(), 8, o.data(), int(o.size())), c.out_frames);
        EXPECT_FLOAT_EQ(o[1], c.second);
    }

    // Cut into pieces of 3, 1 and 5 frames, stereo, at 1.003: the same frames as in one go.
    const double ratio = 1.003;
    std::vector<float> whole;
    for (int i = 0; i < 9; i++) whole.insert(whole.end(), {float(i + 1), -float(i + 1)});
    AudioResampleState a, b;
    std::vector<float> one(2 * size_t(audio_resample_capacity(9, ratio))), pieces;
    int n_one = audio_resample(a, 2, ratio, whole.data(), 9, one.data(), int(one.size()) / 2);
    int at = 0;
    for (int len : {3, 1, 5}) {
        std::vector<float> o(2 * size_t(audio_resample_capacity(len, ratio)));
        int got = audio_resample(b, 2, ratio, whole.data() + 2 * at, len, o.data(), int(o.size()) / 2);
        pieces.insert(pieces.end(), o.begin(), o.begin() + 2 * got);
        at += len;
    }
    ASSERT_EQ(int(pieces.size()), 2 * n_one);
    for (int i = 0; i < 2 * n_one; i++) EXPECT_FLOAT_EQ(pieces[size_t(i)], one[size_t(i)]) << i;

    // Nothing in, or a ratio that is no ratio: nothing out.
    EXPECT_EQ(audio_resample(a, 2, 1.0, whole.data(), 0, one.data(), 4), 0);
    EXPECT_EQ(audio_resample(a, 2, 0.0, whole.data(), 4, one.data(), 4), 0);
}

TEST(PlatformAudio, StreamQueuesClearsAndPausesOnTheDummyDevice)
{
    ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    SDL_AudioSpec spec{SDL_AUDIO_F32, 2, 48000};
    SDL_AudioStream* s = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_TRUE(SDL_AudioStreamDevicePaused(s));   // a new stream's device waits

    // Paused, the queue holds what goes in: 2400 frames of 8 bytes.
    std::vector<float> silence(2 * 2400);
    ASSERT_TRUE(SDL_PutAudioStreamData(s, silence.data(), int(silence.size() * sizeof(float))));
    EXPECT_EQ(SDL_GetAudioStreamQueued(s), 2400 * 8);
    EXPECT_FALSE(SDL_PutAudioStreamData(s, silence.data(), 7));   // not whole frames
    EXPECT_TRUE(SDL_ClearAudioStream(s));
    EXPECT_EQ(SDL_GetAudioStreamQueued(s), 0);

    // At ratio 2 half as many frames wait.
    ASSERT_TRUE(SDL_SetAudioStreamFrequencyRatio(s, 2.0f));
    EXPECT_FLOAT_EQ(SDL_GetAudioStreamFrequencyRatio(s), 2.0f);
    ASSERT_TRUE(SDL_PutAudioStreamData(s, silence.data(), int(silence.size() * sizeof(float))));
    EXPECT_EQ(SDL_GetAudioStreamQueued(s), 1200 * 8);
    EXPECT_FALSE(SDL_SetAudioStreamFrequencyRatio(s, 0.0f));
    EXPECT_FALSE(SDL_SetAudioStreamFrequencyRatio(s, 1000.0f));

    EXPECT_TRUE(SDL_ResumeAudioStreamDevice(s));
    EXPECT_FALSE(SDL_AudioStreamDevicePaused(s));
    EXPECT_TRUE(SDL_PauseAudioStreamDevice(s));
    EXPECT_TRUE(SDL_AudioStreamDevicePaused(s));
    SDL_DestroyAudioStream(s);

    // What the layer cannot do is refused, not half done; no stream is no crash.
    SDL_AudioSpec s16{SDL_AudioFormat(0x8010), 2, 48000};
    EXPECT_EQ(SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &s16, nullptr, nullptr), nullptr);
    EXPECT_EQ(SDL_GetAudioStreamQueued(nullptr), -1);
    EXPECT_FALSE(SDL_PutAudioStreamData(nullptr, silence.data(), 8));
    EXPECT_FALSE(SDL_ClearAudioStream(nullptr));
    SDL_Quit();
}

// The kernel's sound cards as ALSA sees them: /proc/asound/cards, absent or saying "--- no
// soundcards ---" when there are none.
bool kernel_has_sound_card()
{
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// SDL2 picks ALSA whenever its library loads. On a machine without a sound card the layer opens
// nothing: one error, "no sound device", and not a line of ALSA's on standard error.
TEST(PlatformAudio, NoSoundCardOpensNothingAndPrintsNothing)
{
    if (kernel_has_sound_card()) GTEST_SKIP() << "this machine has a sound card";
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string driver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    const bool up = SDL_Init(SDL_INIT_AUDIO);
    SDL_AudioStream* s = nullptr;
    std::string error, printed;
    if (up) {
        testing::internal::CaptureStderr();
        SDL_AudioSpec spec{SDL_AUDIO_F32, 2, 48000};
        s = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr);
        error = SDL_GetError();
        printed = testing::internal::GetCapturedStderr();
        SDL_DestroyAudioStream(s);
        SDL_Quit();
    }
    if (saved) setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    if (!up) GTEST_SKIP() << "SDL has no ALSA driver here";
    if (s) GTEST_SKIP() << "ALSA's default device opens without a card here";
    EXPECT_EQ(error, "no sound device");
    EXPECT_EQ(printed, "");
}

}  // namespace
