// The acceptance suite: the program checked against the player's own disk, which exists only on
// the player's machine. With a disk it checks the translation against the disk, the boot to the
// title picture, that interpreted and translated runs of the attract sequence and of a scripted
// start of play give the same pictures and sound frame by frame, that a save loaded and run on
// gives what the run without it gave, and the game routines' edge cases from memory and
// registers. Against a kit disk it proves its own plumbing without any of the game's checks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/cmdline.h"

// ---- Report ---------------------------------------------------------------------------------------

// One line per check: "ok", "FAIL" with what differed, or "skip" with why.
struct AcceptanceReport {
    int passed = 0, failed = 0, skipped = 0;
};
void acceptance_ok(AcceptanceReport& report, const std::string& check, const std::string& note = "");
void acceptance_fail(AcceptanceReport& report, const std::string& check, const std::string& why);
void acceptance_skip(AcceptanceReport& report, const std::string& check, const std::string& why);

// ---- Runs ------------------------------------------------------------------------------------------

// Which code runs the game: the interpreter alone, or the translated functions wherever they
// match memory (the program's own table of code images).
enum class CodePath { interpreted, translated };
const char* acceptance_path_name(CodePath path);
// True when the program carries translated code at all.
bool acceptance_translation_built();

// Boots the disk with the given path's code; false with the boot's message.
bool acceptance_boot(const std::string& disk, CodePath path, std::string& error);

// What one frame left: the CRC-32 of the picture (the whole display frame) and of the sound
// frames it produced.
struct FrameDigest {
    uint32_t picture = 0;
    uint32_t sound = 0;
};
// Frames first..last on the running machine: scripted input as the harness applies it, then
// the frame, then the digests. A poke, when its frame comes, is written before that frame runs.
struct Poke {
    int32_t frame = 0;
    uint32_t address = 0;
    uint8_t value = 0;
};
std::vector<FrameDigest> acceptance_run_frames(int32_t first, int32_t last, const std::vector<HarnessInput>& input,
                                               const std::vector<Poke>& pokes = {});
// The first frame at which b differs from a, described ("frame 120: picture differs"), or empty.
std::string acceptance_first_difference(const std::vector<FrameDigest>& a, const std::vector<FrameDigest>& b,
                                        int32_t first_frame);

// The machine as it stands, and back; false with a message when a state does not load.
std::vector<uint8_t> acceptance_save();
bool acceptance_load(const std::vector<uint8_t>& state, std::string& error);

// Boots the disk on one path, loads the start state (taken once after a boot, so that both
// paths start from the same machine, sound filters and all) and runs frames 1..frames.
std::vector<FrameDigest> acceptance_path_run(const std::string& disk, CodePath path, const std::vector<uint8_t>& start,
                                             int32_t frames, const std::vector<HarnessInput>& input,
                                             std::string& error);

// ---- Routines run alone -----------------------------------------------------------------------------

// A routine run from its entry through cpu_run with registers and memory set, returning to a
// STOP that ends the run; its registers and memory then compared with the expected ones.
struct EdgeValue {
    int reg;                 // 0-7 D0-D7, 8-15 A0-A7 (as cpu_get_reg), or -1 for memory
    uint32_t address;        // memory: the address
    uint32_t value;
    uint32_t mask = 0xFFFFFFFF;   // registers: the bits compared; memory: 0xFF byte, 0xFFFF word, else long
};
struct EdgeCase {
    const char* what;
    uint32_t entry;
    std::vector<EdgeValue> given;     // registers and memory before the call
    std::vector<EdgeValue> expected;  // after it
    int calls = 1;                    // called this many times in a row (the expected values after the last)
};
// Runs one case on the booted machine; an empty string when it gave the expected values, else
// what differed.
std::string acceptance_run_case(const EdgeCase& c);

// ---- The suites --------------------------------------------------------------------------------------

// The checks of the game on the player's disk, and how many there are.
void acceptance_game(const std::string& disk, AcceptanceReport& report);
int acceptance_game_check_count();
// Each area's edge cases (system and flow, display and sound, hero and objects) on both paths.
void acceptance_game_edges(const std::string& disk, AcceptanceReport& report);
constexpr int ACCEPTANCE_EDGE_AREAS = 3;
// The plumbing on a kit disk written into folder: boot, both paths compared, save and load, the
// routine runner.
void acceptance_kit(const std::string& folder, AcceptanceReport& report);
