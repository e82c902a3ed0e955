// The main loop's rules, as sums of sizes and times (nanoseconds): frame pacing against the wall
// clock, the passes' own pace where vertical sync does not hold them, the sound queue's fill level
// and frequency ratio, smooth motion's blend, the wide picture's width from the window.
#pragma once
#include <cstdint>
#include <string>

constexpr uint64_t APP_FRAME_TIME = 20000000;      // one emulated frame every 20 ms
constexpr int APP_MAX_FRAMES_PER_PASS = 3;
constexpr uint64_t APP_MAX_BACKLOG = 100000000;    // more late than this and the backlog is dropped
constexpr uint64_t APP_CAPTION_TIME = 2000000000;  // captions show for 2 s

constexpr int APP_AUDIO_TARGET_FRAMES = 2400;      // 50 ms of 48 kHz stereo queued
constexpr int APP_AUDIO_FRAME_BYTES = 8;           // two float samples
constexpr int APP_AUDIO_MAX_QUEUED = 76808;        // 9601 frames and more: clear and prime again

// Frames to run in a pass at now: those due, at most 3, next_frame_time moving 20 ms for each;
// when now is still more than 100 ms past it afterwards, next_frame_time jumps to now.
int app_frames_due(uint64_t now, uint64_t& next_frame_time);

// Silent frames that fill a queue of queued_bytes up to 2400 frames; 0 when it holds that many.
int app_top_up_frames(int queued_bytes);

// After a pass that ran frames, with queued_bytes waiting: true when the queue is too far ahead
// and must be cleared and primed again; otherwise the ratio moves 5 % of the way to its target,
// 1 + 0.4 % of the queue's relative distance from 2400 frames, kept within 0.3 % of 1.
bool app_audio_rate(int queued_bytes, float& rate);

// Smooth motion's blend between the last two frames at now: 1 when the next frame is due,
// falling to 0 a whole frame ahead of it.
double app_motion_alpha(uint64_t now, uint64_t next_frame_time);

// Width of the wide picture (208 lines high) for a window of w x h pixels: the window's shape,
// even, 288 to 512; 368 when a size is unknown.
int app_wide_width(int w, int h);

// Passes come at most this often where vertical sync does not hold them (1/144 s).
constexpr uint64_t APP_MIN_PASS_TIME = 6944444;
// When the pass begun at pass_start should be followed by the next, unless an event comes first:
// 1/144 s after it; when the picture holds still until a frame runs (the menu closed, no smooth
// motion, no caption), not before the next frame is due.
uint64_t app_next_pass_time(uint64_t pass_start, bool picture_still, uint64_t next_frame_time);
// A caption with its reason after it, in capitals (the caption font has no others), cut to the
// 46 bytes a caption box holds on the narrowest picture (288 pixels: 6 each, 10 for the box).
constexpr size_t APP_CAPTION_MAX = 46;
std::string app_caption_with_reason(const std::string& caption, const std::string& reason);
