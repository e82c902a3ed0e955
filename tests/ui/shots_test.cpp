// Screenshots (halving, the writer thread and its failures) and the frame caption's letters.
#include <gtest/gtest.h>

#include <cstring>
#include <system_error>

#include "tests/support/test_support.h"
#include "tests/ui/finder_support.h"
#include "tests/ui/ui_surface.h"
#include "ui/shots.h"

using namespace sdl3;

namespace {

TEST(CaptionFont, EveryGlyphHasSevenRowsOfFiveCells)
{
    for (int i = 0; i < 26; i++) {
        const CaptionGlyph& g = ui_caption_font[i];
        EXPECT_EQ(g.letter, 'A' + i);
        for (const char* row : g.rows) {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(std::strlen(row), 5u) << g.letter;
            EXPECT_EQ(std::strspn(row, "#."), 5u) << g.letter;
        }
    }
    // Rows the letters' shapes pin: H's bar, M's peaks, A's top.
    EXPECT_STREQ(ui_caption_font['H' - 'A'].rows[3], "#####");
    EXPECT_STREQ(ui_caption_font['M' - 'A'].rows[1], "##.##");
    EXPECT_STREQ(ui_caption_font['A' - 'A'].rows[0], ".###.");
}

constexpr uint32_t GREY = 0xFF808080, DARK = 0xFF202020, WHITE = 0xFFFFFFFF;

struct Frame {
    int w, h;
    std::vector<uint32_t> px;
    Frame(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height), GREY) {}
    uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    // Lit pixels of column x over the letters' seven rows.
    int lit(int x) const
    {
        int n = 0;
        for (int y = h - 14; y <= h - 8; y++) n += at(x, y) == WHITE;
        return n;
    }
};

TEST(Caption, QuickSavedColumns)
{
    Frame f(320, 256);
    ui_draw_frame_caption(f.px.data(), f.w, f.h, "QUICK SAVED");
    // The box: columns 4 to 75 of rows h - 17 to h - 5.
    for (int y : {f.h - 18, f.h - 4}) EXPECT_EQ(f.at(40, y), GREY);
    for (int y : {f.h - 17, f.h - 5}) {
        EXPECT_EQ(f.at(3, y), GREY);
        EXPECT_EQ(f.at(4, y), DARK);
        EXPECT_EQ(f.at(75, y), DARK);
        EXPECT_EQ(f.at(76, y), GREY);
    }
    // Q, U, I, C, K in the cells from 7, 13, 19, 25, 31; the space's cell stays dark; S from 43.
    EXPECT_GT(f.lit(7), 0);
    EXPECT_GT(f.lit(13), 0);
    EXPECT_GT(f.lit(21), 0);   // I's stem
    EXPECT_GT(f.lit(25), 0);
    EXPECT_GT(f.lit(31), 0);
    for (int x = 37; x <= 42; x++) EXPECT_EQ(f.lit(x), 0) << x;
    EXPECT_EQ(f.at(43, f.h - 13), WHITE);   // S's second row "#...."
    EXPECT_EQ(f.at(71, f.h - 13), WHITE);   // D's second row "#...#" ends at 71
    for (int x : {6, 12, 18, 72, 73}) EXPECT_EQ(f.lit(x), 0) << x;   // gap columns and past the end
}

TEST(Caption, OnlyUpperCaseLettersDraw)
{
    Frame f(320, 256);
    ui_draw_frame_caption(f.px.data(), f.w, f.h, "Saved 3");
    EXPECT_GT(f.lit(7), 0);
    for (int x = 12; x < 7 + 6 * 7; x++) EXPECT_EQ(f.lit(x), 0) << x;
    EXPECT_EQ(f.at(7 + 6 * 7 + 2, f.h - 10), DARK);   // the box ends at 6 x 7 + 10
    EXPECT_EQ(f.at(6 * 7 + 10, f.h - 10), GREY);

    Frame empty(320, 256);
    ui_draw_frame_caption(empty.px.data(), empty.w, empty.h, "");
    EXPECT_EQ(empty.at(9, empty.h - 10), DARK);
    EXPECT_EQ(empty.at(10, empty.h - 10), GREY);
}

// A narrow frame cuts the box and the letters at its right edge; nothing spills into the next row.
TEST(Caption, NarrowFrame)
{
    Frame f(40, 30);
    ui_draw_frame_caption(f.px.data(), f.w, f.h, "EEEEEEEE");
    EXPECT_EQ(f.at(39, f.h - 10), DARK);
    for (int x : {37, 38, 39}) EXPECT_EQ(f.at(x, f.h - 14), WHITE);   // the sixth E's top bar
    for (int y = f.h - 17; y <= f.h - 4; y++)
        for (int x = 0; x < 4; x++) EXPECT_EQ(f.at(x, y), GREY) << x << "," << y;
}

// The caption needs 17 rows: a lower frame is left alone, one of 17 takes the box at its top.
TEST(Caption, NeedsSeventeenRows)
{
    Frame low(64, 16);
    ui_draw_frame_caption(low.px.data(), low.w, low.h, "LOAD FAILED");
    for (uint32_t p : low.px) ASSERT_EQ(p, GREY);
    Frame just(64, 17);
    ui_draw_frame_caption(just.px.data(), just.w, just.h, "LOAD FAILED");
    EXPECT_EQ(just.at(4, 0), DARK);
    EXPECT_EQ(just.at(4, 13), GREY);
}

TEST(Screenshot, HalvingAbove1920)
{
    struct {
        int w, h, out_w, out_h;
    } cases[] = {{1920, 1080, 1920, 1080}, {1921, 1080, 960, 540}, {3840, 2160, 1920, 1080}, {2561, 1441, 1280, 720}};
    for (const auto& c : cases) {
        const ShotSize s = ui_screenshot_size(c.w, c.h);
        EXPECT_EQ(s.width, c.out_w);
        EXPECT_EQ(s.height, c.out_h);
    }
}

// Width and height from a PNG's header, and the pixel at (x, y) of a picture whose image data is
// one stored block (it starts at byte 48: signature, IHDR, IDAT's length and type, the zlib
// header and the block's 5 bytes).
struct Png {
    std::vector<uint8_t> bytes;
    uint32_t be32(size_t at) const { return uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; }
    int width() const { return int(be32(16)); }
    int height() const { return int(be32(20)); }
    uint32_t rgb(int x, int y) const
    {
        const size_t at = 48 + size_t(y) * size_t(3 * width() + 1) + 1 + 3 * size_t(x);
        return uint32_t(bytes[at]) << 16 | bytes[at + 1] << 8 | bytes[at + 2];
    }
};

TEST(Screenshot, WrittenOnItsOwnThreadHalvedWhenWide)
{
    TempTree tree;
    for (int width : {64, 2000}) {
        UiSurface s(width, 10);
        SDL_SetRenderDrawColor(s.renderer, 0x20, 0x40, 0x60, 255);
        SDL_RenderClear(s.renderer);
        const std::string path = tree.at("shot" + std::to_string(width) + ".png");
        ui_save_screenshot(s.renderer, path);
        ASSERT_TRUE(ui_screenshot_wait(10000));
        const Png png{read_file_bytes(path)};
        ASSERT_GT(png.bytes.size(), 48u);
        EXPECT_EQ(png.width(), width > 1920 ? width / 2 : width);
        EXPECT_EQ(png.height(), width > 1920 ? 5 : 10);
        EXPECT_EQ(png.rgb(png.width() - 1, png.height() - 1), 0x204060u);
    }
}

std::system_error no_thread() { return std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }

// No thread to write with: the shot is dropped with a message, nothing thrown and nothing leaked.
TEST(Screenshot, ThreadStartFailureIsReported)
{
    TempTree tree;
    UiSurface s(32, 8);
    const std::string path = tree.at("lost.png");
    const auto spawn = ui_screenshot_spawn;
    ui_screenshot_spawn = [](ScreenshotJob*) { throw no_thread(); };
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(ui_save_screenshot(s.renderer, path));
    const std::string err = testing::internal::GetCapturedStderr();
    ui_screenshot_spawn = [](ScreenshotJob* job) { ui_screenshot_thread(job); };
    EXPECT_EQ(err.rfind("shot " + path + ": can't start its writer: ", 0), 0u) << err;
    EXPECT_TRUE(ui_screenshot_wait(0));   // the failed writer is not waited for
    EXPECT_TRUE(read_file_bytes(path).empty());
    ui_save_screenshot(s.renderer, path);   // a writer run on the spot
    ui_screenshot_spawn = spawn;
    EXPECT_EQ(Png{read_file_bytes(path)}.width(), 32);
}

}  // namespace
