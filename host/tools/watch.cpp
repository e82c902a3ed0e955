/*
 * Prints one line on standard output for each write to one watched chip RAM word. watch_word
 * stores the address on the bus and installs bus_log_watch_write as the bus hook, which the bus
 * calls for matching writes. Each line carries bus_watch_frame, which the harness sets.
 */
#include "host/tools/watch.h"

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "cpu/cpu.h"

#include <cstdio>

// The watch's only state besides the bus's address: the frame its lines name.
int32_t bus_watch_frame = 0;

void watch_word(uint32_t address)
{
    bus.watch_address = address;
    // Address 0 also removes the hook, turning the watch off.
    chip_hooks.bus_watch = address ? bus_log_watch_write : nullptr;
}

void bus_log_watch_write(uint32_t address, uint16_t value, bool from_blitter)
{
    if (!from_blitter) {
        std::printf("watch frame %d line %d: cpu wrote %04X at $%06X, pc %06X\n", bus_watch_frame,
                    chip_current_line(), value, address, cpu_pc());
        return;
    }
    // Blitter writes show BLTCON0/1, the D and A pointers with their modulos (signed), and BLTSIZE
    // as they stand at the write.
    std::printf("watch frame %d line %d: blitter wrote %04X at $%06X (con %04X %04X, D $%04X%04X mod %d, "
                "size %04X, A $%04X%04X mod %d)\n",
                bus_watch_frame, chip_current_line(), value, address, custom_reg(REG_BLTCON0),
                custom_reg(REG_BLTCON1), custom_reg(REG_BLTDPTH), custom_reg(REG_BLTDPTL),
                int16_t(custom_reg(REG_BLTDMOD)), custom_reg(REG_BLTSIZE), custom_reg(REG_BLTAPTH),
                custom_reg(REG_BLTAPTL), int16_t(custom_reg(REG_BLTAMOD)));
}
