#include "chipset/blitter.h"

void blitter_do_blit() {}
