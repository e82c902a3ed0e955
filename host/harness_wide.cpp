// The harness's side of the wide view: the extra columns for its shots, the wide shots, the
// redraw of the frame-time log and the logs switched on by "VQ2_PARVIEW", "VQ2_WIDECHECK" and
// "VQ2_FLICKER". Render buffers are made once and kept for the run.
#include <cstdlib>

#include "host/harness.h"
#include "host/tools/png.h"
#include "host/wide/wide.h"

namespace {

// The play view the extra columns are added to, one half on each side.
constexpr int PLAY_VIEW_WIDTH = 288;
constexpr int FRAME_TIME_WIDTH = 368;

// A render buffer of the widest view, made at its first use and kept for the run.
uint32_t* render_buffer(std::vector<uint32_t>& pixels)
{
    if (pixels.empty()) pixels.assign(size_t(WIDE_MAX_WIDTH) * WIDE_HEIGHT, 0);
    return pixels.data();
}

}  // namespace

void harness_wide_columns(const HostOptions& options)
{
    bool wide_shot = false;
    for (const ShotRequest& shot : options.shots) wide_shot |= shot.wide != 0;
    if (options.wide_env || wide_shot) wide_set_extra_columns((options.shot_width - PLAY_VIEW_WIDTH) / 2);
}

void harness_wide_start(const HostOptions& options, HarnessRun& run)
{
    run.shot_width = options.shot_width;
    harness_wide_columns(options);
    run.full_shot = std::getenv("VQ2_FULLSHOT") != nullptr;
    run.parview = std::getenv("VQ2_PARVIEW") != nullptr;
    run.wide_check = std::getenv("VQ2_WIDECHECK") != nullptr;
    run.flicker = std::getenv("VQ2_FLICKER") != nullptr;
}

void harness_wide_parview(HarnessRun& run)
{
    for (double alpha : {0.25, 0.5, 0.75, 1.0}) wide_render(render_buffer(run.log_pixels), run.shot_width, alpha, true);
}

void harness_wide_redraw(HarnessRun& run)
{
    wide_render(render_buffer(run.log_pixels), FRAME_TIME_WIDTH, 0.5, true);
}

void harness_wide_checks(const HarnessRun& run)
{
    if (run.wide_check) wide_self_check();
    if (run.flicker) wide_log_flicker();
}

bool harness_wide_shot(const std::string& path, HarnessRun& run, bool& written, std::string& error)
{
    if (!wide_render(render_buffer(run.shot_pixels), run.shot_width, 1.0, run.full_shot)) return false;
    written = png_write(path, run.shot_pixels.data(), run.shot_width, WIDE_HEIGHT, run.shot_width, error);
    return true;
}
