// A main-program image without the disk: at the translated data regions, the bytes their
// description implies (the zero run of ORI.B #0,D0, the one-instruction BRA functions, the ORI
// forms, the line-F words, the RTS below the object code's copy); around the two second
// decodings, game instructions they begin inside; zeros everywhere else.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/translate/translate.h"

constexpr uint32_t data_regions_load = 0x300;

// The image's bytes (the main program's length), byte i at 0x300 + i.
std::vector<uint8_t> data_regions_image();

// The image as the translation sees it, cut at overlaps as the main program is.
TranslateImage data_regions_translate_image();

// The data regions' rows of the game's code table as entries, with the entries of the game
// instructions the image holds around the second decodings.
std::vector<TranslateEntry> data_regions_entries();
