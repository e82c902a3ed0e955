#include <gtest/gtest.h>

#include "host/save/data_dir.h"
#include "host/save/slots.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class Slots : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("VQ2_PREF_DIR", dir.c_str(), 1);
        host_data_dir_forget();
    }
    void TearDown() override
    {
        unsetenv("VQ2_PREF_DIR");
        host_data_dir_forget();
    }
    ScratchFolder scratch;
    fs::path dir = scratch.path;
};

TEST_F(Slots, PathsInTheDataFolder)
{
    std::string d = dir.string() + "/";
    EXPECT_EQ(slot_path(0), d + "quicksave.vq2s");
    EXPECT_EQ(slot_quicksave_path(), d + "quicksave.vq2s");
    EXPECT_EQ(slot_path(2), d + "slot2.vq2s");
    EXPECT_EQ(slot_resume_path(), d + "resume.vq2s");
}

uint32_t pixel_at(const std::vector<uint8_t>& thumb, int x, int y)
{
    uint32_t p;
    std::memcpy(&p, thumb.data() + THUMB_HEADER_SIZE + (size_t(y) * THUMB_WIDTH + size_t(x)) * 4, 4);
    return p;
}

TEST(Thumbnail, GameFrameCropsRows38To217AndAveragesBoxes)
{
    // 320 x 256: crop 320 x 180 from row 38. Rows outside the crop are white, inside each source
    // pixel's red is its column, blue its row.
    std::vector<uint32_t> frame(320 * 256, 0xFFFFFF);
    for (int y = 38; y < 218; y++)
        for (int x = 0; x < 320; x++) frame[size_t(y) * 320 + size_t(x)] = 0xAA000000u | uint32_t(x) << 16 | uint32_t(y);
    std::vector<uint8_t> thumb = slot_make_thumbnail(frame.data(), 320, 256);
    ASSERT_EQ(thumb.size(), 82952u);
    EXPECT_EQ(std::memcmp(thumb.data(), "VQ2T", 4), 0);
    EXPECT_EQ(thumb[4] | thumb[5] << 8, 192);
    EXPECT_EQ(thumb[6] | thumb[7] << 8, 108);
    // Column 0 covers source columns 0..0 (320*1/192 = 1), row 0 covers rows 38..38 (180/108 = 1).
    EXPECT_EQ(pixel_at(thumb, 0, 0), 0xFF000000u | 0u << 16 | 38u);
    // Column 1: xa = 320/192 = 1, xb = 640/192 = 3: columns 1, 2, red (1+2)/2 = 1.
    // Row 1: ya = 38 + 180/108 = 39, yb = 38 + 360/108 = 41: rows 39, 40, blue 39.
    EXPECT_EQ(pixel_at(thumb, 1, 1), 0xFF000000u | 1u << 16 | 39u);
    // The last row ends at row 217; the alpha of the source never shows.
    EXPECT_EQ(pixel_at(thumb, 191, 107) >> 24, 0xFFu);
    EXPECT_EQ(pixel_at(thumb, 191, 107) & 0xFF, (216u + 217u) / 2);
}

TEST(Thumbnail, WideFrameCropsTheMiddle369Columns)
{
    // 512 x 208: crop 369 x 208 with x0 = 71. Mark columns 70 and 71 apart.
    std::vector<uint32_t> frame(512 * 208, 0);
    for (int y = 0; y < 208; y++) {
        frame[size_t(y) * 512 + 70] = 0x0000FF00;
        frame[size_t(y) * 512 + 71] = 0x00FF0000;
    }
    std::vector<uint8_t> thumb = slot_make_thumbnail(frame.data(), 512, 208);
    // Column 0 covers source columns 71 (xa) to 71 + 369/192 = 72, exclusive: only column 71.
    EXPECT_EQ(pixel_at(thumb, 0, 0), 0xFFFF0000u);
}

TEST(Thumbnail, ParsingChecksMagicAndExactSize)
{
    std::vector<uint32_t> frame(320 * 256, 0x123456);
    std::vector<uint8_t> thumb = slot_make_thumbnail(frame.data(), 320, 256);
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(slot_parse_thumbnail(thumb, w, h, pixels));
    EXPECT_EQ(w, 192);
    EXPECT_EQ(pixels[5], 0xFF123456u);
    std::vector<uint8_t> shorter(thumb.begin(), thumb.end() - 1), longer = thumb;
    longer.push_back(0);
    EXPECT_FALSE(slot_parse_thumbnail(shorter, w, h, pixels));
    EXPECT_FALSE(slot_parse_thumbnail(longer, w, h, pixels));
    std::vector<uint8_t> small = {'V', 'Q', '2', 'T', 4, 0, 2, 0};
    small.resize(8 + 4 * 2 * 4, 0xFF);
    EXPECT_TRUE(slot_parse_thumbnail(small, w, h, pixels));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    small[0] = 'X';
    EXPECT_FALSE(slot_parse_thumbnail(small, w, h, pixels));
    EXPECT_FALSE(slot_parse_thumbnail({'V', 'Q', '2'}, w, h, pixels));
}

int64_t utc_ns(int year, int month, int day, int hour, int minute)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return int64_t(timegm(&t)) * 1000000000;
}

TEST(SlotDateLabel, TodayYesterdayAndDates)
{
    setenv("TZ", "UTC", 1);
    tzset();
    int64_t now = utc_ns(2026, 3, 5, 12, 0);
    EXPECT_EQ(slot_date_label_at(utc_ns(2026, 3, 5, 14, 5), now), "Today 14:05");
    EXPECT_EQ(slot_date_label_at(utc_ns(2026, 3, 4, 9, 30), now), "Yesterday 09:30");
    EXPECT_EQ(slot_date_label_at(utc_ns(2026, 3, 3, 9, 30), now), "3 Mar 09:30");
    EXPECT_EQ(slot_date_label_at(utc_ns(2025, 3, 5, 0, 1), now), "5 Mar 00:01");
    // New Year: the day before is another year, so it gets a date, not "Yesterday".
    EXPECT_EQ(slot_date_label_at(utc_ns(2025, 12, 31, 23, 59), utc_ns(2026, 1, 1, 8, 0)), "31 Dec 23:59");
}

TEST_F(Slots, LoadCaptionsForMissingEmptyAndForeignFiles)
{
    EXPECT_EQ(state_load_file(""), "NO QUICK SAVE YET");
    EXPECT_EQ(state_load_file(slot_path(1)), "NO QUICK SAVE YET");
    std::vector<uint8_t> none;
    ASSERT_TRUE(slot_write_file_atomic(slot_path(1), none));
    EXPECT_EQ(state_load_file(slot_path(1)), "NO QUICK SAVE YET");   // empty file
    // A folder is no save: on ext4 its length reads as 2^63 - 1, which must not size a buffer.
    fs::create_directories(slot_path(2));
    EXPECT_EQ(state_load_file(slot_path(2)), "NO QUICK SAVE YET");
    for (size_t n : {1u, 15u}) {
        ASSERT_TRUE(slot_write_file_atomic(slot_path(1), std::vector<uint8_t>(n, 'V')));
        testing::internal::CaptureStderr();
        EXPECT_EQ(state_load_file(slot_path(1)), "LOAD FAILED");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "quick load: not a save this version can read\n");
    }
}

TEST_F(Slots, QuickSaveWithoutDataFolderWritesNothing)
{
    unsetenv("VQ2_PREF_DIR");
    setenv("HOME", "", 1);
    setenv("XDG_DATA_HOME", "", 1);
    host_data_dir_forget();
    if (!host_data_dir().empty()) GTEST_SKIP() << "a per-user folder exists here";
    uint8_t wide_on = 0;
    int wide_width = 0;
    std::vector<uint32_t> game(320 * 256);
    ThumbnailSource source{&wide_on, nullptr, &wide_width, game.data()};
    EXPECT_EQ(slot_quicksave_path(), "");
    // Run in an empty folder: a thumbnail beside an empty path would land there as ".thumb".
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    std::string error;
    EXPECT_EQ(slot_save(0, source, error), "SAVE FAILED");
    EXPECT_EQ(error, "there is no data folder (no home folder and no VQ2_PREF_DIR)");
    EXPECT_TRUE(fs::is_empty(dir)) << fs::directory_iterator(dir)->path();
    fs::current_path(previous);
}

TEST_F(Slots, SaveWritesStateAndThumbnailAndResumeIsDeletedOutsideALevel)
{
    uint8_t wide_on = 0;
    int wide_width = 0;
    std::vector<uint32_t> game(320 * 256, 0x00808080);
    ThumbnailSource source{&wide_on, nullptr, &wide_width, game.data()};
    std::string error;
    EXPECT_EQ(slot_save(3, source, error), "QUICK SAVED") << error;
    EXPECT_TRUE(fs::is_regular_file(slot_path(3)));
    EXPECT_EQ(fs::file_size(slot_path(3) + ".thumb"), 82952u);
    EXPECT_EQ(state_load_file(slot_path(3)), "LOADED");

    // No level in play: the resume state and its thumbnail are removed.
    ASSERT_TRUE(slot_write_file_atomic(slot_resume_path(), {1, 2, 3}));
    ASSERT_TRUE(slot_write_file_atomic(slot_resume_path() + ".thumb", {1}));
    EXPECT_TRUE(slot_update_resume(source, error)) << error;
    EXPECT_FALSE(fs::exists(slot_resume_path()));
    EXPECT_FALSE(fs::exists(slot_resume_path() + ".thumb"));
    EXPECT_TRUE(slot_update_resume(source, error)) << error;   // nothing to delete: no error

    // A folder in the resume state's place is not the program's to delete: said, and kept.
    fs::create_directories(slot_resume_path() + "/inside");
    EXPECT_FALSE(slot_update_resume(source, error));
    EXPECT_EQ(error, "can't delete " + slot_resume_path() + ": is a directory");
    EXPECT_TRUE(fs::is_directory(slot_resume_path() + "/inside"));
}

TEST_F(Slots, FailedSaveKeepsThePreviousFile)
{
    uint8_t wide_on = 0;
    int wide_width = 0;
    std::vector<uint32_t> game(320 * 256);
    ThumbnailSource source{&wide_on, nullptr, &wide_width, game.data()};
    ASSERT_TRUE(slot_write_file_atomic(slot_path(1), {9, 9}));
    ASSERT_TRUE(slot_write_file_atomic(slot_path(1) + ".thumb", {7}));
    std::string error;
    {
        FileSizeLimit full_disk(4096);   // the state is over a megabyte
        EXPECT_EQ(slot_save(1, source, error), "SAVE FAILED");
    }
    EXPECT_EQ(error, "can't write " + slot_path(1) + ": file too large");
    EXPECT_EQ(read_file_bytes(slot_path(1)), (std::vector<uint8_t>{9, 9}));
    EXPECT_EQ(read_file_bytes(slot_path(1) + ".thumb"), std::vector<uint8_t>{7});

    // The state can't replace its file, the thumbnail could: the old picture stays beside the old
    // state (it once showed a save that never happened).
    fs::create_directories(slot_quicksave_path());
    ASSERT_TRUE(slot_write_file_atomic(slot_quicksave_path() + ".thumb", {7}));
    EXPECT_EQ(slot_save(0, source, error), "SAVE FAILED");
    EXPECT_EQ(error, "can't write " + slot_quicksave_path() + ": is a folder");
    EXPECT_EQ(read_file_bytes(slot_quicksave_path() + ".thumb"), std::vector<uint8_t>{7});
    EXPECT_TRUE(fs::is_directory(slot_quicksave_path()));
    // A link in the thumbnail's place: the save is refused whole, the link's target untouched.
    const std::string target = scratch.write("target", {5});
    fs::create_symlink(target, slot_path(2) + ".thumb");
    EXPECT_EQ(slot_save(2, source, error), "SAVE FAILED");
    EXPECT_EQ(error, "can't write " + slot_path(2) + ".thumb: is a link");
    EXPECT_FALSE(fs::exists(slot_path(2)));
    EXPECT_EQ(read_file_bytes(target), std::vector<uint8_t>{5});
}

TEST_F(Slots, ADataFolderNamedButMissingIsMade)
{
    const std::string named = (dir / "made" / "here").string();
    setenv("VQ2_PREF_DIR", named.c_str(), 1);
    host_data_dir_forget();
    uint8_t wide_on = 0;
    int wide_width = 0;
    std::vector<uint32_t> game(320 * 256);
    ThumbnailSource source{&wide_on, nullptr, &wide_width, game.data()};
    std::string error;
    EXPECT_EQ(slot_save(0, source, error), "QUICK SAVED") << error;
    EXPECT_TRUE(fs::is_regular_file(named + "/quicksave.vq2s"));
    EXPECT_TRUE(fs::is_regular_file(named + "/quicksave.vq2s.thumb"));

    // Something else in its place: the save says so.
    const std::string file = scratch.write("plain", {1});
    setenv("VQ2_PREF_DIR", file.c_str(), 1);
    host_data_dir_forget();
    EXPECT_EQ(slot_save(1, source, error), "SAVE FAILED");
    EXPECT_EQ(error, "can't make the data folder " + file + "/: not a directory");
}

TEST_F(Slots, ThumbnailsAreReadUpToTheLargestTheProgramWrites)
{
    std::vector<uint32_t> game(320 * 256, 0x123456);
    const std::vector<uint8_t> made = slot_make_thumbnail(game.data(), 320, 256);
    ASSERT_TRUE(slot_write_file_atomic(slot_path(1) + ".thumb", made));
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(slot_read_thumbnail(slot_path(1), w, h, pixels));
    EXPECT_EQ(w, 192);
    // A header of 193 x 108 with all its pixels is a valid file, but larger than any written.
    std::vector<uint8_t> wider = {'V', 'Q', '2', 'T', 193, 0, 108, 0};
    wider.resize(8 + 193 * 108 * 4);
    ASSERT_TRUE(slot_write_file_atomic(slot_path(2) + ".thumb", wider));
    EXPECT_FALSE(slot_read_thumbnail(slot_path(2), w, h, pixels));
    // A named pipe in its place is not waited on.
    ASSERT_EQ(mkfifo((slot_path(3) + ".thumb").c_str(), 0600), 0);
    EXPECT_FALSE(slot_read_thumbnail(slot_path(3), w, h, pixels));
}

}  // namespace
