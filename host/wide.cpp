#include "host/wide.h"

void wide_note_parallax_blit() {}
