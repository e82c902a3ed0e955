#include "host/wide.h"

void wide_note_parallax_blit() {}
void wide_set_supported(bool) {}
int wide_extra_columns() { return 0; }
void wide_side_extents(int, int& left, int& right) { left = right = 0; }
void wide_capture_object(uint32_t, uint32_t) {}
void wide_capture_item(uint32_t) {}
