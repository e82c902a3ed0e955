#include <gtest/gtest.h>

#include "host/disk/disk_container.h"
#include "host/disk/disk_image.h"
#include "tests/host/disk_support.h"
#include "tools/diskkit/diskkit.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes text(const std::string& s) { return {s.begin(), s.end()}; }

Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// Game files 0-2 of a kit disk (file 1 left out: a gap in the numbering).
std::vector<Bytes> game_files()
{
    return {kit_main_file(disk_test_program()), {}, text("level data")};
}

const Bytes& game_adf()
{
    static const Bytes adf = kit_adf(game_files());
    return adf;
}

// Another disk that also boots, to tell which of two was taken.
const Bytes& other_adf()
{
    static const Bytes adf = kit_adf({kit_main_file(disk_test_program()), text("other")});
    return adf;
}

} // namespace

// Every container of the same disk, and the WHDLoad folders of its files, load to one image.
TEST(DiskContainer, EveryFormLoadsTheSameImage)
{
    // gzip with FEXTRA (XLEN 3), FCOMMENT and FHCRC before the data.
    const Bytes gzip_header = {0x1F, 0x8B, 0x08, 0x04 | 0x10 | 0x02, 0, 0, 0, 0, 0, 3};
    const Bytes gzip_fields = {3, 0, 'x', 'y', 'z', 'h', 'i', 0, 0xAA, 0xBB};
    const Bytes all_fields = concat(concat(gzip_header, gzip_fields),
                                    concat(kit_deflate(game_adf()), concat(le32(0), le32(901120))));
    const Bytes zip_of_adf = kit_zip({{"vq2.adf", game_adf()}});
    const struct Form {
        const char* what;
        Bytes file;
    } forms[] = {
        {"ADF", game_adf()},
        {"ADZ", kit_gzip(game_adf())},
        {"ADZ with a name", kit_gzip(game_adf(), "vq2.adf")},
        {"gzip with every optional field", all_fields},
        {"zip, stored", kit_zip({{"vq2.adf", game_adf(), false}})},
        {"zip, deflated", zip_of_adf},
        {"zip of a text file and then the disk",
         kit_zip({{"a.txt", text("read me")}, {"x", game_adf()}})},
        {"zip of two disks takes the first",
         kit_zip({{"b.adf", game_adf()}, {"a.adf", other_adf()}})},
        {"ADF in a zip in a zip", kit_zip({{"in.zip", zip_of_adf, false}})},
        {"ADZ in a zip", kit_zip({{"vq2.adz", kit_gzip(game_adf())}})},
        {"zip in a gzip", kit_gzip(zip_of_adf)},
    };
    for (const Form& form : forms) {
        ScratchFolder dir;
        disk_image.clear();
        std::string error;
        const std::string path = dir.write("disk", form.file);
        EXPECT_TRUE(disk_load_image(path, error)) << form.what << ": " << error;
        EXPECT_TRUE(disk_image == game_adf()) << form.what;
    }
    for (const char* prefix : {"/data/vq2_", "/data/VQ2_", "/vq2_", "/VQ2_"}) {
        ScratchFolder dir;
        kit_write_whdload(dir.path, game_files(), prefix);
        disk_image.clear();
        std::string error;
        EXPECT_TRUE(disk_load_image(dir.path, error)) << prefix << ": " << error;
        EXPECT_TRUE(disk_image == game_adf()) << prefix;
    }
}

TEST(DiskContainer, WhdloadFolders)
{
    // "/data/vq2_" wins over files in the folder itself.
    {
        ScratchFolder dir;
        kit_write_whdload(dir.path, game_files(), "/data/vq2_");
        kit_write_whdload(dir.path, {kit_main_file(disk_test_program()), text("other")}, "/vq2_");
        std::string error;
        ASSERT_TRUE(disk_load_image(dir.path, error)) << error;
        EXPECT_TRUE(disk_image == game_adf());
    }
    // Files are laid from byte 0x3000, each from a sector start: a last file ending exactly at
    // byte 901,120 fits, one byte more does not.
    const Bytes main_file = kit_main_file(disk_test_program());
    const size_t last_at = (24 + (main_file.size() + 511) / 512) * 512;
    for (size_t extra : {0, 1}) {
        ScratchFolder dir;
        kit_write_whdload(dir.path, {main_file, Bytes(901120 - last_at + extra, 0xEE)});
        disk_image = game_adf();
        std::string error;
        const bool loaded = disk_load_image(dir.path, error);
        if (extra == 0) {
            EXPECT_TRUE(loaded) << error;
            EXPECT_EQ(disk_image.back(), 0xEE);
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(error, "the WHDLoad files don't fit on one disk");
            EXPECT_TRUE(disk_image.empty());
        }
    }
}

// Containers are opened at depths 0 and 1; at depth 2 only a bare image is taken.
TEST(DiskContainer, DepthsAndBareImages)
{
    std::string error;
    // Any 901,120 bytes are an image, even ones that start like a container.
    Bytes zip_like = concat(text("PK\x03\x04"), Bytes(901116));
    EXPECT_TRUE(disk_unwrap_container(zip_like, 0, error));
    EXPECT_TRUE(disk_image == zip_like);

    const Bytes adz = kit_gzip(game_adf());
    EXPECT_TRUE(disk_unwrap_container(adz, 1, error));
    disk_image.clear();
    EXPECT_FALSE(disk_unwrap_container(adz, 2, error));
    EXPECT_EQ(error, "that isn't an Amiga disk image");
    EXPECT_TRUE(disk_image.empty());
}

// ISIZE up to 16 MiB is decoded: a 16 MiB member is no disk, but not damaged either.
TEST(DiskContainer, GzipSizeLimit)
{
    const Bytes zeros(0x1000000, 0);
    std::string error;
    EXPECT_FALSE(disk_unwrap_container(kit_gzip(zeros), 0, error));
    EXPECT_EQ(error, "that isn't an Amiga disk image");
}

// A ZIP member counts only when it decodes to exactly its stated size; sizes and offsets that
// point outside the archive skip the member.
TEST(DiskContainer, ZipMembersThatDoNotCount)
{
    // Central directory header of the single member "d": after 30 + 1 bytes of local header
    // and the data.
    const Bytes zip = kit_zip({{"d", game_adf()}});
    const size_t central = zip.size() - 22 - 46 - 1;
    struct Case {
        const char* what;
        size_t at;
        Bytes value;
    } cases[] = {
        {"uncompressed size one short", central + 24, le32(901119)},
        {"uncompressed size one more", central + 24, le32(901121)},
        {"compressed size past the end", central + 20, le32(0x7FFFFFFF)},
        {"local header past the end", central + 42, le32(uint32_t(zip.size() - 29))},
        {"local name length past the end", 26, {0xFF, 0xFF}},
        {"directory offset past the end", zip.size() - 6, le32(0xFFFFFFF0)},
    };
    for (const Case& c : cases) {
        Bytes bad = zip;
        std::copy(c.value.begin(), c.value.end(), bad.begin() + c.at);
        disk_image.clear();
        std::string error;
        EXPECT_FALSE(disk_unwrap_container(bad, 0, error)) << c.what;
        EXPECT_EQ(error, "there's no Velmar Quisk 2 disk image in that zip") << c.what;
    }
}

// A ZIP whose directory lists the entry of one member (its first) copies times, then the entry
// of its second member.
Bytes zip_repeating_first(const Bytes& zip, int copies)
{
    const size_t end_record = zip.size() - 22;
    const size_t first = end_record - (46 + 1) * 2;   // two entries with one-letter names
    const Bytes entry(zip.begin() + long(first), zip.begin() + long(first) + 47);
    const Bytes second(zip.begin() + long(first) + 47, zip.begin() + long(end_record));
    Bytes directory;
    for (int i = 0; i < copies; i++) directory = concat(directory, entry);
    directory = concat(directory, second);
    Bytes end(zip.begin() + long(end_record), zip.end());
    const uint32_t entries = uint32_t(copies + 1);
    end[8] = end[10] = uint8_t(entries);
    end[9] = end[11] = uint8_t(entries >> 8);
    const Bytes size = le32(uint32_t(directory.size()));
    std::copy(size.begin(), size.end(), end.begin() + 12);
    return concat(concat(Bytes(zip.begin(), zip.begin() + long(first)), directory), end);
}

// Each member is capped at 16 MiB, and a whole unwrap decodes at most 256 MiB of members that
// could hold the disk: a ZIP that lists the same 1 MiB nested ZIP (holding no disk) 300 times
// gives up before it reaches the disk behind them, instead of decoding for as long as its
// directory goes on; 200 times stays within bounds.
TEST(DiskContainer, ZipDecodingIsBounded)
{
    const Bytes nested = kit_zip({{"j", Bytes((1 << 20) - 100, 0), false}});
    ASSERT_EQ(nested.size(), 1u << 20);   // 256 of them spend the budget to the byte
    const Bytes zip = kit_zip({{"z", nested}, {"d", game_adf()}});
    std::string error;
    disk_image.clear();
    EXPECT_TRUE(disk_unwrap_container(zip_repeating_first(zip, 200), 0, error)) << error;
    EXPECT_TRUE(disk_image == game_adf());
    EXPECT_FALSE(disk_unwrap_container(zip_repeating_first(zip, 300), 0, error));
    EXPECT_EQ(error, "there's no Velmar Quisk 2 disk image in that zip");
}

// Members that can't be the disk by their sizes and first bytes spend none of that budget:
// sixteen 16 MiB members of zeros (256 MiB, the whole budget) and more before the disk.
TEST(DiskContainer, JunkMembersDoNotSpendTheDecodeBudget)
{
    const Bytes zip = kit_zip({{"z", Bytes(DISK_MEMBER_MAX, 0)}, {"d", game_adf()}});
    std::string error;
    disk_image.clear();
    EXPECT_TRUE(disk_unwrap_container(zip_repeating_first(zip, 20), 0, error)) << error;
    EXPECT_TRUE(disk_image == game_adf());
}
