// The blitter: a write of BLTSIZE performs the whole blit at once. Not modelled yet.
#pragma once
#include <cstdint>

// Called by the BLTSIZE write after the value is stored.
void blitter_do_blit();
