// Drawing a stretch of the current line: playfields, colour lookup (extra half-brite, HAM6,
// high-resolution pairs) and sprites against the playfields. HRM, Playfield Hardware and
// Sprite Hardware chapters.
#include "chipset/display.h"

#include "chipset/custom.h"
#include "chipset/sprite.h"

#include <algorithm>
#include <cstring>

namespace {

// Playfield class of a pixel: which priority code of BPLCON2 it is compared with.
enum : uint8_t { CLASS_NONE = 0, CLASS_PF1 = 1, CLASS_PF2 = 2 };

// BPLCON0 plane count (bits 14-12) and HAM6: HAM (bit 11) with exactly six planes.
inline int plane_count(uint16_t bplcon0) { return (bplcon0 >> 12) & 7; }
inline bool ham6(uint16_t bplcon0) { return (bplcon0 & 0x0800) && plane_count(bplcon0) == 6; }

// HAM6 by the top two of six bits: 0 sets the held colour from register n & 15; 1, 2 and 3
// replace its blue, red or green with n & 15 (colour bits 11-8 red, 7-4 green, 3-0 blue).
// register_value is COLOR00 + (n & 15) as it stands.
inline uint16_t ham_step(uint16_t held, int n, uint16_t register_value)
{
    int c = n & 15;
    switch ((n >> 4) & 3) {
    case 0: return register_value;
    case 1: return uint16_t((held & 0xFF0) | c);
    case 2: return uint16_t((held & 0x0FF) | c << 8);
    default: return uint16_t((held & 0xF0F) | c << 4);
    }
}

// Without HAM: register n & 31; extra half-brite (six planes, single playfield) halves it
// when n bit 5 is set.
inline uint16_t plain_colour(const uint16_t* colours, int n, bool half_brite)
{
    uint16_t c = colours[n & 31];
    return (half_brite && (n & 0x20)) ? uint16_t((c >> 1) & 0x777) : c;
}

inline bool half_brite(uint16_t bplcon0) { return plane_count(bplcon0) == 6 && !(bplcon0 & 0x0400); }

// COLOR00-COLOR31 are 32 consecutive registers.
inline void read_colours(uint16_t* colours)
{
    std::memcpy(colours, &custom_regs.reg[REG_COLOR00 >> 1], 32 * sizeof(uint16_t));
}

// Two pixels of a high-resolution pair shown in one low-resolution position.
inline uint32_t blend(uint32_t a, uint32_t b)
{
    return 0xFF000000u | (((a >> 1) & 0x7F7F7F) + ((b >> 1) & 0x7F7F7F));
}

// What one stretch of the line needs, read once per call.
struct Stretch {
    uint32_t colour[64];     // colour number -> pixel (table modes), the fetched ones filled
    uint8_t cls[64];         // colour number -> playfield class (table modes)
    uint8_t priority[3];     // by class: 8 (transparent, behind every sprite), PF1P, PF2P
    uint16_t colours[32];    // COLOR00-COLOR31 (HAM6, sprites)
    const uint8_t* planes;   // display.bitplane_line, or no bits while the line has none fetched
    const uint8_t* planes_odd;
    uint32_t* frame;         // the line's row, indexed by column (position - 97)
    uint8_t* plane_bits;
    uint8_t* sprite_pixels;
};

// Sprites against the playfield: shown over a transparent pixel, or where the playfield's
// priority code is greater than the sprite's pair. Sprites: the position lies in the line's
// sprite range; outside it there is no sprite pixel to test.
template <bool Sprites>
inline void put_pixel(const Stretch& st, int p, uint32_t colour, uint8_t cls, uint8_t v)
{
    int col = p - DISPLAY_FIRST_POS;
    uint8_t sc = Sprites ? sprites.line_colour[p] : 0;
    if (sc && st.priority[cls] > sprites.line_pair[p]) {
        st.frame[col] = display_argb(st.colours[sc]);
        st.sprite_pixels[col] = uint8_t(sc | sprites.line_flags[p]);
    } else {
        st.frame[col] = colour;
        st.sprite_pixels[col] = 0;
    }
    st.plane_bits[col] = v;
}

// Calls draw.operator()<Sprites>(from, to) for [from, to) cut at the line's sprite range.
template <class Draw>
void by_sprite_range(int from, int to, Draw draw)
{
    int a = std::clamp(int(sprites.line_from), from, to), b = std::clamp(int(sprites.line_to), a, to);
    draw.template operator()<false>(from, a);
    draw.template operator()<true>(a, b);
    draw.template operator()<false>(b, to);
}

// Table modes: single playfield (with extra half-brite) and dual playfield. Blend: high
// resolution, single playfield, bitplanes fetched.
template <bool Blend, bool Sprites>
void draw_table(const Stretch& st, int from, int to)
{
    if constexpr (Sprites) {
        for (int p = from; p < to; p++) {
            uint8_t v = st.planes[p];
            uint32_t colour = st.colour[v];
            if (Blend) colour = blend(colour, st.colour[st.planes_odd[p]]);
            put_pixel<true>(st, p, colour, st.cls[v], v);
        }
    } else {
        // No sprite pixel here: the colours, then the plane bits as fetched and no sprite marks.
        if (from >= to) return;
        const uint8_t* planes = st.planes;
        const uint8_t* odd = st.planes_odd;
        const uint32_t* colour = st.colour;
        uint32_t* frame = st.frame - DISPLAY_FIRST_POS;
        // Unrolled: the loop's own count and test would otherwise cost as much as the pixel.
#pragma GCC unroll 8
        for (int p = from; p < to; p++)
            frame[p] = Blend ? blend(colour[planes[p]], colour[odd[p]]) : colour[planes[p]];
        std::memcpy(st.plane_bits + (from - DISPLAY_FIRST_POS), planes + from, size_t(to - from));
        std::memset(st.sprite_pixels + (from - DISPLAY_FIRST_POS), 0, size_t(to - from));
    }
}

template <bool Blend>
void draw_table(const Stretch& st, int from, int to)
{
    by_sprite_range(from, to, [&]<bool Sprites>(int f, int t) { draw_table<Blend, Sprites>(st, f, t); });
}

// HAM6: the held colour carries from pixel to pixel, and from the first to the second pixel
// of a high-resolution pair.
template <bool Blend, bool Sprites>
void draw_ham(const Stretch& st, int from, int to)
{
    uint16_t held = display.ham_colour;
    for (int p = from; p < to; p++) {
        uint8_t v = st.planes[p];
        held = ham_step(held, v, st.colours[v & 15]);
        uint32_t colour = display_argb(held);
        if (Blend) {
            uint8_t w = st.planes_odd[p];
            held = ham_step(held, w, st.colours[w & 15]);
            colour = blend(colour, display_argb(held));
        }
        put_pixel<Sprites>(st, p, colour, v ? CLASS_PF2 : CLASS_NONE, v);
    }
    display.ham_colour = held;
}

template <bool Blend>
void draw_ham(const Stretch& st, int from, int to)
{
    by_sprite_range(from, to, [&]<bool Sprites>(int f, int t) { draw_ham<Blend, Sprites>(st, f, t); });
}

void fill_border(int index, int count, uint32_t colour)
{
    if (count <= 0) return;
    std::fill_n(display.frame + index, count, colour);
    std::memset(display.plane_bits + index, 0, size_t(count));
    std::memset(display.sprite_pixels + index, 0, size_t(count));
}

// Inside both windows: the playfield colours of the mode and the sprites.
void draw_inside(int row_index, int from, int to, uint16_t bplcon0)
{
    Stretch st;
    read_colours(st.colours);
    uint16_t bplcon2 = custom_reg(REG_BPLCON2);
    st.priority[CLASS_NONE] = 8;
    st.priority[CLASS_PF1] = bplcon2 & 7;          // PF1P
    st.priority[CLASS_PF2] = (bplcon2 >> 3) & 7;   // PF2P, also for a single playfield
    // Until the line's fetch has found bitplanes on, every position is colour number 0: the
    // buffers may still hold the line above's bits.
    static const uint8_t no_planes[512] = {};
    st.planes = display.planes_on ? display.bitplane_line : no_planes;
    st.planes_odd = display.planes_on ? display.bitplane_line_odd : no_planes;
    st.frame = display.frame + row_index;
    st.plane_bits = display.plane_bits + row_index;
    st.sprite_pixels = display.sprite_pixels + row_index;

    // High-resolution pairs are blended only in a single playfield with bitplanes fetched.
    bool blend_pairs = (bplcon0 & 0x8000) && display.planes_on;
    // Colour numbers the line can hold: those of the planes its fetch read, whatever BPLCON0
    // says now.
    int numbers = 1 << display.fetch_planes;
    if (bplcon0 & 0x0400) {
        // Dual playfield: planes 1, 3, 5 make playfield 1 (COLOR01-07), planes 2, 4, 6
        // playfield 2 (COLOR09-15); PF2PRI (BPLCON2 bit 6) puts playfield 2 in front.
        // No extra half-brite, HAM or blending; of a high-resolution pair the first pixel counts.
        bool pf2_front = bplcon2 & 0x40;
        for (int v = 0; v < numbers; v++) {
            int pf1 = (v & 1) | ((v >> 1) & 2) | ((v >> 2) & 4);
            int pf2 = ((v >> 1) & 1) | ((v >> 2) & 2) | ((v >> 3) & 4);
            if (pf1 && !(pf2 && pf2_front)) {
                st.colour[v] = display_argb(st.colours[pf1]);
                st.cls[v] = CLASS_PF1;
            } else if (pf2) {
                st.colour[v] = display_argb(st.colours[8 + pf2]);
                st.cls[v] = CLASS_PF2;
            } else {
                st.colour[v] = display_argb(st.colours[0]);
                st.cls[v] = CLASS_NONE;
            }
        }
        draw_table<false>(st, from, to);
    } else if (ham6(bplcon0)) {
        if (blend_pairs) draw_ham<true>(st, from, to);
        else draw_ham<false>(st, from, to);
    } else {
        bool ehb = half_brite(bplcon0);
        for (int v = 0; v < numbers; v++) {
            st.colour[v] = display_argb(plain_colour(st.colours, v, ehb));
            st.cls[v] = v ? CLASS_PF2 : CLASS_NONE;
        }
        if (blend_pairs) draw_table<true>(st, from, to);
        else draw_table<false>(st, from, to);
    }
}

}  // namespace

uint32_t display_lookup_colour(int n)
{
    uint16_t bplcon0 = custom_reg(REG_BPLCON0);
    uint16_t colours[32];
    read_colours(colours);
    if (ham6(bplcon0)) {
        display.ham_colour = ham_step(display.ham_colour, n, colours[n & 15]);
        return display_argb(display.ham_colour);
    }
    return display_argb(plain_colour(colours, n, half_brite(bplcon0)));
}

void display_draw_pixels(int from, int to)
{
    int row = display.line - DISPLAY_FIRST_LINE;
    if (row < 0 || row >= DISPLAY_HEIGHT) return;
    from = std::max(from, DISPLAY_FIRST_POS);
    to = std::min(to, DISPLAY_FIRST_POS + DISPLAY_WIDTH);
    if (from >= to) return;

    uint16_t bplcon0 = custom_reg(REG_BPLCON0);
    uint16_t diwstrt = custom_reg(REG_DIWSTRT), diwstop = custom_reg(REG_DIWSTOP);
    uint32_t border = display_argb(custom_reg(REG_COLOR00));
    int row_index = row * DISPLAY_WIDTH;
    int base = row_index - DISPLAY_FIRST_POS;   // index of position p is base + p

    // Outside the vertical window the border colour fills the stretch and no sprite shows.
    if (!display_in_vertical_window(display.line)) {
        fill_border(base + from, to - from, border);
        return;
    }
    // Horizontal window: DIWSTRT bits 7-0 to $100 + DIWSTOP bits 7-0, stop excluded.
    int in_from = std::max(from, int(diwstrt & 0xFF));
    int in_to = std::min(to, 0x100 + (diwstop & 0xFF));
    if (in_from >= in_to) {
        fill_border(base + from, to - from, border);
        return;
    }
    fill_border(base + from, in_from - from, border);
    draw_inside(row_index, in_from, in_to, bplcon0);
    fill_border(base + in_to, to - in_to, border);
}
