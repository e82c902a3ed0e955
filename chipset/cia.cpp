#include "chipset/cia.h"

#include "chipset/custom.h"
#include "base/state_stream.h"

#include <cstring>

Cia cia;

namespace {

// Control register bits (8520 data sheet).
constexpr uint8_t CR_START = 0x01;
constexpr uint8_t CR_RUNMODE = 0x08;   // 1 = one-shot
constexpr uint8_t CR_LOAD = 0x10;      // strobe: copy the latch into the counter
constexpr uint8_t CRA_INMODE = 0x20;   // 1 = count CNT (never counts here)
constexpr uint8_t CRA_SPMODE = 0x40;   // serial port output: the keyboard handshake

constexpr uint8_t ICR_TA = 0x01, ICR_TB = 0x02, ICR_SP = 0x08;

// INTREQ bits: CIA-A drives /INT2 (PORTS, level 2), CIA-B /INT6 (EXTER, level 6).
constexpr uint16_t CIA_INTREQ[2] = {0x0008, 0x2000};

// E clock = 709379 Hz (PAL 68000 clock / 10); per raster line at 15650 (PAL) or 15780 (NTSC)
// lines a second.
constexpr double ECLOCK_PER_LINE_PAL = 709379.0 / 15650.0;    // 45.32773162939297
constexpr double ECLOCK_PER_LINE_NTSC = 709379.0 / 15780.0;   // 44.954309252217996

// A key byte waits this many raster lines for the keyboard's handshake before the next enters.
constexpr int32_t KEY_HANDSHAKE_LINES = 40;
// Once the game pulses SPMODE (its handshake), the next key follows on the third line.
constexpr int32_t KEY_HANDSHAKE_ACKED = 2;

void raise_if_enabled(int chip)
{
    const CiaState& c = cia.chips[chip];
    if (c.icr_data & c.icr_mask) chip_raise_interrupt(CIA_INTREQ[chip]);
}

// Timer A (0) or B (1) of a chip: its counter, latch and control register (CRA or CRB).
struct Timer {
    uint16_t& counter;
    uint16_t& latch;
    uint8_t& cr;
};
Timer timer(CiaState& c, int t)
{
    return t == 0 ? Timer{c.timer_a, c.latch_a, c.cra} : Timer{c.timer_b, c.latch_b, c.crb};
}

// Counts a timer down by n ticks (n > 0) and returns its underflows. A one-shot timer stops at
// its underflow (timer A also drops CRA INMODE); a continuous one reloads from the latch and
// goes on, an underflow taking one tick beyond 0.
int count_timer(Timer t, bool timer_a, uint32_t n)
{
    uint16_t& counter = t.counter;
    const uint16_t latch = t.latch;
    uint8_t& cr = t.cr;
    if (n <= counter) {
        counter = uint16_t(counter - n);
        return 0;
    }
    uint32_t remaining = n - counter - 1;
    counter = latch;
    if (cr & CR_RUNMODE) {
        cr &= uint8_t(~CR_START);
        if (timer_a) cr &= uint8_t(~CRA_INMODE);
        return 1;
    }
    int underflows = 1;
    while (remaining > 0) {
        if (remaining <= latch) {
            counter = uint16_t(latch - remaining);
            break;
        }
        remaining -= uint32_t(latch) + 1;
        counter = latch;
        underflows++;
    }
    return underflows;
}

void flag_underflow(int chip, uint8_t icr_bit)
{
    cia.chips[chip].icr_data |= icr_bit;
    raise_if_enabled(chip);
}

void tick_timers(int chip, uint32_t ticks)
{
    CiaState& c = cia.chips[chip];
    int underflows_a = 0;
    if ((c.cra & CR_START) && !(c.cra & CRA_INMODE)) {
        underflows_a = count_timer(timer(c, 0), true, ticks);
        if (underflows_a) flag_underflow(chip, ICR_TA);
    }
    if (!(c.crb & CR_START)) return;
    // CRB INMODE, bits 6-5: 0 E clock, 2 timer A underflows; 1 and 3 (CNT) never count.
    uint32_t n = 0;
    switch ((c.crb >> 5) & 3) {
    case 0: n = ticks; break;
    case 2: n = uint32_t(underflows_a); break;
    default: break;
    }
    if (n && count_timer(timer(c, 1), false, n)) flag_underflow(chip, ICR_TB);
}

// Keyboard: a queued event enters CIA-A's SDR as the keyboard sends it: the raw code shifted
// left with the release flag in bit 0, all bits inverted (HRM, Keyboard), and SP is flagged.
void tick_keyboard()
{
    if (cia.key_handshake_lines > 0) {
        cia.key_handshake_lines--;
        return;
    }
    KeyEvent key;
    {
        std::lock_guard<std::mutex> lock(cia.key_queue_mutex);
        if (cia.key_queue.empty()) return;
        key = cia.key_queue.front();
        cia.key_queue.pop_front();
    }
    CiaState& a = cia.chips[0];
    a.sdr = uint8_t(((key.code << 1) | (key.down & 1)) ^ 0xFE);
    a.icr_data |= ICR_SP;
    raise_if_enabled(0);
    cia.key_handshake_lines = KEY_HANDSHAKE_LINES;
}

uint8_t byte_of(uint32_t value, int shift) { return uint8_t(value >> shift); }

// The save section's fields in file order: both records as they sit in memory, the E clock's
// fraction, the handshake countdown.
void transfer_fields(StateStream& s, CiaState (&chips)[2], double& eclock_fraction, int32_t& handshake_lines)
{
    state_transfer(s, chips, sizeof chips);
    state_transfer_value(s, eclock_fraction);
    state_transfer_value(s, handshake_lines);
}

}  // namespace

void cia_reset()
{
    for (CiaState& c : cia.chips) {
        std::memset(&c, 0, sizeof c);
        c.timer_a = c.timer_b = c.latch_a = c.latch_b = 0xFFFF;
    }
    {
        std::lock_guard<std::mutex> lock(cia.key_queue_mutex);
        cia.key_queue.clear();
    }
    cia.key_handshake_lines = 0;
}

uint8_t cia_read_register(int chip, int reg)
{
    if (chip < 0 || chip > 1 || reg < 0 || reg > 15) return 0xFF;
    CiaState& c = cia.chips[chip];
    switch (reg) {
    case 0: {
        // CIA-A port A inputs: bit 7 /FIR1 (port 2 fire, low while pressed), bit 6 /FIR0,
        // bits 5-2 disk lines (idle high), bits 1-0 LED and OVL outputs.
        uint8_t in = chip == 1 ? 0xFF : (ports.joy_buttons[0] ? 0x7C : 0xFC);
        return uint8_t(((c.pra ^ in) & c.ddra) ^ in);
    }
    case 1: return uint8_t(~c.ddrb | c.prb);
    case 2: return c.ddra;
    case 3: return c.ddrb;
    case 4:
    case 5:
    case 6:
    case 7: return byte_of(timer(c, (reg - 4) / 2).counter, (reg & 1) * 8);   // TxLO, TxHI
    case 8: {
        // Reading TODHI latches the counter for TODMID and TODLO; reading TODLO releases it.
        uint8_t v = byte_of(c.tod_latched ? c.tod_latch : c.tod, 0);
        c.tod_latched = 0;
        return v;
    }
    case 9: return byte_of(c.tod_latched ? c.tod_latch : c.tod, 8);
    case 10:
        c.tod_latch = c.tod;
        c.tod_latched = 1;
        return byte_of(c.tod, 16);
    case 11: return 0xFF;
    case 12: return c.sdr;
    case 13: {
        // Reading ICR clears every pending source; bit 7 (IR) shows an enabled one was pending.
        uint8_t v = uint8_t(c.icr_data | ((c.icr_data & c.icr_mask) ? 0x80 : 0));
        c.icr_data = 0;
        return v;
    }
    case 14: return c.cra;
    default: return c.crb;
    }
}

void cia_write_register(int chip, int reg, uint8_t value)
{
    if (chip < 0 || chip > 1 || reg < 0 || reg > 15) return;
    CiaState& c = cia.chips[chip];
    switch (reg) {
    case 0: c.pra = value; return;
    case 1: c.prb = value; return;
    case 2: c.ddra = value; return;
    case 3: c.ddrb = value; return;
    case 4:
    case 6: {
        Timer t = timer(c, (reg - 4) / 2);
        t.latch = uint16_t((t.latch & 0xFF00) | value);
        return;
    }
    case 5:
    case 7: {
        // The high latch byte loads a stopped counter and starts a one-shot timer.
        Timer t = timer(c, (reg - 5) / 2);
        t.latch = uint16_t((t.latch & 0x00FF) | value << 8);
        if (!(t.cr & CR_START)) t.counter = t.latch;
        if (t.cr & CR_RUNMODE) t.cr |= CR_START;
        return;
    }
    // TOD writes set the counter at once (the alarm is not modelled).
    case 8: c.tod = value | (c.tod & 0xFFFF00); return;
    case 9: c.tod = (c.tod & ~0xFF00u) | uint32_t(value) << 8; return;
    case 10: c.tod = (c.tod & 0xFFFF) | uint32_t(value) << 16; return;
    case 11: return;
    case 12: c.sdr = value; return;
    case 13:
        // ICR write: bit 7 SET/CLR for the mask bits given; an enabled pending source
        // interrupts at once.
        if (value & 0x80) c.icr_mask |= value & 0x1F;
        else c.icr_mask &= uint8_t(~value);
        raise_if_enabled(chip);
        return;
    case 14:
        // CIA-A: the game's handshake, SPMODE set then cleared, lets the next key in soon.
        if (chip == 0 && (c.cra & CRA_SPMODE) && !(value & CRA_SPMODE) &&
            cia.key_handshake_lines > KEY_HANDSHAKE_ACKED)
            cia.key_handshake_lines = KEY_HANDSHAKE_ACKED;
        [[fallthrough]];
    default: {
        // CRA, CRB: LOAD copies the latch into the counter and is never stored.
        Timer t = timer(c, reg - 14);
        if (value & CR_LOAD) t.counter = t.latch;
        t.cr = value & uint8_t(~CR_LOAD);
        return;
    }
    }
}

void cia_tick_vsync()
{
    cia.chips[0].tod = (cia.chips[0].tod + 1) & 0xFFFFFF;
}

void cia_tick_line()
{
    double x = (chip_is_pal() ? ECLOCK_PER_LINE_PAL : ECLOCK_PER_LINE_NTSC) + cia.eclock_fraction;
    uint32_t ticks = uint32_t(x);
    cia.eclock_fraction = x - ticks;
    tick_timers(0, ticks);
    tick_timers(1, ticks);
    // CIA-B's TOD counts horizontal syncs, CIA-A's vertical ones.
    cia.chips[1].tod = (cia.chips[1].tod + 1) & 0xFFFFFF;
    tick_keyboard();
}

void cia_queue_key(uint32_t code, bool down)
{
    std::lock_guard<std::mutex> lock(cia.key_queue_mutex);
    cia.key_queue.push_back(KeyEvent{code, uint8_t(down ? 1 : 0)});
}

bool cia_audio_filter_on()
{
    const CiaState& a = cia.chips[0];
    return (a.ddra & 0x02) && !(a.pra & 0x02);
}

void cia_state_transfer(StateStream& s)
{
    if (!state_stream_reading(s)) {
        transfer_fields(s, cia.chips, cia.eclock_fraction, cia.key_handshake_lines);
        return;
    }
    // A loaded section is outside input: a fraction outside [0, 1) (NaN included) would make
    // the tick count undefined, and a countdown beyond the handshake's would hold keys back.
    // The section is read whole into scratch copies and taken only when all of it is there and
    // valid; otherwise the running chips stay as they were.
    CiaState chips[2]{};
    double fraction = 0;
    int32_t handshake = 0;
    transfer_fields(s, chips, fraction, handshake);
    if (!s.ok || !(fraction >= 0.0 && fraction < 1.0) || handshake < 0 || handshake > KEY_HANDSHAKE_LINES) {
        s.ok = 0;
        return;
    }
    std::memcpy(cia.chips, chips, sizeof chips);
    cia.eclock_fraction = fraction;
    cia.key_handshake_lines = handshake;
}

void cia_state_loaded()
{
    std::lock_guard<std::mutex> lock(cia.key_queue_mutex);
    cia.key_queue.clear();
}
