// The blitter: a write of BLTSIZE performs the whole blit at once (area copy with minterms,
// shifts, masks, modulos and fill, or line drawing), so BBUSY is never seen and nothing waits.
// Not modelled: blit timing, DMA slot sharing, the BLTPRI/nasty bit.
#pragma once
#include <cstdint>

#include "chipset/chip_hooks.h"

// The blitter's registers are words of custom_regs, stored as written; the zero flag (DMACONR
// bit 13) is custom_regs.blitter_zero in chipset/custom.h, saved with them. What is its own
// lives only inside one blit.
struct Blitter {
    uint32_t skip_address;   // chip address whose D write the current blit leaves out, 0 = none
};
extern Blitter blitter;

// Every blit starts with chip_hooks.blitter_trace, then chip_hooks.blitter_parallax.

// Called by the BLTSIZE write after the value is stored: the hooks, the blit, the zero flag and
// the BLIT interrupt.
void blitter_do_blit();

// The blit itself as the registers describe it, with blitter.skip_address as it stands; updates
// the registers and custom_regs.blitter_zero. blitter_do_blit wraps it.
void blitter_run();
