// The game's own translation: its six code images read from the disk, the entries its code
// table gives the translator, whether the disk is the release the table describes, and the
// checks of a translation against the table.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "game/code_table.h"
#include "tools/translate/translate.h"

// The images of game_code_image_specs read from the current disk, in that order, each cut at
// overlaps where it is the main program (the overlays' maps are cut at gaps only). An image
// that can't be read is left with no bytes.
std::vector<TranslateImage> game_read_images();

// What tells the disk's images from the release the table describes: the images' lengths and
// the bytes the boot checks before it hooks the game. Empty: the supported release.
std::vector<std::string> game_release_differences(const std::vector<TranslateImage>& images);

// The table's rows as translator entries: routines, ranges, entries, jump targets and decodes
// start decoding (a routine's name names the host function it begins, if it begins one), runs
// and hooks begin host functions, interpreter entries are left to the interpreter, untranslated
// and data stretches are never decoded. Image masks carry over: image k of the translation
// must be image k of game_code_image_specs.
std::vector<TranslateEntry> game_translate_entries(std::span<const GameCodeArea* const> areas);

// Every difference between a translation and the table, one line each, by image and address:
// stated ranges and instruction counts, runs, hooks, interpreter entries, stretches left
// untranslated or data, module and decoded-stretch totals. The translation's images are the
// first ones of game_code_image_specs, in order. With totals, also the map totals (entries per
// image, in the main image's overlay area, host functions, how the main map's runs end).
std::vector<std::string> game_translation_differences(std::span<const GameCodeArea* const> areas,
                                                      const TranslateOutput& output, bool totals);
