#include <gtest/gtest.h>

#include "host/app/loop_rules.h"

namespace {

constexpr uint64_t ms = 1000000;

TEST(LoopRules, PacingRunsWhatIsDueAtMostThreeAndDropsABacklog)
{
    struct { uint64_t next, now; int frames; uint64_t next_after; } cases[] = {
        {100 * ms, 99 * ms, 0, 100 * ms},      // not yet due
        {100 * ms, 100 * ms, 1, 120 * ms},     // due exactly
        {100 * ms, 139 * ms, 2, 140 * ms},
        {100 * ms, 160 * ms, 3, 160 * ms},     // three due, three run
        {100 * ms, 255 * ms, 3, 160 * ms},     // 95 ms behind after them: caught up later
        {100 * ms, 261 * ms, 3, 261 * ms},     // 101 ms behind: the backlog is dropped
        {0, 1000 * ms, 3, 1000 * ms},          // a stall of 1 s: 3 frames, then from now
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now / ms);
        uint64_t next = c.next;
        EXPECT_EQ(app_frames_due(c.now, next), c.frames);
        EXPECT_EQ(next, c.next_after);
    }
    // After the stall frames are due every 20 ms from then on: no catch-up burst.
    uint64_t next = 0;
    app_frames_due(1000 * ms, next);
    EXPECT_EQ(app_frames_due(1005 * ms, next), 1);
    EXPECT_EQ(app_frames_due(1015 * ms, next), 0);
    EXPECT_EQ(app_frames_due(1020 * ms, next), 1);
}

TEST(LoopRules, SoundQueueKeepsNear2400Frames)
{
    // Over 9600 frames queued: cleared and primed again; the ratio is left alone.
    struct { int queued_frames; bool clear; } limits[] = {{9600, false}, {9601, true}, {20000, true}};
    for (const auto& c : limits) {
        float rate = 1.001f;
        EXPECT_EQ(app_audio_rate(c.queued_frames * 8, rate), c.clear) << c.queued_frames;
        if (c.clear) {
            EXPECT_EQ(rate, 1.001f);
        }
    }
    // The target: 1 + 0.4 % of the distance from 2400 frames, kept within 0.3 %; the ratio moves
    // 5 % of the way. An empty queue slows the stream (a signed distance: 2400 frames short).
    struct { int queued_bytes; float target; } cases[] = {
        {0, 0.997f},            // -2400 frames: -0.4 %, held at -0.3 %
        {7, 0.997f},            // less than a frame
        {9600, 0.998f},         // 1200 frames: -0.2 %
        {19200, 1.0f},          // on target
        {19207, 1.0f},
        {28800, 1.002f},        // 3600 frames: +0.2 %
        {76800, 1.003f},        // 9600 frames: +1.2 %, held at +0.3 %
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queued_bytes);
        float rate = 1.0f;
        EXPECT_FALSE(app_audio_rate(c.queued_bytes, rate));
        EXPECT_NEAR(rate, 1.0f + (c.target - 1.0f) * 0.05f, 1e-6f);
    }
    float rate = 1.0f;
    for (int i = 0; i < 200; i++) app_audio_rate(0, rate);
    EXPECT_NEAR(rate, 0.997f, 1e-5f);

    // Topping up fills to 2400 frames, never over.
    struct { int queued_bytes, frames; } top[] = {{0, 2400}, {7, 2400}, {8, 2399}, {19199, 1}, {19200, 0}, {50000, 0}, {-1, 0}};
    for (const auto& t : top) EXPECT_EQ(app_top_up_frames(t.queued_bytes), t.frames) << t.queued_bytes;
}

TEST(LoopRules, MotionBlendAndWideWidth)
{
    struct { uint64_t now, next; double alpha; } blends[] = {
        {100 * ms, 100 * ms, 1.0}, {100 * ms, 110 * ms, 0.5}, {100 * ms, 120 * ms, 0.0},
        {100 * ms, 130 * ms, 0.0}, {100 * ms, 95 * ms, 1.0},   // a frame already late
    };
    for (const auto& b : blends) EXPECT_DOUBLE_EQ(app_motion_alpha(b.now, b.next), b.alpha) << b.next / ms;

    struct { int w, h, width; } windows[] = {
        {1920, 1080, 370},   // 369.8 + 0.5 truncated
        {1280, 800, 332},    // 332.8 + 0.5 = 333.3 -> 333 -> even
        {960, 768, 288},     // 260
        {800, 1000, 288},
        {3440, 1000, 512},
        {2461, 1000, 512},   // 511.9 + 0.5: 512
        {2459, 1000, 510},   // 511.47 + 0.5 = 511.97 -> 511 -> 510
        {0, 800, 368}, {1280, 0, 368}, {-5, 5, 368},
        {2000000000, 1, 512},
    };
    for (const auto& w : windows) EXPECT_EQ(app_wide_width(w.w, w.h), w.width) << w.w << "x" << w.h;
}

TEST(LoopRules, PassesWithoutVerticalSyncWaitForWhatChanges)
{
    // (pass start, picture still, next frame due, next pass): at most 144 passes a second; a
    // picture that holds still waits for the next frame, but never less than that.
    struct { uint64_t start; bool still; uint64_t next_frame, wake; } cases[] = {
        {100 * ms, false, 120 * ms, 100 * ms + 6944444},   // smooth motion, a caption, the menu
        {100 * ms, true, 120 * ms, 120 * ms},              // nothing until the next frame
        {100 * ms, true, 103 * ms, 100 * ms + 6944444},
        {100 * ms, true, 90 * ms, 100 * ms + 6944444},     // a frame already late
    };
    for (const auto& c : cases)
        EXPECT_EQ(app_next_pass_time(c.start, c.still, c.next_frame), c.wake) << c.still << " " << c.next_frame / ms;
}

TEST(LoopRules, AFailureCaptionCarriesItsReasonInCapitals)
{
    EXPECT_EQ(app_caption_with_reason("SAVE FAILED", "is a folder"), "SAVE FAILED: IS A FOLDER");
    // Cut to what the narrowest picture's caption box holds: (288 - 10) / 6 = 46 bytes.
    const std::string long_reason = app_caption_with_reason("SAVE FAILED", "no space left on device and then some more");
    EXPECT_EQ(long_reason, "SAVE FAILED: NO SPACE LEFT ON DEVICE AND THEN ");
    EXPECT_EQ(long_reason.size(), APP_CAPTION_MAX);
}

}  // namespace
