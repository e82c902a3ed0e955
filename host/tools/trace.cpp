/*
 * Traces one chosen frame. trace_configure arms a frame number and a folder; when that frame
 * starts, trace_begin_frame opens frame.txt through the atomic writer and installs two chipset
 * hooks, which log each custom-register write and each blit as a text line. trace_end_frame
 * commits the file, removes the hooks, disarms the trace and dumps chip RAM and the display's
 * plane bits. All state sits in the file-local Trace, whose error keeps the first failure for
 * trace_failure. An end call with no open file does nothing, so it can run after every frame.
 */
#include "host/tools/trace.h"

#include "chipset/blitter.h"
#include "chipset/bus.h"
#include "chipset/copper.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "cpu/cpu.h"

#include "host/save/atomic_file.h"
#include "host/save/file_read.h"
#include "host/tools/printable.h"

#include <cstdio>

namespace {

struct Trace {
    int32_t frame = -1;         // frame to trace, -1 = none
    std::string folder;
    AtomicFile out;             // frame.txt while the traced frame runs
    FILE* file = nullptr;       // its stream
    std::string error;          // why a file of the trace was not written
};
Trace trace;

// Registers logged under their own names, ascending by offset.
struct RegisterName {
    uint16_t offset;
    const char* name;
};
// Searched linearly by trace_register_name; offsets not listed here get a name built from their
// range.
constexpr RegisterName trace_register_names[44] = {
    {0x02E, "COPCON"},  {0x040, "BLTCON0"}, {0x042, "BLTCON1"}, {0x044, "BLTAFWM"},
    {0x046, "BLTALWM"}, {0x048, "BLTCPTH"}, {0x04A, "BLTCPTL"}, {0x04C, "BLTBPTH"},
    {0x04E, "BLTBPTL"}, {0x050, "BLTAPTH"}, {0x052, "BLTAPTL"}, {0x054, "BLTDPTH"},
    {0x056, "BLTDPTL"}, {0x058, "BLTSIZE"}, {0x060, "BLTCMOD"}, {0x062, "BLTBMOD"},
    {0x064, "BLTAMOD"}, {0x066, "BLTDMOD"}, {0x070, "BLTCDAT"}, {0x072, "BLTBDAT"},
    {0x074, "BLTADAT"}, {0x080, "COP1LCH"}, {0x082, "COP1LCL"}, {0x084, "COP2LCH"},
    {0x086, "COP2LCL"}, {0x088, "COPJMP1"}, {0x08A, "COPJMP2"}, {0x08E, "DIWSTRT"},
    {0x090, "DIWSTOP"}, {0x092, "DDFSTRT"}, {0x094, "DDFSTOP"}, {0x096, "DMACON"},
    {0x098, "CLXCON"},  {0x09A, "INTENA"},  {0x09C, "INTREQ"},  {0x09E, "ADKCON"},
    {0x100, "BPLCON0"}, {0x102, "BPLCON1"}, {0x104, "BPLCON2"}, {0x106, "BPLCON3"},
    {0x108, "BPL1MOD"}, {0x10A, "BPL2MOD"}, {0x1DC, "BEAMCON0"}, {0x1FC, "FMODE"},
};

void keep_error(const std::string& error)
{
    if (trace.error.empty()) trace.error = error;
}

// Writes a whole buffer to folder/name through the atomic writer.
void dump_file(const char* name, const void* data, size_t size)
{
    std::string error;
    if (!host_write_file_atomic(trace.folder + "/" + name, data, size, error)) keep_error(error);
}

// The chipset's hooks while frame.txt is open: the position is the copper's for its MOVEs, else
// the beam's from the CPU's cycles in the line.
void log_register_write(uint32_t offset, uint16_t value, bool from_copper)
{
    // Copper writes pass 0 for pc because their lines print no pc.
    trace_log_register_write(chip_current_line(), from_copper ? copper.hpos : chip_beam_hpos(), from_copper, offset,
                             value, from_copper ? 0 : cpu_pc());
}

void log_blit() { trace_log_blit(chip_current_line(), cpu_pc()); }

}  // namespace

std::string trace_register_name(uint32_t r)
{
    // The table is checked before the range patterns, so 0x096 is logged as DMACON.
    for (const RegisterName& n : trace_register_names)
        if (n.offset == r) return n.name;
    char name[16];
    // H for the high word of a pointer pair, L for the low one (offset bit 1 set); 0x0E2 gives
    // BPL1PTL.
    const char half = (r & 2) ? 'L' : 'H';
    static const char* const sprite_data[4] = {"POS", "CTL", "DATA", "DATB"};
    // Audio registers 0x0A0-0x0DF: 16 bytes per channel, so 0x0B4 gives AUD1+4.
    if (r >= 0x0A0 && r <= 0x0DF)
        std::snprintf(name, sizeof name, "AUD%d+%X", int((r - 0xA0) >> 4), unsigned(r & 0xF));
    else if ((r & ~0x1Fu) == 0x120)
        std::snprintf(name, sizeof name, "SPR%dPT%c", int((r - 0x120) >> 2), half);
    else if ((r & ~0x1Fu) == 0x0E0)
        std::snprintf(name, sizeof name, "BPL%dPT%c", int((r - 0xE0) >> 2) + 1, half);
    else if ((r & ~0x3Fu) == 0x180)
        std::snprintf(name, sizeof name, "COLOR%02d", int((r - 0x180) >> 1));
    else if ((r & ~0x3Fu) == 0x140)
        std::snprintf(name, sizeof name, "SPR%d%s", int((r - 0x140) >> 3), sprite_data[(r & 6) / 2]);
    else
        std::snprintf(name, sizeof name, "R%03X", unsigned(r));
    return name;
}

void trace_configure(int32_t frame, const std::string& folder)
{
    trace.frame = frame;
    trace.folder = folder;
    // Cleared so a new configuration reports only its own failures.
    trace.error.clear();
}

const std::string& trace_failure() { return trace.error; }

bool trace_check_folder(const std::string& folder, std::string& error)
{
    std::string reason;
    if (host_folder_exists(folder, reason)) return true;
    error = "--trace: " + host_printable(folder) + " " + reason;
    return false;
}

void trace_begin_frame(int32_t frame)
{
    // Nothing happens when frame.txt is already open, no frame is armed or this is another frame.
    if (trace.file || trace.frame < 0 || frame != trace.frame) return;
    std::string error;
    if (!atomic_file_open(trace.out, trace.folder + "/frame.txt", error)) {
        keep_error(error);
        trace.frame = -1;   // nothing of this frame is written
        return;
    }
    // This stream doubles as the active flag that trace_active and both log functions test.
    trace.file = trace.out.file;
    chip_hooks.custom_write = log_register_write;
    chip_hooks.blitter_trace = log_blit;
}

bool trace_active() { return trace.file != nullptr; }

void trace_log_register_write(int line, int hpos, bool from_copper, uint32_t offset, uint16_t value,
                              uint32_t pc)
{
    if (!trace.file) return;
    std::fprintf(trace.file, "%3d:%3d %s %-9s %04X", line, hpos, from_copper ? "cop" : "cpu",
                 trace_register_name(offset).c_str(), unsigned(value));
    if (!from_copper) std::fprintf(trace.file, "  pc %06X", unsigned(pc));
    std::fputc('\n', trace.file);
}

void trace_log_blit(int line, uint32_t pc)
{
    if (!trace.file) return;
    // Joins a pointer register pair: the high word at the given offset, the low word at offset +
    // 2.
    auto pointer = [](uint16_t high) { return uint32_t(custom_reg(high)) << 16 | custom_reg(high + 2); };
    uint16_t size = custom_reg(REG_BLTSIZE);
    uint16_t con1 = custom_reg(REG_BLTCON1);
    // BLTSIZE: width in words in bits 5-0 (0 = 64), height in lines in bits 15-6 (0 = 1024).
    int width = (size & 0x3F) ? (size & 0x3F) : 64;
    // Example: BLTSIZE 0x0414 gives width 0x14 = 20 words and height 0x10 = 16 lines.
    int height = (size >> 6) ? (size >> 6) : 1024;
    std::fprintf(trace.file,
                 "%3d     BLIT %s %2dw x %3dh con0 %04X con1 %04X  A %06X B %06X C %06X D %06X  "
                 "mod A %d B %d C %d D %d  fwm %04X lwm %04X  pc %06X\n",
                 line, (con1 & 1) ? "LINE" : "AREA", width, height, unsigned(custom_reg(REG_BLTCON0)),
                 unsigned(con1), unsigned(pointer(REG_BLTAPTH)), unsigned(pointer(REG_BLTBPTH)),
                 unsigned(pointer(REG_BLTCPTH)), unsigned(pointer(REG_BLTDPTH)),
                 int(int16_t(custom_reg(REG_BLTAMOD))), int(int16_t(custom_reg(REG_BLTBMOD))),
                 int(int16_t(custom_reg(REG_BLTCMOD))), int(int16_t(custom_reg(REG_BLTDMOD))),
                 unsigned(custom_reg(REG_BLTAFWM)), unsigned(custom_reg(REG_BLTALWM)), unsigned(pc));
}

void trace_end_frame()
{
    if (!trace.file) return;
    std::string error;
    if (!atomic_file_commit(trace.out, error)) keep_error(error);
    // Hooks are removed at once so nothing after the frame is logged.
    trace.file = nullptr;
    chip_hooks.custom_write = nullptr;
    chip_hooks.blitter_trace = nullptr;
    trace.frame = -1;   // a frame is traced once
    // The dumps run whether the commit worked or not; each failure goes through keep_error.
    dump_file("ram.bin", chip_ram, CHIP_RAM_SIZE);
    dump_file("index.bin", display.plane_bits, sizeof display.plane_bits);
}
