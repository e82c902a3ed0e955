// vq2-diskkit: makes synthetic test disks by hand, and takes disks apart with the program's own
// reading and unpacking code. Run without arguments for the commands.
#include "tools/diskkit/diskkit.h"

#include "host/disk/disk_files.h"
#include "host/disk/disk_image.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Printed to stderr for an unknown command or a wrong argument count. It is also thrown as the
// message when program gets no OUT, and appended to the unknown-option error.
const char* const USAGE =
    "usage:\n"
    "  vq2-diskkit program OUT [--code FILE] [--view] [--poke ADDR=HEXBYTES]... [--length N]\n"
    "      a main program (byte i at 68000 address 0x300 + i): code at 0x500, the loader's check\n"
    "      bytes, the wide view's with --view, then the pokes\n"
    "  vq2-diskkit adf OUT PROGRAM [FILE]...\n"
    "      an ADF whose file 0 is PROGRAM packed behind the 68000 stub, files 1... as given\n"
    "  vq2-diskkit adz IN OUT            IN gzip-compressed\n"
    "  vq2-diskkit zip OUT [--stored] IN...   a ZIP of the files (deflated unless --stored)\n"
    "  vq2-diskkit whdload DISK FOLDER   DISK's files as a WHDLoad install's data files\n"
    "  vq2-diskkit extract DISK FOLDER   DISK's files (file_000...) and its unpacked main program\n"
    "DISK is anything the program loads: ADF, ADZ, ZIP or a WHDLoad folder.\n";

// Reads through the program's own host-file reader, so a failure becomes a runtime_error that main
// reports with exit code 1.
KitBytes read_input(const std::string& path)
{
    KitBytes bytes;
    if (!disk_read_host_file(path, bytes)) throw std::runtime_error("can't read " + path);
    return bytes;
}

// strtoul with base 0 takes "0x" as hex, a leading 0 as octal and anything else as decimal, so
// "0x500" gives 1280 and "500" gives 500. Empty text or any trailing character, as in "12z",
// throws.
unsigned long parse_number(const std::string& text)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (text.empty() || *end) throw std::runtime_error("not a number: " + text);
    return value;
}

// Each pair of digits goes through parse_number as "0x" plus the pair, so "4E71" gives 0x4E, 0x71.
// Empty text gives no bytes.
KitBytes parse_hex(const std::string& text)
{
    if (text.size() % 2) throw std::runtime_error("odd number of hex digits: " + text);
    KitBytes bytes;
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(uint8_t(parse_number("0x" + text.substr(i, 2))));
    return bytes;
}

int make_program(const std::vector<std::string>& args)
{
    // args[0] is OUT, and the options start at index 1.
    if (args.empty()) throw std::runtime_error(USAGE);
    KitBytes code;
    bool view = false;
    std::vector<KitPoke> pokes;
    size_t length = 0;
    for (size_t i = 1; i < args.size(); i++) {
        const std::string& arg = args[i];
        // An option that needs a value but comes last falls through to the unknown-option error
        // instead of reading past the end.
        const bool has_value = i + 1 < args.size();
        if (arg == "--view") {
            view = true;
        } else if (arg == "--code" && has_value) {
            code = read_input(args[++i]);
        } else if (arg == "--length" && has_value) {
            length = parse_number(args[++i]);
        } else if (arg == "--poke" && has_value) {
            const std::string& poke = args[++i];
            const size_t equals = poke.find('=');
            if (equals == std::string::npos) throw std::runtime_error("--poke takes ADDR=HEXBYTES");
            // Without 0x the address is decimal, so "0x3000=4E71" pokes at 0x3000 but "3000=4E71"
            // pokes at 3000.
            pokes.push_back({uint32_t(parse_number(poke.substr(0, equals))),
                             parse_hex(poke.substr(equals + 1))});
        } else {
            throw std::runtime_error("unknown option " + arg + "\n" + USAGE);
        }
    }
    // A later --code or --length replaces an earlier one. Pokes are kept in command-line order, so
    // a later poke overwrites an earlier one at the same bytes.
    kit_write_file(args[0], kit_main_program(code, view, pokes, length));
    return 0;
}

// Adopts DISK as the current image through the program's own loader (no main program needed).
void load_disk(const std::string& path)
{
    std::string error;
    if (!disk_read_image(path, error)) throw std::runtime_error(path + ": " + error);
}

int extract(const std::string& disk, const std::string& folder)
{
    // Makes DISK the current image, which disk_read_file and disk_unpack_main_program then read.
    load_disk(disk);
    std::filesystem::create_directories(folder);
    KitBytes file;
    for (unsigned n = 0; n < DISK_FILE_COUNT; n++) {
        // Files that fail to read or are empty get no output file.
        if (!disk_read_file(n, file) || file.empty()) continue;
        char name[16];
        // %03u pads the number to three digits, so file 7 is written as /file_007.
        std::snprintf(name, sizeof name, "/file_%03u", n);
        kit_write_file(folder + name, file);
    }
    std::string error;
    // file is reused to receive the unpacked program. On failure the files already written stay,
    // and the exit code is 1.
    if (!disk_unpack_main_program(file, error)) {
        std::fprintf(stderr, "%s: %s\n", disk.c_str(), error.c_str());
        return 1;
    }
    kit_write_file(folder + "/main_program", file);
    return 0;
}

int whdload(const std::string& disk, const std::string& folder)
{
    load_disk(disk);
    // One entry per table slot; kit_write_whdload leaves out any that stay empty.
    std::vector<KitBytes> files(DISK_FILE_COUNT);
    for (unsigned n = 0; n < DISK_FILE_COUNT; n++) disk_read_file(n, files[n]);
    kit_write_whdload(folder, files);
    return 0;
}

// The deflate flag is taken per member when it is read, so --stored applies only to the files
// after it: "a --stored b" deflates a and stores b. Member names are base names only.
int zip(const std::vector<std::string>& args)
{
    std::vector<KitZipMember> members;
    bool deflate = true;
    for (size_t i = 1; i < args.size(); i++) {
        if (args[i] == "--stored") {
            deflate = false;
            continue;
        }
        const std::string name = std::filesystem::path(args[i]).filename().string();
        members.push_back({name, read_input(args[i]), deflate});
    }
    kit_write_file(args[0], kit_zip(members));
    return 0;
}

int run(const std::vector<std::string>& args)
{
    const std::string command = args.empty() ? "" : args[0];
    const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    if (command == "program") return make_program(rest);
    // adf needs at least OUT and PROGRAM, where PROGRAM is the unpacked main program that
    // kit_main_file packs behind the stub as file 0.
    if (command == "adf" && rest.size() >= 2) {
        std::vector<KitBytes> files = {kit_main_file(read_input(rest[1]))};
        for (size_t i = 2; i < rest.size(); i++) files.push_back(read_input(rest[i]));
        kit_write_file(rest[0], kit_adf(files));
        return 0;
    }
    if (command == "adz" && rest.size() == 2) {
        // The gzip header's FNAME is IN's base name.
        kit_write_file(rest[1], kit_gzip(read_input(rest[0]),
                                         std::filesystem::path(rest[0]).filename().string()));
        return 0;
    }
    if (command == "zip" && rest.size() >= 2) return zip(rest);
    if (command == "whdload" && rest.size() == 2) return whdload(rest[0], rest[1]);
    if (command == "extract" && rest.size() == 2) return extract(rest[0], rest[1]);
    // Exit code 2 marks a usage error, apart from 1 for a failed command.
    std::fputs(USAGE, stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vq2-diskkit: %s\n", e.what());
        return 1;
    }
}
