// Wide view. Not built yet.
#pragma once

// Called by the blitter before each blit; may set blitter_skip_address for the parallax copy.
void wide_note_parallax_blit();
