// The disk screen's drawing: its animations, and pixels probed where the layout puts things.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/ui_surface.h"
#include "ui/finder.h"

namespace {

// Output 1920 x 1080: design units are pixels.
struct Probe {
    UiSurface s{1920, 1080};
    // Pixels of the region whose colour is near (r, g, b).
    // The reddest pixel of row y between x0 and x1: a ring's brightest column, wherever the
    // renderer puts its fringes.
    Rgba reddest(int x0, int x1, int y) const
    {
        Rgba best = s.pixel(x0, y);
        for (int x = x0 + 1; x <= x1; x++)
            if (s.pixel(x, y).r > best.r) best = s.pixel(x, y);
        return best;
    }
    int count(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance = 12) const
    {
        int n = 0;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) {
                const Rgba p = s.pixel(x, y);
                if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance) n++;
            }
        return n;
    }
};

TEST(FinderDraw, FadeAndHighlight)
{
    Probe probe;
    FinderScreen screen;
    finder_build_items(screen, {});
    finder_screen_draw(screen, 0.1f);
    EXPECT_TRUE(screen.highlight_ready);
    EXPECT_FLOAT_EQ(screen.highlight_y, 414);   // the first frame puts it on the row
    EXPECT_FLOAT_EQ(screen.highlight_height, 72);
    // Moved to a found row below: 1 - e^-1.6 of the way in 0.1 s, height and top alike.
    finder_build_items(screen, {"/a/x.adf"});
    screen.selected = 0;
    finder_screen_draw(screen, 0.1f);
    const float k = 1 - std::exp(-1.6f);
    EXPECT_NEAR(screen.highlight_y, 414 + (454 - 414) * k, 1e-3);
    EXPECT_NEAR(screen.highlight_height, 72 + (86 - 72) * k, 1e-3);
    EXPECT_NEAR(screen.anim_time, 0.2f, 1e-6);
}

TEST(FinderDraw, FirstFrameIsStillFadingIn)
{
    Probe probe;
    FinderScreen screen;
    finder_build_items(screen, {});
    ui_set_viewport(1920, 1080);
    finder_screen_draw(screen, 0.1f);
    // The selected row's accent ring (left edge x 120, two units thick) at fade 0.784: a blend of
    // the accent over the page, not the accent itself.
    const Rgba ring = probe.reddest(117, 124, 450);
    EXPECT_LT(ring.r, 235);
    EXPECT_GT(ring.r, 150);
    Probe settled;
    finder_screen_render_once(1920, 1080, {}, 0, "", 0, "/data");
    EXPECT_GT(settled.reddest(117, 124, 450).r, 245);
}

TEST(FinderDraw, FoundHeadingMessageAndHint)
{
    // Heading in the label colour (93, 105, 130) only above a found list.
    for (bool found : {false, true}) {
        Probe probe;
        finder_screen_render_once(1920, 1080, found ? std::vector<std::string>{"/a/x.adf"} : std::vector<std::string>{}, 0, "",
                                  0, "/data");
        EXPECT_EQ(probe.count(144, 420, 400, 436, 93, 105, 130, 20) > 20, found);
        // Selected row: accent ring on the first row's left edge.
        const float top = found ? 454 : 414;
        const Rgba ring = probe.reddest(117, 124, int(top) + 30);
        EXPECT_GT(ring.r, 245);
        EXPECT_NEAR(ring.g, 181, 8);
        // No message: the folder hint in the secondary colour, no error red.
        EXPECT_GT(probe.count(176, 876, 900, 896, 152, 164, 186, 30), 20);
        EXPECT_EQ(probe.count(140, 860, 1800, 920, 255, 138, 128, 20), 0);
    }
    // The message in red: one line on 886, two on 871 and 901, a longer one in three lines
    // from 861, 25 apart; nothing red outside the band under the separator.
    const std::string dms = "x.dms: DMS images aren't supported: turn it into an ADF first";
    std::string twice = dms, long_message = dms;
    for (int i = 0; i < 3; i++) twice += " and the quick brown fox jumps over the lazy dog";
    for (int i = 0; i < 12; i++) long_message += " and the quick brown fox jumps over the lazy dog";
    const struct {
        const std::string& message;
        std::vector<int> lines;
    } cases[] = {{dms, {886}}, {twice, {871, 901}}, {long_message, {861, 886, 911}}};
    for (const auto& c : cases) {
        Probe probe;
        finder_screen_render_once(1920, 1080, {}, 0, c.message, 0, "/data");
        for (int y : c.lines) EXPECT_GT(probe.count(176, y - 3, 1800, y + 3, 255, 138, 128, 40), 20) << y;
        EXPECT_EQ(probe.count(140, 846, 1800, c.lines.front() - 14, 255, 138, 128, 40), 0);
        EXPECT_EQ(probe.count(140, c.lines.back() + 14, 1800, 1000, 255, 138, 128, 40), 0);
    }
}

// Twelve disks, the last one chosen: the list shows disks 11 and 12 with the highlight on the
// second, the bar's thumb at the foot of its track, and nothing between the list's foot (832)
// and the separator (844).
TEST(FinderDraw, ScrolledList)
{
    Probe probe;
    std::vector<std::string> disks;
    for (int i = 0; i < 12; i++) disks.push_back("/d/disk" + std::to_string(i) + ".adf");
    finder_screen_render_once(1920, 1080, disks, 11, "", 0, "/data");
    EXPECT_GT(probe.reddest(117, 124, 548 + 43).r, 245);
    EXPECT_LT(probe.reddest(117, 124, 454 + 43).r, 100);
    EXPECT_GT(probe.s.pixel(1810, 620).r, probe.s.pixel(1810, 500).r + 20);
    int ink = 0;
    for (int y = 834; y <= 841; y++)
        for (int x = 120; x < 1800; x++) ink += probe.s.pixel(x, y).r > 60;
    EXPECT_EQ(ink, 0);
}

}  // namespace
