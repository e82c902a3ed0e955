// Record and coverage tools (--record DIR): which 68000 words ran in the interpreter, which
// instructions wrote into them, and which game files were loaded where. Four files in DIR:
// coverage.bin (raw word map), coverage.txt (address ranges), loads.txt, code_writes.txt.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One game file load seen by the loader hooks.
struct LoadRecord {
    int32_t frame;        // record_frame at the load
    int32_t file;         // the game's file number
    uint32_t address;     // 68000 address loaded to
    uint32_t load_size;   // bytes: unpacked size for a packed load, bytes read for a raw one
    uint8_t packed;       // 1 = loaded through the packed-file routine
};

// One instruction (by program counter) that wrote into interpreted code.
struct CodeWriteStats {
    uint32_t lowest, highest;    // address range written
    uint32_t count;              // writes
    int32_t first_write_frame;   // record_frame at the first write
};

constexpr size_t RECORD_WORDS = 0x80000;   // one byte per 68000 word of the first megabyte

struct RecordTool {
    uint8_t record_on = 0;
    std::string record_folder;
    int32_t record_frame = 0;
    // Byte i = 1 once an instruction starting at address 2i ran in the interpreter; never cleared.
    uint8_t record_word_map[RECORD_WORDS];
    std::vector<LoadRecord> record_loads;
    std::map<uint32_t, CodeWriteStats> record_code_writers;
    std::string record_error;   // why the first file that could not be written was not
};
extern RecordTool record_tool;

// Whether the files can go into folder: false with a reason when it doesn't exist or isn't a
// folder (checked before a run starts, so that a run that can't record doesn't run).
bool record_check_folder(const std::string& folder, std::string& error);
// Starts recording into folder: hands the word map to the CPU runtime and the bus.
void record_start(const std::string& folder);
// After every emulated frame, recording or not.
void record_next_frame();
// A game file load (kept only while recording).
void record_file_load(int32_t file, uint32_t address, uint32_t size, bool packed);
// A chip-RAM write into a marked word (24-bit address), made by the instruction at cpu_pc().
void record_note_code_write(uint32_t address);
// Writes the four files when recording; false when one of them could not be written.
bool record_flush();
// Writes the four files (each through the atomic writer) and returns the number of words reached.
// record_error says why the first file that could not be written was not, empty when all were.
size_t record_write_files();
// Writes the files, prints the summary line and stops recording; false as record_flush.
bool record_finish();
