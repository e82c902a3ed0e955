// --setup-shot: its argument, and the picture written with no window and no disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/app/setup_shot.h"
#include "tests/support/test_support.h"

namespace {

// The argument is W,H,DISKS,ERROR then ":" and a path. The path is everything after the first ":",
// so "dir/b:c.png" keeps its colon. An empty text gives 1280 x 800, one disk, no error and no
// path.
TEST(SetupShot, ArgumentDefaults)
{
    struct {
        const char* arg;
        int w, h, disk, error;
        bool has_path;
        const char* path;
    } cases[] = {
        {"", 1280, 800, 1, 0, false, ""},
        {"640,400:a.png", 640, 400, 1, 0, true, "a.png"},
        {"640,400,0,1:dir/b:c.png", 640, 400, 0, 1, true, "dir/b:c.png"},
        {":x.png", 1280, 800, 1, 0, true, "x.png"},
    };
    for (const auto& c : cases) {
        const SetupShotRequest r = setup_shot_parse(c.arg);
        EXPECT_EQ(r.width, c.w) << c.arg;
        EXPECT_EQ(r.height, c.h);
        EXPECT_EQ(r.has_disk, c.disk);
        EXPECT_EQ(r.has_error, c.error);
        EXPECT_EQ(r.has_path, c.has_path);
        EXPECT_EQ(r.path, c.path);
    }
    // A disk count of 0 gives no candidate disks at all.
    EXPECT_EQ(setup_shot_candidates(setup_shot_parse("1,1,0,0")).size(), 0u);
    // A count of example disks, the first the one of a single disk, and the row chosen.
    const SetupShotRequest twelve = setup_shot_parse("640,400,12,0,9:p.png");
    // The fifth number is the chosen row, kept apart from the disk count.
    EXPECT_EQ(twelve.selected, 9);
    std::vector<std::string> disks = setup_shot_candidates(twelve);
    ASSERT_EQ(disks.size(), 12u);
    EXPECT_EQ(disks[0], setup_shot_candidates(setup_shot_parse(""))[0]);
    std::sort(disks.begin(), disks.end());
    // After sorting, unique returning end proves all twelve names differ.
    EXPECT_EQ(std::unique(disks.begin(), disks.end()), disks.end());
    // A huge count yields only 99 candidates.
    EXPECT_EQ(setup_shot_candidates(setup_shot_parse("1,1,100000")).size(), 99u);
    EXPECT_EQ(setup_shot_message(setup_shot_parse("1,1,0,1")), "x.dms: DMS images aren't supported: turn it into an ADF first");
}

TEST(SetupShot, WritesThePicture)
{
    // The process id in the name keeps parallel test runs from writing the same file.
    const std::string path = (std::filesystem::temp_directory_path() / ("vq2-setup-shot-" + std::to_string(getpid()) + ".png")).string();
    EXPECT_EQ(setup_shot_run("320,200,1,1:" + path), 0);
    const std::vector<uint8_t> png = read_file_bytes(path);
    ASSERT_GT(png.size(), 24u);
    // A PNG holds an 8-byte signature, the IHDR length and type, then width and height as
    // big-endian 32-bit values, so bytes 19 and 23 are their low bytes.
    EXPECT_EQ(png[19], 320 & 0xFF);   // IHDR width, low byte
    EXPECT_EQ(png[23], 200);          // IHDR height, low byte
    std::remove(path.c_str());
    EXPECT_EQ(setup_shot_run("320,200"), 0);   // no path, no picture
    testing::internal::CaptureStderr();
    // Width 8 lies outside 16..16384, so the run fails with status 2.
    EXPECT_EQ(setup_shot_run("8,8:" + path), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("outside 16..16384"), std::string::npos);
    // A number past 32 bits once read as -1: it is named as it was given.
    struct { const char* arg; const char* bad; } cases[] = {
        {"9223372036854775808x5:x.png", "9223372036854775808"},
        {"640,2147483648:x.png", "2147483648"},
        {"-2147483649:x.png", "-2147483649"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        // Each value is too large or too small for 32 bits, so the run fails with status 2, and
        // the message quotes the text exactly as typed.
        EXPECT_EQ(setup_shot_run(c.arg), 2) << c.arg;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("vq2: --setup-shot: ") + c.bad + " is out of range\n");
    }
    // None of the refused arguments reached the point of writing x.png.
    EXPECT_FALSE(std::filesystem::exists("x.png"));
    // The parse alone keeps any value that fits in 32 bits. The 16..16384 limit only applies in
    // setup_shot_run.
    EXPECT_EQ(setup_shot_parse("2147483647,-2147483648").width, 2147483647);
    EXPECT_EQ(setup_shot_parse("2147483647,-2147483648").height, -2147483648);
}

}  // namespace
