// A small translation for the tests, in the form the translator emits: code images, their
// instruction maps and host functions written by hand under the translated-code rules.
// Image 0 is tests/m68k/recomp_synthetic.s at $1000 (the "main program"); images 1-5 are
// overlay files 0x78-0x7C loaded at $3000, each with its own first instruction there.
#pragma once
#include <cstdint>
#include <vector>

#include "cpu/recomp/code_image.h"

namespace synthetic {

// Addresses of recomp_synthetic.s.
constexpr uint32_t START = 0x1000, LOOP = 0x100C, AFTER_CALL = 0x1012, CONT = 0x1016, DONE = 0x1018,
                   STOP_AT = 0x1020, TABLE = 0x1024, STORE = 0x1038, HANDLER = 0x1100, COUNT = 0x1200, CLOOP = 0x1202,
                   COUNT_RTS = 0x1208, OVERLAY = 0x3000, SHARED = 0x3004;
constexpr uint32_t STORE_AREA = 0x2000, RESULT = 0x2100;
constexpr int IMAGE_COUNT = 6;
constexpr int32_t FIRST_OVERLAY_FILE = 0x78;

// Host functions; calls counted per function for the tests.
enum Function { MAIN, STORE_FN, HANDLER_FN, COUNT_FN, OVERLAY_FN, SHARED_FN = OVERLAY_FN + IMAGE_COUNT, FUNCTIONS };
extern int calls[FUNCTIONS];
extern const HostFunction functions[FUNCTIONS];

// The reference bytes of an image, as the disk holds them, and its generated map.
const std::vector<uint8_t>& image_bytes(int image);
std::vector<InstructionMapEntry>& image_map(int image);

// What the fixture disk serves: per image, unreadable, or cut short by `short_by` bytes.
struct Disk {
    bool missing[IMAGE_COUNT] = {};
    uint32_t short_by[IMAGE_COUNT] = {};
};
extern Disk disk;

// Installs the synthetic table with the fixture disk as its source (maps built on first use).
void install();

}  // namespace synthetic
