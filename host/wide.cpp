/*
 * Every function here reports no extra columns, no ready frame or zero extents, except
 * wide_state_transfer, which moves the five blit notes through the state stream.
 */
#include "host/wide.h"

namespace {

// History entries 1-4, then the current tick.
WideBlitNote wide_blit_notes[5];

}  // namespace

void wide_note_parallax_blit() {}
void wide_set_supported(bool) {}
int wide_extra_columns() { return 0; }
void wide_side_extents(int, int& left, int& right) { left = right = 0; }
void wide_capture_object(uint32_t, uint32_t) {}
void wide_capture_item(uint32_t) {}

bool wide_frame_ready() { return false; }

void wide_state_transfer(StateStream& stream)
{
    // Always all five notes in array order, four fields each in the same order.
    for (WideBlitNote& note : wide_blit_notes) {
        state_transfer_value(stream, note.blit_noted);
        state_transfer_value(stream, note.blit_a);
        state_transfer_value(stream, note.blit_d);
        state_transfer_value(stream, note.blit_shift);
    }
}
