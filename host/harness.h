// The headless harness: boots the first disk candidate that works, runs a number of frames with
// scripted joystick, keyboard, peeks and pokes, writes the game window as PNG shots, the frame
// trace and the coverage record, the wide view's shots and logs, and captures the sound into a
// WAV file. No window, no sleeping: frames run as fast as they go; a state can be loaded after
// the boot and saved at a frame; section jumps through the game's level prompt; the rumble log;
// at the end, the picture-style shots.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/cmdline.h"
#include "host/game/rumble.h"
#include "host/tools/wav.h"

// What a run keeps from frame to frame.
struct HarnessRun {
    float peak = 0;               // largest sample magnitude of the whole run
    int32_t sound_frames = 0;     // frames whose own peak exceeded 0.01
    WavWriter* wav = nullptr;     // --wav capture, when given
    bool shake_log = false;       // "VQ2_SHAKELOG" set
    bool frame_time_log = false;  // "VQ2_FRAMETIME" set
    bool rumble_log = false;      // "VQ2_RUMBLELOG" set
    RumbleState rumble;
    std::vector<std::string> failures;   // why an asked-for file was not written: the run ends with 1
    // Wide view: shot width ("VQ2_SHOT_WIDTH") and the switches read at the start.
    int32_t shot_width = 368;
    bool full_shot = false;       // "VQ2_FULLSHOT": wide shots redraw the whole width
    bool parview = false;         // "VQ2_PARVIEW": four renders a frame, each logging its view
    bool wide_check = false;      // "VQ2_WIDECHECK"
    bool flicker = false;         // "VQ2_FLICKER"
    std::vector<uint32_t> shot_pixels;   // the wide shots' picture, kept from shot to shot
    std::vector<uint32_t> log_pixels;    // the parallax log's and frame-time log's renders
    float sound_batch[2048 * 2];         // frames taken from the mixer, left and right
};

// Boots the candidates in order until one boots. Empty ones are skipped, and so are missing files
// other than a given first candidate (--adf or "VQ2_ADF"). False with the first failure's
// message, or "no disk image (use --adf)" when none was tried.
bool harness_boot(const std::vector<std::string>& candidates, bool first_given, std::string& message);
// Runs options.headless frames (none when negative) on the booted machine, draws the picture
// shots (through host_app_hooks), then prints the closing lines and writes the WAV file. Returns
// the exit status: 0, or 1 with the reason on standard error when the record or trace folder is
// missing or --load fails (no frame runs then), or when a shot, the --save-at state, the trace,
// the record files or the WAV file could not be written (after the whole run, one line each).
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
// --section requests: the jumps asked for at frame j (each runs frames of its own that j does
// not count), and the report of those asked 150 frames before.
void harness_sections(const std::vector<SectionRequest>& sections, int32_t frame);
// "VQ2_RUMBLELOG": the frame's rumble event and the pad pairs the model would send within it.
void harness_rumble_log(HarnessRun& run, int32_t frame);
// --poke requests of frame j.
void harness_pokes(const std::vector<PokeRequest>& pokes, int32_t frame);
// Empties the sound output ring into the peak, the frame count and the WAV capture.
void harness_drain_sound(HarnessRun& run);
// Shots of frame j: the game's 320 x 256 window of display.frame as PNG, the wide view (falling
// back to the window when it does not render), or for a path ending ".diff.png" the wide view's
// comparison image.
// A shot that can't be written adds its reason to run.failures.
void harness_shots(const std::vector<ShotRequest>& shots, HarnessRun& run, int32_t frame);

// The wide view's part (harness_wide.cpp).
// "VQ2_WIDE" or a wide shot: (shot width - 288) / 2 extra columns each side; else unchanged.
void harness_wide_columns(const HostOptions& options);
// After the boot: the extra columns for wide shots or "VQ2_WIDE", and the wide switches.
void harness_wide_start(const HostOptions& options, HarnessRun& run);
// "VQ2_PARVIEW" renders right after the frame's wide_end_tick.
void harness_wide_parview(HarnessRun& run);
// The frame-time log's redraw: one 368-column render at alpha 0.5.
void harness_wide_redraw(HarnessRun& run);
// "VQ2_WIDECHECK" and "VQ2_FLICKER".
void harness_wide_checks(const HarnessRun& run);
// A wide shot at the run's shot width; false when the view does not render (nothing written),
// else written says whether the file was (error why not).
bool harness_wide_shot(const std::string& path, HarnessRun& run, bool& written, std::string& error);
// --save-at: the machine's state into path; prints "QUICK SAVED" or "SAVE FAILED" and keeps the
// reason of a failure in run.
void harness_save(HarnessRun& run, const std::string& path, int32_t frame);
