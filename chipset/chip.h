// The chipset as a whole: boot state, one video frame walked line by line, and the custom-chip
// section of a save state. Beam timing within a line is the CPU's slice, then the copper.
#pragma once
#include <cstdint>

struct StateStream;

constexpr int CHIP_LINE_CYCLES = 454;   // CPU cycles in one raster line (227 colour clocks)
constexpr int CHIP_PAL_LINES = 313;     // lines of a PAL frame
constexpr int CHIP_NTSC_LINES = 263;    // lines of an NTSC frame

// Boot state: registers and interrupts clear, PAL, chip RAM zero, copper halted, CIAs, sound
// channels and sprites reset.
void chip_reset();
// One video frame: VERTB, then per line sprites and display start, CPU, copper, display end,
// sound and CIAs.
void chip_run_frame();
// The custom-chip section of a save state, either direction. A section that is short or holds
// values out of range is refused: the stream is marked failed and nothing changes.
void chip_state_transfer(StateStream& s);
