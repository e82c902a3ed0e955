#include "chipset/blitter.h"

#include "chipset/blitter_internal.h"
#include "chipset/custom.h"

Blitter blitter = {};
BlitterHook blitter_trace_hook = nullptr;
BlitterHook blitter_parallax_hook = nullptr;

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
    if (blitter_trace_hook) blitter_trace_hook();
    // The skip address lives only inside one blit: only the wide view's note may set it.
    blitter.skip_address = 0;
    if (blitter_parallax_hook) blitter_parallax_hook();
    blitter_run();
    blitter.skip_address = 0;
    // The blit is finished before the writing instruction goes on: INTREQ bit 6 (BLIT).
    chip_raise_interrupt(0x0040);
}
