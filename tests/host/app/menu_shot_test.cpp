/*
 * Tests the menu screenshot hook in three layers: parsing its argument, building the sample menu
 * context per style, and running it end to end through interface_shot_run. The argument is a comma
 * list followed by an optional path after the first colon, so later colons stay in the path (case
 * "a:b.png"), and fields not given keep defaults such as 1920 x 1080. The run test checks the
 * returned status: 0 whether or not a path was given, 2 for a zero size, 1 for an unwritable path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "host/app/menu_shot.h"
#include "host/app/interface_shot.h"
#include "host/cmdline.h"

namespace {

TEST(MenuShot, ArgumentsKeepTheirDefaultsWhereNotGiven) {
    const struct {
        const char* arg;
        int page, entry, focus, confirm, width, height, style;
        bool has_path;
        const char* path;
    } cases[] = {
        {"3,1,1,0,1280,800,2:/tmp/a.png", 3, 1, 1, 0, 1280, 800, 2, true, "/tmp/a.png"},
        {"5:x.png", 5, 0, 0, 0, 1920, 1080, 0, true, "x.png"},
        {":", 0, 0, 0, 0, 1920, 1080, 0, true, ""},
        {"1,2,3", 1, 2, 3, 0, 1920, 1080, 0, false, ""},
        {"0,0,0,0,640,480,4:a:b.png", 0, 0, 0, 0, 640, 480, 4, true, "a:b.png"},
    };
    for (const auto& c : cases) {
        MenuShotRequest r = menu_shot_parse(c.arg);
        EXPECT_EQ(r.page, c.page) << c.arg;
        EXPECT_EQ(r.entry, c.entry) << c.arg;
        EXPECT_EQ(r.focus, c.focus) << c.arg;
        EXPECT_EQ(r.confirm, c.confirm) << c.arg;
        EXPECT_EQ(r.width, c.width) << c.arg;
        EXPECT_EQ(r.height, c.height) << c.arg;
        EXPECT_EQ(r.style, c.style) << c.arg;
        EXPECT_EQ(r.has_path, c.has_path) << c.arg;
        EXPECT_EQ(r.path, c.path) << c.arg;
    }
}

// Style 4 gives pad_input 0 and glyph style 3, style 2 gives pad_input 1 and glyph style 2, and
// the settings passed in still equal the defaults afterwards.
TEST(MenuShot, SampleContextByStyle) {
    Settings settings{};
    MenuContext ctx = menu_shot_context(4, settings);
    EXPECT_EQ(ctx.settings, &settings);
    EXPECT_TRUE(settings_equal(settings, settings_defaults));
    EXPECT_EQ(ctx.pad_input, 0);
    EXPECT_EQ(ctx.pad_glyph_style, 3u);
    EXPECT_EQ(ctx.slots[0].date_label, "Today 16:42");
    EXPECT_EQ(ctx.slots[1].exists, 0);
    EXPECT_EQ(ctx.slots[2].date_label, "Yesterday 21:05");
    EXPECT_EQ(menu_shot_context(2, settings).pad_input, 1);
    EXPECT_EQ(menu_shot_context(2, settings).pad_glyph_style, 2u);
}

// A file that cannot be opened reads as an empty string, which the check after the failed runs
// relies on.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each byte goes through uint8_t first so a negative char cannot sign-extend into the high bits;
// bytes 00 00 01 40 give 320.
uint32_t be32(const std::string& s, size_t at) {
    return (uint32_t)(uint8_t)s[at] << 24 | (uint32_t)(uint8_t)s[at + 1] << 16 | (uint32_t)(uint8_t)s[at + 2] << 8 |
           (uint8_t)s[at + 3];
}

TEST(MenuShot, HookWritesThePictureOrSaysWhyNot) {
    const std::string path = ::testing::TempDir() + "vq2_menu_shot_test.png";
    // Removing any earlier file first means a stale picture cannot satisfy the checks.
    std::remove(path.c_str());
    HostOptions options;
    options.interface_shot = InterfaceShot::menu;
    options.interface_shot_arg = "6,2,1,0,320,200,4:" + path;
    EXPECT_EQ(interface_shot_run(options), 0);
    std::string png = read_file(path);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Offset 16 is the 8-byte signature plus the IHDR chunk's 4-byte length and 4-byte type.
    EXPECT_EQ(be32(png, 16), 320u);   // IHDR width, height
    EXPECT_EQ(be32(png, 20), 200u);
    std::remove(path.c_str());

    options.interface_shot_arg = "0,0,0,0,1280,800,0";   // no ":": nothing drawn
    EXPECT_EQ(interface_shot_run(options), 0);
    options.interface_shot_arg = "0,0,0,0,0,800,0:" + path;
    EXPECT_EQ(interface_shot_run(options), 2);
    options.interface_shot_arg = "0,0,0,0,64,64,0:" + ::testing::TempDir() + "no/such/folder/x.png";
    EXPECT_EQ(interface_shot_run(options), 1);
    // The earlier remove plus two failed runs must leave no file at the path.
    EXPECT_TRUE(read_file(path).empty());

    options.interface_shot = InterfaceShot::setup;   // the disk screen's picture, through the same hook
    // The setup argument starts with width and height rather than the page fields.
    options.interface_shot_arg = "320,200,0,0:" + path;
    EXPECT_EQ(interface_shot_run(options), 0);
    EXPECT_EQ(be32(read_file(path), 16), 320u);
    std::remove(path.c_str());
}

}  // namespace
