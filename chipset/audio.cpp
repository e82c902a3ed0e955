#include "chipset/audio.h"

#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/cia.h"
#include "chipset/cpu_tie.h"
#include "chipset/custom.h"
#include "base/state_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Paula paula;

namespace {

constexpr uint16_t DMACON_DMAEN = 0x0200;
// AUD0-AUD3 interrupts: INTREQ bits 7-10.
inline uint16_t channel_intreq(int c) { return uint16_t(0x80 << c); }

// Ring-out: the gain falls by e every 22 ms (3546895 x 0.022 clocks) and the ring-out ends
// below this level, about 120 ms after it began.
constexpr double RING_OUT_DECAY_CLOCKS = 78031.69;
constexpr double RING_OUT_END_GAIN = 0.004;

double log_time_ms() { return paula.line_count * 1000.0 / 15650.0; }

inline bool channel_running(uint16_t dmacon, int c) { return (dmacon & DMACON_DMAEN) && (dmacon & (1 << c)); }

inline double byte_period(const AudioChannel& ch) { return ch.period < AUDIO_MIN_PERIOD ? AUDIO_MIN_PERIOD : ch.period; }

// Channel DMA reads one word big-endian; the pointer wraps within the 1 MB of chip RAM.
inline void fetch_word(AudioChannel& ch)
{
    ch.data = bus_dma_read16(ch.pointer);
    ch.pointer += 2;
    ch.words_left -= 1;
}

// A reload onto at most 64 zero words is a parked channel: a silence loop.
bool is_silence_loop(const AudioChannel& ch)
{
    if (ch.length < 1 || ch.length > 64) return false;
    for (uint32_t k = 0; k < ch.length; k++)
        if (bus_dma_read16(ch.location + 2 * k)) return false;
    return true;
}

// A byte boundary: the low byte of the word plays, or the next word is fetched and its high
// byte plays (a fetch that empties the length reloads at once; the word fetched still plays).
void byte_boundary(int c, AudioChannel& ch)
{
    ch.countdown += byte_period(ch);
    if (!ch.low_byte_played) {
        ch.low_byte_played = 1;
        ch.sample = int8_t(ch.data & 0xFF);
    } else {
        ch.low_byte_played = 0;
        fetch_word(ch);
        ch.sample = int8_t(ch.data >> 8);
    }
    paula.recent_samples[c][paula.recent_positions[c]] = ch.sample;
    paula.recent_positions[c] = (paula.recent_positions[c] + 1) & 127;
    if (!ch.low_byte_played && ch.words_left == 0) audio_channel_reload(c);
}

// Advances one channel by step clocks, cut at its byte boundaries and its ring-out's, and
// adds output value x clocks to its slot sum.
inline void advance_channel(int c, double step, double& slot_sum)
{
    AudioChannel& ch = paula.channels[c];
    AudioRingOut& ro = paula.ring_outs[c];
    if (!ch.dma_on && !ro.active) {
        slot_sum += double(ch.sample * ch.volume) * step;
        return;
    }
    double sum = slot_sum;
    double t = step;
    while (t > 0.0) {
        double w = t;
        if (ch.dma_on && ch.countdown < w) w = ch.countdown;
        if (ro.active && ro.countdown < w) w = ro.countdown;
        bool ringing = ro.active;
        double value = double(ch.sample * ch.volume);
        if (ringing) value += ro.volume * ro.wave[ro.position] * ro.gain;
        sum += value * w;
        if (ch.dma_on) {
            ch.countdown -= w;
            // A reload at this boundary may start or end the ring-out; one it starts begins
            // with the next piece.
            if (ch.countdown <= 0.0) byte_boundary(c, ch);
        }
        if (ringing && ro.active) {
            ro.countdown -= w;
            if (ro.countdown <= 0.0) {
                ro.countdown += ro.period;
                ro.position = (ro.position + 1) % ro.cycle_length;
                ro.gain *= ro.decay;
                if (ro.gain < RING_OUT_END_GAIN) ro.active = 0;
            }
        }
        t -= w;
    }
    slot_sum = sum;
}

// A line cut at its 192 kHz slot ends: piece k lasts steps[k] clocks and ends[k] says whether it
// finishes a slot. A line of at most 227 clocks ends at most 13 slots, in at most 14 pieces.
constexpr int LINE_PIECES_MAX = 16;
struct LinePieces {
    double steps[LINE_PIECES_MAX];
    bool ends[LINE_PIECES_MAX];
    int count;
    int slots;   // pieces that finish a slot
};

// One channel through the line's pieces: slots[j] gets its output value x clocks in the j-th
// slot the line finishes (the first one carried in from the last line); the unfinished slot's
// sum stays in paula.channel_sums. Channels do not meet inside a line, so each runs the whole
// line in turn.
void channel_line(int c, const LinePieces& line, double* slots)
{
    double sum = paula.channel_sums[c];
    AudioChannel& ch = paula.channels[c];
    const AudioRingOut& ro = paula.ring_outs[c];
    if (!ch.dma_on && !ro.active && ch.sample * ch.volume == 0) {
        // Silent all line: only the carried-in sum is left.
        sum += 0.0;
        if (line.slots) {
            std::fill_n(slots, LINE_PIECES_MAX, 0.0);
            slots[0] = sum;
            sum = 0.0;
        }
    } else {
        // Between byte boundaries, with no ring-out, a piece adds the byte's level over its
        // length; anything else takes the whole step.
        bool plain = ch.dma_on && !ro.active;
        double countdown = ch.countdown, value = double(ch.sample * ch.volume);
        int slot = 0;
        for (int k = 0; k < line.count; k++) {
            double step = line.steps[k];
            if (plain && countdown > step) {
                sum += value * step;
                countdown -= step;
            } else {
                ch.countdown = countdown;
                advance_channel(c, step, sum);
                plain = ch.dma_on && !ro.active;
                countdown = ch.countdown;
                value = double(ch.sample * ch.volume);
            }
            if (line.ends[k]) {
                slots[slot++] = sum;
                sum = 0.0;
            }
        }
        ch.countdown = countdown;
    }
    paula.channel_sums[c] = sum;
}

// The line's finished slots: channels 0 and 3 make the left side, 1 and 2 the right; one
// channel at full volume (127 x 64) gives about 0.5. They go into the history and through the
// output chain, and the line's output frames (at most 4) to the ring under one lock.
void finish_slots(const double (*sums)[LINE_PIECES_MAX], int slots, bool led_on)
{
    double left[LINE_PIECES_MAX], right[LINE_PIECES_MAX];
    for (int j = 0; j < slots; j++) {
        left[j] = ((sums[0][j] + sums[3][j]) / AUDIO_CLOCKS_PER_SLOT / 8192.0) * 0.5;
        right[j] = ((sums[1][j] + sums[2][j]) / AUDIO_CLOCKS_PER_SLOT / 8192.0) * 0.5;
    }
    for (int j = 0; j < slots; j++) {
        paula.history_left[paula.history_position] = float(left[j]);
        paula.history_right[paula.history_position] = float(right[j]);
        if (++paula.history_position == AUDIO_HISTORY_LENGTH) paula.history_position = 0;
    }
    paula.history_filled = std::min(paula.history_filled + slots, AUDIO_HISTORY_LENGTH);
    float frames[LINE_PIECES_MAX / 4 + 1][2];
    int count = audio_filter_block(audio_output.filter_live, left, right, slots, led_on, frames);
    audio_ring_push(frames, count);
}

void start_channel(int c)
{
    AudioChannel& ch = paula.channels[c];
    paula.ring_outs[c].active = 0;
    if (chip_hooks.dma_start) chip_hooks.dma_start(c, ch.location, ch.length);
    ch.dma_on = 1;
    paula.in_dma_start = 1;
    audio_channel_reload(c);
    fetch_word(ch);
    if (ch.words_left == 0) audio_channel_reload(c);
    paula.in_dma_start = 0;
    ch.low_byte_played = 0;
    // The first byte lasts the period as written, not held to the 124-clock floor.
    ch.countdown = ch.period ? double(ch.period) : 1.0;
    ch.sample = int8_t(ch.data >> 8);
}

void stop_channel(int c)
{
    AudioChannel& ch = paula.channels[c];
    audio_ring_out_capture(c);   // while the channel still holds its volume and recent bytes
    ch.dma_on = 0;
    ch.sample = 0;
    paula.irq_delay[c] = 0;
}

// Largest value x clocks one slot can hold: a full-volume byte plus a full ring-out.
constexpr double MAX_SLOT_SUM = 2.0 * 128 * 64 * AUDIO_CLOCKS_PER_SLOT;

// The save section's fields in file order: the four channel records as they sit in memory, the
// slot phase, the channel sums.
void transfer_fields(StateStream& s, AudioChannel (&channels)[4], double& sample_phase, double (&channel_sums)[4])
{
    state_transfer(s, channels, sizeof channels);
    state_transfer_value(s, sample_phase);
    state_transfer(s, channel_sums, sizeof channel_sums);
}

bool channel_record_valid(const AudioChannel& ch)
{
    return ch.countdown >= 0.0 && ch.countdown <= 65536.0 &&   // false for NaN
           ch.words_left <= 65536 && (ch.words_left > 0 || !ch.dma_on) && ch.volume <= 64 && ch.dma_on <= 1 &&
           (ch.low_byte_played == 0 || ch.low_byte_played == 1);
}

}  // namespace

void audio_static_init()
{
    paula.log_on = std::getenv("VQ2_AUDIOLOG") ? 1 : 0;
}

void audio_reset()
{
    std::memset(paula.channels, 0, sizeof paula.channels);
    std::memset(paula.ring_outs, 0, sizeof paula.ring_outs);
    std::memset(paula.irq_delay, 0, sizeof paula.irq_delay);
    std::memset(paula.channel_sums, 0, sizeof paula.channel_sums);
    std::memset(paula.recent_samples, 0, sizeof paula.recent_samples);
    std::memset(paula.recent_positions, 0, sizeof paula.recent_positions);
    paula.sample_phase = 0.0;
    paula.in_dma_start = 0;
    // Output frames the previous machine left unplayed are not the reset machine's sound.
    audio_ring_clear();
}

void audio_write_register(uint32_t offset, uint16_t value)
{
    if (offset < 0xA0 || offset > 0xDF) return;
    int c = int((offset - 0xA0) >> 4);
    AudioChannel& ch = paula.channels[c];
    // Location and length take effect at the next reload, the period at the next byte boundary.
    switch (offset & 0xE) {
    case 0x0: ch.location = (ch.location & 0x0000FFFF) | uint32_t(value) << 16; return;
    case 0x2: ch.location = (ch.location & 0xFFFF0000) | value; return;
    case 0x4: ch.length = value; return;
    case 0x6: ch.period = value; return;
    case 0x8: {
        // AUDxVOL: bit 6 set means full volume (64) whatever bits 5-0 say.
        uint16_t volume = (value & 0x40) ? 64 : (value & 0x3F);
        if (paula.log_on && ch.dma_on && (value & 0x7F) != ch.volume)
            std::printf("%9.2f ch%d vol %2u -> %2u\n", log_time_ms(), c, unsigned(ch.volume), unsigned(volume));
        ch.volume = volume;
        return;
    }
    case 0xA:
        // AUDxDAT without DMA holds its high byte as a constant level.
        if (!ch.dma_on) {
            ch.data = value;
            ch.sample = int8_t(value >> 8);
        }
        return;
    default: return;
    }
}

void audio_dmacon_changed(uint16_t old_value, uint16_t new_value)
{
    for (int c = 0; c < 4; c++) {
        bool was = channel_running(old_value, c), now = channel_running(new_value, c);
        if (was == now) continue;
        const AudioChannel& ch = paula.channels[c];
        if (paula.log_on)
            std::printf("%9.2f ch%d %s lc %06X len %5u per %4u vol %2u  words left %5u  pc %06X\n", log_time_ms(), c,
                        now ? "START" : "stop ", unsigned(ch.location), unsigned(ch.length), unsigned(ch.period),
                        unsigned(ch.volume), now ? 0u : unsigned(ch.words_left), unsigned(chip_hooks.cpu.pc()));
        if (now) start_channel(c);
        else stop_channel(c);
    }
}

void audio_set_dma_start_hook(AudioDmaStartHook hook) { chip_hooks.dma_start = hook; }

void audio_channel_reload(int c)
{
    AudioChannel& ch = paula.channels[c];
    ch.pointer = ch.location & ~1u;
    ch.words_left = ch.length ? ch.length : 65536;
    if (paula.in_dma_start) {
        // Paula asks for the interrupt once the first words are latched: two lines on.
        paula.irq_delay[c] = 2;
        return;
    }
    if (is_silence_loop(ch)) audio_ring_out_capture(c);
    else paula.ring_outs[c].active = 0;
    if (paula.log_on)
        std::printf("%9.2f ch%d loop  lc %06X len %5u\n", log_time_ms(), c, unsigned(ch.location), unsigned(ch.length));
    paula.irq_delay[c] = 0;
    chip_raise_interrupt(channel_intreq(c));
}

void audio_ring_out_capture(int c)
{
    const AudioChannel& ch = paula.channels[c];
    AudioRingOut& ro = paula.ring_outs[c];
    if (audio_output.config.ring_out != 1 || ro.active || ch.volume == 0) return;
    int8_t b[128];   // oldest first
    for (int i = 0; i < 128; i++) b[i] = paula.recent_samples[c][(paula.recent_positions[c] + i) & 127];

    double energy = 0.0;
    for (int i = 112; i < 128; i++) energy += double(b[i]) * b[i];
    if (energy / 16.0 < 64.0) return;

    // Normalised autocorrelation of the newest 64 bytes with the 64 bytes `lag` earlier.
    double r[65];
    for (int lag = 1; lag <= 64; lag++) {
        double ad = 0.0, aa = 0.0, dd = 0.0;
        for (int k = 0; k < 64; k++) {
            double a = b[64 + k], d = b[64 + k - lag];
            ad += a * d;
            aa += a * a;
            dd += d * d;
        }
        r[lag] = ad / (std::sqrt(aa * dd) + 1e-9);
    }
    int first_low = 1;
    while (first_low <= 64 && r[first_low] >= 0.2) first_low++;
    if (first_low > 64) return;
    int cycle = 0;
    double best = 0.6;
    for (int lag = first_low; lag <= 64; lag++) {
        if (r[lag] > best) {
            best = r[lag];
            cycle = lag;
        }
    }
    if (!cycle) return;

    ro.cycle_length = cycle;
    std::memcpy(ro.wave, b + 128 - cycle, size_t(cycle));
    ro.position = 0;
    ro.period = ro.countdown = byte_period(ch);
    ro.gain = 1.0;
    ro.decay = std::exp(ro.period / -RING_OUT_DECAY_CLOCKS);
    ro.volume = ch.volume;
    ro.active = 1;
    if (paula.log_on)
        std::printf("ring ch%d lc %06X cycle %d vol %d\n", c, unsigned(ch.location), cycle, int(ch.volume));
}

void audio_step_line()
{
    if (!audio_output.taps_ready) audio_compute_constants();
    double budget = chip_is_pal() ? AUDIO_CLOCKS_PER_LINE_PAL : AUDIO_CLOCKS_PER_LINE_NTSC;
    paula.line_count++;
    for (int c = 0; c < 4; c++) {
        if (paula.irq_delay[c] > 0 && --paula.irq_delay[c] == 0) chip_raise_interrupt(channel_intreq(c));
    }
    double phase = paula.sample_phase;
    if (!(phase >= 0.0 && phase < AUDIO_CLOCKS_PER_SLOT)) phase = 0.0;
    LinePieces line;
    line.count = line.slots = 0;
    while (budget > 0.0 && line.count < LINE_PIECES_MAX) {
        double step = AUDIO_CLOCKS_PER_SLOT - phase;
        if (budget < step) step = budget;
        phase += step;
        bool end = phase >= AUDIO_CLOCKS_PER_SLOT;
        if (end) {
            phase -= AUDIO_CLOCKS_PER_SLOT;
            line.slots++;
        }
        line.steps[line.count] = step;
        line.ends[line.count++] = end;
        budget -= step;
    }
    paula.sample_phase = phase;
    double sums[4][LINE_PIECES_MAX];
    for (int c = 0; c < 4; c++) channel_line(c, line, sums[c]);
    finish_slots(sums, line.slots, cia_audio_filter_on());
}

void audio_state_transfer(StateStream& s)
{
    if (!state_stream_reading(s)) {
        transfer_fields(s, paula.channels, paula.sample_phase, paula.channel_sums);
        return;
    }
    // A loaded section is outside input: a NaN, negative or oversized countdown would stall
    // or hang the mixer's event loop, a NaN phase or sum would poison the filters for good.
    // The section is read whole into scratch copies and taken only when all of it is there and
    // valid; otherwise the running channels stay as they were.
    AudioChannel channels[4]{};
    double phase = 0;
    double sums[4]{};
    transfer_fields(s, channels, phase, sums);
    if (!s.ok) return;
    bool valid = phase >= 0.0 && phase < AUDIO_CLOCKS_PER_SLOT;
    for (const AudioChannel& ch : channels) valid = valid && channel_record_valid(ch);
    for (double v : sums) valid = valid && std::fabs(v) <= MAX_SLOT_SUM;   // false for NaN
    if (!valid) {
        s.ok = 0;
        return;
    }
    std::memcpy(paula.channels, channels, sizeof channels);
    paula.sample_phase = phase;
    std::memcpy(paula.channel_sums, sums, sizeof sums);
}

void audio_state_loaded()
{
    std::memset(paula.irq_delay, 0, sizeof paula.irq_delay);
    std::memset(paula.ring_outs, 0, sizeof paula.ring_outs);
    audio_ring_clear();
}
