/*
 * Stateless sums for the main loop; the caller keeps next_frame_time and the audio rate between
 * passes.
 */
#include "host/app/loop_rules.h"

#include <algorithm>

// Example: 45 ms late runs 2 frames, leaving next_frame_time 15 ms ahead; 500 ms late runs 3 and
// then jumps to now.
int app_frames_due(uint64_t now, uint64_t& next_frame_time)
{
    int count = 0;
    while (now >= next_frame_time && count < APP_MAX_FRAMES_PER_PASS) {
        next_frame_time += APP_FRAME_TIME;
        count++;
    }
    // A stall (a dragged window, a debugger) is not made up in a burst.
    if (now > next_frame_time + APP_MAX_BACKLOG) next_frame_time = now;
    return count;
}

int app_top_up_frames(int queued_bytes)
{
    // Example: 8000 bytes is 1000 frames, so 1400 silent frames are asked for.
    if (queued_bytes < 0 || queued_bytes >= APP_AUDIO_TARGET_FRAMES * APP_AUDIO_FRAME_BYTES) return 0;
    return APP_AUDIO_TARGET_FRAMES - queued_bytes / APP_AUDIO_FRAME_BYTES;
}

bool app_audio_rate(int queued_bytes, float& rate)
{
    if (queued_bytes >= APP_AUDIO_MAX_QUEUED) return true;
    // Signed: a queue below its target slows the stream down.
    const int frames = std::max(queued_bytes, 0) / APP_AUDIO_FRAME_BYTES;
    // Example: 4800 frames gives 0.004, clamped to 0.003; from 1.0 one call moves rate to 1.00015.
    const float x = float(frames - APP_AUDIO_TARGET_FRAMES) / float(APP_AUDIO_TARGET_FRAMES) * 0.004f;
    const float target = 1.0f + std::clamp(x, -0.003f, 0.003f);
    rate += (target - rate) * 0.05f;
    return false;
}

double app_motion_alpha(uint64_t now, uint64_t next_frame_time)
{
    // Signed, so an overdue frame gives a negative distance and the blend clamps to 1; 5 ms ahead
    // gives 0.75.
    const double ahead = double(int64_t(next_frame_time - now));
    return std::clamp(1.0 - ahead / double(APP_FRAME_TIME), 0.0, 1.0);
}

int app_wide_width(int w, int h)
{
    if (w <= 0 || h <= 0) return 368;
    // Example: 1920 x 1080 gives 370.28, truncated to 370 and kept even.
    const double rounded = double(w) * 208.0 / double(h) + 0.5;
    if (rounded >= 512.0) return 512;
    const int width = int(rounded) & ~1;
    return width < 289 ? 288 : width;
}

uint64_t app_next_pass_time(uint64_t pass_start, bool picture_still, uint64_t next_frame_time)
{
    const uint64_t soonest = pass_start + APP_MIN_PASS_TIME;
    return picture_still && next_frame_time > soonest ? next_frame_time : soonest;
}

std::string app_caption_with_reason(const std::string& caption, const std::string& reason)
{
    std::string text = caption + ": " + reason;
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (text.size() > APP_CAPTION_MAX) text.resize(APP_CAPTION_MAX);
    return text;
}
