// The eight hardware sprites: registers, the DMA that walks each sprite's list in chip RAM at
// every line start, attached pairs, and each line's sprite pixels for the display.
// No collision detection (CLXDAT reads $8000).
#pragma once
#include <cstdint>

struct StateStream;

// One sprite; saved byte for byte (16 bytes, little-endian).
struct SpriteChannel {
    uint16_t pos;        // SPRxPOS: bits 15-8 VSTART 7-0, bits 7-0 HSTART 8-1
    uint16_t ctl;        // SPRxCTL: 15-8 VSTOP 7-0, 7 ATTACH, 2 VSTART 8, 1 VSTOP 8, 0 HSTART 0
    uint16_t data;       // SPRxDATA: low colour bit of 16 pixels, bit 15 leftmost
    uint16_t datb;       // SPRxDATB: high colour bit
    uint8_t armed;       // 1: shown on lines rendered from now on
    uint8_t pad[3];
    int32_t dma_state;   // SPRITE_FETCH_CONTROL ... SPRITE_LIST_END
};
static_assert(sizeof(SpriteChannel) == 16);

enum : int32_t {
    SPRITE_FETCH_CONTROL = 0,   // fetch the control words
    SPRITE_WAIT_START = 1,      // wait for the VSTART line
    SPRITE_FETCH_DATA = 2,      // fetch data each line until the VSTOP line
    SPRITE_LIST_END = 3,        // nothing more this frame
};

// The eight sprites and the current line's sprite pixels by low-resolution position.
struct Sprites {
    SpriteChannel channels[8];
    uint8_t line_colour[512];   // colour register 16-31; 0 = no sprite
    uint8_t line_pair[512];     // pair (sprite / 2) where line_colour is set
    uint8_t line_flags[512];    // 0x80: the sprite's VSTART is below 64 or >= 216
    // Positions [line_from, line_to) hold the line's sprite pixels; outside them line_colour is 0.
    // Empty (both 0) on a line without sprites.
    int32_t line_from, line_to;
};
extern Sprites sprites;

inline int sprite_vstart(const SpriteChannel& s) { return (s.pos >> 8) | (s.ctl & 4) << 6; }
inline int sprite_vstop(const SpriteChannel& s) { return (s.ctl >> 8) | (s.ctl & 2) << 7; }
// Position of the first pixel in the display's low-resolution positions.
inline int sprite_x(const SpriteChannel& s) { return 2 * (s.pos & 0xFF) + (s.ctl & 1) + 1; }

// Boot state of the eight channels: none armed, every list to be fetched afresh.
void sprite_reset();
// A write to SPRxPOS/SPRxCTL/SPRxDATA/SPRxDATB ($140-$17F), after the value is stored.
void sprite_write_register(uint32_t offset, uint16_t value);
// Frame start: sprite DMA state and the display latch.
void sprite_frame_reset();
// Line start (from display_line_start): sprite DMA, then the line's sprite pixels.
void sprite_line_start(int line);
// Save section: the eight records, field by field. A read that is short, or that holds a
// state outside its range, fails the stream and leaves the records as they were.
void sprite_state_transfer(StateStream& s);
