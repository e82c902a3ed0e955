// Wide view. Not built yet: the capture calls do nothing, the view reports 0 extra columns and no
// frame is ever ready; only its save-state record is kept.
#pragma once
#include <cstdint>

#include "base/state_stream.h"

// The parallax blit noted in one emulated frame.
struct WideBlitNote {
    uint8_t blit_noted;
    uint32_t blit_a;
    uint32_t blit_d;
    uint32_t blit_shift;
};

// Called by the blitter before each blit; may set blitter_skip_address for the parallax copy.
void wide_note_parallax_blit();

// The boot switches the view on only when the code at the five view hooks is the expected one.
void wide_set_supported(bool on);
// Extra 16-pixel columns on each side; 0 = wide view off.
int wide_extra_columns();
// Columns to add left and right of the view for a camera x.
void wide_side_extents(int camera_x, int& left, int& right);
// The game queues an object's bob (frame = its GameBobFrame, base = address of the long holding
// the base of relative frames) or an item's 16 x 16 graphics for drawing.
void wide_capture_object(uint32_t frame, uint32_t base);
void wide_capture_item(uint32_t image);

// True while a level display is recognised (a level is in play).
bool wide_frame_ready();
// Save-state section: the four history entries and the current tick, 13 bytes each.
void wide_state_transfer(StateStream& stream);
