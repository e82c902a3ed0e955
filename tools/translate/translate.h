// The translator's interface: code images and entries in, C++ source of host functions,
// instruction maps and the image table out. A table that describes a program's code (routine
// starts with names, internal entries, data stretches, stretches left to the interpreter) feeds
// it as a list of TranslateEntry records, in memory or as the text of an entry list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/translate/instruction.h"

// What an entry says about its address or stretch.
enum class EntryKind : uint8_t {
    Function,       // a host function begins here: decoding starts and the run is cut
    Entry,          // code is entered here (a routine, a jump-table case, a recorded instruction):
                    // decoding starts; a name names the host function only if one begins here
    Interpreter,    // code is entered here and the instruction is left to the interpreter, kept
                    // in the map all the same (bytes that are no instruction: a 2-byte entry);
                    // decoding goes on with the next instruction
    Data,           // [start, end) holds data: never decoded; a jump into it is reported
    Untranslated,   // [start, end) stays with the interpreter: decoded nowhere, reported nowhere
};

struct TranslateEntry {
    uint32_t start = 0;
    uint32_t end = 0;       // exclusive; start + 2 for a function or an entry
    EntryKind kind = EntryKind::Function;
    std::string name;       // host function name for a function start (empty: game_sub_XXXXXX)
    uint32_t images = ~0u;  // bit k: the entry holds for the k-th image given to translate_images
};

// Entry list text, one entry a line; '#' starts a comment. Addresses are hexadecimal, with or
// without "0x" or "$":
//   ADDRESS [function|entry|interpreter] [NAME]        (kind function when left out)
//   START-END data|untranslated
// Lines that don't parse are reported ("NAME:LINE: ...") and left out.
void translate_parse_entries(const std::string& text, const std::string& source_name,
                             std::vector<TranslateEntry>& entries, std::vector<std::string>& reports);

// Why a name can't name a host function or the generated namespace (empty: it can): it must be
// a C++ identifier, no keyword, and none of the names the generated code uses besides its own
// (the runtime's cpu_, recomp_, rc_, bus_, chip_, code_, hook_ and interp_ families, their
// types, the integer types, the generated tables').
std::string translate_name_problem(const std::string& name);

// The record tool's word map (coverage.bin: one byte per 68000 word of the first megabyte): each
// marked word becomes an entry. A map of another size is reported and left out.
void translate_record_map(const std::vector<uint8_t>& map, const std::string& source_name,
                          std::vector<TranslateEntry>& entries, std::vector<std::string>& reports);

// One code image: its source as the CodeImage record names it (-1 the main program, else a
// disk file number), where it loads, and its bytes (their count is its length).
struct TranslateImage {
    int32_t source = -1;
    uint32_t load_address = 0;
    std::vector<uint8_t> bytes;
    // Host functions are runs of instructions that touch or overlap. With this set a run also
    // ends where the next instruction does not begin at the end of the one before it in
    // address order (an overlap: a second decoding of the same bytes).
    bool cut_at_overlaps = false;
};

struct TranslateOptions {
    std::string name_space = "translated";   // every generated name lives in this namespace
    int parts = 1;                           // host functions spread over this many source files
    bool global_table = false;               // also define the program's code_images table
    int max_function_instructions = 400;
    bool decode_from_hooks = true;           // false: hooked addresses only cut, decoding starts
                                             // at the entries alone
    // Hooked addresses that begin no host function: one that reaches such an address by its
    // own flow (falling into it or branching to it) leaves there while the hook flag is set, so
    // that the dispatcher calls the hook first, as it does where it enters code.
    std::vector<uint32_t> tested_hooks;
};

// One instruction of an image's map as translated: its host function is an index into
// TranslateOutput::function_names.
struct TranslatedInstruction {
    uint32_t address;
    uint32_t length;
    uint32_t function;
    bool translated;   // false: the entry leaves the instruction to the interpreter
};

// Generated sources: a header declaring the functions and the table, the table with the maps,
// and the parts holding the host functions.
struct TranslateOutput {
    std::string header;
    std::string tables;
    std::vector<std::string> parts;
    // Counts for the report.
    int functions = 0;
    int instructions = 0;
    int untranslated = 0;   // map entries left to the interpreter
    // What was made, for checks: each image's map in address order, and the distinct host
    // functions' names.
    std::vector<std::vector<TranslatedInstruction>> maps;
    std::vector<std::string> function_names;
};

// Translates every image from the entries and hooked addresses (each of `hooks` begins a host
// function; options.tested_hooks are tested inside them). Problems with the input (an odd
// entry, an entry outside every image, a jump into data, bytes that are no instruction) go to
// reports, naming the address; the rest is translated. costs: the fixed cost of each opcode
// (the interpreter's cycle table).
TranslateOutput translate_images(const std::vector<TranslateImage>& images, const std::vector<TranslateEntry>& entries,
                                 const std::vector<uint32_t>& hooks, const TranslateOptions& options,
                                 const uint8_t* costs, std::vector<std::string>& reports);

// Writes OUTDIR/translated.h, translated_tables.cpp and translated_part_K.cpp atomically; a file
// whose text is unchanged is left as it is, so a rebuild compiles only what changed.
bool translate_write_output(const TranslateOutput& output, const std::string& out_dir);

// FNV-1a-32 and CRC-32 as the runtime checks them.
uint32_t translate_fnv1a(const uint8_t* bytes, uint32_t count);
