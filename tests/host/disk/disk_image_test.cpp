/*
 * Checks every message a disk can be refused with, plus the host-file helpers behind loading. Each
 * entry of a case table builds one of two things: a file in a scratch folder, which goes to
 * disk_load_image, or an in-memory image, which goes to disk_unpack_main_program. The test then
 * compares the exact error text and what is left in disk_image. Small helpers make broken
 * containers and stubs by overwriting bytes of kit-made ones. The tests share the global
 * disk_image, so each case sets it before the call it checks.
 */
#include <gtest/gtest.h>

#include "base/checksum.h"
#include "host/save/data_dir.h"
#include "host/disk/disk_files.h"
#include "host/disk/disk_image.h"
#include "tests/host/disk_support.h"
#include "tools/diskkit/diskkit.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes& game_adf()
{
    // Built once, on first use, and shared by every test in the file, so the kit packs the test
    // program only once.
    static const Bytes adf = kit_game_adf(disk_test_program());
    return adf;
}

Bytes text(const std::string& s) { return {s.begin(), s.end()}; }

Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes patched(Bytes bytes, size_t at, const Bytes& patch)
{
    // The patch overwrites in place and never grows the vector, so at plus the patch's length must
    // stay within bytes.
    std::copy(patch.begin(), patch.end(), bytes.begin() + at);
    return bytes;
}

// Little-endian, as gzip and ZIP fields are: le32(901120), that is 0xDC000, gives 00 C0 0D 00.
Bytes le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// A gzip member with the given flag byte and header fields, DEFLATE data and ISIZE.
Bytes gzip_member(uint8_t flags, const Bytes& fields, const Bytes& deflated, uint32_t isize)
{
    // Ten header bytes: the two ID bytes, method 8 (DEFLATE), the caller's flags, a zero MTIME,
    // XFL 0 and OS 3. The trailer's CRC-32 is written as zero, and ISIZE is taken as given, so a
    // test can state a size the data disagrees with.
    Bytes out = concat(concat({0x1F, 0x8B, 0x08, flags, 0, 0, 0, 0, 0, 3}, fields), deflated);
    return concat(concat(out, le32(0)), le32(isize));
}

// File 0 of 66 bytes whose last two bytes bring its CRC-16/ARC to 0x6E83, the first release's.
Bytes first_release_file0()
{
    Bytes file(66, 0x11);
    // Tries each value of the last two bytes, high byte first, and stops at the first one whose
    // CRC matches.
    for (uint32_t tail = 0; tail < 0x10000; tail++) {
        file[64] = uint8_t(tail >> 8);
        file[65] = uint8_t(tail);
        if (host_crc16(file.data(), file.size()) == 0x6E83) break;
    }
    return file;
}

// File 0 as the kit lays it out (LEA at offset 2, MOVE.L at 6, the PP20 block at 16) for a block
// packed from data, with patch bytes written over it at a given offset.
Bytes stub_image(const Bytes& data, size_t at = 0, const Bytes& patch = {})
{
    // Offsets in the patch are within file 0, before the ADF is built around it, so 2 hits the LEA
    // and 6 the MOVE.L.
    Bytes file = kit_stub_file(kit_pp20_pack(data));
    return kit_adf({patched(file, at, patch)});
}

// What disk_image must hold after a refused disk_load_image: the image set just before the call,
// or nothing.
enum class After { Unchanged, Empty };

struct MessageCase {
    const char* what;
    // A disk for disk_load_image (its path in the scratch folder) ...
    std::function<std::string(const ScratchFolder&)> disk;
    // ... or an image for disk_unpack_main_program.
    std::function<Bytes()> image;
    // Only messages that start with "can't read :" are rewritten; the loop at the end puts the
    // case's path between "read" and the colon.
    std::string message;   // "can't read : reason" gets the path after "read "
    After after = After::Unchanged;
};

std::function<std::string(const ScratchFolder&)> file(const Bytes& bytes)
{
    // The lambda captures bytes by copy, so it stays usable after the temporary passed in is gone;
    // each call writes "disk" in the given folder and returns its path.
    return [bytes](const ScratchFolder& dir) { return dir.write("disk", bytes); };
}

const std::string NOT_A_DISK = "that isn't an Amiga disk image";
const std::string DAMAGED = "the compressed disk image is damaged";
const std::string NO_DISK_IN_ZIP = "there's no Velmar Quisk 2 disk image in that zip";
const std::string NOT_THE_DISK = "this isn't the Amiga (OCS) Velmar Quisk 2 disk";
const std::string NO_MAIN = "no main program in the disk's file table";
const std::string LAYOUT = "main program isn't the expected packed layout";
const std::string NO_BLOCK = "packed block not found";
const std::string NO_UNPACK = "couldn't unpack the main program";

} // namespace

// Every message a disk can be refused with, from the fixture that provokes it.
TEST(DiskMessages, EveryRefusal)
{
    // Deflated "hello" is 5 bytes, so ISIZE 4 and ISIZE 6 below make the data longer or shorter
    // than stated.
    const Bytes tiny_deflate = kit_deflate(text("hello"));
    const Bytes program_data(5000, 0x5A);
    // A case sets either disk or image; the loop tests disk first, so image is used only when disk
    // is empty.
    const MessageCase cases[] = {
        // Reading the file.
        {"missing file", [](const ScratchFolder& dir) { return dir.path + "/none.adf"; }, {},
         "can't read : doesn't exist"},
        {"empty file", file({}), {}, "can't read : is empty"},
        {"empty path", [](const ScratchFolder&) { return std::string(); }, {}, "no disk file was named"},
        {"a folder without WHDLoad files", [](const ScratchFolder& dir) { return dir.path; }, {},
         "can't read : is a folder"},
        // What the bytes are.
        {"three bytes", file({1, 2, 3}), {}, NOT_A_DISK},
        {"unknown kilobyte", file(Bytes(1024, 0x42)), {}, NOT_A_DISK},
        {"extended ADF", file(concat(text("UAE-1ADF"), Bytes(100))), {},
         "this is a raw-track image (extended ADF), such as a dump of the original copy-protected "
         "disk; it isn't supported yet"},
        {"old extended ADF", file(text("UAE--ADF")), {},
         "this is a raw-track image (extended ADF), such as a dump of the original copy-protected "
         "disk; it isn't supported yet"},
        {"DMS", file(concat(text("DMS!"), Bytes(60))), {},
         "DMS images aren't supported: turn it into an ADF first (xDMS or WinUAE can)"},
        {"IPF", file(concat(text("CAPS"), Bytes(60))), {}, "IPF images aren't supported"},
        {"LHA", file({0x1D, 0x00, '-', 'l', 'h', '5', '-', 0x20, 0x01}), {},
         "that's an LHA archive: unpack it and choose the folder instead"},
        {"LHA header cut to 7 bytes", file(text("ab-lh5-")), {}, NOT_A_DISK},
        // gzip.
        {"gzip with invalid DEFLATE data", file(gzip_member(0, {}, {0xFF, 0xFF, 0xFF}, 901120)), {},
         DAMAGED},
        {"gzip whose name has no terminating zero",
         file(gzip_member(0x08, text("disk.adf.............."), {}, 0)), {}, DAMAGED},
        {"gzip whose extra field runs into the trailer",
         file(gzip_member(0x04, {0xFF, 0x00}, tiny_deflate, 5)), {}, DAMAGED},
        {"gzip with ISIZE 16,777,217", file(gzip_member(0, {}, tiny_deflate, 0x1000001)), {},
         DAMAGED},
        {"gzip whose data is longer than ISIZE", file(gzip_member(0, {}, tiny_deflate, 4)), {},
         DAMAGED},
        {"gzip whose data is shorter than ISIZE", file(gzip_member(0, {}, tiny_deflate, 6)), {},
         DAMAGED},
        {"gzip of a DMS image", file(kit_gzip(concat(text("DMS!"), Bytes(60)))), {},
         "DMS images aren't supported: turn it into an ADF first (xDMS or WinUAE can)"},
        // ZIP.
        {"zip without an end record", file(concat(text("PK\x03\x04"), Bytes(100))), {},
         NO_DISK_IN_ZIP},
        {"zip of a text file", file(kit_zip({{"readme.txt", text("hello")}})), {}, NO_DISK_IN_ZIP},
        {"ADF in a zip in a zip in a zip",
         file(kit_zip({{"c.zip", kit_zip({{"b.zip", kit_zip({{"a.adf", game_adf()}})}})}})), {},
         NO_DISK_IN_ZIP},
        {"ADF in a gzip in a zip in a zip",
         file(kit_zip({{"b.zip", kit_zip({{"a.adz", kit_gzip(game_adf())}})}})), {},
         NO_DISK_IN_ZIP},
        // Central directory method patched from 0 (stored) to 12 (bzip2).
        {"zip member of another method",
         file([] {
             Bytes z = kit_zip({{"a.adf", game_adf(), false}});
             // Counting back from the end: 22 bytes of end record, then the 46-byte central header
             // and the 5-byte name "a.adf"; the method field sits 10 bytes into that header.
             return patched(z, z.size() - 22 - 46 - 5 + 10, {12, 0});
         }()),
         {}, NO_DISK_IN_ZIP},
        // WHDLoad: 2 files of 450,000 bytes from byte 0x3000.
        {"WHDLoad files past the image's end",
         [](const ScratchFolder& dir) {
             // Laid from 0x3000 (12,288), the two files reach 12,288 + 900,000 = 912,288 bytes,
             // past 901,120.
             kit_write_whdload(dir.path, {Bytes(450000, 1), Bytes(450000, 2)});
             return dir.path;
         },
         {}, "the WHDLoad files don't fit on one disk", After::Empty},
        // The release identification, for images without a main program.
        {"901,120 bytes of zeros", file(Bytes(901120)), {}, NOT_THE_DISK, After::Empty},
        {"the first release", file(kit_adf({first_release_file0()})), {},
         "this is the original Norvisette release, which isn't supported yet. The Zupp "
         "re-release, its WHDLoad install and the common cracked disks are",
         After::Empty},
        {"an image whose file 0 is empty", file(kit_adf({})), {}, NOT_THE_DISK, After::Empty},
        // Unpacking the main program.
        {"no image", {}, [] { return Bytes(); }, NO_MAIN},
        {"file 0 of 63 bytes", {}, [] { return kit_adf({Bytes(63, 0x41)}); }, NO_MAIN},
        {"file 0 past the image's end", {},
         [] { Bytes image = game_adf(); kit_set_file_entry(image, 0, 1700, 40000); return image; },
         NO_MAIN},
        {"LEA only at offset 0", {},
         [=] { return stub_image(program_data, 0, {0x41, 0xFA, 0x00, 0x0E}); }, LAYOUT},
        {"no MOVE.L #imm,D0", {}, [=] { return stub_image(program_data, 6, {0x4E, 0x71}); },
         LAYOUT},
        {"LEA at offset 58", {},
         [=] {
             const Bytes block = kit_pp20_pack(program_data);
             Bytes stub(64, 0);
             // Only the low two bytes of the length are written, which holds because 5,000 equal
             // bytes pack to far less than 65,536.
             const uint8_t high = uint8_t(block.size() >> 8), low = uint8_t(block.size());
             stub = patched(stub, 6, {0x20, 0x3C, 0, 0, high, low});   // MOVE.L #length,D0
             // The PC is 58 + 2 = 60 when the displacement is added, so 60 + 4 = 64 is where the
             // block starts, right after the stub.
             stub = patched(stub, 58, {0x41, 0xFA, 0x00, 0x04});   // LEA 64(PC),A0
             return kit_adf({concat(stub, block)});
         },
         LAYOUT},
        {"block before file 0", {}, [=] { return stub_image(program_data, 4, {0xFF, 0xF0}); },
         NO_BLOCK},
        {"block length 7", {}, [=] { return stub_image(program_data, 8, {0, 0, 0, 7}); }, NO_BLOCK},
        {"block past file 0's end", {},
         [=] { return stub_image(program_data, 8, {0, 1, 0, 0}); }, NO_BLOCK},
        {"no PP20 magic", {}, [=] { return stub_image(program_data, 16, text("PP21")); }, NO_BLOCK},
        {"stream that runs out", {},
         [=] { Bytes image = stub_image(program_data);   // the trailer asks for 16 MiB - 1
               // File 0 starts at sector 24 (byte 12,288) and the block at 16 within it; the
               // block's last 4 bytes hold the size field, whose first three bytes are set here.
               return patched(image, 24 * 512 + 16 + (kit_pp20_pack(program_data).size() - 4),
                              {0xFF, 0xFF, 0xFF}); },
         NO_UNPACK},
        {"program longer than chip RAM from 0x300", {},
         [] { return stub_image(Bytes(0x100000 - 0x300 + 7)); },
         "the main program is too long to fit in chip RAM"},
    };

    for (const MessageCase& c : cases) {
        // A new scratch folder for each case, so files from one case never affect the next.
        ScratchFolder dir;
        std::string error;
        if (c.disk) {
            const std::string path = c.disk(dir);
            // Set after the fixture runs and before the load, so After::Unchanged can be checked
            // against a known image.
            disk_image = game_adf();
            EXPECT_FALSE(disk_load_image(path, error)) << c.what;
            // rfind at position 0 is a prefix test; substr(11) drops "can't read " (11
            // characters), so "can't read : is empty" becomes "can't read <path>: is empty".
            const std::string expected =
                c.message.rfind("can't read :", 0) == 0 ? "can't read " + path + c.message.substr(11) : c.message;
            EXPECT_EQ(error, expected) << c.what;
            if (c.after == After::Empty)
                EXPECT_TRUE(disk_image.empty()) << c.what;
            else
                EXPECT_TRUE(disk_image == game_adf()) << c.what;
        } else {
            disk_image = c.image();
            // Starts non-empty so the check below shows that a failed unpack clears out.
            Bytes out = {1};
            EXPECT_FALSE(disk_unpack_main_program(out, error)) << c.what;
            EXPECT_EQ(error, c.message) << c.what;
            EXPECT_TRUE(out.empty()) << c.what;
        }
    }
}

TEST(DiskImage, ReadHostFileLimitsAndReasons)
{
    ScratchFolder dir;
    Bytes bytes = {9};
    std::string reason;
    // bytes starts as {9} to show a successful read replaces the old contents rather than
    // appending.
    EXPECT_TRUE(disk_read_host_file(dir.write("one", {7}), bytes, reason));
    EXPECT_TRUE(bytes == Bytes{7});
    // A named pipe without a writer is refused at once rather than waited on.
    const std::string pipe = dir.path + "/pipe";
    // 0600 gives read and write to the owner only; the pipe gets no writer, so a blocking open
    // would hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Sparse files of 0x4000000 bytes, one more than a disk file may have, and of 10 GB.
    const std::string big = dir.write("big", {0}), huge = dir.write("huge", {0});
    // 0x4000000 is 64 MiB.
    std::filesystem::resize_file(big, 0x4000000);
    std::filesystem::resize_file(huge, 10000000000);
    struct { std::string path, reason; } cases[] = {
        {dir.write("empty", {}), "is empty"},
        {dir.path, "is a folder"},
        {dir.path + "/missing", "doesn't exist"},
        {pipe, "is not a regular file"},
        {"/dev/null", "is not a regular file"},
        {big, "is larger than any disk"},
        {huge, "is larger than any disk"},
    };
    // reason is reused across cases, so each expectation shows the reason set by that call.
    for (const auto& c : cases) {
        EXPECT_FALSE(disk_read_host_file(c.path, bytes, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
}

TEST(DiskImage, WritesImageAndKeptPath)
{
    ScratchFolder dir;
    disk_image = game_adf();
    const std::string path = dir.path + "/copy.adf";
    std::string error;
    ASSERT_TRUE(disk_write_image(path, error)) << error;
    Bytes back;
    ASSERT_TRUE(disk_read_host_file(path, back));
    EXPECT_TRUE(back == game_adf());
    // The parent folder of the target is missing, so the write fails and names that as its reason.
    EXPECT_FALSE(disk_write_image(dir.path + "/no/such/folder/disk.adf", error));
    EXPECT_EQ(error, "can't write " + dir.path + "/no/such/folder/disk.adf: its folder doesn't exist");

    // The data folder is VQ2_PREF_DIR with "/" always appended; an empty value counts as unset.
    setenv("VQ2_PREF_DIR", (dir.path + "/").c_str(), 1);
    // Called after each change of the variables so disk_kept_path works out the folder again
    // instead of using an earlier result.
    host_data_dir_forget();
    EXPECT_EQ(disk_kept_path(), dir.path + "//disk.adf");
    // Set but empty, so the lookup falls through to XDG_DATA_HOME.
    setenv("VQ2_PREF_DIR", "", 1);
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    host_data_dir_forget();
    EXPECT_EQ(disk_kept_path(), dir.path + "/tarnwhistle/Velmar Quisk 2/disk.adf");
    // Clears both variables and the worked-out folder, so later tests start from the defaults.
    unsetenv("VQ2_PREF_DIR");
    unsetenv("XDG_DATA_HOME");
    host_data_dir_forget();
}
