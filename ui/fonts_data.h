// The interface's three font files, embedded whole; built from the npm packages by
// assets/fonts.py (Inter 4.1.1 Regular and SemiBold, a cut of Material Symbols Rounded).
#pragma once

extern const unsigned char font_inter_regular[];
extern const unsigned long font_inter_regular_size;
extern const unsigned char font_inter_semibold[];
extern const unsigned long font_inter_semibold_size;
extern const unsigned char font_icons[];
extern const unsigned long font_icons_size;
