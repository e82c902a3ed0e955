// Frame trace of the headless harness (--trace FRAME:DIR): for one frame, every custom-register
// write (CPU or copper) and every blit in order into DIR/frame.txt; after that frame, chip RAM
// into DIR/ram.bin and the playfield colour numbers of the picture into DIR/index.bin.
#pragma once
#include <cstdint>
#include <string>

// Arms the trace for one frame number; the folder must exist. Each file goes through the atomic
// writer: a link or a pipe in its place is refused, never written through.
void trace_configure(int32_t frame, const std::string& folder);
// Whether the folder exists: false with "--trace: DIR doesn't exist" or "... is not a folder".
bool trace_check_folder(const std::string& folder, std::string& error);
// Why a file of the trace could not be written (the first such file); empty when none failed.
const std::string& trace_failure();
// Opens DIR/frame.txt when this is the traced frame.
void trace_begin_frame(int32_t frame);
// True while frame.txt is open.
bool trace_active();
// One register write, logged before it takes effect; pc printed for CPU writes only.
void trace_log_register_write(int line, int hpos, bool from_copper, uint32_t offset, uint16_t value,
                              uint32_t pc);
// One BLIT line with the blitter registers as they stand when the blit starts.
void trace_log_blit(int line, uint32_t pc);
// After every frame: closes the traced frame's file and dumps ram.bin and index.bin.
void trace_end_frame();

// The name a register offset is logged under (at most 15 characters).
std::string trace_register_name(uint32_t offset);
