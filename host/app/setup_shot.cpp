/*
 * Turns the --setup-shot argument into a request, builds the example disks and message it asks
 * for, and passes a drawing of the finder screen with them to interface_shot_picture. A bad number
 * stops the run before any drawing, and so does a request with no path.
 */
#include "host/app/setup_shot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "host/app/interface_shot.h"
#include "host/tools/printable.h"
#include "ui/finder.h"

using namespace sdl3;

namespace {

// The example contents: a disk found in Downloads, a refused DMS image, the data folder as a
// player on Linux would see it, Steam Deck glyphs.
const char* const EXAMPLE_DISK = "/Users/you/Downloads/Velmar Quisk 2 - Tessaran Kelbrix (1991)(Norvisette)[cr ZV].adf";
const char* const EXAMPLE_ERROR = "x.dms: DMS images aren't supported: turn it into an ADF first";
const char* const EXAMPLE_FOLDER = "~/.local/share/tarnwhistle/Velmar Quisk 2";
// Further example disks: "...[a2].adf" and on, in an emulator's folder.
const char* const EXAMPLE_MORE = "/Users/you/Emulation/roms/amiga/Velmar Quisk 2 - Tessaran Kelbrix (1991)(Norvisette)[a%d].adf";
constexpr int MAX_EXAMPLE_DISKS = 99;
constexpr uint32_t EXAMPLE_GLYPH_STYLE = 0;

}  // namespace

SetupShotRequest setup_shot_parse(const std::string& arg)
{
    SetupShotRequest r;
    // The numbers fill these five fields in this order; fields the argument leaves out keep their
    // defaults.
    int* const fields[] = {&r.width, &r.height, &r.has_disk, &r.has_error, &r.selected};
    std::string bad;
    // The offending text goes through host_printable before it reaches the message.
    if (!interface_shot_numbers(arg, fields, 5, bad)) r.error = "--setup-shot: " + host_printable(bad) + " is out of range";
    const size_t colon = arg.find(':');
    r.has_path = colon != std::string::npos;
    // Only the first ":" splits, so a path may itself contain colons.
    if (r.has_path) r.path = arg.substr(colon + 1);
    return r;
}

std::vector<std::string> setup_shot_candidates(const SetupShotRequest& request)
{
    std::vector<std::string> disks;
    // Zero or negative counts give no rows; counts above 99 are capped.
    for (int i = 0; i < std::min(request.has_disk, MAX_EXAMPLE_DISKS); i++) {
        char path[256];
        std::snprintf(path, sizeof path, EXAMPLE_MORE, i + 1);
        // Row 0 is the Downloads disk; rows from 1 on use the formatted name with [a2], [a3] and
        // so on, so 3 disks give the first disk, [a2] and [a3].
        disks.push_back(i == 0 ? EXAMPLE_DISK : path);
    }
    return disks;
}

std::string setup_shot_message(const SetupShotRequest& request) { return request.has_error != 0 ? EXAMPLE_ERROR : ""; }

int setup_shot_run(const std::string& arg)
{
    const SetupShotRequest request = setup_shot_parse(arg);
    if (!request.error.empty()) {
        std::fprintf(stderr, "vq2: %s\n", request.error.c_str());
        return 2;
    }
    // A valid request without ":" exits 0 without drawing.
    if (!request.has_path) return 0;   // nothing to write
    return interface_shot_picture("--setup-shot", request.width, request.height, request.path, [&] {
        finder_screen_render_once(request.width, request.height, setup_shot_candidates(request), request.selected,
                                  setup_shot_message(request), EXAMPLE_GLYPH_STYLE, EXAMPLE_FOLDER);
    });
}
