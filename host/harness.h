// The headless harness: boots the first disk candidate that works, runs a number of frames with
// scripted joystick, keyboard, peeks and pokes, writes the game window as PNG shots, the frame
// trace and the coverage record, and captures the sound into a WAV file. No window, no sleeping:
// frames run as fast as they go; a state can be loaded after the boot and saved at a frame. Not
// built yet: wide-view shots and logs, picture-style shots, section jumps, the rumble log and the
// wide view's part of the frame-time log.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/cmdline.h"
#include "host/wav.h"

// What a run keeps from frame to frame.
struct HarnessRun {
    float peak = 0;               // largest sample magnitude of the whole run
    int32_t sound_frames = 0;     // frames whose own peak exceeded 0.01
    WavWriter* wav = nullptr;     // --wav capture, when given
    bool shake_log = false;       // "VQ2_SHAKELOG" set
    bool frame_time_log = false;  // "VQ2_FRAMETIME" set
    std::string failure;          // why an asked-for save was not written; the run then ends with 1
};

// Boots the candidates in order until one boots. Empty ones are skipped, and so are missing files
// other than a given first candidate (--adf or "VQ2_ADF"). False with the first failure's
// message, or "no disk image (use --adf)" when none was tried.
bool harness_boot(const std::vector<std::string>& candidates, bool first_given, std::string& message);
// Runs options.headless frames (none when negative) on the booted machine, then prints the
// closing lines and writes the WAV file. Returns the exit status: 0, or 1 with the reason on
// standard error when the record folder is missing or --load fails (no frame runs then) or when
// the --save-at state was not written (after the whole run).
int harness_run(const HostOptions& options);

// Set-up after the boot: the sound's DMA-start hook, the record, the cheat, --load, the logs.
// False with a message when the record can't be made or the state can't be loaded.
bool harness_start(const HostOptions& options, HarnessRun& run, std::string& error);
// Frame j (from 1): the steps below, the frame itself, the trace and the record.
void harness_frame(const HostOptions& options, HarnessRun& run, int32_t j);

// Steps of one frame j, in the order the frame takes them.
// Scripted input: peeks, pokes and key events of the records starting or ending at j, and the
// joystick as the OR of every record active at j (released when none is).
void harness_scripted_input(const std::vector<HarnessInput>& inputs, int32_t frame);
// --poke requests of frame j.
void harness_pokes(const std::vector<PokeRequest>& pokes, int32_t frame);
// Empties the sound output ring into the peak, the frame count and the WAV capture.
void harness_drain_sound(HarnessRun& run);
// Shots of frame j: the game's 320 x 256 window of display_frame as PNG.
void harness_shots(const std::vector<ShotRequest>& shots, int32_t frame);
// --save-at: the machine's state into path; prints "QUICK SAVED" or "SAVE FAILED" and keeps the
// reason of a failure in run.
void harness_save(HarnessRun& run, const std::string& path, int32_t frame);
