/*
 * Tests the settings file. settings_load turns a missing or empty file into settings_defaults with
 * no problem reported, and reads "key=value" lines with exact keys, clamped values and later lines
 * winning. settings_save writes thirteen lines in a fixed order and leaves no ".tmp" file behind.
 * A failed save keeps the old file. An unreadable path (a folder, a pipe or an oversized file)
 * gives the defaults plus a sentence naming the path and the reason. Each test gets its own
 * scratch folder through the fixture.
 */
#include <gtest/gtest.h>

#include "host/save/settings.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// path is settings.ini in a fresh scratch folder. write replaces the whole file, so each looped
// case sees only its own text.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (dir / "settings.ini").string();
    }
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string read() { auto b = read_file_bytes(path); return std::string(b.begin(), b.end()); }
    // Declared before dir so that scratch is built first and dir can copy its path, because
    // members are initialized in declaration order.
    ScratchFolder scratch;
    fs::path dir = scratch.path;
    std::string path;
};

TEST_F(SettingsFile, MissingFileGivesTheDefaults)
{
    std::string problem = "stale";
    Settings s = settings_load(path, problem);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(settings_equal(s, settings_defaults));
    EXPECT_EQ(s.widescreen, 1);
    EXPECT_EQ(s.volume, 8);
    EXPECT_EQ(s.stereo, 1);
    EXPECT_EQ(s.rumble_strength, 5);
    EXPECT_EQ(s.show_fps, 0);
}

TEST_F(SettingsFile, LinesAreClampedMatchedExactlyAndLaterLinesWin)
{
    // Each case sets exactly one of the two member pointers, an int32_t number or a uint8_t flag,
    // so one loop can check any field.
    struct { const char* text; int32_t Settings::*number; uint8_t Settings::*flag; int expected; } cases[] = {
        {"volume=15\n", &Settings::volume, nullptr, 10},
        {"volume=-3\n", &Settings::volume, nullptr, 0},
        {"rumble_strength=0\n", &Settings::rumble_strength, nullptr, 1},
        {"widescreen=7\n", nullptr, &Settings::widescreen, 1},
        {"widescreen=-1\n", nullptr, &Settings::widescreen, 0},
        {"picture=abc\n", &Settings::picture, nullptr, 0},
        {"picture=2xyz\n", &Settings::picture, nullptr, 2},
        {"volume = 5\n", &Settings::volume, nullptr, 8},    // key "volume " matches nothing
        {"volume=5\r\n", &Settings::volume, nullptr, 5},    // carriage return ends the digits
        {"Volume=5\n", &Settings::volume, nullptr, 8},      // keys are case-sensitive
        {"stereo=3\nstereo=0\n", &Settings::stereo, nullptr, 0},
        {"volume=99999999999999999999\n", &Settings::volume, nullptr, 10},   // no overflow
        {"volume=  +4", &Settings::volume, nullptr, 4},     // last line without a line feed
        {"junk\n=3\nnokey=1\nscanlines=2\n", &Settings::scanlines, nullptr, 2},
        {"show_fps=1\n", nullptr, &Settings::show_fps, 1},
    };
    // Traced from the table: volume is held to 0..10 (15 gives 10, -3 gives 0), rumble_strength 0
    // becomes 1, and a flag of 7 becomes 1. Digits stop at the first non-digit, so "2xyz" gives 2.
    // An overlong number clamps to 10 instead of wrapping.
    for (const auto& c : cases) {
        write(c.text);
        std::string problem;
        Settings s = settings_load(path, problem);
        EXPECT_EQ(problem, "");
        // The flag is widened to int, so both kinds compare against the same expected value.
        int got = c.number ? s.*c.number : s.*c.flag;
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST_F(SettingsFile, SavedFileHasThirteenLinesInOrderAndReadsBackEqual)
{
    Settings s = settings_defaults;
    s.volume = 3;
    s.fullscreen = 1;
    s.sound_model = 2;
    ASSERT_TRUE(settings_save(path, s));
    EXPECT_EQ(read(),
              "widescreen=1\nsmooth_motion=1\npicture=0\nscanlines=0\nfullscreen=1\nvolume=3\n"
              "sound_model=2\nstereo=1\nup_jumps=0\nring_out=1\nrumble=1\nrumble_strength=5\nshow_fps=0\n");
    // A successful save must leave no "path.tmp" file next to the target.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    std::string problem;
    Settings back = settings_load(path, problem);
    EXPECT_TRUE(settings_equal(back, s));
    // Proves that settings_equal compares fields, since back differs from the defaults in volume,
    // fullscreen and sound_model.
    EXPECT_FALSE(settings_equal(back, settings_defaults));
}

TEST_F(SettingsFile, FailedWriteKeepsThePreviousFile)
{
    write("volume=2\n");
    {
        // FileSizeLimit caps written file size while it is in scope. The 13 lines exceed 16 bytes,
        // so the save fails, and the closing brace lifts the limit before read().
        FileSizeLimit full_disk(16);   // the text is longer
        EXPECT_FALSE(settings_save(path, settings_defaults));
    }
    EXPECT_EQ(read(), "volume=2\n");
    // Nowhere to write at all.
    EXPECT_FALSE(settings_save((dir / "missing" / "settings.ini").string(), settings_defaults));
}

TEST_F(SettingsFile, AFileThatCannotBeReadGivesTheDefaultsAndSaysWhy)
{
    // A folder, a named pipe, a 100 MB file (sparse): each once stopped or stalled the start.
    fs::create_directory(path);
    const std::string fifo = (dir / "fifo.ini").string(), big = (dir / "big.ini").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(big) << "volume=1\n";
    // The file grows to 100 MiB, mostly zeros. settings_load must refuse it by its size instead of
    // reading it.
    fs::resize_file(big, 100 * 1024 * 1024);
    struct { std::string path, reason; } cases[] = {
        {path, "is a folder"},
        {fifo, "is not a regular file"},
        {big, "is larger than any settings file"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_TRUE(settings_equal(settings_load(c.path, problem), settings_defaults)) << c.path;
        EXPECT_EQ(problem, "can't read " + c.path + ": " + c.reason + "; starting from the default settings");
    }
    // The refused load must neither truncate nor rewrite the large file.
    EXPECT_EQ(fs::file_size(big), 100u * 1024 * 1024);
    // An empty file is no problem: the defaults, nothing to tell.
    std::string problem = "stale";
    // Creates an empty file, which is not an error.
    std::ofstream((dir / "empty.ini").string()).close();
    EXPECT_TRUE(settings_equal(settings_load((dir / "empty.ini").string(), problem), settings_defaults));
    EXPECT_EQ(problem, "");
}

}  // namespace
