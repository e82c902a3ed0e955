// Translated data regions: the host functions that the main program's translation holds for
// stretches of its image that hold data, not code (41 functions, 3,865 entries). Control never
// reaches them while the stretches hold the image's bytes; they stand in the main map all the
// same, so their bytes are code bytes and their entries count in the map's totals.
#include "game/code_table.h"

namespace {

using enum GameCodeKind;
constexpr uint8_t main_image = game_image_main;

constexpr GameCodeRow rows[] = {
    // kind             images      address   end       count  name
    // Two second decodings, 2 bytes inside the game's instructions at 0xB39A and 0xB4FE.
    {decoded_data,      main_image, 0xB39C,   0xB39F,   1,     nullptr},
    {entry,             main_image, 0xB39C,   0,        0,     nullptr},
    {run,               main_image, 0xB39C,   0xB39C,   1,     nullptr},   // ORI.W #$6608,(A5)
    {decoded_data,      main_image, 0xB500,   0xB505,   1,     nullptr},
    {entry,             main_image, 0xB500,   0,        0,     nullptr},
    {run,               main_image, 0xB500,   0xB500,   1,     nullptr},   // ORI.L #$43FAAE10,D4

    // Nothing of the game branches to or addresses these bytes.
    {decoded_data,      main_image, 0x1E3D8,  0x2930F,  147,   nullptr},
    {entry,             main_image, 0x1E3D8,  0,        0,     nullptr},
    {run,               main_image, 0x1E3D8,  0x1E3DE,  3,     nullptr},
    {run,               main_image, 0x1E3F8,  0x1E42E,  19,    nullptr},   // line-F at 0x1E42E
    {interpreter_entry, main_image, 0x1E3F8,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x1E3FC,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x1E410,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x1E428,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x1E42C,  0,        0,     nullptr},
    {run,               main_image, 0x23C6E,  0x23C6E,  1,     nullptr},   // a line-F word
    {run,               main_image, 0x240EE,  0x24106,  11,    nullptr},   // line-F at 0x24106
    {interpreter_entry, main_image, 0x240EE,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x240FC,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x240FE,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x24104,  0,        0,     nullptr},
    {run,               main_image, 0x2460E,  0x24616,  4,     nullptr},   // line-F at 0x24616
    {interpreter_entry, main_image, 0x24614,  0,        0,     nullptr},
    {entry,             main_image, 0x2486C,  0,        0,     nullptr},
    {run,               main_image, 0x2486C,  0x2486C,  1,     nullptr},   // BRA.W 0x23C6E
    {entry,             main_image, 0x248EC,  0,        0,     nullptr},
    {run,               main_image, 0x248EC,  0x248EC,  1,     nullptr},   // BRA.W 0x240EE
    {run,               main_image, 0x2527E,  0x252DA,  24,    nullptr},   // line-F at 0x252DA
    {run,               main_image, 0x2565E,  0x25736,  61,    nullptr},   // line-F at 0x25736
    {interpreter_entry, main_image, 0x25692,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x256B0,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x256B2,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x256BC,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x256D0,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x256D2,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x256DC,  0,        0,     nullptr},
    {interpreter_entry, main_image, 0x256F8,  0,        0,     nullptr},
    {entry,             main_image, 0x25A5C,  0,        0,     nullptr},
    {run,               main_image, 0x25A5C,  0x25A5C,  1,     nullptr},   // BRA.W 0x2565E
    {entry,             main_image, 0x25A7C,  0,        0,     nullptr},
    {run,               main_image, 0x25A7C,  0x25A7C,  1,     nullptr},   // BRA.W 0x2527E
    {run,               main_image, 0x26DC0,  0x26DCA,  4,     nullptr},   // line-F at 0x26DCA
    {entry,             main_image, 0x26E00,  0,        0,     nullptr},
    {run,               main_image, 0x26E00,  0x26E00,  1,     nullptr},   // BRA.S 0x26DC0
    {entry,             main_image, 0x27000,  0,        0,     nullptr},
    {run,               main_image, 0x27000,  0x27002,  2,     nullptr},   // BRA.S 0x27044
    {run,               main_image, 0x27044,  0x27048,  3,     nullptr},   // line-F at 0x27048
    {run,               main_image, 0x2751E,  0x2752A,  6,     nullptr},   // BSR.S 0x2752C at 0x27522
    {run,               main_image, 0x2752C,  0x2752E,  2,     nullptr},   // two line-F words
    {entry,             main_image, 0x2921C,  0,        0,     nullptr},
    {run,               main_image, 0x2921C,  0x2921C,  1,     nullptr},   // BRA.W 0x2751E
    {entry,             main_image, 0x2930C,  0,        0,     nullptr},
    {run,               main_image, 0x2930C,  0x2930C,  1,     nullptr},   // BRA.W 0x2460E

    // Below the palette table and inside the tile graphics that levels load from 0x3F8F4.
    {decoded_data,      main_image, 0x3E410,  0x4020D,  7,     nullptr},
    {entry,             main_image, 0x3E410,  0,        0,     nullptr},
    {run,               main_image, 0x3E410,  0x3E41E,  5,     nullptr},   // BRA.W 0x3FF7A
    {run,               main_image, 0x3FF7A,  0x3FF7A,  1,     nullptr},   // a line-F word
    {entry,             main_image, 0x4020A,  0,        0,     nullptr},
    {run,               main_image, 0x4020A,  0x4020A,  1,     nullptr},   // BRA.W 0x4620C

    // The zero run: ORI.B #0,D0 from 0x4620C, nine functions in a chain, then two chains of
    // single instructions 2 bytes apart that overlap each other, then data to a line-F word.
    {decoded_data,      main_image, 0x4620C,  0x49B4D,  3671,  nullptr},
    {run,               main_image, 0x4620C,  0x46848,  400,   nullptr},
    {run,               main_image, 0x4684C,  0x46E88,  400,   nullptr},
    {run,               main_image, 0x46E8C,  0x474C8,  400,   nullptr},
    {run,               main_image, 0x474CC,  0x47B08,  400,   nullptr},
    {run,               main_image, 0x47B0C,  0x48148,  400,   nullptr},
    {run,               main_image, 0x4814C,  0x48788,  400,   nullptr},
    {run,               main_image, 0x4878C,  0x48DC8,  400,   nullptr},
    {run,               main_image, 0x48DCC,  0x49408,  400,   nullptr},
    {run,               main_image, 0x4940C,  0x49930,  330,   nullptr},
    {routine,           main_image, 0x49932,  0,        0,     "game_sub_049932"},   // from the object code's copy
    {run,               main_image, 0x49932,  0x49932,  1,     nullptr},
    {run,               main_image, 0x49934,  0x49934,  1,     nullptr},
    {run,               main_image, 0x49936,  0x49936,  1,     nullptr},
    {run,               main_image, 0x49938,  0x49938,  1,     nullptr},
    {run,               main_image, 0x4993A,  0x4993A,  1,     nullptr},
    {run,               main_image, 0x4993C,  0x4993C,  1,     nullptr},   // ORI.B #$09,D0
    {run,               main_image, 0x4993E,  0x49B4C,  135,   nullptr},   // line-F at 0x49B4C
    {interpreter_entry, main_image, 0x4993E,  0,        0,     nullptr},

    // Zero words, two ORIs and the RTS at 0x4B1AA, just below the object code's copy.
    {decoded_data,      main_image, 0x4B116,  0x4B1AB,  38,    nullptr},
    {routine,           main_image, 0x4B116,  0,        0,     "game_sub_04b116"},   // from the object code's copy
    {run,               main_image, 0x4B116,  0x4B1AA,  38,    nullptr},
};

}   // namespace

const GameCodeArea game_code_area_data_regions = {"data regions", rows};
