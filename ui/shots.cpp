/*
 * Reads back what the renderer has drawn, halves it when wide, converts it to 32-bit ARGB and
 * copies it into a ScreenshotJob that the replaceable spawn hook hands to a detached writer
 * thread. Each writer writes a PNG, frees its job and then lowers the shared running count under
 * the mutex, waking anyone in ui_screenshot_wait; the count is raised before the spawn and lowered
 * again if the spawn throws. The first shot registers an exit handler that waits up to two seconds
 * for writers. Separately, ui_draw_frame_caption darkens a strip at the bottom of a frame and
 * paints upper-case letters into it from the built-in 5 x 7 font.
 */
#include "ui/shots.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "host/tools/png.h"
#include "host/tools/printable.h"

using namespace sdl3;

namespace {

// Read-backs wider than this are halved.
constexpr int SHOT_MAX_FULL_WIDTH = 1920;
// How long the program's exit waits for writers still running.
constexpr uint32_t SHOT_EXIT_WAIT_MS = 2000;

// Writers still running. Never destroyed: a writer may still finish while the program's
// statics go.
struct ShotWriters {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
};
ShotWriters& shot_writers()
{
    // A function-local static is initialised once, even when several threads call this at the same
    // time; the object itself is heap-allocated and never deleted.
    static ShotWriters& writers = *new ShotWriters;
    return writers;
}

void wait_at_exit() { ui_screenshot_wait(SHOT_EXIT_WAIT_MS); }

void spawn_thread(ScreenshotJob* job) { std::thread(ui_screenshot_thread, job).detach(); }

}  // namespace

// A hook tests replace; writer threads keep their own count in shot_writers().
void (*ui_screenshot_spawn)(ScreenshotJob* job) = spawn_thread;

ShotSize ui_screenshot_size(int width, int height)
{
    // Odd sizes round down: 2561 x 1441 is written at 1280 x 720, while exactly 1920 wide stays
    // full size.
    if (width > SHOT_MAX_FULL_WIDTH) return {width / 2, height / 2};
    return {width, height};
}

void ui_screenshot_job_free(ScreenshotJob* job) { delete job; }

void ui_screenshot_thread(ScreenshotJob* job)
{
    std::string error;
    // The stride is job->width because the pixels were packed without row padding when copied in.
    if (!png_write(job->path, job->pixels.data(), job->width, job->height, job->width, error))
        std::fprintf(stderr, "shot: %s\n", error.c_str());
    // The job is freed before the count drops, so once a wait reports no writers, none of them
    // still holds a job.
    ui_screenshot_job_free(job);
    ShotWriters& writers = shot_writers();
    std::lock_guard<std::mutex> lock(writers.mutex);
    // The decrement and the notify happen under the mutex, so a waiter testing running == 0 cannot
    // miss the wake-up.
    writers.running--;
    writers.done.notify_all();
}

bool ui_screenshot_wait(uint32_t timeout_ms)
{
    ShotWriters& writers = shot_writers();
    std::unique_lock<std::mutex> lock(writers.mutex);
    // With the predicate, wait_for returns the predicate's value, so a timeout gives false only if
    // writers remain; a timeout of 0 just checks the count.
    return writers.done.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return writers.running == 0; });
}

void ui_save_screenshot(SDL_Renderer* renderer, const std::string& path)
{
    SDL_Surface* shot = SDL_RenderReadPixels(renderer, nullptr);
    if (!shot) {
        std::fprintf(stderr, "shot %s: %s\n", host_printable(path).c_str(), SDL_GetError());
        return;
    }
    const ShotSize size = ui_screenshot_size(shot->w, shot->h);
    if (size.width != shot->w) {
        // A halving that fails leaves the shot at full size.
        if (SDL_Surface* half = SDL_ScaleSurface(shot, size.width, size.height, SDL_SCALEMODE_LINEAR)) {
            SDL_DestroySurface(shot);
            shot = half;
        }
    }
    // After conversion every pixel is one 32-bit word in the job's 0xAARRGGBB layout; the
    // read-back surface is freed whether or not this succeeds.
    SDL_Surface* converted = SDL_ConvertSurface(shot, SDL_PIXELFORMAT_ARGB8888);
    SDL_DestroySurface(shot);
    if (!converted) return;
    // The converted surface's size is used, since it stays full size when the halving failed.
    auto* job = new ScreenshotJob{path, std::vector<uint32_t>(size_t(converted->w) * size_t(converted->h)),
                                  converted->w, converted->h};
    // Copied row by row because a surface's pitch can be wider than w * 4 bytes.
    for (int y = 0; y < converted->h; y++)
        std::memcpy(&job->pixels[size_t(y) * size_t(converted->w)],
                    static_cast<const uint8_t*>(converted->pixels) + size_t(y) * size_t(converted->pitch),
                    size_t(converted->w) * 4);
    SDL_DestroySurface(converted);

    // The static means the exit handler is registered only once, on the first shot that gets this
    // far.
    static const bool exit_waits = std::atexit(wait_at_exit) == 0;
    (void)exit_waits;
    ShotWriters& writers = shot_writers();
    {
        std::lock_guard<std::mutex> lock(writers.mutex);
        // The count is raised before the thread exists, so a writer that finishes at once never
        // takes it below zero and no wait sees zero while a writer is still running.
        writers.running++;
    }
    try {
        ui_screenshot_spawn(job);
    } catch (const std::system_error& e) {
        {
            // No writer took the job, so its count and its memory are given back here.
            std::lock_guard<std::mutex> lock(writers.mutex);
            writers.running--;
        }
        ui_screenshot_job_free(job);
        std::fprintf(stderr, "shot %s: can't start its writer: %s\n", host_printable(path).c_str(), e.what());
    }
}

// The 5 x 7 letter font of the captions.
const CaptionGlyph ui_caption_font[26] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".####", "#....", "#....", "#..##", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};

void ui_draw_frame_caption(uint32_t* frame, int width, int height, const char* text)
{
    if (!frame || !text || width <= 0 || height < UI_CAPTION_MIN_HEIGHT) return;
    const size_t n = std::strlen(text);
    // The box: 13 rows, from column 4 to three columns past the last letter's gap.
    const int right = int(std::min<size_t>(6 * n + 10, size_t(width)));
    if (right >= 5) {
        for (int y = height - 17; y <= height - 5; y++) {
            uint32_t* row = frame + size_t(y) * size_t(width);
            // Each channel is shifted right two bits and masked, giving a quarter of its
            // brightness with no bits spilling into the next channel; alpha is set to opaque. For
            // example, 0xFF8040C0 becomes 0xFF201030.
            for (int x = 4; x < right; x++) row[x] = ((row[x] >> 2) & 0x3F3F3F) | 0xFF000000;
        }
    }
    for (size_t j = 0; j < n; j++) {
        const unsigned char c = static_cast<unsigned char>(text[j]);
        if (c < 'A' || c > 'Z') continue;   // other bytes keep their cell dark
        // Each byte takes six columns: five for the glyph and one for the gap.
        const size_t left = 7 + 6 * j;
        if (left >= size_t(width)) break;
        const CaptionGlyph& glyph = ui_caption_font[c - 'A'];
        for (int k = 0; k < 7; k++) {
            // The glyph's seven rows run from height-14 to height-8, leaving three dark rows above
            // and below inside the box.
            uint32_t* row = frame + size_t(height - 14 + k) * size_t(width);
            for (size_t col = 0; col < 5; col++)
                if (glyph.rows[k][col] == '#' && left + col < size_t(width)) row[left + col] = 0xFFFFFFFF;
        }
    }
}
