// Scenes for the wide view's tests: a fresh machine, a parallax bitmap of random stars, a display
// latched as a five-plane level display with plane 5 showing that bitmap from a chosen origin,
// and a history whose shown entry has a drawable map.
#pragma once
#include <cstdint>

// The game's own play window: 288 x 208 from position 0x91 of line 0x2C.
struct WideTestWindow {
    int x = 0x91;
    int y = 0x2C;
    int width = 288;
};

// Chip RAM, the display's buffers and latch, the custom registers and every wide-view record
// cleared; the view supported.
void wide_test_reset();
// xorshift32.
uint32_t wide_test_random(uint32_t& state);
// Each bitmap pixel set with the given chance (in per cent).
void wide_test_random_bitmap(uint32_t seed, int percent_ones = 50);
// The latch of a frame whose bitplanes start at the window's first line: five low-resolution
// planes, DDFSTRT 0x38, DDFSTOP 0xD0, the given BPL5PT, scroll (BPLCON1 bits 3-0) and BPL1MOD.
// The window must end at position 0x100-0x1FF, as DIWSTOP can say.
void wide_test_latch(const WideTestWindow& w, uint32_t bpl5, int scroll = 0, int bpl1mod = 0);
// Plane 5 of the window's 208 rows shows bitmap ((ox + c) mod 512, (oy +- r) mod 256).
void wide_test_show_bitmap(const WideTestWindow& w, int ox, int oy, bool backwards = false);
// History entry 3 shows a level 64 tiles wide whose map is at 0x30000.
void wide_test_level_history();
