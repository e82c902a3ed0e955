#include "chipset/blitter.h"

#include "chipset/blitter_internal.h"
#include "chipset/custom.h"

Blitter blitter = {};

void blitter_run()
{
    // BLTCON1 bit 0 (LINE) selects line mode (HRM, Blitter: line drawing).
    if (custom_reg(REG_BLTCON1) & 1)
        blitter_run_line();
    else
        blitter_run_area();
}

void blitter_do_blit()
{
    if (chip_hooks.blitter_trace) chip_hooks.blitter_trace();
    // The skip address lives only inside one blit: only the wide view's note may set it.
    blitter.skip_address = 0;
    if (chip_hooks.blitter_parallax) chip_hooks.blitter_parallax();
    blitter_run();
    blitter.skip_address = 0;
    // The blit is finished before the writing instruction goes on: INTREQ bit 6 (BLIT).
    chip_raise_interrupt(0x0040);
}
