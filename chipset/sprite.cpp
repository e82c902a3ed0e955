#include "chipset/sprite.h"

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "base/state_stream.h"

#include <algorithm>
#include <cstring>

Sprites sprites;

namespace {

// SPRxPTH/SPRxPTL ($120 + 4x): read as 32 bits, written back advanced, unmasked.
inline uint32_t sprite_pointer(int i)
{
    return uint32_t(custom_reg(uint16_t(REG_SPR0PTH + 4 * i))) << 16 | custom_reg(uint16_t(REG_SPR0PTH + 4 * i + 2));
}

inline void set_sprite_pointer(int i, uint32_t p)
{
    custom_regs.reg[(REG_SPR0PTH >> 1) + 2 * i] = uint16_t(p >> 16);
    custom_regs.reg[(REG_SPR0PTH >> 1) + 2 * i + 1] = uint16_t(p);
}

// Control words: POS, CTL; a pair of zeros ends the list for the frame. Writing CTL disarms.
inline void fetch_control(SpriteChannel& s, uint32_t& p)
{
    s.pos = bus_dma_read16(p);
    s.ctl = bus_dma_read16(p + 2);
    s.armed = 0;
    p += 4;
    s.dma_state = (s.pos == 0 && s.ctl == 0) ? SPRITE_LIST_END : SPRITE_WAIT_START;
}

// One line of data: DATB is written before DATA, and writing DATA arms the sprite.
inline void fetch_data(SpriteChannel& s, uint32_t& p)
{
    s.datb = bus_dma_read16(p + 2);
    s.data = bus_dma_read16(p);
    s.armed = 1;
    p += 4;
}

// Sprite DMA at the start of a line: at most one two-word fetch per sprite. Control words fetched
// on line L are compared with VSTART from line L + 1 on.
void sprite_dma(int line)
{
    for (int i = 0; i < 8; i++) {
        SpriteChannel& s = sprites.channels[i];
        if (s.dma_state == SPRITE_LIST_END) continue;
        uint32_t p = sprite_pointer(i);
        switch (s.dma_state) {
        case SPRITE_FETCH_CONTROL: fetch_control(s, p); break;
        case SPRITE_WAIT_START:
            if (line != sprite_vstart(s)) continue;
            s.dma_state = SPRITE_FETCH_DATA;
            fetch_data(s, p);
            break;
        default:
            // The VSTOP line shows nothing of this sprite; the list goes on with the next pair.
            if (line == sprite_vstop(s)) fetch_control(s, p);
            else fetch_data(s, p);
            break;
        }
        set_sprite_pointer(i, p);
    }
}

// Widens the line's sprite range by one sprite's 16 positions from x.
inline void cover(int x)
{
    if (x >= 512) return;
    sprites.line_from = std::min(sprites.line_from, int32_t(x));
    sprites.line_to = std::max(sprites.line_to, int32_t(std::min(x + 16, 512)));
}

inline uint8_t line_flag(const SpriteChannel& s)
{
    int v = sprite_vstart(s);
    return (v < 64 || v >= 216) ? 0x80 : 0;
}

void draw_alone(int i)
{
    const SpriteChannel& s = sprites.channels[i];
    int x = sprite_x(s);
    uint8_t pair = uint8_t(i >> 1), flag = line_flag(s);
    cover(x);
    for (int k = 0; k < 16 && x + k < 512; k++) {
        int value = ((s.datb >> (15 - k)) & 1) << 1 | ((s.data >> (15 - k)) & 1);
        if (!value) continue;
        sprites.line_colour[x + k] = uint8_t(16 + 4 * pair + value);
        sprites.line_pair[x + k] = pair;
        sprites.line_flags[x + k] = flag;
    }
}

// Attached pair (ATTACH in the odd sprite's SPRxCTL): four bits per pixel, colours 16-31, drawn
// over the odd sprite's 16 positions; the even partner's bits are taken at its own offset,
// whether it is armed or not.
void draw_attached(int i)
{
    const SpriteChannel& s = sprites.channels[i];
    const SpriteChannel& partner = sprites.channels[i - 1];
    int x = sprite_x(s), px = sprite_x(partner);
    uint8_t pair = uint8_t(i >> 1), flag = line_flag(s);
    cover(x);
    for (int k = 0; k < 16 && x + k < 512; k++) {
        int value = ((s.datb >> (15 - k)) & 1) << 3 | ((s.data >> (15 - k)) & 1) << 2;
        int m = x + k - px;
        if (m >= 0 && m <= 15) value |= ((partner.datb >> (15 - m)) & 1) << 1 | ((partner.data >> (15 - m)) & 1);
        if (!value) continue;
        sprites.line_colour[x + k] = uint8_t(16 + value);
        sprites.line_pair[x + k] = pair;
        sprites.line_flags[x + k] = flag;
    }
}

// The line's sprite pixels, also with sprite DMA off. Drawn from sprite 7 down to 0, so a
// lower-numbered sprite is in front where two overlap. Only the previous line's range needs
// clearing: the buffers are 0 everywhere else.
void sprite_render_line()
{
    if (sprites.line_to > sprites.line_from) {
        size_t n = size_t(sprites.line_to - sprites.line_from);
        std::memset(sprites.line_colour + sprites.line_from, 0, n);
        std::memset(sprites.line_flags + sprites.line_from, 0, n);
    }
    sprites.line_from = 512;
    sprites.line_to = 0;
    for (int i = 7; i >= 0; i--) {
        const SpriteChannel& s = sprites.channels[i];
        if (!s.armed) continue;
        if (i & 1) {
            if (s.ctl & 0x80) draw_attached(i);
            else draw_alone(i);
        } else if (!((sprites.channels[i + 1].ctl & 0x80) && sprites.channels[i + 1].armed)) {
            draw_alone(i);
        }
    }
    if (sprites.line_to <= sprites.line_from) sprites.line_from = sprites.line_to = 0;
}

// One record's fields in file order (little-endian, the padding written as zeros).
void transfer_fields(StateStream& s, SpriteChannel& c)
{
    state_transfer_value(s, c.pos);
    state_transfer_value(s, c.ctl);
    state_transfer_value(s, c.data);
    state_transfer_value(s, c.datb);
    state_transfer_value(s, c.armed);
    state_transfer(s, c.pad, sizeof c.pad);
    state_transfer_value(s, c.dma_state);
}

}  // namespace

void sprite_reset()
{
    sprites = Sprites{};
}

void sprite_write_register(uint32_t offset, uint16_t value)
{
    SpriteChannel& s = sprites.channels[((offset - REG_SPR0POS) >> 3) & 7];
    switch (offset & 6) {
    case 0: s.pos = value; break;
    case 2: s.ctl = value; s.armed = 0; break;   // SPRxCTL disarms
    case 4: s.data = value; s.armed = 1; break;  // SPRxDATA arms
    default: s.datb = value; break;
    }
}

void sprite_frame_reset()
{
    for (SpriteChannel& s : sprites.channels) s.dma_state = SPRITE_FETCH_CONTROL;
    display.frame_latch.first_line = -1;
}

void sprite_line_start(int line)
{
    // Sprite DMA needs DMAEN (bit 9) and SPREN (bit 5); it starts on line 25.
    if ((chip_dmacon() & 0x220) == 0x220 && line >= 25) sprite_dma(line);
    sprite_render_line();
}

void sprite_state_transfer(StateStream& s)
{
    if (!state_stream_reading(s)) {
        for (SpriteChannel c : sprites.channels) {
            c.pad[0] = c.pad[1] = c.pad[2] = 0;
            transfer_fields(s, c);
        }
        return;
    }
    if (!s.ok) return;
    SpriteChannel loaded[8];
    for (SpriteChannel& c : loaded) {
        transfer_fields(s, c);
        if (!s.ok) return;
        c.pad[0] = c.pad[1] = c.pad[2] = 0;
        // A state from a file is outside input: refuse values the DMA and renderer never make.
        if (c.armed > 1 || c.dma_state < SPRITE_FETCH_CONTROL || c.dma_state > SPRITE_LIST_END) {
            s.ok = 0;
            return;
        }
    }
    std::memcpy(sprites.channels, loaded, sizeof sprites.channels);
}
