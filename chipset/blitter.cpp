#include "chipset/blitter.h"

#include "chipset/blitter_internal.h"
#include "chipset/custom.h"
#include "cpu/cpu.h"
#include "host/trace.h"
#include "host/wide.h"

uint32_t blitter_skip_address = 0;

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
    if (trace_active()) trace_log_blit(chip_current_line(), cpu_pc());
    // The skip address lives only inside one blit: only the wide view's note may set it.
    blitter_skip_address = 0;
    wide_note_parallax_blit();
    blitter_run();
    blitter_skip_address = 0;
    // The blit is finished before the writing instruction goes on: INTREQ bit 6 (BLIT).
    chip_raise_interrupt(0x0040);
}
