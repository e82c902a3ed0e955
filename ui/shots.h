// Screenshots of what the renderer has drawn, written as PNG files on threads of their own, and
// the caption the host writes into its game frame in a built-in 5 x 7 letter font.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/platform/render.h"

// Screenshots
// One shot, handed from the main thread to the thread that writes it.
struct ScreenshotJob {
    std::string path;
    std::vector<uint32_t> pixels;   // 0xAARRGGBB, rows of width pixels
    int width = 0, height = 0;      // after any halving
};

// Reads the current target back (before it is presented), halves it when wider than 1920
// pixels, and writes it to path on a thread of its own. "shot %s: %s\n" on standard error when
// the read-back fails or no thread can be started.
void ui_save_screenshot(sdl3::SDL_Renderer* renderer, const std::string& path);
// The size a read-back of width x height is written at.
struct ShotSize {
    int width, height;
};
ShotSize ui_screenshot_size(int width, int height);
// A writer thread's body: writes the job and frees it.
void ui_screenshot_thread(ScreenshotJob* job);
void ui_screenshot_job_free(ScreenshotJob* job);   // null is ignored
// Starts the writer of a job, which then owns it; throws std::system_error when no thread can
// be started. Tests replace it.
extern void (*ui_screenshot_spawn)(ScreenshotJob* job);
// Waits up to timeout_ms for the writers still running; true when none is left. The program's
// exit waits the same way (2 s), so that a shot being written is not cut short.
bool ui_screenshot_wait(uint32_t timeout_ms);

// Frame caption
// The letters A to Z, seven rows of five cells each ('#' lit), top row first.
struct CaptionGlyph {
    char letter;
    const char* rows[7];
};
extern const CaptionGlyph ui_caption_font[26];
// A caption needs the bottom 17 rows of the frame.
constexpr int UI_CAPTION_MIN_HEIGHT = 17;
// Darkens a box over rows height-17 .. height-5 and writes text's upper-case letters into it in
// white; every byte of text takes six columns, from column 7. Frame: width x height words
// 0xAARRGGBB, rows width apart. A frame lower than 17 rows is left as it is.
void ui_draw_frame_caption(uint32_t* frame, int width, int height, const char* text);
