// Single-step MC68000 test vectors: file format, flat 16 MB memory, comparison and the table of
// deliberate departures. See ../shared/testdata/m68000/README.md for the binary layout.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SstRamWord {
    uint32_t address;
    uint16_t value;
};

struct SstState {
    uint32_t d[8];
    uint32_t a[7];
    uint32_t usp, ssp, sr, pc;
    uint32_t prefetch[2];
    std::vector<SstRamWord> ram;
};

struct SstTest {
    std::string name;
    SstState initial, final;
    uint32_t cycles;
    bool address_error;  // a transaction of kind 4 or 5
};

// What the interpreter left after one test; mismatch fields are filled by sst_compare.
struct SstOutcome {
    SstState state;          // registers after the run (ram: the final list's words as read)
    int32_t cycles;
    uint32_t register_mismatch;  // bit i: register i of D0-D7, A0-A6, USP, SSP, SR, PC
    uint16_t sr_diff;            // bits of the SR that differ
    uint32_t ram_mismatches;     // words of the final RAM list that differ
    bool cycles_differ;
};

constexpr int SST_REG_SR = 17;
constexpr int SST_REG_PC = 18;

// A deliberate departure from the chip: a vector file, the rule of this interpreter that
// explains it, and a test of whether a mismatch is of that kind.
struct SstDeparture {
    const char* file;  // vector file name without ".json.bin"
    const char* rule;
    bool (*explains)(const SstTest& test, const SstOutcome& outcome);
};

extern const SstDeparture sst_departures[];
extern const int sst_departure_count;

// Reads a vector file; false with a message on malformed input.
bool sst_read_file(const std::string& path, std::vector<SstTest>& tests, std::string& error);

// Flat memory of the runner: the interp_read*/interp_write* of sst_run.
void sst_memory_load(const std::vector<SstRamWord>& words);
void sst_memory_clear();
uint16_t sst_memory_word(uint32_t address);
