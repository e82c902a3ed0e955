// The suite's plumbing, proved on a kit disk without any of the game's checks: the boot, the
// comparison of two runs frame by frame (alike when they are, told apart when they are not), a
// save loaded and run on, and the routine runner.
#include "tools/acceptance/acceptance.h"

#include "host/disk/disk_files.h"
#include "host/wide/wide.h"
#include "tools/diskkit/diskkit.h"

#include <fstream>
#include <iterator>

namespace {

constexpr int32_t RUN_FRAMES = 120;
constexpr int32_t CHANGED_FRAME = 60;
constexpr uint32_t PLANE = 0x20000;   // the kit program's bitplane
constexpr int32_t SAVE_FRAME = 50;

KitBytes kit_program()
{
    std::ifstream in(VQ2_ACCEPTANCE_KIT_PROGRAM, std::ios::binary);
    return KitBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fire held for a few frames, so the input reaches the picture too.
std::vector<HarnessInput> kit_input()
{
    HarnessInput fire;
    fire.first_frame = 30;
    fire.last_frame = 40;
    fire.joy[4] = 1;
    return {fire};
}

bool frames_vary(const std::vector<FrameDigest>& run)
{
    for (size_t i = 1; i < run.size(); i++)
        if (run[i].picture == run[0].picture || run[i].sound == run[0].sound) return false;
    return !run.empty();
}

}  // namespace

void acceptance_kit(const std::string& folder, AcceptanceReport& report)
{
    const KitBytes program = kit_program();
    if (program.empty()) {
        acceptance_fail(report, "kit disk boots", "no kit program at " VQ2_ACCEPTANCE_KIT_PROGRAM);
        return;
    }
    const std::string disk = folder + "/kit.adf";
    kit_write_file(disk, kit_game_adf(kit_main_program(program, true)));

    std::string error;
    if (!acceptance_boot(disk, CodePath::interpreted, error)) {
        acceptance_fail(report, "kit disk boots", error);
        return;
    }
    const std::vector<uint8_t> start = acceptance_save();
    if (start.empty() || !wide_state.supported) acceptance_fail(report, "kit disk boots", "no state, or the view routines not found");
    else acceptance_ok(report, "kit disk boots");

    const std::vector<HarnessInput> input = kit_input();
    const std::vector<FrameDigest> interpreted = acceptance_path_run(disk, CodePath::interpreted, start, RUN_FRAMES, input, error);
    const std::vector<FrameDigest> translated = acceptance_path_run(disk, CodePath::translated, start, RUN_FRAMES, input, error);
    std::string difference = acceptance_first_difference(interpreted, translated, 1);
    if (!error.empty()) acceptance_fail(report, "both paths compared", error);
    else if (!frames_vary(interpreted)) acceptance_fail(report, "both paths compared", "the kit's frames do not change");
    else if (!difference.empty()) acceptance_fail(report, "both paths compared", difference);
    else acceptance_ok(report, "both paths compared", std::to_string(RUN_FRAMES) + " frames alike");

    // One byte of the picture changed before frame 60: the comparison names that frame.
    const std::vector<FrameDigest> changed = [&] {
        if (!acceptance_boot(disk, CodePath::interpreted, error) || !acceptance_load(start, error)) return std::vector<FrameDigest>{};
        return acceptance_run_frames(1, RUN_FRAMES, input, {{CHANGED_FRAME, PLANE + 40 * 100 + 7, 0x55}});
    }();
    difference = acceptance_first_difference(interpreted, changed, 1);
    const std::string expected = "frame " + std::to_string(CHANGED_FRAME) + ": picture differs";
    if (difference == expected) acceptance_ok(report, "a changed run told apart", difference);
    else acceptance_fail(report, "a changed run told apart", "expected \"" + expected + "\", got \"" + difference + "\"");

    // Saved at frame 50, run on; loaded, run on again.
    if (!acceptance_boot(disk, CodePath::translated, error) || !acceptance_load(start, error)) {
        acceptance_fail(report, "save, load, go on", error);
    } else {
        acceptance_run_frames(1, SAVE_FRAME, input);
        const std::vector<uint8_t> saved = acceptance_save();
        const std::vector<FrameDigest> on = acceptance_run_frames(SAVE_FRAME + 1, RUN_FRAMES, input);
        if (saved.empty() || !acceptance_load(saved, error)) {
            acceptance_fail(report, "save, load, go on", saved.empty() ? "the state did not save" : error);
        } else {
            difference = acceptance_first_difference(on, acceptance_run_frames(SAVE_FRAME + 1, RUN_FRAMES, input), SAVE_FRAME + 1);
            if (difference.empty()) acceptance_ok(report, "save, load, go on", std::to_string(RUN_FRAMES - SAVE_FRAME) + " frames alike");
            else acceptance_fail(report, "save, load, go on", difference);
        }
    }

    // The routine runner on the kit's generator at the game's address, both paths.
    const EdgeCase random = {"random from 0x12345678", 0xB40A, {{-1, 0x2536, 0x12345678}, {1, 0, 0x11111111}},
                             {{0, 0, 0x2468ACF1}, {-1, 0x2536, 0x2468ACF1}, {1, 0, 0x11111111}}};
    std::string why;
    for (CodePath path : {CodePath::interpreted, CodePath::translated}) {
        if (!acceptance_boot(disk, path, error)) why = error;
        else if (!acceptance_load(start, error)) why = error;
        else why = acceptance_run_case(random);
        if (!why.empty()) break;
    }
    if (why.empty()) acceptance_ok(report, "routine runner", "the kit's generator from 0x12345678 gives 0x2468ACF1");
    else acceptance_fail(report, "routine runner", why);
}
