// vq2-translate: translates the 68000 code of a disk's code images into C++ host functions,
// their instruction maps and the code-image table. Reads the disk through the program's own
// disk layer; writes the sources atomically (an unchanged file is left as it is, so a rebuild
// compiles only what changed).
#include "cpu/interp/interp.h"
#include "cpu/interp/interp_ops.h"
#include "host/game/boot.h"
#include "host/disk/disk_files.h"
#include "host/disk/disk_image.h"
#include "tools/translate/game_table.h"
#include "tools/translate/translate.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Printed with every failure that `fail` reports and whenever the two positional arguments are
// missing.
const char* const USAGE =
    "usage: vq2-translate DISK OUTDIR [options]\n"
    "  --game                  the game's six code images, translated by the game's code table\n"
    "                          and checked against it; a disk of another release is translated\n"
    "                          from --entries and --record only\n"
    "  --image SOURCE@LOAD     a code image: SOURCE is 'main' (the unpacked main program) or a\n"
    "                          disk file number; LOAD its 68000 address (default: main@0x300)\n"
    "  --entries FILE          an entry list: ADDRESS [function|entry|interpreter] [NAME] or\n"
    "                          START-END data|untranslated, one a line\n"
    "  --record FILE           a record map (coverage.bin): every word that ran interpreted\n"
    "  --hook ADDRESS          a further hooked address: a host function begins there\n"
    "  --hook-inside ADDRESS   a further hooked address inside a host function, which tests the\n"
    "                          hook flag there (as the mends' addresses)\n"
    "  --no-boot-hooks         leave out the addresses the boot hooks in the game (for programs\n"
    "                          that aren't the game's)\n"
    "  --namespace NAME        namespace of the generated code (default translated)\n"
    "  --parts N               spread the host functions over N source files (default 1)\n"
    "  --global-table          define the program's code_images table\n"
    "Writes OUTDIR/translated.h, translated_tables.cpp and translated_part_0.cpp ... N-1.\n";

bool parse_number(const std::string& text, uint32_t& value)
{
    char* end = nullptr;
    // Base 0 accepts decimal, 0x hex and leading-zero octal, so "010" is read as 8.
    unsigned long v = std::strtoul(text.c_str(), &end, 0);
    // Rejects empty text, any trailing characters and values wider than 32 bits.
    if (text.empty() || *end || v > 0xFFFFFFFFul) return false;
    value = uint32_t(v);
    return true;
}

struct ImageRequest {
    // A source of -1 is the unpacked main program; any other value is a disk file number.
    int32_t source;
    uint32_t load;
};

// Reads from the disk that disk_read_image has opened. Any failure, an empty image or an image cut
// to nothing adds a reason to reports and returns false.
bool read_image(const ImageRequest& request, TranslateImage& image, std::vector<std::string>& reports)
{
    image.source = request.source;
    image.load_address = request.load;
    std::string what = request.source < 0 ? "the main program" : "disk file " + std::to_string(request.source);
    bool ok;
    if (request.source < 0) {
        std::string error;
        ok = disk_unpack_main_program(image.bytes, error);
        if (!ok) reports.push_back(what + ": " + error + "; not translated");
    } else {
        ok = disk_read_file(unsigned(request.source), image.bytes);
        if (!ok) reports.push_back(what + " can't be read (truncated or not in the file table); not translated");
    }
    if (!ok) return false;
    if (image.bytes.empty()) {
        const char* why = request.source < 0 ? " is empty (0 bytes)" : " is empty (0 bytes in the disk's file table)";
        reports.push_back(what + why + "; not translated");
        return false;
    }
    // Translated code reads chip RAM only: an image reaching past it is cut there.
    if (uint64_t(request.load) + image.bytes.size() > 0x100000) {
        // For example, a load address of 0xFF000 with 0x2000 bytes keeps 0x1000 bytes. A load
        // address at or past 0x100000 keeps 0 bytes, so the function returns false.
        size_t keep = request.load < 0x100000 ? 0x100000 - request.load : 0;
        reports.push_back(what + " runs past the end of chip RAM; cut to " + std::to_string(keep) + " bytes");
        image.bytes.resize(keep);
    }
    return !image.bytes.empty();
}

// The game's images by its code table: on the release the table describes, the table's entries
// join the given ones; on any other, the given ones alone, hooked addresses only cutting.
bool game_images(const std::string& disk, std::vector<TranslateImage>& images, std::vector<TranslateEntry>& entries,
                 TranslateOptions& options)
{
    std::vector<TranslateImage> all = game_read_images();
    std::vector<std::string> differences = game_release_differences(all);
    if (differences.empty()) {
        // Faults in the code table are printed but don't stop the translation.
        for (const std::string& fault : game_code_table_faults(game_code_areas))
            std::fprintf(stderr, "vq2-translate: code table: %s\n", fault.c_str());
        std::vector<TranslateEntry> table = game_translate_entries(game_code_areas);
        // The table's entries go in front of the entries from the command line.
        entries.insert(entries.begin(), table.begin(), table.end());
        // All six images are kept, in the table's order, because image masks need image k to be
        // spec k.
        images = std::move(all);
        std::printf("vq2-translate: %s: the release the game's code table describes\n", disk.c_str());
        return true;
    }
    std::string why;
    for (const std::string& d : differences) why += (why.empty() ? "" : "; ") + d;
    std::printf("vq2-translate: %s is another release than the one the game's code table describes (%s): "
                "translated only from the given entry list and record map\n", disk.c_str(), why.c_str());
    if (entries.empty())
        std::printf("vq2-translate: no entry list or record map given: nothing is translated, the game's code "
                    "runs in the interpreter\n");
    // On another release, hooked addresses no longer start decoding.
    options.decode_from_hooks = false;
    for (TranslateImage& image : all)
        if (!image.bytes.empty()) images.push_back(std::move(image));
    // Returning false skips print_checks.
    return false;
}

void print_checks(const TranslateOutput& out)
{
    std::vector<std::string> differences = game_translation_differences(game_code_areas, out, true);
    if (differences.empty()) {
        // The main map is out.maps[0]; the per-overlay count printed is the one spec 1 states.
        std::printf("vq2-translate: checks against the game's code table hold: %zu main-map entries (%u in its "
                    "overlay area), %u in each overlay's map, %zu host functions\n",
                    out.maps[0].size(), game_code_main_overlay_area_entries, game_code_image_specs[1].map_entries,
                    out.function_names.size());
        return;
    }
    std::printf("vq2-translate: %zu difference(s) from the game's code table (a table error, or another release):\n",
                differences.size());
    for (const std::string& d : differences) std::printf("  %s\n", d.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // The disk and the output directory are always the first two arguments; options follow in any
    // order.
    const std::string disk = args[0], out_dir = args[1];
    std::vector<ImageRequest> requests;
    std::vector<TranslateEntry> entries;
    std::vector<uint32_t> hooks;
    bool boot_hooks = true, game = false;
    std::vector<std::string> reports;
    TranslateOptions options;

    for (size_t i = 2; i < args.size(); i++) {
        const std::string& a = args[i];
        // Checked after the flag options, so an option that takes a value but is the last argument
        // fails with the usage.
        bool value = i + 1 < args.size();
        // Its return value of 2 is passed straight out of main.
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "vq2-translate: %s\n%s", why.c_str(), USAGE);
            return 2;
        };
        // A value read as it is meant but refused: the reason, without the usage.
        auto refuse = [&](const std::string& why) {
            std::fprintf(stderr, "vq2-translate: %s\n", why.c_str());
            return 2;
        };
        if (a == "--global-table") {
            options.global_table = true;
        } else if (a == "--game") {
            game = true;
        } else if (a == "--no-boot-hooks") {
            boot_hooks = false;
        } else if (!value) {
            return fail("unknown option or missing value: " + a);
        } else if (a == "--image") {
            const std::string& spec = args[++i];
            size_t at = spec.find('@');
            uint32_t file = 0, load = 0;
            // The spec splits at the first '@', as in main@0x300; a missing or bad load address
            // fails.
            if (at == std::string::npos || !parse_number(spec.substr(at + 1), load)) return fail("bad --image " + spec);
            std::string source = spec.substr(0, at);
            if (source == "main") requests.push_back({-1, load});
            else if (parse_number(source, file) && file < DISK_FILE_COUNT) requests.push_back({int32_t(file), load});
            else return fail("bad --image source " + source);
        } else if (a == "--entries" || a == "--record") {
            std::vector<uint8_t> bytes;
            const std::string& path = args[++i];
            std::string reason;
            if (!disk_read_host_file(path, bytes, reason)) {
                // An empty file is read as what it is: nothing to add.
                if (reason != "is empty") return refuse("can't read " + path + ": " + reason);
                reports.push_back(path + " is empty: no " + (a == "--entries" ? "entries" : "recorded instructions") +
                                  " from it");
            } else if (a == "--entries") {
                translate_parse_entries(std::string(bytes.begin(), bytes.end()), path, entries, reports);
            } else {
                translate_record_map(bytes, path, entries, reports);
            }
        } else if (a == "--hook" || a == "--hook-inside") {
            uint32_t h = 0;
            if (!parse_number(args[++i], h)) return fail("bad " + a + " " + args[i]);
            (a == "--hook" ? hooks : options.tested_hooks).push_back(h);
        } else if (a == "--namespace") {
            options.name_space = args[++i];
            if (std::string why = translate_name_problem(options.name_space); !why.empty())
                return refuse("--namespace: " + why);
        } else if (a == "--parts") {
            uint32_t n = 0;
            if (!parse_number(args[++i], n) || n < 1 || n > 64) return fail("--parts takes 1-64");
            options.parts = int(n);
        } else {
            return fail("unknown option " + a);
        }
    }
    // --game reads its own images, so --image together with --game is refused.
    if (game && !requests.empty()) {
        std::fprintf(stderr, "vq2-translate: --game takes the game's own images; leave out --image\n%s", USAGE);
        return 2;
    }
    // With --game, requests stays empty until this line, and the default it adds is never read.
    if (requests.empty()) requests.push_back({-1, 0x300});
    // The boot's addresses are added after those from the command line.
    if (boot_hooks) {
        for (uint32_t h : boot_hooked_addresses()) hooks.push_back(h);
        for (uint32_t h : boot_mended_addresses()) options.tested_hooks.push_back(h);
    }

    std::string error;
    // The disk must be open before read_image or game_read_images read from it.
    if (!disk_read_image(disk, error)) {
        std::fprintf(stderr, "vq2-translate: %s: %s\n", disk.c_str(), error.c_str());
        return 1;
    }
    std::vector<TranslateImage> images;
    // checked is true only with --game on the release the table describes; without --game,
    // game_images never runs.
    bool checked = game && game_images(disk, images, entries, options);
    if (!game) {
        for (const ImageRequest& r : requests) {
            TranslateImage image;
            if (read_image(r, image, reports)) images.push_back(std::move(image));
        }
    }
    if (images.empty()) {
        // Nothing is written: the previous translation stays.
        for (const std::string& r : reports) std::fprintf(stderr, "vq2-translate: %s\n", r.c_str());
        std::fprintf(stderr, "vq2-translate: %s: no code image could be read; this is not a game disk\n", disk.c_str());
        return 1;
    }

    // Fixed costs are the interpreter's base cycles of each opcode.
    interp_init();
    TranslateOutput out = translate_images(images, entries, hooks, options, interp.interp_cycle_tables, reports);
    for (const std::string& r : reports) std::fprintf(stderr, "vq2-translate: %s\n", r.c_str());

    if (!translate_write_output(out, out_dir)) {
        std::fprintf(stderr, "vq2-translate: can't write into %s\n", out_dir.c_str());
        return 1;
    }
    std::printf("vq2-translate: %zu image(s), %d host functions, %d instructions (%d left to the interpreter)\n",
                images.size(), out.functions, out.instructions, out.untranslated);
    // Differences from the table are only printed; the exit status stays 0.
    if (checked) print_checks(out);
    return 0;
}
