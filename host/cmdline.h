// The command line and the start-up environment: the 18 options into HostOptions, the --input
// grammar of the harness, --audio, the key names of --input, and the disk candidates in order.
// Every number is read whole and range-checked; a bad value fails the parse with a message that
// names the option or variable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chipset/audio_output.h"

// One picture taken during a harness run.
struct ShotRequest {
    int32_t frame;
    std::string path;
    uint8_t wide;   // 1 for --wide-shot: the wide view; 0: the 320 x 256 game window
};

// One --input record: active from first_frame to last_frame inclusive.
struct HarnessInput {
    int32_t first_frame = 0;
    int32_t last_frame = 0;
    uint8_t joy[6] = {};           // up, down, left, right, fire, fire2
    int32_t key = -1;              // Amiga raw key: pressed at first_frame, released at last_frame
    uint32_t poke_address = 0;
    uint32_t poke_value = 0;
    int32_t poke_size = 0;         // 0 none, 1 byte, 2 word, other values long (at first_frame)
    std::vector<uint32_t> peeks;   // words printed at first_frame
};

// One --poke: a word or long written at the start of a frame.
struct PokeRequest {
    int32_t frame;
    uint32_t address;
    uint32_t value;
    uint8_t is_long;
};

// One --section jump: the frame in bits 0-31, the section number in bits 32-63.
struct SectionRequest {
    uint64_t value;
    int32_t frame() const { return int32_t(uint32_t(value)); }
    uint32_t section() const { return uint32_t(value >> 32); }
};

// One --picture-shot STYLE,SCANLINES,W,H,WIDE:PATH: after the run, the last frame presented in a
// picture style into a W x H PNG. Numbers missing from the end keep the defaults below.
struct PictureShotRequest {
    bool taken = false;      // the argument holds a ":" (without one no picture is taken)
    int32_t style = 0;       // 0 Crisp, 1 Pixel perfect, 2 Soft, 3 CRT
    int32_t scanlines = 0;   // 0 off, 1 light, 2 strong
    int32_t width = 1280;    // 16..16384
    int32_t height = 800;    // 16..16384
    int32_t wide = 1;        // 1: the wide view's picture; 0: the plain one
    std::string path;
};

// Which interface picture ended the parse.
enum class InterfaceShot : uint8_t { none, setup, menu };

struct HostOptions {
    std::string adf;                         // first disk candidate: --adf, else "VQ2_ADF"
    int32_t headless = 0;                    // harness frames; 0 = interactive program
    bool fullscreen = false;                 // --fullscreen or "VQ2_FULLSCREEN"
    std::vector<ShotRequest> shots;
    std::vector<HarnessInput> inputs;        // the last --input list
    std::string record_dir;
    bool cheat = false;
    std::vector<SectionRequest> sections;
    std::vector<PokeRequest> pokes;
    std::vector<std::string> picture_shots;  // arguments kept whole (checked), read after the run
    std::string wav_path;
    std::string load_path;
    int32_t save_at_frame = -1;
    std::string save_at_path;
    // Applied by host_main once the parse is done (the last --trace and --audio win).
    bool trace = false;
    int32_t trace_frame = 0;
    std::string trace_dir;
    std::optional<AudioConfig> audio;
    // --setup-shot / --menu-shot: the parse stopped there; its argument.
    InterfaceShot interface_shot = InterfaceShot::none;
    std::string interface_shot_arg;
    // From the environment.
    uint32_t watch_address = 0;              // "VQ2_WATCH", bit 0 cleared; 0 = off
    bool wide_env = false;                   // "VQ2_WIDE" set
    int32_t shot_width = 368;                // "VQ2_SHOT_WIDTH": even, 288-512
};

// Environment read before the arguments: "VQ2_ADF", "VQ2_WATCH", "VQ2_FULLSCREEN", "VQ2_WIDE",
// "VQ2_SHOT_WIDTH". False with a message when a value does not read.
bool host_read_environment(HostOptions& options, std::string& error);
// Arguments from index 1. Unknown words are skipped, as is an option whose argument is missing
// because it stands last. False with a message naming the option when an argument is malformed
// or a number is out of range.
bool host_parse_options(int argc, const char* const* argv, HostOptions& options, std::string& error);

// With a headless run: every frame asked for (--shot, --wide-shot, --save-at, --trace, --poke,
// --input, --section) lies in the run, 1 to the frame count; false with a message naming the
// option otherwise. host_parse_options ends with it.
bool host_check_frames(const HostOptions& options, std::string& error);

// Pieces of the parse, also used by the tests.
bool host_parse_input_list(const std::string& text, std::vector<HarnessInput>& inputs, std::string& error);
bool host_parse_audio(const std::string& text, AudioConfig& config, std::string& error);
bool host_parse_picture_shot(const std::string& text, PictureShotRequest& shot, std::string& error);
// Wide shot width from "VQ2_SHOT_WIDTH" (null = unset): 368 unset; else rounded down to even,
// 288 below 290, at most 512.
bool host_shot_width(const char* value, int32_t& width, std::string& error);

// Amiga raw key of an --input key name, -1 when no key has that name.
int32_t host_amiga_key_from_name(const std::string& name);

// Disk candidates in the order both modes try them: the --adf/"VQ2_ADF" path (when given), the
// kept copy in the data folder (empty without one), "vq2.adf" beside the program.
std::vector<std::string> host_disk_candidates(const HostOptions& options);
// The folder holding the running program, ending in "/"; empty when it can't be found.
std::string host_base_path();
