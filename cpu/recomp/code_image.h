// Code images: the 68000 bytes each translated host function was made from, read from the
// player's disk at boot, and the run-time tables that let a host function run only while chip
// RAM holds exactly those bytes. The tables are rebuilt at each boot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chipset/bus.h"

// A translated function: no arguments, works on cpu_state and memory.
using HostFunction = void (*)();

// ---- compiled-in tables (emitted by the translator with the host functions) ----

// One translated instruction, 24 bytes.
struct InstructionMapEntry {
    uint32_t address;        // 68000 address, even
    uint32_t length;         // instruction bytes, 2-10
    HostFunction function;   // the host function with an entry for this address
    uint32_t hash;           // FNV-1a-32 of the instruction's expected bytes
    uint32_t zero;
};
static_assert(sizeof(InstructionMapEntry) == 24);

// One code image, 32 bytes; a map is sorted by address.
struct CodeImage {
    int32_t source;          // CODE_IMAGE_MAIN_PROGRAM or a file number of the disk's file table
    uint32_t load_address;
    uint32_t length;
    uint32_t crc32;          // CRC-32 of the image's bytes
    const InstructionMapEntry* map;
    uint32_t entry_count;
    uint32_t zero;
};
static_assert(sizeof(CodeImage) == 32);

constexpr int32_t CODE_IMAGE_MAIN_PROGRAM = -1;

// ---- where the images' bytes come from ----

// Each reader fills the vector and returns false when it cannot read the image. The boot uses
// the disk reader; tests feed fixtures.
struct CodeImageSource {
    bool (*read_main_program)(std::vector<uint8_t>& bytes);
    bool (*read_file)(int32_t file_number, std::vector<uint8_t>& bytes);
};

// The image table and source recomp_load_images uses, installed by whoever runs the CPU: the
// program installs the game's table and the inserted disk (boot_use_game_images), tests their
// fixtures. recomp_clear_images puts back the start: no table, a source that reads nothing.
void recomp_set_image_table(const CodeImage* images, int32_t count);
void recomp_set_image_source(const CodeImageSource& source);
void recomp_clear_images();

// ---- run-time tables ----

// Per 68000 word of an image: the instruction that begins there, if any.
struct CodeSlot {
    HostFunction function;   // null where no instruction begins
    int32_t group;           // index into recomp_images.code_groups, -1 where none
    uint8_t length;          // 0 where none begins
    uint8_t matches;         // chip RAM known to hold the expected bytes
    uint8_t differs;         // never runs translated
};

struct CodeImageState {
    const CodeImage* image;
    uint32_t load_address;
    uint32_t length;
    std::vector<uint8_t> expected;   // the disk's bytes, cut or zero-filled to length
    std::vector<CodeSlot> slots;     // length / 2 + 1, slot = (address - load_address) / 2
};

// All instructions of one host function over every image that names it. It may run only while
// `unverified` is 0.
struct CodeGroup {
    uint32_t first_page, last_page;  // 256-byte pages from its first instruction to its last byte
    int32_t unverified;              // instructions not currently known to match
};

constexpr int CODE_PAGE_COUNT = 4096;       // 256-byte pages of chip RAM
constexpr int CODE_PAGE_MAX_IMAGES = 8;

// The images the loader reads and the tables it builds from them.
struct RecompImages {
    const CodeImage* image_table;                // recomp_set_image_table
    int32_t image_count;
    CodeImageSource image_source;                // recomp_set_image_source
    std::vector<CodeImageState> code_image_states;   // images that were read, table order
    std::vector<CodeGroup> code_groups;
    uint8_t page_image_count[CODE_PAGE_COUNT];   // per 256-byte page: images with code there
    uint8_t page_images[CODE_PAGE_COUNT][CODE_PAGE_MAX_IMAGES];   // their indexes, list order
};
extern RecompImages recomp_images;

// Reads every image, marks the instructions whose bytes differ and builds the tables above
// with code_byte_map and code_page_dirty. True when at least one image was read; the message
// stays empty unless an image is missing or an instruction differs.
bool recomp_load_images(std::string& message);

// Compares the dirty pages a group spans with the expected bytes, updating matches flags and
// unverified counts; the pages are then clean. Inline where every page is clean, as it is
// whenever the group's code was left alone since it last ran.
[[gnu::noinline]] void recomp_compare_pages(int32_t group);
inline void recomp_validate_group(int32_t group)
{
    const CodeGroup& g = recomp_images.code_groups[size_t(group)];
    for (uint32_t p = g.first_page; p <= g.last_page; p++)
        if (code_page_dirty[p]) return recomp_compare_pages(group);
}

// FNV-1a-32 over bytes (offset basis 0x811C9DC5, prime 0x01000193).
uint32_t recomp_fnv1a(const uint8_t* bytes, uint32_t count);
