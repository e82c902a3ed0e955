// The description of the game's code that drives its translation: one row per address by which
// the game's routines, entries, tables and untranslated stretches are known, grouped by the
// game's areas (one file each: code_table_<area>.cpp). The translator decodes from the entries,
// starts a host function at every hooked address, leaves untranslated stretches to the
// interpreter and checks what it produced against the stated ranges and instruction counts.
// Nothing here comes from a disk: addresses, names and counts only.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cpu/recomp/code_image.h"

// ---- Code images --------------------------------------------------------------------------------

// The six code images in the runtime's image-table order: the main program and the five replay
// overlays that the game loads over the main program's own copy at 0x34410.
struct GameCodeImageSpec {
    int32_t source;          // CODE_IMAGE_MAIN_PROGRAM or a file number of the disk's file table
    uint32_t load_address;
    uint32_t length;         // bytes
    uint32_t map_entries;    // translated instructions in the image's map
};

constexpr int game_code_image_count = 6;
constexpr GameCodeImageSpec game_code_image_specs[game_code_image_count] = {
    {CODE_IMAGE_MAIN_PROGRAM, 0x300, 0x5665E, 17329},
    {0x78, 0x34410, 0x2C8C, 542},
    {0x79, 0x34410, 0x2C9A, 542},
    {0x7A, 0x34410, 0x2C9A, 542},
    {0x7B, 0x34410, 0x2C9A, 542},
    {0x7C, 0x34410, 0x2C9A, 542},
};

// Bit n of a row's image mask stands for image n above.
constexpr uint8_t game_image_main = 0x01;
constexpr uint8_t game_image_file_78 = 0x02;         // the front end's replay
constexpr uint8_t game_images_files_79_7c = 0x3C;    // the sections' replays
constexpr uint8_t game_images_files = 0x3E;
constexpr uint8_t game_images_all = 0x3F;

// Totals of the translation: host functions over all six maps (one function translating code
// that is identical in several images counts once), and the longest run one function holds.
constexpr uint32_t game_code_host_functions = 273;
constexpr uint32_t game_code_max_run = 400;

// The main map: host functions it names, its first and last instruction, the entries it holds
// in the overlay area (its own copy of the replay, 0x34410 up to the longest overlay's end), and
// why its runs end: at a gap, at an overlap, after the longest run (the other ends are hooks).
constexpr uint32_t game_code_main_functions = 259;
constexpr uint32_t game_code_overlay_functions = 12;   // in each overlay's map
constexpr uint32_t game_code_main_first = 0x500;
constexpr uint32_t game_code_main_last = 0x56958;
constexpr uint32_t game_code_main_overlay_area_entries = 577;
constexpr uint32_t game_code_main_gap_ends = 116;
constexpr uint32_t game_code_main_overlap_ends = 124;
constexpr uint32_t game_code_main_limit_ends = 11;

// ---- Rows -----------------------------------------------------------------------------------------

enum class GameCodeKind : uint8_t {
    // Entries: addresses the translation decodes from.
    routine,            // a routine's entry; end/count: its range when the range starts there
    range,              // a further range of the routine `name` (or its only one, when it starts
                        // before the entry); its first instruction is reached by a branch
    entry,              // inside a routine: loop head, label, return point, second entry, step
    jump_target,        // reached only by a computed jump: a slot of a BRA.W table, or an
                        // address a table of longs names
    decode,             // instructions decoded inside another instruction or inside data;
                        // never run by the game
    interpreter_entry,  // kept as an entry that hands its instruction to the interpreter
    run,                // one host function as the translation cuts it: first to last instruction
                        // (end and count 0: only where it begins is known)
    hook,               // hooked by the host: always the first instruction of a host function
    mended,             // hooked by the host for a mend: an instruction inside its host function,
                        // which tests the hook flag there when its own flow reaches it
    // Stretches: bytes address..end.
    untranslated,       // runs in the interpreter by design: no translated instruction begins here
    data,               // tables, strings and variables inside the image; nothing decoded here
    decoded_data,       // data that the translation decodes all the same; count: its entries
    module,             // a stretch whose counted rows (routine, range, run, decode) total count;
                        // where none of them states a count, the total stands alone
};

struct GameCodeRow {
    GameCodeKind kind;
    uint8_t images;      // mask of the images the row holds for
    uint32_t address;
    uint32_t end;        // last instruction (routine, range, run, decode), last byte (stretches
                         // and modules); 0: no range stated. A routine or range known by its
                         // bytes ends at its last byte: odd, where no instruction can start
    uint32_t count;      // instructions the row states; 0: none stated. A routine's own count
                         // plus the counts of its range rows make its total
    const char* name;    // game_* name, or null
};

// What a kind says about its address.
constexpr bool game_code_kind_is_stretch(GameCodeKind kind)
{
    return kind == GameCodeKind::untranslated || kind == GameCodeKind::data ||
           kind == GameCodeKind::decoded_data || kind == GameCodeKind::module;
}
// Rows whose address..end is a run of translated instructions.
constexpr bool game_code_kind_is_translated_range(GameCodeKind kind)
{
    return kind == GameCodeKind::routine || kind == GameCodeKind::range ||
           kind == GameCodeKind::run || kind == GameCodeKind::decode;
}

// A routine or range row whose end is the last byte of its last instruction, not its address.
constexpr bool game_code_end_is_last_byte(const GameCodeRow& row)
{
    return (row.kind == GameCodeKind::routine || row.kind == GameCodeKind::range) && row.end % 2;
}

// ---- Areas ----------------------------------------------------------------------------------------

struct GameCodeArea {
    const char* name;
    std::span<const GameCodeRow> rows;   // in address order
};

// One file each. A further area is one more file and one more line in game_code_areas.
extern const GameCodeArea game_code_area_system_flow;     // start-up, interrupts, loader, flow screens
extern const GameCodeArea game_code_area_display_sound;   // drawing, scrolling, copper, replay
extern const GameCodeArea game_code_area_hero_objects;    // hero, camera, collision, objects, items
extern const GameCodeArea game_code_area_data_regions;    // translated stretches of data
extern const GameCodeArea game_code_area_hooks;           // the addresses the host hooks

extern const std::span<const GameCodeArea* const> game_code_areas;

// The table's consistency: even code addresses, rows inside their images and in address order,
// names unique per image, hooked addresses first instructions, untranslated stretches and data
// holding no translated instruction, and the stated totals. One line per fault; empty: none.
std::vector<std::string> game_code_table_faults(std::span<const GameCodeArea* const> areas);
