// The checks of the game on the player's disk.
#include "tools/acceptance/acceptance.h"

#include "chipset/display.h"
#include "cpu/recomp/code_image.h"
#include "game/code_table.h"
#include "game/game_addresses.h"
#include "host/disk/disk_files.h"
#include "host/wide/wide.h"

#include <algorithm>
#include <set>

namespace {

// The title screen (the front end's screen step): file 126 is the title picture, four planes
// of 63 rows of 32 bytes one after the other, blitted into the still display's planes from
// 0x5E744 (38 bytes a row, 0x4280 bytes a plane); the count-down 0x254A starts at 800.
constexpr unsigned TITLE_FILE = 126;
// The title planes start here, and row r of plane p is at TITLE_PLANES + p * TITLE_PLANE_BYTES + r
// * TITLE_ROW_BYTES.
constexpr uint32_t TITLE_PLANES = 0x5E744;
constexpr uint32_t TITLE_ROW_BYTES = 38;
constexpr uint32_t TITLE_PLANE_BYTES = 0x4280;
constexpr uint32_t TITLE_COUNTDOWN = 0x254A;
constexpr int32_t TITLE_FRAME_LIMIT = 6000;   // two minutes of attract sequence
// Frames of the runs compared: the attract sequence on to some time after the title picture
// shows; the start of play from fire on the title screen into a level, with scripted input.
constexpr int32_t ATTRACT_AFTER_TITLE = 600;
// Play is compared for PLAY_FRAMES after fire; the save comes SAVE_AFTER_FIRE frames after fire
// and is checked for FRAMES_AFTER_SAVE frames.
constexpr int32_t PLAY_FRAMES = 3000;
constexpr int32_t SAVE_AFTER_FIRE = 400;
constexpr int32_t FRAMES_AFTER_SAVE = 500;
// The game's 320 x 256 window in the display frame.
constexpr int WINDOW_ROW = 16, WINDOW_COLUMN = 32, WINDOW_WIDTH = 320, WINDOW_HEIGHT = 256;

// Three things must hold: the count-down is between 1 and 800, every byte of the file's four
// planes matches memory, and the window shows at least four colours. File byte (p * 63 + r) * 32 +
// i, e.g. plane 1 row 0 byte 0 at 2016, is compared with memory at 0x5E744 + 0x4280.
bool title_showing(const std::vector<uint8_t>& picture)
{
    const uint16_t countdown = game_read16(TITLE_COUNTDOWN);
    if (countdown == 0 || countdown > 800 || picture.size() < 4 * 63 * 32) return false;
    for (uint32_t plane = 0; plane < 4; plane++)
        for (uint32_t row = 0; row < 63; row++)
            for (uint32_t i = 0; i < 32; i++)
                if (game_read8(TITLE_PLANES + plane * TITLE_PLANE_BYTES + row * TITLE_ROW_BYTES + i) !=
                    picture[(plane * 63 + row) * 32 + i])
                    return false;
    // And a picture on screen: a handful of colours in the game's window.
    std::set<uint32_t> colours;
    // Every fourth pixel of every fourth row is sampled. The count is checked only between rows,
    // so a row may add more than four colours.
    for (int y = WINDOW_ROW; y < WINDOW_ROW + WINDOW_HEIGHT && colours.size() < 4; y += 4)
        for (int x = WINDOW_COLUMN; x < WINDOW_COLUMN + WINDOW_WIDTH; x += 4) colours.insert(display.frame[y * DISPLAY_WIDTH + x]);
    return colours.size() >= 4;
}

// Fire on the title screen, then a few seconds at a time of running right with jumps, a pause
// and running left, through the first level.
std::vector<HarnessInput> play_script(int32_t fire_frame)
{
    // Each hold sets one joy entry to 1 over an inclusive frame range, and the list goes to the
    // harness as scripted input.
    std::vector<HarnessInput> script;
    auto hold = [&](int32_t first, int32_t last, int joy) {
        HarnessInput in;
        in.first_frame = first;
        in.last_frame = last;
        in.joy[joy] = 1;
        script.push_back(in);
    };
    hold(fire_frame, fire_frame + 5, 4);
    // Blocks of 250 frames start 300 frames after fire; the last starts before fire + PLAY_FRAMES,
    // at fire + 2800. Each holds index 3 for 150 frames, pulses index 4 twice for 6 frames, leaves
    // 150-190 free and holds index 2 from 190 to 230.
    for (int32_t f = fire_frame + 300; f < fire_frame + PLAY_FRAMES; f += 250) {
        hold(f, f + 150, 3);
        hold(f + 40, f + 46, 4);
        hold(f + 110, f + 116, 4);
        hold(f + 190, f + 230, 2);
    }
    return script;
}

// State the checks pass on, in the order acceptance_game calls them: check_boot fills start,
// check_title sets title_frame, and play and save-load skip while title_frame is 0.
struct Context {
    std::string disk;
    CodePath main_path = CodePath::interpreted;   // translated when the program carries a translation
    std::vector<uint8_t> start;                   // the machine right after the boot
    int32_t title_frame = 0;                      // 0: no title picture seen
};

void check_code_table(AcceptanceReport& report)
{
    const std::vector<std::string> faults = game_code_table_faults(game_code_areas);
    // Only the first fault is reported; "(and more)" marks the rest.
    if (faults.empty()) acceptance_ok(report, "code table");
    else acceptance_fail(report, "code table", faults.front() + (faults.size() > 1 ? " (and more)" : ""));
}

void check_translation(const Context& c, AcceptanceReport& report)
{
    const char* name = "translation against the disk";
    if (!acceptance_translation_built()) {
        acceptance_skip(report, name, "this build carries no translation (./scripts/acceptance.sh makes one from the disk)");
        return;
    }
    std::string error;
    if (!acceptance_boot(c.disk, CodePath::translated, error)) {
        acceptance_fail(report, name, error);
        return;
    }
    std::string message;
    // An empty message after loading the images is the pass; any text is the failure reported.
    recomp_load_images(message);
    if (message.empty()) acceptance_ok(report, name, "every image present, no instruction differs");
    else acceptance_fail(report, name, message);
}

bool check_boot(Context& c, AcceptanceReport& report)
{
    std::string error;
    if (!acceptance_boot(c.disk, c.main_path, error)) {
        acceptance_fail(report, "boot", error);
        return false;
    }
    c.start = acceptance_save();
    if (c.start.empty()) {
        acceptance_fail(report, "boot", "the booted machine does not save");
        return false;
    }
    if (!wide_state.supported) {
        acceptance_fail(report, "boot", "boots, but the game's drawing code is not the supported release's");
        // Returns true after recording the failure, because a saved start state exists and the
        // later checks can still run.
        return true;
    }
    acceptance_ok(report, "boot");
    return true;
}

void check_title(Context& c, AcceptanceReport& report)
{
    std::vector<uint8_t> picture;
    std::string error;
    if (!disk_read_file(TITLE_FILE, picture)) {
        acceptance_fail(report, "title picture", "the disk has no title picture file");
        return;
    }
    // Booting and then loading the start state makes this run begin from the same machine as every
    // other check.
    if (!acceptance_boot(c.disk, c.main_path, error) || !acceptance_load(c.start, error)) {
        acceptance_fail(report, "title picture", error);
        return;
    }
    for (int32_t frame = 1; frame <= TITLE_FRAME_LIMIT; frame++) {
        // One frame at a time, so the first frame at which the title shows is the one recorded.
        acceptance_run_frames(frame, frame, {});
        if (title_showing(picture)) {
            c.title_frame = frame;
            acceptance_ok(report, "title picture", "shown at frame " + std::to_string(frame));
            return;
        }
    }
    acceptance_fail(report, "title picture", "not shown in " + std::to_string(TITLE_FRAME_LIMIT) + " frames");
}

void compare_paths(const Context& c, const char* name, int32_t frames, const std::vector<HarnessInput>& input,
                   AcceptanceReport& report)
{
    if (!acceptance_translation_built()) {
        acceptance_skip(report, name, "this build carries no translation to compare with");
        return;
    }
    std::string error;
    const std::vector<FrameDigest> interpreted =
        acceptance_path_run(c.disk, CodePath::interpreted, c.start, frames, input, error);
    // Both runs share one error string and start from c.start with the same input, so the digests
    // differ only by path.
    const std::vector<FrameDigest> translated = acceptance_path_run(c.disk, CodePath::translated, c.start, frames, input, error);
    if (!error.empty()) {
        acceptance_fail(report, name, error);
        return;
    }
    // The digests begin at frame 1, which is what the first frame number passed says.
    const std::string difference = acceptance_first_difference(interpreted, translated, 1);
    if (difference.empty()) acceptance_ok(report, name, std::to_string(frames) + " frames alike");
    else acceptance_fail(report, name, "interpreted and translated: " + difference);
}

void check_play(const Context& c, AcceptanceReport& report)
{
    const char* name = "start of play: interpreted = translated";
    if (!c.title_frame) {
        acceptance_skip(report, name, "no title picture to start from");
        return;
    }
    // Fire comes 60 frames after the title showed; with the title at frame 300 it is frame 360.
    const int32_t fire = c.title_frame + 60;
    // The script must start play: a level is on screen at some frame of the run.
    std::string error;
    if (!acceptance_boot(c.disk, c.main_path, error) || !acceptance_load(c.start, error)) {
        acceptance_fail(report, name, error);
        return;
    }
    const std::vector<HarnessInput> script = play_script(fire);
    int32_t in_level = 0;
    // Stops at the first frame with a level's drawing ready; in_level 0 means the script never
    // reached play.
    for (int32_t frame = 1; frame <= fire + PLAY_FRAMES && !in_level; frame++) {
        acceptance_run_frames(frame, frame, script);
        if (wide_frame_ready()) in_level = frame;
    }
    if (!in_level) {
        acceptance_fail(report, name, "the scripted input did not start a level");
        return;
    }
    // This run only proves the script reaches a level; the path comparison then reboots both paths
    // over all fire + PLAY_FRAMES frames.
    compare_paths(c, name, fire + PLAY_FRAMES, script, report);
}

void check_save_load(const Context& c, AcceptanceReport& report)
{
    const char* name = "save, load, go on";
    if (!c.title_frame) {
        acceptance_skip(report, name, "no title picture to start from");
        return;
    }
    const int32_t fire = c.title_frame + 60, save_frame = fire + SAVE_AFTER_FIRE;
    const std::vector<HarnessInput> script = play_script(fire);
    std::string error;
    if (!acceptance_boot(c.disk, c.main_path, error) || !acceptance_load(c.start, error)) {
        acceptance_fail(report, name, error);
        return;
    }
    // With the title at 300, fire is 360 and the save is at 760. Frames 761 to 1260 are run once
    // straight on, then again after loading the save, with the same script.
    acceptance_run_frames(1, save_frame, script);
    const std::vector<uint8_t> saved = acceptance_save();
    const std::vector<FrameDigest> on = acceptance_run_frames(save_frame + 1, save_frame + FRAMES_AFTER_SAVE, script);
    // The load must follow the straight run; loading before it would leave nothing to compare.
    if (saved.empty() || !acceptance_load(saved, error)) {
        acceptance_fail(report, name, saved.empty() ? "the state did not save" : error);
        return;
    }
    const std::vector<FrameDigest> loaded = acceptance_run_frames(save_frame + 1, save_frame + FRAMES_AFTER_SAVE, script);
    const std::string difference = acceptance_first_difference(on, loaded, save_frame + 1);
    if (difference.empty())
        acceptance_ok(report, name, "saved at frame " + std::to_string(save_frame) + ", " + std::to_string(FRAMES_AFTER_SAVE) + " frames alike");
    else acceptance_fail(report, name, "after the load, " + difference);
}

}  // namespace

// Seven report lines come from the checks here: code table, translation, boot, title, attract,
// play, and save and load. Each edge area adds one more.
int acceptance_game_check_count() { return 7 + ACCEPTANCE_EDGE_AREAS; }

void acceptance_game(const std::string& disk, AcceptanceReport& report)
{
    Context c;
    c.disk = disk;
    c.main_path = acceptance_translation_built() ? CodePath::translated : CodePath::interpreted;
    check_code_table(report);
    check_translation(c, report);
    if (!check_boot(c, report)) {
        // Skipping every later check keeps the number of report lines equal to
        // acceptance_game_check_count even when the boot fails.
        for (const char* name : {"title picture", "attract sequence: interpreted = translated",
                                 "start of play: interpreted = translated", "save, load, go on"})
            acceptance_skip(report, name, "the disk does not boot");
        for (int i = 0; i < ACCEPTANCE_EDGE_AREAS; i++) acceptance_skip(report, "edge cases", "the disk does not boot");
        return;
    }
    check_title(c, report);
    // Without a title frame the attract run still covers the full search limit plus
    // ATTRACT_AFTER_TITLE: 6600 frames.
    compare_paths(c, "attract sequence: interpreted = translated",
                  (c.title_frame ? c.title_frame : TITLE_FRAME_LIMIT) + ATTRACT_AFTER_TITLE, {}, report);
    check_play(c, report);
    check_save_load(c, report);
    acceptance_game_edges(disk, report);
}
