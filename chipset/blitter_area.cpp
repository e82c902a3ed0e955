// Area mode: rows of words from up to three sources A, B, C combined into D, with barrel
// shifts, first/last word masks, modulos, ascending or descending order and area fill.
#include "chipset/blitter.h"
#include "chipset/blitter_internal.h"

#include <array>
#include <utility>

namespace {

// Fill (BLTCON1 bit 3 IFE, bit 4 EFE) runs from bit 0 up to bit 15: each set bit of D toggles
// the carry; inclusive fill outputs d | carry-before, exclusive fill the carry after the bit
// (HRM, Blitter: area fill). Table per byte: [exclusive][carry in][byte] -> out | carry out << 8.
struct FillTable {
    uint16_t entry[2][2][256];
};

const FillTable& fill_table()
{
    static const FillTable table = [] {
        FillTable t{};
        for (int exclusive = 0; exclusive < 2; exclusive++)
            for (int carry_in = 0; carry_in < 2; carry_in++)
                for (int byte = 0; byte < 256; byte++) {
                    int carry = carry_in, out = 0;
                    for (int bit = 0; bit < 8; bit++) {
                        int d = byte >> bit & 1;
                        int before = carry;
                        carry ^= d;
                        out |= (exclusive ? carry : (d | before)) << bit;
                    }
                    t.entry[exclusive][carry_in][byte] = uint16_t(out | carry << 8);
                }
        return t;
    }();
    return table;
}

struct AreaBlit {
    uint32_t apt, bpt, cpt, dpt;
    int32_t amod, bmod, cmod, dmod;   // already negated for a descending blit
    int rows, words;
    int ash, bsh;
    uint16_t adat, bdat, cdat, fwm, lwm;
    uint16_t fci;
    const uint16_t (*fill)[256];     // fill table for the chosen mode, indexed [carry][byte]
    BlitterMinterm minterm;
    uint32_t skip;
    uint16_t d_or;                   // OR of every D computed
};

constexpr int USE_A = 8, USE_B = 4, USE_C = 2, USE_D = 1, DESC = 16, FILL = 32;

// One compiled loop per channel set, direction and fill/no fill: no per-word test of the mode.
template <int MODE>
void area_loop(AreaBlit& blit)
{
    constexpr bool use_a = MODE & USE_A, use_b = MODE & USE_B, use_c = MODE & USE_C, use_d = MODE & USE_D;
    constexpr bool desc = MODE & DESC, fill = MODE & FILL;
    constexpr int32_t step = desc ? -2 : 2;
    uint32_t apt = blit.apt, bpt = blit.bpt, cpt = blit.cpt, dpt = blit.dpt;
    const BlitterMinterm minterm = blit.minterm;
    const int ash = blit.ash, bsh = blit.bsh, words = blit.words;
    const uint32_t skip = blit.skip;
    // Locals: D writes go through byte pointers, which could alias the record.
    const uint16_t fwm = blit.fwm, lwm = blit.lwm, adat = blit.adat, bdat = blit.bdat, cdat = blit.cdat;
    const uint16_t(*const fill_bytes)[256] = blit.fill;
    const uint32_t amod = uint32_t(blit.amod), bmod = uint32_t(blit.bmod), cmod = uint32_t(blit.cmod),
                   dmod = uint32_t(blit.dmod);
    const int rows = blit.rows;
    const unsigned fci = blit.fci;
    // Previous A and B carry the shifted-in bits across rows too; the blit starts with zeros.
    uint16_t prev_a = 0, prev_b = 0, d_or = 0;
    for (int row = 0; row < rows; row++) {
        unsigned carry = fci;
        for (int i = 0; i < words; i++) {
            uint16_t mask = i == 0 ? fwm : 0xFFFF;
            if (i == words - 1) mask &= lwm;
            uint16_t a = uint16_t((use_a ? bus_dma_read16(apt) : adat) & mask);
            uint16_t b = use_b ? bus_dma_read16(bpt) : bdat;
            uint16_t c = use_c ? bus_dma_read16(cpt) : cdat;
            uint16_t sa, sb;
            if constexpr (desc) {
                // Descending, the shift runs to the left: bits come in from the word above.
                sa = uint16_t((uint32_t(a) << 16 | prev_a) >> (16 - ash));
                sb = uint16_t((uint32_t(b) << 16 | prev_b) >> (16 - bsh));
            } else {
                sa = uint16_t((uint32_t(prev_a) << 16 | a) >> ash);
                sb = uint16_t((uint32_t(prev_b) << 16 | b) >> bsh);
            }
            prev_a = a;
            prev_b = b;
            uint16_t d = blitter_minterm(minterm, sa, sb, c);
            if constexpr (fill) {
                uint16_t low = fill_bytes[carry][d & 0xFF];
                uint16_t high = fill_bytes[low >> 8][d >> 8];
                carry = high >> 8;
                d = uint16_t((high & 0xFF) << 8 | (low & 0xFF));
            }
            d_or |= d;
            if constexpr (use_d) {
                if (skip == 0 || dpt != skip) blitter_write_word(dpt, d);
                dpt += uint32_t(step);
            }
            if constexpr (use_a) apt += uint32_t(step);
            if constexpr (use_b) bpt += uint32_t(step);
            if constexpr (use_c) cpt += uint32_t(step);
        }
        if constexpr (use_a) apt += amod;
        if constexpr (use_b) bpt += bmod;
        if constexpr (use_c) cpt += cmod;
        if constexpr (use_d) dpt += dmod;
    }
    blit.apt = apt;
    blit.bpt = bpt;
    blit.cpt = cpt;
    blit.dpt = dpt;
    blit.d_or = d_or;
}

using AreaLoop = void (*)(AreaBlit&);

template <std::size_t... I>
constexpr std::array<AreaLoop, sizeof...(I)> make_area_loops(std::index_sequence<I...>)
{
    return {&area_loop<int(I)>...};
}

constexpr std::array<AreaLoop, 64> area_loops = make_area_loops(std::make_index_sequence<64>());

// Modulos are even: bit 0 is ignored, the rest is a signed 16-bit byte count.
inline int32_t modulo(uint16_t offset) { return int16_t(custom_reg(offset) & 0xFFFE); }

}  // namespace

void blitter_run_area()
{
    uint16_t con0 = custom_reg(REG_BLTCON0), con1 = custom_reg(REG_BLTCON1), size = custom_reg(REG_BLTSIZE);
    AreaBlit blit;
    // BLTSIZE: height in bits 15-6 (0 = 1024 rows), width in bits 5-0 (0 = 64 words).
    blit.rows = (size >> 6) ? (size >> 6) : 1024;
    blit.words = (size & 63) ? (size & 63) : 64;
    blit.ash = con0 >> 12;
    blit.bsh = con1 >> 12;
    bool desc = con1 & 0x0002;
    int32_t sign = desc ? -1 : 1;
    blit.amod = sign * modulo(REG_BLTAMOD);
    blit.bmod = sign * modulo(REG_BLTBMOD);
    blit.cmod = sign * modulo(REG_BLTCMOD);
    blit.dmod = sign * modulo(REG_BLTDMOD);
    blit.apt = blitter_pointer(REG_BLTAPTH);
    blit.bpt = blitter_pointer(REG_BLTBPTH);
    blit.cpt = blitter_pointer(REG_BLTCPTH);
    blit.dpt = blitter_pointer(REG_BLTDPTH);
    blit.adat = custom_reg(REG_BLTADAT);
    blit.bdat = custom_reg(REG_BLTBDAT);
    blit.cdat = custom_reg(REG_BLTCDAT);
    blit.fwm = custom_reg(REG_BLTAFWM);
    blit.lwm = custom_reg(REG_BLTALWM);
    blit.fci = (con1 >> 2) & 1;
    // EFE wins over IFE when both are set.
    bool exclusive = con1 & 0x0010, inclusive = con1 & 0x0008;
    blit.fill = fill_table().entry[exclusive ? 1 : 0];
    blit.minterm = blitter_minterm_masks(uint8_t(con0));
    blit.skip = blitter.skip_address;
    blit.d_or = 0;

    // USEA..USED are BLTCON0 bits 11-8.
    int mode = (con0 >> 8) & 15;
    if (desc) mode |= DESC;
    if (exclusive || inclusive) mode |= FILL;
    area_loops[mode](blit);

    custom_regs.blitter_zero = blit.d_or == 0;
    blitter_store_pointer(REG_BLTAPTH, blit.apt);
    blitter_store_pointer(REG_BLTBPTH, blit.bpt);
    blitter_store_pointer(REG_BLTCPTH, blit.cpt);
    blitter_store_pointer(REG_BLTDPTH, blit.dpt);
}
