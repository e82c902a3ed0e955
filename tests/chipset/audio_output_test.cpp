#include "chipset/audio_output.h"

#include "chipset/audio.h"
#include "chipset/bus.h"
#include "chipset/cia.h"
#include "chipset/custom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double FS_IN = 192000.0;
constexpr double FS_OUT = 48000.0;

// The output stage's filters as the sound models define them, in closed form.
// One-pole RC: a / (1 - (1 - a) z^-1), a = 1 - exp(-2 pi fc / 192000).
double rc_gain(double a, double f)
{
    std::complex<double> z1 = std::polar(1.0, -2.0 * PI * f / FS_IN);
    return std::abs(a / (1.0 - (1.0 - a) * z1));
}
const double RC_A500 = 1.0 - std::exp(-0.1446759049348007);    // 4420.97 Hz
const double RC_A1200 = 1.0 - std::exp(-1.1263591410823657);   // 34419 Hz
// The LED filter's biquad: 3090.5 Hz, Q 0.66 at 192 kHz (Audio EQ Cookbook low-pass).
constexpr double LED_B0 = 0.002373424431255607, LED_B1 = 0.004746848862511214;
constexpr double LED_A1 = -1.848399891152972, LED_A2 = 0.8578935888779945;
double led_gain(double f)
{
    std::complex<double> z1 = std::polar(1.0, -2.0 * PI * f / FS_IN), z2 = z1 * z1;
    return std::abs((LED_B0 + LED_B1 * z1 + LED_B0 * z2) / (1.0 + LED_A1 * z1 + LED_A2 * z2));
}

std::vector<double> hann_windowed(const std::vector<float>& x)
{
    std::vector<double> w(x.size());
    for (size_t i = 0; i < x.size(); i++) w[i] = x[i] * (0.5 - 0.5 * std::cos(2.0 * PI * double(i) / double(x.size() - 1)));
    return w;
}

// Magnitude of one frequency in a block (Goertzel).
double goertzel(const std::vector<double>& x, double f, double rate)
{
    double coeff = 2.0 * std::cos(2.0 * PI * f / rate), s1 = 0.0, s2 = 0.0;
    for (double v : x) {
        double s0 = v + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - coeff * s1 * s2);
}

double tone_magnitude(const std::vector<float>& x, double f, double rate) { return goertzel(hann_windowed(x), f, rate); }

double peak_frequency(const std::vector<float>& x, double from, double to, double step)
{
    std::vector<double> w = hann_windowed(x);
    double best_f = from, best = -1.0;
    for (double f = from; f <= to; f += step) {
        double m = goertzel(w, f, FS_OUT);
        if (m > best) {
            best = m;
            best_f = f;
        }
    }
    return best_f;
}

double rms(const std::vector<float>& x)
{
    double s = 0.0;
    for (float v : x) s += double(v) * v;
    return std::sqrt(s / double(x.size()));
}

void reset_output(int model, float blend = 1.0f, float gain = 1.0f)
{
    audio_configure(AudioConfig{model, blend, gain, 1});
    std::memset(&audio_output.filter_live, 0, sizeof audio_output.filter_live);
    audio_ring_clear();
}

// A sine of the given frequency and amplitude at 192 kHz on the left input (right silent);
// returns the left outputs after a 25 ms settling time.
std::vector<float> filter_sine(double f, double amplitude, bool led, int frames, std::vector<float>* right = nullptr)
{
    std::vector<float> out;
    int settle = 1200;
    for (int i = 0; out.size() < size_t(frames); i++) {
        float l, r;
        if (audio_filter_sample(audio_output.filter_live, amplitude * std::sin(2.0 * PI * f * i / FS_IN), 0.0, led, l, r) &&
            i / 4 >= settle) {
            out.push_back(l);
            if (right) right->push_back(r);
        }
    }
    return out;
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chip_write_register(REG_DMACON, 0x7FFF);
        audio_reset();
        cia_reset();
        custom_regs.pal = 1;
        reset_output(0);
    }
    void TearDown() override
    {
        chip_write_register(REG_DMACON, 0x7FFF);
        audio_reset();
        cia_reset();
        audio_configure(AudioConfig{0, 0.7f, 1.0f, 1});
        audio_ring_clear();
    }
    // Channel 0 plays a square of `bytes` bytes per cycle (+100 then -100) at the period;
    // returns `frames` left output frames after a 20 ms settling time.
    static std::vector<float> play_square(uint16_t period, int bytes, int frames)
    {
        for (int i = 0; i < 512; i++) chip_ram[0x10000 + i] = uint8_t(i % bytes < bytes / 2 ? 100 : -100);
        chip_write_register(0xA0, 0x0001);
        chip_write_register(0xA2, 0x0000);
        chip_write_register(0xA4, 256);   // 512 bytes: whole cycles
        chip_write_register(0xA6, period);
        chip_write_register(0xA8, 64);
        chip_write_register(REG_DMACON, 0x8201);
        std::vector<float> out;
        std::vector<float> buf(2 * 4096);
        int skip = 960;
        while (out.size() < size_t(frames)) {
            for (int i = 0; i < 50; i++) audio_step_line();
            int n = audio_pop_frames(buf.data(), 4096);
            for (int i = 0; i < n && out.size() < size_t(frames); i++) {
                if (skip > 0) skip--;
                else out.push_back(buf[size_t(2 * i)]);
            }
        }
        chip_write_register(REG_DMACON, 0x0001);
        return out;
    }
};

TEST_F(AudioOutputTest, FilterConstantsFollowTheModels)
{
    struct { int model; double coeff; } cases[] = {
        {0, RC_A500}, {1, RC_A1200}, {2, 1.0}, {7, RC_A500}, {-1, RC_A500},
    };
    for (const auto& c : cases) {
        audio_configure(AudioConfig{c.model, 1.0f, 1.0f, 1});
        EXPECT_NEAR(audio_output.lowpass_coeff, c.coeff, 1e-15) << c.model;
    }
    EXPECT_NEAR(audio_output.led_biquad.b0, LED_B0, 1e-15);
    EXPECT_NEAR(audio_output.led_biquad.b1, LED_B1, 1e-15);
    EXPECT_NEAR(audio_output.led_biquad.b2, LED_B0, 1e-15);
    EXPECT_NEAR(audio_output.led_biquad.a1, LED_A1, 1e-14);
    EXPECT_NEAR(audio_output.led_biquad.a2, LED_A2, 1e-14);
    EXPECT_NEAR(audio_output.dc_coeff, 0.00017015512404394695, 1e-18);

    // The decimation filter: symmetric, unity gain at DC, a 20 kHz windowed sinc.
    double sum = 0.0;
    for (int n = 0; n < AUDIO_FIR_TAPS; n++) {
        sum += audio_output.fir_taps[n];
        EXPECT_NEAR(audio_output.fir_taps[n], audio_output.fir_taps[AUDIO_FIR_TAPS - 1 - n], 1e-7) << n;
    }
    EXPECT_NEAR(sum, 1.0, 1e-6);
    auto fir_gain = [](double f) {
        std::complex<double> h = 0.0;
        for (int n = 0; n < AUDIO_FIR_TAPS; n++) h += double(audio_output.fir_taps[n]) * std::polar(1.0, -2.0 * PI * f * n / FS_IN);
        return std::abs(h);
    };
    EXPECT_NEAR(fir_gain(10000.0), 1.0, 0.001);
    EXPECT_NEAR(fir_gain(20000.0), 0.5, 0.02);
    EXPECT_LT(fir_gain(30000.0), 0.001);   // above the output's Nyquist frequency
}

TEST_F(AudioOutputTest, DecimationIsTheTapsConvolution)
{
    // Unfiltered model, channels apart: an impulse reaches the decimation filter nearly whole
    // (the DC blocker takes 1.7e-4 of it), so each 48 kHz output is the tap the impulse meets.
    // An impulse in the oldest of the 128 samples meets tap 0; every fourth input is an output.
    reset_output(2, 1.0f, 1.0f);
    std::vector<float> left, right;
    for (int i = 0; i < 4 * 40; i++) {
        float l, r;
        if (audio_filter_sample(audio_output.filter_live, i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, false, l, r)) {
            left.push_back(l);
            right.push_back(r);
        }
    }
    ASSERT_EQ(left.size(), 40u);
    for (int m = 0; m < 40; m++) {
        // Output m follows input 4m + 3: the left impulse is 4m + 3 inputs old, the right 4m + 2.
        double want_l = 4 * m + 3 < AUDIO_FIR_TAPS ? audio_output.fir_taps[AUDIO_FIR_TAPS - 1 - (4 * m + 3)] : 0.0;
        double want_r = 4 * m + 2 < AUDIO_FIR_TAPS ? audio_output.fir_taps[AUDIO_FIR_TAPS - 1 - (4 * m + 2)] : 0.0;
        EXPECT_NEAR(left[size_t(m)], want_l, 1e-3) << m;
        EXPECT_NEAR(right[size_t(m)], want_r, 1e-3) << m;
    }
}

TEST_F(AudioOutputTest, BlocksOfAnySizeFilterAsSamplesOneAtATime)
{
    // The line step hands the chain up to 13 samples at once: the filters' memory, the history
    // and the decimation phase must carry across blocks exactly as across single samples.
    for (bool led : {false, true}) {
        std::vector<double> left(997), right(997);
        for (size_t i = 0; i < left.size(); i++) {
            left[i] = 0.4 * std::sin(0.031 * double(i)) + (i % 37 == 0 ? 0.3 : 0.0);
            right[i] = 0.2 * std::cos(0.007 * double(i)) - (i % 11 == 0 ? 0.1 : 0.0);
        }
        reset_output(0, 0.6f, 1.3f);
        std::vector<float> single;
        for (size_t i = 0; i < left.size(); i++) {
            float l, r;
            if (audio_filter_sample(audio_output.filter_live, left[i], right[i], led, l, r)) single.insert(single.end(), {l, r});
        }
        AudioFilterState single_state = audio_output.filter_live;

        reset_output(0, 0.6f, 1.3f);
        std::vector<float> blocks;
        for (size_t i = 0, n = 1; i < left.size(); i += n, n = n % 13 + 1) {
            n = std::min(n, left.size() - i);
            float frames[4][2];
            int count = audio_filter_block(audio_output.filter_live, &left[i], &right[i], int(n), led, frames);
            ASSERT_LE(count, int(n / 4 + 1));
            for (int k = 0; k < count; k++) blocks.insert(blocks.end(), {frames[k][0], frames[k][1]});
        }
        ASSERT_EQ(blocks.size(), single.size()) << led;
        EXPECT_EQ(std::memcmp(blocks.data(), single.data(), blocks.size() * sizeof(float)), 0) << led;
        EXPECT_EQ(std::memcmp(&audio_output.filter_live, &single_state, sizeof single_state), 0) << led;
    }
}

TEST_F(AudioOutputTest, SquareWavePeaksAtItsFrequencyForEachModel)
{
    // A square of 4 bytes at period 254: 3546895 / (254 * 4) = 3491.0 Hz; of 8 bytes at 200:
    // 2216.8 Hz.
    struct { int model; uint16_t period; int bytes; } cases[] = {
        {0, 254, 4}, {1, 254, 4}, {2, 254, 4}, {0, 200, 8}, {2, 200, 8},
    };
    for (const auto& c : cases) {
        SetUp();
        reset_output(c.model);
        std::vector<float> out = play_square(c.period, c.bytes, 4800);
        double expect = 3546895.0 / (double(c.period) * c.bytes);
        EXPECT_NEAR(peak_frequency(out, 100.0, 20000.0, 20.0), expect, 20.0) << c.model << " " << c.period;
    }
}

TEST_F(AudioOutputTest, AttenuationMatchesTheModelResponse)
{
    struct { int model; bool led; double f; double expect; } cases[] = {
        {0, false, 1000.0, rc_gain(RC_A500, 1000.0)},
        {0, false, 4420.97, rc_gain(RC_A500, 4420.97)},   // about -3 dB at the corner
        {0, false, 12000.0, rc_gain(RC_A500, 12000.0)},
        {1, false, 12000.0, rc_gain(RC_A1200, 12000.0)},
        {2, false, 12000.0, 1.0},
        {0, true, 3090.5, rc_gain(RC_A500, 3090.5) * led_gain(3090.5)},   // Q 0.66 at f0
        {1, true, 8000.0, rc_gain(RC_A1200, 8000.0) * led_gain(8000.0)},
        {2, true, 8000.0, 1.0},   // unfiltered: the LED line changes nothing
    };
    for (const auto& c : cases) {
        reset_output(c.model);
        std::vector<float> out = filter_sine(c.f, 0.5, c.led, 4800);
        double gain = rms(out) / (0.5 / std::sqrt(2.0));
        EXPECT_NEAR(gain, c.expect, 0.01 * c.expect) << c.model << " led " << c.led << " " << c.f;
    }
    EXPECT_NEAR(rc_gain(RC_A500, 4420.97), std::sqrt(0.5), 0.03);
    EXPECT_NEAR(led_gain(3090.5), 0.66, 0.01);
}

TEST_F(AudioOutputTest, LedFilterFollowsCiaPortBit)
{
    // 8-byte square at period 200 (2216.8 Hz): the LED line low attenuates the fundamental by
    // the LED filter's response in models 0 and 1; the unfiltered model ignores it.
    const double f = 3546895.0 / 1600.0;
    for (int model : {0, 1, 2}) {
        double magnitude[2];
        for (int led = 0; led < 2; led++) {
            SetUp();
            reset_output(model);
            cia_write_register(0, 2, 0x03);
            cia_write_register(0, 0, led ? 0x00 : 0x02);
            ASSERT_EQ(cia_audio_filter_on(), led == 1);
            magnitude[led] = tone_magnitude(play_square(200, 8, 4800), f, FS_OUT);
        }
        double expect = model == 2 ? 1.0 : led_gain(f);
        EXPECT_NEAR(magnitude[1] / magnitude[0], expect, 0.02 * expect) << model;
    }
}

TEST_F(AudioOutputTest, StereoBlendAndGain)
{
    // Left input only: out left = g (1 + b) / 2 L, out right = g (1 - b) / 2 L.
    struct { float blend, gain; } cases[] = {{1.0f, 1.0f}, {0.7f, 1.0f}, {0.4f, 0.5f}, {0.0f, 1.0f}};
    const double in_rms = 0.5 / std::sqrt(2.0);
    for (const auto& c : cases) {
        reset_output(2, c.blend, c.gain);
        std::vector<float> right;
        std::vector<float> left = filter_sine(1000.0, 0.5, false, 2400, &right);
        EXPECT_NEAR(rms(left), c.gain * (1 + c.blend) / 2 * in_rms, 0.005) << c.blend;
        EXPECT_NEAR(rms(right), c.gain * (1 - c.blend) / 2 * in_rms, 0.005) << c.blend;
    }
    // A gain that would overdrive the output is held within [-1, 1].
    reset_output(2, 1.0f, 4.0f);
    std::vector<float> loud = filter_sine(1000.0, 0.5, false, 2400);
    float peak = 0.0f;
    for (float v : loud) peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(peak, 1.0f);
}

TEST_F(AudioOutputTest, ConfigureKeepsFilterStateAndActsFromNextSample)
{
    filter_sine(500.0, 0.5, false, 100);
    AudioFilterState before = audio_output.filter_live;
    audio_configure(AudioConfig{2, 1.0f, 1.0f, 1});
    EXPECT_EQ(std::memcmp(&before, &audio_output.filter_live, sizeof before), 0);
    float l, r;
    audio_filter_sample(audio_output.filter_live, 0.3, -0.2, false, l, r);
    EXPECT_DOUBLE_EQ(audio_output.filter_live.lowpass_l, 0.3);   // model 2 passes the input through
    EXPECT_DOUBLE_EQ(audio_output.filter_live.lowpass_r, -0.2);
}

TEST_F(AudioOutputTest, DefaultsApplyWhenNobodyConfigures)
{
    audio_output.config = AudioConfig{0, 0.7f, 1.0f, 1};
    audio_output.taps_ready = false;
    audio_output.lowpass_coeff = 0.0;
    audio_step_line();
    EXPECT_TRUE(audio_output.taps_ready);
    EXPECT_NEAR(audio_output.lowpass_coeff, RC_A500, 1e-15);
}

namespace {

void push_frame(float left, float right)
{
    const float frame[1][2] = {{left, right}};
    audio_ring_push(frame, 1);
}

}  // namespace

TEST_F(AudioOutputTest, RingHoldsAtMost32767FramesAndDropsTheOldest)
{
    std::vector<float> buf(2 * AUDIO_RING_FRAMES);
    EXPECT_EQ(audio_pop_frames(buf.data(), 10), 0);
    for (int i = 0; i < AUDIO_RING_FRAMES - 1; i++) push_frame(float(i), float(-i));
    EXPECT_EQ(audio_pop_frames(buf.data(), 0), 0);
    EXPECT_EQ(audio_pop_frames(buf.data(), -5), 0);
    ASSERT_EQ(audio_pop_frames(buf.data(), AUDIO_RING_FRAMES), AUDIO_RING_FRAMES - 1);
    EXPECT_EQ(buf[0], 0.0f);
    EXPECT_EQ(buf[2 * (AUDIO_RING_FRAMES - 2) + 1], float(-(AUDIO_RING_FRAMES - 2)));

    // One push of a whole ring's worth: the oldest drops inside the push as well.
    static float frames[AUDIO_RING_FRAMES][2];
    for (int i = 0; i < AUDIO_RING_FRAMES; i++) frames[i][0] = float(i);
    audio_ring_push(frames, AUDIO_RING_FRAMES);
    ASSERT_EQ(audio_pop_frames(buf.data(), AUDIO_RING_FRAMES), AUDIO_RING_FRAMES - 1);
    EXPECT_EQ(buf[0], 1.0f);
    EXPECT_EQ(buf[2 * (AUDIO_RING_FRAMES - 2)], float(AUDIO_RING_FRAMES - 1));

    push_frame(1.0f, 1.0f);
    audio_ring_clear();
    EXPECT_EQ(audio_pop_frames(buf.data(), 1), 0);
}

TEST_F(AudioOutputTest, RingPushAndPopOnTwoThreads)
{
    constexpr int N = 200000;
    std::atomic<bool> done{false};
    std::thread producer([&done] {
        for (int i = 0; i < N; i++) push_frame(float(i), float(i));
        done = true;
    });
    std::vector<float> buf(2 * 512);
    float last = -1.0f;
    bool ordered = true, paired = true;
    // Ends when the ring is found empty after the producer is done, however late it runs.
    for (bool finished = false; last < float(N - 1);) {
        finished = done;
        int n = audio_pop_frames(buf.data(), 512);
        for (int i = 0; i < n; i++) {
            ordered = ordered && buf[size_t(2 * i)] > last;
            paired = paired && buf[size_t(2 * i)] == buf[size_t(2 * i + 1)];
            last = buf[size_t(2 * i)];
        }
        if (n == 0 && finished) break;
        if (n == 0) std::this_thread::yield();
    }
    producer.join();
    EXPECT_TRUE(ordered);
    EXPECT_TRUE(paired);
    EXPECT_EQ(last, float(N - 1));
}

TEST_F(AudioOutputTest, PreviewCapturesHistoryInTimeOrder)
{
    paula.history_position = 100;
    paula.history_filled = 300;
    for (int i = 0; i < 300; i++) {
        int k = (AUDIO_HISTORY_LENGTH + 100 - 300 + i) % AUDIO_HISTORY_LENGTH;
        paula.history_left[k] = float(i);
        paula.history_right[k] = float(-i);
    }
    audio_output.filter_preview.lowpass_l = 5.0;
    audio_preview_capture();
    ASSERT_EQ(audio_output.preview_left.size(), 300u);
    for (int i = 0; i < 300; i++) {
        EXPECT_EQ(audio_output.preview_left[size_t(i)], float(i));
        EXPECT_EQ(audio_output.preview_right[size_t(i)], float(-i));
    }
    EXPECT_EQ(audio_output.preview_position, 0);
    EXPECT_EQ(audio_output.filter_preview.lowpass_l, 0.0);
}

TEST_F(AudioOutputTest, PreviewLoopsWithCrossFade)
{
    // Short previews are silence.
    audio_output.preview_left.assign(255, 0.5f);
    audio_output.preview_right.assign(255, 0.5f);
    std::vector<float> out(2 * 100, 9.0f);
    EXPECT_EQ(audio_preview_render(out.data(), 100), 100);
    for (float v : out) EXPECT_EQ(v, 0.0f);

    // N samples with a cross-fade of X = min(N / 4, 24000): the first pass plays N samples,
    // every later pass runs from X to N - 1. Each frame takes four samples.
    struct { int length; int frames; int position; } cases[] = {
        {256, 64, 64},      // one whole pass
        {256, 112, 64},     // 256 + 192: one pass and one loop
        {256, 65, 68},
        {1200, 300 + 225 + 25, 400},
        {100000, 25000, 24000},   // X capped at 24000
    };
    for (const auto& c : cases) {
        audio_output.preview_left.assign(size_t(c.length), 0.25f);
        audio_output.preview_right.assign(size_t(c.length), -0.25f);
        audio_output.preview_position = 0;
        std::memset(&audio_output.filter_preview, 0, sizeof audio_output.filter_preview);
        out.assign(2 * size_t(c.frames), 0.0f);
        EXPECT_EQ(audio_preview_render(out.data(), c.frames), c.frames);
        EXPECT_EQ(audio_output.preview_position, c.position) << c.length << " " << c.frames;
    }
}

}  // namespace
