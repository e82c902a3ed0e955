// CIA-A ($BFE001, odd bytes) and CIA-B ($BFD000, even bytes), two 8520s: ports, two 16-bit
// timers each counted in E-clock ticks once per raster line, time-of-day counters, ICR, and the
// serial register through which CIA-A delivers keyboard bytes.
// Not modelled: the CNT pin (timers set to count it never count), the TOD alarm, any serial
// transfer other than keyboard bytes, and disk hardware behind CIA-B's port.
#pragma once
#include <cstdint>
#include <deque>
#include <mutex>

struct StateStream;

// One 8520, 28 bytes; the save state stores both records as they sit in memory.
struct CiaState {
    uint8_t pra;          // reg 0 PRA: port A output register
    uint8_t prb;          // reg 1 PRB: port B output register
    uint8_t ddra;         // reg 2 DDRA: port A direction, 1 = output
    uint8_t ddrb;         // reg 3 DDRB: port B direction
    uint16_t timer_a;     // regs 4/5 TALO/TAHI: timer A counter
    uint16_t timer_b;     // regs 6/7 TBLO/TBHI: timer B counter
    uint16_t latch_a;     // timer A latch (written through TALO/TAHI)
    uint16_t latch_b;     // timer B latch
    uint8_t cra;          // reg 14 CRA: bit 0 START, 3 RUNMODE (1 = one-shot), 5 INMODE, 6 SPMODE
    uint8_t crb;          // reg 15 CRB: bit 0 START, 3 RUNMODE, 6-5 INMODE; bit 4 (LOAD) never stored
    uint8_t icr_data;     // reg 13 ICR read side: bit 0 timer A, bit 1 timer B, bit 3 serial
    uint8_t icr_mask;     // reg 13 ICR write side: enabled sources, bits 0-4
    uint32_t tod;         // regs 8-10 TODLO/TODMID/TODHI: 24 bits used
    uint32_t tod_latch;   // copy of tod taken when TODHI is read
    uint8_t tod_latched;  // 1 while TODLO/TODMID read tod_latch
    uint8_t sdr;          // reg 12 SDR: serial data register (keyboard byte on CIA-A)
    uint8_t pad[2];       // 0 in the states the program writes
};
static_assert(sizeof(CiaState) == 28, "CiaState is stored raw in save states");

// A key press or release from the host: Amiga raw key code and 1 = pressed, 0 = released.
struct KeyEvent {
    uint32_t code;
    uint8_t down;
};

// The pair, the keyboard's queue in front of CIA-A's serial port, and the E clock's fraction.
struct Cia {
    CiaState chips[2];                 // 0 = CIA-A, 1 = CIA-B
    std::deque<KeyEvent> key_queue;    // guarded by key_queue_mutex
    std::mutex key_queue_mutex;
    int32_t key_handshake_lines;       // raster lines until the next key may enter CIA-A's SDR
    double eclock_fraction;            // E-clock tick fraction carried from line to line
};
extern Cia cia;

// Boot state of both chips: all 0 except the timers and latches (0xFFFF); empties the key queue.
// The E clock's fraction is left alone.
void cia_reset();

// Registers 0-15 of chip 0 (CIA-A) or 1 (CIA-B); other register numbers read 0xFF, write nothing.
uint8_t cia_read_register(int chip, int reg);
void cia_write_register(int chip, int reg, uint8_t value);

// Frame start: CIA-A time-of-day counts one vertical sync.
void cia_tick_vsync();
// End of a raster line: the timers of both chips, CIA-B's TOD and the keyboard.
void cia_tick_line();

// Host side (any thread): queue one key event.
void cia_queue_key(uint32_t code, bool down);

// CIA-A DDRA bit 1 set and PRA bit 1 low: the power LED is on and so is the audio filter.
bool cia_audio_filter_on();

// The CIA save section: both records, the E clock's fraction and the handshake countdown. A
// read takes the section only when all of it is there and valid, else fails the stream.
void cia_state_transfer(StateStream& s);
// After a whole state has loaded: keys queued before it are dropped.
void cia_state_loaded();
