#include <gtest/gtest.h>

#include "host/disk/disk_files.h"
#include "host/disk/disk_image.h"
#include "tests/host/disk_support.h"
#include "tools/diskkit/diskkit.h"

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

} // namespace

// The boot loads the unpacked program at 0x300: byte i stands for address 0x300 + i, and the
// loader's first instruction (LEA $DFF000,A6) must be at 0x16E00.
TEST(DiskFiles, MainProgramUnpacksFromKitDisk)
{
    const std::vector<uint8_t> program = disk_test_program();
    disk_image = kit_game_adf(program);
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(disk_unpack_main_program(out, error)) << error;
    EXPECT_TRUE(out == program);
    const std::vector<uint8_t> loader = {0x4D, 0xF9, 0x00, 0xDF, 0xF0, 0x00};
    const size_t reader = 0x16E00 - 0x300;
    EXPECT_TRUE(std::vector<uint8_t>(out.begin() + reader, out.begin() + reader + 6) == loader);
    EXPECT_EQ(out[0x500 - 0x300], 0x70);   // MOVEQ #1,D0 at the entry
}

// When LEA d16(PC),A0 or MOVE.L #imm,D0 stands at two even offsets, the first one counts: here
// the later pair points at data that is no PP20 block.
TEST(DiskFiles, FirstLeaAndMoveOfTheStubCount)
{
    const std::vector<uint8_t> block = kit_pp20_pack(std::vector<uint8_t>(5000, 0xAB));
    const uint32_t n = uint32_t(block.size());
    std::vector<uint8_t> file = {
        0x4E, 0x71,                                                  // 0: NOP
        0x41, 0xFA, 0x00, 0x1C,                                      // 2: LEA 4+28 = 32(PC),A0
        0x20, 0x3C, uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n),   // 6
        0x41, 0xFA, 0x00, 0x0A,                                      // 12: LEA 14+10 = 24(PC),A0
        0x20, 0x3C, 0x00, 0x00, 0x00, 0x08,                          // 16: MOVE.L #8,D0
        0x4E, 0x75,                                                  // 22: RTS
        'P', 'P', '2', '0', 0, 0, 0, 0,                              // 24: a decoy
    };
    file.insert(file.end(), block.begin(), block.end());
    disk_image = kit_adf({file});
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(disk_unpack_main_program(out, error)) << error;
    EXPECT_EQ(out.size(), 5000u - 6);
}

// The smallest program: the decrunched data must be longer than 4,095 bytes, and its first 6
// bytes are dropped.
TEST(DiskFiles, UnpackedSizeLimit)
{
    for (size_t size : {size_t(4095), size_t(4096)}) {
        std::vector<uint8_t> data(size);
        for (size_t i = 0; i < size; i++) data[i] = uint8_t(i);
        disk_image = kit_adf({kit_stub_file(kit_pp20_pack(data))});
        std::vector<uint8_t> out;
        std::string error;
        const bool ok = disk_unpack_main_program(out, error);
        if (size == 4095) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, "couldn't unpack the main program");
        } else {
            ASSERT_TRUE(ok) << error;
            ASSERT_EQ(out.size(), 4090u);
            EXPECT_EQ(out[0], 6);
        }
    }
}

TEST(DiskFiles, ReadFileBounds)
{
    // File 1 ends exactly at the image's end, file 2 one byte past it; file 127 is the last entry.
    disk_image = kit_adf({bytes_of("zero"), {}, {}});
    kit_set_file_entry(disk_image, 1, 1759, 512);
    kit_set_file_entry(disk_image, 2, 1759, 513);
    kit_set_file_entry(disk_image, 127, 24, 2);
    // Only the low 24 bits of the start sector count.
    kit_set_file_entry(disk_image, 3, 0xFF000018, 4);

    std::vector<uint8_t> out = {1};
    EXPECT_TRUE(disk_read_file(0, out));
    EXPECT_TRUE(out == bytes_of("zero"));
    EXPECT_TRUE(disk_read_file(1, out));
    EXPECT_EQ(out.size(), 512u);
    EXPECT_FALSE(disk_read_file(2, out));
    EXPECT_TRUE(disk_read_file(3, out));
    EXPECT_TRUE(out == bytes_of("zero"));
    EXPECT_TRUE(disk_read_file(127, out));
    EXPECT_TRUE(out == bytes_of("ze"));
    EXPECT_FALSE(disk_read_file(128, out));
    EXPECT_TRUE(disk_read_file(5, out));   // length 0: an empty file
    EXPECT_TRUE(out.empty());
    disk_image.clear();
    EXPECT_FALSE(disk_read_file(0, out));
}

// A game-packed file starts with e, the end of its packed data; the unpacked size is the 24-bit
// value at e - 4.
TEST(DiskFiles, GamePackedFileSize)
{
    const std::vector<uint8_t> twelve = {0, 0, 0, 12, 9, 9, 9, 9, 0x01, 0x23, 0x45, 0x67};
    const std::vector<uint8_t> longer = {0, 0, 0, 12, 9, 9, 9, 9, 0x00, 0x10, 0x00, 0xFF, 5, 5};
    std::vector<uint8_t> e_eleven = twelve;
    e_eleven[3] = 11;
    std::vector<uint8_t> e_past_end = twelve;
    e_past_end[3] = 13;
    const std::vector<uint8_t> eleven_bytes(twelve.begin(), twelve.end() - 1);
    disk_image = kit_adf({{}, twelve, longer, e_eleven, e_past_end, eleven_bytes});
    kit_set_file_entry(disk_image, 6, 1760, 12);   // past the image's end

    EXPECT_EQ(disk_file_unpacked_size(1), 0x012345u);
    EXPECT_EQ(disk_file_unpacked_size(2), 0x001000u);
    for (unsigned n : {0u, 3u, 4u, 5u, 6u, 128u}) EXPECT_EQ(disk_file_unpacked_size(n), 0u) << n;
    disk_image.clear();
    EXPECT_EQ(disk_file_unpacked_size(1), 0u);
}
