// Line mode: one pixel per step along a Bresenham line, read-modify-write of the word under the
// pixel through the minterm (HRM, Blitter: line drawing). BLTAPT holds the error term, BLTAMOD
// and BLTBMOD its two increments, BLTCPT/BLTDPT the word address and ASH the pixel's bit.
#include "chipset/blitter.h"
#include "chipset/blitter_internal.h"

namespace {

struct LineWalk {
    uint32_t err, pos;
    int x;                   // pixel bit counted from the word's left: 0 = bit 15
    bool sign;               // BLTCON1 bit 6: the error term is negative
    int32_t amod, bmod, cmod;
    bool sud, sul, aul;      // BLTCON1 bits 4, 3, 2: the octant
};

inline void step_left(LineWalk& w)
{
    if (w.x == 0) {
        w.x = 15;
        w.pos -= 2;
    } else {
        w.x--;
    }
}

inline void step_right(LineWalk& w)
{
    if (++w.x == 16) {
        w.x = 0;
        w.pos += 2;
    }
}

// One Bresenham step decided by the sign before it: sign clear adds BLTAMOD and steps the
// minor axis too, sign set adds BLTBMOD. SUD set: minor axis vertical (SUL: up), major axis
// horizontal (AUL: left). SUD clear: minor horizontal (SUL: left), major vertical (AUL: up).
// Returns true when the step made no vertical move (for SING).
inline bool line_step(LineWalk& w)
{
    bool sign = w.sign;
    w.err += uint32_t(sign ? w.bmod : w.amod);
    w.sign = (w.err >> 15) & 1;
    uint32_t vertical = w.cmod;
    if (w.sud) {
        if (!sign) w.pos += w.sul ? -vertical : vertical;
        if (w.aul) step_left(w); else step_right(w);
        return sign;
    }
    if (!sign) {
        if (w.sul) step_left(w); else step_right(w);
    }
    w.pos += w.aul ? -vertical : vertical;
    return false;
}

}  // namespace

void blitter_run_line()
{
    uint16_t con0 = custom_reg(REG_BLTCON0), con1 = custom_reg(REG_BLTCON1), size = custom_reg(REG_BLTSIZE);
    // Height is the pixel count (0 = 1024); the width field and the USE bits are ignored:
    // C is always read and D always written.
    int pixels = (size >> 6) ? (size >> 6) : 1024;
    LineWalk w;
    w.err = blitter_pointer(REG_BLTAPTH);
    w.pos = blitter_pointer(REG_BLTCPTH);
    w.x = con0 >> 12;
    w.sign = con1 & 0x0040;
    // The increments are used as written: signed 16-bit, bit 0 not ignored.
    w.amod = int16_t(custom_reg(REG_BLTAMOD));
    w.bmod = int16_t(custom_reg(REG_BLTBMOD));
    w.cmod = int16_t(custom_reg(REG_BLTCMOD));
    w.sud = con1 & 0x0010;
    w.sul = con1 & 0x0008;
    w.aul = con1 & 0x0004;
    bool sing = con1 & 0x0002;
    const BlitterMinterm minterm = blitter_minterm_masks(uint8_t(con0));
    const uint16_t pattern = custom_reg(REG_BLTADAT) & custom_reg(REG_BLTAFWM);
    // Texture: BLTBDAT rotated right by BSH; bit 0 gives B for each pixel, rotating left by one
    // pixel after the first.
    unsigned bsh = con1 >> 12;
    uint16_t bdat = custom_reg(REG_BLTBDAT);
    uint16_t texture = uint16_t((bdat >> bsh | bdat << (16 - bsh)) & 0xFFFF);

    // The first pixel is always written, at BLTDPT.
    uint16_t d = blitter_minterm(minterm, uint16_t(pattern >> w.x), (texture & 1) ? 0xFFFF : 0,
                                 bus_dma_read16(w.pos));
    bool same_row = line_step(w);
    blitter_write_word(blitter_pointer(REG_BLTDPTH), d);
    uint16_t d_or = d;
    for (int i = 1; i < pixels; i++) {
        texture = uint16_t(texture << 1 | texture >> 15);
        uint32_t at = w.pos;
        d = blitter_minterm(minterm, uint16_t(pattern >> w.x), (texture & 1) ? 0xFFFF : 0, bus_dma_read16(at));
        bool skip_pixel = sing && same_row;
        same_row = line_step(w);
        // SING: one pixel per row, the rest of the row's pixels are left out.
        if (!skip_pixel) {
            blitter_write_word(at, d);
            d_or |= d;
        }
    }

    custom_regs.blitter_zero = d_or == 0;
    blitter_store_pointer(REG_BLTAPTH, w.err);
    blitter_store_pointer(REG_BLTCPTH, w.pos);
    blitter_store_pointer(REG_BLTDPTH, w.pos);
    custom_regs.reg[REG_BLTCON1 >> 1] = uint16_t((con1 & ~0x0040) | (w.sign ? 0x0040 : 0));
}
